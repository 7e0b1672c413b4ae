// Message tree viewer and editor: rows mirror a real message, and edits change the message first.
#include "DlgEditAttribute.h"
#include "DlgPXRShowBinaryContent.h"
#include "HostileFiles.h"
#include "PXRMsgTreeWidget.h"
#include "PXRQt.h"
#include "SaveTargetWalk.h"
#include "TestPictures.h"
#include "ZyLabel.h"
#include "ZyZoomImage.h"

#include <QBuffer>
#include <QPainter>
#include <QFileDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Draws a 64x48 picture filled with (30,120,200), with a white 24x10 rectangle at (4,4), and
// encodes it as JPEG. The save test compares a saved file with a second call, so the encoding has
// to give the same bytes on every call.
QByteArray jpegBytes()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QPainter painter(&image);
    painter.fillRect(4, 4, 24, 10, Qt::white);
    // The painter is ended before saving so the image is no longer being painted on when it is
    // encoded.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The result of save is not checked. If JPEG cannot be written, the bytes stay empty.
    image.save(&buffer, "JPG");
    return bytes;
}

// setConfig (name=S1) > device (ip, city), imageJPEG (a picture), notes (plain bytes), empty.
PXRMsg *sampleMessage()
{
    // The caller owns the message; the fixture frees it in TearDown. The order of the children
    // (device, imageJPEG, notes, empty) is the row order the tree tests expect.
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = PXRMsgElementCreate("setConfig");
    PXRMsgSetChild(psMsg, psRoot);
    PXRMsgElementSetAttribute(psRoot, "name", "S1");
    PXRMsgElement *psDevice = PXRMsgElementCreate("device");
    PXRMsgElementSetAttribute(psDevice, "ip", "10.0.0.5");
    PXRMsgElementSetAttribute(psDevice, "city",
                              "Qu\xc3\xa9"
                              "bec");
    PXRMsgElementAddChild(psRoot, psDevice);
    PXRMsgElement *psImage = PXRMsgElementCreate("imageJPEG");
    const QByteArray jpeg = jpegBytes();
    PXRMsgElementSetContentBinary(psImage, jpeg.constData(), uint32_t(jpeg.size()));
    PXRMsgElementAddChild(psRoot, psImage);
    PXRMsgElement *psNotes = PXRMsgElementCreate("notes");
    // Exactly 13 bytes with no terminator, which the content line shows as "Data (13 bytes)".
    PXRMsgElementSetContentBinary(psNotes, "1234567890123", 13);
    PXRMsgElementAddChild(psRoot, psNotes);
    PXRMsgElementAddChild(psRoot, PXRMsgElementCreate("empty"));
    return psMsg;
}

QString attributeOf(PXRMsgElement *psElement, const char *name)
{
    const char *value = PXRMsgElementAttributeValue(psElement, name);
    return value ? QString::fromUtf8(value) : QStringLiteral("<none>");
}

class MsgTreeWidgetTest : public ToolboxTest
{
protected:
    // The library is initialised once for the whole suite. The ASSERT makes the suite fail at once
    // when initialisation does not return 1.
    static void SetUpTestSuite() { ASSERT_EQ(PXR_initLibrary(), 1); }
    static void TearDownTestSuite() { PXR_releaseLibrary(); }

    // Every test gets a fresh message. The tree is shown at 600x400 so that visualItemRect and the
    // synthetic mouse events work on real geometry.
    void SetUp() override
    {
        ToolboxTest::SetUp();
        msg = sampleMessage();
        tree.resize(600, 400);
        tree.show();
    }
    void TearDown() override
    {
        // The tree is detached before the message is destroyed, so it no longer holds a pointer to
        // the message when it is freed.
        tree.setMessage(nullptr, false);
        PXRMsgDestroy(msg);
        ToolboxTest::TearDown();
    }

    PXRMsgElement *root() { return PXRMsgChild(msg); }
    // Reads the live message rather than the rows, so the tests check what an edit did to the
    // message itself.
    PXRMsgElement *child(const char *name) { return PXRMsgElementFirstChild(root(), name); }
    QTreeWidgetItem *rootRow() { return tree.topLevelItem(0); }

