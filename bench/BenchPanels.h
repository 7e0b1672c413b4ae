// The window's sensor panels as a benchmark refreshes them on a push (the information tree, the
// settings page, the camera panel), fed through the model as the sensor library hands messages
// over, and a plain copy of a message to set beside them.
#pragma once

#include "Model.h"
#include "OffscreenApp.h"
#include "PXR.h"
#include "WidgetCameraSettings.h"
#include "WidgetGeneralSettings.h"
#include "WidgetSettings.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace bench {

// Read-only, as the sensor library hands messages over.
inline PXRMsg *messageOf(PXRMsgElement *root)
{
    PXRMsg *msg = PXRMsgCreate();
    PXRMsgSetChild(msg, root);
    PXRMsgSetReadOnly(msg, 1);
    return msg;
}

// Hands the model a reference of its own to the message, as the library hands a received one.
inline void receive(PXRMsg *msg)
{
    PXRMsgAddRef(msg);
    emit Model::instance()->masterSensor().signalMsgReceived(msg);
}

// The model forgets what it kept (a later push only adds to it, never removes), then receives the
// messages, as from a sensor connected anew.
inline void startOver(std::initializer_list<PXRMsg *> messages)
{
    Model::instance()->clear();
    for (PXRMsg *msg : messages)
        receive(msg);
}

inline bool copyOf(PXRMsg *msg)
{
    PXRMsg *copy = PXRMsgCopy(msg);
    PXRMsgDestroy(copy);
    return copy != nullptr;
}

struct Panels {
    Panels() { infos.setupHeader("treeInformations"); }
    ~Panels() { Model::instance()->clear(); }

    // As the window does when the information was pushed.
    void refreshInfos()
    {
        Model::instance()->parseInfos();
        infos.fillInfos();
        settings.reload();
        camera.fillCameras();
        camera.loadConfig();
    }
    // As the window does when the configuration was pushed.
    void refreshConfig()
    {
        settings.reload();
        camera.loadConfig();
    }
    // The panel on the tab the operator looks at, at about the dock's size.
    static void show(QWidget &panel)
    {
        panel.resize(420, 900);
        panel.show();
        QCoreApplication::processEvents();
    }

    WidgetGeneralSettings infos;
    WidgetSettings settings;
    WidgetCameraSettings camera;
};

// The main of a panels' benchmark: the offscreen application and the sensor library around the runs.
inline int runBenchmarks(int argc, char **argv, const char *organization)
{
    const OffscreenApp app(argc, argv, organization);
    if (PXR_initLibrary() != 1)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Model::deleteInstance();
    PXR_releaseLibrary();
    return 0;
}

} // namespace bench
