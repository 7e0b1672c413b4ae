// The "Cameras" page of the sensor dock: the optics of one camera of the master sensor as live
// controls, built from the camera's capabilities, loaded from its configuration and sent at once.
#include "WidgetCameraSettings.h"
#include "ui_WidgetCameraSettings.h"

#include "AppLog.h"
#include "CameraModes.h"
#include "ConfigRequest.h"
#include "IrisGainScale.h"
#include "Model.h"
#include "PXR.h"
#include "VideoPacket.h"
#include "ZyPlainText.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QSet>

namespace {

// Models that never report the end of their focus detection: they are given a fixed time.
const QStringList kFixedFocusWaitModels = {
    "Lumatek",  "Lumatek2", "Lumatek3", "Lumatek3 (primary)", "Lumatek3 (secondary)", "Lumatek4", "Pindrel",
    "Pindrel2", "Sabrel",   "Sabrel2",  "KGV sensor",
};

// The entries of a list capability: the text of each child, in order.
QStringList listTexts(const ConfigNode &capability)
{
    // One entry is appended for every child, in document order, so an entry's position matches its
    // child's position among the capability's children.
    QStringList texts;
    for (const ConfigNode &child : capability.children())
        texts << child.text("text");
    return texts;
}

} // namespace

// One luminosity row: its scale comes from a capability of the camera's information, its value
// from an attribute of the camera's optics.
struct WidgetCameraSettings::SliderRow {
    // Range rows take a numeric min and max, List rows take the capability's entry texts, and the
    // iris and gain row is built by applyIrisGainCapability as either a list or a numeric range.
    enum class Scale { Range, List, IrisGain };

    QLabel *caption;
    WidgetSlider *slider;
    const char *capability;
    const char *attribute;
    Scale scale;
    // Whether the capability shows the row, and whether the value's presence then decides.
    bool shownByCapability;
    bool shownByValue;
};

// The table is rebuilt on each call, but its entries only point into ui, so the copies captured by
// connectRows stay valid as long as the form lives; applyScale and loadValue walk the rows in this
// order.
std::vector<WidgetCameraSettings::SliderRow> WidgetCameraSettings::sliderRows() const
{
    using Scale = SliderRow::Scale;
    // For example, expComp is shown only by loadValue when the optics hold a number, shutter is
    // shown by its capability and hidden again by loadValue when the attribute is absent, and the
    // rows after iris and gain are shown by their capability alone.
    return {
        {ui->labelExpComp, ui->sliderExpComp, "expCompValues", "expComp", Scale::Range, false, true},
        {ui->labelShutter, ui->sliderShutter, "shutterValues", "shutter", Scale::List, true, true},
        {ui->labelIrisGain, ui->sliderIrisGain, nullptr, "gain", Scale::IrisGain, true, false},
        {ui->labelBrightness, ui->sliderBrightness, "brightnessValues", "brightness", Scale::Range, true, false},
        {ui->labelSharpness, ui->sliderSharpness, "sharpnessValues", "sharpness", Scale::Range, true, false},
        {ui->labelContrast, ui->sliderContrast, "contrastValues", "contrast", Scale::Range, true, false},
        {ui->labelISO, ui->sliderISO, "ISOValues", "ISO", Scale::List, true, false},
        {ui->labelSaturation, ui->sliderSaturation, "saturationValues", "saturation", Scale::Range, true, false},
        {ui->labelExposure, ui->sliderExposure, "exposureValues", "exposure", Scale::List, true, false},
        {ui->labelWhiteBalance, ui->sliderWhiteBalance, "whiteBalanceValues", "whiteBalance", Scale::List, true, false},
        {ui->labelMetering, ui->sliderMetering, "meteringValues", "metering", Scale::List, true, false},
    };
}

// A function-local static shared by every camera page, so a change to its waits applies to all of
// them from the next autofocus on.
WidgetCameraSettings::AutofocusTiming &WidgetCameraSettings::autofocusTiming()
{
    static AutofocusTiming timing;
    return timing;
}

WidgetCameraSettings::WidgetCameraSettings(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetCameraSettings>()), m_model(Model::instance())
{
    // The rows' widgets must exist before connectRows wires them, and every control starts hidden
    // until a camera's capabilities show it.
    ui->setupUi(this);
    connectRows();
    hideControls(false);
}