    // The row under parent whose column-0 text is given.
    QTreeWidgetItem *row(QTreeWidgetItem *parent, const QString &text)
    {
        // Returns the first direct child row with that text, or null when there is none. Tests use
        // the null result to show that a row is gone.
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == text)
                return parent->child(i);
        }
        return nullptr;
    }

    QStringList childTexts(QTreeWidgetItem *parent)
    {
        QStringList texts;
        for (int i = 0; i < parent->childCount(); ++i)
            texts.append(parent->child(i)->text(0));
        return texts;
    }

    // Column 1 holds a label widget whose text is the HTML content line. The static_cast relies on
    // every row carrying such a widget.
    QString contentLine(QTreeWidgetItem *item) { return static_cast<QLabel *>(tree.itemWidget(item, 1))->text(); }

    void followLink(QTreeWidgetItem *item, const QString &link)
    {
        // Emitting linkActivated directly skips hit-testing the link text. The link names the tree
        // reacts to are "view", "save", "load" and "clear".
        emit static_cast<ZyLabel *>(tree.itemWidget(item, 1))->linkActivated(link);
    }

    // A press dxPress pixels right of the row's left edge and a release dxRelease pixels right of it.
    void click(QTreeWidgetItem *item, int dxPress, int dxRelease)
    {
        // The row is scrolled into view first so its rect lies inside the viewport. Both events
        // are sent at the row's vertical centre, with separate x offsets, so a test can press in
        // one place and release in another.
        tree.scrollToItem(item);
        const QRect rect = tree.visualItemRect(item);
        QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + dxPress, rect.center().y()));
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + dxRelease, rect.center().y()));
    }

    PXRMsg *msg = nullptr;
    PXRMsgTreeWidget tree;
};

// Answers a text input with the given text, or cancels it when the text is null.
ZyModalRunner::Handler answerText(const QString &text, QString *title = nullptr)
{
    // Captures the text and the title pointer by value. A null QString cancels the dialog, while
    // an empty but non-null QString("") is typed and accepted; the element test uses both.
    return [text, title](QDialog *dialog) {
        auto *input = qobject_cast<QInputDialog *>(dialog);
        EXPECT_NE(input, nullptr);
        if (title)
            *title = input->windowTitle();
        if (text.isNull())
            return int(QDialog::Rejected);
        input->setTextValue(text);
        return int(QDialog::Accepted);
    };
}

// Fills the attribute dialog and presses OK; message boxes it raises are recorded and closed.
ZyModalRunner::Handler answerAttribute(const QString &name, const QString &value, QStringList *boxes = nullptr)
{
    // Message boxes raised while the attribute dialog handles OK come through here too; they are
    // recorded and answered with Ok. The returned result is the dialog's own, so an OK the dialog
    // refuses is not turned into an acceptance.
    return [=](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            if (boxes)
                boxes->append(box->windowTitle() + ": " + box->text());
            return int(QMessageBox::Ok);
        }
        auto *edit = qobject_cast<DlgEditAttribute *>(dialog);
        EXPECT_NE(edit, nullptr);
        edit->findChild<QLineEdit *>("edtName")->setText(name);
        edit->findChild<QLineEdit *>("edtValue")->setText(value);
        edit->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        return edit->result();
    };
}

// A read-only message gets no add rows and no remove icons. Attributes are listed before child
// elements, attribute values are drawn in (0,120,0), element rows start expanded, and content
// lines offer only View and Save.
TEST_F(MsgTreeWidgetTest, ReadOnlyMessageShowsElementsAttributesAndContentLinesOnly)
{
    PXRMsgSetReadOnly(msg, 1);
    tree.setMessage(msg, true);
    EXPECT_FALSE(tree.isEditable());
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.headerItem()->text(0), "Element");
    EXPECT_EQ(tree.headerItem()->text(1), "Attribute");
    EXPECT_EQ(childTexts(rootRow()), QStringList({"name", "device", "imageJPEG", "notes", "empty"}));
    QTreeWidgetItem *device = row(rootRow(), "device");
    EXPECT_EQ(childTexts(device), QStringList({"ip", "city"}));
    EXPECT_EQ(row(device, "city")->text(1), QString::fromUtf8("Qu\xc3\xa9"
                                                              "bec"));
    EXPECT_EQ(row(device, "city")->foreground(1).color(), QColor(0, 120, 0));
    EXPECT_EQ(PXRMsgTreeWidget::kind(row(device, "ip")), int(PXRMsgTreeWidget::AttributeRow));
    EXPECT_EQ(PXRMsgTreeWidget::element(device), child("device"));
    EXPECT_TRUE(device->icon(0).isNull());
    EXPECT_TRUE(device->isExpanded());
    EXPECT_EQ(contentLine(row(rootRow(), "notes")),
              "Data (13 bytes) <a href=\"view\">View</a> ,&nbsp;<a href=\"save\">Save</a>  ");
    EXPECT_EQ(contentLine(device), "No data");
}

