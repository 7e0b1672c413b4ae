// The configuration tree's lighting sources: LED boards with their live power sliders and
// external projectors with their pulse rows, and the sending of a slider's change.
#include "LightingTreeFill.h"

#include "ConfigRequest.h"
#include "Model.h"
#include "Sensor.h"
#include "WidgetGeneralSettings.h"
#include "WidgetSlider.h"
#include "ZyLumatrekTr.h"
#include "ZyTreeWidgetItem.h"

namespace {

// Used as the sliders' enabled state, so power sliders can be moved only while the master sensor
// reports itself locked.
bool lockedThroughUs()
{
    return Model::instance()->masterSensor().isLocked();
}

} // namespace

LightingTreeFill::LightingTreeFill(WidgetGeneralSettings &tree) : TreeFill(tree)
{}

void LightingTreeFill::fill(PXRMsgElement *config)
{
    // Without a "lightings" element nothing is added and m_ranges keeps its earlier contents.
    PXRMsgElement *lightings = child(config, "lightings");
    if (lightings == nullptr)
        return;
    // Refreshed on every fill, before led() reads it for the sliders' bounds.
    m_ranges = Model::instance()->ledCurrentRanges();
    ZyTreeWidgetItem *top =
        m_tree.addSection(nullptr, tr("Lighting sources"), lightings, true, "lightings", false, tr("Edit"));
    // Counts children of any name; above kLongList, powerRow() adds no new sliders under this
    // section.
    top->setData(0, WidgetGeneralSettings::LongListRole,
                 PXRMsgElementChildCount(lightings, nullptr) > uint32_t(WidgetGeneralSettings::kLongList));
    if (has(lightings, "shutterSynchronization"))
        m_tree.addProperty(top, tr("Shutter synchronization"),
                           ZyLumatrekTr::phaseLabel(PXRMsgElementAttributeValue(lightings, "shutterSynchronization")),
                           lightings, "shutterSynchronization", true);
    // Children other than "led" and "projector" are skipped.
    forEachChild(lightings, nullptr, [&](PXRMsgElement *lighting) {
        const bool isLed = PXRMsgStringEqual(PXRMsgElementName(lighting), "led") != 0;
        if (!isLed && !PXRMsgStringEqual(PXRMsgElementName(lighting), "projector"))
            return;
        const QString name = QString::fromLatin1(PXRMsgElementName(lighting));
        // E.g. "led=2"; the section's key becomes "led=2:led".
        const QString key = name + '=' + text(lighting, "id");
        ZyTreeWidgetItem *section = m_tree.addSection(top, Model::instance()->lightingLabel(key), lighting, true,
                                                      key + ':' + name, false, tr("Edit"));
        // A projector whose "enabled" is present and false shows only its Enabled row; a missing
        // "enabled" goes on to the other rows.
        if (!isLed) {
            row(section, lighting, {tr("Enabled"), "enabled", Kind::YesNo});
            if (has(lighting, "enabled") && !flag(lighting, "enabled"))
                return;
        }
        if (has(lighting, "synchronizedWithCamera"))
            m_tree.addProperty(section, tr("Synchronize with"),
                               Model::instance()->cameraLabel(text(lighting, "synchronizedWithCamera")), lighting,
                               "synchronizedWithCamera", true);
        row(section, lighting, {tr("Bracketing"), "bracketing", Kind::OnOff});
        const bool bracketing = flag(lighting, "bracketing");
        if (isLed)
            led(section, lighting, bracketing);
        else
            projector(section, lighting, bracketing);
    });
}

void LightingTreeFill::led(QTreeWidgetItem *section, PXRMsgElement *led, bool bracketing)
{
    // A range lacking either bound is none, and an LED without id has none.
    const char *id = PXRMsgElementAttributeValue(led, "id");
    // Range keys are looked up lowercased, so an id "A1" finds the "a1" entry.
    const Model::LedRange bounds = id != nullptr ? m_ranges.value(QByteArray(id).toLower()) : Model::LedRange();
    // A missing bound gives QPoint(), i.e. a 0 to 0 range.
    const QPoint range = bounds.min && bounds.max ? QPoint(*bounds.min, *bounds.max) : QPoint();
    row(section, led, {tr("Eco mode"), "ecoMode", Kind::OnOff});
    const QString power = tr("Power");
    const QString high = tr("Power high value");
    const QString low = tr("Power low value");
    // With bracketing, "Power" becomes "Power high value"; without it, the rename goes back.
    if (has(led, "power")) {
        // Renamed, not replaced: its slider may hold the operator's change not sent yet.
        m_tree.renameRow(section, bracketing ? power : high, bracketing ? high : power);
        powerRow(section, led, bracketing ? high : power, "power", range);
    }
    // Without bracketing the low-value row is removed, so a refill after bracketing is switched
    // off drops it.
    if (!bracketing)
        m_tree.removeRow(section, low);
    else if (has(led, "powerLowBracketing"))
        powerRow(section, led, low, "powerLowBracketing", range);
}

