// What a camera's configuration decides about its colour mode, its focus and its exposure.
#include "CameraModes.h"

namespace {

bool isWord(const QString &text, const char *word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

CameraModes::IrCut irCutOf(const ConfigNode &optics)
{
    using IrCut = CameraModes::IrCut;
    if (optics.has("irCut"))
        return optics.flag("irCut") ? IrCut::On : IrCut::Off;
    if (!optics.has("irCutFilter"))
        return IrCut::None;
    const QString state = optics.text("irCutFilter");
    if (isWord(state, "on") || isWord(state, "1"))
        return IrCut::On;
    if (isWord(state, "off") || isWord(state, "0"))
        return IrCut::Off;
    return isWord(state, "auto") ? IrCut::Automatic : IrCut::Unknown;
}

} // namespace

bool CameraModes::hasIrCutFilter(const ConfigNode &cameraInfo)
{
    if (cameraInfo.has("hasIRCutFilter"))
        return cameraInfo.flag("hasIRCutFilter");
    return isWord(cameraInfo.text("filter"), "motorized");
}

CameraModes::CameraModes(const ConfigNode &camera)
    : m_enslavement(camera.child("enslavement")), m_autoExposure(camera.child("autoExposure")),
      m_irCut(irCutOf(camera.child("optics")))
{}

const char *CameraModes::focusAttribute() const
{
    return m_irCut == IrCut::On ? "focusIRCutOn" : "focusIRCutOff";
}

// A control steers the colour mode while it is on, unless its switch is left to the operator.
bool CameraModes::holdsColourMode(const ConfigNode &control, const char *onAttribute)
{
    return control.flag(onAttribute) && !isWord(control.text("switchType"), "manual");
}

// Auto exposure, when the camera has both, has the last word.
CameraModes::Control CameraModes::colourModeHolder() const
{
    if (m_autoExposure)
        return holdsColourMode(m_autoExposure, "shutterPriority") ? Control::AutoExposure : Control::None;
    if (m_enslavement)
        return holdsColourMode(m_enslavement, "enabled") ? Control::Enslavement : Control::None;
    return Control::None;
}

// Without any control only a known on or off state can be switched; a control that leaves the
// colour mode to the operator lets it be switched whatever the state.
bool CameraModes::colourModeEditable() const
{
    if (exposureControl() == Control::None)
        return m_irCut == IrCut::On || m_irCut == IrCut::Off;
    return colourModeHolder() == Control::None;
}

CameraModes::Control CameraModes::exposureControl() const
{
    if (m_enslavement)
        return Control::Enslavement;
    return m_autoExposure ? Control::AutoExposure : Control::None;
}

bool CameraModes::automaticExposure() const
{
    switch (exposureControl()) {
    case Control::Enslavement: return m_enslavement.flag("enabled");
    case Control::AutoExposure: return m_autoExposure.flag("shutterPriority");
    case Control::None: break;
    }
    return false;
}

bool CameraModes::exposureCompensationEditable() const
{
    return exposureControl() == Control::AutoExposure && automaticExposure();
}
