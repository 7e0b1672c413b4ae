// The camera sections of the configuration tree, filled from what the test sensor pushes: one
// camera against several, the tags of every feature, the rows each feature drops or derives,
// and the saving of a camera's classification data.
#include "SaveWalk.h"
#include "SettingsPageTest.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

using fybsim::Element;

// A camera with every feature the tree shows, each enabled and filled.
Element fullCamera(const char *id)
{
    // Builds a camera holding every feature the tree shows, each enabled and filled; the tag,
    // derived-value, classification and picture tests all start from it.
    Element camera("camera");
    // A null id leaves the attribute off, which the tag test needs to get bare tags such as
    // ":stream" instead of "0:stream".
    if (id != nullptr)
        camera.set("id", id);
    Element anpr("anpr");
    anpr.set("context", "F")
        .set("squarePlates", "1")
        .set("direction", "front")
        .set("duplicateFilter", "0")
        .set("reemitDecision", "1")
        .set("reemitDecisionTimeout", "1500")
        .add(Element("serial").set("rs232Export", "simple").set("export", "advanced"))
        .add(Element("ocr").set("maxPlateWidth", "300").set("maxPlateHeight", "80").set("minReliability", "70"))
        .add(Element("trigger").set("reliabilityThreshold", "60").set("endPlateTimeout_ms", "400"))
        .add(Element("avar")
                 .set("enabled", "1")
                 .add(Element("sensors").add(Element("sensor0")
                                                 .set("address", "10.0.0.9")
                                                 .set("port", "10001")
                                                 .set("useSecuredConnection", "1"))));
    // DGPR gets its own serial, ocr and trigger children, so the tags ":dgprserial", ":dgprocr"
    // and ":dgprtrigger" appear after ":dgpr".
    Element dgpr("dgpr");
    dgpr.set("direction", "rear")
        .set("emptyPlatesDetection", "1")
        .add(Element("serial").set("rs232Export", "simple").set("export", "simple"))
        .add(Element("ocr").set("minPlateHeight", "20"))
        .add(Element("trigger").set("reliabilityThreshold", "50"));
    // The order of these adds is the order the tag test expects, sixteen tagged sections per
    // camera (area of interest tagged ":areaOfInterest2"); "CLASSIF-0" is the content the save
    // tests expect in the written file.
    camera.add(Element("stream").set("enabled", "1").set("codec", "H264").set("fps", "25").set("bitrate", "2500000"))
        .add(Element("stillPicture").set("enabled", "1").set("size", "full").set("plateCropped", "cif"))
        .add(Element("areaOfInterest").set("enabled", "1").set("excludingZone", "1"))
        .add(anpr)
        .add(Element("speed").set("fieldOfView_cm", "800").set("installationContext", "gantry"))
        .add(dgpr)
        .add(Element("classification").add(Element("data").withContent("CLASSIF-0")))
        .add(Element("enslavement").set("enabled", "1").set("mode", "freeFlow").set("switchType", "infrared"))
        .add(Element("autoExposure").set("shutterPriority", "1").set("reactionSpeed", "fast"));
    return camera;
}

// Wraps the cameras in config/cameras and returns the config root, not the cameras element.
Element cameras(std::initializer_list<Element> list)
{
    Element element("cameras");
    // Always set, yet the tree is expected to show the "Synchronize cameras" row only when there
    // are two or more cameras.
    element.set("cameraSynchro", "1");
    for (const Element &camera : list)
        element.add(camera);
    return Element("config").add(element);
}

// Camera 0 gets model IMX-1 and a classification with initialized "0", which gives the "[0] IMX-1"
// label and "Status = NOT initialized"; camera 1 gets IMX-2 and no algorithms.
Element infosWithModels()
{
    Element classification("classification");
    classification.set("initialized", "0");
    return Element("infos").add(Element("cameras")
                                    .add(Element("camera")
                                             .set("id", "0")
                                             .set("cameraModel", "IMX-1")
                                             .add(Element("enabledAlgorithms").add(classification)))
                                    .add(Element("camera").set("id", "1").set("cameraModel", "IMX-2")));
}

class CameraSectionsTest : public SettingsPageTest
{
protected:
    void SetUp() override
    {
        SettingsPageTest::SetUp();
        // Set after the base setup and before any test calls start, so every test's sections can
        // carry the model names.
        server.setInfos(infosWithModels());
    }

