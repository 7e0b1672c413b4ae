// The main window: its form and first look, the connect page fed by discovery, the restored
// window, hardware rendering, the documentation pane, the connected look, the orderly close
// (also while a request runs) and a clean end.
#include "MainWindowTestSupport.h"
#include "OBK.h"
#include "TestPictures.h"

#include "MsgManagerNotifier.h"
#include "OpenGLProbe.h"
#include "PrivateKeyFile.h"
#include "RecognitionTestSupport.h"
#include "SA_Log.h"
#include "WidgetCameraSettings.h"
#include "WidgetConnect.h"
#include "WidgetGeneralSettings.h"
#include "WidgetSettings.h"
#include "WidgetVideoPlayer.h"
#include "ZyModalRunner.h"

#include <QDockWidget>
#include <QLabel>
#include <QMetaMethod>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

using fybsim::Announcer;

// Holds one config element with two attributes; the documentation test replaces the LONG
// placeholder of notes with 200 copies of a 20-character sentence, about 4000 characters, while
// the request test loads it as it stands. Both tests load an empty schema at their end, since the
// SchemaDoc is the model's single shared instance.
const char kSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="config">
    <xs:complexType>
      <xs:attribute name="name" type="xs:string"/>
      <xs:attribute name="notes" type="xs:string">
        <xs:annotation><xs:documentation>LONG</xs:documentation></xs:annotation>
      </xs:attribute>
    </xs:complexType>
  </xs:element>
</xs:schema>)";

// Each test builds its own window through makeWindow and reaches its widgets by object name, so a
// renamed widget or action makes child return nullptr and the test crash on it.
class OBKTest : public MainWindowTest
{
protected:
    // The window is destroyed before the base fixture's teardown runs, so none of the window's
    // objects outlive what the base fixture resets.
    void TearDown() override
    {
        // Resetting here also covers tests that end with a window still alive.
        window.reset();
        MainWindowTest::TearDown();
    }

    // make_unique builds the new window before the assignment destroys the old one, so for a
    // moment two windows exist; tests that need the old one gone first reset the pointer before
    // calling this.
    OBK &makeWindow()
    {
        // Not shown here; tests that check visibility call show themselves.
        window = std::make_unique<OBK>();
        return *window;
    }
    // findChild looks up the whole child tree by object name and type, and yields nullptr when
    // either does not match.
    template <typename T>
    T *child(const char *name)
    {
        return window->findChild<T *>(name);
    }
    // Only the menu bar's top-level actions count, in their order, which is how the connected and
    // disconnected menu sets are told apart.
    QStringList menuTitles()
    {
        QStringList titles;
        for (QAction *action : child<QMenuBar>("menuBar")->actions())
            titles << action->text();
        return titles;
    }

    std::unique_ptr<OBK> window;
};

TEST_F(OBKTest, NewWindowShowsTheConnectPageWithFileViewAndHelpMenusInTheToolBar)
{
    makeWindow();
    EXPECT_EQ(window->windowTitle(), "BZK");
    auto *tabs = child<QTabWidget>("tabWidget");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    EXPECT_EQ(titles, QStringList({"Info", "Settings", "Cameras", "Detections"}));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(menuTitles(), QStringList({"BZK", "View", "?"}));
    // The menu bar is parented to the toolbar, so the menus appear inside the toolbar rather than
    // in their own row.
    EXPECT_EQ(child<QMenuBar>("menuBar")->parentWidget(), child<QToolBar>("toolBar"));
    EXPECT_FALSE(window->isConnectedLook());

    // isVisible is false for every child of a window never shown, so the visibility checks below
    // only mean something after show.
    window->resize(1200, 700);
    window->show();
    EXPECT_TRUE(child<QWidget>("widgetConnect")->isVisible());
    EXPECT_FALSE(child<QWidget>("widgetVideoPlayer")->isVisible());
    EXPECT_FALSE(child<QDockWidget>("dockSettings")->isVisible());
    EXPECT_FALSE(child<QWidget>("widgetDoc")->isVisible());
    EXPECT_FALSE(child<QAction>("actionSensorDisconnect")->isVisible());
}

