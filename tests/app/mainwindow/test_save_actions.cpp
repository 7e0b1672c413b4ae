// The window's save actions against the test sensor: their file dialogs and remembered folders,
// the bytes written, the sensor's refusals and missing answers, and local files that cannot be
// written.
#include "FileActionsTest.h"

#include "PXRQt.h"
#include "SaveWalk.h"
#include "SchemaDoc.h"

#include <QBuffer>
#include <QSettings>

namespace {

using fybsim::Element;
using fybsim::Reply;

// Mixes a CRLF after the XML declaration with plain LF line ends and carries non-ASCII bytes in
// the documentation, so the byte-for-byte checks below fail if a save re-encodes the text or
// changes its line endings.
const char kSavedSchema[] =
    "<?xml version=\"1.0\"?>\r\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <xs:element name=\"config\"><xs:annotation><xs:documentation>Caf\xc3\xa9</xs:documentation>"
    "</xs:annotation></xs:element>\n</xs:schema>\n";
// Full path of the extra log that the trace save asks for after the numbered old files; the
// expected requests list it with the getTraces prefix.
const QString kExtraLog = "/data/var/log/firmware-update.log";

// Fixture that gives the test sensor a fixed schema answer and a trace responder, so every save
// action has something to fetch.
class SaveActionsTest : public FileActionsTest
{
protected:
    void SetUp() override
    {
        // The base fixture's setup runs before any reply below is installed on server.
        FileActionsTest::SetUp();
        // getXSD answers with the schema as the element's content; the schema tests compare saved
        // files against exactly these bytes.
        server.setReply("getXSD", Reply::message(Element("xsd").withContent(kSavedSchema)));
        fybsim::TraceFiles traces;
        // The current traces hold one trace element, and each older file answers with an empty
        // traces element.
        traces.current = Reply::message(Element("traces").add(Element("trace").set("text", "up")));
        // The keys follow the request order the first test expects: old5 down to old1, then the
        // extra log.
        for (const char *file : {"old5", "old4", "old3", "old2", "old1", "/data/var/log/firmware-update.log"})
            traces.files[file] = Reply::message(Element("traces"));
        server.setResponder(fybsim::traceFilesResponder(traces));
    }

    // Until the library has made a new synchronous connection after the sensor closed its own.
    void waitForReconnection(const fybsim::FybSensor::Mark &since)
    {
        // Waits up to 15 s for one synchronous connection made after since, then for the model to
        // see the master sensor connected; an ASSERT here only leaves this helper, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(server.waitForConnections(since, fybsim::Role::Synchronous, 1, 15s));
        ASSERT_TRUE(waitLong([] { return Model::instance()->masterSensor().isConnected(); }));
    }
};

// Runs each save twice: first with no file chosen, which may only show the file dialog, then with
// a chosen file, which must fetch, write and remember the folder.
TEST_F(SaveActionsTest, EachSaveAsksForItsFileSendsNothingWhenCancelledAndRemembersItsFolder)
{
    // The trace save asks for the current traces first, then old5 down to old1, then the extra
    // log.
    const QStringList traceRequests = {"getTraces",      "getTraces old5", "getTraces old4",        "getTraces old3",
                                       "getTraces old2", "getTraces old1", "getTraces " + kExtraLog};
    // key is the name stored under SaveFileDialogs; the XSD and XSD documentation saves share
    // saveXSD. requests is empty for the information save because it writes what the model already
    // holds.
    struct Case {
        const char *action;
        QString key, caption, filter;
        QStringList requests;
    } const cases[] = {
        {"actionSaveInformations",
         "SaveInformations",
         "Choose a file to save the configuration of this sensor",
         "PXRMsg Files (*.pxrmsg)",
         {}},
        {"actionSensorSaveConfiguration",
         "saveConfig",
         "Choose a file to save the configuration of this sensor",
         "PXRMsg Files (*.pxrmsg)",
         {"getConfig"}},
        {"actionSaveXSD", "saveXSD", "Choose a file to save the XSD of this sensor", "XSD Files (*.xsd)", {"getXSD"}},
        {"actionSaveXSDDoc",
         "saveXSD",
         "Choose a file to save the XSD documentation of this sensor",
         "HTML Files (*.html)",
         {"getXSD"}},
        {"actionSaveSensorTraces", "saveSensorTraces", "Choose a file to save the traces of this sensor",
         "TXT Files (*.txt)", traceRequests},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        // Each case starts from an empty folder and no remembered folders, so the check on the
        // remembered folder can only pass through this case's own save.
        QDir(folder.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder.path()));
        QSettings().remove("SaveFileDialogs");
        asked.clear();
        fybsim::FybSensor::Mark mark = server.mark();
        trigger(c.action);
        // No file was chosen before this trigger, so exactly one file dialog must appear, with
        // this action's caption and filter.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].kind, "file");
        EXPECT_EQ(asked[0].title, c.caption);
        EXPECT_EQ(asked[0].text, c.filter);
        // The cancelled dialog must lead to no request and no file.
        EXPECT_EQ(requestsSince(mark), QStringList());
        EXPECT_TRUE(QDir(folder.path()).isEmpty());

        asked.clear();
        mark = server.mark();
        // The same dialog now returns this path.
        choose(path("saved"));
        trigger(c.action);
        // Requests are compared in order, so the trace save's fetch order is part of the check.
        EXPECT_EQ(requestsSince(mark), c.requests);
        EXPECT_EQ(boxes(), QList<Asked>());
        EXPECT_TRUE(QFile::exists(path("saved")));
        // The folder of the chosen file, not the file itself, is stored under the key with the
        // _dir suffix.
        EXPECT_EQ(QSettings().value("SaveFileDialogs/" + c.key + "_dir").toString(), folder.path());
    }
}

