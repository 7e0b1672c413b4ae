// The detail window of one passage.
#include "DialogRecognitionGroup.h"
#include "ui_DialogRecognitionGroup.h"

#include "DlgMsg.h"
#include "Model.h"
#include "MsgManager.h"
#include "PXRQt.h"
#include "RecognitionFields.h"
#include "RecognitionGroup.h"
#include "RecognitionManager.h"
#include "ZyDialogs.h"
#include "ZyFileWriter.h"
#include "ZyScreenFit.h"
#include "ZyTreeWidgetItem.h"

#include <QCloseEvent>
#include <QLabel>

#include <algorithm>

using F = RecognitionFields;

namespace {
// The order matches the header names passed to init in the constructor; a new column must be added
// in both places.
enum Column {
    ColDate,
    ColTime,
    ColType,
    ColDecision,
    ColContext,
    ColReliability,
    ColDirection,
    ColPlateSize,
    ColPlateAngle,
    ColOccurrence,
    ColBackground,
    ColMsg,
    ColSaveImage
};
// Where a row keeps the position of its message in the group's list (-1 for the speed row).
constexpr int PositionRole = Qt::UserRole + 1;

// A name proposed from sensor texts must stay a name: separators would change the folder.
QString safeName(QString name)
{
    // For example, "AB/12" becomes "AB_12".
    for (QChar &c : name) {
        if (c == '/' || c == '\\' || c.category() == QChar::Other_Control)
            c = '_';
    }
    return name;
}

// Returns an empty string for a message without a valid date, so the proposed file name then
// starts with "_".
QString dateText(PXRMsg *message)
{
    const QDateTime date = MsgManager::getDate(message);
    return date.isValid() ? date.toString(QStringLiteral("yyyyMMdd_hhmmss")) : QString();
}
// A sensor's text wider than this elides; the row's tooltip holds it whole.
const int kWidestColumn = 250;

} // namespace

DialogRecognitionGroup::DialogRecognitionGroup(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::DialogRecognitionGroup>())
{
    ui->setupUi(this);
    ui->treeReco->init(tr("%iDate|%nTime|%nType|Decision|Context|Reliability|Direction|Plate Size|Plate Angle|"
                          "Plate Occurrence|Background colour|%nPXRMsg|%nSave image"),
                       QStringLiteral("treeDialogReco"));
    ui->treeReco->header()->setStretchLastSection(true);
    ui->checkDrawPlateRect->setChecked(ui->widgetImage->drawPlateRect());
    ZyScreenFit::restoreGeometry(this, m_settings.dialogGeometry(QStringLiteral("DialogRecognitionGroup")));
    ui->splitter->restoreState(m_settings.splitterRecognitionGroupState());
    const QList<int> sizes = ui->splitter->sizes();
    // A second part narrower than 10 pixels is treated as unset.
    if (sizes.size() > 1 && sizes.at(1) < 10) {
        // Before the first showing the parts have no size yet: share the window's height.
        const int total = sizes.at(0) + sizes.at(1) > 0 ? sizes.at(0) + sizes.at(1) : height();
        // The total is split in two: sizes {0, 0} with a height of 601 give {300, 301}.
        ui->splitter->setSizes({total / 2, total - total / 2});
    }
    // The context image and its labels stay hidden until a row whose message has a context is made
    // current.
    ui->widgetImageContext->hide();
    ui->labelReco->hide();
    ui->labelContext->hide();
    ui->widgetSignature->hide();
    // A group may belong to either manager, so both are followed, just as group() searches both.
    for (RecognitionManager *manager :
         {&Model::instance()->masterRecognitions(), &Model::instance()->slaveRecognitions()}) {
        connect(manager, &RecognitionManager::recognitionGroupsdeleted, this,
                &DialogRecognitionGroup::onRecognitionGroupsdeleted);
        connect(manager, &RecognitionManager::recognitionGroupChanged, this,
                &DialogRecognitionGroup::onRecognitionGroupChanged);
    }
}

DialogRecognitionGroup::~DialogRecognitionGroup() = default;

// The group is looked up by id on each call rather than kept as a pointer, so a deleted group
// yields null. The master manager is searched first, and an id of 0 means no group.
const RecognitionGroup *DialogRecognitionGroup::group() const
{
    if (m_groupId == 0)
        return nullptr;
    const RecognitionGroup *found = Model::instance()->masterRecognitions().groupById(m_groupId);
    return found != nullptr ? found : Model::instance()->slaveRecognitions().groupById(m_groupId);
}

