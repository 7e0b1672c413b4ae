// The list and tree view: flagged header titles, column-hiding menu, kept header layout, CSV export
// offered in its context menu.
#pragma once

#include <QHash>
#include <QStringList>
#include <QTreeWidget>

class QAction;
class QActionEvent;

class ZyTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ZyTreeWidget(QWidget *parent = nullptr);
    ~ZyTreeWidget() override;

    // Held while many rows are added or taken away. A shown view places its row widgets after
    // each row, laying all its rows out again first: a cost that grows with the square of the
    // rows. While held, the view waits; when the last hold ends, it lays its rows out and places
    // its widgets once (a hidden view leaves that to its showing, as it always does).
    class LayoutHold
    {
    public:
        explicit LayoutHold(ZyTreeWidget &tree);
        ~LayoutHold();
        LayoutHold(const LayoutHold &) = delete;
        LayoutHold &operator=(const LayoutHold &) = delete;

    private:
        ZyTreeWidget &m_tree;
    };

    virtual void init(const QString &headers, const QString &viewName);
    virtual void init2(const QStringList &titles, int firstHideableColumn);
    virtual bool exportAsCSV(const QString &path);

    // Widens every column to its title and to its cells, a cell to no more than widest
    // (longer cells elide; their tooltip holds the whole text).
    void fitColumns(int widest);
    void setItemsEnabled(bool enabled);
    QString viewName() const;
    QAction *columnAction(int column) const;

public slots:
    void onHideColumn(int col);
    void onExportAsCSV();

protected:
    void actionEvent(QActionEvent *event) override;
    void updateEditorGeometries() override;

private:
    QString derivedViewName() const;
    void applyTitles(const QStringList &titles, QList<bool> &notHideable);
    void restoreHeaderState();
    void fitTitles();
    void buildColumnActions(int firstHideableColumn, const QList<bool> &notHideable);
    void addColumnAction(int column);
    QByteArray csvRow(const QTreeWidgetItem *item) const;
    void appendRows(QByteArray &csv, const QTreeWidgetItem *item) const;
    QByteArray csv() const;

    QHash<int, QAction *> m_columnActions;
    QAction *m_exportAction = nullptr;
    QAction *m_separatorAction = nullptr;
    QString m_viewName;
    int m_layoutHolds = 0;
    bool m_placementHeld = false;
};
