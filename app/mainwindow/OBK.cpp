// The application's main window: the connect page or the video, the sensor dock, the traces dock,
// the tool bar with the menus and the lock switch; it owns the log units, the discovery object and
// the plate decryptor, and hands them to the log, the model and the connect page.
#include "OBK.h"
#include "ui_OBK.h"

#include "AppLog.h"
#include "AppVersion.h"
#include "CommandLineSensor.h"
#include "DialogStats.h"
#include "DialogChangePassword.h"
#include "DialogOptions.h"
#include "DialogRestoreSettings.h"
#include "DialogSaveVideoBuffer.h"
#include "DiscoveryFactory.h"
#include "FileSaveActions.h"
#include "HistoryWalk.h"
#include "MainWindowResources.h"
#include "MessageFileSender.h"
#include "Model.h"
#include "OpenGLProbe.h"
#include "PXRPrivateToolBox.h"
#include "PictureRequest.h"
#include "RecordingControl.h"
#include "SensorCommands.h"
#include "SettingsDialogRegistry.h"
#include "SA_Log.h"
#include "ZyAutoCursor.h"
#include "ZyDialogs.h"
#include "ZyLogs.h"
#include "ZyLogsUnit.h"
#include "ZyModalRunner.h"
#include "ZyScreenFit.h"
#include "ZyStylesheet.h"
#include "ZySwitchButton.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>

namespace {

// Interval of the periodic timer in milliseconds, so doPeriodicTasks runs once a second; the
// constructor, connectionEstablished and undoPrepareForDisconnect all start the timer with this
// value.
constexpr int kPeriodicMs = 1000;
// Age limit for recognitions: at each tick anything older than now minus 1800 s is purged, so a
// tick at 10:30:00 drops every recognition from before 10:00:00.
constexpr int kRecognitionsKeptSeconds = 1800;
// Size of the zero-filled buffer that PXRGetFullVersion writes the library's version text into.
constexpr int kLibraryVersionSize = 1024;
// The documentation pane shows between one short line and about nine lines.
constexpr int kDocMinHeight = 12;
constexpr int kDocMaxHeight = 130;
// Added to the bounded label height for both the minimum and the maximum, so the pane gets one
// fixed height; a label that needs 40 px gives a pane of 48 px.
constexpr int kDocPadding = 8;

} // namespace

// Members are built in the header's declaration order, not this list's order: m_model and
// m_settings come first, ui before m_dialogs and m_handshake, so the handshake already receives a
// set model.
OBK::OBK(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), m_model(Model::instance()), m_waitDialog(this), ui(new Ui::OBKClass),
      m_dialogs(this, [](const QString &line) { AppLog::logApp(6, line); }), m_handshake(m_model, this)
{
    registerSettingsDialogs();
    loadMainWindowResources();
    // Logging must start before anything logs: the setupUi lines below and restartDiscovery go
    // through ZyLogs and through the units installed here.
    startLogs();
    // The rendering choice is settled before setupUi creates any widget, and it is logged a second
    // time once the widgets exist.
    decideHardwareRendering();

    ZyLogs::log(7, QStringLiteral("setupUi..."));
    ui->setupUi(this);
    ZyLogs::log(7, QStringLiteral("setupUi done"));
    // Needs ui->widgetConnect, so it must follow setupUi; m_discover is still null on this first
    // call.
    restartDiscovery();
    logHardwareRendering();

    // Both need ui. startRecordingControl must also run before updateUi, which reads
    // m_recording->isRecording().
    buildToolBar();
    startRecordingControl();
    ui->widgetInformations->setupHeader(QStringLiteral("treeInformations"));
    // Fills the connect page with the last-used address, port, secured port and options from the
    // settings.
    ui->widgetConnect->setLastSensor(m_settings.lastSensorAddress(), m_settings.lastSensorPort(),
                                     m_settings.lastSensorPortSSL(), m_settings.lastSensorOptions());
    // Changing the password is offered only when the machine-wide settings can be written.
    ui->actionChangePassword->setEnabled(m_settings.isMachineWideWritable());
    ui->actionViewSettings->setChecked(m_settings.showSettingsDock());
    ui->actionViewTraces->setChecked(m_settings.showTracesDock());
    // Runs once the event loop turns, after construction has finished, and applies the checked
    // state set just above to the traces dock.
    QTimer::singleShot(0, this, &OBK::on_actionViewTraces_triggered);
    // closeEvent refuses to close while the handshake says it must wait; this re-issues the close
    // once the handshake allows it.
    QObject::connect(&m_handshake, &ConnectionHandshake::closeAllowed, this, &QWidget::close);
    ui->widgetRecognitions->setVideoPlayer(ui->widgetVideoPlayer);
    applyStyleSheets();

    // Taken after setupUi has set the designed title; onConnected appends the host and security to
    // it, and onDisconnected puts it back.
    m_baseTitle = windowTitle();
    m_cameraTabIndex = ui->tabWidget->indexOf(ui->tabCamera);
    m_recognitionsTabIndex = ui->tabWidget->indexOf(ui->tabRecognitions);
    // Runs before updateUi, so the restored dock layout is the one that updateUi then shows or
    // hides.
    restoreWindow();
    // With m_connected false, updateUi shows the connect page and hides every menu and action that
    // needs a sensor.
    m_connected = false;
    setWindowTitle(m_baseTitle);
    clearViews();
    updateUi();
    // Must follow updateUi and startRecordingControl: it calls updateControls on the player, whose
    // recordingActionsChanged signal already reaches enableRecordingActions.
    connectViews();
    // The timer runs even before any connection; prepareForDisconnect stops it, and reconnection
    // restarts it.
    m_periodicTimer.setInterval(kPeriodicMs);
    m_periodicTimer.start();

    loadPlateKey();
    logLibraryVersion();
    // Library traces and runtime lines are routed into AppLog's library unit, which startLogs
    // created; the destructor removes both hooks.
    PXRSetTraceFunction(&OBK::onPXRTrace, this);
    SA_SetLogCallback(&OBK::onRuntimeLog);
    // Runs near the end because a Connect action connects at once, and that needs the views wired,
    // discovery running and the decryptor loaded.
    actOnCommandLine();
    // Stays hidden until showDocumentation finds some documentation HTML to show.
    ui->widgetDoc->hide();
    // Parented to the window; the View Stats action shows and hides it.
    m_stats = new DialogStats(this);
    // Neither the designed size nor one saved on a larger screen may leave controls out of reach;
    // measured once the docks and pages of the first look are settled.
    ZyScreenFit::fit(this);
}

