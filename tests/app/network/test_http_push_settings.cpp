// The HTTP push dialog: the editors it makes of the servers the sensor reports, the setConfig it
// sends back for each case, the URL and certificate checks that refuse before sending, and the
// certificate file chooser.
#include "HostileFiles.h"
#include "HttpPushSections.h"
#include "ZyHideableGroupBox.h"
#include "ZyLogs.h"

#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using namespace networktest;
using fybsim::Reply;

// The server editor's hideable group box. Its checked state follows the server's enable flag, as
// the cases below show with enable "1" and "0".
ZyHideableGroupBox *pushGroup(QDialog &dialog, const char *server)
{
    return pushField<ZyHideableGroupBox>(dialog, server, "groupBox");
}

// The layout of the servers' editors, in the part of the dialog that scrolls.
QLayout *serversLayout(QDialog &dialog)
{
    return child<QWidget>(dialog, "scrollServersContents")->layout();
}

// The editors' object names from the top of the dialog down.
QStringList editorsTopDown(QDialog &dialog)
{
    // findChildren gives no layout order, so the editors are sorted by their index in the servers'
    // layout. An editor not directly in that layout has index -1 and would sort first.
    QList<WidgetHttpPushServerSettings *> editors = dialog.findChildren<WidgetHttpPushServerSettings *>();
    QLayout *servers = serversLayout(dialog);
    std::sort(editors.begin(), editors.end(),
              [servers](QWidget *a, QWidget *b) { return servers->indexOf(a) < servers->indexOf(b); });
    QStringList names;
    for (QWidget *editor : editors)
        names << editor->objectName();
    return names;
}

// One dialog run: the configuration read, the edits made before OK, the editors expected, and the
// single request expected after the mark.
struct PushCase {
    const char *name;
    std::optional<Element> httpPush;
    // Run on the open settings dialog before OK is pressed; empty means nothing is changed.
    Edit edit;
    QStringList shown; // editors from the top, all above the buttons
    Element expected;
};

// A server the operator left is not sent: the sensor keeps a server a request leaves out.
const Element kNothingSent = pushRequest({});

