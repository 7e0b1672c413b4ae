// Pointer pools and blocking queues, buffer pools and the parallel queue.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <set>
#include <vector>

#include "SA.h"

namespace {

class Containers : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(SA_Init(0, 0, -1), SA_OK); }
    void TearDown() override { SA_Release(); }
};

// Only the addresses are used, as distinct non-null pointers.
int g_values[64];

TEST_F(Containers, PoolKeepsWriteOrderRefusesWhenFullAndWrapsAround)
{
    SA_Pool pool = nullptr;
    ASSERT_EQ(SA_CreatePool(&pool, 3), SA_OK);
    uint32_t capacity = 0;
    EXPECT_EQ(SA_GetPoolSize(pool, &capacity), SA_OK);
    EXPECT_EQ(capacity, 3u);

    // Each round writes 4 pointers through 3 slots and reads all 4 back. Over five rounds, 20
    // pointers pass through the 3 slots, so both indexes wrap several times. In round 0,
    // g_values[0..2] are written, [0] is read, [3] is written, and [1], [2], [3] come out in that
    // order.
    for (int round = 0; round < 5; round++) { // several rounds move both indexes past the end
        SCOPED_TRACE(round);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(SA_WritePool(pool, &g_values[round + i]), SA_OK);
        // A full pool refuses the write at once rather than waiting.
        EXPECT_EQ(SA_WritePool(pool, &g_values[63]), SA_ERROR);
        EXPECT_EQ(SA_ReadPool(pool), &g_values[round]);
        EXPECT_EQ(SA_WritePool(pool, &g_values[round + 3]), SA_OK); // the freed slot is usable
        for (int i = 1; i < 4; i++)
            EXPECT_EQ(SA_ReadPool(pool), &g_values[round + i]);
        EXPECT_EQ(SA_ReadPool(pool), nullptr);
    }
    SA_ReleasePool(&pool);
    EXPECT_EQ(pool, nullptr);
}

TEST_F(Containers, RingsRefuseNullHandlesAndZeroCapacity)
{
    // The handles start non-null so the test can see that a refused create clears them.
    SA_Pool pool = (SA_Pool)&g_values[0];
    EXPECT_EQ(SA_CreatePool(&pool, 0), SA_ERROR);
    EXPECT_EQ(pool, nullptr);
    SA_Queue queue = (SA_Queue)&g_values[0];
    EXPECT_EQ(SA_CreateQueue(&queue, 0), SA_ERROR);
    EXPECT_EQ(queue, nullptr);

    uint32_t capacity = 0;
    EXPECT_EQ(SA_GetPoolSize(nullptr, &capacity), SA_ERROR);
    EXPECT_EQ(SA_WritePool(nullptr, &g_values[0]), SA_ERROR);
    EXPECT_EQ(SA_ReadPool(nullptr), nullptr);
    EXPECT_EQ(SA_WriteQueue(nullptr, &g_values[0]), SA_ERROR);
    EXPECT_EQ(SA_ReadQueue(nullptr, 0), nullptr);
    // Release on a null handle, and on a null handle pointer, must be tolerated.
    SA_ReleasePool(&pool);
    SA_ReleaseQueue(&queue);
    SA_ReleasePool(nullptr);
    SA_ReleaseQueue(nullptr);
}

TEST_F(Containers, QueueReadGivesNullWhenNothingComesAndThePointerOnceWritten)
{
    SA_Queue queue = nullptr;
    ASSERT_EQ(SA_CreateQueue(&queue, 2), SA_OK);
    // An empty queue yields null both for a zero wait and after 20 ms.
    EXPECT_EQ(SA_ReadQueue(queue, 0), nullptr);
    EXPECT_EQ(SA_ReadQueue(queue, 20), nullptr);
    EXPECT_EQ(SA_WriteQueue(queue, &g_values[1]), SA_OK);
    EXPECT_EQ(SA_WriteQueue(queue, &g_values[2]), SA_OK);
    // With capacity 2, the third write is refused at once. The two stored pointers then come out
    // in write order.
    EXPECT_EQ(SA_WriteQueue(queue, &g_values[3]), SA_ERROR);
    EXPECT_EQ(SA_ReadQueue(queue, 0), &g_values[1]);
    EXPECT_EQ(SA_ReadQueue(queue, 0), &g_values[2]);
    EXPECT_EQ(SA_ReadQueue(queue, 0), nullptr);
    SA_ReleaseQueue(&queue);
    EXPECT_EQ(queue, nullptr);
}