OBK::~OBK()
{
    // First of all: no library thread, runtime thread or late caller may reach this window again.
    PXRSetTraceFunction(nullptr, nullptr);
    SA_SetLogCallback(nullptr);
    AppLog::clearUnits();

    // The model may outlive the window: it must not keep the objects destroyed here.
    if (Model *model = Model::existing()) {
        model->setDiscover(nullptr);
        model->setPlateDecryptor(nullptr);
    }
    // PXRPToolPlateDecryptorDestroy and PXRDiscoverDestroy run only after the model has dropped
    // its pointers; the members are then nulled.
    PXRPToolPlateDecryptorDestroy(m_plateDecryptor);
    m_plateDecryptor = nullptr;
    PXRDiscoverDestroy(m_discover);
    m_discover = nullptr;
    // Each unit has this window as its parent, but deleting a QObject child removes it from its
    // parent, so the base destructor will not delete it again.
    delete m_appLog;
    m_appLog = nullptr;
    delete m_libraryLog;
    m_libraryLog = nullptr;
    delete m_sensorLog;
    m_sensorLog = nullptr;
    // Deleting ui frees only the generated pointer table; the widgets are children of the window
    // and are destroyed by QWidget's destructor afterwards.
    delete ui;
}

void OBK::startLogs()
{
    // Sets up the global logger: its level, console output and a file under the application data
    // folder named after the application, then the start banner with product, version and build.
    ZyLogs::init(this);
    ZyLogs::setLevel(7);
    ZyLogs::setConsole(true);
    ZyLogs::initFile(true, QStringLiteral("%AppData%/BZK"), QCoreApplication::applicationName(), 8);
    ZyLogs::log(5, QStringLiteral(" "));
    ZyLogs::log(5, QStringLiteral("%1 %2 build %3 started")
                       .arg(AppVersion::product(), AppVersion::dotted(), QString::number(AppVersion::kBuild)));

    // Three units (application, sensor, library), each parented to the window.
    m_appLog = new ZyLogsUnit(this);
    m_sensorLog = new ZyLogsUnit(this);
    m_libraryLog = new ZyLogsUnit(this);
    // Every unit writes its start line before any unit forwards; forwarding is switched on in a
    // separate loop afterwards.
    for (ZyLogsUnit *unit : {m_appLog, m_sensorLog, m_libraryLog}) {
        unit->setLevel(7);
        unit->log(5, QStringLiteral("Application started"));
    }
    for (ZyLogsUnit *unit : {m_appLog, m_sensorLog, m_libraryLog})
        unit->setForward(true);
    // Makes the units reachable through AppLog's static calls, which the callbacks and the rest of
    // the window use.
    AppLog::setUnits(m_appLog, m_sensorLog, m_libraryLog);
}

// There are three cases. When the setting disables hardware rendering, it is turned off and the
// reason is logged. When the probe does not yet know the answer, it is turned off silently.
// Otherwise the current value is left as it is.
void OBK::decideHardwareRendering()
{
    if (m_settings.noHardwareRendering()) {
        ZyLogs::log(5, QStringLiteral("Hardware rendering has been manually disabled"));
        OpenGLProbe::setHardwareRendering(false);
    } else if (OpenGLProbe::known() == false) {
        OpenGLProbe::setHardwareRendering(false);
    }
    // Otherwise the video page asks OpenGL once a window was painted: the probe loads a driver.
    logHardwareRendering();
}

void OBK::logHardwareRendering()
{
    ZyLogs::log(5, OpenGLProbe::hardwareRendering() ? QStringLiteral("Hardware rendering enabled")
                                                    : QStringLiteral("Hardware rendering disabled"));
}

// Hands the start and stop actions, the progress widget and the two labels to the recording
// control. While a recording runs, the player hides its own record button. A failure is logged and
// shown with its reason.
void OBK::startRecordingControl()
{
    m_recording =
        new RecordingControl(m_model, this,
                             {ui->actionVideoStartRecording, ui->actionVideoStopRecording,
                              ui->widgetVideoRecordingProgress, ui->labelRecordingToFile, ui->labelRecordingDuration});
    QObject::connect(m_recording, &RecordingControl::recordingChanged, ui->widgetVideoPlayer,
                     [this](bool recording) { ui->widgetVideoPlayer->setRecordButtonVisible(!recording); });
    QObject::connect(m_recording, &RecordingControl::failed, this,
                     [this](const QString &message, const QString &reason) {
                         AppLog::logApp(3, message);
                         ZyDialogs::critical(this, windowTitle(), message, reason);
                     });
}

