// The sensor's traces saved into one text file: both forms of the current traces, the old
// files from the oldest, the firmware-update log, byte for byte, and every refusal on the way.
#include "FileActionsTest.h"

namespace {

using fybsim::Element;
using fybsim::Reply;

// The firmware-update log is fetched by its full path after the old files, and its path appears in
// the section header.
const std::string kFirmwareUpdateLog = "/data/var/log/firmware-update.log";

// Builds a reply whose traces element holds one child with the given content.
Reply section(const char *child, const std::string &content)
{
    return Reply::message(Element("traces").add(Element(child).withContent(content)));
}

class TracesSaveTest : public FileActionsTest
{
protected:
    // Saves the traces into the path with the sensor holding these files.
    void save(const fybsim::TraceFiles &traces, const QString &target)
    {
        // The responder serves the current traces for a plain getTraces and each entry of files
        // for the file it names.
        server.setResponder(fybsim::traceFilesResponder(traces));
        // Taken before the save, so requests() lists only the requests made by this save.
        mark = server.mark();
        choose(target);
        trigger("actionSaveSensorTraces");
    }
    QStringList requests() const { return requestsSince(mark); }

    fybsim::FybSensor::Mark mark;
};

TEST_F(TracesSaveTest, ExecutionsOldFilesAndTheFirmwareLogAreWrittenByteForByte)
{
    fybsim::TraceFiles traces;
    traces.current =
        Reply::message(Element("traces")
                           .add(Element("previousExecution").withContent("before\r\nreboot"))
                           .add(Element("currentExecution_old").withContent("early\n"))
                           .add(Element("currentExecution_current").withContent(std::string("now\x00\xff", 5))));
    // old5 answers but with no section. It adds nothing to the file, yet the download goes on to
    // old4.
    traces.files["old5"] = Reply::message(Element("traces"));
    traces.files["old4"] = section("previousExecution", "four");
    traces.files["old3"] = section("previousExecution", "three");
    traces.files["old2"] = section("previousExecution", "two");
    traces.files["old1"] = section("previousExecution", "one");
    traces.files[kFirmwareUpdateLog] = section("extraTraces", "flashed");
    save(traces, path("traces.txt"));

    // The two current-execution parts share one header with nothing between them, so "early\n"
    // runs straight into the five raw bytes and the next header. The old files follow from old4
    // down to old1.
    const std::string expected = "=== PREVIOUS EXECUTION ===\n\nbefore\r\nreboot\n\n"
                                 "=== CURRENT EXECUTION ===\n\nearly\n" +
                                 std::string("now\x00\xff", 5) +
                                 "=== PREVIOUS EXECUTION old4 ===\n\nfour\n\n"
                                 "=== PREVIOUS EXECUTION old3 ===\n\nthree\n\n"
                                 "=== PREVIOUS EXECUTION old2 ===\n\ntwo\n\n"
                                 "=== PREVIOUS EXECUTION old1 ===\n\none\n\n"
                                 "=== EXTRA TRACES /data/var/log/firmware-update.log ===\n\nflashed\n\n";
    EXPECT_EQ(readAll(path("traces.txt")).toStdString(), expected);
    // The current traces come first, then old5 down to old1, then the firmware log.
    EXPECT_EQ(requests(),
              QStringList({"getTraces", "getTraces old5", "getTraces old4", "getTraces old3", "getTraces old2",
                           "getTraces old1", "getTraces " + QString::fromStdString(kFirmwareUpdateLog)}));
    EXPECT_EQ(boxes(), QList<Asked>());
}

// Trace elements become "[severity] text" lines ending in CRLF. A missing severity is written as 5
// and a missing text as nothing. old5 is absent, so no further old file is asked for, but the log
// still is.
TEST_F(TracesSaveTest, TraceLinesEndInCrLfAndARefusedOldFileEndsTheOldFilesButNotTheFirmwareLog)
{
    fybsim::TraceFiles traces;
    traces.current = Reply::message(Element("traces")
                                        .add(Element("trace").set("severity", "3").set("text", "disk \xc3\xa9tat"))
                                        .add(Element("trace").set("text", "no severity"))
                                        .add(Element("trace").set("severity", "7")));
    traces.files[kFirmwareUpdateLog] = section("extraTraces", "x");
    save(traces, path("traces.txt"));

    EXPECT_EQ(readAll(path("traces.txt")).toStdString(),
              "[3] disk \xc3\xa9tat\r\n[5] no severity\r\n[7] \r\n"
              "=== EXTRA TRACES /data/var/log/firmware-update.log ===\n\nx\n\n");
    EXPECT_EQ(requests(),
              QStringList({"getTraces", "getTraces old5", "getTraces " + QString::fromStdString(kFirmwareUpdateLog)}));
    EXPECT_EQ(boxes(), QList<Asked>({{"box", "Error", "Unable to get old Traces", "No such file : old5"}}));
}

// An unrecognised child is reported and leaves an empty file. A failed log fetch is reported with
// its reason, after the old-file refusal.
TEST_F(TracesSaveTest, AnAnswerOfNeitherFormIsReportedAndTheDownloadGoesOn)
{
    fybsim::TraceFiles traces;
    traces.current = Reply::message(Element("traces").add(Element("other")));
    traces.files[kFirmwareUpdateLog] = Reply::failed("Not found");
    save(traces, path("traces.txt"));

    EXPECT_TRUE(QFile::exists(path("traces.txt")));
    EXPECT_EQ(readAll(path("traces.txt")), QByteArray());
    EXPECT_EQ(boxes(), QList<Asked>({{"box", "Error", "Unknown PXRMsg trace format", ""},
                                     {"box", "Error", "Unable to get old Traces", "No such file : old5"},
                                     {"box", "Error", "Unable to get extra file Traces", "Not found"}}));
    EXPECT_EQ(requests(),
              QStringList({"getTraces", "getTraces old5", "getTraces " + QString::fromStdString(kFirmwareUpdateLog)}));
}

TEST_F(TracesSaveTest, WithoutCurrentTracesNoFileIsMadeAndNothingMoreAsked)
{
    // Both a refusal and a closed connection without an answer are tried; the second is reported
    // as "NULL answer".
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "refused" : "unanswered");
        // Clears the boxes of the previous round.
        asked.clear();
        fybsim::TraceFiles traces;
        traces.current = answered ? Reply::failed("No traces yet") : Reply::close();
        save(traces, path("traces.txt"));
        EXPECT_EQ(boxes(),
                  QList<Asked>({{"box", "Error", "Unable to get Traces", answered ? "No traces yet" : "NULL answer"}}));
        EXPECT_EQ(requests(), QStringList({"getTraces"}));
        EXPECT_FALSE(QFile::exists(path("traces.txt")));
    }
}

