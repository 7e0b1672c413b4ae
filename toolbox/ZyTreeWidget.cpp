// The list and tree view: flagged header titles, column-hiding menu, kept header layout, CSV export.
#include "ZyTreeWidget.h"

#include "ZyDialogs.h"
#include "ZyFileWriter.h"
#include "ZyRowHeightDelegate.h"

#include <QAction>
#include <QActionEvent>
#include <QDebug>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QSignalBlocker>

#include <algorithm>

namespace {

QString headerKey(const QString &viewName)
{
    // Each view name gets one settings entry holding its saved header state.
    return "ZyGrids/" + viewName;
}

QString csvCell(const QString &text)
{
    static const QString needsQuotes = QStringLiteral(";\"\r\n");
    // A cell is quoted only if it holds the separator, a double quote or a line break.
    const bool quote = std::any_of(text.begin(), text.end(), [](QChar c) { return needsQuotes.contains(c); });
    if (!quote)
        return text;
    // Inner quotes are doubled, so a"b becomes "a""b".
    return '"' + QString(text).replace("\"", "\"\"") + '"';
}

} // namespace

ZyTreeWidget::ZyTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The header's actions are the column toggles built by buildColumnActions; they form its
    // right-click menu.
    header()->setContextMenuPolicy(Qt::ActionsContextMenu);
    header()->setStretchLastSection(false);
    setItemDelegate(new ZyRowHeightDelegate(this));
    m_separatorAction = new QAction(this);
    m_separatorAction->setSeparator(true);
    m_exportAction = new QAction(tr("Export as CSV..."), this);
    connect(m_exportAction, &QAction::triggered, this, &ZyTreeWidget::onExportAsCSV);
    // The view's own menu ends with a separator and the export entry; actionEvent keeps these two
    // last.
    addAction(m_separatorAction);
    addAction(m_exportAction);
}

void ZyTreeWidget::actionEvent(QActionEvent *event)
{
    QTreeWidget::actionEvent(event);
    // A list's own entries come first in its menu, the export last.
    QAction *added = event->type() == QEvent::ActionAdded ? event->action() : nullptr;
    if (added == nullptr || added == m_separatorAction || added == m_exportAction)
        return;
    // Adding these two again fires actionEvent once more, but for them the handler returns early,
    // so it does not recurse.
    removeAction(m_separatorAction);
    removeAction(m_exportAction);
    addAction(m_separatorAction);
    addAction(m_exportAction);
}

ZyTreeWidget::~ZyTreeWidget()
{
    // Saved only for a named view; restoreHeaderState reads the same key back.
    if (!m_viewName.isEmpty())
        QSettings().setValue(headerKey(m_viewName), header()->saveState());
}

ZyTreeWidget::LayoutHold::LayoutHold(ZyTreeWidget &tree) : m_tree(tree)
{
    ++m_tree.m_layoutHolds;
}

ZyTreeWidget::LayoutHold::~LayoutHold()
{
    // Holds nest, so only the last one to end acts, and only if a placement was asked for and
    // deferred in the meantime.
    if (--m_tree.m_layoutHolds > 0 || !m_tree.m_placementHeld)
        return;
    // The counter is already zero here, so the updateEditorGeometries call below is no longer
    // deferred; a hidden view only has its layout scheduled.
    m_tree.m_placementHeld = false;
    // The view's own placement runs the layout it has pending first.
    if (m_tree.isVisible())
        m_tree.updateEditorGeometries();
    else
        m_tree.scheduleDelayedItemsLayout();
}

void ZyTreeWidget::updateEditorGeometries()
{
    // Deferred while any LayoutHold lives; the flag tells the last hold to place the widgets when
    // it ends.
    if (m_layoutHolds > 0) {
        m_placementHeld = true;
        return;
    }
    QTreeWidget::updateEditorGeometries();
}

QString ZyTreeWidget::viewName() const
{
    return m_viewName;
}

QAction *ZyTreeWidget::columnAction(int column) const
{
    return m_columnActions.value(column);
}

void ZyTreeWidget::init(const QString &headers, const QString &viewName)
{
    qDebug() << "ZyTreeWidget::init is deprecated, use init2 (better for translations)";
    m_viewName = viewName;
    // Empty pieces are dropped, so "a||b" gives two columns; every column may be hidden.
    init2(headers.split('|', Qt::SkipEmptyParts), 0);
}

void ZyTreeWidget::init2(const QStringList &titles, int firstHideableColumn)
{
    // A name set by init is kept; otherwise one is built from the object tree.
    if (m_viewName.isEmpty())
        m_viewName = derivedViewName();
    QList<bool> notHideable;
    applyTitles(titles, notHideable);
    fitTitles();
    // Order matters: the saved widths and hidden columns override the fitted ones, and the column
    // actions then read that restored state to set their checks.
    restoreHeaderState();
    buildColumnActions(firstHideableColumn, notHideable);
    setUniformRowHeights(true);
}

QString ZyTreeWidget::derivedViewName() const
{
    QString name = objectName();
    // Ancestors' names come first, joined by underscores: a view "list" inside "tabs" inside
    // "main" gives "main_tabs_list".
    for (const QObject *ancestor = parent(); ancestor; ancestor = ancestor->parent())
        name = ancestor->objectName() + "_" + name;
    return name;
}

