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
    binding.flag(ui->checkEnabled, "enabled");
    const std::array<Server, 4> list = servers();
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].group->collapse();
        m_switches[i].flag(list[i].group, "enabled").settableWhenAbsent();
    }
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
    Dialog_Settings::displayConfig();
    on_checkEnabled_stateChanged(ui->checkEnabled->checkState());
    PXRMsgElement *list = PXRMsgElementFirstChild(element(), "servers");
    const std::array<Server, 4> shown = servers();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        PXRMsgElement *server = PXRMsgElementFirstChild(list, shown[i].name);
        shown[i].group->setEnabled(server != nullptr);
        if (server == nullptr)
            continue;
        // A server without a switch has nothing to switch off: its settings stay usable.
        shown[i].group->setChecked(true);
        m_switches[i].load(server);
        shown[i].editor->readConfig(server);
    }
}

bool DialogFTPSettings::writeSettings(const ConfigElement &ftp) const
{
    binding.write(ftp);
    // A group is usable only when the sensor has that server and the export is on.
    const std::array<Server, 4> list = servers();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].group->isEnabled())
            continue;
        const ConfigElement element = ftp.path({{"servers"}, {list[i].name}});
        m_switches[i].write(element);
        list[i].editor->writeConfig(element);
    }
    return true;
}

void DialogFTPSettings::on_checkEnabled_stateChanged(int state)
{
    ui->widget->setEnabled(state == Qt::Checked);
}
