// The "Detections" page.
#include "WidgetRecognitions.h"
#include "ui_WidgetRecognitions.h"

#include "DateTimeOrder.h"
#include "DialogRecognitionGroup.h"
#include "Model.h"
#include "RecognitionManager.h"
#include "RecognitionStats.h"
#include "VideoPlayer.h"
#include "WidgetRecognitionPreview.h"
#include "WidgetVideoPlayer.h"
#include "ZyScreenFit.h"
#include "ZyTreeWidgetItem.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// "Now" of the recognitions, the clock their groups were created and aged by.
QDateTime now()
{
    // Replay and aging of the lines are judged against this clock, not the computer's, so the link
    // limits below stay consistent with the groups' own times.
    return Model::instance()->masterRecognitions().now();
}
} // namespace

// The dialog is created once with this page as parent and reused for every group that is opened.
WidgetRecognitions::WidgetRecognitions(QWidget *parent)
    : QWidget(parent), m_dialog(new DialogRecognitionGroup(this)), ui(std::make_unique<Ui::WidgetRecognitions>())
{
    ui->setupUi(this);
    m_container = new QWidget();
    m_layout = new QVBoxLayout(m_container);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The spacer stays the last item, because addPreview always inserts at index 0; lines
    // therefore gather at the top with the newest first.
    m_layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Expanding));
    QPalette palette = m_container->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_container->setPalette(palette);
    m_container->setAutoFillBackground(true);
    ui->scrollArea->setWidget(m_container);
    // The link target is only there to turn the caption into a link; the slot reads nothing from
    // it.
    ui->labelClear->setText(QStringLiteral("<a href='foo'>%1</a>").arg(tr("Clear List")));
    ui->treeStat->init(tr("%nProperty|%nAverage Value|Acceptable Range"), QStringLiteral("treeRecognitionsStat"));
    ui->treeStat->header()->setStretchLastSection(true);
    // Widths kept from another language may be too narrow for this one's captions.
    QHeaderView *header = ui->treeStat->header();
    for (int section = 0; section < header->count(); ++section)
        header->resizeSection(section, qMax(header->sectionSize(section), header->sectionSizeHint(section)));
    // The box is checked and hidden, so every line is filled with details; its state is still
    // saved on destruction.
    ui->checkShowDetails->setChecked(true);
    ui->checkShowDetails->hide();
}

WidgetRecognitions::~WidgetRecognitions()
{
    m_settings.setShowDetails(ui->checkShowDetails->isChecked());
    deleteLines();
    ui->treeStat->clear();
    m_dialog->clear();
    m_dialog->hide();
}

void WidgetRecognitions::setVideoPlayer(WidgetVideoPlayer *player)
{
    m_videoPlayer = player;
}

void WidgetRecognitions::onRecognitionGroupChanged(const RecognitionGroup &group)
{
    // value() gives null for an id with no line yet, in which case a new line is created for the
    // group.
    if (WidgetRecognitionPreview *line = m_lines.value(group.id()))
        updatePreview(line, group);
    else
        addPreview(group);
}

void WidgetRecognitions::onRecognitionGroupsdeleted(const QList<quint32> &listGroupId)
{
    for (quint32 id : listGroupId) {
        // take() removes the id from the map before the widget is deleted, so no dangling pointer
        // stays behind; ids without a line are skipped.
        if (WidgetRecognitionPreview *line = m_lines.take(id))
            delete line;
    }
}

void WidgetRecognitions::addPreview(const RecognitionGroup &group)
{
    auto *line = new WidgetRecognitionPreview();
    m_layout->insertWidget(0, line);
    connect(line, &WidgetRecognitionPreview::timestampClicked, this, &WidgetRecognitions::onTimestampClicked);
    connect(line, &WidgetRecognitionPreview::viewRecognitionGroupClicked, this,
            &WidgetRecognitions::onViewRecognitionGroupClicked);
    line->setAutoFillBackground(true);
    // The layout count includes the spacer, so the first line gives count 2 (Base), the second 3
    // (AlternateBase), and so on; the colours follow the current count, not the group.
    line->setBackgroundRole(m_layout->count() % 2 == 0 ? QPalette::Base : QPalette::AlternateBase);
    updatePreview(line, group);
}

bool WidgetRecognitions::isViewable(const RecognitionGroup &group) const
{
    const QDateTime first = group.firstTime();
    // A group without a first time has nothing to seek to, so it gets no link.
    if (!first.isValid())
        return false;
    const VideoPlayer &player = Model::instance()->masterPlayer();
    // Live: the link stays only for groups first seen within the last 60 s, e.g. now 12:00:00
    // keeps those after 11:59:00.
    if (player.state() == VideoPlayer::Live)
        return first > now().addSecs(-60);
    QDateTime from, to;
    player.playbackRange(from, to);
    // Replay: the first time must lie between the ends of the playback range, in the order
    // DateTimeOrder::before gives.
    return DateTimeOrder::before(from, first) && DateTimeOrder::before(first, to);
}

