// The detail window of a passage: its rows and columns, which pictures and panels a row shows,
// every link with its proposed name and error boxes, and the group vanishing or changing under it.
#include "DialogRecognitionGroup.h"
#include "DlgMsg.h"
#include "PXRQt.h"
#include "RecognitionPageSupport.h"
#include "SaveWalk.h"
#include "TestPictures.h"
#include "ViewWork.h"
#include "WidgetImageRecognitionGroup.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace recotest;

namespace {

// Column indexes of treeReco, in the order the tests expect the dialog to lay them out, from
// ColDate at 0 to ColSaveImage at 12. A cell or link is read by row and one of these, so a column
// the dialog adds or moves shifts every later index and breaks the lookups.
enum {
    ColDate,
    ColTime,
    ColType,
    ColDecision,
    ColContext,
    ColReliability,
    ColDirection,
    ColPlateSize,
    ColPlateAngle,
    ColOccurrence,
    ColBackground,
    ColMsg,
    ColSaveImage
};

// Every fed message is dated as an offset from this instant in milliseconds. Expected cells and
// proposed file names are computed from the same offsets rather than written out.
constexpr qint64 Date = 1700000000000; // 2023-11-14 22:13:20 UTC

// Formats the expected prefix of a proposed save name in local time. For example, Date + 40 gives
// the "yyyyMMdd_hhmmss" of that instant, to which the saves test appends "_decision" or
// "_.._up_AB_context".
QString dateName(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString("yyyyMMdd_hhmmss");
}

// Builds a session 3 anpr message dated `date` with one empty child, whose name ("new" or "end")
// is what makes it a start or an end.
Node anpr(const char *child, qint64 date)
{
    return Node("anpr").set("session", "3").set("date", std::to_string(date)).add(Node(child));
}

// Builds a decision carrying every field a decision row shows. The last of the three per-character
// entries has no reliability, which is why the expected text ends in "?". withContext false leaves
// out contextJpeg, so neither the Context link nor the context panel appears.
Node plateRead(const char *plate, qint64 date, bool withContext = true)
{
    Node d("decision");
    d.set("plate", plate).set("context", "F").set("reliability", "97").set("x", "133").set("y", "66");
    d.set("width", "100").set("height", "25").set("sinus", "-0.5").set("direction", "front");
    d.set("plateOccurences", "6").set("plateBackground", "white");
    d.add(Node("reliabilityPerCharacter")
              .add(Node("char").set("reliability", "99"))
              .add(Node("char").set("reliability", "98"))
              .add(Node("char")));
    // The recognition picture is the one behind the "1-reco" link and the image widget.
    d.add(Node("jpeg").bytes(jpegPicture(400, 200)));
    if (withContext)
        d.add(Node("contextJpeg").bytes(jpegPicture(320, 240, Qt::darkGreen)));
    return Node("anpr").set("session", "3").set("date", std::to_string(date)).add(d);
}

// Builds a speed message. instantSpeed_km_h 87 and reliability_speed 90 give the row's "87 km/h"
// and "90 %", and both interdistances go into labelSpeed.
Node speed(qint64 date)
{
    return Node("anpr")
        .set("session", "3")
        .set("date", std::to_string(date))
        .add(Node("speed")
                 .set("instantSpeed_km_h", "87")
                 .set("interdistance_m", "12")
                 .set("interdistance_ms", "480")
                 .set("reliability_speed", "90"));
}

// One dialog and one temporary folder per test; the helpers read the dialog's tree by row and
// column.
class DetailDialogTest : public RecognitionPageTest
{
protected:
    // A passage: start, a decision, end, speed; its id.
    quint32 passage(const char *plate = "AB123CD", bool withContext = true)
    {
        // The returned id is the group the start opened; the decision, end and speed follow with
        // the same session 3 and later dates and are expected to join it, giving four rows.
        const quint32 id = feed(anpr("new", Date));
        feed(plateRead(plate, Date + 40, withContext));
        feed(anpr("end", Date + 80));
        feed(speed(Date + 90));
        return id;
    }
    // Looked up by object name on every call, so a renamed tree makes every helper below fail.
    QTreeWidget *tree() const { return dialog.findChild<QTreeWidget *>("treeReco"); }
    QString cell(int row, int column) const { return tree()->topLevelItem(row)->text(column); }
    QLabel *link(int row, int column) const
    {
        // Gives nullptr when the cell holds no widget or one that is not a QLabel; tests use that
        // to check that a row has no link.
        return qobject_cast<QLabel *>(tree()->itemWidget(tree()->topLevelItem(row), column));
    }
    template <typename T>
    T *child(const char *name) const
    {
        return dialog.findChild<T *>(name);
    }
    // Emits the label's signal with the href directly, as a click would, so the dialog need not be
    // shown or laid out.
    void clickLink(int row, int column, const QString &target) { emit link(row, column)->linkActivated(target); }

