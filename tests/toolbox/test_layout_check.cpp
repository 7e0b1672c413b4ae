// The layout checker on small forms: each fault it must name, and a fitting form it must pass.
#include "LayoutCheck.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// One small form per case: what build puts on the top widget and the single fault the checker must
// report, if any.
struct LayoutCase {
    const char *name;
    std::function<void(QWidget &)> build; // fills the shown top-level widget
    const char *path;                     // the faulty widget's path, or null for none
    // The exact problem text expected for the fault.
    const char *problem;
};

void narrowButton(QWidget &top)
{
    // "Record real time" cannot fit in a button 40 pixels wide, so its text is cut.
    auto *button = new QPushButton(QStringLiteral("Record real time"), &top);
    button->setObjectName("btnRecord");
    button->setGeometry(0, 0, 40, 30);
}

void overlappingLabels(QWidget &top)
{
    auto *first = new QLabel(QStringLiteral("A"), &top);
    first->setObjectName("first");
    first->setGeometry(0, 0, 50, 20);
    auto *second = new QLabel(QStringLiteral("B"), &top);
    second->setObjectName("second");
    // The second label starts at (40, 10), inside the first one's 50 by 20 rectangle from (0, 0),
    // so they share a 10 by 10 corner; the fault is expected on the first label.
    second->setGeometry(40, 10, 50, 20);
}

void shortWrappedLabel(QWidget &top)
{
    // Forty 'w' characters, each replaced by "word ", give 200 characters. Wrapped at 80 pixels
    // they need several lines, far more than 20 pixels of height, so the cut is in height.
    auto *label = new QLabel(QString(40, u'w').replace(u'w', QStringLiteral("word ")), &top);
    label->setObjectName("note");
    label->setWordWrap(true);
    label->setGeometry(0, 0, 80, 20);
}

void sliderOnTheFrame(QWidget &top)
{
    auto *box = new QGroupBox(QStringLiteral("Focus"), &top);
    box->setObjectName("groupFocus");
    auto *layout = new QVBoxLayout(box);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName("sliderFocus");
    // The slider's minimum height of 60 exceeds the group box's height of 50, so the layout pushes
    // it past its parent's frame.
    slider->setMinimumHeight(60);
    layout->addWidget(slider);
    box->setGeometry(0, 0, 200, 50);
}

void narrowHeader(QWidget &top)
{
    auto *tree = new QTreeWidget(&top);
    tree->setObjectName("tree");
    tree->setHeaderLabels({QStringLiteral("Lock"), QStringLiteral("Warning")});
    tree->header()->setStretchLastSection(true);
    // The minimum section size is lowered so the 12-pixel first column is not widened by the
    // header's own minimum, which leaves "Lock" cut.
    tree->header()->setMinimumSectionSize(5);
    tree->setColumnWidth(0, 12);
    tree->setGeometry(0, 0, 300, 100);
}

void narrowGroupTitle(QWidget &top)
{
    auto *box = new QGroupBox(QStringLiteral("Luminosity and enslavement"), &top);
    box->setObjectName("groupLight");
    // The title alone is far wider than the 60-pixel box.
    box->setGeometry(0, 0, 60, 60);
}

// A line of a list wider than the list, which has no horizontal scroll bar to reach its end.
void linkPastTheListsSide(QWidget &top)
{
    auto *area = new QScrollArea(&top);
    // With the scroll bar off, the 400-pixel line can never be scrolled, and the link at x 300
    // lies beyond the area's 200-pixel width.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setGeometry(0, 0, 200, 100);
    auto *line = new QWidget;
    line->setObjectName("line");
    line->setFixedSize(400, 40);
    auto *link = new QLabel(QStringLiteral("View"), line);
    link->setObjectName("linkView");
    link->move(300, 10);
    area->setWidget(line);
}