// In edit mode every element except the root shows a remove icon with the tooltip "Remove". Each
// element gets an italic "Add new attribute..." row after its attributes and an "Add new
// element..." row after its children.
TEST_F(MsgTreeWidgetTest, EditableMessageOffersRemoveIconsAddRowsAndContentEditing)
{
    tree.setMessage(msg, true);
    ASSERT_TRUE(tree.isEditable());
    EXPECT_TRUE(rootRow()->icon(0).isNull());
    EXPECT_EQ(childTexts(rootRow()), QStringList({"name", "Add new attribute...", "device", "imageJPEG", "notes",
                                                  "empty", "Add new element..."}));
    QTreeWidgetItem *device = row(rootRow(), "device");
    EXPECT_FALSE(device->icon(0).isNull());
    EXPECT_EQ(device->toolTip(0), "Remove");
    QTreeWidgetItem *addElement = row(rootRow(), "Add new element...");
    EXPECT_EQ(PXRMsgTreeWidget::kind(addElement), int(PXRMsgTreeWidget::AddElementRow));
    EXPECT_TRUE(addElement->font(0).italic());
    EXPECT_EQ(contentLine(row(rootRow(), "notes")),
              "Data (13 bytes) <a href=\"view\">View</a> ,&nbsp;<a href=\"save\">Save</a> ,&nbsp;"
              "<a href=\"load\">Load</a> ,&nbsp;<a href=\"clear\">Clear</a> ");
    // An element with no content still offers Load, but not Clear.
    EXPECT_EQ(contentLine(device), "No data <a href=\"load\">Load</a>");
}

TEST_F(MsgTreeWidgetTest, NullMessageOrMessageWithoutRootLeavesTheTreeEmpty)
{
    // Showing null after a message clears the tree. A message with no root element also gives no
    // rows.
    tree.setMessage(msg, false);
    tree.setMessage(nullptr, true);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    PXRMsg *psEmpty = PXRMsgCreate();
    tree.setMessage(psEmpty, true);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    tree.setMessage(nullptr, false);
    PXRMsgDestroy(psEmpty);
}