void OBK::buildToolBar()
{
    ZySwitchButton::Style style;
    style.showImages = true;
    style.offImage = QPixmap(QStringLiteral(":/OBK/unlock"));
    style.onImage = QPixmap(QStringLiteral(":/OBK/lock"));
    // The switch starts in the unlocked look; updateLockState sets it from the sensor.
    style.value = false;
    style.enabled = true;
    style.integer = 200;
    style.height = 24;
    style.widthRatio = 2.2f;
    style.offTooltip = tr("Lock");
    style.onTooltip = tr("Unlock");
    m_lockSwitch = new ZySwitchButton(this, style);
    // The switch never moves itself: the lock command decides and the locked look moves it.
    QObject::connect(m_lockSwitch, &ZySwitchButton::clicked, this, &OBK::on_actionSensorLock_triggered);

    // On Linux a native menu bar would leave the window; the tool bar holds it instead.
    ui->menuBar->setNativeMenuBar(false);
    // Each widget is inserted before the disconnect action, so they line up left of it in this
    // order: menu bar, lock hint, spacer, switch, spacer.
    QAction *disconnectAction = ui->actionSensorDisconnect;
    ui->toolBar->insertWidget(disconnectAction, ui->menuBar);
    // insertWidget returns the toolbar action that carries the widget; the window keeps the
    // actions for the hint and the switch, because a toolbar widget is shown or hidden through its
    // action.
    m_lockLabelEntry = ui->toolBar->insertWidget(
        disconnectAction, new QLabel(tr("The sensor must be locked to change its configuration"), this));
    ui->toolBar->insertWidget(disconnectAction, new QLabel(QStringLiteral("     "), this));
    m_lockSwitchEntry = ui->toolBar->insertWidget(disconnectAction, m_lockSwitch);
    ui->toolBar->insertWidget(disconnectAction, new QLabel(QStringLiteral("    "), this));
    // Both stay hidden until updateUi shows them on connection; updateLockState then hides the
    // hint while the sensor is locked.
    m_lockLabelEntry->setVisible(false);
    m_lockSwitchEntry->setVisible(false);
}

void OBK::restoreWindow()
{
    // saveState(0) in closeEvent writes this value; an empty or unreadable state falls back to a
    // 420 px sensor dock.
    const QByteArray state = m_settings.windowState();
    // With nothing remembered, the sensor dock opens wide enough for its property names.
    if (state.isEmpty() || !restoreState(state, 0))
        resizeDocks({ui->dockSettings}, {420}, Qt::Horizontal);
    ZyScreenFit::restoreGeometry(this, m_settings.windowGeometry());
    // A window saved in full screen reopens normal, and the bars and the dock that
    // toggleFullScreen had hidden are shown again.
    if (windowState() & Qt::WindowFullScreen) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        ui->menuBar->setVisible(true);
        ui->toolBar->setVisible(true);
        ui->dockSettings->setVisible(true);
    }
}

// Empties every sensor pane so nothing from the previous sensor remains; used at start-up and on
// disconnection.
void OBK::clearViews()
{
    ui->widgetInformations->clearTree();
    ui->tabSettings->clear();
    ui->widgetCameraSettings->hideControls(true);
    ui->widgetRecognitions->clear();
    ui->widgetVideoPlayer->clear();
}

void OBK::connectViews()
{
    // The connect page's request becomes connectToSensor; the settings pages and the player route
    // their dialog keys through openDialog.
    QObject::connect(ui->widgetConnect, &WidgetConnect::connect, this, &OBK::connectToSensor);
    QObject::connect(ui->tabSettings, &WidgetSettings::openDialog, this, &OBK::openDialog);
    QObject::connect(ui->widgetCameraSettings, &WidgetCameraSettings::openDialog, this, &OBK::openDialog);
    QObject::connect(ui->widgetVideoPlayer, &WidgetVideoPlayer::openDialog, this, &OBK::openDialog);
    QObject::connect(ui->widgetVideoPlayer, &WidgetVideoPlayer::fullScreenRequested, this, &OBK::toggleFullScreen);
    QObject::connect(ui->widgetVideoPlayer, &WidgetVideoPlayer::recordingActionsChanged, this,
                     &OBK::enableRecordingActions);
    // The recording actions take the player's state at once.
    ui->widgetVideoPlayer->updateControls();
    QObject::connect(ui->widgetCameraSettings, &WidgetCameraSettings::cameraLoaded, ui->widgetVideoPlayer,
                     &WidgetVideoPlayer::onConfigReceived);
    QObject::connect(ui->tabSettings, &WidgetSettings::documentationRequested, this, &OBK::showDocumentation);
    QObject::connect(ui->widgetInformations, &WidgetGeneralSettings::documentationRequested, this,
                     &OBK::showDocumentation);
    setDialogActions();
    m_dialogs.setDisconnectPreparation([this] { prepareForDisconnect(); }, [this] { undoPrepareForDisconnect(); });
    m_dialogs.setVideoPlayer(ui->widgetVideoPlayer);
    // The master's and the slave's players feed the same player widget, through its two display
    // slots.
    QObject::connect(&m_model->masterPlayer(), &VideoPlayer::displayFrame, ui->widgetVideoPlayer,
                     &WidgetVideoPlayer::displayFrame);
    QObject::connect(&m_model->slavePlayer(), &VideoPlayer::displayFrame, ui->widgetVideoPlayer,
                     &WidgetVideoPlayer::displaySlaveFrame);
    // Both recognition managers report to the single recognitions widget.
    for (RecognitionManager *manager : {&m_model->masterRecognitions(), &m_model->slaveRecognitions()}) {
        QObject::connect(manager, &RecognitionManager::recognitionGroupChanged, ui->widgetRecognitions,
                         &WidgetRecognitions::onRecognitionGroupChanged);
        QObject::connect(manager, &RecognitionManager::recognitionGroupsdeleted, ui->widgetRecognitions,
                         &WidgetRecognitions::onRecognitionGroupsdeleted);
    }
    QObject::connect(m_model, &Model::signalConfigReceived, this, &OBK::onConfigReceived);
    QObject::connect(m_model, &Model::signalInfosReceived, this, &OBK::onInfosReceived);
    QObject::connect(&m_periodicTimer, &QTimer::timeout, this, &OBK::doPeriodicTasks);
}

