// The window under a sensor whose configuration is wide (many routes and cameras) and which
// pushes it whole again after each change: each push costs what changed, not the whole width.
// The GUI thread's longest pause and the memory are printed to look at; a pause depends on how
// loaded the machine is, so what fails the test is the work done, never a time.
#include "AnswerSampler.h"
#include "MainWindowTestSupport.h"
#include "OBK.h"

#include "DialogWait.h"
#include "FybSensor.h"
#include "WidgetGeneralSettings.h"
#include "WidgetSettings.h"
#include "ZyModalRunner.h"

#include <QMessageBox>
#include <QSet>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using fybsim::Element;
using fybsim::FybSensor;
using fybsim::Reply;

constexpr int kPushes = 5;
constexpr auto kPushPeriod = 200ms;
constexpr int kPushSamplePeriodMs = 10;

// About that many elements, half of them routes, the rest cameras with their stream; the
// device's name tells the pushes apart.
Element wideConfig(int elements, const std::string &deviceName)
{
    const int routeCount = elements / 2;
    Element routes("routes");
    routes.set("size", std::to_string(routeCount));
    for (int n = 0; n < routeCount; ++n)
        routes.add(
            Element("route")
                .set("id", std::to_string(n))
                .set("destination", "10." + std::to_string(n / 256 % 256) + "." + std::to_string(n % 256) + ".0/24")
                .set("interface", "eth0")
                .set("gateway", "192.168.0.1"));
    Element cameras("cameras");
    for (int n = 0; n < elements / 4; ++n)
        cameras.add(Element("camera")
                        .set("id", std::to_string(n))
                        .add(Element("stream").set("enabled", "1").set("codec", "h264").set("fps", "25")));
    return Element("config")
        .add(Element("device").set("name", deviceName))
        .add(Element("network").add(std::move(routes)))
        .add(std::move(cameras));
}

struct Figures {
    qint64 longestPauseMs = -1;
    qint64 residentBytes = -1;
    int rows = 0;         // rows of the settings tree once the last push is shown
    int rowsReplaced = 0; // rows outside the device section that the pushes did not keep
};

// Every row of the tree, outside the section named `skipped`.
QSet<const QTreeWidgetItem *> rowsOf(const QTreeWidget *tree, const QString &skipped)
{
    QSet<const QTreeWidgetItem *> rows;
    std::vector<const QTreeWidgetItem *> open;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) != skipped)
            open.push_back(tree->topLevelItem(i));
    while (!open.empty()) {
        const QTreeWidgetItem *row = open.back();
        open.pop_back();
        rows.insert(row);
        for (int i = 0; i < row->childCount(); ++i)
            open.push_back(row->child(i));
    }
    return rows;
}

class WideConfig : public LiveWindowTest
{
protected:
    // The device name the settings tree shows; empty before it shows one.
    const WidgetGeneralSettings *settingsTree() const
    {
        return window->findChild<WidgetSettings *>("tabSettings")->tree();
    }

    QString shownDeviceName() const
    {
        const WidgetGeneralSettings *tree = settingsTree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *section = tree->topLevelItem(i);
            for (int j = 0; section->text(0) == "Device" && j < section->childCount(); ++j)
                if (section->child(j)->text(0) == "Device Name")
                    return section->child(j)->text(1);
        }
        return QString();
    }

    // Connects to a sensor holding the wide configuration, then has it push the configuration
    // again, changed, kPushes times; the longest answer of the window until the last is shown.
    Figures pushWideConfiguration(int elements, int timeoutMs)
    {
        FybSensor sensor;
        QFile schema(QStringLiteral(BZK_SIM_DATA_DIR "/menu-requests.xsd"));
        EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
        sensor.setReply("getXSD", Reply::message(Element("xsd").withContent(schema.readAll().toStdString())));
        sensor.setInfos(Element("infos").add(Element("sensor").set("serial", "SIM-WIDE")));
        sensor.setConfig(wideConfig(elements, "push 0"));
        std::vector<Element> pushes;
        for (int n = 1; n <= kPushes; ++n)
            pushes.push_back(wideConfig(elements, "push " + std::to_string(n)));

        const qint64 sensorSide = residentBytes();
        setProgramArguments({QStringLiteral("127.0.0.1:%1").arg(sensor.port())});
        window = std::make_unique<OBK>();
        window->resize(1280, 760);
        window->show();
        if (!waitUntil([&] { return shownDeviceName() == "push 0"; }, std::chrono::milliseconds(timeoutMs))) {
            ADD_FAILURE() << "the first configuration was never shown";
            return {};
        }
        const qint64 firstShown = residentBytes();
        const QSet<const QTreeWidgetItem *> rowsBefore = rowsOf(settingsTree(), "Device");
        AnswerSampler sampler(kPushSamplePeriodMs);
        // The sensor's own pace, on its side.
        std::thread pusher([&] {
            for (const Element &config : pushes) {
                std::this_thread::sleep_for(kPushPeriod);
                sensor.pushConfig(config);
            }
        });
        const QString last = QStringLiteral("push %1").arg(kPushes);
        const bool shown = waitUntil([&] { return shownDeviceName() == last; }, std::chrono::milliseconds(timeoutMs));
        pusher.join();
        sampler.stop();
        EXPECT_TRUE(shown) << "last shown: " << shownDeviceName().toStdString();
        const QSet<const QTreeWidgetItem *> rowsAfter = rowsOf(settingsTree(), "Device");
        const int replaced = int(rowsBefore.size() - (rowsBefore & rowsAfter).size());
        Figures figures{sampler.longestGap(), residentBytes(), int(rowsAfter.size()), replaced};
        std::cout << elements << " elements: " << figures.rows << " rows, " << replaced
                  << " replaced by the pushes, longest answer " << figures.longestPauseMs << " ms, resident "
                  << (figures.residentBytes >> 20) << " MB (" << (sensorSide >> 20) << " MB before the window, "
                  << (firstShown >> 20) << " MB once the first configuration was shown)" << std::endl;
        return figures;
    }
};

} // namespace

// Wide enough that a refill of every row, or every entry of a long list opened, held the window
// for seconds. Only the device's name changes from push to push: every other row stays the one
// already shown, and the long lists' entries stay closed (a row each, not one per attribute).
TEST_F(WideConfig, WindowKeepsAnsweringWhileAWideConfigurationIsPushedAgainAndAgain)
{
    constexpr int kElements = 3000;
    const Figures figures = pushWideConfiguration(kElements, 120000);
    EXPECT_EQ(figures.rowsReplaced, 0);
    EXPECT_GT(figures.rows, 0);
    EXPECT_LT(figures.rows, kElements);
}

// A width well into what the library accepts: too long for every run, run by name
// (BZK_WIDE_ELEMENTS sets another width to look at).
TEST_F(WideConfig, DISABLED_ThirtyThousandElementsPushedAgainAndAgain)
{
    const int elements = qEnvironmentVariableIntValue("BZK_WIDE_ELEMENTS");
    const Figures figures = pushWideConfiguration(elements > 0 ? elements : 30000, 600000);
    EXPECT_EQ(figures.rowsReplaced, 0);
#ifndef BZK_ADDRESS_SANITIZER
    // AddressSanitizer holds freed memory back in its quarantine, so there the figure says nothing.
    EXPECT_LE(figures.residentBytes, qint64(400) << 20);
#endif
}
