// The video page: the master camera's view and, with a configured slave sensor, the slave's
// beside it, with the controls of the replay buffer, still pictures and recording.
#include "WidgetVideoPlayer.h"
#include "ui_WidgetVideoPlayer.h"

#include "AppLog.h"
#include "AppSettings.h"
#include "ConfigNode.h"
#include "DialogDisplayConfig.h"
#include "Model.h"
#include "MsgManager.h"
#include "OpenGLProbe.h"
#include "PXRMessage.h"
#include "PXRPrivateToolBox.h"
#include "VideoFrame.h"
#include "VideoPacket.h"
#include "WidgetGLImage.h"
#include "WidgetImage.h"
#include "ZyDialogs.h"
#include "ZyModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>

#include <cmath>

// Q_INIT_RESOURCE cannot be used inside a namespace, hence this free function at file scope.
static void initVideoUiResources()
{
    Q_INIT_RESOURCE(WidgetVideoPlayer);
}

namespace {

// Pictures of this width are compared with the camera's by their height only.
constexpr int NarrowPictureWidth = 352;
// Larger sides are treated as implausible; a 16384 × 16384 ARGB picture already takes 1 GiB.
constexpr int MaxCameraSide = 16384;

} // namespace

const char *const WidgetVideoPlayer::PlaybackButtonStyle =
    "QPushButton { min-height: 40px; min-width: 0px; border-style: outset; border-width: 0px; border-image: "
    "#D0D0D0; border-radius: 0px; } QPushButton:pressed { padding-top: 2px; }";

WidgetVideoPlayer::WidgetVideoPlayer(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WidgetVideoPlayer>())
{
    initVideoUiResources();
    ui->setupUi(this);
    // The label takes the button's place while live, so the row keeps about the same width
    // whichever of the two shows.
    ui->labelRealtimeEquilibre->setMinimumWidth(ui->btnRealtime->sizeHint().width() - 6);
    // Asking OpenGL loads its driver, a tenth of a second and more: until the answer is known the
    // page has software views, and it asks once the first window has been painted.
    m_probePending = OpenGLProbe::hardwareRendering() && !OpenGLProbe::known();
    if (m_probePending)
        qApp->installEventFilter(this);
    // An unknown probe result counts as software here; probeOpenGL may switch later.
    m_hardwareRendering = OpenGLProbe::hardwareRendering() && OpenGLProbe::known().value_or(false);
    // A replay that reaches the end pauses by itself: the controls follow at once.
    connect(&Model::instance()->masterPlayer(), &VideoPlayer::stateChanged, this, &WidgetVideoPlayer::updateControls);
    connect(Model::instance(), &Model::signalSlaveConnection, this, &WidgetVideoPlayer::onSlaveConnection);
    createImageViews();
    // clear() runs after the views exist, since it resets both of them.
    clear();
}

WidgetVideoPlayer::~WidgetVideoPlayer() = default;

template <typename Function>
void WidgetVideoPlayer::forEachView(Function function)
{
    // Views may be null before the first build; only the removal in createImageViews tests for it,
    // while the other callers rely on both existing.
    for (WidgetImageBase *view : {m_master, m_slave})
        function(view);
}