// received is written by the reader thread. The test reads it only after waiting for that thread
// to end.
struct WaitingReader {
    SA_Queue queue;
    SA_Event started;
    void *received;
};

void readWithoutLimit(void *arg)
{
    auto *reader = (WaitingReader *)arg;
    // Signals before the read that blocks. The reader may therefore not yet be inside SA_ReadQueue
    // when the write happens, and it must get the pointer either way.
    SA_SetEvent(reader->started);
    reader->received = SA_ReadQueue(reader->queue, SA_INFINITE);
}

TEST_F(Containers, BlockedReaderWakesOnWrite)
{
    WaitingReader reader{};
    ASSERT_EQ(SA_CreateQueue(&reader.queue, 1), SA_OK);
    ASSERT_EQ(SA_CreateEvent(&reader.started), SA_OK);
    SA_Thread thread = nullptr;
    ASSERT_EQ(SA_CreateThread(&thread, readWithoutLimit, &reader), SA_OK);
    ASSERT_EQ(SA_WaitEventTimeout(reader.started, 10000), SA_OK);
    EXPECT_EQ(SA_WriteQueue(reader.queue, &g_values[7]), SA_OK);
    ASSERT_EQ(SA_WaitThreadTimeout(thread, 10000), SA_OK);
    SA_ExitThread(&thread);
    EXPECT_EQ(reader.received, &g_values[7]);
    SA_DestroyEvent(&reader.started);
    SA_ReleaseQueue(&reader.queue);
}

// Producers write distinct pointers; a semaphore of free slots keeps them from meeting a
// full queue, so every write must succeed and every pointer must arrive exactly once.
constexpr int PRODUCERS = 4;
// 4 producers × 2000 items make 8000 pointers, which pass through 16 slots.
constexpr int CONSUMERS = 3;
constexpr int ITEMS_PER_PRODUCER = 2000;
constexpr uint32_t QUEUE_CAPACITY = 16;

// The addresses of items are the pointers that travel through the queue. The address of stop tells
// a consumer to quit. freeSlots counts empty queue slots. Each consumer appends only to its own
// vector in received, so those vectors need no lock.
struct Traffic {
    SA_Queue queue;
    SA_Semaphore freeSlots;
    std::vector<uint8_t> items = std::vector<uint8_t>(PRODUCERS * ITEMS_PER_PRODUCER);
    uint8_t stop = 0;
    std::atomic<int> failedWrites{0};
    std::atomic<int> timeouts{0};
    std::vector<std::vector<uint8_t *>> received = std::vector<std::vector<uint8_t *>>(CONSUMERS);
};

struct Worker {
    Traffic *traffic;
    int index;
};

void produce(void *arg)
{
    auto *worker = (Worker *)arg;
    Traffic *t = worker->traffic;
    for (int i = 0; i < ITEMS_PER_PRODUCER; i++) {
        // A slot is taken before every write, so the write can never meet a full queue. A
        // 10-second stall is counted as a timeout and ends this producer.
        if (SA_TakeSemaphoreTimeout(t->freeSlots, 10000) != SA_OK) {
            t->timeouts++;
            return;
        }
        if (SA_WriteQueue(t->queue, &t->items[worker->index * ITEMS_PER_PRODUCER + i]) != SA_OK)
            t->failedWrites++;
    }
}