    DialogRecognitionGroup dialog;
    QTemporaryDir folder;
};

TEST_F(DetailDialogTest, PassageRowsShowTypesValuesAndTheDecisionSelected)
{
    // A fixed size before filling, so the picture kept at the end has known dimensions.
    dialog.resize(900, 560);
    dialog.setRecognitionGroup(passage());
    ASSERT_EQ(tree()->topLevelItemCount(), 4);
    const QStringList types{cell(0, ColType), cell(1, ColType), cell(2, ColType), cell(3, ColType)};
    EXPECT_EQ(types, QStringList({"New", "ANPR Decision", "End", "Speed"}));
    // Date and time cells are compared with local-time formatting of the decision's own date, Date
    // + 40.
    EXPECT_EQ(cell(1, ColDate), QDateTime::fromMSecsSinceEpoch(Date + 40).toString("dd/MM/yyyy"));
    EXPECT_EQ(cell(1, ColTime), QDateTime::fromMSecsSinceEpoch(Date + 40).toString("HH:mm:ss.zzz"));
    const QStringList values{cell(1, ColDecision),   cell(1, ColContext),   cell(1, ColReliability),
                             cell(1, ColDirection),  cell(1, ColPlateSize), cell(1, ColPlateAngle),
                             cell(1, ColOccurrence), cell(1, ColBackground)};
    // Traced from plateRead: reliability 97 followed by the per-character 99, 98 and ?; size is
    // width x height, 100x25; sinus -0.5 is shown as angle 30.0.
    EXPECT_EQ(values, QStringList({"AB123CD", "F", "97% ( 99% 98% ? )", "front", "100x25", "30.0", "6", "white"}));
    EXPECT_EQ(cell(3, ColDecision), "87 km/h");
    EXPECT_EQ(cell(3, ColReliability), "90 %");
    // The speed row leaves its date cell empty, although its message carries a date.
    EXPECT_TRUE(cell(3, ColDate).isEmpty());
    // Each href is "<row>-<target>", so a link names its row; row 1 has both pictures and so gets
    // both links.
    EXPECT_EQ(link(1, ColSaveImage)->text(), "<a href='1-reco'>Recognition</a>, <a href='1-context'>Context</a>");
    // The start row carries no picture, so no link widget is placed in its save-image cell.
    EXPECT_EQ(link(0, ColSaveImage), nullptr);
    // The speed link is addressed by "SPEED" rather than a row number.
    EXPECT_EQ(link(3, ColMsg)->text(), "<a href='SPEED-pxrmsg'>Save...</a>");
    EXPECT_EQ(child<QLabel>("labelSpeed")->text(), "87 km/h - interdistance : 12 m - interdistance : 480 ms");
    // Filling selects the decision row, not the first row.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(1));
    // The date column is hidden even though its cells are filled.
    EXPECT_TRUE(tree()->isColumnHidden(ColDate));
    // Visibility checks need the window shown; before that isVisible is false for every panel.
    dialog.show();
    EXPECT_TRUE(child<QWidget>("widgetImageContext")->isVisible());
    EXPECT_FALSE(child<WidgetImageRecognitionGroup>("widgetImage")->shownPicture().isNull());
    // The kept pictures come from a second dialog filled from the same group id, so the dialog
    // checked above is left untouched.
    inFrenchThenEnglish([this] {
        DialogRecognitionGroup pictured;
        pictured.resize(900, 560);
        pictured.setRecognitionGroup(dialog.groupId());
        keepPicture(pictured, "recognition_detail_dialog");
    });
}

TEST_F(DetailDialogTest, RowSelectionShowsOrHidesPicturesCheckBoxAndCaptions)
{
    // A passage with a context picture, so every panel starts out visible.
    const quint32 withContext = passage();
    dialog.show();
    dialog.setRecognitionGroup(withContext);
    auto *image = child<WidgetImageRecognitionGroup>("widgetImage");
    // Order of the flags: plate-rectangle checkbox, context image, recognition caption, context
    // caption.
    const auto visible = [this] {
        return QList<bool>{child<QWidget>("checkDrawPlateRect")->isVisible(),
                           child<QWidget>("widgetImageContext")->isVisible(), child<QWidget>("labelReco")->isVisible(),
                           child<QWidget>("labelContext")->isVisible()};
    };
    EXPECT_EQ(visible(), QList<bool>({true, true, true, true}));
    // The speed row has no picture, so the image is cleared and all four widgets are hidden.
    tree()->setCurrentItem(tree()->topLevelItem(3)); // speed
    EXPECT_TRUE(image->shownPicture().isNull());
    EXPECT_EQ(visible(), QList<bool>({false, false, false, false}));
    tree()->setCurrentItem(tree()->topLevelItem(1));
    EXPECT_FALSE(image->shownPicture().isNull());
    EXPECT_EQ(visible(), QList<bool>({true, true, true, true}));
    // The checkbox is forwarded to the image widget's drawPlateRect.
    child<QCheckBox>("checkDrawPlateRect")->setChecked(false);
    EXPECT_FALSE(image->drawPlateRect());

    // The fixture clock moves on 10 s before a second passage that reuses the same dates and
    // session.
    now = now.addSecs(10);
    dialog.setRecognitionGroup(passage("XY99", false));
    // Without a context picture only the checkbox stays visible, and the row offers only the
    // Recognition link.
    EXPECT_EQ(visible(), QList<bool>({true, false, false, false}));
    EXPECT_EQ(link(1, ColSaveImage)->text(), "<a href='1-reco'>Recognition</a>");
}

TEST_F(DetailDialogTest, TriggerResultAndSignatureAreSelectedFirstAndTheSignaturePanelFollowsTheGroup)
{
    // A trigger result with no session whose decision has a plate and reliability but no picture
    // element.
    Node result("triggerResult");
    result.set("triggerId", "5")
        .set("date", std::to_string(Date))
        .add(Node("decision").set("plate", "TR1").set("reliability", "80"));
    dialog.show();
    const quint32 trigger = feed(result);
    dialog.setRecognitionGroup(trigger);
    EXPECT_EQ(cell(0, ColType), "Trigger result");
    EXPECT_EQ(cell(0, ColDecision), "TR1");
    // The trigger result sits in row 0 and is offered with a recognition link even though its
    // decision carries no picture element.
    EXPECT_EQ(link(0, ColSaveImage)->text(), "<a href='0-reco'>Recognition</a>");
    // With no passage decision, the trigger result row is the one selected.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(0));

    // A signature decision in session 8 whose signatureData holds the three bytes "SIG".
    const quint32 signature =
        feed(Node("signature")
                 .set("session", "8")
                 .add(Node("decision").set("plate", "SG1").add(Node("signatureData").bytes("SIG"))));
    dialog.setRecognitionGroup(signature);
    EXPECT_EQ(cell(0, ColType), "Signature Decision");
    EXPECT_EQ(cell(0, ColDecision), "SG1");
    EXPECT_TRUE(child<QWidget>("widgetSignature")->isVisible());
    // The signature save link uses the bare row index as its href, unlike the tree's
    // "<row>-<target>" links.
    EXPECT_EQ(child<QLabel>("labelSaveSignature")->text(), "<a href=\"0\">Save signature...</a>");
    dialog.setRecognitionGroup(trigger);
    // Switching back to a group without a signature hides the panel again, so it follows the
    // current group rather than staying open.
    EXPECT_FALSE(child<QWidget>("widgetSignature")->isVisible());
}

TEST_F(DetailDialogTest, SavesWriteTheirBytesUnderProposedNamesWithoutLeavingTheFolder)
{
    // A plate holding "../" and "/" checks that the proposed name stays in the chosen folder: the
    // expected names replace each "/" with "_", giving "_.._up_AB_decision".
    const quint32 id = passage("../up/AB");
    dialog.setRecognitionGroup(id);
    // Index 1 is the decision, since the group lists start, decision, end; speed is not in that
    // list, which is why it is saved through its own "SPEED" link.
    const QList<PXRMsg *> messages = master().groupById(id)->allMessages();
    // The decision element is the first child of the message's root element.
    PXRMsgElement *decision = PXRMsgElementFirstChild(PXRMsgChild(messages.at(1)), nullptr);
    // Reads the raw bytes of a child of the decision; a saved picture must equal them byte for
    // byte.
    const auto bytesOf = [decision](const char *child) {
        PXRMsgElement *e = PXRMsgElementFirstChild(decision, child);
        return QByteArray(static_cast<const char *>(PXRMsgElementContent(e)), PXRMsgElementContentSize(e));
    };
    // Each entry gives the row and column clicked, the href, the proposed name, the dialog caption
    // and the bytes the written file must hold.
    const struct {
        int row, column;
        QString target, name, caption;
        QByteArray bytes;
    } saves[] = {
        {1, ColMsg, "1-pxrmsg", dateName(Date + 40) + "_decision", "Save a PXRMsg", pxrMsgToByteArray(messages.at(1))},
        {3, ColMsg, "SPEED-pxrmsg", dateName(Date + 90) + "_speed", "Save a PXRMsg",
         pxrMsgToByteArray(master().groupById(id)->speed())},
        {1, ColSaveImage, "1-reco", dateName(Date + 40) + "_.._up_AB_decision", "Save an image", bytesOf("jpeg")},
        {1, ColSaveImage, "1-context", dateName(Date + 40) + "_.._up_AB_context", "Save an image",
         bytesOf("contextJpeg")},
    };
    bool first = true;
    for (const auto &save : saves) {
        // Answers each file dialog with the target path in the folder and records every question
        // asked.
        Answerer answers(folder.filePath(save.target));
        clickLink(save.row, save.column, save.target);
        // Exactly one question per save: the file dialog, with no error box after it.
        ASSERT_EQ(answers.asked.size(), 1) << save.target.toStdString();
        EXPECT_EQ(answers.asked[0].title, save.caption);
        // The first save has no folder to propose: the bare name, not one at the root.
        EXPECT_EQ(answers.asked[0].text,
                  first ? QDir(answers.proposedFolder).filePath(save.name) : folder.filePath(save.name));
        // The proposed folder is never the root, including on the first save.
        EXPECT_NE(answers.proposedFolder, "/");
        QFile written(folder.filePath(save.target));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), save.bytes);
        first = false;
    }
    // After the saves the settings hold the folder used, which is where later saves propose their
    // names.
    EXPECT_EQ(AppSettings().lastSaveRecoDir(), folder.path());
}