void OBK::loadPlateKey()
{
    // The decryptor is handed to the model whether or not creation worked and whether or not a key
    // was set.
    m_plateDecryptor = PXRPToolPlateDecryptorCreate();
    QByteArray key;
    QString passPhrase;
    // A key that cannot be read or deciphered leaves the decryptor without one; loading reports it.
    if (m_plateDecryptor != nullptr && m_settings.loadPrivateKey(key, passPhrase))
        PXRPToolPlateDecryptorSetKey(m_plateDecryptor, key.constData(), uint32_t(key.size()),
                                     passPhrase.toUtf8().constData());
    m_model->setPlateDecryptor(m_plateDecryptor);
}

void OBK::logLibraryVersion()
{
    char version[kLibraryVersionSize] = {};
    PXRGetFullVersion(version);
    // The text is read as Latin-1 and each newline-separated line becomes its own entry in the
    // library unit.
    for (const QString &line : QString::fromLatin1(version).split('\n'))
        m_libraryLog->log(5, line);
}

void OBK::actOnCommandLine()
{
    const CommandLineSensor sensor = CommandLineSensor::parse(QCoreApplication::arguments());
    // None does nothing and Refuse only shows the parse error. Connect fills the connect page with
    // the given address and port, the default secured port and no options, then presses Connect as
    // the operator would.
    switch (sensor.action) {
    case CommandLineSensor::Action::None: return;
    case CommandLineSensor::Action::Refuse: criticalMessage(sensor.error); return;
    case CommandLineSensor::Action::Connect:
        ui->widgetConnect->setLastSensor(sensor.address, sensor.port, CommandLineSensor::kDefaultSecuredPort,
                                         QString());
        ui->widgetConnect->on_btnConnect_clicked();
        return;
    }
}

int OBK::onPXRTrace(PXR *, int level, const char *text, void *)
{
    // The handle and the user pointer are not used; the text is read as Latin-1, and the function
    // returns 0 whatever the level.
    AppLog::logLibrary(level, QString::fromLatin1(text));
    return 0;
}

void OBK::onRuntimeLog(const char *text)
{
    // Runtime lines have no level of their own, so all of them share one fixed level.
    AppLog::logLibrary(6, QString::fromLatin1(text));
}

void OBK::applyStyleSheets()
{
    // One sheet for the whole window, built from the shared style pieces plus a QLabel font rule.
    const QString sheet =
        ZyStylesheet::tabBar() + ZyStylesheet::tabWidget() + ZyStylesheet::menu() + ZyStylesheet::menuBar() +
        ZyStylesheet::toolBar() + ZyStylesheet::scrollBar() + ZyStylesheet::tableView() + ZyStylesheet::headerView() +
        ZyStylesheet::treeView() + ZyStylesheet::groupBox() + ZyStylesheet::checkBox() +
        QStringLiteral("QLabel {font-family: 'Trebuchet MS';font-size: 9pt;}") + ZyStylesheet::toolButton() +
        ZyStylesheet::pushButton() + ZyStylesheet::dateTimeEdit() + ZyStylesheet::spinBox() + ZyStylesheet::lineEdit() +
        ZyStylesheet::plainTextEdit() + ZyStylesheet::scrollAreaContents() + ZyStylesheet::dialog() +
        ZyStylesheet::comboBox() + ZyStylesheet::mainWindow();
    setStyleSheet(sheet);
    // The player's buttons get their style separately, after the window's sheet is in place.
    ui->widgetVideoPlayer->applyButtonStyle();
}

void OBK::updateUi()
{
    // Showing or hiding the docks must not resize the window.
    const QSize kept = size();
    ui->dockSettings->setVisible(m_connected && m_settings.showSettingsDock());
    ui->widgetConnect->setVisible(!m_connected);
    ui->widgetVideoPlayer->setVisible(m_connected);

    // The menu bar is rebuilt from scratch each time, so Settings and Video appear only while
    // connected, between View and About.
    ui->menuBar->clear();
    ui->menuBar->addMenu(ui->menuFile);
    ui->menuBar->addMenu(ui->menuView);
    if (m_connected) {
        ui->menuBar->addMenu(ui->menuSettings);
        ui->menuBar->addMenu(ui->menuVideo);
    }
    ui->menuBar->addMenu(ui->menuAbout);

    // The toolbar's lock hint and lock switch are handled here like ordinary actions, through the
    // entries kept by buildToolBar.
    for (QAction *action : {ui->actionViewSettings, ui->actionViewStats, ui->actionSensorDisconnect, m_lockSwitchEntry,
                            m_lockLabelEntry, ui->actionSensorSaveConfiguration, ui->actionSensorRestoreConfiguration,
                            ui->actionSensorReboot, ui->actionVideoStartRecording, ui->actionVideoStopRecording})
        action->setVisible(m_connected);
    // The progress widget shows only while connected and recording.
    ui->widgetVideoRecordingProgress->setVisible(m_connected && m_recording->isRecording());
    resize(kept);
}

