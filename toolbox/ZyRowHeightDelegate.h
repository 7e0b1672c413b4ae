// The item delegate of the toolbox's lists: a row's height as its item sets it, its width from
// what the cell shows, so that a column fitted to its contents shows them whole.
#pragma once

#include <QStyledItemDelegate>

class ZyRowHeightDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
