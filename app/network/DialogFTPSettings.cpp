// The sensor's export of its results to up to four FTP servers.
#include "DialogFTPSettings.h"
#include "ui_DialogFTPSettings.h"

#include "ConfigNode.h"

DialogFTPSettings::DialogFTPSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"network", "ftp"}), tr("Configuration")),
      ui(setUpForm<Ui::DialogFTPSettings>())
{
    extraDocPaths.append(docPath + QStringList{"servers", "server0"});
    binding.flag(ui->checkEnabled, "enabled");
    binding.enabledWhen({ui->widget}, ui->checkEnabled);
    // A group is usable only when the sensor has that server and the export is on. A server
    // without a switch has nothing to switch off: its settings stay usable. One the sensor
    // lacks stays collapsed.
    SettingsBinding &list = binding.child("servers");
    for (const Server &server : servers()) {
        server.group->setChecked(true);
        list.child(server.name, SettingsBinding::Made::Always)
            .heldIn(server.group, SettingsBinding::Enable)
            .writtenWhen([group = server.group] { return group->isEnabled(); })
            .loads([server](const ConfigNode &element) {
                if (element)
                    server.editor->readConfig(element.get());
                else
                    server.group->collapse();
            })
            .writes([editor = server.editor](const ConfigElement &element) { editor->writeConfig(element); })
            .flag(server.group, "enabled")
            .settableWhenAbsent();
    }
    displayConfig();
}

std::array<DialogFTPSettings::Server, 4> DialogFTPSettings::servers() const
{
    return {{{"server0", ui->groupServer0, ui->widgetServer0},
             {"server1", ui->groupServer1, ui->widgetServer1},
             {"server2", ui->groupServer2, ui->widgetServer2},
             {"server3", ui->groupServer3, ui->widgetServer3}}};
}