    // The sensor pushes a change, which the page shows once the model keeps it.
    QStringList pushed(const Element &config)
    {
        // Returns the whole tree dump after the push, for the test to cut sections from with
        // linesUnder.
        push(config);
        return dump(tree());
    }
};

// Collects the trimmed lines nested under the first header starting with "# " and the section
// text, nested subsections included; the result is empty if no header matches.
QStringList linesUnder(const QStringList &lines, const QString &section)
{
    QStringList found;
    int depth = -1;
    for (const QString &line : lines) {
        // The indent is the count of characters that trimming removes.
        const int indent = int(line.size() - line.trimmed().size());
        // The first line at or above the header's indent ends the section: for "  # Video stream"
        // at indent 2, rows at indent 4 are kept and the next indent-2 header stops the walk.
        if (depth >= 0 && indent <= depth)
            break;
        if (depth >= 0)
            found << line.trimmed();
        // The depth is set only once, so a later header with the same prefix is never searched.
        if (depth < 0 && line.trimmed().startsWith("# " + section))
            depth = indent;
    }
    return found;
}

// A single camera is expected as a top-level "Camera" section with neither the cameras header nor
// the synchronisation row; two cameras are expected under "Cameras" as "[id] model".
TEST_F(CameraSectionsTest, OneCameraIsATopLevelSectionAndSeveralGoUnderCamerasByIdAndModel)
{
    ASSERT_NO_FATAL_FAILURE(start(cameras({Element("camera").set("id", "0").add(Element("stream").set("gop", "50"))})));
    QStringList lines = dump(tree());
    EXPECT_TRUE(lines.contains("# Camera @config/cameras/camera")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("  # Video stream {0:stream} @config/cameras/camera/stream"));
    EXPECT_FALSE(lines.join('\n').contains("Cameras"));
    EXPECT_FALSE(lines.join('\n').contains("Synchronize cameras"));

    // The tree is cleared before the two-camera push. That push has no stream element, yet camera
    // 0's GOP row is still expected at 50.
    page->clear();
    lines = pushed(cameras({Element("camera").set("id", "0"), Element("camera").set("id", "1")}));
    const QStringList expected = {"# Cameras {cameras} @config/cameras",
                                  "  Synchronize cameras = Yes @config/cameras:cameraSynchro",
                                  "  # [0] IMX-1 @config/cameras/camera",
                                  "    # Video stream {0:stream} @config/cameras/camera/stream",
                                  "      GOP = 50 @config/cameras/camera/stream:gop",
                                  "  # [1] IMX-2 @config/cameras/camera"};
    // Compares only the contiguous run starting at the "Cameras" header, so rows before it don't
    // matter.
    EXPECT_EQ(lines.mid(int(lines.indexOf(expected[0])), expected.size()), expected) << lines.join('\n').toStdString();
}

TEST_F(CameraSectionsTest, EveryFeatureOfACameraWithoutIdHasTheBareSuffixAsItsTagInOrder)
{
    ASSERT_NO_FATAL_FAILURE(start(cameras({fullCamera(nullptr)}), true));
    QStringList tags;
    // Captures the text between braces just before " [Edit]", which is where a section line
    // carries its tag.
    static const QRegularExpression tagged(R"(\{(.*)\} \[Edit\])");
    for (const QString &line : dump(tree())) {
        const QRegularExpressionMatch match = tagged.match(line);
        if (match.hasMatch())
            tags << match.captured(1);
    }
    // Without an id each tag is only the colon and the suffix, in the same order as the features
    // were added.
    EXPECT_EQ(tags, QStringList({":stream", ":stillPicture", ":areaOfInterest2", ":anpr", ":anprserial", ":anprocr",
                                 ":anprtrigger", ":anpravar", ":speed", ":dgpr", ":dgprserial", ":dgprocr",
                                 ":dgprtrigger", ":classification", ":enslavement", ":autoExposure"}));
}