// Each row sends what its scale reports: a range its number, a list its entry's text; the iris
// and gain row is either, as its capability made it.
void WidgetCameraSettings::connectRows()
{
    for (const SliderRow &row : sliderRows()) {
        // Range rows listen to the number only and List rows to the text only; the iris and gain
        // row listens to both and sendRow keeps what its current mode reports.
        if (row.scale != SliderRow::Scale::List)
            connect(row.slider, &WidgetSlider::valueChanged, this,
                    [this, row](int value) { sendRow(row, QString::number(value)); });
        if (row.scale != SliderRow::Scale::Range)
            connect(row.slider, &WidgetSlider::textChanged, this,
                    [this, row](const QString &text) { sendRow(row, text); });
    }
}

// An iris and gain entry may hold both; the numeric gain scale sends its attribute alone.
void WidgetCameraSettings::sendRow(const SliderRow &row, const QString &value)
{
    // Every row except a list-mode iris and gain row sends its own attribute unchanged.
    if (row.scale != SliderRow::Scale::IrisGain || !row.slider->isListMode()) {
        sendOpticsAttribute(row.attribute, value);
        return;
    }
    // A list entry may stand for an iris, a gain or both, so it is split into attribute names and
    // values, with m_zeroGainText taken into account; an entry that splits into no names sends
    // nothing.
    const IrisGainScale::Split split = IrisGainScale::split(value, m_zeroGainText);
    if (!split.names.isEmpty())
        sendOptics(split.names, split.values);
}

void WidgetCameraSettings::settlePendingChanges()
{
    // Called before m_cameraId changes, so any change settled here reaches sendOptics while it
    // still names the previous camera.
    ui->sliderZoom->settleNow();
    ui->sliderFocus->settleNow();
    for (const SliderRow &row : sliderRows())
        row.slider->settleNow();
}

WidgetCameraSettings::~WidgetCameraSettings() = default;

void WidgetCameraSettings::hideControls(bool clear)
{
    // The top-level groups and every slider row are hidden, while the camera choice is kept unless
    // clear asks otherwise; applyCapabilities and the loads show again only what the camera has.
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ui->widgetZoom, ui->widgetColorMode, ui->groupFocus, ui->checkFlip,
                                          ui->labelAutofocus, ui->checkEnhancedContrast})
        widget->hide();
    for (const SliderRow &row : sliderRows())
        setRowVisible(row.caption, row.slider, false);
    if (clear)
        ui->cboCamera->clear();
}

void WidgetCameraSettings::setRowVisible(QLabel *caption, WidgetSlider *slider, bool visible)
{
    caption->setVisible(visible);
    slider->setVisible(visible);
}

void WidgetCameraSettings::setEditable(bool editable)
{
    ui->widget->setEnabled(editable);
}

QString WidgetCameraSettings::currentCameraId() const
{
    // With no current entry the id is empty, and cameraInfo and cameraConfig then return a null
    // node.
    return ui->cboCamera->currentIndex() < 0 ? QString() : ui->cboCamera->currentData().toString();
}

ConfigNode WidgetCameraSettings::cameraInfo(const QString &id) const
{
    const ConfigNode cameras = ConfigNode::root(m_model->infos()).child("cameras");
    // In the information a camera is any child of "cameras" with that exact id, whereas in the
    // configuration only "camera" children are searched.
    return id.isEmpty() ? ConfigNode() : cameras.childWithId(nullptr, id.toUtf8(), ConfigNode::Id::Exact);
}

ConfigNode WidgetCameraSettings::cameraConfig(const QString &id) const
{
    const ConfigNode cameras = ConfigNode::root(m_model->config()).child("cameras");
    return id.isEmpty() ? ConfigNode() : cameras.childWithId("camera", id.toUtf8(), ConfigNode::Id::Exact);
}