TEST_F(OBKTest, ConnectPageListsAnnouncedSensorsAndAClickFillsIt)
{
    // With the traces dock turned on in the settings before the window exists, the window shows
    // that dock on its own, which is awaited further down.
    AppSettings().setShowTracesDock(true);
    QSettings().setValue("traceTab", 0u);
    makeWindow().resize(1280, 720);
    window->show();
    auto *list = child<PXRDiscoverTreeWidget>("treeDiscover");
    Announcer first(discoveryPort, "127.0.0.2");
    Announcer second(discoveryPort, "127.0.0.3");
    // announceUntilListed yields the row once the address appears in the list, or nullptr if it
    // never does, which ends the test here.
    ASSERT_NE(announceUntilListed(
                  list, [&] { first.announce(Announcer::announcement(10001, 12001)); }, "127.0.0.2"),
              nullptr);
    // A legacy announcement names its other ports; the click below must carry them into the
    // options field.
    fybsim::LegacySensorInfo legacy;
    legacy.commandPort = 11012;
    legacy.timePort = 10005;
    QTreeWidgetItem *row = announceUntilListed(
        list, [&] { second.send(Announcer::legacySensor(legacy)); }, "127.0.0.3");
    ASSERT_NE(row, nullptr);
    // The row's rectangle is clipped to the viewport first, so a row partly scrolled out of view
    // is still clicked at a point inside it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      (list->visualItemRect(row) & list->viewport()->rect()).center());
    EXPECT_EQ(child<QLineEdit>("txtSensorAddress")->text(), "127.0.0.3");
    EXPECT_EQ(child<QSpinBox>("spinPort")->value(), 10001);
    // The options keep the form key=value joined by semicolons, with commandPort ahead of
    // timePort.
    EXPECT_EQ(child<QLineEdit>("txtOptions")->text(), "commandPort=11012;timePort=10005");
    ASSERT_TRUE(waitLong([&] { return child<QDockWidget>("dockTraces")->isVisible(); }));
    // Sizing the columns only serves the kept picture.
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    keepPicture(*window, "OBK-connect-page");
}

TEST_F(OBKTest, ChangePasswordIsOfferedOnlyWhenTheMachineWideStoreIsWritable)
{
    EXPECT_TRUE(makeWindow().findChild<QAction *>("actionChangePassword")->isEnabled());
    // The first window must be gone before the second is built inside the unwritable store's
    // scope.
    window.reset();
    UnwritableMachineStore unwritable;
    // The action is enabled or disabled when the window is built, so only a new window shows the
    // change of store.
    EXPECT_FALSE(makeWindow().findChild<QAction *>("actionChangePassword")->isEnabled());
}

TEST_F(OBKTest, FullScreenStateComesBackAsANormalWindowWithItsBars)
{
    // Full screen hides the bars, so the saved state holds them hidden.
    makeWindow().show();
    // Going full screen hides the bars, so the state saved on close holds them hidden.
    window->toggleFullScreen();
    window->close();
    // The new window reads the state the closed one saved.
    window.reset();
    makeWindow();
    // Even though the saved state was full screen, the restored window comes back normal and with
    // its bars.
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    window->show();
    EXPECT_TRUE(child<QToolBar>("toolBar")->isVisible());
    EXPECT_TRUE(child<QMenuBar>("menuBar")->isVisible());
}

TEST_F(OBKTest, ToggledFullScreenHidesTheBarsAndShowsThemAgain)
{
    makeWindow().show();
    window->toggleFullScreen();
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(child<QToolBar>("toolBar")->isVisible());
    window->toggleFullScreen();
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(child<QToolBar>("toolBar")->isVisible());
    // Leaving full screen brings back the settings dock as well as the toolbar.
    EXPECT_TRUE(child<QDockWidget>("dockSettings")->isVisible());
}

TEST_F(OBKTest, DisabledHardwareRenderingIsLoggedOnceAsChosenAndTwiceAsState)
{
    LogMark mark;
    makeWindow();
    // LogMark only collects lines logged after it was created, so these three come from building
    // this window.
    const QStringList lines = mark.linesWith("Hardware rendering");
    // The first line states the choice and the next two the resulting state; their order is
    // checked too.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("Hardware rendering has been manually disabled"));
    EXPECT_TRUE(lines[1].contains("Hardware rendering disabled"));
    EXPECT_TRUE(lines[2].contains("Hardware rendering disabled"));
    EXPECT_FALSE(OpenGLProbe::hardwareRendering());
    // The startup line names application, version and build, and is written once per window.
    EXPECT_EQ(mark.linesWith("BZK 7.7.0.2 build 632 started").size(), 1);
}