// Every case is accepted; only what the request carries differs.
TEST_F(SettingsTest, HttpPushSendsTheServersTheOperatorChanged)
{
    // The ids are read from their leading digits after blanks. "01" shows as server1 and " 07x" as
    // server7, while a missing id, "-3" and "abc" are left out. Out-of-range time-outs show
    // clamped, for example 1000000000 as 999999999 and -5 as -1, but only the changed server3 is
    // sent with 1234. A change that is undone, like unchecking and checking again or 5 to 6 to 5,
    // still sends nothing. An edited certificate loses its carriage returns: "A\r\nB\r\n" plus "C"
    // goes as "A\nB\nC".
    const PushCase cases[] = {
        {"no servers: no server list is made", Element("httpPush"), {}, {}, networkRequest(Element("httpPush"))},
        {"an empty server list", httpPush({}), {}, {}, networkRequest(Element("httpPush"))},
        {"ids 1 then 0: shown in id order, none sent untouched",
         httpPush({pushServer({{"id", "1"},
                               {"enable", "1"},
                               {"url", "https://b.example/in"},
                               {"filter", "anpr"},
                               {"timeout", "5000"}},
                              "PEM-B"),
                   pushServer({{"id", "0"}, {"enable", "0"}, {"url", "not a url"}})}),
         [](QDialog &dialog) {
             EXPECT_EQ(pushGroup(dialog, "server1")->title(), "Server #1");
             EXPECT_TRUE(pushGroup(dialog, "server1")->isChecked());
             EXPECT_FALSE(pushGroup(dialog, "server0")->isChecked());
             EXPECT_FALSE(pushField<QLineEdit>(dialog, "server0", "lineEditURL")->isEnabled());
             EXPECT_EQ(pushField<QPlainTextEdit>(dialog, "server1", "plainTextEditCertificate")->toPlainText(),
                       "PEM-B");
         },
         {"server0", "server1"},
         kNothingSent},
        {"without enable: greyed, never checked, left as read",
         httpPush({pushServer({{"id", "2"}, {"url", "ftp://bad"}, {"timeout", "10"}}, "PEM")}),
         [](QDialog &dialog) {
             EXPECT_FALSE(pushGroup(dialog, "server2")->isEnabled());
             EXPECT_FALSE(pushField<QLineEdit>(dialog, "server2", "lineEditURL")->isEnabled());
         },
         {"server2"},
         kNothingSent},
        {"ids missing, negative or without digits are left out; the others are shown",
         httpPush({pushServer({{"url", "https://a.example/"}}), pushServer({{"id", "-3"}}),
                   pushServer({{"id", "abc"}, {"enable", "1"}}), pushServer({{"id", " 07x"}, {"enable", "0"}}),
                   pushServer({{"id", "01"}})}),
         {},
         {"server1", "server7"},
         kNothingSent},
        {"a certificate given to a server without one",
         httpPush({pushServer({{"id", "0"}}), pushServer({{"id", "1"}})}),
         [](QDialog &dialog) {
             pushField<QPlainTextEdit>(dialog, "server1", "plainTextEditCertificate")->setPlainText("PEM");
         },
         {"server0", "server1"},
         pushRequest({pushServer({{"id", "1"}}, "PEM")})},
        {"time-outs out of range kept as stored until changed",
         httpPush({pushServer({{"id", "0"}, {"timeout", "1000000000"}}), pushServer({{"id", "1"}, {"timeout", "-5"}}),
                   pushServer({{"id", "2"}, {"timeout", "-1"}}), pushServer({{"id", "3"}, {"timeout", "1000000000"}}),
                   pushServer({{"id", "4"}, {"timeout", "5 s"}})}),
         [](QDialog &dialog) {
             EXPECT_EQ(pushField<QSpinBox>(dialog, "server0", "spinBoxTimeout")->value(), 999999999);
             EXPECT_EQ(pushField<QSpinBox>(dialog, "server1", "spinBoxTimeout")->value(), -1);
             pushField<QSpinBox>(dialog, "server3", "spinBoxTimeout")->setValue(1234);
         },
         {"server0", "server1", "server2", "server3", "server4"},
         pushRequest({pushServer({{"id", "3"}, {"timeout", "1234"}})})},
        // A text rewritten by the form would differ from the sensor's and be sent.
        {"left as shown, every text kept byte for byte",
         httpPush({pushServer({{"id", "0"},
                               {"enable", "true"},
                               {"url", "https://a.example/in"},
                               {"filter", "anpr, future"},
                               {"timeout", "030"}},
                              "-----BEGIN-----\r\nMIIB\r\n-----END-----\r\n"),
                   pushServer({{"id", "1"}, {"enable", "0"}, {"timeout", "5 s"}}, "L1\rL2\n")}),
         [](QDialog &dialog) {
             EXPECT_EQ(pushField<QSpinBox>(dialog, "server0", "spinBoxTimeout")->value(), 30);
             pushGroup(dialog, "server0")->setChecked(false);
             pushGroup(dialog, "server0")->setChecked(true);
             pushField<QSpinBox>(dialog, "server1", "spinBoxTimeout")->setValue(6);
             pushField<QSpinBox>(dialog, "server1", "spinBoxTimeout")->setValue(5);
         },
         {"server0", "server1"},
         kNothingSent},
        {"changed, texts go as the form holds them",
         httpPush({pushServer({{"id", "0"}, {"enable", "true"}, {"timeout", "030"}}, "A\r\nB\r\n")}),
         [](QDialog &dialog) {
             pushGroup(dialog, "server0")->setChecked(false);
             pushField<QSpinBox>(dialog, "server0", "spinBoxTimeout")->setValue(31);
             auto *certificate = pushField<QPlainTextEdit>(dialog, "server0", "plainTextEditCertificate");
             certificate->setPlainText(certificate->toPlainText() + "C");
         },
         {"server0"},
         pushRequest({pushServer({{"id", "0"}, {"enable", "0"}, {"timeout", "31"}}, "A\nB\nC")})},
        {"edited",
         httpPush({pushServer({{"id", "0"}, {"enable", "0"}, {"url", "https://a.example/"}, {"filter", ""}}, "OLD")}),
         [](QDialog &dialog) {
             pushGroup(dialog, "server0")->setChecked(true);
             pushField<QLineEdit>(dialog, "server0", "lineEditURL")->setText("https://new.example:8443/p?q=1");
             pushField<QPlainTextEdit>(dialog, "server0", "plainTextEditCertificate")->setPlainText("");
         },
         {"server0"},
         pushRequest({pushServer(
             {{"id", "0"}, {"enable", "1"}, {"url", "https://new.example:8443/p?q=1"}, {"filter", ""}}, "")})},
    };
    // Each case restarts the sensor with its own server list.
    for (const PushCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork("httpPush", c.httpPush)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("httpPush", [&](QDialog &dialog) {
            EXPECT_EQ(editorsTopDown(dialog), c.shown);
            // With two editors, for example, the layout is expected to hold five items.
            EXPECT_EQ(serversLayout(dialog)->count(), c.shown.size() + 3)
                << "the rows above the editors, the editors, the rows below, then the spacer";
            // indexOf gives -1 for a widget not in the layout, which would also fail the
            // comparison below.
            const int buttons = dialog.layout()->indexOf(child<QWidget>(dialog, "buttonBox"));
            EXPECT_GT(buttons, dialog.layout()->indexOf(child<QWidget>(dialog, "scrollServers"))) << "buttons below";
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, c.expected);
    }
}

// The editors whose server shares its id with another, each saying why it cannot be changed.
int lockedEditors(QDialog &dialog)
{
    int locked = 0;
    for (WidgetHttpPushServerSettings *editor : dialog.findChildren<WidgetHttpPushServerSettings *>()) {
        auto *note = editor->findChild<QLabel *>("labelSharedId");
        if (note == nullptr)
            continue;
        ++locked;
        EXPECT_FALSE(note->isHidden());
        EXPECT_FALSE(editor->findChild<QLineEdit *>("lineEditURL")->isEnabled());
        EXPECT_FALSE(editor->findChild<ZyHideableGroupBox *>("groupBox")->isEnabled());
    }
    return locked;
}

struct SharedIdCase {
    const char *name;
    Element httpPush;
    // Run before OK. It changes a server that does not share its id, so the request shows the
    // change lands on that server alone.
    Edit edit;
    int locked;
    Element expected;
};

// The sensor takes whatever is sent under an id for the first server of that id: servers sharing
// one are shown, locked and left out, and a change to another server lands on it alone.
TEST_F(SettingsTest, HttpPushServersSharingAnIdAreLockedAndNotSent)
{
    // spare and after share id 4, so both are locked in every case that holds them; first has the
    // id text "01".
    const Element spare = pushServer({{"id", "4"}, {"enable", "0"}, {"url", "https://spare.example"}}, "");
    const Element after = pushServer({{"id", "4"}, {"url", "https://after.example"}});
    const Element first = pushServer({{"id", "01"}, {"enable", "1"}, {"url", "https://push.example/in"}});
    // Edits server1, which is the editor of first, because "01" is shown as server1.
    const Edit newUrl = [](QDialog &dialog) {
        pushField<QLineEdit>(dialog, "server1", "lineEditURL")->setText("https://new.example/");
    };
    // Locking follows the id text, not its number. "01" and "1" are two ids with nothing locked,
    // while "4a" and "4A" are both locked. When every server is locked, the request carries an
    // empty servers element.
    const SharedIdCase cases[] = {
        {"two servers 4, untouched", httpPush({first, spare, after}), {}, 2, pushRequest({})},
        {"two servers 4, the other one changed", httpPush({first, spare, after}), newUrl, 2,
         pushRequest({pushServer({{"id", "01"}, {"enable", "1"}, {"url", "https://new.example/"}})})},
        {"ids equal but for the case of a letter",
         httpPush({first, pushServer({{"id", "4a"}}), pushServer({{"id", "4A"}})}),
         {},
         2,
         pushRequest({})},
        {"the same number written two ways: two ids",
         httpPush({first, pushServer({{"id", "1"}})}),
         {},
         0,
         pushRequest({})},
        {"every server shares its id",
         httpPush({spare, after}),
         {},
         2,
         networkRequest(Element("httpPush").add(Element("servers")))},
    };
    for (const SharedIdCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork("httpPush", c.httpPush)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("httpPush", [&](QDialog &dialog) {
            EXPECT_EQ(lockedEditors(dialog), c.locked);
            if (c.edit)
                c.edit(dialog);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        expectRequest(mark, c.expected);
    }
    // A fresh start after the loop so the picture shows the dialog as read, without the last
    // case's edits.
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork("httpPush", httpPush({first, spare, after}))));
    picture("httpPush", "httpPush-servers-sharing-an-id");
}

TEST_F(SettingsTest, HttpPushServersLeftOutLeaveTheirLogLine)
{
    // The servers with ids "-3" and "x1" are counted as invalid and the one without an id as
    // missing, while "4" is shown.
    ASSERT_NO_FATAL_FAILURE(start(
        configWithNetwork("httpPush", httpPush({pushServer({{"id", "-3"}}), pushServer({{"url", "https://a.example/"}}),
                                                pushServer({{"id", "x1"}}), pushServer({{"id", "4"}})}))));
    QTemporaryDir folder;
    QObject owner;
    // Logging to a file in the temporary folder must be set up before the dialog is built, because
    // the lines are written while it reads the servers.
    ZyLogs::init(&owner);
    ZyLogs::initFile(true, folder.path(), "global", 0);
    // The log lines come from opening the dialog alone; rejecting it sends nothing.
    open("httpPush", [](QDialog &dialog) { dialog.reject(); });
    const QString log = QString::fromLatin1(dailyLogFiles(folder.path(), "global"));
    // The "[3]" tag is part of the expected text, so a line logged at another level would not be
    // counted.
    EXPECT_EQ(log.count("[3] Got an HttpPush server configuration with an invalid ID"), 2) << log.toStdString();
    EXPECT_EQ(log.count("[3] Got an HttpPush server configuration without ID"), 1);
}

struct CheckCase {
    const char *name;
    const char *url;
    const char *certificate;
    // Pushed as the answer to the plain-HTTP question only when set. Cases without a question must
    // set none, or the queued answer would be left over.
    std::optional<QMessageBox::StandardButton> reply; // to the question
    QStringList boxes;                                // title and text of each box
    bool sent;
};

// Each refusal rejects the whole settings dialog, and nothing is sent for any server.
TEST_F(SettingsTest, HttpPushChecksUrlsAndPlainHttpCertificatesBeforeSending)
{
    const QString question = "Server #5<br/><br/>Server is not using an HTTPS connection despite a certificate is "
                             "provided.<br/>Continue anyway?";
    const CheckCase cases[] = {
        {"invalid URL",
         "https://a.example",
         "",
         std::nullopt,
         {"HttpPush", "Server #5<br/><br/>URL is invalid"},
         false},
        {"scheme in capitals",
         "HTTPS://a.example/",
         "",
         std::nullopt,
         {"HttpPush", "Server #5<br/><br/>URL is invalid"},
         false},
        {"http with a certificate, refused",
         "http://a.example/",
         "PEM",
         QMessageBox::No,
         {"HttpPush", question},
         false},
        {"http with a certificate, accepted",
         "http://a.example/",
         "PEM",
         QMessageBox::Yes,
         {"HttpPush", question},
         true},
        {"https with a certificate", "https://a.example:443/in", "PEM", std::nullopt, {}, true},
        {"http without certificate", "http://a.example/", "", std::nullopt, {}, true},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Server 9 comes first in the list and is valid, so it shows that one refusal stops all.
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(
            "httpPush", httpPush({pushServer({{"id", "9"}, {"enable", "1"}, {"url", "https://ok.example/"}}),
                                  pushServer({{"id", "5"}, {"enable", "1"}, {"url", c.url}}, c.certificate)}))));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = openAndOk("httpPush", [&](QDialog &) {
            if (c.reply)
                answers.push_back(press(*c.reply));
        });
        // A refusal, either an invalid URL or No to the question, ends the dialog as rejected
        // instead of sending.
        EXPECT_EQ(result, c.sent ? QDialog::Accepted : QDialog::Rejected);
        QStringList boxes;
        // The first box seen is left out of the comparison, and every later box adds its title and
        // text in turn.
        for (std::size_t i = 1; i < seen.size(); ++i)
            boxes << seen[i].title << seen[i].text;
        EXPECT_EQ(boxes, c.boxes);
        // Server 9 is valid, yet no request at all is made when server 5 is refused.
        EXPECT_EQ(requestsSince(mark).size(), c.sent ? 1u : 0u);
    }
}

