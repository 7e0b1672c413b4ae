// PXR message adapters: wire-form byte arrays, sensor time stamps, log dumps with secrets masked.
#include "PXRQt.h"
#include "ToolboxTestSupport.h"
#include "ZyLogs.h"
#include "ZyLogsUnit.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

struct MsgDeleter {
    // Lets unique_ptr destroy messages with PXRMsgDestroy, so every test message is freed, even
    // after a failed assertion.
    void operator()(PXRMsg *psMsg) const { PXRMsgDestroy(psMsg); }
};
using MsgPtr = std::unique_ptr<PXRMsg, MsgDeleter>;

PXRMsgElement *addChild(PXRMsgElement *parent, const char *name)
{
    PXRMsgElement *child = PXRMsgElementCreate(name);
    PXRMsgElementAddChild(parent, child);
    return child;
}

// setConfig > device(name=S1) > picture(content), and setConfig > user(password).
MsgPtr sampleConfigMessage()
{
    MsgPtr msg(PXRMsgCreate());
    PXRMsgElement *root = PXRMsgElementCreate("setConfig");
    PXRMsgSetChild(msg.get(), root);
    PXRMsgElement *device = addChild(root, "device");
    PXRMsgElementSetAttribute(device, "name", "S1");
    PXRMsgElementSetContentBinary(addChild(device, "picture"), "\x01\x02\x03", 3);
    PXRMsgElementSetAttribute(addChild(root, "user"), "password", "hunter2");
    return msg;
}

class PxrQtTest : public ToolboxTest
{
protected:
    // The library is initialised once for the whole suite, and the test expects the call to return
    // 1.
    static void SetUpTestSuite() { ASSERT_EQ(PXR_initLibrary(), 1); }
    static void TearDownTestSuite() { PXR_releaseLibrary(); }

    void SetUp() override
    {
        ToolboxTest::SetUp();
        // The fixed clock gives the log file its name, 20240102_dump.log, and gives every line the
        // same time prefix, which loggedLines() checks and strips.
        unit.setClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
        unit.initFile(true, dir.path(), "dump", 0);
    }