TEST_F(CameraSectionsTest, FeatureSwitchedOffKeepsOnlyItsEnabledRow)
{
    ASSERT_NO_FATAL_FAILURE(start(cameras({fullCamera("0")})));
    EXPECT_EQ(linesUnder(dump(tree()), "Video stream"),
              QStringList({"Enabled = Yes @config/cameras/camera/stream:enabled",
                           "Codec = H264 @config/cameras/camera/stream:codec",
                           "Framerate = 25 frames/s @config/cameras/camera/stream:fps",
                           "Bitrate = 2500 kb/s @config/cameras/camera/stream:bitrate"}));
    // Three spellings of off, "0", "false" and a zero shutterPriority, each expected to leave its
    // feature with only its Enabled row.
    Element off = cameras({Element("camera")
                               .set("id", "0")
                               .add(Element("stream").set("enabled", "0"))
                               .add(Element("enslavement").set("enabled", "false"))
                               .add(Element("autoExposure").set("shutterPriority", "0"))});
    const QStringList lines = pushed(off);
    EXPECT_EQ(linesUnder(lines, "Video stream"), QStringList({"Enabled = No @config/cameras/camera/stream:enabled"}));
    EXPECT_EQ(linesUnder(lines, "Enslavement"),
              QStringList({"Enabled = No @config/cameras/camera/enslavement:enabled"}));
    // For auto exposure the Enabled row is bound to shutterPriority, not to an enabled attribute.
    EXPECT_EQ(linesUnder(lines, "Auto exposure"),
              QStringList({"Enabled = No @config/cameras/camera/autoExposure:shutterPriority"}));
}

// Values the tree works out rather than shows as they come.
TEST_F(CameraSectionsTest, DerivedValuesFollowTheirAttributes)
{
    ASSERT_NO_FATAL_FAILURE(start(cameras({fullCamera("0")})));
    const struct {
        Element camera;
        QStringList row;
        QString shown;
    } cases[] = {
        {Element("stream").set("bitrate", "999"), {"Video stream", "Bitrate"}, "0 kb/s"},
        {Element("stream").set("bitrate", "2500000"), {"Video stream", "Bitrate"}, "2500 kb/s"},
        {Element("anpr").set("reemitDecision", "0"), {"ANPR", "Reemit decisions"}, "Off"},
        {Element("stillPicture").set("plateCropped", "smallest"), {"Still picture", "Plate cropped"}, "Smallest"},
        {Element("anpr").add(Element("avar").set("enabled", "1")),
         {"ANPR", "AVAR", "Secondary sensor"},
         "10.0.0.9:10001 (secured)"},
        {Element("enslavement").set("gainMax", "12"), {"Enslavement", "Max gain"}, "12 db"},
        {Element("enslavement").set("switchType", "streaming"), {"Enslavement", "Switch type"}, "Auto"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row.join('/').toStdString());
        // Each case pushes a camera holding only that one feature; the AVAR case sets only enabled
        // yet still expects the address and port from the start configuration.
        pushed(cameras({Element("camera").set("id", "0").add(c.camera)}));
        // The path starts at "Camera" because a single camera is a top-level section.
        QTreeWidgetItem *row = rowAt(tree(), QStringList({"Camera"}) + c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(1), c.shown);
    }
    // With AVAR switched off, the "Secondary sensor" row is expected to be gone, not shown empty.
    pushed(cameras({Element("camera").set("id", "0").add(Element("anpr").add(Element("avar").set("enabled", "0")))}));
    EXPECT_EQ(rowAt(tree(), {"Camera", "ANPR", "AVAR", "Secondary sensor"}), nullptr);
}

TEST_F(CameraSectionsTest, ReemitWithoutTimeoutShowsTheFormatWithAnEmptyNumber)
{
    Element anpr("anpr");
    anpr.set("reemitDecision", "1");
    ASSERT_NO_FATAL_FAILURE(start(cameras({Element("camera").set("id", "0").add(anpr)})));
    QTreeWidgetItem *row = rowAt(tree(), {"Camera", "ANPR", "Reemit decisions"});
    ASSERT_NE(row, nullptr);
    // Reemit on with no timeout is expected to show only the unit, " ms", with an empty number.
    EXPECT_EQ(row->text(1), QString(" ms"));
}