TEST_F(OBKTest, ProbeWithoutAGraphicsCardTurnsHardwareRenderingOff)
{
    // The probe decides alone: a probe that finds a graphics card keeps rendering on, one that
    // finds none turns it off.
    const struct {
        bool probe;
        const char *state;
    } cases[] = {{true, "Hardware rendering enabled"}, {false, "Hardware rendering disabled"}};
    // Clearing the manual choice leaves the probe as the only thing that can turn rendering off.
    AppSettings().setNoHardwareRendering(false);
    for (const auto &c : cases) {
        // The previous pass's window is destroyed before the probe's answer changes for the next
        // one.
        window.reset();
        OpenGLProbe::assume(c.probe);
        // Rendering is requested on before each window, so a disabled state can only come from the
        // probe.
        OpenGLProbe::setHardwareRendering(true);
        LogMark mark;
        makeWindow();
        const QStringList lines = mark.linesWith("Hardware rendering");
        // Unlike the manual case, no chosen line is written: both lines state the result.
        EXPECT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.filter(c.state).size(), 2) << c.state;
        EXPECT_EQ(OpenGLProbe::hardwareRendering(), c.probe);
        // The video player follows the same decision as the probe.
        EXPECT_EQ(child<WidgetVideoPlayer>("widgetVideoPlayer")->hardwareRendering(), c.probe);
    }
    window.reset();
    // nullopt lets later tests use the real probe again.
    OpenGLProbe::assume(std::nullopt);
}

TEST_F(OBKTest, DocumentationPaneHidesWithoutTextAndKeepsBetween20And138Pixels)
{
    SchemaDoc &schema = Model::instance()->schemaDoc();
    const QByteArray text = QByteArray(kSchema).replace("LONG", QByteArray("A long explanation. ").repeated(200));
    ASSERT_TRUE(schema.load(text.constData(), int(text.size())));
    makeWindow().resize(1000, 700);
    window->show();
    // The pane lies in the sensor dock, which shows once connected.
    child<QDockWidget>("dockSettings")->show();
    auto *pane = child<QWidget>("widgetDoc");
    // A tiny font makes one line of text need fewer than 12 pixels.
    child<QLabel>("labelDoc")->setStyleSheet("QLabel { font-size: 5px; }");

    struct Case {
        QStringList path;
        QString attribute;
        bool visible;
        int height;
    };
    // An empty path hides the pane; a short text keeps the 20-pixel floor and the long one is
    // capped at 138, so one line of the tiny font never stretches past the floor.
    const Case cases[] = {
        {{}, "", false, -1},
        {{"config"}, "name", true, 20},
        {{"config"}, "notes", true, 138},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attribute.toStdString());
        window->showDocumentation(c.path, c.attribute);
        EXPECT_EQ(!pane->isHidden(), c.visible);
        // A height of -1 marks the hidden case, where no size is checked.
        if (c.height > 0) {
            // Minimum and maximum are set to one value, so the pane has a fixed height rather than
            // a range.
            EXPECT_EQ(pane->minimumHeight(), c.height);
            EXPECT_EQ(pane->maximumHeight(), c.height);
        }
    }
    // The layout has to run before the scroll area's range reflects the 4000 characters of text.
    QCoreApplication::processEvents();
    EXPECT_GT(child<QScrollArea>("scrollAreaDoc")->verticalScrollBar()->maximum(), 0) << "long text scrolls";
    const char empty[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"/>)";
    // Leaves the shared schema empty for the tests after this one; its result is not checked.
    schema.load(empty, int(sizeof(empty) - 1));
}