TEST_F(DetailDialogTest, MissingContentAndUnwritableFilesAreToldAndViewOpensTheMessage)
{
    // A decision without a context picture.
    dialog.setRecognitionGroup(passage("AB", false));
    {
        // Two clicks give a single question: the missing context is told in an error box before
        // any file dialog, and the signature target on this anpr row asks nothing.
        Answerer answers(folder.filePath("never"));
        clickLink(1, ColSaveImage, "1-context");
        clickLink(1, ColSaveImage, "1-signature");
        ASSERT_EQ(answers.asked.size(), 1);
        EXPECT_EQ(answers.asked[0].text, "There is no context image in this decision");
        EXPECT_EQ(answers.asked[0].title, "Error");
    }
    {
        // The chosen path lies in folders that do not exist; the file dialog is asked first, then
        // the error.
        Answerer answers(folder.filePath("no/such/folder/file.jpg"));
        clickLink(1, ColSaveImage, "1-reco");
        ASSERT_EQ(answers.asked.size(), 2);
        EXPECT_EQ(answers.asked[1].text, "Unable to open file for writing");
    }
    {
        // An Answerer with no path cancels the file dialog; the view link then opens a DlgMsg as
        // the second question.
        Answerer cancel;
        clickLink(1, ColMsg, "1-pxrmsg");
        clickLink(1, ColMsg, "1-view");
        ASSERT_EQ(cancel.asked.size(), 2);
        EXPECT_EQ(cancel.asked[1].kind, "DlgMsg");
    }
    // A signature decision with neither signatureData nor any picture, and a "/" in its plate.
    const quint32 signature = feed(Node("signature").set("session", "8").add(Node("decision").set("plate", "S/1")));
    dialog.setRecognitionGroup(signature);
    Answerer answers(folder.filePath("sig"));
    // Emitted directly because the label belongs to a panel that may be hidden.
    emit child<QLabel>("labelSaveSignature")->linkActivated("0");
    clickLink(0, ColSaveImage, "0-reco");
    // Each missing content is told in its own error box, without a file dialog.
    ASSERT_EQ(answers.asked.size(), 2);
    EXPECT_EQ(answers.asked[0].text, "There is no signature data");
    EXPECT_EQ(answers.asked[1].text, "There is no image in this decision");
}

