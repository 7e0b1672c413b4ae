// One PXR message shown as a tree of elements and attributes, read-only or edited in place.
#include "PXRMsgTreeWidget.h"

#include "DlgEditAttribute.h"
#include "DlgPXRShowBinaryContent.h"
#include "ZyDialogs.h"
#include "ZyFileReader.h"
#include "ZyFileWriter.h"
#include "ZyLabel.h"
#include "ZyModalRunner.h"
#include "ZyStylesheet.h"
#include "ZyTreeWidgetItem.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMouseEvent>
#include <QSettings>

#include <limits>

namespace {

// Each row stores its element pointer, as a quint64, under kElementRole, and its Kind under
// kKindRole, both in column 0.
const int kElementRole = Qt::UserRole + 1;
const int kKindRole = Qt::UserRole + 2;
// A click counts as hitting a row's remove or add icon only when it was pressed within this many
// pixels of the row's left edge.
const int kIconAreaWidth = 20;
const QColor kAttributeColour(0, 120, 0);

QIcon removeIcon()
{
    return QIcon(":/PXRQt/del");
}

QString utf8(const char *pcszText)
{
    // A null name or value is shown as an empty string instead of being passed to fromUtf8.
    return QString::fromUtf8(pcszText ? pcszText : "");
}

} // namespace

PXRMsgTreeWidget::PXRMsgTreeWidget(QWidget *parent) : ZyTreeWidget(parent)
{
    ZyStylesheet::registerPictures();
    // Double-click is kept for renaming an element or editing an attribute. Expanding on
    // double-click would also fold the row away.
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemClicked, this, &PXRMsgTreeWidget::onItemClicked);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &PXRMsgTreeWidget::onItemDoubleClicked);
}

int PXRMsgTreeWidget::kind(const QTreeWidgetItem *item)
{
    // A null item, or a row without a stored kind, gives 0, which matches none of the row kinds
    // handled by the click handlers.
    return item ? item->data(0, kKindRole).toInt() : 0;
}

PXRMsgElement *PXRMsgTreeWidget::element(const QTreeWidgetItem *item)
{
    if (!item)
        return nullptr;
    return reinterpret_cast<PXRMsgElement *>(quintptr(item->data(0, kElementRole).toULongLong()));
}

void PXRMsgTreeWidget::setMessage(PXRMsg *psMsg, bool editable)
{
    // Headers are set only on the first message, so later calls do not run init2 again.
    if (!m_headersSet) {
        init2({"Element", "Attribute"}, 0);
        header()->setStretchLastSection(true);
        m_headersSet = true;
    }
    // Every element has its content line's widget: each row added to a shown view would place
    // them all again.
    const LayoutHold hold(*this);
    clear();
    m_msg = psMsg;
    if (!psMsg)
        return;
    // A read-only message is always shown without remove icons, add rows or load and clear links,
    // whatever the caller asks for.
    m_editable = editable && !PXRMsgIsReadOnly(psMsg);
    PXRMsgElement *psRoot = PXRMsgChild(psMsg);
    if (!psRoot)
        return;
    auto *row = new ZyTreeWidgetItem;
    // The root row is put in the tree before showElement runs, because setItemWidget in
    // setContentLine only works for an item that is already in the view. The root has no parent,
    // so it gets no remove icon and cannot be removed.
    addTopLevelItem(row);
    showElement(psRoot, row);
    expandAll();
}