// Column 0 is widened to 250 so the row text does not crowd its left edge. Only the press position
// decides a removal: presses 25 or 40 pixels in miss the icon even when the release lands on it,
// and presses at 3 or 0 remove the row whatever the release position. Two removals give exactly
// two change signals.
TEST_F(MsgTreeWidgetTest, IconClickRemovesWhatThePressHitWhereverTheButtonIsReleased)
{
    tree.setMessage(msg, true);
    tree.setColumnWidth(0, 250);
    QSignalSpy changed(&tree, &PXRMsgTreeWidget::signalMsgChanged);
    QTreeWidgetItem *device = row(rootRow(), "device");
    click(row(device, "ip"), 25, 25);
    EXPECT_EQ(attributeOf(child("device"), "ip"), "10.0.0.5");
    click(row(device, "ip"), 40, 8); // pressed off the icon, released on it
    EXPECT_EQ(attributeOf(child("device"), "ip"), "10.0.0.5");
    EXPECT_EQ(changed.count(), 0);
    click(row(device, "ip"), 3, 60); // pressed on the icon, released further along the row
    EXPECT_EQ(attributeOf(child("device"), "ip"), "<none>");
    // After the attribute is removed, the device rows are rebuilt with the remaining attribute
    // followed by the two add rows.
    EXPECT_EQ(childTexts(device), QStringList({"city", "Add new attribute...", "Add new element..."}));
    click(row(rootRow(), "empty"), 0, 0);
    EXPECT_EQ(PXRMsgElementFirstChild(root(), "empty"), nullptr);
    EXPECT_EQ(row(rootRow(), "empty"), nullptr);
    click(rootRow(), 2, 2); // the root has no parent row and stays
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MsgTreeWidgetTest, AddingAnElementAsksItsNameAndCancelOrEmptyAddsNothing)
{
    tree.setMessage(msg, true);
    QSignalSpy changed(&tree, &PXRMsgTreeWidget::signalMsgChanged);
    QString title;
    // The null answer cancels the dialog and the empty answer is accepted but blank. Neither adds
    // an element, so the root keeps its 4 children.
    for (const QString &answer : {QString(), QString("")}) {
        ZyModalRunner::setHandler(answerText(answer, &title));
        click(row(rootRow(), "Add new element..."), 5, 5);
    }
    EXPECT_EQ(title, "Element");
    EXPECT_EQ(PXRMsgElementChildCount(root(), nullptr), 4u);
    ZyModalRunner::setHandler(answerText("camera"));
    click(row(rootRow(), "Add new element..."), 5, 5);
    EXPECT_NE(PXRMsgElementFirstChild(root(), "camera"), nullptr);
    const QStringList texts = childTexts(rootRow());
    EXPECT_EQ(texts.mid(texts.size() - 2), QStringList({"camera", "Add new element..."}));
    // Only the "camera" addition emits a change; the cancelled and blank answers emit none.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(MsgTreeWidgetTest, AddingAnAttributeNeedsANameAndAnExistingNameReplacesItsValue)
{
    tree.setMessage(msg, true);
    QTreeWidgetItem *device = row(rootRow(), "device");
    QStringList boxes;
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        // Message boxes are passed to answerAttribute only so they get recorded and closed.
        if (qobject_cast<QMessageBox *>(dialog))
            return answerAttribute("", "", &boxes)(dialog);
        // The first OK is refused for the empty name; the dialog is then cancelled.
        auto *edit = qobject_cast<DlgEditAttribute *>(dialog);
        // OK with an empty name raises the error box and leaves the dialog open, so its result is
        // still 0. Cancel then closes it without adding anything.
        edit->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(edit->result(), 0);
        edit->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
        return edit->result();
    });
    click(row(device, "Add new attribute..."), 5, 5);
    EXPECT_EQ(boxes, QStringList({"Error: Name can't be empty"}));
    EXPECT_EQ(PXRMsgElementAttributeCount(child("device")), 2u);

    // A new name is appended after the existing attributes, before the add row.
    ZyModalRunner::setHandler(answerAttribute("port", "10001"));
    click(row(device, "Add new attribute..."), 5, 5);
    EXPECT_EQ(attributeOf(child("device"), "port"), "10001");
    EXPECT_EQ(childTexts(device).mid(0, 4), QStringList({"ip", "city", "port", "Add new attribute..."}));

    // "IP" matches the existing "ip" ignoring case, so it replaces that value rather than adding a
    // fourth attribute. The row keeps the name "ip".
    ZyModalRunner::setHandler(answerAttribute("IP", "10.0.0.6"));
    click(row(device, "Add new attribute..."), 5, 5);
    EXPECT_EQ(attributeOf(child("device"), "ip"), "10.0.0.6");
    EXPECT_EQ(row(device, "ip")->text(1), "10.0.0.6");
    EXPECT_EQ(PXRMsgElementAttributeCount(child("device")), 3u);
}

// A renamed attribute keeps its place (index 1), so its row stays second. The root is renamed
// through a text input titled "Element name". Rebuilding the rows keeps "device" expanded.
// Cancelling leaves the name as it was, so there are two changes in all.
TEST_F(MsgTreeWidgetTest, DoubleClickRenamesAttributesAndElementsTheRootIncluded)
{
    tree.setMessage(msg, true);
    QSignalSpy changed(&tree, &PXRMsgTreeWidget::signalMsgChanged);
    QTreeWidgetItem *device = row(rootRow(), "device");
    ZyModalRunner::setHandler(answerAttribute("town", QString::fromUtf8("Montr\xc3\xa9"
                                                                        "al")));
    tree.onItemDoubleClicked(row(device, "city"));
    EXPECT_EQ(attributeOf(child("device"), "city"), "<none>");
    EXPECT_EQ(attributeOf(child("device"), "town"), QString::fromUtf8("Montr\xc3\xa9"
                                                                      "al"));
    EXPECT_STREQ(PXRMsgElementAttributeName(child("device"), 1), "town");
    EXPECT_EQ(childTexts(device).mid(0, 2), QStringList({"ip", "town"}));

    QString title;
    ZyModalRunner::setHandler(answerText("getConfig", &title));
    tree.onItemDoubleClicked(rootRow());
    EXPECT_EQ(title, "Element name");
    EXPECT_STREQ(PXRMsgElementName(root()), "getConfig");
    EXPECT_EQ(rootRow()->text(0), "getConfig");
    EXPECT_TRUE(row(rootRow(), "device")->isExpanded());
    ZyModalRunner::setHandler(answerText(QString()));
    tree.onItemDoubleClicked(rootRow());
    EXPECT_STREQ(PXRMsgElementName(root()), "getConfig");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MsgTreeWidgetTest, ReadOnlyTreeIgnoresClicksAndDoubleClicks)
{
    // Passing false makes the tree non-editable even though the message itself is not read-only.
    // The handler flag proves that no dialog was opened.
    tree.setMessage(msg, false);
    bool asked = false;
    ZyModalRunner::setHandler([&](QDialog *) {
        asked = true;
        return int(QDialog::Rejected);
    });
    click(row(row(rootRow(), "device"), "ip"), 3, 3);
    tree.onItemDoubleClicked(rootRow());
    EXPECT_FALSE(asked);
    EXPECT_EQ(attributeOf(child("device"), "ip"), "10.0.0.5");
}

