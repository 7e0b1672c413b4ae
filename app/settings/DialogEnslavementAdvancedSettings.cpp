// The tuning values of one camera's enslavement.
#include "DialogEnslavementAdvancedSettings.h"
#include "ui_DialogEnslavementAdvancedSettings.h"

DialogEnslavementAdvancedSettings::DialogEnslavementAdvancedSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"enslavement"}), tr("Configuration")),
      ui(setUpForm<Ui::DialogEnslavementAdvancedSettings>())
{
    // No documentation (nor Help) of its own: the enslavement dialog beneath shows it.
    docPath.clear();
    const struct {
        QSpinBox *spin;
        QLabel *label;
        const char *attribute;
    } rows[] = {
        {ui->spinMaxTime, ui->labelMaxTime, "maxTimeWithoutDecisionBeforeReinit_s"},
        {ui->spinTimeToWait, ui->labelTimeToWait, "timeToWaitBeforeElection_s"},
        {ui->spinPlateHys, ui->labelPlateHys, "plateHysteresis"},
        {ui->spinMaxGain, ui->labelMaxGain, "gainMax"},
    };
    for (const auto &row : rows)
        binding.number(row.spin, row.attribute).with(row.label).schemaRange();
    displayConfig();
}