TEST_F(DetailDialogTest, ShortWriteIsToldLikeAFileThatCannotBeOpened)
{
    // /dev/full opens, but writes to it fail for lack of space, so it tests a write that fails
    // after a successful open.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no full device";
    dialog.setRecognitionGroup(passage());
    Answerer answers("/dev/full");
    clickLink(1, ColSaveImage, "1-reco");
    // First the file dialog, then an error with the same text as a file that could not be opened.
    ASSERT_EQ(answers.asked.size(), 2);
    EXPECT_EQ(answers.asked[1].text, "Unable to open file for writing");
}

TEST_F(DetailDialogTest, SavedPictureIsWrittenWholeToEveryTargetOrToldWithoutWaiting)
{
    // Noise keeps the picture past what a full disk takes.
    QImage noise(400, 200, QImage::Format_RGB32);
    // Random pixels defeat JPEG compression, so the encoded picture stays large.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(noise.save(&buffer, "JPEG", 90));
    // A passage of start, one decision holding the noise picture, and end, with no context and no
    // speed.
    const quint32 id = feed(anpr("new", Date));
    feed(Node("anpr")
             .set("session", "3")
             .set("date", std::to_string(Date + 40))
             .add(Node("decision").set("plate", "AB").add(Node("jpeg").bytes(picture))));
    feed(anpr("end", Date + 80));
    dialog.setRecognitionGroup(id);
    Answerer answers;
    qsizetype taken = 0;
    // Counts only error boxes; the file dialogs recorded in the same list are left out.
    const auto shownBoxes = [&answers] {
        return std::count_if(answers.asked.begin(), answers.asked.end(),
                             [](const Answerer::Asked &one) { return one.kind == "box"; });
    };
    // For each target, the first callback saves through the "1-reco" link and reports success when
    // no new error box was shown; the second returns the boxes shown since its last call; the walk
    // checks that written files hold exactly `picture` and that failures show the given text.
    savetargets::walkEveryTarget({[&](const QString &target) {
                                      const qsizetype before = shownBoxes();
                                      answers.answer = target;
                                      clickLink(1, ColSaveImage, "1-reco");
                                      return shownBoxes() == before;
                                  },
                                  [&] {
                                      QList<savetargets::Box> shown;
                                      // mid(taken) skips boxes that were already handed to the
                                      // walk.
                                      for (const Answerer::Asked &one : answers.asked.mid(taken))
                                          if (one.kind == "box")
                                              shown.append({one.text, one.details});
                                      taken = answers.asked.size();
                                      return shown;
                                  },
                                  picture, "Unable to open file for writing"});
}