TEST_F(MsgTreeWidgetTest, ViewShowsPicturesAndRefusesOtherContent)
{
    tree.setMessage(msg, false);
    QStringList shown;
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            shown.append(box->windowTitle() + ": " + box->text());
        else if (auto *viewer = qobject_cast<DlgPXRShowBinaryContent *>(dialog)) {
            // The centre pixel of the viewer's label is tested against the blue fill colour: blue
            // above 150 and red below 80. The white rectangle sits in the picture's top-left
            // corner, away from the centre.
            const QImage shot = viewer->image()->grab().toImage();
            const QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
            shown.append(centre.blue() > 150 && centre.red() < 80 ? "picture" : "no picture");
        }
        return int(QDialog::Accepted);
    });
    followLink(row(rootRow(), "imageJPEG"), "view");
    // Content that is not a picture raises a "Binary content" box saying "Unknown content" instead
    // of opening the viewer.
    followLink(row(rootRow(), "notes"), "view");
    EXPECT_EQ(shown, QStringList({"picture", "Binary content: Unknown content"}));

    DlgPXRShowBinaryContent viewer;
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        shown.append(static_cast<QMessageBox *>(dialog)->text());
        return int(QMessageBox::Ok);
    });
    // Called directly on an element with no content, showContent returns 0 after showing the
    // no-data message.
    EXPECT_EQ(viewer.showContent(child("empty")), 0);
    EXPECT_EQ(shown.last(), "There is no binary data in this element");
}

