// One camera's installation geometry for the speed measure.
#include "DialogSpeedSettings.h"
#include "ui_DialogSpeedSettings.h"

#include "ConfigNode.h"
#include "Model.h"
#include "ZyDialogs.h"

// Shows and edits one camera's speed-measure geometry in whichever of three layouts the sensor's
// configuration calls for, each with its own binding. displayConfig chooses the layout once from
// the attributes present, and writeSettings writes only the binding of the visible layout. In the
// three-value layout, loading calls showThreeValues, which derives the pair in use from the loaded
// values, records it and selects it in the combo. The combo then enables the spins of its pair,
// bindPairValue decides what each value sends, and inputAccepted refuses a zero in an enabled
// spin.
DialogSpeedSettings::DialogSpeedSettings(QWidget *parent, const QString &cameraId)
    : Dialog_Settings(parent, SettingsAddress::cameraFeature(cameraId, {"speed"}), tr("Configuration")),
      ui(new Ui::DialogSpeedSettings)
{
    ui->setupUi(this);
    m_contextBinding.setSchemaPath(docPath);
    ui->cboParameters->addItems({tr("Installation height & angle (best)"), tr("Installation height & field of view"),
                                 tr("Installation angle & field of view"), tr("Field of view only (not recommended)")});
    m_fieldOfViewBinding.number(ui->spinFieldOfView, "fieldOfView_cm").with(ui->labelFieldOfView);
    m_contextBinding.choice(ui->cboInstallationContext, "installationContext").with(ui->labelInstallationContext);
    // Either mounting may be chosen: a value the sensor lacks is sent once the operator sets it.
    // The mounting shown is the one sent. Both are loaded, so switching between them shows and
    // sends the sensor's values.
    SettingsBinding &gantry =
        m_contextBinding.child("gantry").writtenWhen([this] { return ui->widgetGantry->isVisibleTo(this); });
    gantry.number(ui->spinHeight, "installationHeight_cm").with(ui->labelHeight).settableWhenAbsent();
    gantry.decimal(ui->spinAngle, "installationAngle_degrees").with(ui->labelAngle).settableWhenAbsent();
    SettingsBinding &lateral =
        m_contextBinding.child("lateral").writtenWhen([this] { return ui->widgetLateral->isVisibleTo(this); });
    lateral.number(ui->spinFieldOfViewX, "fieldOfViewX_cm").with(ui->labelFieldOfViewX).settableWhenAbsent();
    lateral.number(ui->spinFieldOfViewY, "fieldOfViewY_cm").with(ui->labelFieldOfViewY).settableWhenAbsent();
    // The field of view goes under both names the sensor may use; the later one wins at loading.
    bindPairValue(ui->spinHeightv2, m_threeValuesBinding.number(ui->spinHeightv2, "installationHeight_cm"));
    bindPairValue(ui->spinAnglev2, m_threeValuesBinding.decimal(ui->spinAnglev2, "installationAngle_degrees"));
    bindPairValue(ui->spinFieldOfViewv2, m_threeValuesBinding.number(ui->spinFieldOfViewv2, "fieldOfViewY_cm"));
    bindPairValue(ui->spinFieldOfViewv2, m_threeValuesBinding.number(ui->spinFieldOfViewv2, "fieldOfView_cm"));
    // Runs after each load, so the pair is derived from the values just read.
    m_threeValuesBinding.loads([this](const ConfigNode &) { showThreeValues(); });
    displayConfig();
}

DialogSpeedSettings::~DialogSpeedSettings() = default;

// A value outside a pair the operator chose is sent as 0, so the sensor uses that pair alone;
// outside the pair read, it goes back as read.
void DialogSpeedSettings::bindPairValue(QWidget *control, SettingsBinding::Entry &entry)
{
    entry.sentWhen(ui->widgetV2).follows(ui->cboParameters).sends([this, control](const SettingsBinding::Entry &value) {
        if (control->isEnabled())
            return value.controlValue();
        // For example, with height and angle read and height and field of view chosen, the
        // disabled angle spin sends "0"; if the combo goes back to the pair read, it sends the
        // angle as read.
        return std::optional<QByteArray>(ui->cboParameters->currentIndex() == m_parametersRead ? value.read() : "0");
    });
}

// The layout is chosen once, from what the sensor has.
void DialogSpeedSettings::displayConfig()
{
    const ConfigNode speed(element());
    showElement(speed.get());
    // Without the element, showElement has already locked the dialog with its note; the combo lies
    // outside the bindings, so it is disabled here.
    if (!speed) {
        for (SettingsBinding *layout : {&m_fieldOfViewBinding, &m_contextBinding, &m_threeValuesBinding})
            layout->disableAll();
        ui->cboParameters->setEnabled(false);
        return;
    }
    // A field of view with no height means the field-of-view layout; with both present, the
    // context check and then the three-value layout follow.
    if (speed.has("fieldOfView_cm") && !speed.has("installationHeight_cm")) {
        showLayout(ui->widgetKGV);
        m_fieldOfViewBinding.load(speed.get());
    } else if (speed.has("installationContext")) {
        showLayout(ui->widgetFYB);
        showContext(speed);
    } else {
        showLayout(ui->widgetV2);
        m_threeValuesBinding.load(speed.get());
    }
}

