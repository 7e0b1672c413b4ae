// The settings dialogs' base: the documentation panel shown first when the operator wants it,
// glued to the dialog's right edge, brought back by Help and F1; the lookups of cameras and
// lightings; the schema's bounds; and a dialog whose element the sensor lacks. A dialog dropped
// where its panel has room on neither side stays where it was dropped.
#include "AppSettings.h"
#include "CoreTestSupport.h"
#include "DialogDoc.h"
#include "Dialog_Settings.h"
#include "Model.h"
#include "PXRMessage.h"
#include "TwoScreens.h"
#include "ZyModalRunner.h"
#include "ZyScreenFit.h"

#include <QDialogButtonBox>
#include <QTest>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <optional>

namespace {

// The schema gives feature and extra documentation text, and leaves bare without any; count is
// bounded on both sides (0 to 50), while limit has only an upper bound (900).
const char kSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="config"><xs:complexType><xs:all>
    <xs:element name="feature">
      <xs:annotation><xs:documentation>Feature settings.</xs:documentation></xs:annotation>
      <xs:complexType>
        <xs:attribute name="count">
          <xs:annotation><xs:documentation>How many.</xs:documentation></xs:annotation>
          <xs:simpleType><xs:restriction base="xs:int"><xs:minInclusive value="0"/><xs:maxInclusive value="50"/></xs:restriction></xs:simpleType>
        </xs:attribute>
        <xs:attribute name="limit">
          <xs:simpleType><xs:restriction base="xs:int"><xs:maxInclusive value="900"/></xs:restriction></xs:simpleType>
        </xs:attribute>
      </xs:complexType>
    </xs:element>
    <xs:element name="extra">
      <xs:annotation><xs:documentation>Extra notes.</xs:documentation></xs:annotation>
    </xs:element>
    <xs:element name="bare"/>
  </xs:all></xs:complexType></xs:element>
</xs:schema>)";

// The smallest settings dialog: a number, OK and Cancel.
class TestSettingsDialog : public Dialog_Settings
{
public:
    // The default path points at the documented feature element, so a plain dialog has
    // documentation to show.
    explicit TestSettingsDialog(QWidget *parent, QStringList path = {"config", "feature"}) : Dialog_Settings(parent)
    {
        auto *layout = new QVBoxLayout(this);
        // This range differs from the schema's 0 to 50 for count, so the bounds test can tell the
        // schema's bounds from the form's.
        spin->setRange(-5, 5);
        layout->addWidget(spin);
        // The Help tests later find a Help button in this box when the dialog has documentation.
        buttons->setObjectName("buttonBox");
        buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        // The path is set after the base constructor has run, and the dialog's documentation is
        // looked up from it later.
        docPath = std::move(path);
        // Binds the spin box to the count attribute of the dialog's element.
        binding.number(spin, "count");
        resize(300, 200);
    }
    using Dialog_Settings::binding;
    using Dialog_Settings::extraDocPaths;
    using Dialog_Settings::showElement;
    using Dialog_Settings::takeSchemaRange;

    // Lets a test refuse opening; exec then ends Rejected without ever reaching the modal handler.
    bool openingAllowed() override { return allowed; }

    // Created without a parent; adding them to the layout gives them the dialog as parent.
    QSpinBox *spin = new QSpinBox;
    QDialogButtonBox *buttons = new QDialogButtonBox;
    bool allowed = true;
};

// A dialog whose element is a section and whose OK makes refusals; what would be sent is only
// counted.
class RefusingDialog : public Dialog_Settings
{
public:
    // A dialog with no parent, built for the feature section.
    RefusingDialog() : Dialog_Settings(nullptr, SettingsAddress::section({"feature"}), "Answer")
    {
        // OK refusals are registered in this order, and only the first one that holds is shown.
        refuseWhen([this] { return first; }, "First title", "First fault");
        refuseWhen([this] { return second; }, "Second title", "Second fault");
        // Opening refusals carry their own icon; closed is checked before locked.
        refuseOpeningWhen([this] { return closed; }, QMessageBox::Warning, "Closed title", "Closed fault");
        refuseOpeningWhen([this] { return locked; }, QMessageBox::Critical, "Locked title", "Locked fault");
    }
    using Dialog_Settings::acceptSettings;

    // Counts each request that OK would send, and returns false so that nothing is actually sent.
    bool readyToSend(const ConfigRequest &) override
    {
        ++ready;
        return false;
    }