TEST_F(OBKTest, ConnectedLookNamesTheHostOnceAndDisconnectedLookRestoresTheTitle)
{
    Sensor &sensor = Model::instance()->masterSensor();
    // The connect call succeeds even though nothing listens on the port, so the window's connected
    // look is driven by calling onConnected directly.
    ASSERT_TRUE(sensor.connect("127.0.0.1", Announcer::unusedPort(), "", false, false, false, "", ""));
    makeWindow().show();
    window->onConnected();
    const QString title = window->windowTitle();
    EXPECT_EQ(title, "BZK - 127.0.0.1 - Unsecured connection");
    // A second onConnected must not add the host to the title a second time.
    window->onConnected();
    EXPECT_EQ(window->windowTitle(), title);
    // Connecting adds the Sensor and Video menus between View and the help menu.
    EXPECT_EQ(menuTitles(), QStringList({"BZK", "View", "Sensor", "Video", "?"}));
    EXPECT_TRUE(child<QWidget>("widgetVideoPlayer")->isVisible());
    EXPECT_FALSE(child<QWidget>("widgetConnect")->isVisible());
    EXPECT_TRUE(child<QAction>("actionSensorDisconnect")->isVisible());

    // Disconnecting removes those two menus again and gives back the bare title.
    window->onDisconnected();
    EXPECT_EQ(window->windowTitle(), "BZK");
    EXPECT_EQ(menuTitles(), QStringList({"BZK", "View", "?"}));
    EXPECT_TRUE(child<QWidget>("widgetConnect")->isVisible());
}

TEST_F(OBKTest, CloseSavesTheWindowDisconnectsAndLogsInOrder)
{
    // The same close runs once without a sensor and once with one, each on a fresh window.
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        Sensor &sensor = Model::instance()->masterSensor();
        if (connected) {
            ASSERT_TRUE(sensor.connect("127.0.0.1", Announcer::unusedPort(), "", false, false, false, "", ""));
        }
        makeWindow().show();
        LogMark mark;
        window->close();
        // The disconnect lines only appear when a sensor was connected, and they name its address.
        const QStringList expected = connected
                                         ? QStringList({"Application closing...", "Disconnecting from sensor 127.0.0.1",
                                                        "Disconnected from sensor 127.0.0.1", "Application done"})
                                         : QStringList({"Application closing...", "Application done"});
        const QStringList lines = mark.lines();
        // The expected texts must appear in order, but other lines may fall between them: for
        // lines closing, other, Disconnecting, Disconnected and done, at reaches 4 and the check
        // passes.
        int at = 0;
        for (const QString &line : lines)
            if (at < expected.size() && line.contains(expected[at]))
                ++at;
        EXPECT_EQ(at, expected.size()) << lines.join('\n').toStdString();
        EXPECT_EQ(mark.linesWith("Disconnecting").isEmpty(), !connected);
        // After close the master sensor has no handle in both passes.
        EXPECT_EQ(sensor.handle(), nullptr);
        // Closing saves the window geometry into the settings.
        EXPECT_FALSE(AppSettings().windowGeometry().isEmpty());
        // Destroyed before the next pass builds a new window.
        window.reset();
    }
}

TEST_F(OBKTest, CloseWaitsUntilNoRequestRuns)
{
    makeWindow().show();
    MsgManagerNotifier *requests = MsgManagerNotifier::instance();
    // One request marked as running makes the window refuse to close.
    requests->requestStarted();
    LogMark mark;
    EXPECT_FALSE(window->close());
    // The second refused close must not queue a second close: the closing line below is counted
    // once after the request ends.
    EXPECT_FALSE(window->close()) << "asked twice, closes once";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(mark.linesWith("Application closing...").isEmpty());
    requests->requestEnded();
    // Ending the last request lets the window carry out the close it refused, without a new close
    // call.
    ASSERT_TRUE(waitLong([&] { return !window->isVisible(); }));
    EXPECT_EQ(mark.linesWith("Application closing...").size(), 1);
    EXPECT_EQ(mark.linesWith("Application done").size(), 1);
}

TEST_F(OBKTest, TracesReachTheLibraryLogWhileTheWindowLivesAndNothingAfter)
{
    makeWindow();
    LogMark mark;
    // Both the sensor library's traces and runtime lines reach the application log while a window
    // exists.
    PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_WARNING, "trace while alive");
    SA_Log("runtime line while alive");
    EXPECT_EQ(mark.linesWith("trace while alive").size(), 1);
    EXPECT_EQ(mark.linesWith("runtime line while alive").size(), 1);

    window.reset();
    // Destroying the window clears the global window pointer and the application log unit.
    EXPECT_EQ(openMainWindow(), nullptr);
    EXPECT_EQ(AppLog::appUnit(), nullptr);
    LogMark after;
    PXR_trace(nullptr, PXR_MODULE_DISCOVER, PXR_LEVEL_WARNING, "late trace");
    SA_Log("late runtime line");
    AppLog::logApp(3, "late application line");
    // With the unit gone, none of the three kinds of line is written anywhere a mark can see.
    EXPECT_TRUE(after.lines().isEmpty());
}