// Passing a null item to the selection handler blanks the image and hides the plate-rectangle
// check.
void DialogRecognitionGroup::clear()
{
    m_groupId = 0;
    ui->treeReco->clear();
    m_messages.clear();
    m_speed = SharedMsg();
    on_treeReco_currentItemChanged(nullptr);
    ui->labelSpeed->hide();
    ui->widgetSignature->hide();
}

// An id that neither manager knows leaves the dialog empty, with the id back at 0.
void DialogRecognitionGroup::setRecognitionGroup(quint32 groupId)
{
    // Rows carry their save links: the shown list places them once, when it is filled.
    const ZyTreeWidget::LayoutHold hold(*ui->treeReco);
    clear();
    m_groupId = groupId;
    if (const RecognitionGroup *found = group())
        fill(*found);
    else
        m_groupId = 0;
}

void DialogRecognitionGroup::onRecognitionGroupChanged(const RecognitionGroup &changed)
{
    if (m_groupId == 0 || changed.id() != m_groupId)
        return;
    // A message that joins in front moves the others: refill, and keep the operator's row.
    QTreeWidgetItem *currentItem = ui->treeReco->currentItem();
    const SharedMsg current(messageOf(currentItem));
    // The speed row stores position -1 and so has no message; a current item with no message
    // therefore means the speed row.
    const bool onSpeed = currentItem != nullptr && !current;
    setRecognitionGroup(changed.id());
    if (!current && !onSpeed)
        return;
    // Rows are matched by message pointer. When the speed row was current, the null pointer
    // matches the refilled speed row, which is the only row without a message. If nothing matches,
    // the row chosen by fill stays current.
    for (int row = 0; row < ui->treeReco->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = ui->treeReco->topLevelItem(row);
        if (messageOf(item) == current.get()) {
            ui->treeReco->setCurrentItem(item);
            return;
        }
    }
}

// m_messages keeps each message at the index stored in its row's PositionRole. The first row whose
// kind has selectFirst set becomes current, so with the rows New then Trigger result, Trigger
// result is selected.
void DialogRecognitionGroup::fill(const RecognitionGroup &shown)
{
    ui->widgetSignature->hide();
    const QList<PXRMsg *> messages = shown.allMessages();
    for (PXRMsg *message : messages)
        m_messages.emplace_back(message);
    m_speed = SharedMsg(shown.speed());
    QTreeWidgetItem *first = nullptr;
    for (int position = 0; position < messages.size(); ++position) {
        auto *item = new ZyTreeWidgetItem();
        ui->treeReco->addTopLevelItem(item);
        if (fillRow(item, messages.at(position), position) && first == nullptr)
            first = item;
    }
    // The speed row is added after all the message rows, so the positions of the message rows are
    // unaffected.
    ui->labelSpeed->setVisible(shown.hasSpeed());
    if (shown.hasSpeed())
        fillSpeed(shown.speed());
    // The columns are fitted only after every row, the speed row included, has its text.
    ui->treeReco->fitColumns(kWidestColumn);
    ui->treeReco->setCurrentItem(first);
    // The explicit call clears the image even when setting a null current item changes nothing.
    if (first == nullptr)
        on_treeReco_currentItemChanged(nullptr);
}

