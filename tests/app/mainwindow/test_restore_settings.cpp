// The restore dialog against the test sensor: a configuration saved from the window goes back
// as setConfig; bad files and refusals keep the dialog open; only a browsed path is remembered;
// the picture of the dialog, and of the dialog under its progress window.
#include "FileActionsTest.h"
#include "HostileFiles.h"
#include "TestPictures.h"

#include "DialogRestoreSettings.h"

#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <thread>

namespace {

using fybsim::Element;
using fybsim::Reply;

// Restore tests driven against the test sensor. The mark is taken inside restore so that
// waitForRoot and requestsSince count only what the OK press sends.
class RestoreSettingsTest : public FileActionsTest
{
protected:
    // Shows the dialog on the file and presses OK.
    void restore(DialogRestoreSettings &dialog, const QString &file)
    {
        dialog.findChild<QLineEdit *>("txtFile")->setText(file);
        dialog.show();
        // Taken after show and just before OK, the mark leaves out anything sent earlier in the
        // test.
        mark = server.mark();
        press(dialog, "buttonBox", QDialogButtonBox::Ok);
    }

    fybsim::FybSensor::Mark mark;
};

TEST_F(RestoreSettingsTest, ASavedConfigurationGoesBackWholeAsSetConfig)
{
    // The save action writes the connected sensor's configuration into the file that choose hands
    // to the file dialog.
    choose(path("config.pxrmsg"));
    trigger("actionSensorSaveConfiguration");
    DialogRestoreSettings dialog(window.get());
    restore(dialog, path("config.pxrmsg"));

    const std::optional<fybsim::Received> got = server.waitForRoot(mark, "setConfig", 15s);
    ASSERT_TRUE(got.has_value());
    // The saved file goes back whole: the setConfig root holds exactly one child, equal to
    // configElement, and carries no attributes.
    ASSERT_EQ(got->message.root->children.size(), 1u);
    EXPECT_EQ(got->message.root->children[0], configElement());
    EXPECT_TRUE(got->message.root->attributes.empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(boxes(), QList<Asked>());
}

TEST_F(RestoreSettingsTest, FailuresAreShownAndKeepTheDialogOpenWithItsPath)
{
    // The empty file and the file holding a network root are written up front; the missing file
    // and the hostile entries are never created.
    ASSERT_NO_FATAL_FAILURE(writeAll(path("empty.pxrmsg"), ""));
    ASSERT_NO_FATAL_FAILURE(
        writeAll(path("other.pxrmsg"), QByteArray::fromStdString(fybsim::wireOf(Element("network")))));
    struct Case {
        QString file;
        Asked box;
        bool sent;
    };
    // Only other.pxrmsg reaches the sensor. Its refusal text, "Not a configuration", comes back as
    // the details of the Configuration box.
    std::vector<Case> cases = {
        {path("missing.pxrmsg"),
         {"box", "Error", "File does not exist", path("missing.pxrmsg") + " does not exist."},
         false},
        {path("empty.pxrmsg"), {"box", "Error", "Unable to import message", ""}, false},
        {path("other.pxrmsg"), {"box", "Configuration", "Error : action failed", "Not a configuration"}, true},
    };
    // Pipes and devices are refused without the window waiting on them.
    hostilefiles::Folder hostile(100);
    // Each refused pipe or device expects "File does not exist" with empty details, so its details
    // go unchecked.
    for (const hostilefiles::Entry &entry : hostile.refused())
        cases.push_back({QString::fromStdString(entry.path), {"box", "Error", "File does not exist", ""}, false});
    // Every setConfig is refused here, so no case can close the dialog by success.
    server.setReply("setConfig", Reply::failed("Not a configuration"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        asked.clear();
        DialogRestoreSettings dialog(window.get());
        {
            // The watchdog names the file and bounds the restore at 30 seconds, so a file the
            // dialog would block on fails the case rather than hanging.
            hostilefiles::Watchdog watchdog(std::chrono::seconds(30), c.file.toStdString());
            restore(dialog, c.file);
        }
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].kind, c.box.kind);
        EXPECT_EQ(boxes()[0].title, c.box.title);
        EXPECT_EQ(boxes()[0].text, c.box.text);
        if (!c.box.details.isEmpty()) {
            EXPECT_EQ(boxes()[0].details, c.box.details);
        }
        // After a failure the dialog stays shown and unaccepted, keeps the path it was given, and
        // leaves no progress window behind.
        EXPECT_EQ(requestsSince(mark), c.sent ? QStringList({"setConfig"}) : QStringList());
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.findChild<QLineEdit *>("txtFile")->text(), c.file);
        EXPECT_EQ(dialog.findChildren<QProgressDialog *>().size(), 0);
    }
}

