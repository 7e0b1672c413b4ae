// List and tree view: flagged titles, column menu, kept header layout, CSV export, typed sorting.
#include "PXRMsgTreeWidget.h"
#include "SaveTargetWalk.h"
#include "ToolboxTestSupport.h"
#include "ViewWork.h"
#include "ZyADTreeWidget.h"
#include "ZyDelegateComboBox.h"
#include "ZyTreeWidget.h"
#include "ZyTreeWidgetItem.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

namespace {

// Texts of the given column for top-level rows only, in their current display order.
QStringList columnTexts(QTreeWidget &view, int column)
{
    QStringList texts;
    for (int row = 0; row < view.topLevelItemCount(); ++row)
        texts.append(view.topLevelItem(row)->text(column));
    return texts;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Gives an empty result when the file cannot be opened, so comparisons fail instead of
    // stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ZyTreeWidgetItem *addRow(ZyTreeWidget &view, const QStringList &texts)
{
    // Takes one text per column from the list; columns past its end stay empty.
    auto *item = new ZyTreeWidgetItem;
    for (int column = 0; column < texts.size(); ++column)
        item->setText(column, texts.at(column));
    view.addTopLevelItem(item);
    return item;
}

using TreeWidgetTest = ToolboxTest;

TEST_F(TreeWidgetTest, TitleFlagsHideColumnsAndKeepThemOutOfTheMenu)
{
    ZyTreeWidget view;
    // "%n" keeps a column out of the header menu and "%i" starts it hidden; both are stripped from
    // the title in either order, so the header reads A to F.
    view.init2({"%nA", "%nB", "%iC", "D", "%i%nE", "%n%iF"}, 0);
    ASSERT_EQ(view.columnCount(), 6);
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(view.headerItem()->text(column), QString(QChar('A' + column)));
    // Only C and D get menu entries, since A, B, E and F carry "%n".
    EXPECT_EQ(view.header()->actions().size(), 2);
    EXPECT_EQ(view.columnAction(0), nullptr);
    EXPECT_EQ(view.columnAction(1), nullptr);
    ASSERT_NE(view.columnAction(2), nullptr);
    // The hidden column's entry starts unchecked and the visible one's checked, so entries mirror
    // visibility.
    EXPECT_FALSE(view.columnAction(2)->isChecked());
    EXPECT_TRUE(view.isColumnHidden(2));
    ASSERT_NE(view.columnAction(3), nullptr);
    EXPECT_TRUE(view.columnAction(3)->isChecked());
    EXPECT_TRUE(view.isColumnHidden(4));
    EXPECT_TRUE(view.isColumnHidden(5));
}

TEST_F(TreeWidgetTest, ColumnsBeforeTheFirstHideableOneGetNoAction)
{
    ZyTreeWidget view;
    // The second argument is the first column that may be hidden; columns before it get no entry
    // even without "%n".
    view.init2({"A", "B", "C"}, 1);
    EXPECT_EQ(view.columnAction(0), nullptr);
    EXPECT_NE(view.columnAction(1), nullptr);
    EXPECT_NE(view.columnAction(2), nullptr);
}

TEST_F(TreeWidgetTest, ColumnActionsHideAndShowButTheLastVisibleColumnStays)
{
    ZyTreeWidget view;
    view.init2({"%nA", "B", "C"}, 0);
    // With A hidden outside the menu, unchecking B leaves C as the only visible column.
    view.setColumnHidden(0, true);
    view.columnAction(1)->setChecked(false);
    EXPECT_TRUE(view.isColumnHidden(1));
    view.columnAction(2)->setChecked(false);
    // Unchecking C is refused: it stays visible and its entry is checked again.
    EXPECT_FALSE(view.isColumnHidden(2));
    EXPECT_TRUE(view.columnAction(2)->isChecked());
    view.columnAction(1)->setChecked(true);
    EXPECT_FALSE(view.isColumnHidden(1));
}

TEST_F(TreeWidgetTest, ShowingAZeroWidthColumnGivesItAWidth)
{
    ZyTreeWidget view;
    view.init2({"A", "B"}, 0);
    // Width is zeroed before hiding, so showing again must supply a width or the column would stay
    // invisible.
    view.setColumnWidth(1, 0);
    view.setColumnHidden(1, true);
    // onHideColumn toggles a column; here it shows the hidden one.
    view.onHideColumn(1);
    EXPECT_FALSE(view.isColumnHidden(1));
    EXPECT_GT(view.columnWidth(1), 0);
}

// Rows keep their own height, and a column fitted to its contents shows its longest text whole,
// up to the widest allowed.
TEST_F(TreeWidgetTest, FittedColumnsShowTheirTextsWholeUpToTheWidest)
{
    ZyTreeWidget view;
    view.init2({"A", "B"}, 0);
    const QString longText = QStringLiteral("192.168.100.0/24 over a long way");
    ZyTreeWidgetItem *row = addRow(view, {longText, QString(300, QChar('w'))});
    view.show();
    // 250 is the widest a fitted column may get.
    view.fitColumns(250);
    const int textWidth = view.fontMetrics().horizontalAdvance(longText);
    EXPECT_GE(view.columnWidth(0), textWidth);
    EXPECT_LT(view.columnWidth(0), 250);
    // The 300-letter text would be wider, so the second column stops at exactly 250.
    EXPECT_EQ(view.columnWidth(1), 250);
    // The row keeps the height its own size hint gives.
    EXPECT_EQ(view.visualItemRect(row).height(), row->sizeHint(0).height());
}

TEST_F(TreeWidgetTest, HeaderLayoutIsKeptUnderTheViewsPlaceInTheWindow)
{
    QWidget window;
    window.setObjectName("dlg");
    {
        // Held in a unique_ptr so that leaving the scope destroys the view, which is when its
        // header layout is stored.
        auto view = std::make_unique<ZyTreeWidget>(&window);
        view->setObjectName("list");
        view->init2({"A", "B", "C"}, 0);
        // The view's name joins the window's object name and its own with an underscore.
        EXPECT_EQ(view->viewName(), QString("dlg_list"));
        view->header()->moveSection(2, 0);
        view->setColumnWidth(0, 77);
        // Moved, resized and hidden through its menu entry, so all three kinds of change must come
        // back.
        view->columnAction(1)->setChecked(false);
    }
    EXPECT_TRUE(QSettings().contains("ZyGrids/dlg_list"));

    ZyTreeWidget again(&window);
    again.setObjectName("list");
    again.init2({"A", "B", "C"}, 0);
    // A fresh view with the same names restores the moved order, the width and the hidden column,
    // and its menu entry agrees.
    EXPECT_EQ(again.header()->logicalIndex(0), 2);
    EXPECT_EQ(again.columnWidth(0), 77);
    EXPECT_TRUE(again.isColumnHidden(1));
    EXPECT_FALSE(again.columnAction(1)->isChecked());
}

TEST_F(TreeWidgetTest, KeptLayoutThatCannotBeRestoredIsRemoved)
{
    // Bytes that no header can restore from are planted under the key a view named "broken" uses.
    QSettings().setValue("ZyGrids/broken", QByteArray("not a header state"));
    ZyTreeWidget view;
    view.init("A|B", "broken");
    // Failing to restore removes the stored value, so the next view does not try it again.
    EXPECT_FALSE(QSettings().contains("ZyGrids/broken"));
}

TEST_F(TreeWidgetTest, OlderSetUpSplitsTitlesAndNamesTheView)
{
    ZyTreeWidget view;
    // Titles are split on "|" and empty ones dropped, so five pieces make three columns; the
    // second argument becomes the view's name as given.
    view.init("A||B|%iC|", "given");
    EXPECT_EQ(view.viewName(), QString("given"));
    ASSERT_EQ(view.columnCount(), 3);
    EXPECT_EQ(view.headerItem()->text(2), QString("C"));
    EXPECT_TRUE(view.isColumnHidden(2));
}

TEST_F(TreeWidgetTest, UnnamedViewsKeepNoLayoutOrShareOneMadeOfUnderscores)
{
    {
        ZyTreeWidget alone;
        alone.init2({"A"}, 0);
        EXPECT_TRUE(alone.viewName().isEmpty());
    }
    // A view with no name and no parent leaves no key at all in the settings after it is
    // destroyed.
    EXPECT_TRUE(QSettings().allKeys().isEmpty());

    QWidget outer;
    QWidget inner(&outer);
    ZyTreeWidget nested(&inner);
    nested.init2({"A"}, 0);
    // With two unnamed ancestors, three empty names joined by underscores give "__", so all such
    // views share one key.
    EXPECT_EQ(nested.viewName(), QString("__"));
}

class TreeWidgetCsvTest : public ToolboxTest
{
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        view.init2({"Name", "Secret", "Value", "Note"}, 0);
        // The hidden Secret column must not be exported.
        view.setColumnHidden(1, true);
        // Moving logical column 3 to visual place 2 makes the visual order Name, Secret, Note,
        // Value, so the export writes Note before Value.
        view.header()->moveSection(3, 2);
        // The cells hold a separator, quotes, a line break and a carriage return, each of which
        // forces quoting; the last row has only one non-empty cell.
        ZyTreeWidgetItem *parent = addRow(view, {"a;b", "hidden", "1", "say \"hi\""});
        auto *child = new ZyTreeWidgetItem;
        child->setText(0, "line1\nline2");
        child->setText(2, QString::fromUtf8("\u00e9t\u00e9"));
        parent->addChild(child);
        auto *grandChild = new ZyTreeWidgetItem;
        grandChild->setText(3, "cr\rhere");
        child->addChild(grandChild);
        addRow(view, {"", "", "", "plain"});
    }

    QTemporaryDir dir;
    ZyTreeWidget view;
};

TEST_F(TreeWidgetCsvTest, ExportWritesVisibleColumnsInVisualOrderAndQuotesSpecialCells)
{
    const QString path = dir.filePath("out.csv");
    ASSERT_TRUE(view.exportAsCSV(path));
    // Rows follow their parents depth-first with no mark of depth, every line ends in CRLF,
    // embedded quotes are doubled, and each accented letter comes out as one byte rather than as
    // UTF-8.
    EXPECT_EQ(readAll(path), QByteArray("Name;Note;Value\r\n"
                                        "\"a;b\";\"say \"\"hi\"\"\";1\r\n"
                                        "\"line1\nline2\";;\xe9t\xe9\r\n"
                                        ";\"cr\rhere\";\r\n"
                                        ";plain;\r\n"));
}

TEST_F(TreeWidgetCsvTest, ExportFailsWithoutAWritableFile)
{
    // An empty path and a path in a missing folder both report failure.
    EXPECT_FALSE(view.exportAsCSV(QString()));
    EXPECT_FALSE(view.exportAsCSV(dir.filePath("missing/out.csv")));
}

TEST_F(TreeWidgetCsvTest, ExportCommandAddsTheExtensionAndRemembersTheFolder)
{
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        EXPECT_NE(files, nullptr);
        files->setDirectory(dir.path());
        // A name without an extension is chosen, so the command must append ".csv".
        files->selectFile(dir.filePath("list"));
        return int(QDialog::Accepted);
    });
    view.onExportAsCSV();
    EXPECT_TRUE(readAll(dir.filePath("list.csv")).startsWith("Name;Note;Value\r\n"));
    EXPECT_EQ(QSettings().value("ZyGrids/ExportPath").toString(), dir.path());
    // The folder is remembered under two keys: the view's export path and the save dialog's own
    // folder.
    EXPECT_EQ(QSettings().value("SaveFileDialogs/ZyTreeWidgetExportAsCSV_dir").toString(), dir.path());
}