void WidgetCameraSettings::fillCameras()
{
    const ConfigNode cameras = ConfigNode::root(m_model->infos()).child("cameras");
    // A sensor with no camera at all empties the choice and hides the whole page.
    if (!cameras.child(nullptr)) {
        ui->cboCamera->clear();
        hideControls(false);
        hide();
        return;
    }
    // The labels are looked up in sets, not in the list once per camera: a sensor may have thousands.
    QSet<QString> listed;
    // The labels already in the choice are gathered once, so that a camera already listed is not
    // added again.
    for (int i = 0; i < ui->cboCamera->count(); ++i)
        listed.insert(ui->cboCamera->itemText(i));
    QSet<QString> labels;
    for (const ConfigNode &camera : cameras.children()) {
        // A camera without id cannot be addressed in a request.
        const QString id = camera.text("id");
        if (id.isEmpty())
            continue;
        // When two ids share one label, only the first id met is added, because the second label
        // is found in listed.
        const QString label = m_model->cameraLabel(id);
        labels.insert(label);
        if (!listed.contains(label)) {
            listed.insert(label);
            ui->cboCamera->addItem(label, id);
            // The choice keeps its width; a long model is read whole in the tooltip.
            ui->cboCamera->setItemData(ui->cboCamera->count() - 1, label, Qt::ToolTipRole);
        }
    }
    // The page is shown as soon as one camera with an id was found, since labels then holds its
    // label.
    setVisible(!labels.isEmpty());
    // The walk runs backwards, so removing an entry whose camera is gone leaves the indexes still
    // to be visited valid.
    for (int i = ui->cboCamera->count() - 1; i >= 0; --i) {
        if (!labels.contains(ui->cboCamera->itemText(i)))
            ui->cboCamera->removeItem(i);
    }
    // The choice is shown only when there is more than one camera to choose from.
    ui->cboCamera->setVisible(ui->cboCamera->count() > 1);
    // The current camera is reloaded explicitly, since the current index may not change even
    // though the cameras behind it were refreshed.
    on_cboCamera_currentIndexChanged(ui->cboCamera->currentIndex());
}

void WidgetCameraSettings::on_cboCamera_currentIndexChanged(int)
{
    ui->cboCamera->setToolTip(ZyPlainText::toolTip(ui->cboCamera->currentText()));
    const QString id = currentCameraId();
    // Pending changes are settled only when the camera really changes, and before m_cameraId is
    // updated, so they go to the camera they were made on.
    if (id != m_cameraId)
        settlePendingChanges();
    m_cameraId = id;
    hideControls(false);
    const ConfigNode camera = cameraInfo(id);
    // A camera missing from the information leaves every control hidden.
    if (!camera)
        return;
    sendEnableStreams();
    // Read as the video messages are, so that the player keeps exactly this camera's pictures.
    const int number = VideoPacket::cameraNumber(id.toUtf8().constData());
    // A negative number is logged, and it is still passed to the player.
    if (number < 0)
        AppLog::logApp(3, QStringLiteral("Camera id %1 is too large to follow its video").arg(id));
    m_model->masterPlayer().setCameraId(number);
    m_loaded = false;
    applyCapabilities(camera);
    loadConfig();
    emit cameraLoaded();
    m_loaded = true;
}

// The master sensor streams the chosen camera only; the send is not waited for.
void WidgetCameraSettings::sendEnableStreams()
{
    // Every listed camera's id is sent in the choice's order, together with the current index, so
    // the sensor can tell which one to stream.
    QList<QByteArray> ids;
    for (int i = 0; i < ui->cboCamera->count(); ++i)
        ids << ui->cboCamera->itemData(i).toString().toUtf8();
    ConfigRequest::cameraStreams(ids, ui->cboCamera->currentIndex()).sendAsynchronous(m_model->masterSensor());
}

void WidgetCameraSettings::applyCapabilities(const ConfigNode &camera)
{
    applyIrCutCapability(camera);

    const ConfigNode zoom = camera.child("zoomValues");
    const std::optional<int> zoomMinimum = zoom.number("min");
    const std::optional<int> zoomMaximum = zoom.number("max");
    // Zoom is offered only when the capability gives both bounds.
    const bool hasZoom = zoomMinimum && zoomMaximum;
    ui->widgetZoom->setVisible(hasZoom);
    if (hasZoom) {
        ui->sliderZoom->setRange(*zoomMinimum, *zoomMaximum);
        // With no numeric threshold the value is -1: the optical or digital label is then hidden,
        // and updateZoomLabel always reads optical.
        m_zoomThreshold = zoom.number("numericThreshold").value_or(-1);
        ui->labelZoomType->setVisible(m_zoomThreshold != -1);
        ui->sliderZoom->setTickInterval(m_zoomThreshold);
    }

    const ConfigNode focus = camera.child("focusValues");
    const std::optional<int> focusMinimum = focus.number("min");
    const std::optional<int> focusMaximum = focus.number("max");
    const bool hasFocus = focusMinimum && focusMaximum;
    ui->groupFocus->setVisible(hasFocus);
    if (hasFocus) {
        // Macro is hidden here and shown again by loadSliders only when the optics hold a macro
        // attribute.
        ui->checkMacroMode->hide();
        ui->sliderFocus->setRange(*focusMinimum, *focusMaximum);
    }

    for (const SliderRow &row : sliderRows())
        applyScale(camera, row);
    ui->checkFlip->setVisible(camera.flag("hasFlip"));
}