void OBK::onConnected()
{
    // Makes repeated calls harmless; the handshake may report success again after a drop.
    if (m_connected)
        return;
    m_connected = true;
    // Keeps the part before the first colon, so "sensor1:80" shows as "sensor1".
    const QString host = m_model->masterSensor().address().section(':', 0, 0);
    // Only a result of 1 counts as secured; any other value shows as unsecured.
    const bool secured = PXRGetSSL(m_model->masterSensor().handle()) == 1;
    setWindowTitle(m_baseTitle + QStringLiteral(" - ") + host +
                   (secured ? tr(" - Secured connection") : tr(" - Unsecured connection")));
    ui->tabWidget->setCurrentIndex(0);
    ui->widgetVideoPlayer->updateControls();
    updateUi();
}

void OBK::onDisconnected()
{
    // Makes repeated calls harmless; a failed connect also ends here through disconnect.
    if (!m_connected)
        return;
    m_connected = false;
    setWindowTitle(m_baseTitle);
    clearViews();
    updateUi();
}

void OBK::updateLockState()
{
    // The switch is set from the sensor's state rather than from the click. Actions that change
    // the sensor are enabled only while it is locked.
    const bool locked = m_model->masterSensor().isLocked();
    m_lockSwitch->setValue(locked);
    ui->dockSettings->setWindowTitle(locked ? tr("Sensor LOCKED") : tr("Sensor"));
    ui->widgetCameraSettings->setEditable(locked);
    m_lockLabelEntry->setVisible(!locked);
    for (QAction *action : {ui->actionSensorRestoreConfiguration, ui->actionSensorReboot, ui->actionResetCounters,
                            ui->actionInstall_application, ui->actionRecalibrateOptics,
                            ui->actionUpdate_firmware_from_URL, ui->actionForbidSetConfig})
        action->setEnabled(locked);
    // The settings tab is cleared and reloaded so its pages are rebuilt under the new lock state.
    ui->tabSettings->clear();
    ui->tabSettings->reload();
}

WidgetVideoPlayer *OBK::videoPlayer()
{
    return ui->widgetVideoPlayer;
}

void OBK::restartDiscovery()
{
    // The old object goes first: the new one listens on the same port.
    PXRDiscoverDestroy(m_discover);
    // The new object goes to both the model and the connect page, so neither keeps the destroyed
    // one.
    m_discover = DiscoveryFactory::createStarted();
    m_model->setDiscover(m_discover);
    ui->widgetConnect->setDiscover(m_discover);
}

void OBK::enableRecordingActions(bool start, bool save)
{
    // Slot for the player's recordingActionsChanged signal.
    ui->actionVideoStartRecording->setEnabled(start);
    ui->actionSaveVideoBuffer->setEnabled(save);
}

void OBK::showDocumentation(const QStringList &elementPath, const QString &attribute)
{
    // An empty result hides the pane. The scroll bars go back to the top left so a new text starts
    // at its beginning.
    const QString html = m_model->schemaDoc().documentationHtml(elementPath, attribute, true, true);
    ui->widgetDoc->setVisible(!html.isEmpty());
    ui->scrollAreaDoc->verticalScrollBar()->setValue(0);
    ui->scrollAreaDoc->horizontalScrollBar()->setValue(0);
    ui->labelDoc->setText(html);
    // heightForWidth gives the label's height at its current width, bounded to 12..130: 40 gives a
    // 48 px pane, 300 gives 138, and any smaller answer, including a negative one, gives 20.
    const int height = qBound(kDocMinHeight, ui->labelDoc->heightForWidth(ui->labelDoc->width()), kDocMaxHeight);
    ui->widgetDoc->setMinimumHeight(height + kDocPadding);
    ui->widgetDoc->setMaximumHeight(height + kDocPadding);
}

void OBK::toggleFullScreen()
{
    // XOR flips only the full-screen flag. The bars and the sensor dock are hidden in full screen
    // and shown again on leaving.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    const bool normal = !(windowState() & Qt::WindowFullScreen);
    ui->menuBar->setVisible(normal);
    ui->toolBar->setVisible(normal);
    ui->dockSettings->setVisible(normal);
}

void OBK::connectToSensor(QString strAddress, uint16_t uPort, QString strOptions, bool bSecured, bool bIgnoreSSLErrors,
                          bool bUseCertificate, QString strCertificateFile, QString strCertificateKeyFile)
{
    AppLog::logApp(5, QStringLiteral("Connecting to sensor %1:%2").arg(strAddress).arg(uPort));
    // Only the connection uses the trimmed address; the log line above keeps the address as it was
    // received.
    const QString address = strAddress.trimmed();
    // Clears whatever the model held from an earlier sensor before the new connection starts.
    m_model->clear();
    if (!m_model->masterSensor().connect(address, uPort, strOptions, bSecured, bIgnoreSSLErrors, bUseCertificate,
                                         strCertificateFile, strCertificateKeyFile)) {
        criticalMessage(tr("Cannot connect to sensor %1").arg(address));
        // Cleans up the half-started state. onDisconnected returns at once here, because the
        // window never reached the connected look.
        disconnect();
        return;
    }
    // The connected look is set up only if the handshake was not cancelled.
    if (initConnection())
        onConnected();
}