TEST_F(TreeWidgetCsvTest, ExportCommandReportsAFileItCannotWrite)
{
    QString boxText;
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
            files->setDirectory(dir.path());
            // The name already ends in ".CSV" in capitals, so no second extension is added and the
            // error names the path as chosen.
            files->selectFile(dir.filePath("missing/list.CSV"));
            return int(QDialog::Accepted);
        }
        auto *box = qobject_cast<QMessageBox *>(dialog);
        EXPECT_NE(box, nullptr);
        boxText = box->windowTitle() + "|" + box->text();
        return int(QMessageBox::Ok);
    });
    view.onExportAsCSV();
    EXPECT_EQ(boxText, "Error|Unable to export to " + dir.filePath("missing/list.CSV"));
}

// The export as the operator finds it: the last entry of the list's context menu.
QAction *exportEntry(QWidget &list)
{
    // The entry is found only when the menu is built from the widget's actions and the export is
    // the very last one.
    if (list.contextMenuPolicy() != Qt::ActionsContextMenu || list.actions().isEmpty())
        return nullptr;
    QAction *last = list.actions().last();
    return last->text() == QLatin1String("Export as CSV...") ? last : nullptr;
}

TEST_F(TreeWidgetCsvTest, ExportFromTheContextMenuIsWrittenWholeOrLeavesTheTargetAsItWas)
{
    // 400 extra rows make the file larger than the full-disk size, so writing to a full disk
    // really fails part way.
    for (int row = 0; row < 400; ++row)
        addRow(view, {QString("row %1").arg(row), "", QString::number(row), "note"});
    const QString plain = dir.filePath("plain.csv");
    // The expected bytes come from a direct export of the same view.
    ASSERT_TRUE(view.exportAsCSV(plain));
    const QByteArray csv = readAll(plain);
    ASSERT_GT(csv.size(), qsizetype(savetargets::FullDisk::kBytes));
    QAction *entry = exportEntry(view);
    ASSERT_NE(entry, nullptr);
    // A name that is not there yet gets the extension; one the dialog asked to replace does not.
    expectEveryTargetSavedWholeOrLeftAsItWas({[entry] { entry->trigger(); }, csv.toStdString(),
                                              [](const savetargets::Target &target) {
                                                  // Expected name for each target: one that already
                                                  // exists keeps its path, and a new one gets ".csv"
                                                  // appended.
                                                  return QFileInfo::exists(QString::fromStdString(target.path))
                                                             ? target.path
                                                             : target.path + ".csv";
                                              }});
}