TEST_F(RestoreSettingsTest, OnlyABrowsedPathIsRemembered)
{
    ASSERT_NO_FATAL_FAILURE(writeAll(path("earlier.pxrmsg"), ""));
    QSettings().setValue("LastConfigFilePath", path("earlier.pxrmsg"));
    {
        DialogRestoreSettings dialog(window.get());
        auto *txtFile = dialog.findChild<QLineEdit *>("txtFile");
        EXPECT_EQ(txtFile->text(), path("earlier.pxrmsg"));
        // The padded typed text survives a cancelled browse. The single question then asked
        // carries the title, the filter and, in its details, the folder it starts in.
        txtFile->setText(" typed.pxrmsg ");
        dialog.findChild<QToolButton *>("btnBrowseFile")->click();
        EXPECT_EQ(txtFile->text(), " typed.pxrmsg ");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].title, "Select a file to restore the configuration of this sensor");
        EXPECT_EQ(asked[0].text, "*.pxrmsg");
        EXPECT_EQ(asked[0].details, folder.path());

        choose(path("browsed.pxrmsg"));
        dialog.findChild<QToolButton *>("btnBrowseFile")->click();
        EXPECT_EQ(txtFile->text(), path("browsed.pxrmsg"));
        txtFile->setText(path("typed.pxrmsg"));
        // The path typed after browsing and then cancelled is not stored; only the browsed one is.
        press(dialog, "buttonBox", QDialogButtonBox::Cancel);
    }
    EXPECT_EQ(QSettings().value("LastConfigFilePath").toString(), path("browsed.pxrmsg"));
    // A new dialog opens on the remembered browsed path.
    EXPECT_EQ(DialogRestoreSettings(window.get()).findChild<QLineEdit *>("txtFile")->text(), path("browsed.pxrmsg"));
}

TEST_F(RestoreSettingsTest, PictureOfTheDialogUnderItsProgressWindow)
{
    ASSERT_NO_FATAL_FAILURE(
        writeAll(path("config.pxrmsg"), QByteArray::fromStdString(fybsim::wireOf(configElement()))));
    inFrenchThenEnglish([this] {
        DialogRestoreSettings chosen(window.get());
        chosen.findChild<QLineEdit *>("txtFile")->setText(path("config.pxrmsg"));
        keepPicture(chosen, "DialogRestoreSettings");
    });
    // The sensor holds its answer until the picture is taken.
    auto release = std::make_shared<std::atomic<bool>>(false);
    // Only setConfig is held. The sensor waits up to 15 seconds for release and then answers ok,
    // so an unreleased hold still ends.
    server.setResponder([release](const fybsim::WireMessage &request) -> std::optional<Reply> {
        if (request.rootName() != "setConfig")
            return std::nullopt;
        pollUntil([&] { return release->load(); }, 15s);
        return Reply::ok();
    });
    DialogRestoreSettings dialog(window.get());
    QImage picture;
    // Every 20 ms the timer looks for a visible progress window, and it draws the composite only
    // once, before release is set.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *progress = dialog.findChild<QProgressDialog *>();
        if (progress == nullptr || !progress->isVisible() || *release)
            return;
        // The progress window sits over the lower half of the dialog, framed, as a window manager shows it.
        const QImage base = render(dialog);
        const QImage over = render(*progress);
        // For a 400×300 dialog under a 300×100 progress window, at is (50,150) and the picture is
        // 402×252. The progress image goes at (51,151) inside a black frame drawn at (50,150).
        const QPoint at((qMax(base.width(), over.width()) - over.width()) / 2, base.height() / 2);
        picture = QImage(qMax(base.width(), over.width()) + 2, at.y() + over.height() + 2, QImage::Format_RGB32);
        picture.fill(Qt::darkGray);
        QPainter painter(&picture);
        painter.drawImage(0, 0, base);
        painter.drawImage(at + QPoint(1, 1), over);
        painter.setPen(Qt::black);
        painter.drawRect(QRect(at, over.size() + QSize(1, 1)));
        *release = true;
    });
    look.start(20);
    restore(dialog, path("config.pxrmsg"));
    *release = true;
    // A null picture means the timer never saw the progress window while setConfig was held.
    ASSERT_FALSE(picture.isNull());
    QDir().mkpath(BZK_TEST_PICTURES_DIR);
    picture.save(QStringLiteral(BZK_TEST_PICTURES_DIR "/restore-settings.png"));
    // The held setConfig was answered ok, so the dialog ends accepted.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