// The second tab runs under the tab bar's scroll arrows.
void tabUnderTheArrows(QWidget &top)
{
    auto *tabs = new QTabWidget(&top);
    tabs->setObjectName("tabs");
    tabs->setUsesScrollButtons(true);
    tabs->addTab(new QWidget, QStringLiteral("Information"));
    tabs->addTab(new QWidget, QStringLiteral("Detections"));
    // Three quarters of the tab bar's preferred width is too little for both tabs, so the bar
    // shows its scroll arrows and the second tab ends up under them.
    tabs->setGeometry(0, 0, tabs->tabBar()->sizeHint().width() * 3 / 4, 100);
}

// A tool button narrower than its text: cut when the text is drawn beside the icon, unseen otherwise.
void smallToolButton(QWidget &top, Qt::ToolButtonStyle style)
{
    auto *button = new QToolButton(&top);
    button->setObjectName("btnClose");
    button->setText(QStringLiteral("Close the panel"));
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    button->setIcon(QIcon(picture));
    // With ToolButtonIconOnly the text is never drawn, so the same 16 by 16 button must pass.
    button->setToolButtonStyle(style);
    button->setGeometry(0, 0, 16, 16);
}

// A field squeezed to a sliver: an edit, or a combo box whose choice no longer shows.
void squeezedField(QWidget &top, QWidget *field)
{
    field->setParent(&top);
    field->setObjectName("field");
    // Twelve pixels leave an edit no room to type in and hide a combo box's current choice.
    field->setGeometry(0, 0, 12, 24);
}

void fittingForm(QWidget &top)
{
    auto *layout = new QFormLayout(&top);
    layout->addRow(QStringLiteral("Address"), new QLineEdit);
    layout->addRow(QStringLiteral("Port"), new QLineEdit);
    auto *elided = new QLabel;
    // The text is already cut to 100 pixels and ends with an ellipsis; the checker must not report
    // such a deliberately elided label.
    elided->setText(elided->fontMetrics().elidedText(QString(500, u'x'), Qt::ElideRight, 100));
    layout->addRow(elided);
    auto *box = new QGroupBox(QStringLiteral("Connection"));
    (new QVBoxLayout(box))->addWidget(new QPushButton(QStringLiteral("Connect to the sensor")));
    layout->addRow(box);
    auto *tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Lock"), QStringLiteral("Warning")});
    // Sections sized to their contents keep the header titles whole, unlike the narrow header
    // case.
    tree->header()->resizeSections(QHeaderView::ResizeToContents);
    layout->addRow(tree);
    // The form takes the size its layout asks for, so every widget gets at least its size hint.
    top.adjustSize();
}

class LayoutCheckTest : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(LayoutCheckTest, NamesTheWidgetWhoseTextIsCutOrCovered)
{
    const LayoutCase &c = GetParam();
    QWidget top;
    top.setObjectName("top");
    // A 400 by 300 top widget leaves room for every built widget, so the only fault is the one the
    // case sets up.
    top.resize(400, 300);
    c.build(top);
    // Shown before checking, so the layouts run and the widgets hold their final sizes.
    top.show();
    const QList<LayoutFault> faults = checkLayout(top);
    if (c.path == nullptr) {
        EXPECT_TRUE(faults.isEmpty()) << describeFaults(faults).toStdString();
        return;
    }
    // Exactly one fault; on failure the message lists all of them.
    ASSERT_EQ(faults.size(), 1) << describeFaults(faults).toStdString();
    EXPECT_EQ(faults[0].path, QString::fromLatin1(c.path));
    EXPECT_EQ(faults[0].problem, QString::fromLatin1(c.problem));
    // A fault carries the size it needed and the size it had; for a real fault the first is
    // larger.
    EXPECT_GT(faults[0].needed, faults[0].given);
}