void WidgetVideoPlayer::createImageViews()
{
    // deleteLater rather than delete: this runs from the master view's own
    // signalDisableHardwareRendering, and deleting the sender during its emission would destroy it
    // under its own call.
    if (m_layoutImages) {
        ui->verticalLayout_2->removeItem(m_layoutImages);
        m_layoutImages->deleteLater();
    }
    forEachView([](WidgetImageBase *view) {
        if (view) {
            view->widget()->hide();
            view->widget()->deleteLater();
        }
    });
    m_layoutImages = new QHBoxLayout;
    m_layoutImages->setObjectName(QStringLiteral("layoutImages"));
    m_layoutImages->setSpacing(0);
    if (m_hardwareRendering) {
        // Only the master view can ask to fall back to software; the slave has no such connection.
        auto *master = new WidgetGLImage(this);
        connect(master, &WidgetGLImage::signalDisableHardwareRendering, this,
                &WidgetVideoPlayer::onDisableHardwareRendering);
        m_master = master;
        m_slave = new WidgetGLImage(this);
    } else {
        m_master = new WidgetImage(this);
        m_slave = new WidgetImage(this);
    }
    m_master->widget()->setObjectName(QStringLiteral("widgetImage"));
    m_slave->widget()->setObjectName(QStringLiteral("widgetSlaveImage"));
    forEachView([this](WidgetImageBase *view) {
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        view->widget()->setSizePolicy(policy);
        view->widget()->setAutoFillBackground(false);
        m_layoutImages->addWidget(view->widget());
    });
    // Index 0 places the pictures above the controls.
    ui->verticalLayout_2->insertLayout(0, m_layoutImages);
    applyButtonStyle();
    // The new views start empty, so the configuration is applied again: slave visibility and side,
    // covering zones, master camera picture and area of interest.
    onConfigReceived();
    m_master->setFullScreenOnDoubleClick(true);
    m_master->setFullScreenRequest([this] { emit fullScreenRequested(); });
}

bool WidgetVideoPlayer::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application, so the first paint of any object triggers it, and only
    // once, since the flag and the filter are both cleared.
    if (event->type() == QEvent::Paint && m_probePending) {
        m_probePending = false;
        qApp->removeEventFilter(this);
        // A zero-delay timer defers the probe until after the current paint is finished.
        QTimer::singleShot(0, this, &WidgetVideoPlayer::probeOpenGL);
    }
    return QWidget::eventFilter(watched, event);
}

void WidgetVideoPlayer::probeOpenGL()
{
    // Nothing changes if hardware rendering is not wanted, is already on, or OpenGL is not
    // available.
    if (!OpenGLProbe::hardwareRendering() || m_hardwareRendering || !OpenGLProbe::available())
        return;
    AppLog::logApp(5, QStringLiteral("Enable hardware rendering"));
    m_hardwareRendering = true;
    createImageViews();
    updateControls();
}

void WidgetVideoPlayer::onDisableHardwareRendering()
{
    AppLog::logApp(5, QStringLiteral("Disable hardware rendering"));
    m_hardwareRendering = false;
    createImageViews();
    updateControls();
}

void WidgetVideoPlayer::applyButtonStyle()
{
    for (QPushButton *button : {ui->btnPreviousImage, ui->btnPause, ui->btnPlay, ui->btnNextImage})
        button->setStyleSheet(QString::fromLatin1(PlaybackButtonStyle));
}

void WidgetVideoPlayer::setRecordButtonVisible(bool visible)
{
    m_recordButtonAllowed = visible;
    // The button shows only when both a recording may be requested and video is displayed.
    ui->btnStartRecording->setVisible(visible && AppSettings().displayVideo());
}

void WidgetVideoPlayer::clear()
{
    forEachView([](WidgetImageBase *view) { view->reset(); });
    // The permission is reset here; updateControls below hides the button again when video is off.
    m_recordButtonAllowed = true;
    ui->btnStartRecording->show();
    showStillButtons(AppSettings().displayVideo());
    updateControls();
    // The slave counts as absent until the next configuration is read.
    m_slavePresent = false;
    m_sliderFromCode = false;
}

void WidgetVideoPlayer::showStillButtons(bool videoShown)
{
    ui->btnImage->setVisible(!videoShown);
    // The context picture exists only with two cameras.
    ui->btnContextImage->setVisible(!videoShown && Model::instance()->cameraCount() == 2);
}