    bool first = false;
    bool second = false;
    bool closed = false;
    bool locked = false;
    int ready = 0;
};

// A form that tells what it was set up on and when it goes.
struct CountedForm {
    // Shared by every instance, so the test can see how many forms are alive at any moment.
    static inline int alive = 0;
    QDialog *setOn = nullptr;
    CountedForm() { ++alive; }
    ~CountedForm() { --alive; }
    // Records the dialog it was set up on instead of building widgets.
    void setupUi(QDialog *dialog) { setOn = dialog; }
};

class FormDialog : public Dialog_Settings
{
public:
    // The base creates the form, sets it up on this dialog and keeps it; the test below shows it
    // is destroyed together with the dialog.
    FormDialog() : Dialog_Settings(nullptr), ui(setUpForm<CountedForm>()) {}
    CountedForm *const ui;
};

class DialogSettingsTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // The schema is reloaded into the model before each test; the length excludes the string's
        // terminating null.
        ASSERT_TRUE(Model::instance()->schemaDoc().load(kSchema, int(sizeof kSchema) - 1));
    }

    // Runs the dialog through the seam; the handler sees it as the operator would, then cancels.
    static std::optional<bool> panelShownWhenRun(TestSettingsDialog &dialog)
    {
        // Stays empty if the handler never runs, which tells "never opened" apart from "opened
        // without the panel".
        std::optional<bool> shown;
        // The handler stands in for the modal loop: it sees the dialog as the operator would, and
        // its return value becomes the result of exec.
        ZyModalRunner::setHandler([&](QDialog *) {
            shown = dialog.documentationPanel() != nullptr && dialog.documentationPanel()->isVisible();
            return int(QDialog::Rejected);
        });
        EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
        // The handler is cleared because it captures this function's locals by reference, and
        // later dialogs must not reach it.
        ZyModalRunner::setHandler({});
        return shown;
    }

    static void expectGlued(const TestSettingsDialog &dialog)
    {
        const DialogDoc *panel = dialog.documentationPanel();
        ASSERT_NE(panel, nullptr);
        // Glued means the panel's left edge sits one pixel past the dialog frame's right edge and
        // its top at the client area's top; with a frame right edge of 419, the panel sits at x
        // 420.
        EXPECT_EQ(panel->pos(), QPoint(dialog.frameGeometry().right() + 1, dialog.geometry().y()));
        // The panel matches the dialog's height, not its frame height.
        EXPECT_EQ(panel->height(), dialog.height());
    }

    static PXRMessage config(const char *name)
    {
        // Builds a config root holding one empty section with the given name; the returned message
        // holds both.
        PXRMessage msg = pxrMsgWithRoot("config");
        PXRMsgElement *section = PXRMsgElementCreate(name);
        PXRMsgElementAddChild(PXRMsgChild(msg.get()), section);
        return msg;
    }
    static PXRMsgElement *addChild(PXRMsgElement *parent, const char *name, const char *id)
    {
        PXRMsgElement *child = PXRMsgElementCreate(name);
        // Every camera and lighting is matched by its id attribute.
        PXRMsgElementSetAttribute(child, "id", id);
        PXRMsgElementAddChild(parent, child);
        return child;
    }
};

} // namespace

TEST_F(DialogSettingsTest, DocumentationComesFirstUnlessTheOperatorClosedItAndHelpBringsItBack)
{
    {
        TestSettingsDialog dialog(nullptr);
        // With the wish unchanged, the panel is visible while the dialog runs.
        EXPECT_EQ(panelShownWhenRun(dialog), true);
        // Closing the panel is the operator's choice for the next dialogs.
        dialog.documentationPanel()->close();
        EXPECT_FALSE(dialog.documentationPanel()->isVisible());
        EXPECT_FALSE(AppSettings().showDialogDoc());
    }
    TestSettingsDialog next(nullptr);
    EXPECT_EQ(panelShownWhenRun(next), false);
    // With the wish cleared, the next dialog does not create a panel at all.
    EXPECT_EQ(next.documentationPanel(), nullptr);
    // Shown so that the Help click and key events reach a live window.
    next.show();
    // Help exists even without a panel, because the dialog has documentation of its own.
    QPushButton *help = next.buttons->button(QDialogButtonBox::Help);
    ASSERT_NE(help, nullptr);
    // Help creates the panel, shows it and stores the wish again.
    help->click();
    ASSERT_NE(next.documentationPanel(), nullptr);
    EXPECT_TRUE(next.documentationPanel()->isVisible());
    EXPECT_TRUE(AppSettings().showDialogDoc());

    next.documentationPanel()->close();
    next.activateWindow();
    // F1 reaches the dialog only once it is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&next));
    QTest::keyClick(&next, Qt::Key_F1);
    EXPECT_TRUE(next.documentationPanel()->isVisible());
    next.documentationPanel()->close();
    // Entering What's This mode shows the panel instead, and the application is left outside that
    // mode.
    QEvent whatsThis(QEvent::EnterWhatsThisMode);
    QCoreApplication::sendEvent(&next, &whatsThis);
    EXPECT_TRUE(next.documentationPanel()->isVisible());
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
}