void WidgetCameraSettings::applyIrCutCapability(const ConfigNode &camera)
{
    const bool hasFilter = CameraModes::hasIrCutFilter(camera);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ui->labelIRCut, ui->radioBlackAndWhite, ui->radioColor, ui->labelIRCutStatus})
        widget->setVisible(hasFilter);
    // Without a filter the color radio keeps its state and black and white is cleared, so the
    // focus slider reads the hidden black-and-white radio as on.
    if (!hasFilter)
        setColorRadios(ui->radioColor->isChecked(), false);
}

// An exclusive pair refuses to lose its checked button: the exclusivity is off while both are set.
void WidgetCameraSettings::setColorRadios(bool color, bool blackAndWhite)
{
    // The radios need both states cleared for IR cut automatic or unknown, which exclusivity would
    // refuse.
    for (QRadioButton *radio : {ui->radioColor, ui->radioBlackAndWhite})
        radio->setAutoExclusive(false);
    ui->radioColor->setChecked(color);
    ui->radioBlackAndWhite->setChecked(blackAndWhite);
    for (QRadioButton *radio : {ui->radioColor, ui->radioBlackAndWhite})
        radio->setAutoExclusive(true);
}

void WidgetCameraSettings::applyScale(const ConfigNode &camera, const SliderRow &row)
{
    // The iris and gain row reads two capabilities and keeps its own state, so it has its own
    // path.
    if (row.scale == SliderRow::Scale::IrisGain) {
        applyIrisGainCapability(camera);
        return;
    }
    const bool applied = row.scale == SliderRow::Scale::Range ? applyRange(camera.child(row.capability), row.slider)
                                                              : applyList(camera.child(row.capability), row.slider);
    // A row the capability doesn't show stays hidden here, and loadValue alone decides it.
    if (applied && row.shownByCapability)
        setRowVisible(row.caption, row.slider, true);
}

bool WidgetCameraSettings::applyRange(const ConfigNode &capability, WidgetSlider *slider)
{
    const std::optional<int> minimum = capability.number("min");
    const std::optional<int> maximum = capability.number("max");
    // A capability that lacks either bound leaves the slider untouched and reports false, which
    // lets a gain capability fall back to a list.
    if (!minimum || !maximum)
        return false;
    slider->setRange(*minimum, *maximum);
    return true;
}

bool WidgetCameraSettings::applyList(const ConfigNode &capability, WidgetSlider *slider)
{
    // A present capability with no children still counts as applied and gives an empty list.
    if (!capability)
        return false;
    slider->setValues(listTexts(capability));
    return true;
}

void WidgetCameraSettings::applyIrisGainCapability(const ConfigNode &camera)
{
    // The state is reset first so that a camera without irises keeps nothing of the previous
    // camera's.
    m_lastIrisText.clear();
    m_zeroGainText.clear();
    m_irisWithGains = false;
    const ConfigNode irises = camera.child("irisValues");
    const ConfigNode gains = camera.child("gainValues");
    if (irises) {
        const QStringList irisTexts = listTexts(irises);
        const QStringList gainTexts = listTexts(gains);
        // For example, irises {"F2","F4"} give "F4"; for an empty list value(-1) gives an empty
        // string.
        m_lastIrisText = irisTexts.value(irisTexts.size() - 1);
        // Without an iris step there is no open iris to raise the gain behind: no gain entries.
        m_irisWithGains = !irisTexts.isEmpty() && !gainTexts.isEmpty();
        if (m_irisWithGains)
            m_zeroGainText = IrisGainScale::zeroGain(gainTexts);
        ui->sliderIrisGain->setValues(IrisGainScale::entries(irisTexts, gainTexts));
        setRowVisible(ui->labelIrisGain, ui->sliderIrisGain, true);
    } else if (gains) {
        // A gain capability with min and max makes a numeric slider, and any other gain capability
        // becomes a list of its entries; with neither irises nor gains the row stays hidden.
        if (!applyRange(gains, ui->sliderIrisGain))
            ui->sliderIrisGain->setValues(IrisGainScale::gainEntries(listTexts(gains)));
        setRowVisible(ui->labelIrisGain, ui->sliderIrisGain, true);
    }
}