TEST_F(SaveActionsTest, InformationAndConfigurationAreSavedAsWholeMessageFiles)
{
    choose(path("infos.pxrmsg"));
    trigger("actionSaveInformations");
    // The information file must equal the model's information as serialised by pxrMsgToByteArray,
    // and its full path is stored separately under GUI/lastSaveInfosFilePath.
    EXPECT_EQ(readAll(path("infos.pxrmsg")), pxrMsgToByteArray(Model::instance()->infos()));
    EXPECT_EQ(QSettings().value("GUI/lastSaveInfosFilePath").toString(), path("infos.pxrmsg"));

    choose(path("config.pxrmsg"));
    trigger("actionSensorSaveConfiguration");
    // The configuration file is parsed back with the simulator's wire parser and its root compared
    // with configElement(), so the check does not depend on the byte layout.
    const std::optional<fybsim::WireMessage> saved = fybsim::parseWire(readAll(path("config.pxrmsg")).toStdString());
    ASSERT_TRUE(saved && saved->root);
    EXPECT_EQ(*saved->root, configElement());
    EXPECT_EQ(boxes(), QList<Asked>());
}

TEST_F(SaveActionsTest, SchemaIsSavedExactlyAsSentAndItsDocumentationAsHtml)
{
    choose(path("schema.xsd"));
    trigger("actionSaveXSD");
    // Byte equality with kSavedSchema shows the XSD save writes the answer's content unchanged.
    EXPECT_EQ(readAll(path("schema.xsd")), QByteArray(kSavedSchema));

    choose(path("schema.html"));
    trigger("actionSaveXSDDoc");
    // The page made from exactly the schema's bytes.
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    // sizeof counts the terminating NUL, hence the minus one; with the exact length the generator
    // sees the same bytes the save got.
    ASSERT_TRUE(SchemaDoc::makeHtmlDoc(kSavedSchema, int(sizeof(kSavedSchema) - 1), expected));
    // Keeps the next check from passing when both pages are empty.
    EXPECT_FALSE(readAll(path("schema.html")).isEmpty());
    EXPECT_EQ(readAll(path("schema.html")), expected.data());
    EXPECT_EQ(boxes(), QList<Asked>());
}

