// Add/delete tree: icon clicks report the row concerned, add rows stay last, rows look their type.
#include "ToolboxTestSupport.h"
#include "ZyADTreeWidget.h"
#include "ZyADTreeWidgetItem.h"

#include <QFile>
#include <QHeaderView>
#include <QTest>

namespace {

// Each test gets a shown 400x300 view with two columns whose first top-level row is the add row
// labelled "New route"; later tests expect routes added through addItem to land above that add
// row.
class ADTreeWidgetTest : public ToolboxTest
{
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        view.resize(400, 300);
        view.initAD({"Route", "Gateway"}, true, "New route");
        view.show();
    }

    // The name also goes to column 1 because a removable row leaves column 0 empty (see
    // RowsLookTheirType), and column 1 is what sorting and rowTypes read.
    ZyADTreeWidgetItem *addRoute(const QString &name, int type = ZyADTreeWidgetItem::RemovableRow, bool addable = false)
    {
        auto *item = new ZyADTreeWidgetItem(addable, type, name);
        item->setText(1, name);
        view.addItem(item);
        return item;
    }

    // Clicks a row dx pixels right of its left edge, in the given column.
    void click(QTreeWidgetItem *item, int dx, int column = 0)
    {
        // Scrolling first keeps visualItemRect inside the viewport, so the click lands on the row
        // and not outside it.
        view.scrollToItem(item);
        const QRect row = view.visualItemRect(item);
        // In column 0 the offset is measured from the row's left edge, where the icon sits; in any
        // other column the click goes 5 pixels into that section.
        const int x = column == 0 ? row.left() + dx : view.header()->sectionViewportPosition(column) + 5;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
        // A zero wait lets pending events run before the test reads the recorded signals.
        QTest::qWait(0);
    }

    // Lists the rows under parent, or the top-level rows when parent is null: "add" for an add
    // row, otherwise the row's column 1 text.
    QStringList rowTypes(QTreeWidgetItem *parent = nullptr)
    {
        QStringList types;
        const int count = parent ? parent->childCount() : view.topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            auto *row = static_cast<ZyADTreeWidgetItem *>(parent ? parent->child(i) : view.topLevelItem(i));
            types.append(row->rowType() == ZyADTreeWidgetItem::AddRow ? "add" : row->text(1));
        }
        return types;
    }

    ZyADTreeWidget view;
};

// Records the rows that the view's signals carry.
struct Requests {
    // signalAdd carries the parent to add under, null for the top-level add row; signalDel carries
    // the row to remove.
    explicit Requests(ZyADTreeWidget &view)
    {
        QObject::connect(&view, &ZyADTreeWidget::signalAdd,
                         [this](ZyADTreeWidgetItem *parent) { added.append(parent); });
        QObject::connect(&view, &ZyADTreeWidget::signalDel, [this](ZyADTreeWidgetItem *row) { deleted.append(row); });
    }
    QList<ZyADTreeWidgetItem *> added;
    QList<ZyADTreeWidgetItem *> deleted;
};

TEST_F(ADTreeWidgetTest, IconClickOnTheTopAddRowAsksForATopLevelRow)
{
    Requests requests(view);
    // 20 pixels from the left edge still hits the icon; the null parent means a top-level row is
    // wanted.
    click(view.topLevelItem(0), 20);
    ASSERT_EQ(requests.added.size(), 1);
    EXPECT_EQ(requests.added.at(0), nullptr);
}

// 21 pixels from the left edge is just past the icon on both the add row and a removable row, the
// column 1 click is outside column 0, and a plain row has no icon, so none of the four clicks may
// emit anything.
TEST_F(ADTreeWidgetTest, ClicksBesideTheIconOrInAnotherColumnAreIgnored)
{
    Requests requests(view);
    ZyADTreeWidgetItem *route = addRoute("r1");
    click(view.topLevelItem(1), 21);
    click(route, 21);
    click(route, 5, 1);
    click(addRoute("plain", ZyADTreeWidgetItem::PlainRow), 5);
    EXPECT_EQ(requests.added.size(), 0);
    EXPECT_EQ(requests.deleted.size(), 0);
}

TEST_F(ADTreeWidgetTest, IconClicksReportTheRowToDeleteOrTheParentToAddUnder)
{
    Requests requests(view);
    ZyADTreeWidgetItem *route = addRoute("r1");
    // An addable row carries its own add row as child 0, which is the child clicked below.
    ZyADTreeWidgetItem *group = addRoute("group", ZyADTreeWidgetItem::PlainRow, true);
    group->setExpanded(true);
    click(route, 0);
    ASSERT_EQ(requests.deleted.size(), 1);
    EXPECT_EQ(requests.deleted.at(0), route);
    ASSERT_EQ(group->childCount(), 1);
    click(group->child(0), 3);
    ASSERT_EQ(requests.added.size(), 1);
    EXPECT_EQ(requests.added.at(0), group);
}

// Group "a" is addable, so its add row is child 0 and each addChild appends after it; sorting by
// column 1 in either direction must still move both add rows to the end of their level.
TEST_F(ADTreeWidgetTest, AddRowsStayLastWhicheverWayTheViewIsSorted)
{
    addRoute("b");
    addRoute("c");
    ZyADTreeWidgetItem *group = addRoute("a", ZyADTreeWidgetItem::RemovableRow, true);
    group->addChild(new ZyADTreeWidgetItem(false, ZyADTreeWidgetItem::RemovableRow, "z"));
    // Right after the first addChild the new row is child 1, behind the group's add row; its
    // column 1 text is what the sort reads.
    static_cast<ZyADTreeWidgetItem *>(group->child(1))->setText(1, "z");
    group->addChild(new ZyADTreeWidgetItem(false, ZyADTreeWidgetItem::RemovableRow, "y"));
    static_cast<ZyADTreeWidgetItem *>(group->child(2))->setText(1, "y");
    EXPECT_EQ(rowTypes(), QStringList({"b", "c", "a", "add"}));
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        view.sortByColumn(1, order);
        const bool up = order == Qt::AscendingOrder;
        EXPECT_EQ(rowTypes(), up ? QStringList({"a", "b", "c", "add"}) : QStringList({"c", "b", "a", "add"}));
        EXPECT_EQ(rowTypes(group), up ? QStringList({"y", "z", "add"}) : QStringList({"z", "y", "add"}));
    }
}