TEST_F(DialogSettingsTest, ADialogThatCannotOpenEndsRejectedUnseenAndWithoutDocumentation)
{
    TestSettingsDialog dialog(nullptr);
    // The opening refusal comes before the panel and before the modal run.
    dialog.allowed = false;
    bool seen = false;
    ZyModalRunner::setHandler([&](QDialog *) {
        seen = true;
        return int(QDialog::Accepted);
    });
    // The result is Rejected even though the handler would have accepted, because the handler is
    // never called.
    EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
    EXPECT_FALSE(seen);
    EXPECT_EQ(dialog.documentationPanel(), nullptr);
}

// Moved and resized where the screen keeps room at the dialog's right.
TEST_F(DialogSettingsTest, ThePanelStaysGluedToTheRightEdgeThroughMovesAndResizes)
{
    TestSettingsDialog dialog(nullptr);
    // Leaves room on the screen at the dialog's right, so the panel goes on that side.
    dialog.move(20, 30);
    dialog.show();
    dialog.showDoc();
    expectGlued(dialog);
    // The panel's width is kept, so resizing the dialog must change only the panel's position and
    // height.
    const int width = dialog.documentationPanel()->width();
    dialog.move(60, 120);
    expectGlued(dialog);
    dialog.resize(420, 380);
    expectGlued(dialog);
    EXPECT_EQ(dialog.documentationPanel()->width(), width);
}

TEST_F(DialogSettingsTest, ADialogDroppedWhereItsPanelHasNoRoomOnEitherSideStaysThereThePanelShownOrClosed)
{
    TestSettingsDialog dialog(nullptr);
    dialog.show();
    // Waits until the window system has placed the dialog, so the geometry read below is final.
    ASSERT_TRUE(settled(dialog));
    dialog.showDoc();
    DialogDoc *panel = dialog.documentationPanel();
    ASSERT_NE(panel, nullptr);
    // The screen area the dialog may use.
    const QRect area = ZyScreenFit::availableArea(&dialog);
    // Both fit side by side, with a pixel to spare.
    const int margins = dialog.frameGeometry().width() - dialog.width();
    // Makes the frame plus the panel 91 pixels narrower than the area; for an area 1920 wide, a
    // panel 400 wide and margins of 2, the client width is 1427 and the frame width 1429.
    dialog.resize(area.width() - panel->width() - 91 - margins, dialog.height());
    ASSERT_TRUE(settled(dialog));
    // From there to there, the panel has no room on either side.
    const int lowest = area.right() + 2 - dialog.frameGeometry().width() - panel->width();
    // At highest the panel placed at the left would start one pixel before the area; with a panel
    // 400 wide this is 399.
    const int highest = area.left() + panel->width() - 1;
    // The range is not empty because the pixels to spare are fewer than the panel's width.
    ASSERT_LT(lowest, highest);
    for (const bool shown : {true, false}) {
        if (!shown)
            panel->close();
        // Tries both ends and the middle of the range.
        for (const int x : {lowest, (lowest + highest) / 2, highest}) {
            const QPoint at(x, area.top() + 20);
            // The dialog's top-left must land exactly where it was dropped, neither moved aside
            // nor pushed in.
            EXPECT_EQ(dropped(dialog, at).topLeft(), at) << (shown ? "panel shown" : "panel closed");
        }
    }
}

TEST_F(DialogSettingsTest, NoDocumentationMeansNoPanelAndTheChoiceUnchanged)
{
    // The wish is set first, so a missing panel can only come from missing documentation.
    AppSettings().setShowDialogDoc(true);
    // bare has no documentation in the schema.
    TestSettingsDialog bare(nullptr, {"config", "bare"});
    EXPECT_EQ(panelShownWhenRun(bare), false);
    EXPECT_EQ(bare.documentationPanel(), nullptr);
    // This path matches no element in the schema.
    TestSettingsDialog unknown(nullptr, {"config", "nothing"});
    unknown.showDoc();
    EXPECT_EQ(unknown.documentationPanel(), nullptr);
    // Finding nothing to show leaves the operator's choice untouched.
    EXPECT_TRUE(AppSettings().showDialogDoc());
}