void LightingTreeFill::powerRow(QTreeWidgetItem *section, PXRMsgElement *led, const QString &caption,
                                const char *attribute, QPoint range)
{
    // The value text is a space; the slider in column 1 shows the value instead.
    ZyTreeWidgetItem *item = m_tree.addProperty(section, caption, " ", led, attribute, true);
    item->setData(1, Qt::SizeHintRole, QSize(-1, m_tree.sliderRowHeight()));
    // These roles carry everything targetOf() needs to address the request, and everything
    // showRow() needs to set up the slider.
    item->setData(0, WidgetGeneralSettings::LightingIdRole, text(led, "id"));
    item->setData(0, WidgetGeneralSettings::LightingAttributeRole, QString::fromLatin1(attribute));
    item->setData(0, WidgetGeneralSettings::LightingElementRole, QString::fromLatin1(PXRMsgElementName(led)));
    item->setData(0, WidgetGeneralSettings::SliderRangeRole, range);
    // Parsed in base 10; led() calls this only when the attribute exists, and text without leading
    // digits yields 0.
    item->setData(0, WidgetGeneralSettings::SliderValueRole,
                  int(std::strtol(PXRMsgElementAttributeValue(led, attribute), nullptr, 10)));
    item->setData(0, WidgetGeneralSettings::SliderEnabledRole, lockedThroughUs());
    // Reused rather than replaced: a slider whose change is being sent is still on the stack
    // while the sensor's push refills the tree.
    if (auto *slider = qobject_cast<WidgetSlider *>(m_tree.itemWidget(item, 1)))
        showRow(&m_tree, slider, item);
    else if (!section->parent()->data(0, WidgetGeneralSettings::LongListRole).toBool())
        makeSlider(&m_tree, item);
}

// The slider keeps the row it belongs to, which is how targetOf() finds the row's roles later.
WidgetSlider *LightingTreeFill::makeSlider(WidgetGeneralSettings *tree, QTreeWidgetItem *row)
{
    auto *slider = new WidgetSlider(tree, row);
    tree->setItemWidget(row, 1, slider);
    showRow(tree, slider, row);
    return slider;
}

void LightingTreeFill::showRow(WidgetGeneralSettings *tree, WidgetSlider *slider, const QTreeWidgetItem *row)
{
    // Disconnected while the range and value are set, so that these changes send no request;
    // reconnecting after also keeps a reused slider from being connected twice.
    QObject::disconnect(slider, &WidgetSlider::valueChanged, tree,
                        &WidgetGeneralSettings::on_sliderLighting_valueChanged);
    const QPoint range = row->data(0, WidgetGeneralSettings::SliderRangeRole).toPoint();
    slider->setRange(range.x(), range.y());
    slider->setValue(row->data(0, WidgetGeneralSettings::SliderValueRole).toInt());
    slider->setEnabled(row->data(0, WidgetGeneralSettings::SliderEnabledRole).toBool());
    QObject::connect(slider, &WidgetSlider::valueChanged, tree, &WidgetGeneralSettings::on_sliderLighting_valueChanged);
}

void LightingTreeFill::projector(QTreeWidgetItem *section, PXRMsgElement *projector, bool bracketing)
{
    const QString high = tr("Pulse delay high value");
    // All three delay rows are removed on each fill, so that only the captions fitting the current
    // bracketing and protocol come back.
    m_tree.removeRow(section, high);
    m_tree.removeRow(section, tr("Pulse delay low value"));
    m_tree.removeRow(section, tr("Pulse delay"));
    // Only current sensors pulse twice while bracketing.
    const bool twoDelays = bracketing && Model::instance()->masterSensor().detectedProtocol() == "FYB";
    // With bracketing on a sensor of another protocol, the rows read "Pulse delay" and "Pulse
    // delay low value".
    row(section, projector, {twoDelays ? high : tr("Pulse delay"), "delay", Kind::Format, QString::fromUtf8("%1 µs")});
    if (bracketing)
        row(section, projector, {tr("Pulse delay low value"), "delayLowBracketing"});
    row(section, projector, {tr("Pulse width"), "width", Kind::Format, QString::fromUtf8("%1 µs")});
}

LightingTreeFill::Target LightingTreeFill::targetOf(const WidgetSlider *slider)
{
    // The user data is the row the slider was made for in makeSlider().
    const auto *item = static_cast<const QTreeWidgetItem *>(slider->userData());
    const auto role = [item](int role) { return item->data(0, role).toString().toLatin1(); };
    return {role(WidgetGeneralSettings::LightingElementRole), role(WidgetGeneralSettings::LightingIdRole),
            role(WidgetGeneralSettings::LightingAttributeRole)};
}

void LightingTreeFill::send(WidgetGeneralSettings *tree, const Target &target, int value)
{
    ConfigRequest request("setConfig");
    // E.g. element "led", id "2", attribute "power" and value 40 send a setConfig that sets power
    // to 40 on that LED under config/lightings.
    request.path({{"config"}, {"lightings"}, {target.element, target.id}})
        .set(target.attribute.constData(), unsigned(value));
    request.send(tree, tr("Configuration"));
}

void LightingTreeFill::sendPower(WidgetGeneralSettings *tree, WidgetSlider *slider, int value)
{
    send(tree, targetOf(slider), value);
}

// Not sent from inside the refill: the request's wait would let the next push refill the tree
// under it.
void LightingTreeFill::handOverPending(WidgetGeneralSettings *tree, WidgetSlider *slider)
{
    // With nothing pending, no request is queued.
    const std::optional<int> value = slider->takePending();
    if (!value)
        return;
    // The target is captured by value, so the request no longer needs the row or the slider when
    // it runs after the refill.
    QMetaObject::invokeMethod(
        tree, [tree, target = targetOf(slider), value = *value] { send(tree, target, value); }, Qt::QueuedConnection);
}