    // The lines the unit wrote, without their time and level.
    QStringList loggedLines()
    {
        // If the file cannot be opened, no lines are returned. This is how tests that log nothing
        // read an empty result.
        QFile file(dir.filePath("20240102_dump.log"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n");
        // Splitting on CRLF leaves an empty element after the final line ending, and that element
        // is dropped.
        lines.removeLast();
        for (QString &line : lines) {
            EXPECT_TRUE(line.startsWith("03:04:05.000 [7] ")) << line.toStdString();
            line.remove(0, qsizetype(strlen("03:04:05.000 [7] ")));
        }
        return lines;
    }

    QTemporaryDir dir;
    ZyLogsUnit unit;
};

TEST_F(PxrQtTest, MessageSurvivesTheRoundTripThroughAByteArray)
{
    MsgPtr original = sampleConfigMessage();
    // The copy must export to the same bytes as the original. Dumping it gives four lines, one per
    // element.
    const QByteArray bytes = pxrMsgToByteArray(original.get());
    ASSERT_FALSE(bytes.isEmpty());
    MsgPtr copy(pxrMsgFromByteArray(bytes));
    ASSERT_TRUE(copy);
    EXPECT_EQ(pxrMsgToByteArray(copy.get()), bytes);
    pxrMsgLog(copy.get(), &unit);
    EXPECT_EQ(loggedLines().size(), 4);
}

TEST_F(PxrQtTest, EmptyTruncatedOrForeignBytesGiveNoMessage)
{
    const QByteArray bytes = pxrMsgToByteArray(sampleConfigMessage().get());
    ASSERT_FALSE(bytes.isEmpty());
    // Checked inputs: empty, half the bytes, all but the last byte, and text that is not a message
    // at all. None of them yields a message.
    for (const QByteArray &input :
         {QByteArray(), bytes.left(bytes.size() / 2), bytes.left(bytes.size() - 1), QByteArray("not a message")})
        EXPECT_EQ(pxrMsgFromByteArray(input), nullptr) << input.size();
}

TEST_F(PxrQtTest, FailedExportGivesAnEmptyArray)
{
    // The wire form carries at most fifteen binary contents.
    MsgPtr msg(PXRMsgCreate());
    PXRMsgElement *root = PXRMsgElementCreate("pictures");
    PXRMsgSetChild(msg.get(), root);
    // Sixteen binary contents is one more than the wire form carries. Export then fails and gives
    // an empty array, as a null message does.
    for (int i = 0; i < 16; ++i)
        PXRMsgElementSetContentBinary(addChild(root, "picture"), "x", 1);
    EXPECT_TRUE(pxrMsgToByteArray(msg.get()).isEmpty());
    EXPECT_TRUE(pxrMsgToByteArray(nullptr).isEmpty());
}

TEST_F(PxrQtTest, DumpShowsTheTreeDepthFirstWithDotsPerLevel)
{
    pxrMsgLog(sampleConfigMessage().get(), &unit);
    // Each level adds three dots. Attributes follow " - " with their values quoted. The password
    // is masked with unquoted XXXXX, and binary content is noted instead of dumped.
    EXPECT_EQ(loggedLines(), QStringList({"setConfig", "...device -  name='S1' ", "......picture (has binary data) ",
                                          "...user -  password=XXXXX "}));
}

TEST_F(PxrQtTest, DumpStopsAtItsBoundWithOneLineCountingTheElementsLeftOut)
{
    // The sample holds four elements: setConfig, device, picture, user.
    const struct {
        qsizetype bound;
        QStringList lines;
    } cases[] = {
        {4, {"setConfig", "...device -  name='S1' ", "......picture (has binary data) ", "...user -  password=XXXXX "}},
        {3,
         {"setConfig", "...device -  name='S1' ", "......picture (has binary data) ",
          "... 1 more elements not logged"}},
        {1, {"setConfig", "... 3 more elements not logged"}},
        {0, {"... 4 more elements not logged"}},
    };
    // Every case appends to the same file, so only the lines added by that dump are compared. The
    // summary line counts the elements left out, for example 4 − 3 = 1 when the bound is 3.
    for (const auto &each : cases) {
        const qsizetype before = loggedLines().size();
        pxrMsgLog(sampleConfigMessage().get(), &unit, each.bound);
        EXPECT_EQ(loggedLines().mid(before), each.lines) << each.bound;
    }
}

TEST_F(PxrQtTest, DumpMasksSecretsWhateverTheCaseOfTheirNames)
{
    MsgPtr msg(PXRMsgCreate());
    PXRMsgElement *root = PXRMsgElementCreate("security");
    PXRMsgSetChild(msg.get(), root);
    // Names containing "password", "phrase" or "secret" are masked in any case. PIN and GUID are
    // masked only as whole names, which is why "pinned" and "guidance" keep their values.
    for (const char *name : {"Password", "currentLockPassword", "NEWLOCKPASSWORD", "keyphrase", "passPhrase", "PIN",
                             "clientSecret", "GUID", "pinned", "user", "guidance"})
        PXRMsgElementSetAttribute(root, name, "value");
    pxrMsgLog(msg.get(), &unit);
    EXPECT_EQ(loggedLines(), QStringList({"security -  Password=XXXXX  currentLockPassword=XXXXX "
                                          " NEWLOCKPASSWORD=XXXXX  keyphrase=XXXXX  passPhrase=XXXXX  PIN=XXXXX "
                                          " clientSecret=XXXXX  GUID=XXXXX  pinned='value'  user='value' "
                                          " guidance='value' "}));
}

TEST_F(PxrQtTest, MessageWithoutRootLogsNothing)
{
    MsgPtr empty(PXRMsgCreate());
    // A message with no root and a null message both log nothing at all.
    pxrMsgLog(empty.get(), &unit);
    pxrMsgLog(nullptr, &unit);
    EXPECT_TRUE(loggedLines().isEmpty());
}

TEST_F(PxrQtTest, DumpWithoutUnitGoesToTheApplicationLog)
{
    QObject owner;
    // With no unit given, the dump goes to the global unit. That unit is given the same clock and
    // file setup so that loggedLines() reads its file.
    ZyLogs::init(&owner);
    ZyLogs::globalUnit()->setClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
    ZyLogs::initFile(true, dir.path(), "dump", 0);
    pxrMsgLog(sampleConfigMessage().get(), nullptr);
    EXPECT_EQ(loggedLines().size(), 4);
}

TEST(PxrQt, TimeStampsAreMillisecondsSinceTheEpoch)
{
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0);
    // "0", a null pointer and text that is not a number all give the epoch. A number is taken as
    // milliseconds since the epoch.
    EXPECT_EQ(pxrDateToDateTime("0"), epoch);
    EXPECT_EQ(pxrDateToDateTime(nullptr), epoch);
    EXPECT_EQ(pxrDateToDateTime("soon"), epoch);
    EXPECT_EQ(pxrDateToDateTime("1700000000123").toMSecsSinceEpoch(), 1700000000123);
}

} // namespace
