// What a tree view does for a change of its rows, seen from outside: the rows it measures (to lay
// them out or to find where one is) and the row widgets it places, counted by its delegate; and
// whether each row widget ends on its row.
#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <utility>
#include <vector>

// Installed as the view's delegate, it does what the default one does and counts.
class CountingDelegate : public QStyledItemDelegate
{
public:
    explicit CountingDelegate(QTreeWidget *view) : QStyledItemDelegate(view) { view->setItemDelegate(this); }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override
    {
        ++placed;
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }
    void reset() { measured = placed = 0; }

    mutable qint64 measured = 0;
    mutable qint64 placed = 0;
};

// A view that counts the places of rows it is asked for: placing its row widgets asks for each
// widget's, shown or not.
template <class View>
class PlaceCountingView : public View
{
public:
    QRect visualRect(const QModelIndex &index) const override
    {
        ++asked;
        return View::visualRect(index);
    }

    mutable qint64 asked = 0;
};

// The widgets that rows carry (links, sliders), each with its row.
inline std::vector<std::pair<QTreeWidgetItem *, QWidget *>> rowWidgets(const QTreeWidget *view)
{
    std::vector<std::pair<QTreeWidgetItem *, QWidget *>> widgets;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(view)); *it != nullptr; ++it)
        for (int column = 0; column < view->columnCount(); ++column)
            if (QWidget *widget = view->itemWidget(*it, column))
                widgets.emplace_back(*it, widget);
    return widgets;
}

// The captions of the rows whose widget is not on them: shown while its row is not (inside a
// closed section), hidden while it is, or off its row.
inline QStringList misplacedWidgets(const QTreeWidget *view)
{
    QStringList misplaced;
    for (const auto &[row, widget] : rowWidgets(view)) {
        const QRect rowRect = view->visualItemRect(row);
        const bool shown = widget->isVisibleTo(view->viewport());
        const int middle = widget->geometry().center().y();
        if (rowRect.isValid() != shown || (shown && (middle < rowRect.top() || middle > rowRect.bottom())))
            misplaced << row->text(0);
    }
    return misplaced;
}