void PXRMsgTreeWidget::showElement(PXRMsgElement *psElement, QTreeWidgetItem *item)
{
    auto *row = static_cast<ZyTreeWidgetItem *>(item);
    // Removing the old children first lets the same call both build a new row and rebuild an
    // existing one after a rename, load or clear.
    qDeleteAll(row->takeChildren());
    row->setText(0, utf8(PXRMsgElementName(psElement)));
    row->setData(0, kElementRole, QVariant::fromValue<quint64>(quintptr(psElement)));
    row->setData(0, kKindRole, int(ElementRow));
    if (m_editable && row->parent())
        row->setIcon(0, removeIcon(), QObject::tr("Remove"), false);
    setContentLine(psElement, row);
    const uint32_t count = PXRMsgElementAttributeCount(psElement);
    // Attribute names are taken as Latin-1 and values as UTF-8, matching how the edit methods
    // write them back.
    for (uint32_t i = 0; i < count; ++i) {
        const char *pcszName = PXRMsgElementAttributeName(psElement, i);
        row->addChild(
            newAttributeRow(QString::fromLatin1(pcszName), utf8(PXRMsgElementAttributeValue(psElement, pcszName))));
    }
    // Children end in the order attributes, the add-attribute row, child elements, then the
    // add-element row. addElement and addAttribute depend on this order when they insert.
    if (m_editable)
        row->addChild(newAddRow(AddAttributeRow, tr("Add new attribute..."), QColor(0, 200, 0)));
    for (PXRMsgElement *psChild = PXRMsgElementFirstChild(psElement, nullptr); psChild;
         psChild = PXRMsgElementNextChild(psElement, psChild, nullptr)) {
        auto *childRow = new ZyTreeWidgetItem;
        // Each child row is added to its parent before it is filled, for the same reason as the
        // root row: its content label needs the row to be in the view.
        row->addChild(childRow);
        showElement(psChild, childRow);
    }
    if (m_editable)
        row->addChild(newAddRow(AddElementRow, tr("Add new element..."), QColor(128, 128, 128)));
}

void PXRMsgTreeWidget::rebuild(PXRMsgElement *psElement, QTreeWidgetItem *item)
{
    const LayoutHold hold(*this);
    showElement(psElement, item);
    expandRecursively(indexFromItem(item));
}

void PXRMsgTreeWidget::setContentLine(PXRMsgElement *psElement, QTreeWidgetItem *item)
{
    const uint32_t size = PXRMsgElementContentSize(psElement);
    QString text;
    // The available links follow the state: view and save need data, while load and clear need an
    // editable message.
    if (m_editable && size)
        text = tr("Data (%2 bytes) <a href=\"view\">View</a> ,&nbsp;<a href=\"save\">Save</a> ,&nbsp;"
                  "<a href=\"load\">Load</a> ,&nbsp;<a href=\"clear\">Clear</a> ")
                   .arg(size);
    else if (m_editable)
        text = tr("No data <a href=\"load\">Load</a>");
    else if (size)
        text = tr("Data (%1 bytes) <a href=\"view\">View</a> ,&nbsp;<a href=\"save\">Save</a>  ").arg(size);
    else
        text = tr("No data");
    // The label keeps its row, so onLinkActivated can find the element from the signal's sender.
    auto *label = new ZyLabel(this, item);
    label->setFont(item->font(0));
    label->setText(text);
    connect(label, &QLabel::linkActivated, this, &PXRMsgTreeWidget::onLinkActivated);
    setItemWidget(item, 1, label);
}

ZyTreeWidgetItem *PXRMsgTreeWidget::newAttributeRow(const QString &name, const QString &value)
{
    auto *row = new ZyTreeWidgetItem;
    row->setText(0, name);
    row->setText(1, value);
    row->setData(0, kKindRole, int(AttributeRow));
    row->setRowForeground(kAttributeColour);
    if (m_editable)
        row->setIcon(0, removeIcon(), QObject::tr("Remove"), false);
    return row;
}

ZyTreeWidgetItem *PXRMsgTreeWidget::newAddRow(Kind rowKind, const QString &text, const QColor &colour)
{
    auto *row = new ZyTreeWidgetItem;
    row->setText(0, text);
    QFont italic = row->font(0);
    italic.setItalic(true);
    row->setFont(0, italic);
    row->setRowForeground(colour);
    row->setIcon(0, QIcon(":/PXRQt/add"), text, false);
    row->setData(0, kKindRole, int(rowKind));
    return row;
}

void PXRMsgTreeWidget::mousePressEvent(QMouseEvent *event)
{
    // The icon hit is judged where the button went down, not where the pointer is when the click arrives.
    m_pressPosition = event->position().toPoint();
    ZyTreeWidget::mousePressEvent(event);
}