// Rows added at once land as rows added one by one would: sorted when the view sorts, above the
// add row, and the view keeps sorting the rows added after them.
TEST_F(ADTreeWidgetTest, RowsAddedAtOnceAreSortedAboveTheAddRow)
{
    // Builds removable rows named in column 1, as addRoute does, without adding them.
    const auto rows = [](const QStringList &names) {
        QList<ZyADTreeWidgetItem *> made;
        for (const QString &name : names) {
            made.append(new ZyADTreeWidgetItem(false, ZyADTreeWidgetItem::RemovableRow, name));
            made.last()->setText(1, name);
        }
        return made;
    };
    view.addItems(rows({"c", "a"}));
    EXPECT_EQ(rowTypes(), QStringList({"c", "a", "add"})) << "unsorted view: in the order given";
    view.setSortingEnabled(true);
    view.sortByColumn(1, Qt::AscendingOrder);
    // With sorting on, the batch goes in sorted among the earlier rows: d and b land in
    // alphabetical order, still above the add row.
    view.addItems(rows({"d", "b"}));
    EXPECT_EQ(rowTypes(), QStringList({"a", "b", "c", "d", "add"}));
    EXPECT_TRUE(view.isSortingEnabled());
    // "0" sorts before "a" because the digit's character code (0x30) is below the letter's.
    addRoute("0");
    EXPECT_EQ(rowTypes(), QStringList({"0", "a", "b", "c", "d", "add"}));
}

TEST_F(ADTreeWidgetTest, RowsAreAppendedWhenTheViewHasNoAddRow)
{
    // Setting up again without an add row drops the add row built in SetUp, leaving no rows and a
    // stretched last column.
    view.initAD({"Route"}, false, QString());
    EXPECT_EQ(view.topLevelItemCount(), 0);
    EXPECT_TRUE(view.header()->stretchLastSection());
    addRoute("a");
    addRoute("b");
    EXPECT_EQ(rowTypes(), QStringList({"a", "b"}));
}

TEST_F(ADTreeWidgetTest, SettingUpAgainRebuildsTheAddRowAlone)
{
    addRoute("a");
    // Setting up with an add row again drops route "a" and leaves the add row alone, with the last
    // column not stretched.
    view.initAD({"Route", "Gateway"}, true, QString());
    ASSERT_EQ(view.topLevelItemCount(), 1);
    EXPECT_EQ(static_cast<ZyADTreeWidgetItem *>(view.topLevelItem(0))->rowType(), ZyADTreeWidgetItem::AddRow);
    EXPECT_FALSE(view.header()->stretchLastSection());
}

// The two resource images must exist for the icons. An add row shows its text in grey
// (128,128,128) italics with the text as tooltip, or "Add" when the text is empty; a removable row
// keeps column 0 empty whatever text it gets and says "Remove"; a plain row has neither an icon
// nor a tooltip.
TEST(ADTreeWidgetItem, RowsLookTheirType)
{
    EXPECT_TRUE(QFile::exists(":/ZyADTreeWidget/add"));
    EXPECT_TRUE(QFile::exists(":/ZyADTreeWidget/del"));

    ZyADTreeWidgetItem named(false, ZyADTreeWidgetItem::AddRow, "New route");
    EXPECT_EQ(named.text(0), QString("New route"));
    EXPECT_EQ(named.toolTip(0), QString("New route"));
    EXPECT_TRUE(named.font(0).italic());
    EXPECT_EQ(named.foreground(0).color(), QColor(128, 128, 128));
    EXPECT_FALSE(named.icon(0).isNull());

    ZyADTreeWidgetItem unnamed(false, ZyADTreeWidgetItem::AddRow, QString());
    EXPECT_TRUE(unnamed.text(0).isEmpty());
    EXPECT_EQ(unnamed.toolTip(0), QString("Add"));

    ZyADTreeWidgetItem removable(false, ZyADTreeWidgetItem::RemovableRow, "kept out");
    EXPECT_TRUE(removable.text(0).isEmpty());
    EXPECT_EQ(removable.toolTip(0), QString("Remove"));
    EXPECT_FALSE(removable.icon(0).isNull());

    ZyADTreeWidgetItem plain(false, ZyADTreeWidgetItem::PlainRow, QString());
    EXPECT_TRUE(plain.icon(0).isNull());
    EXPECT_TRUE(plain.toolTip(0).isEmpty());
}

TEST(ADTreeWidgetItem, AddableRowsCarryAnAddRowWithTheirText)
{
    // An addable row creates exactly one child, an add row carrying the text it was given.
    ZyADTreeWidgetItem row(true, ZyADTreeWidgetItem::RemovableRow, "New gateway", ":/custom/add", ":/custom/del");
    EXPECT_TRUE(row.isAddable());
    ASSERT_EQ(row.childCount(), 1);
    auto *child = static_cast<ZyADTreeWidgetItem *>(row.child(0));
    EXPECT_EQ(child->rowType(), ZyADTreeWidgetItem::AddRow);
    EXPECT_EQ(child->text(0), QString("New gateway"));
}

} // namespace