TEST_F(OBKTest, EditRequestsOfEveryPanelReachTheDialogDispatcher)
{
    makeWindow();
    // The recording key opens the file dialog, which is cancelled here.
    ZyModalRunner::setHandler([](QDialog *) { return int(QDialog::Rejected); });
    LogMark mark;
    emit child<WidgetSettings>("tabSettings")->openDialog("network");
    emit child<WidgetCameraSettings>("widgetCameraSettings")->openDialog("1:stream");
    emit child<WidgetVideoPlayer>("widgetVideoPlayer")->openDialog("recording_start");
    // Each request logs one openDialog line ending with its key, in the order the signals were
    // emitted.
    const QStringList lines = mark.linesWith("openDialog");
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith("network"));
    EXPECT_TRUE(lines[1].endsWith("1:stream"));
    EXPECT_TRUE(lines[2].endsWith("recording_start"));
    // Restores the normal modal handler for later tests.
    ZyModalRunner::setHandler({});
}

// What the views ask of the window, each through its own signal.
TEST_F(OBKTest, RequestsOfTheViewsReachTheWindow)
{
    SchemaDoc &schema = Model::instance()->schemaDoc();
    // The schema gives config/name a text, so the documentation request below has something to
    // show.
    ASSERT_TRUE(schema.load(kSchema, int(sizeof(kSchema) - 1)));
    makeWindow().show();
    auto *player = child<WidgetVideoPlayer>("widgetVideoPlayer");
    auto *pane = child<QWidget>("widgetDoc");
    // The cases run in order and depend on it: the fourth toggles the full screen that the third
    // turned on.
    const struct {
        const char *name;
        std::function<void()> request;
        std::function<bool()> done;
    } cases[] = {
        {"documentation from the settings tree",
         [&] { emit child<WidgetSettings>("tabSettings")->documentationRequested({"config"}, "name"); },
         [&] { return !pane->isHidden(); }},
        {"no documentation from the information tree",
         [&] { emit child<WidgetGeneralSettings>("widgetInformations")->documentationRequested({}, ""); },
         [&] { return pane->isHidden(); }},
        {"full screen from the video page", [&] { emit player->fullScreenRequested(); },
         [&] { return bool(window->windowState() & Qt::WindowFullScreen); }},
        {"normal size again", [&] { emit player->fullScreenRequested(); },
         [&] { return !(window->windowState() & Qt::WindowFullScreen); }},
        {"recording actions from the video page", [&] { emit player->recordingActionsChanged(false, true); },
         [&] {
             // The first argument drives the start-recording action and the second the save-buffer
             // action, as these expectations show.
             return !child<QAction>("actionVideoStartRecording")->isEnabled() &&
                    child<QAction>("actionSaveVideoBuffer")->isEnabled();
         }},
    };
    for (const auto &c : cases) {
        c.request();
        EXPECT_TRUE(c.done()) << c.name;
    }
    const char empty[] = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"/>)";
    // Leaves the shared schema empty for the tests after this one.
    schema.load(empty, int(sizeof(empty) - 1));
}

TEST_F(OBKTest, RememberedPlateKeyReachesTheWindowsDecryptor)
{
    // Without a key file the window's decryptor starts with no key, which the call reports as 0.
    EXPECT_EQ(PXRPToolPlateDecryptorHasKey(makeWindow().plateDecryptor()), 0);
    window.reset();
    // The key file is written before the window exists, since the window reads it when it is
    // built.
    ASSERT_TRUE(PrivateKeyFile::write(PrivateKeyFile::path(), testRsaKey("phrase"), "phrase"));
    makeWindow();
    // The model shares the window's decryptor object, not a copy.
    ASSERT_EQ(Model::instance()->plateDecryptor(), window->plateDecryptor());
    EXPECT_EQ(PXRPToolPlateDecryptorHasKey(window->plateDecryptor()), 1);
}

TEST_F(OBKTest, DailyLogFileIsWrittenInTheApplicationDataFolder)
{
    // The date is taken before the window is built, so a midnight passing during construction is
    // covered by accepting the next day's file.
    const QDate started = logNow().date();
    makeWindow();
    // The file of the day the window started, or of the next one when midnight passed meanwhile.
    EXPECT_TRUE(QFile::exists(dailyLogPath(started)) || QFile::exists(dailyLogPath(started.addDays(1))));
    LogMark mark;
    // Application and sensor lines both reach the log the mark reads.
    AppLog::logApp(5, "application line");
    AppLog::logSensor(5, "sensor line");
    EXPECT_EQ(mark.linesWith("application line").size(), 1);
    EXPECT_EQ(mark.linesWith("sensor line").size(), 1);
}