TEST_F(DialogSettingsTest, ExtraPathsFollowTheElementsDocumentation)
{
    TestSettingsDialog dialog(nullptr);
    // bare adds nothing; extra's text is appended after the element's own.
    dialog.extraDocPaths = {{"config", "bare"}, {"config", "extra"}};
    dialog.showDoc();
    ASSERT_NE(dialog.documentationPanel(), nullptr);
    const QString text = dialog.documentationPanel()->findChild<QLabel *>("labelDoc")->text();
    EXPECT_TRUE(text.startsWith("Feature settings.")) << text.toStdString();
    // Only one separator of four line breaks appears, so the undocumented path adds no empty
    // block.
    EXPECT_TRUE(text.endsWith("<br><br><br><br>Extra notes.")) << text.toStdString();
}

TEST_F(DialogSettingsTest, SchemaBoundsReplaceOnlyTheBoundsTheSchemaGives)
{
    TestSettingsDialog dialog(nullptr);
    QSpinBox limit;
    limit.setRange(10, 20);
    // The schema gives limit only an upper bound, so the form's minimum of 10 stays and the
    // maximum becomes 900.
    dialog.takeSchemaRange(&limit, "limit");
    EXPECT_EQ(limit.minimum(), 10);
    EXPECT_EQ(limit.maximum(), 900);
    // count has both bounds in the schema, and both replace the form's -5 to 5.
    dialog.takeSchemaRange(dialog.spin, "count");
    EXPECT_EQ(dialog.spin->minimum(), 0);
    EXPECT_EQ(dialog.spin->maximum(), 50);
    QSpinBox none;
    none.setRange(3, 7);
    // An attribute the schema lacks leaves both of the form's bounds as they were.
    dialog.takeSchemaRange(&none, "unknown");
    EXPECT_EQ(none.minimum(), 3);
    EXPECT_EQ(none.maximum(), 7);
}

TEST_F(DialogSettingsTest, AMissingElementDisablesEverythingWithANote)
{
    TestSettingsDialog dialog(nullptr);
    // A null element stands for a sensor that lacks this dialog's element.
    dialog.showElement(nullptr);
    auto *note = dialog.findChild<QLabel *>("labelMissingSettings");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "The sensor does not have these settings.");
    EXPECT_FALSE(dialog.spin->isEnabled());
    // OK is disabled so nothing can be sent, while Cancel still closes the dialog.
    EXPECT_FALSE(dialog.buttons->button(QDialogButtonBox::Ok)->isEnabled());
    EXPECT_TRUE(dialog.buttons->button(QDialogButtonBox::Cancel)->isEnabled());
}

TEST_F(DialogSettingsTest, CamerasAndLightingsAreFoundByIdWithoutRegardToCase)
{
    // Builds a config holding a cameras section.
    PXRMessage msg = config("cameras");
    PXRMsgElement *cameras = PXRMsgElementFirstChild(PXRMsgChild(msg.get()), "cameras");
    addChild(cameras, "camera", "0");
    // The element name is capitalised and the id is mixed case, so the lookup must ignore case in
    // both.
    PXRMsgElement *second = addChild(cameras, "Camera", "Rear");
    PXRMsgElement *lightings = PXRMsgElementCreate("lightings");
    PXRMsgElementAddChild(PXRMsgChild(msg.get()), lightings);
    addChild(lightings, "projector", "1");
    // The led shares id 1 with the projector, so the lighting lookup has to match on type as well
    // as on id.
    PXRMsgElement *led = addChild(lightings, "led", "1");

    // "rear" finds the camera whose id is "Rear".
    EXPECT_EQ(Dialog_Settings::findCamera(msg.get(), "rear"), second);
    EXPECT_EQ(Dialog_Settings::findCamera(msg.get(), "2"), nullptr);
    EXPECT_EQ(Dialog_Settings::findCamera(nullptr, "0"), nullptr);
    // A lighting is named as type=id; "LED=1" finds the led, not the projector with the same id.
    EXPECT_EQ(Dialog_Settings::findLighting(msg.get(), "LED=1"), led);
    // Without the "=id" part, no lighting is found.
    EXPECT_EQ(Dialog_Settings::findLighting(msg.get(), "led"), nullptr);
    EXPECT_EQ(Dialog_Settings::findLighting(msg.get(), "led=2"), nullptr);
    // A config without a lightings section yields null.
    EXPECT_EQ(Dialog_Settings::findLighting(config("cameras").get(), "led=1"), nullptr);
}

