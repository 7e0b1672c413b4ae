// How a legacy test sensor takes the optics store a release sends (the focus save, then the two
// store commands), and what the release may take for each way: the cases that the bridge's and
// the program's end tests run alike.
#pragma once

#include "KgvDevice.h"

#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace kgvsim {

struct StoreCase {
    const char *name;
    std::optional<std::chrono::milliseconds> answeredAfter; // each command answered after this
    int silentFrom = 0;                                     // silent from this command on (1, 2)
    bool closed = false;                                    // its connections closed first

    // The device answers each command as the case says.
    void script(KgvDevice &device) const
    {
        for (std::size_t i = 0; i < std::size(kCodes); ++i) {
            const bool silent = silentFrom != 0 && int(i) + 1 >= silentFrom;
            device.script(kCodes[i], silent
                                         ? Answer::silence()
                                         : Answer::normal().late(answeredAfter.value_or(std::chrono::milliseconds(0))));
        }
    }
    // What the program's end allows a silent sensor, and a lost one no store's wait at all; one
    // that answers, its commands' allowances, then the connections' ends.
    std::chrono::milliseconds bound() const
    {
        using namespace std::chrono_literals;
        return closed ? 2000ms : answeredAfter ? 3 * kAnswerAllowance + 1500ms : 5000ms;
    }
    // The commands that reach the sensor: all of them when it answers, up to the first it leaves
    // unanswered when silent.
    std::vector<uint32_t> codesSent() const
    {
        return {std::begin(kCodes), answeredAfter ? std::end(kCodes) : std::begin(kCodes) + silentFrom};
    }

    // The focus save, then the two store commands.
    static constexpr uint32_t kCodes[] = {0xFFF8, 0xAAC1, 0xAACD};
    static constexpr std::chrono::milliseconds kAnswerAllowance{3000};
};

inline const StoreCase kStoreCases[] = {
    {"answered_after_0_1_s", std::chrono::milliseconds(100)},
    {"answered_after_1_3_s", std::chrono::milliseconds(1300)},
    {"answered_after_2_7_s", std::chrono::milliseconds(2700)},
    {"silent_from_the_first", std::nullopt, 1},
    {"silent_from_the_second", std::nullopt, 2},
    {"connections_closed", std::nullopt, 0, true},
};

} // namespace kgvsim