TEST(TreeWidgetMenu, EveryListOffersTheExportLastAfterItsOwnEntries)
{
    ZyTreeWidget plain;
    ZyADTreeWidget addDelete;
    PXRMsgTreeWidget message;
    // Plain, add/delete and message lists are checked alike.
    for (ZyTreeWidget *list : std::initializer_list<ZyTreeWidget *>{&plain, &addDelete, &message}) {
        SCOPED_TRACE(list->metaObject()->className());
        EXPECT_NE(exportEntry(*list), nullptr);
        QAction own("Copy");
        // The export entry must move so that it stays last after an action added later.
        list->addAction(&own);
        ASSERT_NE(exportEntry(*list), nullptr);
        const QList<QAction *> entries = list->actions();
        // Own action, a separator, then the export, and nothing else.
        ASSERT_EQ(entries.size(), 3);
        EXPECT_EQ(entries[0], &own);
        EXPECT_TRUE(entries[1]->isSeparator());
    }
}

TEST_F(TreeWidgetCsvTest, CancelledExportCommandWritesNothing)
{
    // Every dialog is rejected.
    ZyModalRunner::setHandler([](QDialog *) { return int(QDialog::Rejected); });
    view.onExportAsCSV();
    // A cancelled command writes no file and remembers no folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_FALSE(QSettings().contains("ZyGrids/ExportPath"));
}

