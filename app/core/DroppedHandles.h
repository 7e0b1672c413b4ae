// Connection handles whose threads may take a while to end (a legacy sensor's sleep up to a
// second between looks) are destroyed on threads of their own, so that the window never waits.
#pragma once

#include "PXR.h"

class DroppedHandles
{
public:
    DroppedHandles() = delete;

    // Destroys the handle on a new thread; nothing of the caller's may be reached by its
    // connection-state callback any more.
    static void destroy(PXR *handle);
    // Returns once every handle given so far is destroyed.
    static void waitForAll();
    // Handles given and not yet destroyed.
    static int pending();
};