TEST_F(DetailDialogTest, DeletedGroupEmptiesTheWindowAndItsLinksDoNothing)
{
    dialog.setRecognitionGroup(passage());
    // Purging everything received before one second from now deletes the shown group, which
    // empties the tree and resets groupId to 0.
    master().purgeBefore(now.addSecs(1));
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.groupId(), 0u);

    // A clearing on connection deletes groups without a word.
    dialog.setRecognitionGroup(passage());
    // The label is taken before the clear, so its signal can still be emitted once the group is
    // gone; the click must ask nothing.
    QLabel *view = link(1, ColMsg);
    master().clear();
    Answerer answers(folder.filePath("x"));
    emit view->linkActivated("1-view");
    EXPECT_TRUE(answers.asked.isEmpty());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);

    // An id that names no group leaves the tree empty.
    dialog.setRecognitionGroup(12345);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
}

TEST_F(DetailDialogTest, TriggerAnswerJoiningInFrontRefillsSoLinksNameTheirMessage)
{
    Node result("triggerResult");
    result.set("triggerId", "6").set("date", std::to_string(Date)).add(Node("decision").set("plate", "TR6"));
    const quint32 id = feed(result);
    dialog.setRecognitionGroup(id);
    ASSERT_EQ(cell(0, ColType), "Trigger result");
    // An answer with the same triggerId 6 joins the group, and because trigger answers are listed
    // ahead of the result, the rows are rebuilt with the result moved to row 1.
    feed(Node("triggerAnswer").set("triggerId", "6").set("status", "ok"));
    ASSERT_EQ(tree()->topLevelItemCount(), 2);
    EXPECT_EQ(cell(0, ColType), "triggerAnswer");
    EXPECT_EQ(cell(1, ColType), "Trigger result");
    // The selection follows the trigger result to its new row.
    EXPECT_EQ(tree()->currentItem(), tree()->topLevelItem(1));
    Answerer answers(folder.filePath("result.pxrmsg"));
    // After the refill, "1-pxrmsg" names the trigger result, whose bytes must be the ones written.
    clickLink(1, ColMsg, "1-pxrmsg");
    QFile written(folder.filePath("result.pxrmsg"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), pxrMsgToByteArray(master().groupById(id)->triggerResult()));
}