class TreeWidgetSortTest : public ToolboxTest
{
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        view.init2({"A"}, 0);
    }

    // Sorts the view and reads the column back in its new order.
    QStringList sorted(Qt::SortOrder order = Qt::AscendingOrder)
    {
        view.sortItems(0, order);
        return columnTexts(view, 0);
    }

    ZyTreeWidgetItem *add()
    {
        auto *item = new ZyTreeWidgetItem;
        view.addTopLevelItem(item);
        return item;
    }

    ZyTreeWidget view;
};

TEST_F(TreeWidgetSortTest, NumbersSortByValueAndTextsWithoutCase)
{
    // setValue stores numbers, so sorting goes by value and 2 comes before 10.
    for (double value : {2.0, 10.0, 1.5})
        add()->setValue(0, value, QString());
    EXPECT_EQ(sorted(), QStringList({"1.5", "2", "10"}));
    EXPECT_EQ(sorted(Qt::DescendingOrder), QStringList({"10", "2", "1.5"}));

    view.clear();
    for (const char *text : {"2", "10", "1.5", "b", "A"})
        add()->setText(0, text);
    // Plain texts compare as text without case: "10" before "2", and "A" before "b".
    EXPECT_EQ(sorted(), QStringList({"1.5", "10", "2", "A", "b"}));
}