// ANPR has a max width but no max height, so no max-size row is expected; both min dimensions give
// "90x20" bound to minPlateWidth. DGPR is expected to show a lone max height.
TEST_F(CameraSectionsTest, PlateSizeRowsNeedBothDimensionsExceptForTheDangerousGoodsPanels)
{
    Element camera("camera");
    camera.set("id", "0")
        .add(Element("anpr").add(
            Element("ocr").set("maxPlateWidth", "300").set("minPlateWidth", "90").set("minPlateHeight", "20")))
        .add(Element("dgpr").add(
            Element("ocr").set("maxPlateHeight", "40").set("minPlateWidth", "60").set("minPlateHeight", "15")));
    ASSERT_NO_FATAL_FAILURE(start(cameras({camera})));
    const QStringList lines = dump(tree());
    // The section name includes the tag so the ANPR and DGPR OCR sections, both titled "OCR", are
    // told apart.
    EXPECT_EQ(linesUnder(lines, "OCR {0:anprocr}"),
              QStringList({"Min Plate Size = 90x20 @config/cameras/camera/anpr/ocr:minPlateWidth"}));
    EXPECT_EQ(linesUnder(lines, "OCR {0:dgprocr}"),
              QStringList({"Max Plate height = 40 @config/cameras/camera/dgpr/ocr:maxPlateHeight",
                           "Min Plate Size = 60x15 @config/cameras/camera/dgpr/ocr:minPlateWidth"}));
}

TEST_F(CameraSectionsTest, InstallationContextChoosesTheSpeedRows)
{
    Element lateral("speed");
    // In the lateral context, a zero field of view is expected to show as "Not set (grey)". The
    // speed-level height and angle are set but not expected among the rows; the width and height
    // come from the lateral child.
    lateral.set("fieldOfView_cm", "0")
        .set("installationHeight_cm", "500")
        .set("installationAngle_degrees", "0.0")
        .set("installationContext", "Lateral")
        .add(Element("lateral").set("fieldOfViewX_cm", "300").set("fieldOfViewY_cm", "200"));
    ASSERT_NO_FATAL_FAILURE(start(cameras({Element("camera").set("id", "0").add(lateral)})));
    EXPECT_EQ(linesUnder(dump(tree()), "Speed"),
              QStringList({"Field of view = Not set (grey) @config/cameras/camera/speed:fieldOfView_cm",
                           "Installation context = Lateral @config/cameras/camera/speed:installationContext",
                           "Field of view width = 300 cm @config/cameras/camera/speed/lateral:fieldOfViewX_cm",
                           "Field of view height = 200 cm @config/cameras/camera/speed/lateral:fieldOfViewY_cm"}));

    Element gantry("speed");
    gantry.set("installationContext", "gantry")
        .add(Element("gantry").set("installationHeight_cm", "650").set("installationAngle_degrees", "12.5"));
    // In the gantry context, height and angle are read from the gantry child, and the lateral
    // width and height rows are expected to be gone.
    const QStringList lines = pushed(cameras({Element("camera").set("id", "0").add(gantry)}));
    const QStringList speed = linesUnder(lines, "Speed");
    EXPECT_TRUE(
        speed.contains("Installation height = 650 cm @config/cameras/camera/speed/gantry:installationHeight_cm"))
        << speed.join('\n').toStdString();
    EXPECT_TRUE(speed.contains(QString::fromUtf8(
        "Installation angle = 12.5 \u00b0 @config/cameras/camera/speed/gantry:installationAngle_degrees")));
    EXPECT_FALSE(speed.join('\n').contains("Field of view width"));
    EXPECT_FALSE(speed.join('\n').contains("Field of view height"));
}

class ClassificationTest : public CameraSectionsTest
{
protected:
    // The "Save" link of camera 0's classification, clicked; the file dialog answered by the function.
    void clickSave(const std::function<int(QFileDialog *)> &answer, const QString &camera = "[0] IMX-1")
    {
        // The row is looked up under "Cameras", so callers need two or more cameras in the
        // configuration.
        QTreeWidgetItem *row = rowAt(tree(), {"Cameras", camera, "Classification", "Configuration"});
        ASSERT_NE(row, nullptr);
        QLabel *link = linkOf(tree(), row);
        ASSERT_NE(link, nullptr);
        // Every modal dialog shown during the click comes here: the file dialog's title and filter
        // are checked before the answer decides; any other dialog must be a message box, which is
        // recorded and closed with Ok.
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                EXPECT_EQ(files->windowTitle(), QString("Save Classification configuration"));
                EXPECT_EQ(files->nameFilters(), QStringList({"Classification configuration (*.classConfig)"}));
                return answer(files);
            }
            auto *box = qobject_cast<QMessageBox *>(dialog);
            EXPECT_NE(box, nullptr);
            if (box != nullptr) {
                // Kept as "title: text" so the cases can compare whole boxes with one string each.
                boxes << box->windowTitle() + ": " + box->text();
                shown.append({box->text(), box->detailedText()});
            }
            return int(QMessageBox::Ok);
        });
        // The link's first part is the camera id, "0" for camera 0, as the load test checks.
        emit link->linkActivated(linkParts(*link).first);
    }
    static std::function<int(QFileDialog *)> choose(const QString &path)
    {
        // Selects the given path and accepts, as if the operator had picked that file.
        return [path](QFileDialog *files) {
            files->selectFile(path);
            return int(QDialog::Accepted);
        };
    }

    QStringList boxes;
    // Text and details of every box in order, which the target walk reads in slices.
    QList<savetargets::Box> shown;
    // Temporary folder for the saved files; the last save test lists what it holds.
    QTemporaryDir folder;
};

