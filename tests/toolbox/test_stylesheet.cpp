// The application style sheet: every piece parses, names pictures that exist, and gives the looks asked.
#include "ToolboxTestSupport.h"
#include "ZyStylesheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Every style piece the sheet is built from; the tests join them in this order to form the whole
// sheet.
QStringList pieces()
{
    return {ZyStylesheet::tabBar(),     ZyStylesheet::tabWidget(),     ZyStylesheet::menu(),
            ZyStylesheet::menuBar(),    ZyStylesheet::toolBar(),       ZyStylesheet::scrollBar(),
            ZyStylesheet::tableView(),  ZyStylesheet::headerView(),    ZyStylesheet::treeView(),
            ZyStylesheet::groupBox(),   ZyStylesheet::checkBox(),      ZyStylesheet::toolButton(),
            ZyStylesheet::pushButton(), ZyStylesheet::dateTimeEdit(),  ZyStylesheet::spinBox(),
            ZyStylesheet::lineEdit(),   ZyStylesheet::plainTextEdit(), ZyStylesheet::scrollAreaContents(),
            ZyStylesheet::dialog(),     ZyStylesheet::comboBox(),      ZyStylesheet::mainWindow()};
}

// Global because qInstallMessageHandler takes a plain function pointer, which cannot capture a
// list.
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Keeps every non-debug message that mentions style, in any case, which is where style sheet
    // parse complaints land.
    if (type != QtDebugMsg && message.contains("style", Qt::CaseInsensitive))
        g_warnings.append(message);
}

using StylesheetTest = ToolboxTest;

TEST_F(StylesheetTest, EveryPiecePicturesExist)
{
    // Captures everything between "url(" and the first ")" as a path.
    const QRegularExpression url("url\\(([^)]+)\\)");
    int pictures = 0;
    for (const QString &piece : pieces()) {
        EXPECT_FALSE(piece.isEmpty());
        // The counter rises once per match in the loop's increment, so it counts the pictures
        // across all pieces.
        for (auto match = url.globalMatch(piece); match.hasNext(); ++pictures) {
            const QString path = match.next().captured(1);
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        }
    }
    // Guards that the pattern found pictures at all, so the existence checks cannot pass with
    // nothing checked.
    EXPECT_GT(pictures, 20);
}

TEST_F(StylesheetTest, AssembledSheetStylesAWindowWithoutComplaint)
{
    QMainWindow window;
    auto *central = new QWidget(&window);
    auto *layout = new QVBoxLayout(central);
    auto *tabs = new QTabWidget;
    tabs->addTab(new QWidget, "One");
    tabs->addTab(new QWidget, "Two");
    layout->addWidget(tabs);
    // One widget of each kind the pieces style, so that each selector meets a widget.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             new QCheckBox("check"), new QComboBox, new QDateTimeEdit, new QGroupBox("group"), new QLineEdit,
             new QPlainTextEdit, new QPushButton("push"), new QSpinBox, new QDoubleSpinBox, new QTableView,
             new QToolButton, new QTreeWidget, new QScrollBar(Qt::Horizontal)})
        layout->addWidget(widget);
    window.setCentralWidget(central);
    window.menuBar()->addMenu("File")->addAction("Quit");
    window.addToolBar("tools")->addAction("Act");

    g_warnings.clear();
    // Installed only around styling, showing and rendering, and restored before the assertion so
    // that later output is not swallowed.
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    window.setStyleSheet(pieces().join(""));
    window.show();
    // Rendering forces polishing and painting, which is when problems in the sheet are reported.
    render(window);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join("\n").toStdString();
}

TEST_F(StylesheetTest, TextsUseTrebuchetFirstAtNinePoints)
{
    QTreeWidget tree;
    tree.setStyleSheet(ZyStylesheet::treeView());
    // ensurePolished applies the sheet's font without showing the widget.
    tree.ensurePolished();
    ASSERT_FALSE(tree.font().families().isEmpty());
    EXPECT_EQ(tree.font().families().first(), QString("Trebuchet MS"));
    // More than one family means fallbacks follow the first choice.
    EXPECT_GT(tree.font().families().size(), 1);
    EXPECT_EQ(tree.font().pointSize(), 9);
}

TEST_F(StylesheetTest, DisabledPushButtonShowsTheGreyPicture)
{
    QPushButton button("OK");
    button.setStyleSheet(ZyStylesheet::pushButton());
    button.resize(100, 30);
    // The sample at x = 3 lies near the left edge, on the button's face picture; it must differ
    // between states so the disabled check proves a change.
    const QColor enabled = render(button).pixelColor(3, 15);
    button.setEnabled(false);
    EXPECT_EQ(render(button).pixelColor(3, 15), QColor("#C8C8C8"));
    EXPECT_NE(enabled, QColor("#C8C8C8"));
}

TEST_F(StylesheetTest, SelectedTreeRowIsBlueGrey)
{
    QTreeWidget tree;
    tree.setStyleSheet(ZyStylesheet::treeView());
    tree.setColumnCount(1);
    tree.setHeaderHidden(true);
    tree.resize(200, 100);
    auto *selected = new QTreeWidgetItem(&tree, {"a"});
    new QTreeWidgetItem(&tree, {"b"});
    selected->setSelected(true);
    tree.show();
    const QImage image = render(tree);
    // render covers the whole widget, so the row rectangle, given in viewport coordinates, is
    // shifted by the viewport's offset inside the frame.
    const QRect row = tree.visualItemRect(selected).translated(tree.viewport()->pos());
    EXPECT_EQ(row.height(), 16);
    // Sampled 5 pixels in from the right end of the row, away from the text.
    EXPECT_EQ(image.pixelColor(row.right() - 5, row.center().y()), QColor("#B2D0D8"));
}

} // namespace