void WidgetVideoPlayer::onConfigReceived()
{
    m_slavePresent = false;
    // The master's zone is cleared first, so a configuration without one leaves none drawn.
    m_master->setPolygon(false, false, {}, false);
    const ConfigNode config = ConfigNode::root(Model::instance()->config());
    // Without a configured slave its view takes no room, also before any configuration came.
    if (!config) {
        m_slave->widget()->hide();
        return;
    }
    const ConfigNode slaves = config.child("slaves");
    const ConfigNode slaveAnpr = slaves.child("slaveAnpr");
    bool masterLeft = true;
    // A slave counts only when the mode is "configured" and a slaveAnpr node exists.
    if (PXRMsgStringEqual(slaves.raw("mode"), "configured") && slaveAnpr) {
        m_slavePresent = true;
        const char *position = slaveAnpr.raw("position");
        // No position, or "right" for the slave, puts the master on the left; any other value puts
        // it on the right.
        masterLeft = !position || PXRMsgStringEqual(position, "right");
        // A missing zone reads as 0; each view gets the zone on the side away from the other.
        const int zone = slaveAnpr.number("coveringZone").value_or(0);
        m_master->setCoveringZone(zone, masterLeft);
        m_slave->setCoveringZone(zone, !masterLeft);
    }
    m_slave->widget()->setVisible(m_slavePresent);
    if (m_slavePresent)
        placeSlaveView(masterLeft);
    showSlaveState();
    const int cameraId = Model::instance()->masterPlayer().cameraId();
    for (const ConfigNode &camera : config.child("cameras").children("camera")) {
        const char *id = camera.raw("id");
        // A negative camera id matches no camera, so nothing is loaded.
        if (cameraId >= 0 && id && VideoPacket::cameraNumber(id) == cameraId)
            loadMasterCamera(camera);
    }
}

void WidgetVideoPlayer::placeSlaveView(bool masterLeft)
{
    // Both views are taken out and added back in the new order.
    forEachView([this](WidgetImageBase *view) { m_layoutImages->removeWidget(view->widget()); });
    m_layoutImages->addWidget(masterLeft ? m_master->widget() : m_slave->widget());
    m_layoutImages->addWidget(masterLeft ? m_slave->widget() : m_master->widget());
}

void WidgetVideoPlayer::loadMasterCamera(const ConfigNode &camera)
{
    const QString id = camera.text("id");
    int width = 0;
    int height = 0;
    Model::instance()->cameraSize(id, &width, &height);
    const QImage shown = m_master->image();
    // E.g. a shown 352 × 288 picture with a 704 × 288 camera counts as the same size, so no blank
    // picture replaces it.
    const bool sameSize =
        shown.width() == NarrowPictureWidth ? shown.height() == height : shown.size() == QSize(width, height);
    // A black picture of the camera's size, so that the zone shows before the video does; a size
    // no camera has is not worth gigabytes.
    const bool plausible = width > 0 && height > 0 && width <= MaxCameraSide && height <= MaxCameraSide;
    if (!sameSize && plausible) {
        QImage blank(width, height, QImage::Format_ARGB32_Premultiplied);
        blank.fill(0);
        m_master->setImage(id, blank);
    }
    const ConfigNode zone = camera.child("areaOfInterest");
    if (!zone)
        return;
    QVector<QPoint> points;
    bool rectangle = false;
    // readZone fills the points and tells whether they form a rectangle.
    Model::readZone(zone.get(), points, &rectangle);
    m_master->setPolygon(zone.flag("enabled"), zone.flag("excludingZone"), points, rectangle);
}

void WidgetVideoPlayer::showFrame(WidgetImageBase *view, VideoPlayer &player, RecognitionManager &recognitions,
                                  const VideoFrame &frame)
{
    PXRMsg *speed = nullptr;
    // Live pictures show the latest decision; replayed ones the decision at the picture's time.
    // Both also return the speed message.
    PXRMsg *decision = frame.live ? recognitions.lastDecision(&speed) : recognitions.decisionAt(frame.time, &speed);
    view->setFrame(frame, decision, speed);
    // The next live pictures come at the size the view draws them.
    player.setDisplayBox(view->displayBox());
}