bool OBK::initConnection()
{
    // The handshake drives the whole setup and calls back into the window through the host
    // overrides below.
    return m_handshake.run();
}

bool OBK::waitForConnection(Sensor &sensor)
{
    // A zero result from the wait dialog counts as cancelled.
    return m_waitDialog.execConnecting(&sensor) != 0;
}

void OBK::showSchemaActions()
{
    // Table of pointers to members of the generated UI class, each paired with the schema element
    // the action needs. Three trigger actions share the same element.
    const struct {
        QAction *Ui::OBKClass::*action;
        const char *request;
    } actions[] = {
        {&Ui::OBKClass::actionGetImage, "getImage"},
        {&Ui::OBKClass::actionGetHistory, "getLog"},
        {&Ui::OBKClass::actionGet_current_log, "getCurrentLog"},
        {&Ui::OBKClass::actionTrigger_on, "triggerOn"},
        {&Ui::OBKClass::actionTrigger_on_advanced, "triggerOn"},
        {&Ui::OBKClass::actionTrigger_timeout, "triggerOn"},
        {&Ui::OBKClass::actionTrigger_off, "triggerOff"},
        {&Ui::OBKClass::actionOpenBarrier, "openBarrier"},
        {&Ui::OBKClass::actionSaveSensorTraces, "getTraces"},
        {&Ui::OBKClass::actionResetCounters, "resetCounters"},
        {&Ui::OBKClass::actionTestNTP, "testNTP"},
        {&Ui::OBKClass::actionInstall_application, "updateApp"},
        {&Ui::OBKClass::actionRecalibrateOptics, "calibrateZoomFocus"},
        {&Ui::OBKClass::actionUpdate_firmware_from_URL, "updateWebFirmware"},
        {&Ui::OBKClass::actionForbidSetConfig, "forbidSetConfig"},
    };
    // Each action is shown only if the sensor's schema has its element.
    for (const auto &entry : actions)
        (ui->*entry.action)->setVisible(m_model->schemaDoc().hasElement({QString::fromLatin1(entry.request)}));
}

void OBK::showSensorState()
{
    updateForbidSetConfigText();
    fillPanels();
}

void OBK::connectionEstablished()
{
    // start with an interval restarts the timer even if it was already running.
    m_periodicTimer.start(kPeriodicMs);
    // This visibility test is by attribute, while showSchemaActions tests the same action by
    // element; whichever of the two the handshake calls last decides.
    ui->actionResetCounters->setVisible(m_model->schemaDoc().hasAttribute({QStringLiteral("resetCounters")}, {}));
}

void OBK::connectionLost()
{
    // A stale documentation pane is hidden, and the lock look is refreshed from the sensor.
    ui->widgetDoc->hide();
    updateLockState();
}

void OBK::updateForbidSetConfigText()
{
    // The menu text offers the opposite of the model's current state.
    ui->actionForbidSetConfig->setText(m_model->configForbidden() ? tr("Allow configuration changes")
                                                                  : tr("Forbid configuration changes"));
}

void OBK::fillPanels()
{
    // The information refresh, then the configuration refresh, as the two pushes run them: trees
    // kept from before a drop are shown whole at once, and the configuration after the camera list.
    ui->widgetInformations->fillInfos();
    ui->tabSettings->reload();
    ui->widgetCameraSettings->fillCameras();
    ui->widgetCameraSettings->loadConfig();
    ui->tabSettings->reload();
    ui->widgetCameraSettings->loadConfig();
    ui->widgetVideoPlayer->onConfigReceived();
}

void OBK::prepareForDisconnect()
{
    // The handshake stops following drops, so the coming loss is not handled as an unexpected one;
    // the periodic work stops too.
    m_handshake.unhook();
    m_periodicTimer.stop();
}

void OBK::undoPrepareForDisconnect()
{
    // With no sensor handle there is no connection to go back to.
    if (m_model->masterSensor().handle() == nullptr)
        return;
    m_periodicTimer.start(kPeriodicMs);
    m_handshake.hook();
}

void OBK::disconnect()
{
    Sensor &sensor = m_model->masterSensor();
    // Copied before the sensor disconnects, so both log lines can name it.
    const QString address = sensor.address();
    AppLog::logApp(5, QStringLiteral("Disconnecting from sensor %1").arg(address));
    prepareForDisconnect();
    // Triggering the stop action ends any recording before the sensor goes away.
    ui->actionVideoStopRecording->trigger();
    sensor.disconnect();
    // Clears the model after the sensor has gone, then switches the window back to the connect
    // look.
    m_model->clear();
    AppLog::logApp(5, QStringLiteral("Disconnected from sensor %1").arg(address));
    onDisconnected();
}

void OBK::onDisconnectionReceived()
{
    m_handshake.onDisconnectionReceived();
}

void OBK::onConfigReceived()
{
    // A part of fillPanels: only the configuration views are reloaded.
    ui->tabSettings->reload();
    ui->widgetCameraSettings->loadConfig();
    ui->widgetVideoPlayer->onConfigReceived();
}

void OBK::onInfosReceived()
{
    // The infos are parsed before anything below reads them.
    m_model->parseInfos();
    updateForbidSetConfigText();
    ui->widgetInformations->fillInfos();
    ui->tabSettings->reload();
    ui->widgetCameraSettings->fillCameras();
    ui->widgetCameraSettings->loadConfig();
}

void OBK::saveCameraSettings()
{
    // Nothing to save here: the camera panel sends each settled change to the sensor itself; the
    // slot stays for its place among the window's slots.
}