// Help shows the dialog's documentation: a dialog without any has no Help button.
TEST_F(DialogSettingsTest, OnlyADialogWithDocumentationOfItsOwnHasHelp)
{
    // Cases: the element's own documentation, documentation only through an extra path, and none
    // at all.
    const struct {
        QStringList path;
        QList<QStringList> extra;
        bool help;
    } cases[] = {
        {{"config", "feature"}, {}, true},
        {{}, {{"config", "extra"}}, true},
        {{}, {}, false},
    };
    for (const auto &c : cases) {
        // An empty path means the dialog has no element documentation of its own.
        TestSettingsDialog dialog(nullptr, c.path);
        dialog.extraDocPaths = c.extra;
        std::optional<bool> help;
        ZyModalRunner::setHandler([&](QDialog *) {
            // Reads the button while the dialog runs, after the base has set up its buttons.
            help = dialog.buttons->button(QDialogButtonBox::Help) != nullptr;
            return int(QDialog::Rejected);
        });
        // The result is not checked here; only the Help button matters.
        dialog.exec();
        ZyModalRunner::setHandler({});
        EXPECT_EQ(help, c.help) << c.path.join('/').toStdString();
    }
}

// Refusals speak in turn, only while their fault holds and only at their moment: OK's stop what
// would be sent, opening's the run itself; none holding, OK goes on and the dialog runs.
TEST_F(DialogSettingsTest, RefusalsSpeakInTurnAtTheirMomentWhileTheirFaultHolds)
{
    // Ok calls acceptSettings directly; Opening runs exec.
    enum Moment { Ok, Opening };
    const struct {
        Moment moment;
        bool first, second, closed, locked;
        QStringList runs;
        int ready;
    } cases[] = {
        {Ok, true, true, false, false, {"critical First title: First fault"}, 0},
        {Ok, false, true, true, true, {"critical Second title: Second fault"}, 0},
        {Ok, false, false, true, true, {}, 1},
        {Opening, true, true, true, true, {"warning Closed title: Closed fault"}, 0},
        {Opening, true, true, false, true, {"critical Locked title: Locked fault"}, 0},
        {Opening, true, true, false, false, {"dialog"}, 0},
    };
    // A new dialog for each case, so no state carries over.
    for (const auto &c : cases) {
        RefusingDialog dialog;
        dialog.first = c.first;
        dialog.second = c.second;
        dialog.closed = c.closed;
        dialog.locked = c.locked;
        QStringList runs;
        ZyModalRunner::setHandler([&](QDialog *shown) {
            // Records each message box by icon, title and text, and any other dialog as "dialog",
            // in the order they run.
            if (auto *box = qobject_cast<QMessageBox *>(shown))
                runs << QString("%1 %2: %3")
                            .arg(box->icon() == QMessageBox::Warning ? "warning" : "critical", box->windowTitle(),
                                 box->text());
            else
                runs << "dialog";
            // Every box and dialog is rejected; a refusal ends its step whatever the answer.
            return int(QDialog::Rejected);
        });
        // acceptSettings checks the OK refusals in turn before anything is sent.
        if (c.moment == Ok)
            dialog.acceptSettings();
        else
            EXPECT_EQ(dialog.exec(), int(QDialog::Rejected));
        ZyModalRunner::setHandler({});
        EXPECT_EQ(runs, c.runs);
        // ready reaches 1 only in the third case: no OK refusal holds there, and the opening
        // refusals that hold have no effect at OK.
        EXPECT_EQ(dialog.ready, c.ready);
    }
}

// The base sets the derived dialog's form up on it and keeps it exactly as long as the dialog.
TEST_F(DialogSettingsTest, TheFormSetUpByTheBaseLivesAsLongAsTheDialog)
{
    {
        FormDialog dialog;
        EXPECT_EQ(dialog.ui->setOn, &dialog);
        // One form exists, created by the base for this dialog.
        EXPECT_EQ(CountedForm::alive, 1);
    }
    // The form went with the dialog, so none remain.
    EXPECT_EQ(CountedForm::alive, 0);
}
