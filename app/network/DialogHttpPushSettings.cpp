// The HTTP servers the sensor pushes its messages to.
#include "DialogHttpPushSettings.h"
#include "ui_DialogHttpPushSettings.h"

#include "ConfigNode.h"
#include "DecimalPrefix.h"
#include "WidgetHttpPushServerSettings.h"
#include "ZyLogs.h"

#include <limits>

DialogHttpPushSettings::DialogHttpPushSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"network", "httpPush"}), tr("Set configuration")),
      ui(setUpForm<Ui::DialogHttpPushSettings>())
{
    displayConfig();
}

void DialogHttpPushSettings::displayConfig()
{
    PXRMsgElement *httpPush = element();
    showElement(httpPush);
    for (const ConfigNode &server : ConfigNode(httpPush).child("servers").children("server")) {
        const char *idText = server.raw("id");
        if (idText == nullptr) {
            ZyLogs::log(3, QStringLiteral("Got an HttpPush server configuration without ID"));
            continue;
        }
        // An id without digits would go back as 0, next to a real server 0.
        const std::optional<qint64> id = decimalPrefix(idText);
        if (!id || *id < 0 || *id > std::numeric_limits<quint32>::max()) {
            ZyLogs::log(3, QStringLiteral("Got an HttpPush server configuration with an invalid ID"));
            continue;
        }
        addEditor(quint32(*id), server.get());
        if (server.hasTwin())
            editors.last()->lockSharedId();
    }
}

// Shown in id order above the spacer, whatever the configuration's order.
void DialogHttpPushSettings::addEditor(quint32 id, PXRMsgElement *server)
{
    auto *editor = new WidgetHttpPushServerSettings(id, this);
    editor->setObjectName(QStringLiteral("server%1").arg(id));
    int position = 0;
    for (const WidgetHttpPushServerSettings *shown : std::as_const(editors))
        position += shown->id() <= id ? 1 : 0;
    editors.append(editor);
    ui->verticalLayout->insertWidget(position, editor);
    editor->readConfig(server);
}

bool DialogHttpPushSettings::inputAccepted()
{
    for (WidgetHttpPushServerSettings *editor : std::as_const(editors))
        if (!editor->validate())
            return false;
    return true;
}

bool DialogHttpPushSettings::writeSettings(const ConfigElement &httpPush) const
{
    // No server shown: a server list the sensor lacks is not made.
    if (editors.isEmpty())
        return true;
    PXRMsgElement *servers = httpPush.path({{"servers"}}).get();
    if (servers == nullptr)
        return false;
    for (const WidgetHttpPushServerSettings *editor : std::as_const(editors)) {
        if (editor->idShared())
            continue;
        PXRMsgElement *server = PXRMsgElementCreate("server");
        if (server == nullptr || !PXRMsgElementAddChild(servers, server)) {
            PXRMsgElementDestroy(server);
            return false;
        }
        editor->writeConfig(server);
    }
    return true;
}
