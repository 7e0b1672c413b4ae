// Draws the captions of the settings tree, cut where they read apart from their siblings.
#include "CaptionDelegate.h"

#include <QApplication>
#include <QStyle>

namespace {

// Lists longer than this are entries named by their ids, which tell them apart at their start.
const int kMostComparedSiblings = 100;

} // namespace

// Take "Min char width for static decision" beside "Min plate width for static decision". A middle
// cut may give both "Min…decision", so that mode is rejected and the end cut "Min char…" is tried
// next. Siblings equal to the caption are ignored. When all three modes clash, the middle cut is
// used anyway.
QString CaptionDelegate::shown(const QString &caption, const QStringList &siblings, int room,
                               const QFontMetrics &metrics)
{
    if (metrics.horizontalAdvance(caption) <= room)
        return caption;
    for (const Qt::TextElideMode mode : {Qt::ElideMiddle, Qt::ElideRight, Qt::ElideLeft}) {
        const QString cut = metrics.elidedText(caption, mode, room);
        const bool alike = std::any_of(siblings.begin(), siblings.end(), [&](const QString &sibling) {
            return sibling != caption && metrics.elidedText(sibling, mode, room) == cut;
        });
        if (!alike)
            return cut;
    }
    return metrics.elidedText(caption, Qt::ElideMiddle, room);
}

void CaptionDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QAbstractItemModel *model = index.model();
    const int count = model->rowCount(index.parent());
    const QStyle *style = option->widget != nullptr ? option->widget->style() : QApplication::style();
    // The room is the cell width less the focus-frame margin plus one pixel, taken on each side.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1);
    const int room = option->rect.width() - margins;
    // Captions that fit, and lists above kMostComparedSiblings, keep the base class's text. This
    // avoids eliding every sibling for each painted cell.
    if (count > kMostComparedSiblings || option->fontMetrics.horizontalAdvance(option->text) <= room)
        return;
    QStringList siblings;
    for (int row = 0; row < count; ++row)
        if (row != index.row())
            siblings << model->index(row, index.column(), index.parent()).data().toString();
    option->text = shown(option->text, siblings, room, option->fontMetrics);
}
