// One external projector of the sensor.
#include "DialogProjectorSettings.h"
#include "ui_DialogProjectorSettings.h"

#include "ConfigNode.h"
#include "Model.h"
#include "ZyLumatrekTr.h"

#include <QSignalBlocker>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <optional>

namespace {

// A preset ties a sensor type, stored as the mode data of cboMode, to a delay and a width.
struct Preset {
    int mode;
    int delay;
    int width;
};

// The timings of a projector lighting for an ANPR sensor and for a context sensor.
constexpr Preset kPresets[] = {{0, 9700, 100}, {1, 1600, 100}};
// The data of the Custom item. Any delay and width pair that matches no preset gives this value.
constexpr int kCustomMode = -1;

// For example, delay 1600 with width 100 gives 1, but delay 1600 with width 120 gives kCustomMode.
int modeOf(int delay, int width)
{
    for (const Preset &preset : kPresets)
        if (preset.delay == delay && preset.width == width)
            return preset.mode;
    return kCustomMode;
}

// A row the sensor's protocol hides is never sent.
std::function<bool()> whileShown(const QWidget *control)
{
    // isHidden reports only an explicit hide, so a row that was not hidden counts as shown even
    // before the dialog appears.
    return [control] { return !control->isHidden(); };
}

} // namespace

DialogProjectorSettings::DialogProjectorSettings(QWidget *parent, const QString &lightingKey)
    : Dialog_Settings(parent, SettingsAddress::lighting(lightingKey), tr("Configuration")),
      ui(new Ui::DialogProjectorSettings), m_id(lightingKey)
{
    ui->setupUi(this);
    fillCameras();
    // The modes are filled before bind and before loading, so deriveMode always finds the preset
    // and Custom items in the combo.
    fillModes();
    takeDelayRange();
    bind();
    // Nothing to send until loaded.
    ui->groupBox->setEnabled(false);
    // A zero-delay single shot runs once control returns to the event loop, for example inside
    // exec(). Because this dialog is the context object, the call is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, this, &DialogProjectorSettings::displayConfig);
}

DialogProjectorSettings::~DialogProjectorSettings() = default;

void DialogProjectorSettings::fillCameras()
{
    for (int i = 0; i < model->cameraCount(); ++i) {
        const QString id = model->cameraId(i);
        // Each item shows the camera's label and carries its id as data.
        ui->cboCamera->addItem(model->cameraLabel(id), id);
    }
}

void DialogProjectorSettings::fillModes()
{
    // Filling is not the operator choosing a preset.
    const QSignalBlocker blocker(ui->cboMode);
    for (const Preset &preset : kPresets)
        ui->cboMode->addItem(ZyLumatrekTr::sensorTypeLabel(preset.mode), preset.mode);
    ui->cboMode->addItem(tr("Custom"), kCustomMode);
}

// The delays this projector allows; a bound the information lacks stays the form's.
void DialogProjectorSettings::takeDelayRange()
{
    // The allowed delays are looked up under this projector's own lighting key.
    const ConfigNode values = ConfigNode::root(model->infos()).lighting(m_id).child("delayValues");
    if (const std::optional<int> min = values.number("min"))
        ui->spinDelay->setMinimum(*min);
    if (const std::optional<int> max = values.number("max"))
        ui->spinDelay->setMaximum(*max);
}

// In the order the request carries them, after the id.
void DialogProjectorSettings::bind()
{
    binding.flag(ui->groupBox, "enabled").settableWhenAbsent();
    binding.item(ui->cboCamera, "synchronizedWithCamera").with(ui->labelCamera).sentWhile(whileShown(ui->cboCamera));
    binding.number(ui->spinDelay, "delay").with(ui->labelDelay);
    binding.number(ui->spinLowDelay, "delayLowBracketing").settableWhenAbsent().sentWhile(whileShown(ui->spinLowDelay));
    binding.number(ui->spinWidth, "width").with(ui->labelWidth).sentWhile(whileShown(ui->spinWidth));
    binding.flag(ui->checkBracketing, "bracketing").with(ui->labelBracketing);
}

void DialogProjectorSettings::showRowsOfProtocol()
{
    // Under the FYB protocol, the mode and width rows give way to the camera and low-delay rows;
    // under any other protocol it is the reverse.
    const bool fyb = model->masterSensor().detectedProtocol() == QLatin1String("FYB");
    using Row = std::initializer_list<QWidget *>;
    for (QWidget *widget : Row{ui->labelMode, ui->cboMode, ui->labelWidth, ui->spinWidth})
        widget->setVisible(!fyb);
    for (QWidget *widget : Row{ui->labelCamera, ui->cboCamera, ui->labelLowDelay, ui->spinLowDelay})
        widget->setVisible(fyb);
}

void DialogProjectorSettings::displayConfig()
{
    showRowsOfProtocol();
    PXRMsgElement *projector = element();
    // Without the element nothing is reset and the group stays disabled, so inputAccepted refuses.
    if (projector == nullptr) {
        showElement(nullptr);
        return;
    }
    // What an absent attribute leaves.
    ui->cboCamera->setCurrentIndex(-1);
    // QSpinBox clamps to the minimum taken in takeDelayRange, so 0 shows as that minimum whenever
    // the minimum is above zero.
    ui->spinDelay->setValue(0);
    ui->spinWidth->setValue(0);
    ui->checkBracketing->setChecked(false);
    ui->spinLowDelay->setValue(0);
    showElement(projector);
    // isVisibleTo tells whether showRowsOfProtocol hid the mode row, whether or not the dialog is
    // on screen yet; under FYB no mode is derived.
    if (ui->cboMode->isVisibleTo(this))
        deriveMode();
    // Called by hand because the toggled signal fires only on a change, and loading may leave the
    // check state unchanged.
    on_checkBracketing_toggled(ui->checkBracketing->isChecked());
    ui->groupBox->setEnabled(true);
}

void DialogProjectorSettings::deriveMode()
{
    // Selecting a preset triggers on_cboMode_currentIndexChanged, which writes back the same delay
    // and width. The unchanged spin boxes emit nothing, so the slots do not loop.
    ui->cboMode->setCurrentIndex(ui->cboMode->findData(modeOf(ui->spinDelay->value(), ui->spinWidth->value())));
}

void DialogProjectorSettings::on_cboMode_currentIndexChanged(int index)
{
    // The Custom item's data, -1, matches no preset, so choosing Custom leaves the delay and width
    // as they are.
    const int mode = ui->cboMode->itemData(index).toInt();
    for (const Preset &preset : kPresets) {
        if (preset.mode == mode) {
            ui->spinDelay->setValue(preset.delay);
            ui->spinWidth->setValue(preset.width);
        }
    }
}

void DialogProjectorSettings::on_spinDelay_valueChanged(int)
{
    // Any edit re-derives the mode: typing 9700 with a width of 100 selects the first preset.
    deriveMode();
}

void DialogProjectorSettings::on_spinWidth_valueChanged(int)
{
    deriveMode();
}

void DialogProjectorSettings::on_checkBracketing_toggled(bool checked)
{
    // The low delay can be edited only while bracketing is on.
    ui->labelLowDelay->setEnabled(checked);
    ui->spinLowDelay->setEnabled(checked);
}

// Nothing to send until loaded.
bool DialogProjectorSettings::inputAccepted()
{
    // The group is enabled only at the end of a displayConfig that found the projector's element.
    return ui->groupBox->isEnabled();
}
