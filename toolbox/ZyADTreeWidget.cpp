// A list whose rows are added and removed by clicking icons at the left of the rows.
#include "ZyADTreeWidget.h"

#include "ZyADTreeWidgetItem.h"
#include "ZyStylesheet.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {
// Width in pixels, from the left edge of a row's rectangle, within which a press counts as a click
// on that row's add or remove icon.
const int kActionIconWidth = 20;
}

ZyADTreeWidget::ZyADTreeWidget(QWidget *parent) : ZyTreeWidget(parent)
{
    ZyStylesheet::registerPictures();
    connect(this, &QTreeWidget::itemClicked, this, &ZyADTreeWidget::onItemClicked);
}

void ZyADTreeWidget::initAD(const QStringList &titles, bool withAddRow, const QString &text)
{
    // Clearing drops every row, an add row from an earlier call included, so calling this again
    // leaves at most one add row.
    init2(titles, 0);
    clear();
    m_withAddRow = withAddRow;
    if (columnCount() == 1)
        header()->setStretchLastSection(true);
    if (withAddRow)
        addTopLevelItem(new ZyADTreeWidgetItem(false, ZyADTreeWidgetItem::AddRow, text));
}

// The add row, when kept, sits at the end of the top-level rows, so it is taken out and appended
// again after the new row to stay last.
void ZyADTreeWidget::addItem(ZyADTreeWidgetItem *item)
{
    if (!m_withAddRow || topLevelItemCount() == 0) {
        addTopLevelItem(item);
        return;
    }
    QTreeWidgetItem *addRow = takeTopLevelItem(topLevelItemCount() - 1);
    addTopLevelItem(item);
    addTopLevelItem(addRow);
}

void ZyADTreeWidget::addItems(const QList<ZyADTreeWidgetItem *> &items)
{
    const bool sorted = isSortingEnabled();
    setSortingEnabled(false);
    // Null when there is no add row to move, so only the new rows are appended.
    QTreeWidgetItem *addRow =
        m_withAddRow && topLevelItemCount() > 0 ? takeTopLevelItem(topLevelItemCount() - 1) : nullptr;
    addTopLevelItems({items.begin(), items.end()});
    if (addRow != nullptr)
        addTopLevelItem(addRow);
    // Restores whatever sorting state the view had before, rather than always turning sorting on.
    setSortingEnabled(sorted);
}

void ZyADTreeWidget::mousePressEvent(QMouseEvent *event)
{
    // The icon hit is judged where the button went down, not where the cursor is later.
    m_pressPosition = event->position().toPoint();
    ZyTreeWidget::mousePressEvent(event);
}

// Only column 0 and only a press within the icon strip counts: with a row whose rectangle starts
// at x 0, a press at x 15 emits, one at x 25 does nothing. An add row reports its parent row,
// which is null for a top-level add row; plain rows emit nothing.
void ZyADTreeWidget::onItemClicked(QTreeWidgetItem *pItem, int column)
{
    auto *row = dynamic_cast<ZyADTreeWidgetItem *>(pItem);
    if (!row || column != 0)
        return;
    const QRect rect = visualItemRect(row);
    if (m_pressPosition.x() < rect.left() || m_pressPosition.x() > rect.left() + kActionIconWidth)
        return;
    if (row->rowType() == ZyADTreeWidgetItem::AddRow)
        emit signalAdd(dynamic_cast<ZyADTreeWidgetItem *>(row->parent()));
    else if (row->rowType() == ZyADTreeWidgetItem::RemovableRow)
        emit signalDel(row);
}
