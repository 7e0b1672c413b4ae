// Whole-file reading from a path: every kind of path is refused or read without waiting.
#include <gtest/gtest.h>

#include <vector>

#include "HostileFiles.h"
#include "SA.h"

namespace {

using hostilefiles::Outcome;

TEST(FileReadRegular, EveryKindOfPathIsRefusedOrReadWithoutWaiting)
{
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
        uint32_t u32Read = 12345;
        SA_FileKind eKind = SA_FILE_OTHER;
        int iResult = 0;
        {
            hostilefiles::Watchdog watchdog(std::chrono::seconds(20), entry.name);
            iResult = SA_FileReadRegular(entry.path.c_str(), buffer.data(), kCap + 1, &u32Read, &eKind);
        }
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
        EXPECT_EQ(u32Read, entry.outcome == Outcome::TooBig ? kCap + 1 : entry.size) << "the cap plus one byte at most";
    }
}

TEST(FileReadRegular, MissingPathsAreToldApart)
{
    char cByte = 0;
    uint32_t u32Read = 0;
    SA_FileKind eKind = SA_FILE_REGULAR;
    for (const char *pcszPath : {"/nonexistent/file", "", static_cast<const char *>(nullptr)}) {
        EXPECT_EQ(SA_FileReadRegular(pcszPath, &cByte, 1, &u32Read, &eKind), -1);
        EXPECT_EQ(eKind, SA_FILE_MISSING);
    }
}

} // namespace
