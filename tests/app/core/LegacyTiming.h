// The legacy library's waits shortened for the tests that reach the legacy test sensor through the
// bridge: a connection, a retry or a stop looks again within tens of milliseconds, not a second.
#pragma once

#include "DroppedHandles.h"
#include "Lumatrek_Internal.h"

// Shortens them for its life; the defaults come back once the handles dropped meanwhile have
// ended on the short waits.
struct ShortLegacyTiming {
    ShortLegacyTiming()
    {
        LT_resetTiming();
        LT_Timing *timing = LT_timing();
        timing->u32PauseStepMs = 5;
        timing->u32TimeSamplePauses = 20;
        timing->u32ReadSliceMs = 10;
        timing->u32ReconnectPauseMs = 40;
        timing->u32CommandRetryGapMs = 20;
        timing->u32CameraRetryMs = 20;
    }
    ~ShortLegacyTiming()
    {
        DroppedHandles::waitForAll();
        LT_resetTiming();
    }
    ShortLegacyTiming(const ShortLegacyTiming &) = delete;
    ShortLegacyTiming &operator=(const ShortLegacyTiming &) = delete;
};