// At midnight the window's log goes on in the next day's file: every line is in the file of its
// own date, none lost, and a mark taken the day before finds all of them.
TEST_F(OBKTest, TheDailyLogKeepsEveryLineAcrossMidnight)
{
    makeWindow();
    // LogClock sets the time the log stamps its lines with, so midnight can be crossed without
    // waiting.
    LogClock clock;
    const QDate first = QDate::currentDate();
    // One second before midnight of the current day.
    clock.set(QDateTime(first, QTime(23, 59, 59)));
    LogMark mark;
    AppLog::logApp(5, "application line");
    AppLog::logSensor(5, "sensor line");
    AppLog::logLibrary(5, "repeated line");
    // The second identical line is not written at once; it is only counted as a repeat.
    AppLog::logLibrary(5, "repeated line");
    // Moving the clock past midnight sends the next lines to the next day's file.
    clock.set(QDateTime(first.addDays(1), QTime(0, 0, 1)));
    AppLog::logApp(5, "next day's application line");
    AppLog::logSensor(5, "next day's sensor line");

    // A missing file reads as an empty string, which fails the comparisons below.
    const auto fileOf = [](const QDate &date) {
        QFile file(dailyLogPath(date));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    };
    const QString before = fileOf(first), after = fileOf(first.addDays(1));
    // Each of the day's lines is written once in the first day's file, the held repeat included
    // only once.
    for (const char *line : {"23:59:59.000 [5] application line\r\n", "23:59:59.000 [5] sensor line\r\n",
                             "23:59:59.000 [5] repeated line\r\n"})
        EXPECT_EQ(before.count(line), 1) << line;
    // A run of repeats is written once the next line comes, in that line's file.
    EXPECT_EQ(after, "00:00:01.000 [5] repeated line (repeated 1 more times)\r\n"
                     "00:00:01.000 [5] next day's application line\r\n"
                     "00:00:01.000 [5] next day's sensor line\r\n");
    // The mark follows the log across the change of file, sees all six lines in order and gets
    // them without the CRLF endings.
    EXPECT_EQ(mark.linesWith(" line"),
              QStringList({"23:59:59.000 [5] application line", "23:59:59.000 [5] sensor line",
                           "23:59:59.000 [5] repeated line", "00:00:01.000 [5] repeated line (repeated 1 more times)",
                           "00:00:01.000 [5] next day's application line", "00:00:01.000 [5] next day's sensor line"}));
}

TEST_F(OBKTest, SlotsKeepTheirPlaceInTheMetaObject)
{
    const QStringList expected = {"connectToSensor",
                                  "prepareForDisconnect",
                                  "disconnect",
                                  "onDisconnectionReceived",
                                  "onConfigReceived",
                                  "onInfosReceived",
                                  "saveCameraSettings",
                                  "doPeriodicTasks",
                                  "openDialog",
                                  "criticalMessage",
                                  "on_dockSettings_closeButtonClicked",
                                  "on_dockTraces_closeButtonClicked",
                                  "on_actionViewSettings_triggered",
                                  "on_actionViewTraces_triggered",
                                  "on_actionViewStats_triggered",
                                  "on_actionOptions_triggered",
                                  "on_actionChangePassword_triggered",
                                  "on_actionChangeRSAPrivate_triggered",
                                  "on_actionExit_triggered",
                                  "on_actionSensorDisconnect_triggered",
                                  "on_actionSensorLock_triggered",
                                  "on_actionSensorReboot_triggered",
                                  "on_actionForbidSetConfig_triggered",
                                  "on_actionSensorSaveConfiguration_triggered",
                                  "on_actionSensorRestoreConfiguration_triggered",
                                  "on_actionSaveInformations_triggered",
                                  "on_actionSaveXSD_triggered",
                                  "on_actionSaveXSDDoc_triggered",
                                  "on_actionSaveSensorTraces_triggered",
                                  "on_actionResetCounters_triggered",
                                  "on_actionTestNTP_triggered",
                                  "on_actionGetHistory_triggered",
                                  "on_actionSendSynchronousMessage_triggered",
                                  "on_actionSendAsynchronousMessage_triggered",
                                  "on_actionGetImage_triggered",
                                  "on_actionGet_current_log_triggered",
                                  "on_actionTrigger_on_triggered",
                                  "on_actionTrigger_on_advanced_triggered",
                                  "on_actionTrigger_timeout_triggered",
                                  "on_actionTrigger_off_triggered",
                                  "on_actionOpenBarrier_triggered",
                                  "on_actionRecalibrateOptics_triggered",
                                  "on_actionInstall_application_triggered",
                                  "on_actionUpdate_firmware_from_URL_triggered",
                                  "on_actionVideoStartRecording_triggered",
                                  "on_actionVideoStopRecording_triggered",
                                  "on_btnStopRecording_clicked",
                                  "on_actionSaveVideoBuffer_triggered",
                                  "on_actionAbout_triggered",
                                  "on_tabWidget_currentChanged"};
    QStringList found;
    const QMetaObject &meta = OBK::staticMetaObject;
    // Starting at methodOffset skips the slots inherited from Qt's classes; only public slots
    // count, in declaration order.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot && meta.method(i).access() == QMetaMethod::Public)
            found << QString::fromLatin1(meta.method(i).name());
    // Adding, removing or reordering a public slot of the window makes this list differ.
    EXPECT_EQ(found, expected);
}