// Returns whether this row may be the one first selected. A "decision" or "noPlate" element is
// named after its root as well: "decision" under "anpr" gives "anpr_decision". Any other name,
// such as "new", is used alone. An unknown type shows "root / name" and returns false.
bool DialogRecognitionGroup::fillRow(ZyTreeWidgetItem *item, PXRMsg *message, int position)
{
    enum class Values { None, Decision, Classification, Signature };
    static const struct {
        const char *type;
        const char *caption;
        Values values;
        bool selectFirst;
    } kinds[] = {
        {"new", QT_TR_NOOP("New"), Values::None, false},
        {"triggerResult_decision", QT_TR_NOOP("Trigger result"), Values::Decision, true},
        {"triggerResult_noPlate", QT_TR_NOOP("Trigger result"), Values::None, true},
        {"anpr_decision", QT_TR_NOOP("ANPR Decision"), Values::Decision, true},
        {"dgpr_decision", QT_TR_NOOP("DGPR Decision"), Values::Decision, true},
        {"decision_dg", QT_TR_NOOP("DGPR Decision"), Values::Decision, true},
        {"classification_decision", QT_TR_NOOP("Classification Decision"), Values::Classification, true},
        {"signature_decision", QT_TR_NOOP("Signature Decision"), Values::Signature, true},
        {"end", QT_TR_NOOP("End"), Values::None, false},
    };
    // The position is stored in the type column's data and read back by messageOf.
    item->setData(ColType, PositionRole, position);
    const QDateTime date = MsgManager::getDate(message);
    if (date.isValid()) {
        item->setValue(ColDate, date, QStringLiteral("dd/MM/yyyy"));
        item->setValue(ColTime, date, QStringLiteral("HH:mm:ss.zzz"));
    }
    const QString root = F::name(F::root(message));
    PXRMsgElement *element = F::first(message);
    const QString name = F::name(element);
    const QString type = name == "decision" || name == "noPlate" ? root + "_" + name : name;
    // Every row links to the viewer. Only types ending in "_decision", classification and
    // signature ones included, get the Recognition save link, plus Context when a contextJpeg
    // child exists. A link target such as "3-context" is split again by onSaveLinkClicked.
    addLinks(item, ColMsg, {QStringLiteral("<a href='%1-view'>%2</a>").arg(position).arg(tr("View..."))});
    if (type.endsWith("_decision")) {
        QStringList links{QStringLiteral("<a href='%1-reco'>%2</a>").arg(position).arg(tr("Recognition"))};
        if (PXRMsgElementFirstChild(element, "contextJpeg") != nullptr)
            links << QStringLiteral("<a href='%1-context'>%2</a>").arg(position).arg(tr("Context"));
        addLinks(item, ColSaveImage, links);
    }
    const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto &k) { return type == k.type; });
    if (kind == std::end(kinds)) {
        item->setText(ColType, element != nullptr ? root + " / " + name : root);
        return false;
    }
    item->setText(ColType, tr(kind->caption));
    if (kind->values == Values::Decision) {
        fillDecisionColumns(item, message);
    } else if (kind->values == Values::Classification) {
        item->setText(ColDecision,
                      tr("class %1 (%2)").arg(F::text(element, "classNumber"), F::text(element, "vehicleType")));
        item->setText(ColReliability, QStringLiteral("%1%").arg(F::text(element, "reliability")));
    } else if (kind->values == Values::Signature) {
        item->setText(ColDecision, F::text(element, "plate"));
        // The signature links belong to the whole dialog, so the last signature row that carries
        // data decides which position they point to.
        showSignatureLinks(element, position);
    }
    return kind->selectFirst;
}

void DialogRecognitionGroup::showSignatureLinks(PXRMsgElement *element, int position)
{
    if (PXRMsgElementFirstChild(element, "signatureData") == nullptr)
        return;
    // The target is the bare position with no action, as linkedMessage expects.
    const QString link = QStringLiteral("<a href=\"%1\">%2</a>");
    ui->widgetSignature->show();
    ui->labelSaveSignature->setText(link.arg(position).arg(tr("Save signature...")));
    ui->labelCompareSignature->setText(link.arg(position).arg(tr("Compare signature with...")));
}

// The reliability combines the overall value with one entry per char element. Overall "87" and
// chars "90", missing and "85" give "87% ( 90% ? 85% )".
void DialogRecognitionGroup::fillDecisionColumns(ZyTreeWidgetItem *item, PXRMsg *message)
{
    PXRMsgElement *element = F::first(message);
    item->setText(ColDecision, F::text(element, "plate"));
    item->setText(ColContext, F::text(element, "context"));
    QString reliability;
    if (!F::text(element, "reliability").isEmpty())
        reliability = QStringLiteral("%1%").arg(F::text(element, "reliability"));
    PXRMsgElement *perCharacter = PXRMsgElementFirstChild(element, "reliabilityPerCharacter");
    if (perCharacter != nullptr && PXRMsgElementFirstChild(perCharacter, "char") != nullptr) {
        reliability += QStringLiteral(" ( ");
        for (PXRMsgElement *c = PXRMsgElementFirstChild(perCharacter, "char"); c != nullptr;
             c = PXRMsgElementNextChild(perCharacter, c, "char")) {
            const QString value = F::text(c, "reliability");
            reliability += value.isEmpty() ? QStringLiteral("? ") : QStringLiteral("%1% ").arg(value);
        }
        reliability += ')';
    }
    item->setText(ColReliability, reliability);
    if (F::has(element, "direction"))
        item->setText(ColDirection, F::text(element, "direction"));
    // The size is shown when either dimension is present; each comes from Model::scaleCoordinate,
    // with the second argument set to width or height.
    if (F::has(element, "width") || F::has(element, "height")) {
        item->setText(ColPlateSize, QStringLiteral("%1x%2")
                                        .arg(Model::scaleCoordinate(message, "width", true))
                                        .arg(Model::scaleCoordinate(message, "height", false)));
    }
    if (F::has(element, "sinus"))
        item->setText(ColPlateAngle, QString::number(F::angleDegrees(element), 'f', 1));
    if (F::has(element, "plateOccurences"))
        item->setText(ColOccurrence, F::text(element, "plateOccurences"));
    if (F::has(element, "plateBackground"))
        item->setText(ColBackground, F::text(element, "plateBackground"));
}