void WidgetCameraSettings::loadConfig()
{
    const ConfigNode camera = cameraConfig(currentCameraId());
    if (!camera)
        return;
    const ConfigNode optics = camera.child("optics");
    const CameraModes modes(camera);
    // The radios are enabled and the holder label hidden before loadColorMode, which may disable
    // or show them again for this camera.
    ui->radioBlackAndWhite->setEnabled(true);
    ui->radioColor->setEnabled(true);
    ui->labelIRCutAuto->hide();
    m_loaded = false;

    // Flip can be clicked only when the optics report it.
    ui->checkFlip->setEnabled(optics.has("flip"));
    ui->checkFlip->setChecked(optics.flag("flip"));
    loadColorMode(modes);
    loadFocus(camera, modes);
    // The sliders are loaded before the iris and gain row and the exposure mode, so
    // loadAutomaticExposure sets the final enabled state after the values.
    loadSliders(optics);
    loadIrisGain(optics);
    loadAutomaticExposure(modes);
    m_loaded = true;
}

void WidgetCameraSettings::loadColorMode(const CameraModes &modes)
{
    using IrCut = CameraModes::IrCut;
    // A camera with no IR cut keeps the color mode widget hidden by hideControls.
    if (modes.irCut() == IrCut::None)
        return;
    ui->widgetColorMode->show();
    // On checks color and Off checks black and white, while automatic and unknown check neither.
    setColorRadios(modes.irCut() == IrCut::On, modes.irCut() == IrCut::Off);
    const bool editable = modes.colourModeEditable();
    ui->radioBlackAndWhite->setEnabled(editable);
    ui->radioColor->setEnabled(editable);
    switch (modes.irCut()) {
    case IrCut::On: ui->labelIRCutStatus->setText(tr("(IRCut is on)")); break;
    case IrCut::Off: ui->labelIRCutStatus->setText(tr("(IRCut is off)")); break;
    case IrCut::Automatic: ui->labelIRCutStatus->setText(tr("(IRCut is automatic)")); break;
    case IrCut::None:
    case IrCut::Unknown: ui->labelIRCutStatus->setText(tr("(IRCut is unknown)")); break;
    }
    const CameraModes::Control holder = modes.colourModeHolder();
    // The label is shown for any holder other than None.
    ui->labelIRCutAuto->setVisible(holder != CameraModes::Control::None);
    if (holder == CameraModes::Control::Enslavement)
        ui->labelIRCutAuto->setText(tr("<a href=\"enslavement\">Enslavement</a> is controlling the color mode."));
    else if (holder == CameraModes::Control::AutoExposure)
        ui->labelIRCutAuto->setText(tr("<a href=\"autoExposure\">Auto exposure</a> is controlling the color mode."));
}

void WidgetCameraSettings::loadFocus(const ConfigNode &camera, const CameraModes &modes)
{
    const ConfigNode optics = camera.child("optics");
    // While IR cut is automatic the focus slider and autofocus button are replaced by a label, and
    // no focus value is loaded.
    const bool automatic = modes.irCut() == CameraModes::IrCut::Automatic;
    ui->labelFocusIRCutAuto->setVisible(automatic);
    ui->btnAutofocus->setVisible(!automatic);
    ui->sliderFocus->setVisible(!automatic);
    // The attribute read depends on the modes, since each IR cut state keeps its own focus
    // position.
    if (const std::optional<int> focus = optics.number(modes.focusAttribute()); !automatic && focus)
        ui->sliderFocus->setValue(*focus);

    const bool autofocus = optics.flag("autofocus");
    ui->labelAutofocus->setVisible(autofocus);
    // While the camera runs its autofocus, the manual focus controls are disabled and the label
    // offers to stop it.
    ui->groupFocus->setEnabled(!autofocus);

    ui->labelFocusANPRAuto->hide();
    // ANPR automatic focus overrides the above: the group stays enabled but only its label is
    // visible.
    if (camera.child("anpr").flag("focusAuto")) {
        ui->labelFocusANPRAuto->show();
        ui->btnAutofocus->hide();
        ui->sliderFocus->hide();
        ui->groupFocus->setEnabled(true);
        ui->labelAutofocus->hide();
    }
}

