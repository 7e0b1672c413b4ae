// Connection handles destroyed away from the caller's thread, and the wait for their end.
#include "DroppedHandles.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

struct Pending {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

// Never freed: a destroying thread still unlocks it after the last wait returned.
Pending &pendingHandles()
{
    static Pending *pending = new Pending;
    return *pending;
}

} // namespace

void DroppedHandles::destroy(PXR *handle)
{
    if (handle == nullptr)
        return;
    Pending &pending = pendingHandles();
    {
        const std::lock_guard<std::mutex> lock(pending.mutex);
        ++pending.count;
    }
    auto destroyNow = [handle, &pending] {
        PXRDestroy(handle);
        const std::lock_guard<std::mutex> lock(pending.mutex);
        --pending.count;
        pending.ended.notify_all();
    };
    try {
        std::thread(destroyNow).detach();
    } catch (const std::system_error &) {
        // Without a thread to spare, waiting here still beats keeping the handle.
        destroyNow();
    }
}

void DroppedHandles::waitForAll()
{
    Pending &pending = pendingHandles();
    std::unique_lock<std::mutex> lock(pending.mutex);
    pending.ended.wait(lock, [&pending] { return pending.count == 0; });
}

int DroppedHandles::pending()
{
    Pending &pending = pendingHandles();
    const std::lock_guard<std::mutex> lock(pending.mutex);
    return pending.count;
}