TEST_F(OBKTest, PeriodicTaskCapsTheMasterGroupsAndPurgesOldOnesOfBothManagers)
{
    makeWindow();
    Model *model = Model::instance();
    const QDateTime now = QDateTime::currentDateTime();
    // The first groups are made 1801 seconds before now, one second past half an hour, which this
    // test expects to be old enough to purge.
    QDateTime created = now.addSecs(-1801);
    // Each lambda captures created by reference, so changing created below changes the time both
    // managers stamp on new groups.
    for (RecognitionManager *manager : {&model->masterRecognitions(), &model->slaveRecognitions()})
        manager->setClock([&created] { return created; });
    // Two master groups and one slave group too old, then 99 recent master groups: 101 in all.
    for (int i = 0; i < 2; ++i)
        model->masterRecognitions().onMessage(recotest::passage("new").get(), created);
    model->slaveRecognitions().onMessage(recotest::passage("new").get(), created);
    created = now;
    for (int i = 0; i < 99; ++i)
        model->masterRecognitions().onMessage(recotest::passage("new").get(), created);
    // Two old groups plus 99 recent ones are in the master manager before the periodic task runs.
    ASSERT_EQ(model->masterRecognitions().groups().size(), 101);

    window->doPeriodicTasks();
    // Only the two old master groups go; every one left carries the recent creation time.
    EXPECT_EQ(model->masterRecognitions().groups().size(), 99);
    for (const RecognitionGroup &group : model->masterRecognitions().groups())
        EXPECT_EQ(group.creationTime(), now);
    // The slave manager's single old group is purged too.
    EXPECT_TRUE(model->slaveRecognitions().groups().isEmpty());
    for (RecognitionManager *manager : {&model->masterRecognitions(), &model->slaveRecognitions()}) {
        // The managers belong to the shared model, so their groups and injected clocks are cleared
        // for later tests.
        manager->clear();
        manager->setClock({});
    }
}

TEST_F(OBKTest, SecondDisconnectionLogsAnEmptyAddressAndChangesNothingElse)
{
    Sensor &sensor = Model::instance()->masterSensor();
    ASSERT_TRUE(sensor.connect("127.0.0.1", Announcer::unusedPort(), "", false, false, false, "", ""));
    // As above, the connect succeeds with no sensor listening, and onConnected is called by hand.
    makeWindow().onConnected();
    window->disconnect();
    EXPECT_FALSE(window->isConnectedLook());
    LogMark mark;
    // The second disconnect still writes both lines, but with an empty address after the words.
    window->disconnect();
    const QStringList lines = mark.linesWith("from sensor");
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith("Disconnecting from sensor "));
    EXPECT_TRUE(lines[1].endsWith("Disconnected from sensor "));
    EXPECT_FALSE(window->isConnectedLook());
    // Nothing else changes: the look stays disconnected and the title stays bare.
    EXPECT_EQ(window->windowTitle(), "BZK");
}

} // namespace
