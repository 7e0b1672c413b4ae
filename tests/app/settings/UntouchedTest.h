// The settings tests' fixture for running dialogs untouched: the video page the area of interest
// takes its picture from, and the run that opens each dialog against the test sensor.
#pragma once

#include "SettingsTestSupport.h"
#include "UntouchedRun.h"

class UntouchedTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        player = std::make_unique<WidgetVideoPlayer>();
        dispatcher.setVideoPlayer(player.get());
        untouched::UntouchedRun::showPicture(*player);
    }
    void TearDown() override
    {
        dispatcher.setVideoPlayer(nullptr);
        player.reset();
        SettingsTest::TearDown();
    }

    std::unique_ptr<WidgetVideoPlayer> player;
    untouched::UntouchedRun run{dispatcher, untouched::sideOf(server)};
};