void consume(void *arg)
{
    auto *worker = (Worker *)arg;
    Traffic *t = worker->traffic;
    for (;;) {
        auto *item = (uint8_t *)SA_ReadQueue(t->queue, 10000);
        if (item == nullptr) {
            t->timeouts++;
            return;
        }
        // The slot is handed back after every read, including the read of stop, so the main thread
        // can reclaim slots for the stop writes.
        SA_ReleaseSemaphore(t->freeSlots, 1);
        if (item == &t->stop)
            return;
        t->received[worker->index].push_back(item);
    }
}

TEST_F(Containers, ProducersAndConsumersHandOverEveryPointerExactlyOnce)
{
    Traffic t;
    ASSERT_EQ(SA_CreateQueue(&t.queue, QUEUE_CAPACITY), SA_OK);
    ASSERT_EQ(SA_CreateSemaphore(&t.freeSlots, QUEUE_CAPACITY, QUEUE_CAPACITY), SA_OK);
    Worker producers[PRODUCERS], consumers[CONSUMERS];
    SA_Thread producerThreads[PRODUCERS] = {}, consumerThreads[CONSUMERS] = {};
    // Consumers start first and are already waiting when the producers begin.
    for (int c = 0; c < CONSUMERS; c++) {
        consumers[c] = {&t, c};
        ASSERT_EQ(SA_CreateThread(&consumerThreads[c], consume, &consumers[c]), SA_OK);
    }
    for (int p = 0; p < PRODUCERS; p++) {
        producers[p] = {&t, p};
        ASSERT_EQ(SA_CreateThread(&producerThreads[p], produce, &producers[p]), SA_OK);
    }
    for (SA_Thread &thread : producerThreads) {
        EXPECT_EQ(SA_WaitThreadTimeout(thread, 60000), SA_OK);
        SA_ExitThread(&thread);
    }
    for (int c = 0; c < CONSUMERS; c++) {
        // Each stop pointer also takes a slot first. Each consumer quits on the first stop it
        // reads, so the three stops end the three consumers.
        ASSERT_EQ(SA_TakeSemaphoreTimeout(t.freeSlots, 10000), SA_OK);
        EXPECT_EQ(SA_WriteQueue(t.queue, &t.stop), SA_OK);
    }
    for (SA_Thread &thread : consumerThreads) {
        EXPECT_EQ(SA_WaitThreadTimeout(thread, 60000), SA_OK);
        SA_ExitThread(&thread);
    }
    EXPECT_EQ(t.failedWrites.load(), 0);
    EXPECT_EQ(t.timeouts.load(), 0);

    std::set<uint8_t *> seen;
    size_t total = 0;
    for (const auto &list : t.received) {
        total += list.size();
        seen.insert(list.begin(), list.end());
        // One producer's pointers reach any one consumer in the order they were written.
        uint8_t *last[PRODUCERS] = {};
        for (uint8_t *item : list) {
            // The producer is the item's offset divided by 2000. For example, offset 4500 belongs
            // to producer 2.
            int producer = (int)((item - t.items.data()) / ITEMS_PER_PRODUCER);
            EXPECT_LT(last[producer], item);
            last[producer] = item;
        }
    }
    // A total of 8000 with 8000 distinct pointers means no pointer was lost or duplicated.
    EXPECT_EQ(total, t.items.size());
    EXPECT_EQ(seen.size(), t.items.size());
    // After the consumers quit, nothing may be left in the queue.
    EXPECT_EQ(SA_ReadQueue(t.queue, 0), nullptr);
    SA_DestroySemaphore(&t.freeSlots);
    SA_ReleaseQueue(&t.queue);
}