// Paths join object names with "/". Unnamed widgets appear by class name, as QScrollArea, or by
// Qt's internal object names, as qt_scrollarea_viewport and qt_tabwidget_tabbar.
const LayoutCase kCases[] = {
    {"NarrowButton", narrowButton, "top/btnRecord", "text cut"},
    {"OverlappingLabels", overlappingLabels, "top/first", "overlaps"},
    {"ShortWrappedLabel", shortWrappedLabel, "top/note", "text cut (height)"},
    {"SliderOnTheFrame", sliderOnTheFrame, "top/groupFocus/sliderFocus", "outside its parent"},
    {"NarrowHeader", narrowHeader, "top/tree/QHeaderView", "header text cut"},
    {"NarrowGroupTitle", narrowGroupTitle, "top/groupLight", "text cut"},
    {"LinkPastTheListsSide", linkPastTheListsSide, "top/QScrollArea/qt_scrollarea_viewport/line/linkView", "text cut"},
    {"TabUnderTheArrows", tabUnderTheArrows, "top/tabs/qt_tabwidget_tabbar", "tab out of sight"},
    {"ToolButtonTextBesideItsIcon", [](QWidget &top) { smallToolButton(top, Qt::ToolButtonTextBesideIcon); },
     "top/btnClose", "text cut"},
    {"ToolButtonWithItsIconOnly", [](QWidget &top) { smallToolButton(top, Qt::ToolButtonIconOnly); }, nullptr, nullptr},
    {"SqueezedEdit", [](QWidget &top) { squeezedField(top, new QLineEdit); }, "top/field", "field squeezed"},
    {"SqueezedComboBox",
     [](QWidget &top) {
         auto *combo = new QComboBox;
         combo->addItem(QStringLiteral("Vehicles coming towards the camera"));
         squeezedField(top, combo);
     },
     "top/field", "field squeezed"},
    {"FittingForm", fittingForm, nullptr, nullptr},
};

// Each instance is named after its case, so a failure names the form.
INSTANTIATE_TEST_SUITE_P(Forms, LayoutCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Widgets of one window laid out in a column: each row a kind and its text.
struct AcceleratorCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> rows; // kind, text
    const char *clash;                                       // the second widget's path, or null
};

// Adds the row's widget (a label's buddy after it) to the column; the widget.
QWidget *addAcceleratorRow(QVBoxLayout &column, const QString &kind, const QString &text)
{
    // The kinds are "button" and "disabled" for push buttons, "label" and "buddy" for labels,
    // "group" for a group box holding an edit, and anything else for a tab widget whose tab titles
    // are the text split on '|'.
    QWidget *widget = nullptr;
    if (kind == "button" || kind == "disabled") {
        widget = new QPushButton(text);
        widget->setEnabled(kind == "button");
    } else if (kind == "label" || kind == "buddy") {
        auto *label = new QLabel(text);
        widget = label;
        if (kind == "buddy") {
            auto *edit = new QLineEdit;
            label->setBuddy(edit);
            column.addWidget(edit);
        }
    } else if (kind == "group") {
        auto *box = new QGroupBox(text);
        (new QVBoxLayout(box))->addWidget(new QLineEdit);
        widget = box;
    } else {
        auto *tabs = new QTabWidget;
        for (const QString &tab : text.split(u'|'))
            tabs->addTab(new QWidget, tab);
        // Twenty pixels beyond the bar's preferred width keep every tab in sight, so no "tab out
        // of sight" fault mixes with the clash.
        tabs->setMinimumWidth(tabs->tabBar()->sizeHint().width() + 20);
        widget = tabs;
    }
    // A buddy's edit is already in the column, so inserting at count() - 1 puts the label just
    // above it; every other widget goes at the end.
    column.insertWidget(column.count() - (kind == "buddy" ? 1 : 0), widget);
    return widget;
}

class AcceleratorCheckTest : public ::testing::TestWithParam<AcceleratorCase>
{};

