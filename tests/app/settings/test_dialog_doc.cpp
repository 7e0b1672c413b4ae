// The documentation panel: shown by a text and hidden by an empty one, hidden but kept when the
// operator closes it, with the operator's wish stored each time; long texts scrolling inside it;
// its text selectable.
#include "AppSettings.h"
#include "DialogDoc.h"
#include "TestPictures.h"
#include "ToolboxTestSupport.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace {

// The text mixes rich-text markup with a link and starts with the word "Settings", which the
// selection test picks out as its first eight displayed characters.
const char kDoc[] = "Settings of the <b>plate reader</b>. See <a href=\"http://example.com/manual\">the manual</a>.";

class DialogDocTest : public ToolboxTest
{
protected:
    // The label is looked up by object name on each call, so every check reads the panel's current
    // child.
    QLabel *label() const { return panel->findChild<QLabel *>("labelDoc"); }

    // Declared before the panel so it exists when the panel is built with it as parent; as that
    // parent it deletes the panel when the fixture goes.
    QDialog owner;
    // QPointer turns null once the panel is deleted, which lets the hide tests tell a panel that
    // was hidden from one that was destroyed.
    QPointer<DialogDoc> panel = new DialogDoc(&owner);
};

TEST_F(DialogDocTest, ATextShowsThePanelAndAnEmptyOneHidesIt)
{
    // A fresh panel stays hidden until it is given a text.
    EXPECT_TRUE(panel->isHidden());
    // The stored wish is cleared first, so the check below proves that showing a text turns it
    // back on.
    AppSettings().setShowDialogDoc(false);

    panel->setText(kDoc);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(label()->text(), kDoc);
    EXPECT_TRUE(AppSettings().showDialogDoc());

    // An empty text hides the panel but leaves the stored wish as it was, unlike the operator's
    // close in the next test.
    panel->setText(QString());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(AppSettings().showDialogDoc());
}

struct HideCase {
    const char *name;
    // The operator's way of hiding the panel, applied to the panel under test.
    std::function<void(DialogDoc &panel)> act;
};

// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const HideCase &c, std::ostream *out)
{
    *out << c.name;
}

class DialogDocHideTest : public DialogDocTest, public ::testing::WithParamInterface<HideCase>
{};

TEST_P(DialogDocHideTest, TheOperatorHidesThePanelWhichStaysForTheNextText)
{
    panel->setText(kDoc);
    ASSERT_TRUE(panel->isVisible());

    // Runs this case's way of hiding the panel.
    GetParam().act(*panel);
    // Runs pending deleteLater requests now; without this, a panel that scheduled its own deletion
    // would still pass the null check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(panel.isNull());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(AppSettings().showDialogDoc());

    // A new text brings the same panel object back and stores the wish to see it again.
    panel->setText(kDoc);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(AppSettings().showDialogDoc());
}

// Two ways are tested: clicking the close button, and close(), which must return false (its close
// event ignored) while the checks above still expect the panel hidden and the wish cleared.
INSTANTIATE_TEST_SUITE_P(
    Ways, DialogDocHideTest,
    ::testing::Values(HideCase{"CloseButton",
                               [](DialogDoc &panel) { panel.findChild<QToolButton *>("btnClose")->click(); }},
                      HideCase{"CloseCommand", [](DialogDoc &panel) { EXPECT_FALSE(panel.close()); }}),
    [](const ::testing::TestParamInfo<HideCase> &info) { return std::string(info.param.name); });

TEST_F(DialogDocTest, ALongTextScrollsInsideThePanel)
{
    // The size is fixed before the text arrives, so a long text has to scroll rather than grow the
    // panel.
    panel->resize(300, 300);
    QString text;
    // One hundred paragraphs are far taller than 300 pixels.
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("<p>Paragraph %1 of a long description.</p>").arg(i);
    panel->setText(text);

    const QScrollBar *bar = panel->findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
    // Polls because the layout and the scroll bar's range update through events after setText.
    EXPECT_TRUE(waitUntil([&] { return bar->isVisible() && bar->maximum() > 0; }));
    // The panel kept its height, so the text scrolled inside it and did not stretch it.
    EXPECT_EQ(panel->height(), 300);
}

TEST_F(DialogDocTest, TheTextAndItsLinksCanBeSelected)
{
    panel->setText(kDoc);
    // Each of the four flags is checked on its own, so a failure names the flag that is missing.
    const Qt::TextInteractionFlags flags = label()->textInteractionFlags();
    for (Qt::TextInteractionFlag flag : {Qt::TextSelectableByMouse, Qt::TextSelectableByKeyboard,
                                         Qt::LinksAccessibleByMouse, Qt::LinksAccessibleByKeyboard})
        EXPECT_TRUE(flags.testFlag(flag)) << flag;
    // Selection offsets count displayed characters, not markup, so characters 0 to 7 are the word
    // "Settings".
    label()->setSelection(0, 8);
    EXPECT_EQ(label()->selectedText(), "Settings");
}

TEST_F(DialogDocTest, PictureOfThePanelWithAText)
{
    // The window flags and attributes are checked before any text is set, since they belong to the
    // panel itself.
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(panel->isModal());
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(panel->findChild<QToolButton *>("btnClose")->icon().isNull());
    panel->setText(kDoc);
    // Stores an image of the panel under this name.
    keepPicture(*panel, "dialog-doc");
}

} // namespace
