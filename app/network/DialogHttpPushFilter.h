// The messages an HTTP push server receives, ticked in a tree of what the sensor pushes: whole
// messages, or single parts of the recognition messages.
#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class DialogHttpPushFilter;
}

class DialogHttpPushFilter : public QDialog
{
    Q_OBJECT

public:
    explicit DialogHttpPushFilter(QWidget *parent);
    ~DialogHttpPushFilter() override;

    // Ticks what the text names ("anpr", "anpr/decision", comma separated); the tree shows
    // nothing of the pieces it does not offer, which are kept all the same.
    void setFilter(const QString &filter);
    // The text given, while the ticks are as it showed them. Else the pieces the tree does not
    // offer and those still ticked in their places, then the newly ticked ones: a whole message
    // by its name, else its ticked parts.
    QString getFilter() const;

private slots:
    void on_treeWidget_itemChanged(QTreeWidgetItem *item, int column);

private:
    void fillTree();
    // What is ticked, in the tree's order: a whole message by its name, else its ticked parts.
    QStringList tickedPieces() const;
    // Whether the tree offers the piece, by its exact name.
    bool offers(const QString &piece) const;

    QString m_filter;
    QStringList m_tickedAtStart;

    std::unique_ptr<Ui::DialogHttpPushFilter> ui;
};