TEST_F(TreeWidgetSortTest, AddressesSortNumericallyAndMalformedOnesAsText)
{
    for (const char *address : {"10.0.0.10", "10.0.0.9", "9.255.255.255"})
        add()->setIPAddress(0, address);
    EXPECT_EQ(sorted(), QStringList({"9.255.255.255", "10.0.0.9", "10.0.0.10"}));
    for (const char *malformed : {"10.0.0", "256.1.1.1", "1..1.1", "a.b.c.d"}) {
        ZyTreeWidgetItem item;
        item.setIPAddress(0, malformed);
        // Anything that is not four parts of 0 to 255 is kept as a text sort value, with its text
        // unchanged.
        EXPECT_EQ(item.data(0, Qt::UserRole).typeId(), QMetaType::QString) << malformed;
        EXPECT_EQ(item.text(0), QString(malformed));
    }
    ZyTreeWidgetItem good;
    good.setIPAddress(0, "192.168.1.2");
    // A good address's sort value is its 32-bit number, first part highest, and its tooltip is the
    // text.
    EXPECT_EQ(good.data(0, Qt::UserRole).toUInt(), 0xC0A80102u);
    EXPECT_EQ(good.toolTip(0), QString("192.168.1.2"));
}

TEST_F(TreeWidgetSortTest, DatesSortChronologically)
{
    const QDateTime base(QDate(2023, 12, 19), QTime(10, 0));
    // Offsets of 3, -40 and 0 days from one base sort to -40, 0, 3, as the expected texts in the
    // given format show.
    for (int days : {3, -40, 0})
        add()->setValue(0, base.addDays(days), "yyyyMMdd");
    EXPECT_EQ(sorted(), QStringList({"20231109", "20231219", "20231222"}));
}

TEST(TreeWidgetItem, ValuesAreShownByTypeAndFormat)
{
    const QDateTime when(QDate(2023, 12, 19), QTime(8, 9, 10, 11));
    const struct {
        QVariant value;
        QString format;
        QString shown;
    } cases[] = {
        {3.14159, "2", "3.14"},   {3.14159, "x", "3"}, {3.14159, "", "3.14159"}, {when, "", "2023/12/19 08:09:10.011"},
        {when, "hh:mm", "08:09"}, {42, "5", "42"},
    };
    // For a double the format is a count of decimals, a format that is not a number gives none,
    // and an empty one keeps the full value; a date-time format is a pattern whose default shows
    // milliseconds; for an integer the format has no effect.
    for (const auto &c : cases) {
        ZyTreeWidgetItem item;
        item.setValue(1, c.value, c.format);
        EXPECT_EQ(item.text(1), c.shown);
        EXPECT_EQ(item.toolTip(1), c.shown);
        EXPECT_EQ(item.data(1, Qt::UserRole), c.value);
        // Each value set this way also gets a fixed row height of 16 and the shown text as its
        // tooltip, with the raw value kept as the sort data.
        EXPECT_EQ(item.data(1, Qt::SizeHintRole).toSize(), QSize(-1, 16));
    }
}

TEST(TreeWidgetItem, IconTooltipBecomesTheSortValueOnlyWhenAsked)
{
    ZyTreeWidgetItem item;
    item.setText(0, "text");
    item.setIcon(0, QIcon(), "tip", false);
    // Without the flag the text remains the sort value; with it the tooltip replaces it.
    EXPECT_EQ(item.data(0, Qt::UserRole).toString(), QString("text"));
    EXPECT_EQ(item.toolTip(0), QString("tip"));
    item.setIcon(0, QIcon(), "tip", true);
    EXPECT_EQ(item.data(0, Qt::UserRole).toString(), QString("tip"));
}

TEST(TreeWidgetItem, RowForegroundColoursEveryColumn)
{
    ZyTreeWidget view;
    view.init2({"A", "B", "C"}, 0);
    ZyTreeWidgetItem *item = addRow(view, {"a"});
    // Colours all three columns, including the two with no text.
    item->setRowForeground(QBrush(Qt::red));
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(item->foreground(column).color(), QColor(Qt::red));
}

