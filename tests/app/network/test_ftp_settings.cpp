// The FTP output dialog: what it shows of the sensor's four servers, the setConfig it sends for
// each case, the connection test built from the values on screen and its answers, and the
// example of a file-name pattern.
#include "NetworkDialogTest.h"
#include "NetworkSections.h"
#include "WidgetFTPServerSettings.h"
#include "ZyHideableGroupBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using namespace networktest;
using fybsim::Reply;

// Builds the servers element with the given server elements as children, kept in the order listed.
Element servers(std::initializer_list<Element> list)
{
    Element made("servers");
    for (const Element &server : list)
        made.add(server);
    return made;
}

// An ftp element with the given attributes and a single servers child holding the list, e.g.
// ftp({{"enabled", "1"}}, {server0}) gives ftp enabled="1" with servers/server0.
Element ftp(Attributes attributes, std::initializer_list<Element> list)
{
    return element("ftp", attributes).add(servers(list));
}

// A server with every attribute set, used as the stored state in most cases. The capitalised *D*
// in its file name is not a token, so it comes back unchanged in expansions.
const Attributes kFullServer = {{"enabled", "1"},
                                {"protocol", "ftps"},
                                {"address", "ftp.example"},
                                {"login", "bzk"},
                                {"password", "s3cret"},
                                {"port", "2121"},
                                {"retryCount", "3"},
                                {"retryDelay_ms", "5000"},
                                {"fileName", "*plate*_*D*.jpg"},
                                {"contextFileName", "*context*.txt"},
                                {"exportContext", "1"}};

// The settings widget of one server, found by its numbered object name, e.g. index 2 looks up
// "widgetServer2". The temporary byte array lives until the call returns, so its constData stays
// valid for the lookup.
WidgetFTPServerSettings *editor(QDialog &dialog, int index)
{
    return child<WidgetFTPServerSettings>(dialog, QStringLiteral("widgetServer%1").arg(index).toLatin1().constData());
}

// The collapsible, checkable group of one server, found as "groupServer<index>" in the same way as
// editor().
ZyHideableGroupBox *group(QDialog &dialog, int index)
{
    return child<ZyHideableGroupBox>(dialog, QStringLiteral("groupServer%1").arg(index).toLatin1().constData());
}