TEST_F(ClassificationTest, EmptyDataIsNotLoadedAndLoadedDataHasItsSaveLink)
{
    Element empty = fullCamera("0");
    // children[0] of classification is the data element fullCamera adds; clearing its content
    // makes the data empty.
    for (Element &feature : empty.children) {
        if (feature.name == "classification")
            feature.children[0].content.clear();
    }
    ASSERT_NO_FATAL_FAILURE(start(cameras({empty, Element("camera").set("id", "1")})));
    const QStringList lines = dump(tree());
    EXPECT_EQ(linesUnder(lines, "Classification"),
              QStringList({"Configuration = NOT loaded @config/cameras/camera/classification/data",
                           "Status = NOT initialized"}));
    // With empty data the Configuration row is expected to carry no link at all.
    QTreeWidgetItem *row = rowAt(tree(), {"Cameras", "[0] IMX-1", "Classification", "Configuration"});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(linkOf(tree(), row), nullptr);

    pushed(cameras({fullCamera("0")}));
    // The push is expected to reuse the same row object and give it a link, not build a new row.
    ASSERT_EQ(rowAt(tree(), {"Cameras", "[0] IMX-1", "Classification", "Configuration"}), row);
    QLabel *link = linkOf(tree(), row);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(linkParts(*link), std::make_pair(QString("0"), QString("Save")));
    EXPECT_TRUE(link->text().startsWith("Loaded - "));
}

