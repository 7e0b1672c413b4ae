// Message files sent to the sensor from the window: as a request with its answer shown, as an
// asynchronous message, as an application package; the size limit, bad files, the remembered
// path, and sends that fail.
#include "FileActionsTest.h"
#include "HostileFiles.h"
#include "MessageFileSender.h"

#include <QSettings>

namespace {

using fybsim::Element;
using fybsim::Reply;
using fybsim::Role;

QByteArray messageFile(const Element &root)
{
    // The element in the simulator's wire format, as a message file holds it.
    return QByteArray::fromStdString(fybsim::wireOf(root));
}

// A message file of exactly that many bytes: one element whose content fills it.
QByteArray messageFileOfSize(qint64 size)
{
    // Starts 300 bytes short of the target and corrects by the measured difference, since the wire
    // format adds framing around the content; if framing took 150 bytes, 9999700 bytes of content
    // give 9999850, missing is 150 and the second try hits 10000000.
    std::string content(std::size_t(size - 300), 'x');
    // Up to four tries, in case the framing changes length as the content grows; an empty array
    // means no try matched, which the caller's size ASSERT catches.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string wire = fybsim::wireOf(Element("sendMe").withContent(content));
        const qint64 missing = size - qint64(wire.size());
        if (missing == 0)
            return QByteArray::fromStdString(wire);
        // A negative missing shrinks the content, a positive one pads it with more x.
        content.resize(std::size_t(qint64(content.size()) + missing), 'x');
    }
    return {};
}

class SendActionsTest : public FileActionsTest
{
protected:
    // Sends the file through the action's open dialog.
    void send(const char *action, const QString &file)
    {
        // The mark is taken before the dialog answer is set, so requests after it belong to this
        // send.
        mark = server.mark();
        choose(file);
        trigger(action);
    }

    // Set by each send and used by the checks after it.
    fybsim::FybSensor::Mark mark;
};