void DialogSpeedSettings::showLayout(QWidget *shown)
{
    for (QWidget *layout : {ui->widgetKGV, ui->widgetFYB, ui->widgetV2})
        layout->setVisible(layout == shown);
}

void DialogSpeedSettings::showContext(const ConfigNode &speed)
{
    m_contextBinding.load(speed.get());
    const char *context = speed.raw("installationContext");
    // qstricmp ignores case and accepts a null pointer, so a missing context hides both mountings.
    ui->widgetGantry->setVisible(qstricmp(context, "gantry") == 0);
    ui->widgetLateral->setVisible(qstricmp(context, "lateral") == 0);
}

void DialogSpeedSettings::on_cboInstallationContext_currentIndexChanged(int)
{
    // Compared case-sensitively with the combo's values, unlike the loaded context.
    const QByteArray context = ui->cboInstallationContext->currentValue();
    ui->widgetGantry->setVisible(context == "gantry");
    ui->widgetLateral->setVisible(context == "lateral");
}

// The sensor gives its field of view under either name, or both.
bool DialogSpeedSettings::hasFieldOfView() const
{
    return m_threeValuesBinding.present("fieldOfView_cm") || m_threeValuesBinding.present("fieldOfViewY_cm");
}

// The pair the sensor's values make usable: a value counts when present and not zero.
DialogSpeedSettings::Parameters DialogSpeedSettings::parametersInUse() const
{
    const bool height = m_threeValuesBinding.present("installationHeight_cm") && ui->spinHeightv2->value() != 0;
    const bool angle = m_threeValuesBinding.present("installationAngle_degrees") && ui->spinAnglev2->value() != 0.0;
    const bool fieldOfView = hasFieldOfView() && ui->spinFieldOfViewv2->value() != 0;
    // For example, height 500 with angle 0 and field of view 800 gives HeightAndFieldOfView;
    // height 500 with angle 12 gives HeightAndAngle whatever the field of view.
    if (height)
        return !angle && fieldOfView ? HeightAndFieldOfView : HeightAndAngle;
    if (fieldOfView)
        return angle ? AngleAndFieldOfView : FieldOfViewOnly;
    // No usable height or field of view falls back to the recommended pair.
    return HeightAndAngle;
}

void DialogSpeedSettings::showThreeValues()
{
    const Parameters parameters = parametersInUse();
    m_parametersRead = parameters;
    if (parameters == HeightAndAngle)
        ui->spinFieldOfViewv2->setValue(0);
    ui->cboParameters->setCurrentIndex(parameters);
    // Called directly because setCurrentIndex emits no change signal when the index is already the
    // one set.
    on_cboParameters_currentIndexChanged(parameters);
}

void DialogSpeedSettings::on_cboParameters_currentIndexChanged(int index)
{
    const bool height = index == HeightAndAngle || index == HeightAndFieldOfView;
    const bool angle = index == HeightAndAngle || index == AngleAndFieldOfView;
    const bool fieldOfView = index != HeightAndAngle;
    // A spin is enabled only when its value is in the chosen pair and the sensor has it.
    ui->spinHeightv2->setEnabled(height && m_threeValuesBinding.present("installationHeight_cm"));
    ui->spinAnglev2->setEnabled(angle && m_threeValuesBinding.present("installationAngle_degrees"));
    ui->spinFieldOfViewv2->setEnabled(fieldOfView && hasFieldOfView());
}

bool DialogSpeedSettings::pairValid()
{
    QString fault;
    // Only enabled spins are checked, and the first zero found is the one reported.
    if (ui->spinHeightv2->isEnabled() && ui->spinHeightv2->value() == 0)
        fault = tr("Installation height cannot be set to 0");
    else if (ui->spinAnglev2->isEnabled() && ui->spinAnglev2->value() == 0.0)
        fault = tr("Installation angle cannot be set to 0");
    else if (ui->spinFieldOfViewv2->isEnabled() && ui->spinFieldOfViewv2->value() == 0)
        fault = tr("Field of view cannot be set to 0");
    if (fault.isEmpty())
        return true;
    ZyDialogs::critical(this, tr("Error"), fault);
    return false;
}

bool DialogSpeedSettings::inputAccepted()
{
    // The other layouts have no pair to validate.
    return !ui->widgetV2->isVisibleTo(this) || pairValid();
}

bool DialogSpeedSettings::writeSettings(const ConfigElement &speed) const
{
    // A layout not shown writes nothing; with no layout visible, nothing is written and the
    // request still goes ahead.
    if (ui->widgetFYB->isVisibleTo(this))
        m_contextBinding.write(speed);
    else if (ui->widgetKGV->isVisibleTo(this))
        m_fieldOfViewBinding.write(speed);
    else if (ui->widgetV2->isVisibleTo(this))
        m_threeValuesBinding.write(speed);
    return true;
}
