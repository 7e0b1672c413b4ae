// What a camera's configuration decides about its colour mode, its focus and its exposure, read
// once and free of widgets: the camera panel only shows it.
#pragma once

#include "ConfigNode.h"

class CameraModes
{
public:
    // The IR-cut state: None when the camera's optics state nothing about it.
    enum class IrCut { None, On, Off, Automatic, Unknown };
    // The sensor's own steering of a camera.
    enum class Control { None, Enslavement, AutoExposure };

    // From the camera's element in the information tree.
    static bool hasIrCutFilter(const ConfigNode &cameraInfo);

    // From the camera's element in the configuration tree.
    explicit CameraModes(const ConfigNode &camera);

    IrCut irCut() const { return m_irCut; }
    // The attribute that keeps the focus of the current IR-cut state.
    const char *focusAttribute() const;
    // The automatic control that holds the colour mode; None while the operator does.
    Control colourModeHolder() const;
    bool colourModeEditable() const;
    // The control of shutter, iris and gain (enslavement before auto exposure), and whether it is on.
    Control exposureControl() const;
    bool automaticExposure() const;
    // Exposure compensation is set by hand only while auto exposure steers the rest.
    bool exposureCompensationEditable() const;

private:
    static bool holdsColourMode(const ConfigNode &control, const char *onAttribute);

    ConfigNode m_enslavement;
    ConfigNode m_autoExposure;
    IrCut m_irCut = IrCut::None;
};
