// The window under a sensor that pushes a wide tree (configuration or information) whole again
// after each change, the tree's tab open: each push should cost what changed, not the whole
// width, and a tree that grows under the operator's eyes what it costs hidden. The GUI thread's
// longest pause and the memory are printed to look at; a pause depends on how loaded the machine
// is, so what fails a test is the work done, never a time.
#pragma once

#include "AnswerSampler.h"
#include "MainWindowTestSupport.h"
#include "OBK.h"

#include "FybSensor.h"
#include "ViewWork.h"
#include "WidgetGeneralSettings.h"

#include <QAction>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>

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
    // What the view did for the pushes, from the first until the last was shown, per push: its
    // rows measured (for a layout, or to place a row widget) per row, and its row widgets placed
    // per widget. A layout measures each shown row about once, and places each widget once.
    double rowsMeasuredPerRow = 0;
    double widgetsPlacedPerWidget = 0;
    qint64 disconnectMs = -1; // the operator's Disconnect, the tree as the last push left it
};

// What the operator did to the tree before the pushes: a section closed, a row chosen, the view
// scrolled.
struct OperatorView {
    QString closedSection;
    QString currentRow;
    int scrolled = 0;
};

class WidePushTest : public LiveWindowTest
{
protected:
    static constexpr int kPushes = 5;
    static constexpr std::chrono::milliseconds kPushPeriod{200};
    static constexpr int kPushSamplePeriodMs = 10;

    // A row of a top-level section whose value tells the pushes apart, and another top-level
    // section, which the operator closes before the pushes.
    struct Marker {
        const char *tree; // object name of the window's tree
        QString section;
        QString caption;
        QString closed;
    };

    static QTreeWidgetItem *topLevel(const QTreeWidget *shownIn, const QString &caption)
    {
        for (int i = 0; i < shownIn->topLevelItemCount(); ++i)
            if (shownIn->topLevelItem(i)->text(0) == caption)
                return shownIn->topLevelItem(i);
        return nullptr;
    }

    // The marker's row, null before the tree shows it.
    static QTreeWidgetItem *markerRow(const QTreeWidget *shownIn, const Marker &marker)
    {
        QTreeWidgetItem *section = topLevel(shownIn, marker.section);
        for (int j = 0; section != nullptr && j < section->childCount(); ++j)
            if (section->child(j)->text(0) == marker.caption)
                return section->child(j);
        return nullptr;
    }

    // The marker's value, empty before the tree shows it.
    static QString shown(const QTreeWidget *shownIn, const Marker &marker)
    {
        const QTreeWidgetItem *row = markerRow(shownIn, marker);
        return row != nullptr ? row->text(1) : QString();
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

    // The pushes kept the rows of what they did not change, and the view was laid out about once
    // for each, however many rows it gained.
    static void expectLaidOutOncePerPush(const WideFigures &figures)
    {
        EXPECT_EQ(figures.rowsReplaced, 0);
        EXPECT_LE(figures.rowsMeasuredPerRow, 3);
        EXPECT_LE(figures.widgetsPlacedPerWidget, 3);
    }

    static void expectResidentWithin400MB(const WideFigures &figures)
    {
#ifndef BZK_ADDRESS_SANITIZER
        // AddressSanitizer holds freed memory back in its quarantine, so there the figure says nothing.
        EXPECT_LE(figures.residentBytes, qint64(400) << 20);
#else
        (void)figures;
#endif
    }

    // Opens the tab that holds the tree, as the operator does to look at it.
    void openTabOf(QWidget *shownIn)
    {
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(shownIn))
                tabs->setCurrentIndex(i);
        ASSERT_TRUE(shownIn->isVisible());
    }

    // Closes the marker's other section, makes the marker's row the current one and scrolls the
    // view half-way down (where it can scroll).
    static OperatorView operate(QTreeWidget *shownIn, const Marker &marker)
    {
        if (QTreeWidgetItem *closed = topLevel(shownIn, marker.closed))
            closed->setExpanded(false);
        shownIn->setCurrentItem(markerRow(shownIn, marker));
        QScrollBar *bar = shownIn->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        return viewOf(shownIn, marker);
    }

    static OperatorView viewOf(const QTreeWidget *shownIn, const Marker &marker)
    {
        const QTreeWidgetItem *closed = topLevel(shownIn, marker.closed);
        const QTreeWidgetItem *current = shownIn->currentItem();
        return {closed != nullptr && !closed->isExpanded() ? closed->text(0) : QString(),
                current != nullptr && current->parent() != nullptr ? current->parent()->text(0) + '/' + current->text(0)
                                                                   : QString(),
                shownIn->verticalScrollBar()->value()};
    }

    // Connects to the sensor, which holds its first tree with the marker at "push 0", the tree's
    // tab open; the operator closes a section, chooses a row and scrolls; then has the sensor push
    // each of the trees with `push` (marked "push 1" and on) on its own side, that far apart. The
    // longest answer of the window until the last is shown, its showing included, and the work the
    // view did for the pushes; the operator's view is kept and each row widget is on its row.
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
        auto *shownIn = window->findChild<WidgetGeneralSettings *>(marker.tree);
        if (shownIn == nullptr) {
            ADD_FAILURE() << "no tree " << marker.tree;
            return {};
        }
        openTabOf(shownIn);
        if (HasFatalFailure())
            return {};
        if (!waitUntil([&] { return shown(shownIn, marker) == "push 0"; }, std::chrono::milliseconds(timeoutMs))) {
            ADD_FAILURE() << "the first tree was never shown";
            return {};
        }
        const qint64 firstShown = residentBytes();
        const OperatorView operatorView = operate(shownIn, marker);
        auto *delegate = new CountingDelegate(shownIn);
        // The new delegate's own layout is not the pushes'.
        QCoreApplication::processEvents();
        delegate->reset();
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
        const size_t widgets = rowWidgets(shownIn).size();
        figures.rowsMeasuredPerRow = double(delegate->measured) / qMax(1, figures.rows) / double(pushes.size());
        figures.widgetsPlacedPerWidget =
            double(delegate->placed) / double(qMax<size_t>(1, widgets)) / double(pushes.size());
        const OperatorView after = viewOf(shownIn, marker);
        EXPECT_EQ(after.closedSection, operatorView.closedSection);
        EXPECT_EQ(after.currentRow, operatorView.currentRow);
        EXPECT_EQ(after.scrolled, operatorView.scrolled);
        EXPECT_EQ(misplacedWidgets(shownIn), QStringList());
        QElapsedTimer disconnecting;
        disconnecting.start();
        window->findChild<QAction *>(QStringLiteral("actionSensorDisconnect"))->trigger();
        figures.disconnectMs = disconnecting.elapsed();
        std::cout << elements << " elements: " << figures.rows << " rows, " << replaced
                  << " replaced by the pushes, longest answer " << figures.longestPauseMs << " ms, resident "
                  << (figures.residentBytes >> 20) << " MB (" << (sensorSide >> 20) << " MB before the window, "
                  << (firstShown >> 20) << " MB once the first tree was shown); per push, rows measured "
                  << figures.rowsMeasuredPerRow << " times each, " << widgets << " row widgets placed "
                  << figures.widgetsPlacedPerWidget << " times each; Disconnect " << figures.disconnectMs << " ms"
                  << std::endl;
        return figures;
    }
};