void WidgetVideoPlayer::displayFrame(const VideoFrame &frame)
{
    Model *model = Model::instance();
    showFrame(m_master, model->masterPlayer(), model->masterRecognitions(), frame);
    // In replay the slave follows the master picture's time; live, each sensor plays on its own.
    if (m_slavePresent && model->masterPlayer().state() != VideoPlayer::Live)
        model->slavePlayer().seekToTime(frame.time, frame.position);
    // A position that is not a number would reach the slider as any integer at all.
    if (!std::isfinite(frame.position))
        return;
    m_sliderFromCode = true;
    // E.g. maximum 1000 and position 0.25 give 250; the flag keeps valueChanged from seeking back
    // to the same place.
    ui->sliderPlayback->setValue(int(ui->sliderPlayback->maximum() * frame.position));
    m_sliderFromCode = false;
}

void WidgetVideoPlayer::displaySlaveFrame(const VideoFrame &frame)
{
    showFrame(m_slave, Model::instance()->slavePlayer(), Model::instance()->slaveRecognitions(), frame);
}

void WidgetVideoPlayer::onSlaveConnection(bool connected)
{
    if (!connected)
        m_slave->clearPicture();
    showSlaveState();
}

void WidgetVideoPlayer::showSlaveState()
{
    m_slave->setEmptyText(Model::instance()->slaveSensor().isConnected() ? QString()
                                                                         : tr("Slave sensor not connected"));
}

void WidgetVideoPlayer::on_btnPause_clicked()
{
    Model::instance()->masterPlayer().pause();
    Model::instance()->slavePlayer().pause();
    updateControls();
    keepReco();
}

void WidgetVideoPlayer::on_btnPlay_clicked()
{
    Model::instance()->masterPlayer().play();
    updateControls();
}

void WidgetVideoPlayer::on_btnPreviousImage_clicked()
{
    // The slave is paused and then follows the stepped master frame by frame in displayFrame.
    Model::instance()->slavePlayer().pause();
    Model::instance()->masterPlayer().previousFrame();
    updateControls();
    keepReco();
}

void WidgetVideoPlayer::on_btnNextImage_clicked()
{
    Model::instance()->slavePlayer().pause();
    Model::instance()->masterPlayer().nextFrame();
    updateControls();
    keepReco();
}

void WidgetVideoPlayer::on_sliderPlayback_valueChanged(int value)
{
    if (m_sliderFromCode)
        return;
    Model::instance()->slavePlayer().pause();
    // The inverse of displayFrame's mapping: 250 of 1000 seeks to 0.25.
    Model::instance()->masterPlayer().seek(float(value) / float(ui->sliderPlayback->maximum()));
    updateControls();
    keepReco();
}

void WidgetVideoPlayer::seekToTimestamp(const QDateTime &time)
{
    Model *model = Model::instance();
    model->masterPlayer().pause();
    model->slavePlayer().pause();
    model->masterPlayer().seekToTime(time, 0);
    updateControls();
    // The new playback range is protected at once, so the recognitions shown there stay.
    keepReco();
}

void WidgetVideoPlayer::on_btnRealtime_clicked()
{
    Model *model = Model::instance();
    // Held messages are released only when leaving replay.
    if (model->masterPlayer().state() != VideoPlayer::Live)
        forEachView([](WidgetImageBase *view) { view->releaseMessages(); });
    model->masterPlayer().goLive();
    model->slavePlayer().goLive();
    // A picture replayed from a slave lost meanwhile must not stay as if it were live.
    if (!model->slaveSensor().isConnected())
        onSlaveConnection(false);
    // Live again, no range needs protecting from the purge.
    model->masterRecognitions().clearProtectedRange();
    model->slaveRecognitions().clearProtectedRange();
    updateControls();
}

void WidgetVideoPlayer::on_btnStartRecording_clicked()
{
    const bool live = Model::instance()->masterPlayer().state() == VideoPlayer::Live;
    emit openDialog(live ? QStringLiteral("recording_start") : QStringLiteral("save_video_buffer"));
}

void WidgetVideoPlayer::on_btnDisplayOptions_clicked()
{
    DialogDisplayConfig dialog(this);
    ZyModalRunner::exec(&dialog);
}