TEST(TreeWidgetItem, DelegateValuesGoThroughTheColumnsComboOnly)
{
    ZyTreeWidget view;
    view.init2({"A", "B"}, 0);
    ZyTreeWidgetItem *item = addRow(view, {"a", "b"});
    // With no combo delegate on the column, setting a delegate value changes nothing and reading
    // one gives an invalid value.
    item->setDelegateValue(&view, 1, "h");
    EXPECT_EQ(item->text(1), QString("b"));
    EXPECT_FALSE(item->delegateValue(&view, 1).isValid());

    ZyDelegateComboBox delegate;
    delegate.comboBox()->addItem("Low", "l");
    delegate.comboBox()->addItem("High", "h");
    view.setItemDelegateForColumn(1, &delegate);
    // Values are matched against the combo's item data case-sensitively, so "H" matches nothing
    // and the cell is left as it was.
    item->setDelegateValue(&view, 1, "H");
    EXPECT_EQ(item->text(1), QString("b"));
    item->setDelegateValue(&view, 1, "h");
    // A match shows the combo entry's text, while the stored value is its data.
    EXPECT_EQ(item->text(1), QString("High"));
    EXPECT_EQ(item->delegateValue(&view, 1).toString(), QString("h"));
    item->setValue(1, 0u, QString());
    // After a numeric 0 is stored, the delegate value read back is the first combo entry's data.
    EXPECT_EQ(item->delegateValue(&view, 1).toString(), QString("l"));
    // The delegate is destroyed before the view, so the column is unhooked from it first.
    view.setItemDelegateForColumn(1, nullptr);
}

TEST(TreeWidget, ItemsEnabledSwitchesTheWholeView)
{
    ZyTreeWidget view;
    // Disabling the items disables the view widget itself.
    view.setItemsEnabled(false);
    EXPECT_FALSE(view.isEnabled());
    view.setItemsEnabled(true);
    EXPECT_TRUE(view.isEnabled());
}

} // namespace

// Many rows added to a view that carries row widgets (links above and below the new rows, one in
// a closed section), with rows of differing heights, as the sensor trees have them.
class TreeWidgetGrowthTest : public ToolboxTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Rows each test adds under the first section.
    static constexpr int kNewRows = 400;

    void SetUp() override
    {
        ToolboxTest::SetUp();
        // Heights may differ per row, so the view cannot find a row's place by one multiplication.
        view.setColumnCount(2);
        view.setUniformRowHeights(false);
        view.resize(500, 300);
        // Three top-level sections each carry a link widget; the third is closed and its one child
        // carries a fourth.
        top = section("Top");
        section("Bottom");
        section("Closed")->setExpanded(false);
        linked(addChild(view.topLevelItem(2), "Inside"));
    }

    QTreeWidgetItem *section(const QString &caption)
    {
        auto *row = new ZyTreeWidgetItem;
        row->setText(0, caption);
        view.addTopLevelItem(row);
        row->setExpanded(true);
        return linked(row);
    }
    // Puts a label with a link in column 1 of the row.
    QTreeWidgetItem *linked(QTreeWidgetItem *row)
    {
        view.setItemWidget(row, 1, new QLabel(QStringLiteral("<a href='x'>Edit</a>")));
        return row;
    }
    static QTreeWidgetItem *addChild(QTreeWidgetItem *parent, const QString &caption)
    {
        auto *row = new ZyTreeWidgetItem;
        row->setText(0, caption);
        parent->addChild(row);
        return row;
    }
    // Rows of two heights, so that finding where a row is walks the rows above it.
    void grow(int from, int count)
    {
        for (int n = from; n < from + count; ++n) {
            // New rows go under the first section, so the widgets of the Bottom and Closed
            // sections must move down below them.
            QTreeWidgetItem *row = addChild(top, QString::number(n));
            if (n % 2 == 0)
                row->setSizeHint(0, QSize(-1, 30));
        }
    }

    ZyTreeWidget view;
    QTreeWidgetItem *top = nullptr;
};