// The label joins whichever parts are present with " - ", for example "92 km/h - interdistance :
// 15 m". The row always shows the instant speed and the speed reliability, even when they are
// empty.
void DialogRecognitionGroup::fillSpeed(PXRMsg *speedMessage)
{
    PXRMsgElement *speed = PXRMsgElementFirstChild(F::root(speedMessage), "speed");
    QStringList parts;
    if (F::has(speed, "instantSpeed_km_h"))
        parts << tr("%1 km/h").arg(F::text(speed, "instantSpeed_km_h"));
    if (F::has(speed, "interdistance_m"))
        parts << tr("interdistance : %1 m").arg(F::text(speed, "interdistance_m"));
    if (F::has(speed, "interdistance_ms"))
        parts << tr("interdistance : %1 ms").arg(F::text(speed, "interdistance_ms"));
    ui->labelSpeed->setText(parts.join(QStringLiteral(" - ")));
    auto *item = new ZyTreeWidgetItem();
    ui->treeReco->addTopLevelItem(item);
    // Position -1 makes messageOf return null, so selecting this row blanks the image; its save
    // link uses "SPEED" in place of a position.
    item->setData(ColType, PositionRole, -1);
    item->setText(ColType, tr("Speed"));
    item->setText(ColDecision, tr("%1 km/h").arg(F::text(speed, "instantSpeed_km_h")));
    item->setText(ColReliability, QStringLiteral("%1 %").arg(F::text(speed, "reliability_speed")));
    addLinks(item, ColMsg, {QStringLiteral("<a href='SPEED-pxrmsg'>%1</a>").arg(tr("Save..."))});
}

void DialogRecognitionGroup::addLinks(QTreeWidgetItem *item, int column, const QStringList &links)
{
    // setItemWidget hands the label to the tree, which deletes it when the row goes, as when clear
    // empties the tree.
    auto *label = new QLabel(links.join(QStringLiteral(", ")));
    label->setTextFormat(Qt::RichText);
    connect(label, &QLabel::linkActivated, this, &DialogRecognitionGroup::onSaveLinkClicked);
    ui->treeReco->setItemWidget(item, column, label);
}

PXRMsg *DialogRecognitionGroup::messageOf(QTreeWidgetItem *item) const
{
    // A null item, the speed row or a position outside m_messages all give null.
    const int position = item != nullptr ? item->data(ColType, PositionRole).toInt() : -1;
    return position >= 0 && size_t(position) < m_messages.size() ? m_messages[size_t(position)].get() : nullptr;
}

void DialogRecognitionGroup::on_treeReco_currentItemChanged(QTreeWidgetItem *current)
{
    // The context parts are hidden first and shown again only when setContext accepts the new
    // message.
    ui->widgetImageContext->hide();
    ui->labelReco->hide();
    ui->labelContext->hide();
    PXRMsg *message = messageOf(current);
    if (message == nullptr) {
        ui->widgetImage->setRecognition(nullptr);
        ui->checkDrawPlateRect->hide();
        return;
    }
    ui->checkDrawPlateRect->show();
    ui->widgetImage->setRecognition(message);
    if (ui->widgetImageContext->setContext(message)) {
        ui->widgetImageContext->show();
        ui->labelReco->show();
        ui->labelContext->show();
    }
}

void DialogRecognitionGroup::on_checkDrawPlateRect_toggled(bool checked)
{
    ui->widgetImage->setDrawPlateRect(checked);
}

void DialogRecognitionGroup::onRecognitionGroupsdeleted(const QList<quint32> &listGroupId)
{
    // Only the deletion of the shown group empties the dialog; the deletion of other groups is
    // ignored.
    if (m_groupId != 0 && listGroupId.contains(m_groupId))
        clear();
}

// The group is checked first: once it has been deleted, the dialog is cleared and no stored
// message is handed out. "SPEED" names the speed message. Any other text must be a decimal index
// below the message count, so "-1" or "x" gives null.
PXRMsg *DialogRecognitionGroup::linkedMessage(const QString &position)
{
    if (group() == nullptr) {
        clear();
        return nullptr;
    }
    if (position == QLatin1String("SPEED"))
        return m_speed.get();
    bool ok = false;
    const uint index = position.toUInt(&ok, 10);
    return ok && index < m_messages.size() ? m_messages[index].get() : nullptr;
}