void WidgetVideoPlayer::on_checkDisplayGrid_clicked(bool checked)
{
    forEachView([checked](WidgetImageBase *view) { view->setDisplayGrid(checked); });
}

void WidgetVideoPlayer::on_checkDisplayCoveringZone_clicked(bool checked)
{
    forEachView([checked](WidgetImageBase *view) { view->setDisplayCoveringZone(checked); });
}

void WidgetVideoPlayer::on_checkDisplayVideo_clicked(bool checked)
{
    showStillButtons(checked);
    updateControls();
}

void WidgetVideoPlayer::keepReco()
{
    Model *model = Model::instance();
    const std::pair<VideoPlayer *, RecognitionManager *> pairs[] = {
        {&model->masterPlayer(), &model->masterRecognitions()}, {&model->slavePlayer(), &model->slaveRecognitions()}};
    // Each manager protects the range its own player can still replay.
    for (const auto &[player, recognitions] : pairs) {
        QDateTime from, to;
        player->playbackRange(from, to);
        recognitions->setProtectedRange(from, to);
    }
}

void WidgetVideoPlayer::updateControls()
{
    const bool video = AppSettings().displayVideo();
    const VideoPlayer::State state = Model::instance()->masterPlayer().state();
    const bool live = state == VideoPlayer::Live;
    ui->btnRealtime->setVisible(video && !live);
    ui->labelRealtimeEquilibre->setVisible(video && live);
    ui->btnPlay->setVisible(video && state == VideoPlayer::Paused);
    ui->btnPause->setVisible(video && state != VideoPlayer::Paused);
    ui->btnStartRecording->setText(live ? tr("Record real time") : tr("Save video buffer"));
    // Starting is offered only live and when no recording runs; saving the buffer only in replay.
    emit recordingActionsChanged(live && !Model::instance()->recorder().isRecording(), !live);
    forEachView([&](WidgetImageBase *view) { view->setShowFrameTime(video && !live); });
    ui->btnStartRecording->setVisible(video && m_recordButtonAllowed);
    // The casts give the initializer list a single element type.
    for (QWidget *control : {static_cast<QWidget *>(ui->btnPreviousImage), static_cast<QWidget *>(ui->btnNextImage),
                             static_cast<QWidget *>(ui->sliderPlayback)})
        control->setVisible(video);
}

void WidgetVideoPlayer::on_btnImage_clicked()
{
    requestStillPicture("jpeg", QStringLiteral("0"));
}

void WidgetVideoPlayer::on_btnContextImage_clicked()
{
    requestStillPicture("contextJpeg", QString());
}

void WidgetVideoPlayer::requestStillPicture(const char *childName, const QString &cameraId)
{
    const PXRMessage request = pxrMsgWithRoot("getImage");
    const PXRMessage answer(MsgManager::sendRequest(request.get()));
    PXRMsgElement *root = PXRMsgChild(answer.get());
    // No answer at all gets an error of its own, distinct from a refusal.
    if (!answer) {
        ZyDialogs::critical(this, tr("Error"), tr("Unable to get image"), tr("No answer received"));
        return;
    }
    // A status answer to a picture request means it failed.
    if (PXRMsgStringEqual(PXRMsgElementName(root), "answer")) {
        ZyDialogs::critical(this, tr("Error"), tr("Unable to get image"),
                            QString::fromUtf8(PXRPToolAnswerError(answer.get())));
        return;
    }
    PXRMsgElement *picture = PXRMsgElementFirstChild(root, childName);
    // An answer without the asked child is ignored without a message.
    if (!picture)
        return;
    QImage image;
    // Qt detects the format from the bytes; the camera id set is "0" for the jpeg picture and
    // empty for the context picture.
    image.loadFromData(QByteArrayView(static_cast<const char *>(PXRMsgElementContent(picture)),
                                      qsizetype(PXRMsgElementContentSize(picture))));
    m_master->setImage(cameraId, image);
}