// Searches only inside that server's settings widget, because every server widget holds fields of
// the same names. When none is found, the test records a failure naming the field.
template <typename T>
T *ftpField(QDialog &dialog, int server, const char *name)
{
    T *found = editor(dialog, server)->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// One save case: the ftp element put in the configuration, the operator's edit (may be null), the
// indices of the server groups expected enabled, and the ftp element expected in the setConfig.
struct SaveCase {
    const char *name;
    std::optional<Element> ftp;
    Edit edit;
    std::vector<int> usableGroups;
    Element expected;
};

TEST_F(SettingsTest, FtpSaveSendsTheSwitchAndTheServersTheSensorHasAndUses)
{
    const SaveCase cases[] = {
        {"a server without its switch: shown on, sent without it until the operator sets it",
         ftp({{"enabled", "1"}}, {without(element("server0", kFullServer), {"enabled"}),
                                  without(element("server1", kFullServer), {"enabled"})}),
         [](QDialog &dialog) {
             // server0 has no enabled attribute yet shows checked; unchecking server1 makes it
             // send enabled="0" alone, while server0 goes back without a switch.
             EXPECT_TRUE(group(dialog, 0)->isChecked());
             group(dialog, 1)->setChecked(false);
         },
         {0, 1},
         ftp({{"enabled", "1"}},
             {without(element("server0", kFullServer), {"enabled"}), element("server1", {{"enabled", "0"}})})},
        {"switches that are no booleans go back as read",
         ftp({{"enabled", "yes"}}, {element("server0", {{"enabled", "30"}})}),
         nullptr,
         {},
         element("ftp", {{"enabled", "yes"}})},
        {"switched off",
         ftp({{"enabled", "0"}}, {element("server0", kFullServer)}),
         [](QDialog &dialog) { EXPECT_FALSE(child<QWidget>(dialog, "widget")->isEnabled()); },
         {},
         element("ftp", {{"enabled", "0"}})},
        {"server0 and server2 only",
         ftp({{"enabled", "1"}}, {element("server0", kFullServer), element("server2", {{"enabled", "0"}})}),
         [](QDialog &dialog) {
             // Servers 1 and 3 are absent from the sensor's configuration, so their groups are
             // expected collapsed and unchecked, and disabled per usableGroups.
             for (int index : {1, 3}) {
                 EXPECT_FALSE(group(dialog, index)->isExpanded()) << index;
                 EXPECT_FALSE(group(dialog, index)->isChecked()) << index;
             }
             EXPECT_TRUE(group(dialog, 0)->isExpanded());
             EXPECT_TRUE(group(dialog, 0)->isChecked());
             // The stored password is expected in clear, not masked.
             EXPECT_EQ(ftpField<QLineEdit>(dialog, 0, "edtPassword")->echoMode(), QLineEdit::Normal);
         },
         {0, 2},
         ftp({{"enabled", "1"}}, {element("server0", kFullServer), element("server2", {{"enabled", "0"}})})},
        {"a server without port and retries",
         ftp({{"enabled", "true"}}, {without(element("server1", kFullServer), {"port", "retryCount"})}),
         [](QDialog &dialog) {
             // Spin boxes of attributes the sensor lacks are disabled, and the save leaves them
             // out; retryDelay_ms is present, so its spin box stays enabled.
             EXPECT_FALSE(ftpField<QSpinBox>(dialog, 1, "spinPort")->isEnabled());
             EXPECT_FALSE(ftpField<QSpinBox>(dialog, 1, "spinRetryCount")->isEnabled());
             EXPECT_TRUE(ftpField<QSpinBox>(dialog, 1, "spinRetryDelay")->isEnabled());
         },
         {1},
         ftp({{"enabled", "true"}}, {without(element("server1", kFullServer), {"port", "retryCount"})})},
        {"a server switched off sends its switch alone",
         ftp({{"enabled", "1"}}, {element("server3", kFullServer)}),
         [](QDialog &dialog) { group(dialog, 3)->setChecked(false); },
         {3},
         ftp({{"enabled", "1"}}, {element("server3", {{"enabled", "0"}})})},
        {"edited",
         ftp({{"enabled", "1"}},
             {element("server0", kFullServer), element("server1", {{"enabled", "0"}, {"address", "a"}})}),
         [](QDialog &dialog) {
             // choose() returns whether the combo offers that entry; the address set next carries
             // a non-ASCII character to check the UTF-8 round trip.
             EXPECT_TRUE(choose(ftpField<WidgetComboDoc>(dialog, 0, "comboProtocol"), "sftp"));
             ftpField<QLineEdit>(dialog, 0, "edtAddress")->setText(QString::fromUtf8("h\xC3\xB4te.example"));
             ftpField<QSpinBox>(dialog, 0, "spinPort")->setValue(22);
             ftpField<QCheckBox>(dialog, 0, "checkContext")->setChecked(false);
             ftpField<QLineEdit>(dialog, 0, "edtFile")->setText("*y*.jpg");
             group(dialog, 1)->setChecked(true);
             // server1 only has enabled and address in the sensor's configuration, so the expected
             // server1 carries just those two after the edits.
             ftpField<QLineEdit>(dialog, 1, "edtAddress")->setText("b");
         },
         {0, 1},
         ftp({{"enabled", "1"}}, {element("server0", {{"enabled", "1"},
                                                      {"protocol", "sftp"},
                                                      {"address", "h\xC3\xB4te.example"},
                                                      {"login", "bzk"},
                                                      {"password", "s3cret"},
                                                      {"port", "22"},
                                                      {"retryCount", "3"},
                                                      {"retryDelay_ms", "5000"},
                                                      {"fileName", "*y*.jpg"},
                                                      {"contextFileName", "*context*.txt"},
                                                      {"exportContext", "0"}}),
                                  element("server1", {{"enabled", "1"}, {"address", "b"}})})},
    };
    // Each case starts a fresh session with its own configuration and takes a mark, so only the
    // requests of this dialog are checked.
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork("ftp", c.ftp)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("ftp", [&](QDialog &dialog) {
            // All four groups are checked against usableGroups before the edit runs, so a wrong
            // enabled state fails even when the edit would change nothing.
            for (int index = 0; index < 4; ++index) {
                const bool usable =
                    std::find(c.usableGroups.begin(), c.usableGroups.end(), index) != c.usableGroups.end();
                EXPECT_EQ(group(dialog, index)->isEnabled(), usable) << index;
            }
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // The one setConfig since the mark must equal the expected ftp wrapped by
        // networkRequest().
        expectRequest(mark, networkRequest(c.expected));
    }
}

TEST_F(NetworkDialogTest, FtpAndHttpPushWithoutTheirElementCanOnlyBeCancelled)
{
    // Runs the missing-element check on each section. ftp names two of its widgets, checkEnabled
    // and widget, while httpPush names none.
    expectMissing(Section{"ftp", {"network"}}, "ftp", {"checkEnabled", "widget"});
    expectMissing(Section{"httpPush", {"network"}}, "httpPush", {});
}

TEST_F(SettingsTest, FtpRefusedSaveKeepsTheDialogOpenUnderItsTitle)
{
    ASSERT_NO_FATAL_FAILURE(
        start(configWithNetwork("ftp", ftp({{"enabled", "1"}}, {element("server0", kFullServer)}))));
    // The sensor refuses every setConfig from here on, so OK sends once and the dialog ends
    // rejected.
    server.setReply("setConfig", Reply::failed("read only"));
    const fybsim::FybSensor::Mark mark = server.mark();
    EXPECT_EQ(openAndOk("ftp"), QDialog::Rejected);
    EXPECT_EQ(requestsSince(mark).size(), 1u);
    // seen holds the FTP dialog and then one more window; that second window must carry the title
    // "Configuration".
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Configuration");
}

// One connection-test case: the stored server attributes, whether the schema declares the test's
// fileName, the operator's edit (may be empty), and the expected testFTP tree.
struct TestCase {
    const char *name;
    Attributes server;
    bool schemaHasFileName;
    Edit edit;
    Element expected;
};

// As stored, *plate* becomes TESTPLATE in the sent file name. Typed values are sent even though
// unsaved, e.g. "*reliability*-*context*" expands to "95-F". A server with only address and
// fileName sends only those two attributes, and without a schema declaration the fileName is left
// out.
TEST_F(SettingsTest, FtpTestCarriesTheConnectionOnScreenAndTheExpandedFileName)
{
    const TestCase cases[] = {
        {"as stored",
         kFullServer,
         true,
         {},
         element("testFTP", {{"protocol", "ftps"},
                             {"address", "ftp.example"},
                             {"login", "bzk"},
                             {"password", "s3cret"},
                             {"port", "2121"},
                             {"fileName", "TESTPLATE_*D*.jpg"}})},
        {"typed, not saved", kFullServer, true,
         [](QDialog &dialog) {
             ftpField<QLineEdit>(dialog, 0, "edtAddress")->setText("typed.example");
             ftpField<QLineEdit>(dialog, 0, "edtPassword")->setText("");
             ftpField<QSpinBox>(dialog, 0, "spinPort")->setValue(990);
             ftpField<QLineEdit>(dialog, 0, "edtFile")->setText("*reliability*-*context*");
         },
         element("testFTP", {{"protocol", "ftps"},
                             {"address", "typed.example"},
                             {"login", "bzk"},
                             {"password", ""},
                             {"port", "990"},
                             {"fileName", "95-F"}})},
        {"no port",
         {{"enabled", "1"}, {"address", "ftp.example"}, {"fileName", "x"}},
         true,
         {},
         element("testFTP", {{"address", "ftp.example"}, {"fileName", "x"}})},
        {"a schema without the test's file name",
         kFullServer,
         false,
         {},
         element("testFTP", {{"protocol", "ftps"},
                             {"address", "ftp.example"},
                             {"login", "bzk"},
                             {"password", "s3cret"},
                             {"port", "2121"}})},
    };
    for (const TestCase &c : cases) {
        SCOPED_TRACE(c.name);
        Attributes attributes = c.server;
        ASSERT_NO_FATAL_FAILURE(
            start(configWithNetwork("ftp", ftp({{"enabled", "1"}}, {element("server0", attributes)}))));
        // Loads a schema with the fileName attribute removed, replacing the first match of the
        // attribute followed by the end of its complex type. It goes into the model after start,
        // so the dialog opened next reads it.
        if (!c.schemaHasFileName) {
            QByteArray schema;
            ASSERT_TRUE(schemaReplacing("<xs:attribute name=\"fileName\" type=\"xs:string\"/>\n    </xs:complexType>",
                                        "</xs:complexType>", schema));
            ASSERT_TRUE(model()->schemaDoc().load(schema.constData(), int(schema.size())));
        }
        const fybsim::FybSensor::Mark mark = server.mark();
        open("ftp", [&](QDialog &dialog) {
            if (c.edit)
                c.edit(dialog);
            // The test button is clicked while the dialog is open; rejecting afterwards ensures no
            // setConfig follows, which is checked below.
            ftpField<QPushButton>(dialog, 0, "btnTest")->click();
            dialog.reject();
        });
        // Waits up to 15 seconds for a testFTP received after the mark.
        const std::optional<fybsim::Received> got = server.waitForRoot(mark, "testFTP", 15s);
        ASSERT_TRUE(got.has_value());
        ASSERT_TRUE(got->message.root.has_value());
        EXPECT_TRUE(*got->message.root == c.expected)
            << "sent:     " << fybsim::xmlPartOf(*got->message.root) << "\nexpected: " << fybsim::xmlPartOf(c.expected);
        EXPECT_TRUE(requestsSince(mark).empty()) << "the test saves nothing";
    }
}

struct TestAnswerCase {
    const char *name;
    Reply reply;
    QStringList boxes; // title and text of each box after the dialog
};

// Each reply maps to one message box. A refusal and a closed connection both use the title "Test
// FTP", each with its own error text.
TEST_F(SettingsTest, FtpTestReportsSuccessOrTheSensorsRefusal)
{
    const TestAnswerCase cases[] = {
        {"ok", Reply::ok(), {"Success", "The sensor is able to connect to this FTP server"}},
        {"failed", Reply::failed("unreachable"), {"Test FTP", "Error : action failed"}},
        {"no answer", Reply::close(), {"Test FTP", "Error : no answer from equipment"}},
    };
    for (const TestAnswerCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            start(configWithNetwork("ftp", ftp({{"enabled", "1"}}, {element("server0", kFullServer)}))));
        server.setReply("testFTP", c.reply);
        open("ftp", [](QDialog &dialog) {
            ftpField<QPushButton>(dialog, 0, "btnTest")->click();
            dialog.reject();
        });
        QStringList boxes;
        // Index 0 of seen is the FTP dialog itself, so collecting starts at 1 and keeps only the
        // boxes that follow it.
        for (std::size_t i = 1; i < seen.size(); ++i)
            boxes << seen[i].title << seen[i].text;
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(SettingsTest, FtpExampleLinksShowTheirPatternExpanded)
{
    ASSERT_NO_FATAL_FAILURE(start(
        configWithNetwork("ftp", ftp({{"enabled", "1"}}, {element("server0", {{"enabled", "1"},
                                                                              {"fileName", "*plate*-*Y*.jpg"},
                                                                              {"contextFileName", "ctx_*context*"},
                                                                              {"exportContext", "1"}})}))));
    // Each example link is activated once. The third activation is answered by a handler that
    // keeps the box's picture and returns Ok.
    inFrenchThenEnglish([this] {
        open("ftp", [this](QDialog &dialog) {
            auto *file = ftpField<QLabel>(dialog, 0, "labelFileExample");
            emit file->linkActivated(linkParts(*file).first);
            auto *context = ftpField<QLabel>(dialog, 0, "labelContextExample");
            emit context->linkActivated(linkParts(*context).first);
            answers.push_back([this](QDialog *box) {
                keepPicture(*box, "network-ftp-example");
                return int(QMessageBox::Ok);
            });
            emit file->linkActivated(linkParts(*file).first);
            dialog.reject();
        });
    });
    // seen holds the dialog and then three example boxes: *plate* becomes TESTPLATE, *Y* is no
    // token and stays as written, and *context* becomes F.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].title, "Example");
    EXPECT_EQ(seen[1].text, "TESTPLATE-*Y*.jpg");
    EXPECT_EQ(seen[2].text, "ctx_F");
    EXPECT_EQ(seen[3].text, "TESTPLATE-*Y*.jpg");
}

TEST_F(SettingsTest, FtpExampleShowsTheTypedNameAsWritten)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(
        "ftp", ftp({{"enabled", "1"}}, {element("server0", {{"enabled", "1"}, {"fileName", "x.jpg"}})}))));
    // Names that look like HTML, typed in the file field, must come out verbatim; only the *plate*
    // token inside the bold tags is replaced.
    const QStringList typed = {"<img src=x>.jpg", "<a href=x>link</a>", "<b>*plate*</b>"};
    open("ftp", [&typed](QDialog &dialog) {
        auto *file = ftpField<QLabel>(dialog, 0, "labelFileExample");
        for (const QString &name : typed) {
            ftpField<QLineEdit>(dialog, 0, "edtFile")->setText(name);
            emit file->linkActivated(linkParts(*file).first);
        }
        dialog.reject();
    });
    ASSERT_EQ(seen.size(), 4u);
    const QStringList shown = {"<img src=x>.jpg", "<a href=x>link</a>", "<b>TESTPLATE</b>"};
    // seen is offset by one because the dialog comes first; every box must use plain text so the
    // typed markup is never rendered.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[size_t(i) + 1].text, shown[i]);
        EXPECT_EQ(seen[size_t(i) + 1].format, Qt::PlainText);
    }
}

TEST_F(SettingsTest, FtpPictureWithTwoServersOpen)
{
    // server0 is full, server1 is switched off, and server2 lacks a port, giving the pictured
    // state.
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(
        "ftp", ftp({{"enabled", "1"}}, {element("server0", kFullServer), element("server1", {{"enabled", "0"}}),
                                        without(element("server2", kFullServer), {"port"})}))));
    picture("ftp", "network-ftp-two-servers-open");
}

} // namespace