TEST_F(DetailDialogTest, ClosingHidesAndKeepsTheLayout)
{
    dialog.show();
    // Closing only hides the dialog and stores its geometry and splitter state in the settings.
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(AppSettings().dialogGeometry("DialogRecognitionGroup").isEmpty());
    EXPECT_FALSE(AppSettings().splitterRecognitionGroupState().isEmpty());
}

} // namespace

// A passage of many reads shown, then refilled as another message joins it: each row's links are
// placed once for the refill, not once for every row it adds.
TEST_F(DetailDialogTest, AShownPassageRefilledPlacesEachLinkOnce)
{
    // Enough rows that placing every link once per added row would far exceed the bound checked
    // below.
    constexpr int kReads = 150;
    const quint32 id = feed(anpr("new", Date));
    for (int n = 0; n < kReads; ++n)
        feed(plateRead("AB123CD", Date + 1 + n, false));
    dialog.setRecognitionGroup(id);
    dialog.show();
    // Lets the first fill and layout finish before the counting delegate is installed.
    QCoreApplication::processEvents();
    CountingDelegate delegate(tree());
    QCoreApplication::processEvents();
    // Placements made while installing are discarded, so only those caused by the refill are
    // counted.
    delegate.reset();
    // The speed joins the group and triggers the refill being measured.
    feed(speed(Date + 500));
    QCoreApplication::processEvents();
    const qint64 links = qint64(rowWidgets(tree()).size());
    // Each read row carries at least one link, so there are more links than reads.
    ASSERT_GT(links, kReads);
    // At most three placements per link; placing each link again for every added row would give
    // about links times rows.
    EXPECT_LE(delegate.placed, 3 * links);
    // After the refill every link widget sits in the cell it belongs to.
    EXPECT_EQ(misplacedWidgets(tree()), QStringList());
}