TEST_F(ClassificationTest, SavingWritesTheDataOrSaysWhyNot)
{
    ASSERT_NO_FATAL_FAILURE(start(cameras({fullCamera("0"), Element("camera").set("id", "1")})));
    const struct {
        const char *name;
        // An empty path makes the dialog answer Rejected.
        QString chosen; // empty: the dialog is cancelled
        QStringList boxes;
        QByteArray written;
    } cases[] = {
        {"cancelled", QString(), {}, QByteArray()},
        {"saved", folder.filePath("zone.classConfig"), {}, "CLASSIF-0"},
        {"no folder", folder.filePath("missing/zone.classConfig"), {"Error: Unable to open file for writing"}, ""},
        {"device full", "/dev/full", {"Error: Unable to open file for writing"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(clickSave(
            c.chosen.isEmpty() ? std::function<int(QFileDialog *)>([](QFileDialog *) { return int(QDialog::Rejected); })
                               : choose(c.chosen)));
        EXPECT_EQ(boxes, c.boxes);
        // Cancelled and /dev/full cases have no file to read back in the folder.
        if (c.chosen.isEmpty() || c.chosen.startsWith("/dev"))
            continue;
        QFile file(c.chosen);
        // A file is expected to exist only where something was written; the missing-folder case
        // opens nothing.
        EXPECT_EQ(file.open(QIODevice::ReadOnly), !c.written.isEmpty());
        EXPECT_EQ(file.readAll(), c.written);
    }
    // Over all cases only the saved file exists, so the failed save into a missing subfolder
    // leaves nothing behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"zone.classConfig"}));
}

TEST_F(ClassificationTest, DataIsWrittenWholeToEveryTargetOrSaidWithoutWaiting)
{
    // The data is three times savetargets::FullDisk::kBytes.
    const std::string data(3 * savetargets::FullDisk::kBytes, 'c');
    Element camera = fullCamera("0");
    for (Element &feature : camera.children) {
        if (feature.name == "classification")
            feature.children[0].content = data;
    }
    ASSERT_NO_FATAL_FAILURE(start(cameras({camera, Element("camera").set("id", "1")})));
    // How many recorded boxes the walk has already been given.
    qsizetype taken = 0;
    savetargets::walkEveryTarget({[&](const QString &target) {
                                      const qsizetype before = shown.size();
                                      clickSave(choose(target));
                                      // Reports the save as quiet when no new box was recorded
                                      // during the click.
                                      return shown.size() == before;
                                  },
                                  [&] {
                                      // Hands out only the boxes recorded since the previous call.
                                      const QList<savetargets::Box> since = shown.mid(taken);
                                      taken = shown.size();
                                      return since;
                                  },
                                  QByteArray::fromStdString(data), "Unable to open file for writing"});
}

// The kept configuration may go while the operator picks the file: what was shown is written.
TEST_F(ClassificationTest, DataIsWrittenEvenWhenTheConfigurationGoesWhileTheDialogIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(start(cameras({fullCamera("0"), Element("camera").set("id", "1")})));
    const QString path = folder.filePath("kept.classConfig");
    ASSERT_NO_FATAL_FAILURE(clickSave([&](QFileDialog *files) {
        // Clearing the model while the dialog is open removes the kept configuration; the expected
        // file still holds "CLASSIF-0" and no box is expected.
        model()->clear();
        EXPECT_EQ(model()->config(), nullptr);
        files->selectFile(path);
        return int(QDialog::Accepted);
    }));
    EXPECT_TRUE(boxes.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("CLASSIF-0"));
}

// The id goes into the link's markup and comes back whole.
TEST_F(ClassificationTest, CameraWhoseIdIsMarkupStillSavesItsOwnData)
{
    // An id holding a quote, angle brackets, a tag and an entity; the camera is absent from the
    // infos, so its label is "[" plus the id plus "] " with an empty model name after the space.
    const char *odd = "5' ><b>&amp;";
    Element other("camera");
    other.set("id", odd).add(Element("classification").add(Element("data").withContent("ODD")));
    ASSERT_NO_FATAL_FAILURE(start(cameras({fullCamera("0"), other})));
    const QString path = folder.filePath("odd.classConfig");
    ASSERT_NO_FATAL_FAILURE(clickSave(choose(path), QString("[%1] ").arg(odd)));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds this camera's own data, not camera 0's.
    EXPECT_EQ(file.readAll(), QByteArray("ODD"));
}

TEST_F(ClassificationTest, MissingElementsAreSaidInErrorBoxes)
{
    ASSERT_NO_FATAL_FAILURE(start(
        cameras({Element("camera").set("id", "0").add(Element("classification")), Element("camera").set("id", "1")})));
    // Calls the slot directly, without a link, so ids that no row offers can be given.
    auto *tree = static_cast<WidgetGeneralSettings *>(page->tree());
    BoxRecorder recorder;
    // Id 7 matches no camera; camera 0 has a classification but no data child, so each call is
    // expected to raise a critical "Error" box.
    tree->on_labelClassifSave_activated("7");
    tree->on_labelClassifSave_activated("0");
    ASSERT_EQ(recorder.boxes.size(), 2);
    EXPECT_EQ(recorder.boxes[0].title, QString("Error"));
    EXPECT_EQ(recorder.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(recorder.boxes[0].text, QString("Unable to find 'camera' element with ID=7"));
    EXPECT_EQ(recorder.boxes[1].text, QString("Unable to find 'classification/data' element"));
}

TEST_F(CameraSectionsTest, SettingsOfTwoCamerasAreKeptAsAPicture)
{
    // Two full cameras give sixteen tagged sections each, with one more "[Edit]" line on top of
    // the thirty-two.
    ASSERT_NO_FATAL_FAILURE(start(cameras({fullCamera("0"), fullCamera("1")}), true));
    tree().expandAll();
    page->resize(600, 2000);
    page->show();
    // Lets the shown page lay itself out before the column width is set and the picture is taken.
    QCoreApplication::processEvents();
    tree().setColumnWidth(0, 330);
    const QStringList lines = dump(tree());
    EXPECT_EQ(lines.filter("[Edit]").size(), 1 + 2 * 16);
    keepPicture(*page, "settings_two_cameras");
}

} // namespace