void WidgetCameraSettings::loadSliders(const ConfigNode &optics)
{
    const std::optional<int> zoom = optics.number("zoom");
    // The value's presence, not the capability, decides the zoom's visibility once a configuration
    // is loaded.
    ui->widgetZoom->setVisible(zoom.has_value());
    if (zoom) {
        ui->sliderZoom->setValue(*zoom);
        // The cast is needed because updateZoomLabel compares unsigned values.
        updateZoomLabel(unsigned(*zoom));
    }
    ui->checkMacroMode->setVisible(optics.has("macro"));
    ui->checkMacroMode->setChecked(optics.flag("macro"));
    // Enhanced contrast is only ever shown here; hideControls hid it when the camera was chosen.
    if (optics.has("enhancedContrast")) {
        ui->checkEnhancedContrast->show();
        ui->checkEnhancedContrast->setChecked(optics.flag("enhancedContrast"));
    }
    for (const SliderRow &row : sliderRows())
        loadValue(optics, row);
}

// A numeric row takes the value only when it is a number; a list row takes any text.
void WidgetCameraSettings::loadValue(const ConfigNode &optics, const SliderRow &row)
{
    // The iris and gain row is loaded by loadIrisGain, since its value can join two attributes.
    if (row.scale == SliderRow::Scale::IrisGain)
        return;
    const std::optional<int> number = optics.number(row.attribute);
    // For example, an expComp that is present but not numeric counts as absent and hides that row,
    // whereas a shutter attribute counts as present whatever its text.
    const bool present = row.scale == SliderRow::Scale::Range ? number.has_value() : optics.has(row.attribute);
    if (row.shownByValue)
        setRowVisible(row.caption, row.slider, present);
    if (!present)
        return;
    if (row.scale == SliderRow::Scale::Range)
        row.slider->setValue(*number);
    else
        row.slider->setText(optics.text(row.attribute));
}

void WidgetCameraSettings::loadIrisGain(const ConfigNode &optics)
{
    if (optics.has("iris")) {
        const QString iris = optics.text("iris");
        // The gain entries sit beyond the last iris step, so at that iris with gains the entry is
        // the iris joined with the current gain; at any other iris the entry is the iris alone.
        ui->sliderIrisGain->setText(
            iris == m_lastIrisText && m_irisWithGains ? IrisGainScale::joined(iris, optics.text("gain")) : iris);
    } else if (optics.has("gain")) {
        // A gain with no iris is shown as a signed entry in list mode, and in numeric mode only
        // when it reads as a number.
        if (ui->sliderIrisGain->isListMode())
            ui->sliderIrisGain->setText(IrisGainScale::signedGain(optics.text("gain")));
        else if (const std::optional<int> gain = optics.number("gain"))
            ui->sliderIrisGain->setValue(*gain);
    }
}

void WidgetCameraSettings::loadAutomaticExposure(const CameraModes &modes)
{
    const bool automatic = modes.automaticExposure();
    switch (modes.exposureControl()) {
    case CameraModes::Control::Enslavement:
        ui->labelEnslavementSettings->setText(
            automatic ? tr("<a href='enslavement'>Enslavement</a> is enabled. Shutter, iris and gain are automatic.")
                      : tr("<a href='enslavement'>Enslavement</a> is disabled."));
        break;
    case CameraModes::Control::AutoExposure:
        ui->labelEnslavementSettings->setText(
            automatic ? tr("<a href='autoExposure'>Auto exposure</a> is enabled. Shutter, iris and gain are automatic.")
                      : tr("<a href='autoExposure'>Auto exposure</a> is disabled."));
        break;
    case CameraModes::Control::None: break;
    }
    // The label's text is set for Enslavement and Auto exposure only, and it is shown just for
    // those two.
    ui->labelEnslavementSettings->setVisible(modes.exposureControl() != CameraModes::Control::None);
    ui->sliderExpComp->setEnabled(modes.exposureCompensationEditable());
    // Shutter, iris and gain are left to the sensor while automatic exposure is on.
    ui->sliderIrisGain->setEnabled(!automatic);
    ui->sliderShutter->setEnabled(!automatic);
}

