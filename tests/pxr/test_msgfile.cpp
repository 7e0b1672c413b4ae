// Message files: exactly the exported bytes of one message, read back whole, and damaged
// files refused with a reason.
#include "wire_test_support.h"

#include <unistd.h>

using namespace wire;

namespace {

class MessageFile : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        psMsg = PXRMsgCreate();
        // The process id in the folder name keeps test processes that run at once from sharing
        // files.
        folder = std::filesystem::temp_directory_path() / ("pxrmsg_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // This removes the folder together with every file the test wrote, so a later run starts
        // with none left over.
        std::filesystem::remove_all(folder);
        PXRMsgDestroy(psMsg);
        LibraryTest::TearDown();
    }
    std::string path(const char *pcszName) const { return (folder / pcszName).string(); }
    void writeBytes(const std::string &file, const std::string &bytes) const
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any import reads it.
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    PXRMsg *psMsg = nullptr;
    std::filesystem::path folder;
};

TEST_F(MessageFile, HoldsExactlyTheExportedBytes)
{
    PXRMsgElement *psRoot = setRoot(psMsg, "config");
    PXRMsgElementSetAttribute(psRoot, "name", "entry \"A\"");
    setContent(addChildElement(psRoot, "classification"), patternBytes(5000));
    ASSERT_EQ(1, PXRMsg_exportToFile(psMsg, path("config.pxrmsg").c_str())) << PXRGetLastError(psMsg);
    // The quoted attribute and the 5000-byte content must reach the file unchanged: the file holds
    // exactly what exportBytes gives, with nothing added around it.
    EXPECT_EQ(exportBytes(psMsg), readFile(path("config.pxrmsg")));
}

TEST_F(MessageFile, CorpusFilesReadBackAndWriteAgainByteForByte)
{
    // One message is reused for every corpus file, so each import must replace what the previous
    // file left; otherwise the re-exported copy would differ.
    for (const auto &corpus : corpusFiles()) {
        ASSERT_EQ(1, PXRMsg_importFromFile(psMsg, corpus.c_str())) << corpus << ": " << PXRGetLastError(psMsg);
        ASSERT_EQ(1, PXRMsg_exportToFile(psMsg, path("copy.pxrmsg").c_str()));
        EXPECT_EQ(readFile(corpus), readFile(path("copy.pxrmsg"))) << corpus.filename();
    }
}

TEST_F(MessageFile, EveryTruncationIsRefused)
{
    std::string bytes = readFile(std::filesystem::path(PXR_WIRE_CORPUS) / "anpr.pxrmsg");
    // Every proper prefix is tried, from the empty file (length 0) to one byte short; the whole
    // file is never written.
    for (size_t szLength = 0; szLength < bytes.size(); szLength++) {
        writeBytes(path("cut.pxrmsg"), bytes.substr(0, szLength));
        // The streamed length names the first prefix that was wrongly accepted, and the assertion
        // stops the loop there.
        ASSERT_EQ(0, PXRMsg_importFromFile(psMsg, path("cut.pxrmsg").c_str())) << szLength;
        EXPECT_STRNE("", PXRGetLastError(psMsg)) << szLength;
    }
}

TEST_F(MessageFile, ContentLongerThanTheFileIsRefusedBeforeAllocation)
{
    // The part header announces 100000000 bytes, but only "xy" follow it. Import must compare the
    // announced length with the data left before it allocates, and the reason quotes the announced
    // count.
    std::string bytes =
        kMultiHeader + "<msg><a><xop:Include href=\"A\"/></a></msg>" + partHeader('A', 100000000) + "xy";
    writeBytes(path("big.pxrmsg"), bytes);
    EXPECT_EQ(0, PXRMsg_importFromFile(psMsg, path("big.pxrmsg").c_str()));
    EXPECT_STREQ("Content-Length exceeds the data left (100000000 bytes announced)", PXRGetLastError(psMsg));
}

TEST_F(MessageFile, MissingFileAndFailedExportGiveReasons)
{
    std::string missing = path("missing.pxrmsg");
    EXPECT_EQ(0, PXRMsg_importFromFile(psMsg, missing.c_str()));
    EXPECT_EQ("Unable to open file " + missing, PXRGetLastError(psMsg));

    // The control byte \x02 in an attribute value makes the export fail, and no partial file may
    // remain.
    PXRMsgElementSetAttribute(setRoot(psMsg, "e"), "v", "\x02");
    EXPECT_EQ(0, PXRMsg_exportToFile(psMsg, path("bad.pxrmsg").c_str()));
    EXPECT_FALSE(std::filesystem::exists(path("bad.pxrmsg")));
    // The missing directory makes the open fail, and the reason names the full path.
    EXPECT_EQ(0, PXRMsg_exportToFile(psMsg, path("no/such/folder.pxrmsg").c_str()));
    EXPECT_EQ("Unable to open file " + path("no/such/folder.pxrmsg"), PXRGetLastError(psMsg));
}

} // namespace