TEST_F(TracesSaveTest, AFileThatCannotBeMadeOrKeptIsReported)
{
    const QString error = "Error while saving the traces of this sensor : unable to create file";
    fybsim::TraceFiles traces;
    traces.current = section("currentExecution_current", "now");
    // The traces are gathered whole before the file is written.
    save(traces, path("missing/traces.txt"));
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last().text, error);
    EXPECT_TRUE(boxes().last().details.startsWith(path("missing/traces.txt"))) << boxes().last().details.toStdString();
    // value(0) yields an empty string rather than failing if nothing was requested.
    EXPECT_EQ(requests().value(0), "getTraces");
    // The missing folder is not created by the save.
    EXPECT_FALSE(QFile::exists(path("missing")));

    // The folder goes away while the old files are fetched: the traces cannot be kept.
    asked.clear();
    ASSERT_TRUE(QDir().mkpath(path("vanishing")));
    const QString vanishing = path("vanishing");
    // Wraps the normal responder and deletes the folder when old5 is requested. This happens after
    // the current traces are fetched and before the file is written.
    server.setResponder([inner = fybsim::traceFilesResponder(traces), vanishing](const fybsim::WireMessage &request) {
        // A request with no root, or with no file attribute, is passed on untouched.
        const std::string *file = request.root ? request.root->attribute("file") : nullptr;
        if (file != nullptr && *file == "old5")
            QDir(vanishing).removeRecursively();
        return inner(request);
    });
    choose(path("vanishing/traces.txt"));
    trigger("actionSaveSensorTraces");
    ASSERT_FALSE(boxes().isEmpty());
    EXPECT_EQ(boxes().last().title, "BZK");
    EXPECT_EQ(boxes().last().text, error);
    EXPECT_TRUE(boxes().last().details.startsWith(path("vanishing/traces.txt")));
    EXPECT_FALSE(QFile::exists(path("vanishing/traces.txt")));
}

} // namespace
