// Runtime start, assertion capture and runtime-log capture shared by the network tests.
#pragma once

#include "SA.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// SetUp installs the assert counter before SA_Init, so asserts raised during init are counted. It
// also turns off the log file and clears earlier lines before capture begins.
class NetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        asserts = 0;
        previous_ = SA_SetAssertHandler(&CountAssert);
        ASSERT_EQ(SA_Init(0, 0, -1), SA_OK);
        SA_SetLogFileEx(nullptr, 0);
        ClearLog();
        SA_SetLogCallback(&KeepLine);
    }
    // Undoes SetUp in reverse order, restoring whichever assert handler was installed before the
    // test.
    void TearDown() override
    {
        SA_SetLogCallback(nullptr);
        SA_Release();
        SA_SetAssertHandler(previous_);
    }

    static std::vector<std::string> LogLines()
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        return log_;
    }
    static void ClearLog()
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.clear();
    }

    // Counted by CountAssert and reset at the start of each test.
    static inline std::atomic<int> asserts{0};

private:
    static void CountAssert(const char *, const char *, const char *, uint32_t, const char *, const char *)
    {
        asserts++;
    }
    static void KeepLine(const char *line)
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.push_back(line);
    }
    // The mutex serialises KeepLine's appends with LogLines and ClearLog.
    static inline std::mutex logMutex_;
    static inline std::vector<std::string> log_;
    // The handler that was installed before SetUp, put back by TearDown.
    SA_AssertHandler previous_ = nullptr;
};
