// Whether this machine should paint video through OpenGL, asked once: without OpenGL, or with a
// renderer that draws on the processor, the video panel builds software views from the start.
// The main window may forbid hardware rendering altogether.
#pragma once

#include <QString>

#include <optional>

class OpenGLProbe
{
public:
    OpenGLProbe() = delete;

    // Made a context once, on the first call (GUI thread), and read its renderer; later calls
    // repeat that answer. False without a context or with a software renderer.
    static bool available();
    // The answer if it is known already, without probing.
    static std::optional<bool> known();
    // Replaces the answer (tests that need OpenGL views where the platform has none); nullopt
    // probes again at the next call.
    static void assume(std::optional<bool> answer);
    // Whether an OpenGL renderer name is one of the renderers that draw on the processor.
    static bool isSoftwareRenderer(const QString &renderer);

    // Whether the video views may render with the graphics hardware at all; true until the main
    // window clears it.
    static bool hardwareRendering();
    static void setHardwareRendering(bool enabled);
};