// Each action is tried twice: once with the sensor refusing with a message, once with the sensor
// closing the connection instead of answering.
TEST_F(SaveActionsTest, RefusedOrMissingAnswersShowTheActionsErrorAndWriteNothing)
{
    struct Case {
        const char *action;
        std::string request;
        QString text;
    } const cases[] = {
        {"actionSensorSaveConfiguration", "getConfig", "Unable to get config"},
        {"actionSaveXSD", "getXSD", "Unable to get XSD"},
        {"actionSaveXSDDoc", "getXSD", "Unable to get XSD"},
    };
    for (const Case &c : cases) {
        for (const bool answered : {true, false}) {
            SCOPED_TRACE(std::string(c.action) + (answered ? " refused" : " unanswered"));
            asked.clear();
            const fybsim::FybSensor::Mark mark = server.mark();
            // The queued reply is what the action's request gets: a failure carrying Sensor busy,
            // or a closed connection.
            server.queueReply(answered ? Reply::failed("Sensor busy") : Reply::close());
            choose(path("refused"));
            trigger(c.action);
            // The box details carry the sensor's message for a refusal, or NULL answer when
            // nothing came back.
            EXPECT_EQ(boxes(), QList<Asked>({{"box", "Error", c.text, answered ? "Sensor busy" : "NULL answer"}}));
            EXPECT_FALSE(QFile::exists(path("refused")));
            if (!answered) {
                // After a close the next case must not start until the library has reconnected, or
                // its request would meet a closed connection.
                ASSERT_NO_FATAL_FAILURE(waitForReconnection(mark));
            }
        }
    }
}

TEST_F(SaveActionsTest, AnAnswerWithoutSchemaTextIsRefusedForTheSchemaAndItsDocumentation)
{
    // Two answers without schema text: an xsd element with no content, and a config element that
    // carries schema text under the wrong root.
    for (const Element &answer : {Element("xsd"), Element("config").withContent("<xs:schema/>")}) {
        for (const char *action : {"actionSaveXSD", "actionSaveXSDDoc"}) {
            SCOPED_TRACE(answer.name + " " + action);
            asked.clear();
            server.queueReply(Reply::message(answer));
            choose(path("schema"));
            trigger(action);
            EXPECT_EQ(boxes(), QList<Asked>({{"box", "Error", "Unable to get XSD", "The answer holds no schema"}}));
            EXPECT_FALSE(QFile::exists(path("schema")));
        }
    }
}

TEST_F(SaveActionsTest, FilesThatCannotBeWrittenAreReportedInTheWindowsErrorBox)
{
    // plain is a regular file, so plain/ cannot hold a file, and missing/ does not exist; all
    // three saves below must fail.
    ASSERT_NO_FATAL_FAILURE(writeAll(path("plain"), "a file, not a folder"));
    choose(path("plain/config.pxrmsg"));
    trigger("actionSensorSaveConfiguration");
    choose(path("missing/infos.pxrmsg"));
    trigger("actionSaveInformations");
    choose(path("missing/schema.xsd"));
    trigger("actionSaveXSD");
    const QList<Asked> shown = boxes();
    // ASSERT on the count so the indexed loop below cannot read past wanted.
    ASSERT_EQ(shown.size(), 3);
    const struct {
        QString text, path;
    } wanted[] = {
        {"Error while saving the configuration of this sensor.", path("plain/config.pxrmsg")},
        {"Error while saving the read-only informations of this sensor.", path("missing/infos.pxrmsg")},
        {"Error while saving the XSD of this sensor : unable to create file", path("missing/schema.xsd")},
    };
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // These failures go through the window's own box titled BZK, unlike the Error boxes for
        // refused answers.
        EXPECT_EQ(shown[i].title, "BZK");
        EXPECT_EQ(shown[i].text, wanted[i].text);
        // Only the start of the details is checked; the full details are printed when the check
        // fails.
        EXPECT_TRUE(shown[i].details.startsWith(wanted[i].path)) << shown[i].details.toStdString();
    }
    // The failed save under plain/ must leave the file that stands in its way unchanged.
    EXPECT_EQ(readAll(path("plain")), "a file, not a folder");
}

