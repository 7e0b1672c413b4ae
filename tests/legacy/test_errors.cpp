// Error records: the handle check, the report path with its log line and callback, the last
// error kept once or for good, and the sequence that stops a handle after a critical error.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LegacyTestSupport.h"
#include "SA_Log.h"

namespace {

// Each test gets one stream handle, created here and destroyed in TearDown; reported() comes from
// the base fixture and lists every report made since setup, in order.
class LumatrekErrorTest : public LumatrekTest
{
protected:
    void SetUp() override
    {
        LumatrekTest::SetUp();
        // The log test expects this address and the first port in its line, and its third field
        // comes from u32StreamPortInUse rather than from this string.
        psHandle = create("192.0.2.7:11012,10005,0", LT_CREATE_STREAM);
        ASSERT_NE(psHandle, nullptr);
    }
    void TearDown() override
    {
        // Destroy runs even after the critical-error test has stopped the handle, since a stopped
        // handle reports that it is waiting for destroy.
        LumatrekDestroy(&psHandle);
        LumatrekTest::TearDown();
    }
    // A public call of the pattern every public function follows.
    int call(LumatrekErrorInfo *psError) { return LT_enterCall(psHandle, psError, LT_TEXT_FN_GET_STATE); }

    LumatrekHandle *psHandle = nullptr;
};

} // namespace

// A null handle fails the check with -20 "Invalid argument" and is not critical. A live handle
// passes and leaves the code at 0.
TEST_F(LumatrekErrorTest, HandleCheckNamesWhyAHandleCannotBeUsed)
{
    LumatrekErrorInfo sError;
    LT_initError(&sError, "f", 1);
    EXPECT_EQ(CheckHandle(nullptr, &sError), 0);
    EXPECT_EQ(sError.i32Code, -20);
    EXPECT_STREQ(sError.pcszText, "Invalid argument");
    EXPECT_EQ(sError.i32Critical, 0);

    LT_initError(&sError, "f", 1);
    EXPECT_EQ(CheckHandle(psHandle, &sError), 1);
    EXPECT_EQ(sError.i32Code, 0);
    EXPECT_EQ(call(&sError), 1);
    // The empty list shows that passing the check and entering a call each make no report.
    EXPECT_TRUE(reported().empty());
}

// A non-critical error is handed out by one read only. The next read gets code 0, null text and
// critical 0, yet keeps the type and the function of the last report.
TEST_F(LumatrekErrorTest, NonCriticalErrorIsReturnedOnceThenClearedKeepingFunctionAndType)
{
    ReportError(psHandle, "LumatrekSetZoom", 1, -21, "Timeout", 0);
    LumatrekErrorInfo sFirst, sSecond;
    LumatrekGetLastError(psHandle, &sFirst);
    LumatrekGetLastError(psHandle, &sSecond);
    EXPECT_EQ(sFirst.i32Code, -21);
    EXPECT_STREQ(sFirst.pcszText, "Timeout");
    EXPECT_STREQ(sFirst.pcszFunction, "LumatrekSetZoom");
    EXPECT_EQ(sSecond.i32Code, 0);
    EXPECT_EQ(sSecond.pcszText, nullptr);
    EXPECT_EQ(sSecond.i32Critical, 0);
    EXPECT_EQ(sSecond.i32Type, 1);
    EXPECT_STREQ(sSecond.pcszFunction, "LumatrekSetZoom");
    // A null handle and a null record are both tolerated. The count below stays at one, so neither
    // read produces a report.
    LumatrekGetLastError(nullptr, &sFirst);
    LumatrekGetLastError(psHandle, nullptr);

    auto reports = reported();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].psHandle, psHandle);
    EXPECT_EQ(reports[0].i32Code, -21);
}

