// The licence-plate reading settings of one camera.
#include "DialogANPRSettings.h"
#include "ui_DialogANPRSettings.h"

#include "ConfigNode.h"
#include "DialogContext6.h"
#include "Model.h"
#include "ZyDialogs.h"
#include "ZyModalRunner.h"

namespace {

// A context of this many characters or more does not fit the sensor.
constexpr int kContextLimit = 64;
// What the sensor keeps as timeout while repeated decisions are off.
constexpr const char *kReemitOffTimeout = "5000";

// The context as sent: no blank anywhere.
QString cleanContext(const QString &text)
{
    // Trimming drops the outer whitespace, then every inner plain space goes too, so " FR EU "
    // becomes "FREU"; refuse() checks this same cleaned text, so what it accepts is what is sent.
    return text.trimmed().remove(QLatin1Char(' '));
}

} // namespace

DialogANPRSettings::DialogANPRSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"anpr"}), tr("Set configuration")),
      ui(new Ui::DialogANPRSettings), m_cameraId(cameraId)
{
    // The form is set up before bind() because the bindings take its controls, and displayConfig()
    // comes last so that it fills controls that are already bound.
    ui->setupUi(this);
    bind();
    displayConfig();
}

DialogANPRSettings::~DialogANPRSettings() = default;

void DialogANPRSettings::bind()
{
    // The context goes out cleaned and UTF-8 encoded, not as typed in the field.
    binding.text(ui->txtContext, "context").with(ui->btnEditContext).sends([this](const SettingsBinding::Entry &) {
        return std::optional<QByteArray>(cleanContext(ui->txtContext->text()).toUtf8());
    });
    binding.choice(ui->comboDirection, "direction").with(ui->label);
    binding.choice(ui->comboContextPosition, "platePosition", SettingsBinding::EnableAndShow)
        .with(ui->labelContextPosition);
    binding.flag(ui->checkDuplicateFilter, "duplicateFilter");
    binding.flag(ui->checkSquarePlates, "squarePlates");
    binding.flag(ui->checkReemit, "reemitDecision", SettingsBinding::EnableAndShow);
    // The time-out is only shown or hidden by what the sensor reports, and needs "reemitDecision"
    // to be present as well.
    binding.number(ui->spinReemit, "reemitDecisionTimeout", SettingsBinding::Show)
        .alsoNeeds("reemitDecision")
        .sentWhen(ui->checkReemit)
        .follows(ui->checkReemit)
        .sends([this](const SettingsBinding::Entry &entry) {
            // With repeated decisions off, the fixed "5000" is sent whatever the spin box shows;
            // for example, a spin box at 2000 with the box unchecked still sends "5000".
            return ui->checkReemit->isChecked() ? entry.controlValue() : std::optional<QByteArray>(kReemitOffTimeout);
        });
    binding.flag(ui->checkTrailerPlates, "trailerPlates");
    binding.flag(ui->checkMultiPlate, "multiPlate");
    binding.flag(ui->checkCounting, "counting");
    binding.flag(ui->checkVehicleDetection, "vehicleDetection");
    binding.flag(ui->checkRecognitionStorage, "recognitionStorage");
}

void DialogANPRSettings::displayConfig()
{
    Dialog_Settings::displayConfig();
    // The spin box's enabled state is brought in line with the loaded check box here, whatever
    // signals the base class's fill did or did not send.
    on_checkReemit_toggled(ui->checkReemit->isChecked());
    // Where the main camera counts without reading, counting is not this dialog's to change,
    // whatever camera it edits.
    const QStringList algorithms = model->enabledAlgorithms(QStringLiteral("0"));
    if (algorithms.contains(QLatin1String("counting")) && !algorithms.contains(QLatin1String("anpr")))
        ui->checkCounting->setEnabled(false);
}

void DialogANPRSettings::on_btnEditContext_clicked()
{
    DialogContext6 chooser(this);
    // The possible contexts come as one '|'-separated string, and empty pieces are skipped, so
    // "FRA||BEL|" gives two codes.
    QStringList codes = model->possibleContexts().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    chooser.setContexts(codes);
    chooser.setEdition(model->productVersion());
    chooser.setSentence(ui->txtContext->text());
    // Only an accepted chooser replaces the field's text; cancelling leaves it as it was.
    if (ZyModalRunner::exec(&chooser) == QDialog::Accepted)
        ui->txtContext->setText(chooser.sentence());
}

void DialogANPRSettings::on_checkReemit_toggled(bool checked)
{
    ui->spinReemit->setEnabled(checked);
}

bool DialogANPRSettings::countingChosen() const
{
    // A disabled counting box, such as the one displayConfig() locks, counts as not chosen even
    // when it is checked.
    return ui->checkCounting->isEnabled() && ui->checkCounting->isChecked();
}

bool DialogANPRSettings::freeFlow() const
{
    // Free flow needs the camera's enslavement to be enabled and its mode to equal "freeFlow",
    // ignoring case; a missing mode gives false.
    const ConfigNode enslavement = ConfigNode::root(model->config()).camera(m_cameraId).child("enslavement");
    const char *mode = enslavement.raw("mode");
    return enslavement.flag("enabled") && mode != nullptr && qstricmp(mode, "freeFlow") == 0;
}

bool DialogANPRSettings::inputAccepted()
{
    return !refuse();
}

bool DialogANPRSettings::refuse()
{
    // A sensor without contexts gets none, so there is nothing to check.
    if (binding.present("context")) {
        // An all-blank context cleans to empty and is refused here.
        const QString context = cleanContext(ui->txtContext->text());
        if (context.isEmpty()) {
            ZyDialogs::critical(this, windowTitle(), tr("This context is invalid."));
            return true;
        }
        // The length is counted in UTF-16 units after cleaning: 63 passes and 64 is refused.
        if (context.size() >= kContextLimit) {
            ZyDialogs::critical(this, windowTitle(), tr("This context is too long."));
            return true;
        }
    }
    // The checks run in order, and only the first that fails shows its message.
    if (countingChosen() && ui->checkVehicleDetection->isEnabled() && ui->checkVehicleDetection->isChecked()) {
        ZyDialogs::critical(this, tr("Error"), tr("Counting and VehicleDetection cannot be enabled at the same time"));
        return true;
    }
    if (countingChosen() && freeFlow()) {
        ZyDialogs::critical(this, tr("Error"), tr("Counting cannot be enabled in Free flow"));
        return true;
    }
    return false;
}