TEST_F(SaveActionsTest, InformationIsNotSavedBeforeAnyArrived)
{
    // Clearing the model leaves no information to save; the action must say so before any file
    // dialog opens.
    Model::instance()->clear();
    trigger("actionSaveInformations");
    // Compared against asked rather than boxes(), so a file dialog showing up would also fail the
    // check.
    EXPECT_EQ(asked, QList<Asked>({{"box", "BZK", "No information has been received from this sensor yet.", ""}}));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Contents past what a full disk takes: a long information, configuration, schema and traces.
class SaveTargetsTest : public SaveActionsTest
{
protected:
    void SetUp() override
    {
        // setInfos runs before the base setup; the replies after it replace the base getXSD answer
        // and trace responder.
        server.setInfos(Element("infos").add(Element("device").set("serialNumber", "SIM-0001").set("notes", kLong)));
        SaveActionsTest::SetUp();
        // The configuration gets a notes attribute of kLong, so its saved file is past the
        // full-disk size too.
        server.setReply("getConfig", Reply::message(configElement().set("notes", kLong)));
        server.setReply("getXSD", Reply::message(Element("xsd").withContent(schema())));
        fybsim::TraceFiles traces;
        // Only the current traces carry kLong; the old files stay empty.
        traces.current = Reply::message(Element("traces").add(Element("currentExecution_current").withContent(kLong)));
        for (const char *file : {"old5", "old4", "old3", "old2", "old1", "/data/var/log/firmware-update.log"})
            traces.files[file] = Reply::message(Element("traces"));
        server.setResponder(fybsim::traceFilesResponder(traces));
    }

    // A schema whose page and text are both long.
    static std::string schema()
    {
        return "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n"
               "  <xs:element name=\"config\"><xs:annotation><xs:documentation>" +
               kLong + "</xs:documentation></xs:annotation></xs:element>\n</xs:schema>\n";
    }

    // The action saves to the path the file dialog is answered with; it reports only through
    // its box.
    savetargets::Walk walk(const char *action, const QByteArray &content, const QString &text)
    {
        // The first callable saves to target through the file dialog and returns true only when
        // that save added no box.
        return {[this, action](const QString &target) {
                    const qsizetype before = boxes().size();
                    choose(target);
                    trigger(action);
                    return boxes().size() == before;
                },
                [this] {
                    // Returns only the boxes shown since the previous call and moves taken past
                    // them, so each target's boxes are read once.
                    QList<savetargets::Box> shown;
                    for (const Asked &box : boxes().mid(taken))
                        shown.append({box.text, box.details});
                    taken = boxes().size();
                    return shown;
                },
                content, text};
    }

    // What the action writes to a new file, which the other tests check.
    QByteArray savedToANewFile(const char *action)
    {
        // The file is named after the action inside the test folder.
        choose(path(action));
        trigger(action);
        return readAll(path(action));
    }

    // Three times FullDisk::kBytes, so every saved content is larger than the full-disk target
    // holds; static inline so the static schema() can use it.
    static inline const std::string kLong = std::string(3 * savetargets::FullDisk::kBytes, 'n');
    // Number of boxes already handed out by walk's second callable.
    qsizetype taken = 0;
};

TEST_F(SaveTargetsTest, EverySaveIsWrittenWholeOrLeavesTheFileAsItWasWithABoxNamingIt)
{
    const struct {
        const char *action;
        QString text;
    } saves[] = {
        {"actionSaveInformations", "Error while saving the read-only informations of this sensor."},
        {"actionSensorSaveConfiguration", "Error while saving the configuration of this sensor."},
        {"actionSaveXSD", "Error while saving the XSD of this sensor : unable to create file"},
        {"actionSaveXSDDoc", "Documentation generation failed"},
        {"actionSaveSensorTraces", "Error while saving the traces of this sensor : unable to create file"},
    };
    for (const auto &save : saves) {
        SCOPED_TRACE(save.action);
        // Reference bytes from a save to a fresh file, which must succeed without any box.
        const QByteArray content = savedToANewFile(save.action);
        ASSERT_EQ(boxes(), QList<Asked>());
        // Every target is checked against these bytes and this action's error text.
        ASSERT_NO_FATAL_FAILURE(savetargets::walkEveryTarget(walk(save.action, content, save.text)));
        asked.clear();
        // asked was just cleared, so taken must go back to zero or mid() would skip the next
        // action's boxes.
        taken = 0;
    }
    // After every target was tried, the first XSD file still holds exactly the text the sensor
    // sent.
    EXPECT_EQ(readAll(path("actionSaveXSD")).toStdString(), schema());
}

} // namespace