TEST_P(AcceleratorCheckTest, NamesTheSecondWidgetAnsweringTheSameLetter)
{
    QWidget top;
    top.setObjectName("top");
    auto *layout = new QVBoxLayout(&top);
    int row = 0;
    // Row widgets are named w0, w1 and so on in order; buddy edits and the edits inside groups
    // stay unnamed.
    for (const auto &[kind, text] : GetParam().rows) {
        addAcceleratorRow(*layout, QString::fromLatin1(kind), QString::fromUtf8(text))
            ->setObjectName(QStringLiteral("w%1").arg(row++));
    }
    top.show();
    QList<LayoutFault> faults = checkLayout(top);
    if (GetParam().clash == nullptr) {
        EXPECT_TRUE(faults.isEmpty()) << describeFaults(faults).toStdString();
        return;
    }
    ASSERT_EQ(faults.size(), 1) << describeFaults(faults).toStdString();
    EXPECT_EQ(faults[0].path, QString::fromLatin1(GetParam().clash));
    // Every clash case puts the first holder of the letter at w0, so the problem must name it.
    EXPECT_TRUE(faults[0].problem.startsWith("accelerator clash with top/w0")) << faults[0].problem.toStdString();
}

// "&Save" and "&send" clash whatever the case, as do "&Été" and "&éteindre". A label without a
// buddy and a disabled button take no part, "&&" is a literal ampersand rather than an
// accelerator, and "S&peed" and "G&ates" use P and A.
const AcceleratorCase kAccelerators[] = {
    {"TwoButtons", {{"button", "&Save"}, {"button", "&send"}}, "top/w1"},
    {"ButtonAndLabelWithBuddy", {{"button", "&Save"}, {"buddy", "&Speed"}}, "top/w1"},
    {"ButtonAndGroupTitle", {{"group", "&Network"}, {"button", "&Next"}}, "top/w1"},
    {"TwoTabsOfOneBar", {{"tabs", "&General|&Gates"}}, "top/w0/qt_tabwidget_tabbar"},
    {"AccentedLetters", {{"button", "&Été"}, {"button", "&éteindre"}}, "top/w1"},
    {"LabelWithoutBuddy", {{"button", "&Save"}, {"label", "&Speed"}}, nullptr},
    {"DisabledButton", {{"button", "&Save"}, {"disabled", "&Send"}}, nullptr},
    {"DoubledAmpersand", {{"button", "&Save"}, {"button", "Load && save"}}, nullptr},
    {"DifferentLetters", {{"button", "&Save"}, {"buddy", "S&peed"}, {"tabs", "&General|G&ates"}}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Windows, AcceleratorCheckTest, ::testing::ValuesIn(kAccelerators),
                         [](const auto &info) { return std::string(info.param.name); });

// The entries of one menu among themselves, the menu bar's titles with the window's widgets.
TEST(AcceleratorMenuTest, EntriesOfOneMenuClashButNotWithAnotherMenu)
{
    QWidget top;
    top.setObjectName("top");
    auto *layout = new QVBoxLayout(&top);
    auto *bar = new QMenuBar;
    bar->setObjectName("bar");
    layout->setMenuBar(bar);
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open"));
    file->addAction(QStringLiteral("&Options"));
    // "&Open the manual" shares O with "&Open" but lives in another menu, so it must not clash,
    // while "&Options" clashes with "&Open" inside File; the button "&Help me" clashes with the
    // menu bar title "&Help".
    bar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&Open the manual"));
    auto *button = new QPushButton(QStringLiteral("&Help me"));
    button->setObjectName("btnHelp");
    layout->addWidget(button);
    top.show();
    const QList<LayoutFault> faults = checkLayout(top);
    // Two faults, the menu entry first and then the button.
    ASSERT_EQ(faults.size(), 2) << describeFaults(faults).toStdString();
    // A menu entry's fault has the bar's path and the menu title as its path, and the entry's own
    // text in text.
    EXPECT_EQ(faults[0].path, QString("top/bar/&File"));
    EXPECT_EQ(faults[0].text, QString("&Options"));
    EXPECT_EQ(faults[1].path, QString("top/btnHelp"));
    EXPECT_EQ(faults[1].problem, QString("accelerator clash with top/bar \"&Help\""));
}

} // namespace
