// The sensor's link to the RVD service.
#include "DialogRVDSettings.h"
#include "ui_DialogRVDSettings.h"

#include "ConfigNode.h"

#include <optional>

DialogRVDSettings::DialogRVDSettings(QWidget *parent)
    : DialogSectionSettings(parent, {"services", "rvd"}, tr("Configuration")), ui(setUpForm<Ui::DialogRVDSettings>())
{
    binding.flag(ui->groupRVD, "enabled", SettingsBinding::EnableAndShow);
    // An empty address sends the sensor back to the default server, so it goes out whenever
    // the own server is not chosen; an own server's URL only while its field is usable.
    binding.text(ui->edtRVDAddress, "address")
        .with(ui->labelRVDAddress)
        .sentWhen(ui->groupRVD)
        .sentWhile([this] { return !ui->checkRVDLocal->isChecked() || ui->edtRVDAddress->isEnabled(); })
        .follows(ui->checkRVDLocal)
        .sends([this](const SettingsBinding::Entry &entry) {
            return ui->checkRVDLocal->isChecked() ? entry.controlValue() : QByteArray("");
        });
    binding.flag(ui->checkRVDIgnoreSSLErrors, "ignoreSSLErrors").sentWhile([this] {
        return ui->checkRVDLocal->isChecked();
    });
    binding.choice(ui->comboZone, "zone").with(ui->labelZone);
    binding.loads([this](const ConfigNode &) {
        ui->checkRVDLocal->setChecked(!ui->edtRVDAddress->text().isEmpty() && binding.present("address"));
    });
    // The zone belongs to the default server; the URL, its certificate check and the note to an
    // own one.
    binding.shownWhen({ui->labelZone, ui->comboZone}, ui->checkRVDLocal, false)
        .shownWhen({ui->labelRVDAddress, ui->edtRVDAddress, ui->checkRVDIgnoreSSLErrors, ui->labelRVDNote},
                   ui->checkRVDLocal);
    displayConfig();
}

bool DialogRVDSettings::inputAccepted()
{
    return !ui->checkRVDLocal->isChecked() ||
           urlAccepted(ui->edtRVDAddress, tr("Error"), tr("Address is invalid, maybe missing trailing / ?"));
}