// For the imageJPEG element the save dialog offers "Image (*.jpg)" before "All files", while other
// elements get only "All files". The written file holds exactly the element's content bytes.
TEST_F(MsgTreeWidgetTest, SaveWritesTheContentBytesAndOffersPicturesForJpegElements)
{
    tree.setMessage(msg, false);
    QTemporaryDir folder;
    QStringList filters;
    QString target;
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        filters.append(files->nameFilters().join(";;"));
        files->selectFile(target);
        return int(QDialog::Accepted);
    });
    target = folder.filePath("picture.jpg");
    followLink(row(rootRow(), "imageJPEG"), "save");
    target = folder.filePath("notes.bin");
    followLink(row(rootRow(), "notes"), "save");
    EXPECT_EQ(filters, QStringList({"Image (*.jpg);;All files (*.*)", "All files (*.*)"}));
    QFile picture(folder.filePath("picture.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    EXPECT_EQ(picture.readAll(), jpegBytes());
    QFile notes(folder.filePath("notes.bin"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("1234567890123"));
}

TEST_F(MsgTreeWidgetTest, SavedContentIsWrittenWholeOrLeavesTheTargetAsItWas)
{
    // More than a full disk takes.
    QByteArray bytes;
    // Numbered lines are appended until the content is over four times
    // savetargets::FullDisk::kBytes.
    for (int n = 0; bytes.size() < 4 * qsizetype(savetargets::FullDisk::kBytes); ++n)
        bytes += QByteArray::number(n) + " content byte\n";
    PXRMsgElementSetContentBinary(child("notes"), bytes.constData(), uint32_t(bytes.size()));
    tree.setMessage(msg, false);
    // The save action runs against each target the helper sets up; bytes is the content a complete
    // save must leave.
    expectEveryTargetSavedWholeOrLeftAsItWas(
        {[this] { followLink(row(rootRow(), "notes"), "save"); }, bytes.toStdString(), {}});
}

TEST_F(MsgTreeWidgetTest, LoadAndClearReplaceTheContentAndMissingFilesAreReported)
{
    tree.setMessage(msg, true);
    QSignalSpy changed(&tree, &PXRMsgTreeWidget::signalMsgChanged);
    QTemporaryDir folder;
    // The load dialog opens in the folder stored under LastDataSave, as the startFolder check
    // confirms.
    QSettings().setValue("LastDataSave", folder.path());
    QFile source(folder.filePath("data.bin"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(QByteArray(1500, 'x'));
    source.close();
    QString file = source.fileName(), startFolder;
    QStringList boxes;
    ZyModalRunner::setHandler([&](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            boxes.append(box->windowTitle() + ": " + box->text());
            return int(QMessageBox::Ok);
        }
        auto *files = qobject_cast<QFileDialog *>(dialog);
        startFolder = files->directory().absolutePath();
        files->selectFile(file);
        return int(QDialog::Accepted);
    });
    followLink(row(rootRow(), "device"), "load");
    EXPECT_EQ(startFolder, folder.path());
    // Loading into an element that had no content replaces it with the file's 1500 bytes. The
    // content line is updated, and the device's attributes still come first.
    EXPECT_EQ(PXRMsgElementContentSize(child("device")), 1500u);
    EXPECT_TRUE(contentLine(row(rootRow(), "device")).startsWith("Data (1500 bytes)"));
    EXPECT_EQ(childTexts(row(rootRow(), "device")).first(), "ip");

    file = folder.filePath("missing.bin");
    followLink(row(rootRow(), "notes"), "load");
    // A missing file reports "Unable to open file" and leaves the earlier 13 bytes untouched.
    EXPECT_EQ(boxes, QStringList({"Error: Unable to open file"}));
    EXPECT_EQ(PXRMsgElementContentSize(child("notes")), 13u);

    // Pipes and devices are refused without the window waiting on them.
    hostilefiles::Folder hostile(16);
    for (const hostilefiles::Entry &entry : hostile.refused()) {
        SCOPED_TRACE(entry.name);
        boxes.clear();
        file = QString::fromStdString(entry.path);
        // The watchdog names the entry, so a load that blocks on a pipe or device is reported by
        // name instead of hanging the run.
        hostilefiles::Watchdog watchdog(std::chrono::seconds(20), entry.name);
        followLink(row(rootRow(), "notes"), "load");
        EXPECT_EQ(boxes, QStringList({"Error: Unable to open file"}));
        EXPECT_EQ(PXRMsgElementContentSize(child("notes")), 13u);
    }

    // Clear empties the content and leaves only the Load link. Only the successful load and this
    // clear emit changes, so the count is 2.
    followLink(row(rootRow(), "notes"), "clear");
    EXPECT_EQ(PXRMsgElementContentSize(child("notes")), 0u);
    EXPECT_EQ(contentLine(row(rootRow(), "notes")), "No data <a href=\"load\">Load</a>");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(MsgTreeWidgetTest, PicturesOfTheTreeAndItsDialogs)
{
    tree.setMessage(msg, true);
    tree.setColumnWidth(0, 220);
    // The tree picture is taken in edit mode with column 0 at 220 pixels, so remove icons and add
    // rows are included.
    EXPECT_FALSE(keepPicture(tree, "PXRMsgTreeWidget").isNull());
    inFrenchThenEnglish([] {
        // Both dialogs are created inside the lambda, so each call builds new ones.
        DlgEditAttribute edit;
        edit.findChild<QLineEdit *>("edtName")->setText("city");
        edit.findChild<QLineEdit *>("edtValue")
            ->setText(QString::fromUtf8("Qu\xc3\xa9"
                                        "bec"));
        EXPECT_FALSE(keepPicture(edit, "DlgEditAttribute").isNull());
        DlgPXRShowBinaryContent viewer;
        QPixmap picture;
        picture.loadFromData(jpegBytes());
        viewer.image()->setPixmap(picture);
        EXPECT_FALSE(keepPicture(viewer, "DlgPXRShowBinaryContent").isNull());
    });
}

} // namespace