// A server switched off is sent without its URL being checked, so the invalid "bad url" goes with
// enable "0".
TEST_F(SettingsTest, HttpPushServerSwitchedOffIsSentWithItsInvalidUrl)
{
    const Element stored = httpPush({pushServer({{"id", "0"}, {"enable", "1"}, {"url", "bad url"}})});
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork("httpPush", stored)));
    const fybsim::FybSensor::Mark mark = server.mark();
    EXPECT_EQ(openAndOk("httpPush", [](QDialog &dialog) { pushGroup(dialog, "server0")->setChecked(false); }),
              QDialog::Accepted);
    expectRequest(mark, pushRequest({pushServer({{"id", "0"}, {"enable", "0"}, {"url", "bad url"}})}));
}

TEST_F(SettingsTest, HttpPushRefusedRequestKeepsTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(
        start(configWithNetwork("httpPush", httpPush({pushServer({{"id", "0"}, {"enable", "0"}})}))));
    // The sensor answers setConfig with a failure, which must leave the settings dialog rejected.
    server.setReply("setConfig", Reply::failed("read only"));
    EXPECT_EQ(openAndOk("httpPush"), QDialog::Rejected);
    // Exactly one box follows the first, and it reports the failed request.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Set configuration");
}

struct CertificateCase {
    const char *name;
    // An empty path makes the chooser answer Rejected instead of selecting a file.
    QString path;       // chosen; empty for a cancelled chooser
    QStringList boxes;  // title and text of each box after the chooser
    // "OLD" is the stored certificate. When it is expected, no server is sent, since nothing
    // changed.
    std::string loaded; // the certificate sent afterwards
};