// The critical -110 is report 0. The next public call reports -10 as critical with "A critical
// error occured". Each later call reports -26 as non-critical with "Lumatrek stopped". After that
// the threads are no longer running, and the stored error is still -110.
TEST_F(LumatrekErrorTest, ACriticalErrorStaysThenStopsTheHandleAtTheNextReport)
{
    ReportError(psHandle, "CommandThread", 0, -110, "Unsupported device", 1);
    EXPECT_TRUE(LT_isRunning(psHandle)) << "a stored critical error alone does not stop the threads";
    for (int i = 0; i < 2; i++) {
        LumatrekErrorInfo sLast;
        LumatrekGetLastError(psHandle, &sLast);
        EXPECT_EQ(sLast.i32Code, -110) << "kept at every read";
        EXPECT_EQ(sLast.i32Critical, 1);
        EXPECT_EQ(sLast.i32Type, 0);
    }
    // Each row holds the code and critical flag expected for the report made by the first, second
    // and third call in turn.
    const int32_t aExpected[][2] = {{-10, 1}, {-26, 0}, {-26, 0}};
    for (const auto &aCode : aExpected) {
        LumatrekErrorInfo sError;
        EXPECT_EQ(call(&sError), 0);
        EXPECT_EQ(sError.i32Code, 0) << "the report clears the caller's record";
        // back() is the newest report, so each pass checks the report its own call just made,
        // named after the public function and with type 1.
        auto last = reported().back();
        EXPECT_EQ(last.i32Code, aCode[0]);
        EXPECT_EQ(last.i32Critical, aCode[1]);
        EXPECT_EQ(last.function, "LumatrekGetState");
        EXPECT_EQ(last.i32Type, 1);
    }
    EXPECT_EQ(reported()[2].text, "Lumatrek stopped, waiting for destroy");
    EXPECT_EQ(reported()[1].text, "A critical error occured, waiting for destroy");
    EXPECT_FALSE(LT_isRunning(psHandle));
    LumatrekErrorInfo sLast;
    LumatrekGetLastError(psHandle, &sLast);
    EXPECT_EQ(sLast.i32Code, -110) << "the first critical error is the one kept";
}

// The expected line is the address, command port and stream port in use, then func=<name>, then
// error=<text (code)>, then type and critical.
TEST_F(LumatrekErrorTest, EveryReportIsLoggedWithTheHandlesAddressAndPorts)
{
    char aszFolder[] = "/tmp/lumatrekerrXXXXXX";
    ASSERT_NE(mkdtemp(aszFolder), nullptr);
    const std::string log = std::string(aszFolder) + "/kgv.log";
    LumatrekSetLogFile(log.c_str(), 64);
    psHandle->u32StreamPortInUse = 10005;
    ReportError(psHandle, "LumatrekSetIris", 1, -207, "Command invalid answer", 0);
    // The log file is set to null before the file is read, so nothing more is written to it while
    // the test checks it.
    LumatrekSetLogFile(nullptr, 0);
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("LumatrekError: 192.0.2.7,11012,10005: ERROR func=<LumatrekSetIris> "
                              "error=<Command invalid answer (-207)> type 1 critical 0\n"),
              std::string::npos)
        << text.str();
    std::filesystem::remove_all(aszFolder);
}

// Statuses 0 to -16 each have a name. Any value outside that range, such as -17, 1 or INT32_MIN,
// falls back to "UNKNOWN". LT_TEXT_COUNT falls back to "Unknown" in the same way.
TEST(LumatrekTexts, StatusNamesFollowTheirValues)
{
    const struct {
        int32_t i32Status;
        const char *pcszName;
    } kNames[] = {{0, "ACK"},
                  {-1, "NACK"},
                  {-2, "DISCONNECTED"},
                  {-3, "BUSY"},
                  {-4, "EMPTY"},
                  {-5, "FULL"},
                  {-6, "NOTSUPPORTED"},
                  {-7, "INVALIDARGUMENT"},
                  {-8, "INVALIDANSWER"},
                  {-9, "RS232LOCKED"},
                  {-10, "RS232NOTLOCKED"},
                  {-11, "TIMEOUT"},
                  {-12, "UNKNOWN"},
                  {-13, "FLASHCORRUPTED"},
                  {-14, "TOOCOLD"},
                  {-15, "FILECORRUPTED"},
                  {-16, "READONLY"},
                  {-17, "UNKNOWN"},
                  {1, "UNKNOWN"},
                  {INT32_MIN, "UNKNOWN"}};
    for (const auto &sName : kNames)
        EXPECT_STREQ(LT_statusName(sName.i32Status), sName.pcszName) << sName.i32Status;
    EXPECT_STREQ(LT_text(LT_TEXT_NET_COMMAND_QUEUE), "Cannot create network commmand queue");
    EXPECT_STREQ(LT_text(LT_TEXT_COUNT), "Unknown");
}