void WidgetCameraSettings::updateZoomLabel(unsigned zoom)
{
    // The comparison is strict: with threshold 100, zoom 100 reads optical and 101 digital.
    ui->labelZoomType->setText(m_zoomThreshold >= 0 && zoom > unsigned(m_zoomThreshold) ? tr("(digital)")
                                                                                        : tr("(optical)"));
}

void WidgetCameraSettings::updateFocusSlider()
{
    const ConfigNode optics = cameraConfig(currentCameraId()).child("optics");
    if (!optics)
        return;
    // The previous flag is restored afterwards, so the focus set here is not sent back by
    // on_sliderFocus_valueChanged and loading is not cut short.
    const bool loaded = m_loaded;
    m_loaded = false;
    // Only the boolean attribute is read here, whatever the sensor's schema.
    if (const std::optional<int> focus = optics.number(optics.flag("irCut") ? "focusIRCutOn" : "focusIRCutOff"))
        ui->sliderFocus->setValue(*focus);
    m_loaded = loaded;
}

bool WidgetCameraSettings::sendOptics(const QStringList &names, const QStringList &values)
{
    // Values arriving while a camera loads are dropped, as are names and values that do not pair
    // up one to one.
    if (!m_loaded || names.size() != values.size())
        return false;
    const QByteArray id = m_cameraId.toUtf8();
    // There is no request without a camera id, nor for a camera that has left the information.
    if (id.isEmpty() || !cameraInfo(m_cameraId))
        return false;
    ConfigRequest request("setConfig");
    // The request nests the optics under the camera with that id; the names are written as Latin-1
    // attribute names.
    const ConfigElement optics = request.path({{"config"}, {"cameras"}, {"camera", id}, {"optics"}});
    for (qsizetype i = 0; i < names.size(); ++i)
        optics.set(names[i].toLatin1().constData(), values[i]);
    // The result is what the request's send reports, which on_btnAutofocus_clicked uses to decide
    // whether to wait.
    return request.send(this, tr("Configuration"));
}

bool WidgetCameraSettings::sendOpticsAttribute(const QString &name, const QString &value)
{
    return sendOptics({name}, {value});
}

void WidgetCameraSettings::on_checkFlip_stateChanged(int state)
{
    // Only a full check sends "1", and a partial state sends "0".
    sendOpticsAttribute("flip", state == Qt::Checked ? "1" : "0");
}

void WidgetCameraSettings::on_checkEnhancedContrast_stateChanged()
{
    sendOpticsAttribute("enhancedContrast", ui->checkEnhancedContrast->isChecked() ? "1" : "0");
}

void WidgetCameraSettings::on_checkMacroMode_stateChanged(int state)
{
    sendOpticsAttribute("macro", state == Qt::Checked ? "1" : "0");
}

void WidgetCameraSettings::on_radioColor_toggled(bool checked)
{
    if (m_loaded) {
        // The schema decides the attribute: sensors whose schema holds irCutFilter take "on" or
        // "off", and all others take irCut as "1" or "0".
        if (m_model->schemaDoc().hasAttribute({"config", "cameras", "camera", "optics"}, "irCutFilter"))
            sendOpticsAttribute("irCutFilter", checked ? "on" : "off");
        else
            sendOpticsAttribute("irCut", checked ? "1" : "0");
    }
    // The focus is refreshed even while loading, so the slider shows the position kept for the IR
    // cut state now checked.
    updateFocusSlider();
}

void WidgetCameraSettings::on_sliderZoom_valueChanged(int value)
{
    updateZoomLabel(unsigned(value));
    // The label follows every move, while sendOptics drops the value if it comes during loading.
    sendOpticsAttribute("zoom", QString::number(value));
}

// Each IR-cut state keeps its own focus position.
void WidgetCameraSettings::on_sliderFocus_valueChanged(int value)
{
    if (!m_loaded)
        return;
    // A hidden black-and-white radio means the camera has no filter, and it counts as black and
    // white; a visible pair with neither checked sends the IR-cut-on position.
    const bool blackAndWhite = ui->radioBlackAndWhite->isChecked() || ui->radioBlackAndWhite->isHidden();
    sendOpticsAttribute(blackAndWhite ? "focusIRCutOff" : "focusIRCutOn", QString::number(value));
}