void ZyTreeWidget::applyTitles(const QStringList &titles, QList<bool> &notHideable)
{
    setColumnCount(int(titles.size()));
    QStringList texts;
    for (int column = 0; column < titles.size(); ++column) {
        QString title = titles.at(column);
        bool fixed = false;
        bool hidden = false;
        // Two-character prefixes are stripped until none is left. "%i" hides the column and "%n"
        // keeps it out of the hiding menu, so "%n%iName" shows "Name", hidden and fixed. Any other
        // "%x" pair is stripped with no effect.
        while (title.startsWith('%') && title.size() >= 2) {
            hidden = hidden || title.at(1) == 'i';
            fixed = fixed || title.at(1) == 'n';
            title.remove(0, 2);
        }
        texts.append(title);
        notHideable.append(fixed);
        setColumnHidden(column, hidden);
    }
    setHeaderLabels(texts);
}

void ZyTreeWidget::fitTitles()
{
    // Only widens; a column already wider than its title keeps its width.
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, qMax(columnWidth(column), header()->sectionSizeHint(column)));
}

void ZyTreeWidget::fitColumns(int widest)
{
    // With widest 200, a column whose title needs 60 and whose cells need 350 gets 200; if its
    // cells need 40, it gets 60.
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, qMax(header()->sectionSizeHint(column), qMin(sizeHintForColumn(column), widest)));
}

void ZyTreeWidget::restoreHeaderState()
{
    if (m_viewName.isEmpty())
        return;
    QSettings settings;
    const QString key = headerKey(m_viewName);
    // A stored state that the header rejects is removed, so later runs do not retry it.
    if (settings.contains(key) && !header()->restoreState(settings.value(key).toByteArray()))
        settings.remove(key);
}

void ZyTreeWidget::buildColumnActions(int firstHideableColumn, const QList<bool> &notHideable)
{
    const QList<QAction *> old = header()->actions();
    // Deleting the previous toggles also takes them off the header, so a second init2 does not
    // duplicate the menu entries.
    for (QAction *action : old)
        delete action;
    m_columnActions.clear();
    for (int column = qMax(0, firstHideableColumn); column < columnCount(); ++column) {
        // Columns beyond the flags list count as hideable. A fixed column of zero width is widened
        // to its contents, since no menu entry could bring it back.
        if (notHideable.value(column)) {
            if (columnWidth(column) == 0)
                resizeColumnToContents(column);
            continue;
        }
        addColumnAction(column);
    }
}

void ZyTreeWidget::addColumnAction(int column)
{
    auto *action = new QAction(headerItem()->text(column), header());
    action->setCheckable(true);
    // Unchecked when the column is hidden or squeezed to zero width.
    action->setChecked(!header()->isSectionHidden(column) && columnWidth(column) != 0);
    // The handler flips the column's hidden state; it does not read the checked state.
    connect(action, &QAction::toggled, this, [this, column] { onHideColumn(column); });
    header()->addAction(action);
    m_columnActions.insert(column, action);
    // A zero-width column is made hidden, so checking its entry shows it and onHideColumn gives it
    // a width.
    if (columnWidth(column) == 0)
        setColumnHidden(column, true);
}

void ZyTreeWidget::onHideColumn(int col)
{
    bool othersShown = false;
    for (int column = 0; column < columnCount() && !othersShown; ++column)
        othersShown = column != col && !isColumnHidden(column);
    // The last shown column cannot be hidden: its entry is checked again with signals blocked, so
    // that toggle does not call this slot again.
    if (!isColumnHidden(col) && !othersShown) {
        if (QAction *action = m_columnActions.value(col)) {
            const QSignalBlocker blocker(action);
            action->setChecked(true);
        }
        return;
    }
    setColumnHidden(col, !isColumnHidden(col));
    // A column shown at zero width gets a starting width and is then fitted to its contents.
    if (!isColumnHidden(col) && columnWidth(col) == 0) {
        setColumnWidth(col, 100);
        resizeColumnToContents(col);
    }
}

void ZyTreeWidget::setItemsEnabled(bool enabled)
{
    setEnabled(enabled);
}

QByteArray ZyTreeWidget::csvRow(const QTreeWidgetItem *item) const
{
    QStringList cells;
    for (int visual = 0; visual < header()->count(); ++visual) {
        // Cells follow the header's visual order, which dragging sections can change; hidden
        // columns are left out.
        const int column = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(column))
            cells.append(csvCell(item->text(column)));
    }
    // Cells are joined with semicolons, encoded as Latin-1 and each line ends with CR LF.
    return cells.join(';').toLatin1() + "\r\n";
}

void ZyTreeWidget::appendRows(QByteArray &csv, const QTreeWidgetItem *item) const
{
    csv += csvRow(item);
    // Depth first: each row comes before its children, and nothing marks the depth.
    for (int child = 0; child < item->childCount(); ++child)
        appendRows(csv, item->child(child));
}

QByteArray ZyTreeWidget::csv() const
{
    // The header titles form the first line.
    QByteArray bytes = csvRow(headerItem());
    for (int row = 0; row < topLevelItemCount(); ++row)
        appendRows(bytes, topLevelItem(row));
    return bytes;
}

bool ZyTreeWidget::exportAsCSV(const QString &path)
{
    return ZyFileWriter::write(path, csv(), nullptr);
}

void ZyTreeWidget::onExportAsCSV()
{
    QString path = ZyDialogs::getSaveFileName(this, "ZyTreeWidgetExportAsCSV", tr("Export"), "*.csv", QString());
    if (path.isEmpty())
        return;
    // What the dialog asked to replace is written as chosen, never a new name beside it.
    if (!QFileInfo::exists(path) && !path.endsWith(".csv", Qt::CaseInsensitive))
        path += ".csv";
    // Stores the folder of the chosen file under its own settings key.
    QSettings().setValue("ZyGrids/ExportPath", path.left(path.lastIndexOf('/')));
    ZyFileWriter::write(this, path, csv(), {tr("Error"), tr("Unable to export to ") + path});
}
