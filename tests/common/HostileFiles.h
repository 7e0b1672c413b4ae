// Paths of every kind an operator may pick as a file, made in a fresh folder: pipes with and
// without a writer, a device that never ends, a socket, a folder, an unreadable file, and
// regular files around a cap. Readers must refuse or read each without waiting.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hostilefiles {

enum class Outcome { Refused, TooBig, Read };

struct Entry {
    const char *name;
    std::string path;
    Outcome outcome;
    uint64_t size; // bytes of a file that is read
};

class Folder
{
public:
    // Regular files empty, of exactly the cap and one byte over (sparse, so a large cap costs no disk).
    explicit Folder(uint64_t cap);
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // Every kind; the unreadable file only when the test's user cannot read it (root can).
    const std::vector<Entry> &all() const { return m_entries; }
    // The kinds that must be refused without being read.
    std::vector<Entry> refused() const;
    std::string path(const std::string &name) const { return m_folder + "/" + name; }

private:
    std::string m_folder;
    int m_writer = -1; // holds the second pipe's writing end open
    int m_socket = -1;
    std::vector<Entry> m_entries;
};

// Ends the test program with the step's name when the step has not returned within the
// time-out: a reader that waits on a file fails the run instead of hanging it.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds timeout, std::string step);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

} // namespace hostilefiles