void WidgetRecognitions::updatePreview(WidgetRecognitionPreview *line, const RecognitionGroup &group)
{
    line->update(group, ui->checkShowDetails->isChecked(), isViewable(group));
    // For an existing line this reinserts the same pointer under the same id; for a new one it
    // registers it.
    m_lines.insert(group.id(), line);
}

void WidgetRecognitions::deleteLines()
{
    qDeleteAll(m_lines);
    m_lines.clear();
}

void WidgetRecognitions::refresh()
{
    deleteLines();
    Model *model = Model::instance();
    // Master groups come before slave groups; the stable sort keeps that order among equal
    // creation times. Sorted oldest first and each inserted at the top, the newest ends up first.
    QList<RecognitionGroup> groups = model->masterRecognitions().groups() + model->slaveRecognitions().groups();
    std::stable_sort(groups.begin(), groups.end(), [](const RecognitionGroup &a, const RecognitionGroup &b) {
        return DateTimeOrder::before(a.creationTime(), b.creationTime());
    });
    for (const RecognitionGroup &group : groups)
        addPreview(group);
}

void WidgetRecognitions::updateViewLinks()
{
    // In replay the links keep what update() set from the playback range.
    if (Model::instance()->masterPlayer().state() != VideoPlayer::Live)
        return;
    // E.g. a 30000 ms buffer and now 12:00:30 give limit 12:00:00; only lines after it keep their
    // link.
    const QDateTime limit = now().addMSecs(-qint64(m_settings.videoBufferDurationMs()));
    for (WidgetRecognitionPreview *line : std::as_const(m_lines))
        line->setViewable(DateTimeOrder::before(limit, line->time()));
}

void WidgetRecognitions::clear()
{
    deleteLines();
    ui->treeStat->clear();
    m_dialog->clear();
    m_dialog->hide();
}

void WidgetRecognitions::on_labelClear_linkActivated()
{
    // The limit lies five seconds after now, so groups of the last moments also fall before it;
    // the list is then rebuilt from what remains.
    const QDateTime limit = now().addSecs(5);
    Model::instance()->masterRecognitions().purgeBefore(limit);
    Model::instance()->slaveRecognitions().purgeBefore(limit);
    refresh();
}

void WidgetRecognitions::on_checkShowDetails_stateChanged()
{
    refresh();
}

void WidgetRecognitions::onTimestampClicked(const QDateTime &dt)
{
    if (m_videoPlayer)
        m_videoPlayer->seekToTimestamp(dt);
}

void WidgetRecognitions::onViewRecognitionGroupClicked(quint32 uGroupId)
{
    m_dialog->setRecognitionGroup(uGroupId);
    // The dialog is fitted to the screen only when it appears, so one already open keeps the place
    // and size the user gave it.
    if (!m_dialog->isVisible())
        ZyScreenFit::fit(m_dialog);
    m_dialog->show();
    m_dialog->raise();
}

void WidgetRecognitions::updateStats()
{
    RecognitionStats stats;
    ui->treeStat->setVisible(true);
    // One collector is used for both managers, so the averages span master and slave decisions.
    const auto add = [&stats](PXRMsg *decision) { stats.add(decision); };
    Model::instance()->masterRecognitions().accumulateStats(add);
    Model::instance()->slaveRecognitions().accumulateStats(add);
    // With no decision at all, the rows are removed instead of showing averages of nothing.
    if (stats.count() == 0) {
        ui->treeStat->clear();
        return;
    }
    setStatRow(0, tr("Reliability"), stats.averageReliability(), 80, 100);
    setStatRow(1, tr("Plate width"), stats.averagePlateWidth(), 100, 160);
    setStatRow(2, tr("Plate angle"), stats.averagePlateAngle(), 0, 2);
    setStatRow(3, tr("Plate occurence"), stats.averageOccurrence(), 4, 100);
}

void WidgetRecognitions::setStatRow(int row, const QString &caption, float value, double minimum, double maximum)
{
    // Rows are created on demand, so the first call after a clear builds them again.
    while (ui->treeStat->topLevelItemCount() < row + 1)
        ui->treeStat->addTopLevelItem(new ZyTreeWidgetItem());
    auto *item = static_cast<ZyTreeWidgetItem *>(ui->treeStat->topLevelItem(row));
    item->setValue(0, caption, QString());
    item->setValue(1, QString::number(value, 'f', 1), QString());
    item->setValue(2, QStringLiteral("%1-%2").arg(QString::number(minimum, 'g'), QString::number(maximum, 'g')),
                   QString());
    // E.g. a reliability of 75.3 against the range "80-100" is shown in red; 'g' prints the limits
    // without trailing zeros.
    item->setForeground(1, value < minimum || value > maximum ? Qt::red : Qt::black);
}
