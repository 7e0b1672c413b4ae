// The sensor's export of its results to up to four FTP servers.
#include "DialogFTPSettings.h"
#include "ui_DialogFTPSettings.h"

#include "Model.h"

DialogFTPSettings::DialogFTPSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"network", "ftp"}), tr("Configuration")),
      ui(new Ui::DialogFTPSettings)
{
    ui->setupUi(this);
    extraDocPaths.append(docPath + QStringList{"servers", "server0"});
    for (const Server &server : servers())
        server.group->collapse();
    displayConfig();
}

DialogFTPSettings::~DialogFTPSettings() = default;

std::array<DialogFTPSettings::Server, 4> DialogFTPSettings::servers() const
{
    return {{{"server0", ui->groupServer0, ui->widgetServer0},
             {"server1", ui->groupServer1, ui->widgetServer1},
             {"server2", ui->groupServer2, ui->widgetServer2},
             {"server3", ui->groupServer3, ui->widgetServer3}}};
}

void DialogFTPSettings::displayConfig()
{
    connectButtons();
    PXRMsgElement *ftp = element();
    PXRMsgElement *list = PXRMsgElementFirstChild(ftp, "servers");
    const char *enabled = PXRMsgElementAttributeValue(ftp, "enabled");
    ui->checkEnabled->setEnabled(enabled != nullptr);
    ui->checkEnabled->setChecked(PXRMsgStrToBool(enabled) != 0);
    on_checkEnabled_stateChanged(ui->checkEnabled->checkState());
    for (const Server &server : servers()) {
        PXRMsgElement *element = PXRMsgElementFirstChild(list, server.name);
        server.group->setEnabled(element != nullptr);
        if (element == nullptr)
            continue;
        server.group->setChecked(PXRMsgStrToBool(PXRMsgElementAttributeValue(element, "enabled")) != 0);
        server.editor->readConfig(element);
    }
}

bool DialogFTPSettings::writeSettings(const ConfigElement &ftp) const
{
    const ConfigElement list = ftp.path({{"servers"}});
    if (ui->checkEnabled->isEnabled())
        ftp.set("enabled", ui->checkEnabled->isChecked());
    // A group is usable only when the sensor has that server and the export is on.
    for (const Server &server : servers()) {
        if (!server.group->isEnabled())
            continue;
        const ConfigElement element = list.path({{server.name}});
        element.set("enabled", server.group->isChecked());
        server.editor->writeConfig(element);
    }
    return true;
}


void DialogFTPSettings::on_checkEnabled_stateChanged(int state)
{
    ui->widget->setEnabled(state == Qt::Checked);
}
