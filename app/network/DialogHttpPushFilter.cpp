// The messages an HTTP push server receives, ticked in a tree of what the sensor pushes.
#include "DialogHttpPushFilter.h"
#include "ui_DialogHttpPushFilter.h"

#include "Model.h"

namespace {

// Null is returned as an empty string when the schema element has no name attribute.
QString nameOf(PXRMsgElement *schemaElement)
{
    return QString::fromUtf8(PXRMsgElementAttributeValue(schemaElement, "name"));
}

// Each item can be ticked and starts unticked. The tree, or the parent item it is added to, takes
// it over.
QTreeWidgetItem *uncheckedItem(const QString &name)
{
    auto *item = new QTreeWidgetItem(QStringList{name});
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

// The messages whose parts can be chosen one by one.
bool hasChoosableParts(const QString &message)
{
    // Only these two messages get one child item per part; every other message is ticked only as a
    // whole.
    return message == QLatin1String("anpr") || message == QLatin1String("dgpr");
}

} // namespace

DialogHttpPushFilter::DialogHttpPushFilter(QWidget *parent) : QDialog(parent), ui(new Ui::DialogHttpPushFilter)
{
    ui->setupUi(this);
    fillTree();
    ui->treeWidget->expandAll();
}

DialogHttpPushFilter::~DialogHttpPushFilter() = default;

void DialogHttpPushFilter::fillTree()
{
    const SchemaDoc &schema = Model::instance()->schemaDoc();
    const std::vector<PXRMsgElement *> messages =
        schema.appInfo({QStringLiteral("asynchronous"), QStringLiteral("serverToClient")}, {QStringLiteral("nonWeb")});
    for (PXRMsgElement *message : messages) {
        const QString name = nameOf(message);
        // The sensor's traces are never pushed over HTTP.
        if (name == QLatin1String("trace") || name == QLatin1String("traces"))
            continue;
        QTreeWidgetItem *item = uncheckedItem(name);
        // The parts are the schema's child elements of the message, in schema order.
        if (hasChoosableParts(name))
            for (PXRMsgElement *part : schema.childElements(message))
                item->addChild(uncheckedItem(nameOf(part)));
        ui->treeWidget->addTopLevelItem(item);
    }
}

void DialogHttpPushFilter::setFilter(const QString &filter)
{
    m_filter = filter;
    // Split without skipping empty parts. Empty pieces match no item, so they tick nothing.
    const QStringList pieces = filter.split(QLatin1Char(','));
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem *message = ui->treeWidget->topLevelItem(i);
        if (pieces.contains(message->text(0))) {
            // Ticking the message also ticks all of its parts, through on_treeWidget_itemChanged.
            message->setCheckState(0, Qt::Checked);
            continue;
        }
        for (int j = 0; j < message->childCount(); ++j) {
            QTreeWidgetItem *part = message->child(j);
            // A single part is named as "message/part". The slot then marks its message as partly
            // or fully ticked.
            if (pieces.contains(message->text(0) + QLatin1Char('/') + part->text(0)))
                part->setCheckState(0, Qt::Checked);
        }
    }
    // The ticks as the text left them, so getFilter can tell whether the user changed anything.
    // For example, "anpr,anpr" gives ["anpr"].
    m_tickedAtStart = tickedPieces();
}

QString DialogHttpPushFilter::getFilter() const
{
    const QStringList ticked = tickedPieces();
    // Unchanged ticks return the text exactly as given, with its order, duplicates and unknown
    // pieces.
    if (ticked == m_tickedAtStart)
        return m_filter;
    // The sensor may know pieces that this schema does not: they stay where they were.
    QStringList pieces;
    QStringList placed;
    // Unknown pieces stay in place. A known piece stays only if it is still ticked, and only once.
    // If all parts of anpr end up ticked, "anpr/new" is dropped and "anpr" is appended.
    for (const QString &piece : m_filter.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!offers(piece)) {
            pieces << piece;
        } else if (ticked.contains(piece) && !placed.contains(piece)) {
            pieces << piece;
            placed << piece;
        }
    }
    for (const QString &piece : ticked)
        if (!placed.contains(piece))
            pieces << piece;
    return pieces.join(QLatin1Char(','));
}

QStringList DialogHttpPushFilter::tickedPieces() const
{
    QStringList pieces;
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *message = ui->treeWidget->topLevelItem(i);
        // A fully ticked message counts by its name alone; its parts are not listed.
        if (message->checkState(0) == Qt::Checked) {
            pieces << message->text(0);
            continue;
        }
        // A partly ticked or unticked message adds each of its ticked parts as "message/part".
        for (int j = 0; j < message->childCount(); ++j)
            if (message->child(j)->checkState(0) == Qt::Checked)
                pieces << message->text(0) + QLatin1Char('/') + message->child(j)->text(0);
    }
    return pieces;
}

bool DialogHttpPushFilter::offers(const QString &piece) const
{
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *message = ui->treeWidget->topLevelItem(i);
        if (piece == message->text(0))
            return true;
        for (int j = 0; j < message->childCount(); ++j)
            if (piece == message->text(0) + QLatin1Char('/') + message->child(j)->text(0))
                return true;
    }
    return false;
}

// Every change passes down a full state and up a summary of the siblings; each change made here
// comes back through this slot for the item it changed.
void DialogHttpPushFilter::on_treeWidget_itemChanged(QTreeWidgetItem *item, int)
{
    if (item == nullptr)
        return;
    const Qt::CheckState state = item->checkState(0);
    // Only Checked and Unchecked are passed down. A partial state comes from the children
    // themselves, so they are left as they are.
    if (state != Qt::PartiallyChecked)
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(0, state);
    QTreeWidgetItem *parent = item->parent();
    if (parent == nullptr)
        return;
    // Counts the fully ticked siblings. Setting the parent's state re-enters this slot for the
    // parent, so the summary climbs to the top level.
    int checked = 0;
    for (int i = 0; i < parent->childCount(); ++i)
        checked += parent->child(i)->checkState(0) == Qt::Checked ? 1 : 0;
    if (checked == parent->childCount())
        parent->setCheckState(0, Qt::Checked);
    else if (checked == 0)
        parent->setCheckState(0, Qt::Unchecked);
    else
        parent->setCheckState(0, Qt::PartiallyChecked);
}
