// Files read whole or opened for writing from a path: every kind of path is refused, read or
// opened without waiting.
#include <gtest/gtest.h>

#include <vector>

#include "HostileFiles.h"
#include "SA.h"

namespace {

using hostilefiles::Outcome;

TEST(FileReadRegular, EveryKindOfPathIsRefusedOrReadWithoutWaiting)
{
    // The buffer holds kCap + 1 bytes, so a file larger than the cap reads exactly 4097 bytes and
    // shows where reading stops.
    constexpr uint32_t kCap = 4096;
    hostilefiles::Folder files(kCap);
    const struct {
        const char *name;
        SA_FileKind kind;
    } kinds[] = {{"pipe without writer", SA_FILE_PIPE},
                 {"pipe whose writer never closes", SA_FILE_PIPE},
                 {"device that never ends", SA_FILE_DEVICE},
                 {"socket", SA_FILE_SOCKET},
                 {"folder", SA_FILE_FOLDER},
                 {"file without read permission", SA_FILE_REGULAR}};
    std::vector<char> buffer(kCap + 1);
    for (const hostilefiles::Entry &entry : files.all()) {
        SCOPED_TRACE(entry.name);
        // Seeded with values the call must overwrite, so a missing output would show in the
        // checks.
        uint32_t u32Read = 12345;
        SA_FileKind eKind = SA_FILE_OTHER;
        int iResult = 0;
        {
            // Scoped so that only the read itself runs under the 20-second watchdog.
            hostilefiles::Watchdog watchdog(std::chrono::seconds(20), entry.name);
            iResult = SA_FileReadRegular(entry.path.c_str(), buffer.data(), kCap + 1, &u32Read, &eKind);
        }
        // Every refused entry must return -1. Its reported kind is checked only when the entry's
        // name appears in the kinds table.
        if (entry.outcome == Outcome::Refused) {
            EXPECT_EQ(iResult, -1);
            for (const auto &kind : kinds) {
                if (std::string(kind.name) == entry.name) {
                    EXPECT_EQ(eKind, kind.kind);
                }
            }
            continue;
        }
        ASSERT_EQ(iResult, 0);
        EXPECT_EQ(eKind, SA_FILE_REGULAR);
        // For a TooBig entry, 4096 + 1 = 4097 bytes are reported. Every other entry reports its
        // full size.
        EXPECT_EQ(u32Read, entry.outcome == Outcome::TooBig ? kCap + 1 : entry.size) << "the cap plus one byte at most";
    }
}

TEST(FileReadRegular, MissingPathsAreToldApart)
{
    char cByte = 0;
    uint32_t u32Read = 0;
    SA_FileKind eKind = SA_FILE_REGULAR;
    // A nonexistent path, an empty string and a null pointer must all be reported as
    // SA_FILE_MISSING.
    for (const char *pcszPath : {"/nonexistent/file", "", static_cast<const char *>(nullptr)}) {
        EXPECT_EQ(SA_FileReadRegular(pcszPath, &cByte, 1, &u32Read, &eKind), -1);
        EXPECT_EQ(eKind, SA_FILE_MISSING);
    }
}

TEST(FileOpenRegularForWrite, OnlyRegularFilesAndNewNamesAreOpenedAndNothingWaits)
{
    hostilefiles::Folder files(16);
    for (const hostilefiles::Entry &entry : files.all()) {
        SCOPED_TRACE(entry.name);
        for (const int bAppend : {0, 1}) {
            SA_FileKind eKind = SA_FILE_OTHER;
            int iFile = -1;
            {
                hostilefiles::Watchdog watchdog(std::chrono::seconds(20), entry.name);
                iFile = SA_FileOpenRegularForWrite(entry.path.c_str(), bAppend, &eKind);
            }
            // Every entry that opens is regular. Among the refused entries, only the one without
            // permission still reports itself as regular.
            const bool bRegular =
                entry.outcome != Outcome::Refused || std::string(entry.name).find("permission") != std::string::npos;
            EXPECT_EQ(iFile >= 0, entry.outcome != Outcome::Refused);
            EXPECT_EQ(eKind == SA_FILE_REGULAR, bRegular);
            // Called even when the open failed and iFile is -1.
            SA_FileClose(iFile);
        }
    }
    // A new name is made; a path under no folder is not, and says it names nothing.
    SA_FileKind eKind = SA_FILE_OTHER;
    // A name that does not exist yet inside the folder is created and opened.
    const int iFile = SA_FileOpenRegularForWrite(files.path("new").c_str(), 0, &eKind);
    EXPECT_GE(iFile, 0);
    EXPECT_EQ(eKind, SA_FILE_REGULAR);
    SA_FileClose(iFile);
    EXPECT_EQ(SA_FileOpenRegularForWrite("/nonexistent/file", 0, &eKind), -1);
    EXPECT_EQ(eKind, SA_FILE_MISSING);
}

TEST(FileOpenRegularForWrite, AFileIsEmptiedOrWrittenAtItsEnd)
{
    hostilefiles::Folder files(16);
    const std::string path = files.path("at-cap");
    // Append runs first, so the file still holds its 16 bytes when it is read back. The truncating
    // open that follows leaves 0 bytes. In the reverse order, both reads would find 0.
    for (const int bAppend : {1, 0}) {
        const int iFile = SA_FileOpenRegularForWrite(path.c_str(), bAppend, nullptr);
        ASSERT_GE(iFile, 0);
        SA_FileClose(iFile);
        uint32_t u32Read = 0;
        char acBuffer[32];
        ASSERT_EQ(SA_FileReadRegular(path.c_str(), acBuffer, sizeof(acBuffer), &u32Read, nullptr), 0);
        EXPECT_EQ(u32Read, bAppend ? 16u : 0u);
    }
}

} // namespace