TEST_F(Containers, BufferPoolLendsItsBuffersAndTakesThemBack)
{
    for (int aligned : {0, 1}) {
        SCOPED_TRACE(aligned);
        // A pool of 3 slots, filled with 100-byte buffers, first without and then with 16-byte
        // alignment.
        SA_Pool pool = SU_PoolCreate(3);
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(SU_PoolFill(pool, 100, aligned), 1);
        void *buffers[3];
        for (void *&buffer : buffers) {
            buffer = SU_PoolRead(pool);
            ASSERT_NE(buffer, nullptr);
            memset(buffer, 0xAB, 100);
            if (aligned) {
                EXPECT_EQ((uintptr_t)buffer % 16, 0u);
            }
        }
        // All three buffers are lent out, so a fourth read gets null.
        EXPECT_EQ(SU_PoolRead(pool), nullptr);
        for (void *&buffer : buffers) {
            // Returning a buffer succeeds and clears the caller's pointer.
            EXPECT_EQ(SU_PoolWrite(&buffer), 1);
            EXPECT_EQ(buffer, nullptr);
        }
        SU_PoolDestroy(&pool); // frees the three buffers it holds again
        EXPECT_EQ(pool, nullptr);
    }
}

TEST_F(Containers, BufferWrittenIntoItsFullPoolStaysWithTheCaller)
{
    SA_Pool pool = SU_PoolCreate(2);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(SU_PoolFill(pool, 32, 0), 1);
    // A pool buffer made outside the pool: it comes back zeroed and on a 16-byte boundary.
    void *extra = SU_PoolBufferCalloc(pool, 32, 1);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ((uintptr_t)extra % 16, 0u);
    const std::vector<uint8_t> zeros(32, 0);
    EXPECT_EQ(memcmp(extra, zeros.data(), 32), 0);
    void *kept = extra;
    // The pool already holds its 2 buffers, so it refuses this one. The pointer stays with the
    // caller, who must free it.
    EXPECT_EQ(SU_PoolWrite(&extra), 0);
    EXPECT_EQ(extra, kept);
    SU_PoolBufferFree(&extra);
    EXPECT_EQ(extra, nullptr);

    void *none = nullptr;
    // A null buffer and a null pointer-to-pointer are both refused with 0.
    EXPECT_EQ(SU_PoolWrite(&none), 0);
    EXPECT_EQ(SU_PoolWrite(nullptr), 0);
    SU_PoolBufferFree(&none);
    SU_PoolDestroy(&pool);
    // Destroying a pool that was already destroyed, or a null pointer, is tolerated.
    SU_PoolDestroy(&pool);
    SU_PoolDestroy(nullptr);
}

TEST_F(Containers, FillingAPoolThatHoldsBuffersFailsAndEmptiesIt)
{
    SA_Pool pool = SU_PoolCreate(2);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(SU_PoolFill(pool, 8, 0), 1);
    void *lent = SU_PoolRead(pool);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(SU_PoolFill(pool, 8, 0), 0); // one slot free, two buffers to place
    EXPECT_EQ(SU_PoolRead(pool), nullptr);
    EXPECT_EQ(SU_PoolWrite(&lent), 1); // the lent buffer still goes home
    // 0xFFFFFFF8 is 8 short of 2^32, so adding any header of 8 bytes or more wraps past 32 bits.
    EXPECT_EQ(SU_PoolBufferCalloc(pool, 0xFFFFFFF8u, 0), nullptr) << "size plus header overflows";
    SU_PoolDestroy(&pool);
}

TEST_F(Containers, ParallelQueueIsMadeWithItsItemPoolAndDestroyedWhole)
{
    // The first field is the size, 4. The two remaining fields are left null.
    SU_ParaQueueParams params{4, nullptr, nullptr};
    SU_ParaQueue queue = SU_ParaQueueCreate(&params);
    ASSERT_NE(queue, nullptr);
    SU_ParaQueueDestroy(&queue);
    EXPECT_EQ(queue, nullptr);
    // Destroying through a handle that is already null is tolerated.
    SU_ParaQueueDestroy(&queue);

    params.u32Size = 0;
    // A zero size is refused, and so is a null parameter block.
    EXPECT_EQ(SU_ParaQueueCreate(&params), nullptr);
    EXPECT_EQ(SU_ParaQueueCreate(nullptr), nullptr);
}

} // namespace
