/* An operation timed beside its reference in the same loop, each run between allocations of
 * other sizes as the program makes them between messages, so that the heap cannot simply keep
 * one block for the operation. Reports the operation's time, its page faults per message, the
 * reference's, and the speed against the reference (above 1: faster than it). */
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace bench {

inline long minorFaults()
{
    rusage sUsage = {};
    getrusage(RUSAGE_SELF, &sUsage);
    return sUsage.ru_minflt;
}

// Blocks of a decoded picture's view, a log line, a tree node and a JPEG-sized buffer, taken
// before an operation and given back after it in another order.
class Churn
{
public:
    void take()
    {
        static const size_t aszSizes[] = {96, 280 * 1024, 2048, 40 * 1024, 160};
        for (size_t szSize : aszSizes) {
            void *p = malloc(szSize);
            memset(p, 1, szSize);
            m_blocks.push_back(p);
        }
    }
    void giveBack()
    {
        for (size_t i = 0; i < m_blocks.size(); i += 2)
            free(m_blocks[i]);
        for (size_t i = 1; i < m_blocks.size(); i += 2)
            free(m_blocks[i]);
        m_blocks.clear();
    }

private:
    std::vector<void *> m_blocks;
};

// Time and page faults of one side, summed over the loop.
struct Side {
    double dSeconds = 0;
    long lFaults = 0;
    int64_t i64Messages = 0;

    // Runs the operation, which handles iMessages messages, between two churns.
    template <typename Operation>
    bool run(Churn &churn, int iMessages, Operation &&operation)
    {
        churn.take();
        long lBefore = minorFaults();
        auto tStart = std::chrono::steady_clock::now();
        bool bOk = operation();
        auto tEnd = std::chrono::steady_clock::now();
        lFaults += minorFaults() - lBefore;
        churn.giveBack();
        dSeconds += std::chrono::duration<double>(tEnd - tStart).count();
        i64Messages += iMessages;
        return bOk;
    }
};

// The operation's time is the benchmark's; the rest are counters. The preparation, when given,
// runs before each operation, untimed: it puts back the state the operation starts from.
template <typename Operation, typename Reference>
void runPaired(
    benchmark::State &state, int iMessages, Operation &&operation, Reference &&reference,
    const std::function<bool()> &prepare = [] { return true; })
{
    Churn churn;
    Side sSubject, sReference;
    // One round of each first: what is allocated once for good is not the steady state.
    if (!prepare() || !sSubject.run(churn, iMessages, operation) || !sReference.run(churn, iMessages, reference)) {
        state.SkipWithError("operation failed");
        return;
    }
    sSubject = Side();
    sReference = Side();
    for (auto _ : state) {
        double dBefore = sSubject.dSeconds;
        if (!sReference.run(churn, iMessages, reference) || !prepare() || !sSubject.run(churn, iMessages, operation)) {
            state.SkipWithError("operation failed");
            return;
        }
        state.SetIterationTime(sSubject.dSeconds - dBefore);
    }
    double dMessages = double(sSubject.i64Messages);
    state.counters["faults/msg"] = double(sSubject.lFaults) / dMessages;
    state.counters["ref_faults/msg"] = double(sReference.lFaults) / dMessages;
    state.counters["us/msg"] = sSubject.dSeconds * 1e6 / dMessages;
    state.counters["ref_us/msg"] = sReference.dSeconds * 1e6 / dMessages;
    state.counters["speed_vs_ref"] = sReference.dSeconds / sSubject.dSeconds;
}

} // namespace bench