TEST_F(SendActionsTest, EachSendDeliversTheFilesMessageAndRemembersItsPath)
{
    // shown lists the dialogs in order: the open dialog, then for synchronous sends a viewer with
    // the answer; the asynchronous send shows only the open dialog.
    struct Case {
        const char *action;
        QString key, filter, file;
        Role role;
        QList<Asked> shown;
    } const cases[] = {
        {"actionSendSynchronousMessage",
         "LastSynchronousMessage",
         "*.pxrmsg",
         "request.pxrmsg",
         Role::Synchronous,
         {{"file", "Select file", "*.pxrmsg", ""}, {"DlgMsg", "Message", "", ""}}},
        {"actionSendAsynchronousMessage",
         "LastAsynchronousMessage",
         "*.pxrmsg",
         "message.pxrmsg",
         Role::Asynchronous,
         {{"file", "Select file", "*.pxrmsg", ""}}},
        {"actionInstall_application",
         "LastUpdateAppMessage",
         "*.aup",
         "package.aup",
         Role::Synchronous,
         {{"file", "Select file", "*.aup", ""}, {"DlgMsg", "Message", "", ""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        asked.clear();
        // Each file carries its action name in from, so the received message can be tied to this
        // case.
        ASSERT_NO_FATAL_FAILURE(writeAll(path(c.file), messageFile(Element("sendMe").set("from", c.action))));
        send(c.action, path(c.file));
        // Waits up to 15 s for a message with root sendMe received after mark.
        const std::optional<fybsim::Received> got = server.waitForRoot(mark, "sendMe", 15s);
        ASSERT_TRUE(got.has_value());
        // The application package travels as a synchronous request, like the synchronous message.
        EXPECT_EQ(got->role, c.role);
        EXPECT_EQ(*got->attribute("from"), c.action);
        ASSERT_EQ(asked.size(), c.shown.size());
        // Only kind and text are compared; titles and details are left out.
        for (qsizetype i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].kind, c.shown[i].kind);
            EXPECT_EQ(asked[i].text, c.shown[i].text);
        }
        // The full path of the sent file is remembered under the action's key.
        EXPECT_EQ(QSettings().value(c.key).toString(), path(c.file));

        // Cancelled: the dialog starts at the remembered file and nothing is sent.
        asked.clear();
        mark = server.mark();
        trigger(c.action);
        ASSERT_EQ(asked.size(), 1);
        // The dialog's details hold its start folder, the folder of the remembered file.
        EXPECT_EQ(asked[0].details, folder.path());
        EXPECT_EQ(requestsSince(mark), QStringList());
    }
}

TEST_F(SendActionsTest, AFileOfExactlyTheLimitIsSentAndOneByteMoreIsRefused)
{
    // A message file exactly at the limit; over.pxrmsg adds one newline, so it is one byte over.
    const QByteArray limit = messageFileOfSize(10000000);
    ASSERT_EQ(limit.size(), 10000000);
    ASSERT_NO_FATAL_FAILURE(writeAll(path("limit.pxrmsg"), limit));
    ASSERT_NO_FATAL_FAILURE(writeAll(path("over.pxrmsg"), limit + "\n"));

    send("actionSendSynchronousMessage", path("limit.pxrmsg"));
    const std::optional<fybsim::Received> got = server.waitForRoot(mark, "sendMe", 15s);
    ASSERT_TRUE(got.has_value());
    const std::optional<fybsim::WireMessage> written = fybsim::parseWire(limit.toStdString());
    ASSERT_TRUE(written && written->root);
    // Contents are compared rather than raw bytes, since what arrives is the parsed message.
    EXPECT_TRUE(got->message.root->content == written->root->content);
    EXPECT_EQ(boxes(), QList<Asked>());

    send("actionSendSynchronousMessage", path("over.pxrmsg"));
    EXPECT_EQ(boxes(), QList<Asked>({{"box", "Error", "File is too big",
                                      path("over.pxrmsg") + " is larger than 10000000 bytes."}}));
    // The refused file sends nothing and leaves the remembered path at the last accepted file.
    EXPECT_EQ(requestsSince(mark), QStringList());
    EXPECT_EQ(QSettings().value("LastSynchronousMessage").toString(), path("limit.pxrmsg"));
}

TEST_F(SendActionsTest, FilesThatCannotBeReadAsAMessageAreRefusedAndNotRemembered)
{
    // An earlier remembered path that none of the bad files may replace.
    QSettings().setValue("LastAsynchronousMessage", "/earlier.pxrmsg");
    ASSERT_NO_FATAL_FAILURE(writeAll(path("text.pxrmsg"), "not a message"));
    ASSERT_NO_FATAL_FAILURE(writeAll(path("empty.pxrmsg"), ""));
    // A valid message with its last five bytes removed.
    ASSERT_NO_FATAL_FAILURE(writeAll(path("cut.pxrmsg"), messageFile(Element("sendMe")).chopped(5)));
    // A folder whose name looks like a message file.
    ASSERT_TRUE(QDir().mkpath(path("folder.pxrmsg")));
    struct Case {
        std::string name;
        QString path, text, details;
    };
    std::vector<Case> cases = {
        {"text", path("text.pxrmsg"), "Invalid file", ""},
        {"empty", path("empty.pxrmsg"), "Invalid file", ""},
        {"cut", path("cut.pxrmsg"), "Invalid file", ""},
        {"folder", path("folder.pxrmsg"), "Unable to open file", path("folder.pxrmsg") + " is a folder, not a file."},
    };
    // Pipes and devices are refused without the window waiting on them.
    hostilefiles::Folder hostile(MessageFileSender::kMessageLimit);
    // Entries the sender must refuse, built with its own size limit; their details are left null
    // so they are not checked.
    for (const hostilefiles::Entry &entry : hostile.refused())
        cases.push_back({entry.name, QString::fromStdString(entry.path), "Unable to open file", QString()});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        {
            // The watchdog lives only for the send, with a 30 s limit and the case name.
            hostilefiles::Watchdog watchdog(std::chrono::seconds(30), c.name);
            send("actionSendAsynchronousMessage", c.path);
        }
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].title, "Error");
        EXPECT_EQ(boxes()[0].text, c.text);
        // A null details means unchecked; the empty but non-null details of the first cases are
        // compared.
        if (!c.details.isNull()) {
            EXPECT_EQ(boxes()[0].details, c.details);
        }
        EXPECT_EQ(QSettings().value("LastAsynchronousMessage").toString(), "/earlier.pxrmsg");
    }
    // A later message on the asynchronous connection shows that none of them went out.
    ASSERT_NO_FATAL_FAILURE(writeAll(path("good.pxrmsg"), messageFile(Element("marker"))));
    // Exactly one request, marker, is expected after this mark.
    const fybsim::FybSensor::Mark before = server.mark();
    send("actionSendAsynchronousMessage", path("good.pxrmsg"));
    const std::optional<fybsim::Received> marker = server.waitForRoot(before, "marker", 15s);
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(requestsSince(before), QStringList({"marker"}));
}

TEST_F(SendActionsTest, SendsThatFailAreReported)
{
    ASSERT_NO_FATAL_FAILURE(writeAll(path("message.pxrmsg"), messageFile(Element("sendMe"))));
    // The sensor closes instead of answering sendMe, which the window reports as No answer
    // received.
    server.setReply("sendMe", Reply::close());
    send("actionSendSynchronousMessage", path("message.pxrmsg"));
    EXPECT_EQ(boxes(), QList<Asked>({{"box", "Error", "No answer received", ""}}));

    asked.clear();
    // Listening stops before the connections drop, so the library cannot reconnect and the window
    // stays disconnected for the send below.
    ASSERT_TRUE(server.setListening(false));
    server.dropConnections();
    ASSERT_TRUE(waitLong([] { return !Model::instance()->masterSensor().isConnected(); }));
    send("actionSendAsynchronousMessage", path("message.pxrmsg"));
    // The asynchronous send reports Not connected in the details instead of sending.
    EXPECT_EQ(boxes(), QList<Asked>({{"box", "Error", "Unable to send the message", "Not connected"}}));
}

} // namespace
