// The HTTP servers the sensor pushes its messages to.
#include "DialogHttpPushSettings.h"
#include "ui_DialogHttpPushSettings.h"

#include "ConfigNode.h"
#include "DecimalPrefix.h"
#include "WidgetHttpPushServerSettings.h"
#include "ZyLogs.h"

#include <QApplication>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// Editors made beyond each edge of the view, so that a short list is made whole and scrolling a
// little finds its editors ready.
constexpr int kSpareRows = 10;
// The height of a row before any editor of its look was measured.
constexpr int kFirstGuess = 250;

int lookOf(bool expanded, bool shared)
{
    return (expanded ? 1 : 0) + (shared ? 2 : 0);
}

} // namespace

DialogHttpPushSettings::DialogHttpPushSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"network", "httpPush"}), tr("Set configuration")),
      ui(setUpForm<Ui::DialogHttpPushSettings>())
{
    m_above = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_below = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    ui->verticalLayout->insertItem(0, m_below);
    ui->verticalLayout->insertItem(0, m_above);
    connect(ui->scrollServers->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DialogHttpPushSettings::placeEditors);
    ui->scrollServers->viewport()->installEventFilter(this);
    displayConfig();
}

void DialogHttpPushSettings::displayConfig()
{
    showElement(element());
    readServers(readElement());
    placeEditors();
}

// From the configuration as read, which stays while the dialog is open: editors made later show
// what the others were made from.
void DialogHttpPushSettings::readServers(PXRMsgElement *httpPush)
{
    const ConfigNode servers = ConfigNode(httpPush).child("servers");
    const std::unordered_map<std::string, int> idCounts = servers.idCounts("server");
    for (const ConfigNode &server : servers.children("server")) {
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
        const char *enable = server.raw("enable");
        m_servers.append({quint32(*id), server.get(), false, enable != nullptr && PXRMsgStrToBool(enable) != 0});
    }
    for (Server &each : m_servers)
        each.shared = idCounts.at(ConfigNode::idKey(PXRMsgElementAttributeValue(each.element, "id"))) > 1;
    // Shown in id order, servers of the same id as the configuration lists them.
    std::stable_sort(m_servers.begin(), m_servers.end(), [](const Server &a, const Server &b) { return a.id < b.id; });
}

WidgetHttpPushServerSettings *DialogHttpPushSettings::editorOf(int row)
{
    if (WidgetHttpPushServerSettings *made = m_editors.value(row))
        return made;
    const Server &server = m_servers.at(row);
    auto *editor = new WidgetHttpPushServerSettings(server.id, ui->scrollServersContents);
    editor->setObjectName(QStringLiteral("server%1").arg(server.id));
    editor->readConfig(server.element);
    if (server.shared)
        editor->lockSharedId();
    m_editors.insert(row, editor);
    m_heights.insert(lookOf(server.expanded, server.shared), editor->sizeHint().height());
    return editor;
}

int DialogHttpPushSettings::rowHeight(int row) const
{
    if (const WidgetHttpPushServerSettings *made = m_editors.value(row))
        return made->sizeHint().height();
    const Server &server = m_servers.at(row);
    return m_heights.value(lookOf(server.expanded, server.shared),
                           m_heights.isEmpty() ? kFirstGuess : *m_heights.cbegin());
}

std::pair<int, int> DialogHttpPushSettings::rowsToShow() const
{
    const int spacing = std::max(0, ui->verticalLayout->spacing());
    const int viewTop = ui->scrollServers->verticalScrollBar()->value();
    const int viewBottom = viewTop + ui->scrollServers->viewport()->height();
    int first = -1;
    int last = -1;
    int top = 0;
    for (int row = 0; row < m_servers.size() && top <= viewBottom; ++row) {
        top += rowHeight(row) + spacing;
        if (first < 0 && top > viewTop)
            first = row;
        last = row;
    }
    if (first < 0)
        first = last;
    return {std::max(0, first - kSpareRows), std::min(int(m_servers.size()) - 1, last + kSpareRows)};
}

void DialogHttpPushSettings::placeEditors()
{
    if (m_placing || m_servers.isEmpty())
        return;
    m_placing = true;
    const auto [first, last] = rowsToShow();
    for (int row : std::as_const(m_placed)) {
        WidgetHttpPushServerSettings *editor = m_editors.value(row);
        ui->verticalLayout->removeWidget(editor);
        if (row >= first && row <= last)
            continue;
        // One the operator changed or is in keeps what it holds; the others show the server as read.
        if (editor->touched() || editor->isAncestorOf(QApplication::focusWidget())) {
            editor->hide();
        } else {
            m_editors.remove(row);
            delete editor;
        }
    }
    m_placed.clear();
    for (int row = first; row <= last; ++row) {
        WidgetHttpPushServerSettings *editor = editorOf(row);
        ui->verticalLayout->insertWidget(1 + int(m_placed.size()), editor);
        editor->show();
        m_placed.append(row);
    }
    const int spacing = std::max(0, ui->verticalLayout->spacing());
    int above = 0;
    int below = 0;
    for (int row = 0; row < m_servers.size(); ++row)
        (row < first ? above : below) += row < first || row > last ? rowHeight(row) + spacing : 0;
    m_above->changeSize(0, above, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_below->changeSize(0, below, QSizePolicy::Minimum, QSizePolicy::Fixed);
    ui->verticalLayout->invalidate();
    m_placing = false;
}

bool DialogHttpPushSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scrollServers->viewport() && event->type() == QEvent::Resize)
        placeEditors();
    return Dialog_Settings::eventFilter(watched, event);
}

// A server never made or let go is as read: nothing to check.
bool DialogHttpPushSettings::inputAccepted()
{
    for (int row = 0; row < m_servers.size(); ++row)
        if (WidgetHttpPushServerSettings *editor = m_editors.value(row); editor != nullptr && !editor->validate())
            return false;
    return true;
}

// A server without an editor is as read, and the sensor keeps a server the request leaves out.
bool DialogHttpPushSettings::writeSettings(const ConfigElement &httpPush) const
{
    // No server shown: a server list the sensor lacks is not made.
    if (m_servers.isEmpty())
        return true;
    PXRMsgElement *servers = httpPush.path({{"servers"}}).get();
    if (servers == nullptr)
        return false;
    for (int row = 0; row < m_servers.size(); ++row) {
        const WidgetHttpPushServerSettings *editor = m_editors.value(row);
        if (editor == nullptr || editor->idShared())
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
