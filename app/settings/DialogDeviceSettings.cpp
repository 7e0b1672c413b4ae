// The sensor's name and its installation distances.
#include "DialogDeviceSettings.h"
#include "ui_DialogDeviceSettings.h"

namespace {

// Used both by the sent name and by the refusal, so both judge the same trimmed text.
QString trimmedName(const Ui::DialogDeviceSettings &ui)
{
    return ui.txtName->text().trimmed();
}

} // namespace

DialogDeviceSettings::DialogDeviceSettings(QWidget *parent)
    : Dialog_Settings(parent, SettingsAddress::section({"device"}), tr("Configuration")),
      ui(setUpForm<Ui::DialogDeviceSettings>())
{
    // The name goes out trimmed and in UTF-8 rather than as typed: "  Gate 1 " is sent as "Gate
    // 1". The entry argument is not used.
    binding.text(ui->txtName, "name").with(ui->labelName).sends([this](const SettingsBinding::Entry &) {
        return std::optional<QByteArray>(trimmedName(*ui).toUtf8());
    });
    binding.number(ui->spinInstallationHeight, "installationHeight_cm").with(ui->labelInstallationHeight).schemaRange();
    binding.number(ui->spinDistanceToDetectionLoop, "distanceToDetectionLoop_cm")
        .with(ui->labelDistanceToDetectionLoop)
        .schemaRange();
    binding.number(ui->spinDistanceToBarrier, "distanceToBarrier_cm").with(ui->labelDistanceToBarrier).schemaRange();
    // Refused only when the sensor has a name attribute and the trimmed text is empty, so a name
    // of nothing but spaces is refused too; a sensor without a name never trips it.
    refuseWhen([this] { return binding.present("name") && trimmedName(*ui).isEmpty(); }, tr("Error"),
               tr("Name cannot be empty"));
    displayConfig();
}
