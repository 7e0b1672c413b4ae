// Hostile and ordinary files for the readers' tests.
#include "HostileFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace hostilefiles {

namespace {

void makeFile(const std::string &path, uint64_t size, mode_t mode)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (file >= 0) {
        // Extending the empty file makes it sparse, so a cap + 1 byte file takes no disk.
        if (ftruncate(file, off_t(size)) != 0)
            std::perror("ftruncate");
        close(file);
    }
    // The mode given to open is masked by the umask, so chmod sets it exactly; only this makes the
    // "unreadable" file mode 0.
    chmod(path.c_str(), mode);
}

// A socket bound to the path; its descriptor, closed by the caller.
int makeSocket(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address keeps the last byte zero, so a path too long is cut short but still
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    const int bound = socket(AF_UNIX, SOCK_STREAM, 0);
    // On a bind failure the descriptor is still returned and the destructor still closes it.
    if (bound >= 0 && bind(bound, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        std::perror("bind");
    return bound;
}

} // namespace

Folder::Folder(uint64_t cap)
{
    char pattern[] = "/tmp/bzk_hostile_XXXXXX";
    // mkdtemp fills the pattern in place; if it fails, /tmp is used, and the destructor then
    // leaves it alone.
    m_folder = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    mkfifo(path("no-writer.fifo").c_str(), 0600);
    mkfifo(path("open-writer.fifo").c_str(), 0600);
    // Read and write: holds a writer that never closes, without waiting for a reader.
    m_writer = open(path("open-writer.fifo").c_str(), O_RDWR | O_NONBLOCK);
    m_socket = makeSocket(path("socket"));
    mkdir(path("folder").c_str(), 0700);
    makeFile(path("empty"), 0, 0600);
    makeFile(path("at-cap"), cap, 0600);
    // Exactly one byte past the cap, so a reader's limit is tested at its edge.
    makeFile(path("over-cap"), cap + 1, 0600);
    makeFile(path("unreadable"), 16, 0);
    m_entries = {
        {"pipe without writer", path("no-writer.fifo"), Outcome::Refused, 0},
        {"pipe whose writer never closes", path("open-writer.fifo"), Outcome::Refused, 0},
        {"device that never ends", "/dev/zero", Outcome::Refused, 0},
        {"socket", path("socket"), Outcome::Refused, 0},
        {"folder", path("folder"), Outcome::Refused, 0},
        {"empty file", path("empty"), Outcome::Read, 0},
        {"file of the cap", path("at-cap"), Outcome::Read, cap},
        {"file one byte over the cap", path("over-cap"), Outcome::TooBig, 0},
    };
    // Root reads even mode 0 files, so the case would be wrong for root and is added only when the
    // read is denied.
    if (access(path("unreadable").c_str(), R_OK) != 0)
        m_entries.push_back({"file without read permission", path("unreadable"), Outcome::Refused, 0});
    else
        std::fprintf(stderr, "unreadable-file case skipped: this user (root) reads any file\n");
}

Folder::~Folder()
{
    if (m_writer >= 0)
        close(m_writer);
    if (m_socket >= 0)
        close(m_socket);
    std::error_code error;
    if (m_folder != "/tmp")
        std::filesystem::remove_all(m_folder, error);
}

std::vector<Entry> Folder::refused() const
{
    std::vector<Entry> refused;
    for (const Entry &entry : m_entries)
        if (entry.outcome == Outcome::Refused)
            refused.push_back(entry);
    return refused;
}

Watchdog::Watchdog(std::chrono::seconds timeout, std::string step)
    : m_thread([this, timeout, step = std::move(step)] {
          std::unique_lock<std::mutex> lock(m_mutex);
          // With the predicate, wait_for returns false only when the time-out passes before the
          // destructor marks the step finished.
          if (!m_done.wait_for(lock, timeout, [this] { return m_finished; })) {
              std::fprintf(stderr, "%s did not return within %lld s: it waits on the file\n", step.c_str(),
                           static_cast<long long>(timeout.count()));
              std::abort();
          }
      })
{}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so the waiting thread's predicate cannot miss it between its check
        // and its wait.
        m_finished = true;
    }
    m_done.notify_one();
    // The thread ends at once after the notify, so the destructor waits no longer than that.
    m_thread.join();
}

} // namespace hostilefiles