void PXRMsgTreeWidget::onItemClicked(QTreeWidgetItem *pItem, int col)
{
    if (!m_editable || col != 0 || !pItem || !pItem->parent())
        return;
    // The press position saved in mousePressEvent is tested against the 20-pixel strip that starts
    // at the row's left edge. Clicks elsewhere on the row do nothing.
    const int left = visualItemRect(pItem).left();
    if (m_pressPosition.x() < left || m_pressPosition.x() > left + kIconAreaWidth)
        return;
    switch (kind(pItem)) {
    case ElementRow:
        // The element is destroyed before its row is deleted. Deleting the row also deletes the
        // child rows that pointed into that element.
        PXRMsgElementDestroy(element(pItem));
        delete pItem;
        emit signalMsgChanged();
        break;
    case AttributeRow:
        // The attribute is removed from the element of the parent row, by its Latin-1 name.
        PXRMsgElementRemoveAttribute(element(pItem->parent()), pItem->text(0).toLatin1().constData());
        delete pItem;
        emit signalMsgChanged();
        break;
    case AddElementRow: addElement(pItem); break;
    case AddAttributeRow: addAttribute(pItem); break;
    default: break;
    }
}

QString PXRMsgTreeWidget::askText(const QString &title, const QString &label, const QString &initial)
{
    QInputDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(initial);
    // A cancel returns an empty string, so callers cannot tell a cancel from an empty entry and
    // ignore both.
    if (ZyModalRunner::exec(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

void PXRMsgTreeWidget::addElement(QTreeWidgetItem *addRow)
{
    const QString name = askText(tr("Element"), tr("Enter name :"), QString());
    if (name.isEmpty())
        return;
    QTreeWidgetItem *parentRow = addRow->parent();
    PXRMsgElement *psChild = PXRMsgElementCreate(name.toLatin1().constData());
    PXRMsgElementAddChild(element(parentRow), psChild);
    auto *row = new ZyTreeWidgetItem;
    // Inserting at childCount() - 1 places the new element just before the add-element row, which
    // stays last.
    parentRow->insertChild(parentRow->childCount() - 1, row);
    rebuild(psChild, row);
    emit signalMsgChanged();
}

void PXRMsgTreeWidget::addAttribute(QTreeWidgetItem *addRow)
{
    QString name, value;
    DlgEditAttribute dialog(this);
    if (dialog.edit(name, value) != QDialog::Accepted)
        return;
    QTreeWidgetItem *parentRow = addRow->parent();
    // The Latin-1 bytes are kept so that the same name is used both to set the attribute and to
    // compare it with the existing rows.
    const QByteArray latin1 = name.toLatin1();
    PXRMsgElementSetAttribute(element(parentRow), latin1.constData(), value.toUtf8().constData());
    // A name the element already has replaced that attribute's value: its row shows the new value.
    for (int i = 0; i < parentRow->childCount(); ++i) {
        QTreeWidgetItem *row = parentRow->child(i);
        if (kind(row) == AttributeRow && PXRMsgStringEqual(row->text(0).toLatin1().constData(), latin1.constData())) {
            static_cast<ZyTreeWidgetItem *>(row)->setText(1, value);
            emit signalMsgChanged();
            return;
        }
    }
    // A new attribute goes just before the add-attribute row, after the existing attributes.
    parentRow->insertChild(parentRow->indexOfChild(addRow), newAttributeRow(name, value));
    emit signalMsgChanged();
}

void PXRMsgTreeWidget::onItemDoubleClicked(QTreeWidgetItem *pItem)
{
    if (!m_editable || !pItem)
        return;
    if (kind(pItem) == AttributeRow)
        editAttribute(pItem);
    else if (kind(pItem) == ElementRow)
        renameElement(pItem);
}

void PXRMsgTreeWidget::editAttribute(QTreeWidgetItem *row)
{
    const QString oldName = row->text(0);
    QString name = oldName, value = row->text(1);
    DlgEditAttribute dialog(this);
    if (dialog.edit(name, value) != QDialog::Accepted)
        return;
    PXRMsgElement *psParent = element(row->parent());
    // On a rename, the old attribute is removed before the new one is set, so the element does not
    // keep both names.
    if (name != oldName)
        PXRMsgElementRemoveAttribute(psParent, oldName.toLatin1().constData());
    PXRMsgElementSetAttribute(psParent, name.toLatin1().constData(), value.toUtf8().constData());
    row->QTreeWidgetItem::setText(0, name);
    row->QTreeWidgetItem::setText(1, value);
    emit signalMsgChanged();
}

void PXRMsgTreeWidget::renameElement(QTreeWidgetItem *row)
{
    PXRMsgElement *psElement = element(row);
    // The dialog starts from the current name. An empty answer leaves the element unchanged.
    const QString name = askText(tr("Element name"), tr("Enter name :"), utf8(PXRMsgElementName(psElement)));
    if (name.isEmpty())
        return;
    PXRMsgElementSetName(psElement, name.toLatin1().constData());
    // The whole subtree is rebuilt, so the row and its content label show the new name.
    rebuild(psElement, row);
    emit signalMsgChanged();
}

void PXRMsgTreeWidget::onLinkActivated(const QString &strLink)
{
    auto *label = qobject_cast<ZyLabel *>(sender());
    QTreeWidgetItem *row = label ? label->item() : nullptr;
    PXRMsgElement *psElement = element(row);
    // A sender that is not a ZyLabel, or a label whose row has no element, is ignored.
    if (!psElement)
        return;
    if (strLink == QLatin1String("view")) {
        DlgPXRShowBinaryContent dialog(this);
        dialog.showContent(psElement);
    } else if (strLink == QLatin1String("save")) {
        saveContent(psElement);
    } else if (strLink == QLatin1String("load") && m_editable) {
        if (loadContent(psElement)) {
            rebuild(psElement, row);
            emit signalMsgChanged();
        }
    } else if (strLink == QLatin1String("clear") && m_editable) {
        // Clearing sets the content to zero bytes. The rebuild then shows the "No data" line.
        PXRMsgElementSetContentBinary(psElement, nullptr, 0);
        rebuild(psElement, row);
        emit signalMsgChanged();
    }
}

void PXRMsgTreeWidget::saveContent(PXRMsgElement *psElement)
{
    QString filter = tr("All files (*.*)");
    // When the element's name contains "jpeg" in any case, an image filter is offered ahead of all
    // files.
    if (utf8(PXRMsgElementName(psElement)).contains("jpeg", Qt::CaseInsensitive))
        filter = tr("Image (*.jpg);;") + filter;
    const QString path = ZyDialogs::getSaveFileName(this, "PXRMsgTreeWidgetSave", tr("Save"), filter, QString());
    if (path.isEmpty())
        return;
    // The element outlives the save: its bytes are written where they are.
    const QByteArray content = QByteArray::fromRawData(static_cast<const char *>(PXRMsgElementContent(psElement)),
                                                       qsizetype(PXRMsgElementContentSize(psElement)));
    ZyFileWriter::write(this, path, content, {tr("Error"), tr("Unable to open file")});
}

bool PXRMsgTreeWidget::loadContent(PXRMsgElement *psElement)
{
    // The dialog starts in the folder stored under the LastDataSave setting.
    QFileDialog dialog(this, tr("Load"), QSettings().value("LastDataSave").toString(), "*.*");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ZyModalRunner::exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return false;
    // The largest message the window sends is an application package: no content loaded by
    // hand needs more.
    constexpr qint64 kLargestContent = 100000000;
    const std::optional<QByteArray> bytes =
        ZyFileReader::read(this, dialog.selectedFiles().value(0), kLargestContent,
                           {tr("Error"), tr("Unable to open file"), tr("File is too big")});
    // Content is replaced only when the read succeeded. A file above kLargestContent is refused by
    // the reader, so the size always fits in uint32_t.
    if (bytes)
        PXRMsgElementSetContentBinary(psElement, bytes->constData(), uint32_t(bytes->size()));
    // The result is true only when content was loaded, so the caller rebuilds the row and signals
    // a change only then.
    return bytes.has_value();
}
