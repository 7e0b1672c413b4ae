// Draws the captions of the settings tree: one too long for its column is cut where it still
// reads apart from its siblings, which often begin or end alike ("Min ... for static decision").
#pragma once

#include <QStyledItemDelegate>

class CaptionDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The caption as shown in that room: whole when it fits, else cut in the middle, at the end or
    // at the start, the first way that no sibling cut the same way reads alike.
    static QString shown(const QString &caption, const QStringList &siblings, int room, const QFontMetrics &metrics);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