void OBK::doPeriodicTasks()
{
    // The master's recognitions are limited by count and by age, the slave's only by age.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-kRecognitionsKeptSeconds);
    m_model->masterRecognitions().limitCount();
    m_model->masterRecognitions().purgeBefore(limit);
    m_model->slaveRecognitions().purgeBefore(limit);
    ui->widgetRecognitions->updateStats();
    // View links are refreshed only while the master player is live.
    if (m_model->masterPlayer().state() == VideoPlayer::Live)
        ui->widgetRecognitions->updateViewLinks();
    m_recording->showDuration(QDateTime::currentDateTime());
}

void OBK::openDialog(QString strTabKey)
{
    AppLog::logApp(6, QStringLiteral("openDialog %1").arg(strTabKey));
    // The dispatcher maps the key to a registered dialog or to one of the actions set below.
    m_dialogs.dispatch(strTabKey);
}

void OBK::setDialogActions()
{
    // The keys the settings pages can send, each mapped to a window action or a sensor command.
    m_dialogs.setAction(QStringLiteral("recording_start"), [this] { ui->actionVideoStartRecording->trigger(); });
    m_dialogs.setAction(QStringLiteral("save_video_buffer"), [this] { ui->actionSaveVideoBuffer->trigger(); });
    m_dialogs.setAction(QStringLiteral("date_r"), [this] { refreshSensorDate(); });
    m_dialogs.setAction(QStringLiteral("modem-pin"), [this] { SensorCommands(this).setSimPin(); });
    m_dialogs.setAction(QStringLiteral("modem-apn"), [this] { SensorCommands(this).setSimApn(); });
    // After a network change the old connection and the discovery object no longer fit: the window
    // disconnects, restarts discovery and tells the operator to reconnect.
    m_dialogs.setOnNetworkChanged([this] {
        disconnect();
        restartDiscovery();
        criticalMessage(tr("The sensor now uses a new network configuration.\nYou need to reconnect."));
    });
}

void OBK::on_actionVideoStartRecording_triggered()
{
    m_recording->start();
}

void OBK::on_actionVideoStopRecording_triggered()
{
    m_recording->stop();
}

void OBK::on_btnStopRecording_clicked()
{
    ui->actionVideoStopRecording->trigger();
}

void OBK::on_actionSaveVideoBuffer_triggered()
{
    const Sensor &sensor = m_model->masterSensor();
    const RecognitionManager &recognitions = m_model->masterRecognitions();
    DialogSaveVideoBuffer::Sources sources;
    sources.player = &m_model->masterPlayer();
    // Captures the model's manager by reference; the dialog asks it for the messages between the
    // two times.
    sources.recognitions = [&recognitions](const QDateTime &from, const QDateTime &to) {
        return recognitions.messagesBetween(from, to);
    };
    sources.configuration = m_model->config();
    sources.information = m_model->infos();
    sources.address = sensor.address();
    sources.port = sensor.port();
    DialogSaveVideoBuffer dialog(sources, this);
    ZyModalRunner::exec(&dialog);
}

void OBK::on_actionViewStats_triggered()
{
    // The stats dialog follows the action's check state.
    m_stats->setVisible(ui->actionViewStats->isChecked());
}

void OBK::on_tabWidget_currentChanged(int)
{
    // Whenever the tab changes, the pane is refreshed for an empty element path and attribute.
    showDocumentation({}, QString());
}

void OBK::on_actionAbout_triggered()
{
    // simplified removes the extra space that __DATE__ puts before a one-digit day.
    const QString text = tr("%1 v%2.%3.%4.%5\r\n\r\nBuild %6\r\nBuild date : %7 %8\r\n\r\n%9")
                             .arg(AppVersion::product())
                             .arg(AppVersion::kNumbers[0])
                             .arg(AppVersion::kNumbers[1])
                             .arg(AppVersion::kNumbers[2])
                             .arg(AppVersion::kNumbers[3])
                             .arg(AppVersion::kBuild)
                             .arg(QStringLiteral(__DATE__).simplified(), QStringLiteral(__TIME__),
                                  tr("Configuration and monitoring of licence-plate recognition sensors."));
    QMessageBox box(QMessageBox::Information, tr("About %1").arg(AppVersion::product()), text, QMessageBox::Ok, this);
    // Uses the window icon at 64 px in place of the standard information icon.
    box.setIconPixmap(windowIcon().pixmap(64));
    ZyModalRunner::exec(&box);
}

void OBK::on_actionOptions_triggered()
{
    DialogOptions dialog(this);
    ZyModalRunner::exec(&dialog);
}

void OBK::on_actionChangePassword_triggered()
{
    DialogChangePassword dialog(this);
    ZyModalRunner::exec(&dialog);
}

void OBK::on_actionSensorRestoreConfiguration_triggered()
{
    DialogRestoreSettings dialog(this);
    ZyModalRunner::exec(&dialog);
}

void OBK::on_actionChangeRSAPrivate_triggered()
{
    // The RSA key dialog is run by its registered name.
    m_dialogs.runDialog(QStringLiteral("DialogRSAPrivateKey"));
}

void OBK::on_actionExit_triggered()
{
    // Goes through closeEvent, which may refuse or delay the close.
    close();
}

void OBK::refreshSensorDate()
{
    // Asks the model for the sensor's date, then reloads the settings tab.
    m_model->requestSensorDate();
    ui->tabSettings->reload();
}

void OBK::criticalMessage(QString strMessage)
{
    // Every critical message is logged as well as shown.
    AppLog::logApp(3, strMessage);
    ZyDialogs::critical(this, windowTitle(), strMessage);
}