TEST_F(SettingsTest, HttpPushCertificateFileIsCappedAndItsReadChecked)
{
    QTemporaryDir folder;
    // Writes a file of size bytes, all 'A', and returns its path for the chooser.
    const auto write = [&folder](const char *name, qsizetype size) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'A'));
        return file.fileName();
    };
    // A special file reports no size whatever it holds.
    QFile maps("/proc/self/maps");
    // A file under /proc reports size 0 but reads more than 8193 bytes. The cap must therefore
    // hold on what is read, not only on the reported size.
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    ASSERT_EQ(maps.size(), 0);
    ASSERT_GT(maps.readAll().size(), 8193);
    const auto writeText = [&folder](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QStringList tooLarge = {"File error", "File size limit exceeded"};
    const QStringList unreadable = {"File error", "Can't open file"};
    // The cap is 8192 bytes. A file of exactly that size is loaded, while one byte more is refused
    // with tooLarge and keeps "OLD". A certificate loaded from a file keeps its "\r\n", unlike one
    // edited in the form.
    std::vector<CertificateCase> cases = {
        {"8192 bytes", write("cap.pem", 8192), {}, std::string(8192, 'A')},
        {"8193 bytes", write("over.pem", 8193), tooLarge, "OLD"},
        {"line ends as in the file", writeText("crlf.pem", "L1\r\nL2\r\n"), {}, "L1\r\nL2\r\n"},
        {"a special file beyond the cap", "/proc/self/maps", tooLarge, "OLD"},
        {"a file that cannot be read", "/proc/self/mem", unreadable, "OLD"},
        {"a file that is gone", folder.filePath("gone.pem"), unreadable, "OLD"},
        {"cancelled", QString(), {}, "OLD"},
    };
    // Pipes, devices and folders are refused without the window waiting on them.
    hostilefiles::Folder hostile(8192);
    // Each refused entry is expected to give the unreadable box and leave "OLD" in place.
    for (const hostilefiles::Entry &entry : hostile.refused())
        cases.push_back({entry.name, QString::fromStdString(entry.path), unreadable, "OLD"});
    for (const CertificateCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A case that blocks on a pipe or device is stopped after 30 seconds and reported by name,
        // instead of hanging the run.
        hostilefiles::Watchdog watchdog(std::chrono::seconds(30), c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(
            "httpPush", httpPush({pushServer({{"id", "0"}, {"enable", "1"}, {"url", "https://a.example/"}}, "OLD")}))));
        const fybsim::FybSensor::Mark mark = server.mark();
        QStringList filters;
        const int result = openAndOk("httpPush", [&](QDialog &dialog) {
            // The chooser is answered when it opens; the name filters are saved to be compared
            // after the dialog closes.
            answers.push_back([&](QDialog *chooser) {
                auto *files = qobject_cast<QFileDialog *>(chooser);
                EXPECT_NE(files, nullptr);
                filters = files->nameFilters();
                if (c.path.isEmpty())
                    return int(QDialog::Rejected);
                files->selectFile(c.path);
                return int(QDialog::Accepted);
            });
            pushField<QToolButton>(dialog, "server0", "toolButtonCertificate")->click();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // The filters are compared even for a cancelled chooser, since they are read before the
        // answer.
        EXPECT_EQ(filters, (QStringList{"Certificates (*.pem *.PEM *.crt *.CRT)", "All files (*)"}));
        QStringList boxes;
        // The first two boxes seen are left out, so only boxes shown after the chooser are
        // compared.
        for (std::size_t i = 2; i < seen.size(); ++i)
            boxes << seen[i].title << seen[i].text;
        EXPECT_EQ(boxes, c.boxes);
        const Element loaded = pushServer({{"id", "0"}, {"enable", "1"}, {"url", "https://a.example/"}}, c.loaded);
        // The server is sent only when a new certificate was loaded.
        expectRequest(mark, pushRequest(c.loaded == "OLD" ? std::vector<Element>{} : std::vector<Element>{loaded}));
    }
}

TEST_F(SettingsTest, HttpPushPictureWithTwoServers)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(
        "httpPush",
        httpPush(
            {pushServer({{"id", "0"},
                         {"enable", "1"},
                         {"url", "https://push.example/in"},
                         {"filter", "anpr/decision"},
                         {"timeout", "5000"}},
                        "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----"),
             pushServer({{"id", "1"}, {"enable", "0"}, {"url", "http://spare.example/"}, {"timeout", "30000"}})}))));
    picture("httpPush", "network-http-push-two-servers");
}

} // namespace