// Shown while the rows come (true), or hidden and shown once they are there.
TEST_P(TreeWidgetGrowthTest, RowsAddedUnderAHoldAreLaidOutOnceAndTheWidgetsEndOnTheirRows)
{
    const bool shownWhileGrowing = GetParam();
    if (shownWhileGrowing)
        view.show();
    QCoreApplication::processEvents();
    // Counts how often rows are measured and widgets placed; reset after the pending events so
    // set-up work is not counted.
    CountingDelegate delegate(&view);
    QCoreApplication::processEvents();
    delegate.reset();
    {
        // The hold defers layout until it ends.
        const ZyTreeWidget::LayoutHold hold(view);
        grow(0, kNewRows / 2);
        {
            // A hold inside another lets nothing go before the outer one ends.
            const ZyTreeWidget::LayoutHold inner(view);
            grow(kNewRows / 2, kNewRows / 2);
        }
        // Nothing is placed while the outer hold lives.
        EXPECT_EQ(delegate.placed, 0);
    }
    // In the hidden case this first show is when the layout finally runs.
    view.show();
    QCoreApplication::processEvents();
    const int rows = kNewRows + 4;
    // Rows are the new ones plus three sections and one child; at most three measurings per row
    // and three placings per widget show the growth was laid out in one pass, not once per added
    // row.
    EXPECT_LE(delegate.measured, 3 * rows);
    EXPECT_LE(delegate.placed, 3 * 4);
    // Each of the four widgets must end on its own row.
    EXPECT_EQ(misplacedWidgets(&view), QStringList());
    // The Bottom section starts right below the last new row, so the summed heights of the
    // 30-pixel and default rows come out right.
    EXPECT_EQ(view.visualItemRect(view.topLevelItem(1)).top(),
              view.visualItemRect(top->child(kNewRows - 1)).bottom() + 1);
}

INSTANTIATE_TEST_SUITE_P(Views, TreeWidgetGrowthTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // Names the two cases after the parameter.
                             return std::string(info.param ? "Shown" : "ShownAfterwards");
                         });

// A wide message put in the viewer while it is shown, over another one: every element's content
// line is placed once, not once for each row added (their rows closed until the message is whole,
// the lines are hidden rather than placed, so the view's questions for their places are counted).
TEST(MsgTreeWidgetGrowth, AWideMessageShownOverAnotherPlacesEachContentLineOnce)
{
    // The library must be initialised before messages are built, and is released at the end.
    ASSERT_EQ(PXR_initLibrary(), 1);
    // Builds a message with one list of the given number of camera elements, each with an id
    // attribute and one empty child.
    const auto wide = [](int cameras) {
        PXRMsg *msg = PXRMsgCreate();
        PXRMsgElement *root = PXRMsgElementCreate("infos");
        PXRMsgSetChild(msg, root);
        PXRMsgElement *list = PXRMsgElementCreate("cameras");
        PXRMsgElementAddChild(root, list);
        for (int n = 0; n < cameras; ++n) {
            PXRMsgElement *camera = PXRMsgElementCreate("camera");
            PXRMsgElementSetAttribute(camera, "id", QByteArray::number(n).constData());
            PXRMsgElementAddChild(camera, PXRMsgElementCreate("currentValues"));
            PXRMsgElementAddChild(list, camera);
        }
        return msg;
    };
    PXRMsg *first = wide(10);
    PXRMsg *second = wide(200);
    {
        PlaceCountingView<PXRMsgTreeWidget> tree;
        tree.resize(600, 400);
        tree.show();
        tree.setMessage(first, false);
        QCoreApplication::processEvents();
        // Counting starts only once the first message is shown, so only the replacement is
        // measured.
        tree.asked = 0;
        tree.setMessage(second, false);
        QCoreApplication::processEvents();
        const qint64 lines = qint64(rowWidgets(&tree).size());
        // The test expects two lines plus two per camera.
        EXPECT_EQ(lines, 2 + 2 * 200);
        // At most three questions per line show each line was placed about once, not once per
        // added row.
        EXPECT_LE(tree.asked, 3 * lines);
        EXPECT_EQ(misplacedWidgets(&tree), QStringList());
        // The tree is given no message before it is destroyed, and both messages are freed only
        // after the tree is gone.
        tree.setMessage(nullptr, false);
    }
    PXRMsgDestroy(first);
    PXRMsgDestroy(second);
    PXR_releaseLibrary();
}