void DialogRecognitionGroup::onSaveLinkClicked(const QString &strUrl)
{
    // The target is split at its first dash: "3-context" gives position "3" and action "context".
    // Without a dash, left(-1) returns the whole text and the action stays empty, so no branch
    // runs.
    const qsizetype dash = strUrl.indexOf('-');
    const QString action = dash < 0 ? QString() : strUrl.mid(dash + 1);
    PXRMsg *message = linkedMessage(strUrl.left(dash));
    if (message == nullptr)
        return;
    if (action == QLatin1String("pxrmsg")) {
        // The proposed name is the message date followed by the name of its first element.
        saveFile(pxrMsgToByteArray(message), dateText(message) + "_" + F::name(F::first(message)),
                 QStringLiteral("RecognitionGroupReco"), tr("Save a PXRMsg"), tr("PXRMsg (*.pxrmsg)"));
    } else if (action == QLatin1String("view")) {
        DlgMsg viewer(this);
        viewer.exec(message, QString());
    } else if (action == QLatin1String("reco")) {
        // "reco" saves the jpeg child of the decision, and "context" its contextJpeg child; both
        // go through saveContent, which reports a missing image.
        saveContent(message, "jpeg", tr("There is no image in this decision"), QStringLiteral("_decision"),
                    QStringLiteral("RecognitionGroupImage"), tr("Save an image"), tr("Jpeg image (*.jpg)"));
    } else if (action == QLatin1String("context")) {
        saveContent(message, "contextJpeg", tr("There is no context image in this decision"),
                    QStringLiteral("_context"), QStringLiteral("RecognitionGroupImage"), tr("Save an image"),
                    tr("Jpeg image (*.jpg)"));
    }
}

void DialogRecognitionGroup::on_labelSaveSignature_linkActivated(const QString &strI)
{
    // The signature link carries only the position, which linkedMessage checks against the current
    // group.
    if (PXRMsg *message = linkedMessage(strI)) {
        saveContent(message, "signatureData", tr("There is no signature data"), QStringLiteral("_signature"),
                    QStringLiteral("RecognitionGroupSignature"), tr("Save a signature"), tr("Signature (*.sign)"));
    }
}

void DialogRecognitionGroup::on_labelCompareSignature_linkActivated(const QString &)
{
    // Comparing signatures is not offered yet: the link is only shown.
}

void DialogRecognitionGroup::saveContent(PXRMsg *message, const char *child, const QString &missing,
                                         const QString &suffix, const QString &key, const QString &caption,
                                         const QString &filter)
{
    // A message without a first element, or without the requested child, shows the missing text in
    // an error dialog and saves nothing. Otherwise the proposed name is date, plate and suffix, as
    // in "<date>_AB123_decision".
    PXRMsgElement *element = F::first(message);
    if (element == nullptr || PXRMsgElementFirstChild(element, child) == nullptr) {
        ZyDialogs::critical(this, tr("Error"), missing, QString());
        return;
    }
    saveFile(F::content(element, child), dateText(message) + "_" + F::text(element, "plate") + suffix, key, caption,
             filter);
}

void DialogRecognitionGroup::saveFile(const QByteArray &bytes, const QString &name, const QString &key,
                                      const QString &caption, const QString &filter)
{
    // With no remembered folder, only the cleaned name is proposed. A cancelled dialog returns an
    // empty path and nothing is written.
    const QString folder = m_settings.lastSaveRecoDir();
    const QString proposed = folder.isEmpty() ? safeName(name) : folder + "/" + safeName(name);
    const QString path = ZyDialogs::getSaveFileName(this, key, caption, filter, proposed);
    if (path.isEmpty())
        return;
    // The folder of the chosen file, up to its last '/', is remembered for the next save.
    m_settings.setLastSaveRecoDir(path.left(path.lastIndexOf('/')));
    ZyFileWriter::write(this, path, bytes, {tr("Error"), tr("Unable to open file for writing")});
}

void DialogRecognitionGroup::closeEvent(QCloseEvent *event)
{
    // The geometry and splitter are stored at each close. The event is then ignored and the dialog
    // hidden rather than destroyed, so the same window can show another group later.
    m_settings.setDialogGeometry(QStringLiteral("DialogRecognitionGroup"), saveGeometry());
    m_settings.setSplitterRecognitionGroupState(ui->splitter->saveState());
    event->ignore();
    hide();
}