void OBK::on_dockSettings_closeButtonClicked()
{
    // Closing the dock unchecks the action and runs the same handler, so the setting records the
    // dock as hidden.
    ui->actionViewSettings->setChecked(false);
    on_actionViewSettings_triggered();
}

void OBK::on_dockTraces_closeButtonClicked()
{
    ui->actionViewTraces->setChecked(false);
    on_actionViewTraces_triggered();
}

void OBK::on_actionViewSettings_triggered()
{
    const bool show = ui->actionViewSettings->isChecked();
    // The choice is saved even while disconnected; the dock shows only while connected.
    m_settings.setShowSettingsDock(show);
    ui->dockSettings->setVisible(m_connected && show);
}

void OBK::on_actionSensorDisconnect_triggered()
{
    ZyAutoCursor cursor(this, Qt::WaitCursor);
    // The timer stops at once; disconnect then stops it again as part of its own preparation.
    m_periodicTimer.stop();
    disconnect();
}

void OBK::on_actionSensorLock_triggered()
{
    // The lock look changes only when the command reports success; the switch never moves on its
    // own click.
    if (SensorCommands(this).lockOrUnlock())
        updateLockState();
}

void OBK::on_actionSensorReboot_triggered()
{
    // Each sensor command is run by a temporary helper bound to the window.
    SensorCommands(this).reboot();
}

void OBK::on_actionForbidSetConfig_triggered()
{
    SensorCommands(this).forbidSetConfig();
}

void OBK::on_actionResetCounters_triggered()
{
    SensorCommands(this).resetCounters();
}

void OBK::on_actionTestNTP_triggered()
{
    SensorCommands(this).testNtp();
}

void OBK::on_actionGetHistory_triggered()
{
    // A temporary HistoryWalk bound to the window runs the log-history walk.
    HistoryWalk(this).run();
}

void OBK::on_actionGetImage_triggered()
{
    // The picture request runs on the window.
    PictureRequest::run(this);
}

void OBK::on_actionGet_current_log_triggered()
{
    SensorCommands(this).getCurrentLog();
}

void OBK::on_actionTrigger_on_triggered()
{
    SensorCommands(this).triggerOn();
}

void OBK::on_actionTrigger_on_advanced_triggered()
{
    SensorCommands(this).triggerAdvanced();
}

void OBK::on_actionTrigger_timeout_triggered()
{
    SensorCommands(this).triggerTimeout();
}

void OBK::on_actionTrigger_off_triggered()
{
    SensorCommands(this).triggerOff();
}

void OBK::on_actionOpenBarrier_triggered()
{
    SensorCommands(this).openBarrier();
}

void OBK::on_actionRecalibrateOptics_triggered()
{
    SensorCommands(this).recalibrateOptics();
}

void OBK::on_actionUpdate_firmware_from_URL_triggered()
{
    SensorCommands(this).updateFirmwareFromUrl();
}

void OBK::on_actionViewTraces_triggered()
{
    const bool show = ui->actionViewTraces->isChecked();
    m_settings.setShowTracesDock(show);
    // Unlike the sensor dock, the traces dock does not depend on the connection.
    ui->dockTraces->setVisible(show);
}

void OBK::on_actionSensorSaveConfiguration_triggered()
{
    FileSaveActions(this).saveConfiguration();
}

void OBK::on_actionSaveInformations_triggered()
{
    // The model's current infos are passed to the save.
    FileSaveActions(this).saveInformation(m_model->infos());
}

void OBK::on_actionSaveXSD_triggered()
{
    FileSaveActions(this).saveSchema();
}

void OBK::on_actionSaveXSDDoc_triggered()
{
    FileSaveActions(this).saveSchemaDocumentation();
}

void OBK::on_actionSaveSensorTraces_triggered()
{
    FileSaveActions(this).saveTraces();
}

void OBK::on_actionSendSynchronousMessage_triggered()
{
    // The synchronous send is given no sensor handle, unlike the asynchronous one below.
    MessageFileSender(this).sendSynchronous();
}

void OBK::on_actionSendAsynchronousMessage_triggered()
{
    // The asynchronous send is given the master sensor's handle.
    MessageFileSender(this).sendAsynchronous(m_model->masterSensor().handle());
}

void OBK::on_actionInstall_application_triggered()
{
    // The application install goes through the same message sender.
    MessageFileSender(this).installApplication();
}

void OBK::closeEvent(QCloseEvent *event)
{
    // A request's worker still uses the sensor's handle, which the disconnection destroys.
    if (m_handshake.closeMustWait()) {
        event->ignore();
        return;
    }
    AppLog::logApp(5, QStringLiteral("Application closing..."));
    // Geometry and state are saved before the disconnection changes the docks.
    m_settings.setWindowGeometry(saveGeometry());
    m_settings.setWindowState(saveState(0));
    // The model's config and info signals are detached, so updates that arrive during teardown do
    // not refill the views.
    QObject::disconnect(m_model, &Model::signalConfigReceived, this, nullptr);
    QObject::disconnect(m_model, &Model::signalInfosReceived, this, nullptr);
    // Disconnects only if a sensor handle exists.
    if (m_model->masterSensor().handle() != nullptr) {
        ZyAutoCursor cursor(this, Qt::WaitCursor);
        m_periodicTimer.stop();
        disconnect();
    }
    AppLog::logApp(5, QStringLiteral("Application done"));
    // The base handler accepts the event and the window closes.
    QMainWindow::closeEvent(event);
}
