// A row's height from its item, its cells' widths from their contents.
#include "ZyRowHeightDelegate.h"

#include <QApplication>
#include <QStyle>

QSize ZyRowHeightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize given = index.data(Qt::SizeHintRole).toSize();
    // The base takes a hint as it stands, a width left open (-1) included.
    if (given.width() >= 0 || given.height() < 0)
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QStyle *style = cell.widget != nullptr ? cell.widget->style() : QApplication::style();
    return {style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), cell.widget).width(), given.height()};
}
