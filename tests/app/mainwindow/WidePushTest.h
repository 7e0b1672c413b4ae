// The window under a sensor that pushes a wide tree (configuration or information) whole again
// after each change: each push should cost what changed, not the whole width. The GUI thread's
// longest pause and the memory are printed to look at; a pause depends on how loaded the machine
// is, so what fails a test is the work done, never a time.
#pragma once

#include "AnswerSampler.h"
#include "MainWindowTestSupport.h"
#include "OBK.h"

#include "FybSensor.h"
#include "WidgetGeneralSettings.h"

#include <QSet>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct WideFigures {
    qint64 longestPauseMs = -1;
    qint64 residentBytes = -1;
    int rows = 0;         // rows of the tree once the last push is shown
    int rowsReplaced = 0; // rows outside the marker's section that the pushes did not keep
};

class WidePushTest : public LiveWindowTest
{
protected:
    static constexpr int kPushes = 5;
    static constexpr std::chrono::milliseconds kPushPeriod{200};
    static constexpr int kPushSamplePeriodMs = 10;

    // A row of a top-level section whose value tells the pushes apart.
    struct Marker {
        const char *tree; // object name of the window's tree
        QString section;
        QString caption;
    };

    // The marker's value, empty before the tree shows it.
    static QString shown(const QTreeWidget *shownIn, const Marker &marker)
    {
        for (int i = 0; i < shownIn->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *section = shownIn->topLevelItem(i);
            for (int j = 0; section->text(0) == marker.section && j < section->childCount(); ++j)
                if (section->child(j)->text(0) == marker.caption)
                    return section->child(j)->text(1);
        }
        return QString();
    }

    // Every row of the tree, outside the marker's section.
    static QSet<const QTreeWidgetItem *> rowsOf(const QTreeWidget *shownIn, const Marker &marker)
    {
        QSet<const QTreeWidgetItem *> rows;
        std::vector<const QTreeWidgetItem *> open;
        for (int i = 0; i < shownIn->topLevelItemCount(); ++i)
            if (shownIn->topLevelItem(i)->text(0) != marker.section)
                open.push_back(shownIn->topLevelItem(i));
        while (!open.empty()) {
            const QTreeWidgetItem *row = open.back();
            open.pop_back();
            rows.insert(row);
            for (int i = 0; i < row->childCount(); ++i)
                open.push_back(row->child(i));
        }
        return rows;
    }

    // Connects to the sensor, which holds its wide tree with the marker at "push 0", then has
    // it push each of the trees with `push` (marked "push 1" and on) on its own side, that far
    // apart; the longest answer of the window until the last is shown, its showing included.
    WideFigures pushAgainAndAgain(fybsim::FybSensor &sensor, const Marker &marker,
                                  const std::vector<fybsim::Element> &pushes,
                                  const std::function<void(const fybsim::Element &)> &push, int elements, int timeoutMs,
                                  std::chrono::milliseconds period = kPushPeriod)
    {
        QFile schema(QStringLiteral(BZK_SIM_DATA_DIR "/menu-requests.xsd"));
        EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
        sensor.setReply("getXSD",
                        fybsim::Reply::message(fybsim::Element("xsd").withContent(schema.readAll().toStdString())));
        const qint64 sensorSide = residentBytes();
        setProgramArguments({QStringLiteral("127.0.0.1:%1").arg(sensor.port())});
        window = std::make_unique<OBK>();
        window->resize(1280, 760);
        window->show();
        // Found once: a look through the window's objects at every poll would pause it too.
        const QTreeWidget *shownIn = window->findChild<WidgetGeneralSettings *>(marker.tree);
        if (shownIn == nullptr) {
            ADD_FAILURE() << "no tree " << marker.tree;
            return {};
        }
        if (!waitUntil([&] { return shown(shownIn, marker) == "push 0"; }, std::chrono::milliseconds(timeoutMs))) {
            ADD_FAILURE() << "the first tree was never shown";
            return {};
        }
        const qint64 firstShown = residentBytes();
        const QSet<const QTreeWidgetItem *> rowsBefore = rowsOf(shownIn, marker);
        AnswerSampler sampler(kPushSamplePeriodMs);
        std::thread pusher([&] {
            for (const fybsim::Element &each : pushes) {
                std::this_thread::sleep_for(period);
                push(each);
            }
        });
        const QString last = QStringLiteral("push %1").arg(pushes.size());
        const bool lastShown =
            waitUntil([&] { return shown(shownIn, marker) == last; }, std::chrono::milliseconds(timeoutMs));
        pusher.join();
        // The pause that showed the last push ends a period after it.
        const size_t shownAt = sampler.delays().size();
        waitUntil([&] { return sampler.delays().size() > shownAt; }, std::chrono::milliseconds(timeoutMs));
        sampler.stop();
        EXPECT_TRUE(lastShown) << "last shown: " << shown(shownIn, marker).toStdString();
        const QSet<const QTreeWidgetItem *> rowsAfter = rowsOf(shownIn, marker);
        const int replaced = int(rowsBefore.size() - (rowsBefore & rowsAfter).size());
        WideFigures figures{sampler.longestGap(), residentBytes(), int(rowsAfter.size()), replaced};
        std::cout << elements << " elements: " << figures.rows << " rows, " << replaced
                  << " replaced by the pushes, longest answer " << figures.longestPauseMs << " ms, resident "
                  << (figures.residentBytes >> 20) << " MB (" << (sensorSide >> 20) << " MB before the window, "
                  << (firstShown >> 20) << " MB once the first tree was shown)" << std::endl;
        return figures;
    }
};