void WidgetCameraSettings::on_labelAutofocus_linkActivated()
{
    // Following the link stops the camera's autofocus.
    sendOpticsAttribute("autofocus", "0");
}

void WidgetCameraSettings::on_labelIRCutAuto_linkActivated(const QString &link)
{
    emitDialogLink(link);
}

void WidgetCameraSettings::on_labelEnslavementSettings_linkActivated(const QString &link)
{
    emitDialogLink(link);
}

void WidgetCameraSettings::emitDialogLink(const QString &link)
{
    // The dialog receives the camera id and the link joined by a colon, for example
    // "cam1:autoExposure".
    emit openDialog(currentCameraId() + ':' + link);
}

void WidgetCameraSettings::on_btnAutofocus_clicked()
{
    const QString id = currentCameraId();
    // Without a camera, or when the start is refused, for instance while loading, there is nothing
    // to wait for.
    if (id.isEmpty() || !sendOpticsAttribute("autofocus", "1"))
        return;
    const ConfigNode sensor = ConfigNode::root(m_model->infos()).child("sensor");
    if (!sensor)
        return;
    // The model list is compared with the exact type text.
    const bool fixedWait = kFixedFocusWaitModels.contains(sensor.text("type"));

    QProgressDialog dialog(tr("Waiting for focus detection..."), tr("Cancel"), 0, 0, this);
    dialog.setWindowModality(Qt::WindowModal);
    // A fixed wait shows its progress up to the fixed time, while a maximum of 0 keeps the dialog
    // as a busy indicator.
    if (fixedWait)
        dialog.setMaximum(autofocusTiming().fixedWaitMs);
    dialog.show();
    // Autofocus is switched off again however the wait ended, unless the camera is gone, and the
    // controls are allowed to send again.
    if (waitForFocus(dialog, fixedWait, id) != AutofocusWait::Outcome::CameraGone) {
        sendOpticsAttribute("autofocus", "0");
        m_loaded = true;
    }
    dialog.close();
}

AutofocusWait::Outcome WidgetCameraSettings::waitForFocus(QProgressDialog &dialog, bool fixedWait,
                                                          const QString &cameraId)
{
    AutofocusWait wait;
    // A local event loop keeps the dialog responsive and delivers the configuration pushes while
    // the method waits; the lambdas capture locals by reference, which is valid only because exec
    // returns before they go out of scope.
    QEventLoop loop;
    std::optional<AutofocusWait::Outcome> outcome;
    // Every connection has wait as its receiver or sender, so Qt removes them all when wait is
    // destroyed on return.
    connect(&dialog, &QProgressDialog::canceled, &wait, &AutofocusWait::cancel);
    // Each push is read as it comes: a detection that starts and ends within one refresh delay
    // shows only its end in the refreshed tree.
    connect(m_model, &Model::signalConfigMerged, &wait, &AutofocusWait::configurationChanged);
    connect(m_model, &Model::signalConfigReceived, &wait, &AutofocusWait::configurationChanged);
    connect(&wait, &AutofocusWait::progressed, this, [&](int elapsedMs) {
        // A configuration push during the wait reports autofocus as active; that is expected.
        ui->labelAutofocus->hide();
        if (fixedWait)
            dialog.setValue(elapsedMs);
    });
    // The loop ends only through finished, which sets outcome first, so outcome holds a value when
    // it is read below.
    connect(&wait, &AutofocusWait::finished, &loop, [&](AutofocusWait::Outcome end) {
        outcome = end;
        loop.quit();
    });
    if (fixedWait)
        wait.startFixed(autofocusTiming().fixedWaitMs);
    else
        wait.startUntilReported(autofocusTiming().pollLimitMs, [this, cameraId]() -> std::optional<bool> {
            // The check reports the camera's current autofocus flag, or nothing once the camera
            // has left the configuration.
            const ConfigNode camera = cameraConfig(cameraId);
            return camera ? std::optional<bool>(camera.child("optics").flag("autofocus")) : std::nullopt;
        });
    loop.exec();
    return *outcome;
}
