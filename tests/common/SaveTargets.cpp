// Save targets and a disk that fills, for the writers' tests.
#include "SaveTargets.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savetargets {

namespace {

namespace fs = std::filesystem;

// The error_code form turns a folder that cannot be opened into an empty set instead of an
// exception.
std::set<std::string> everyPath(const std::string &folder)
{
    std::set<std::string> paths;
    std::error_code error;
    for (const auto &entry : fs::recursive_directory_iterator(folder, error))
        paths.insert(entry.path().string());
    return paths;
}

// Read in binary, so the bytes compare exactly with original(); false when the path cannot be
// opened.
bool readWhole(const std::string &path, std::string &content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

const std::string &Folder::original()
{
    static const std::string text = "the file as it was before the save\n";
    return text;
}

Folder::Folder()
{
    // mkdtemp rewrites the Xs of pattern in place; if it fails, a fixed folder is used.
    char pattern[] = "/tmp/bzk_save_XXXXXX";
    m_folder = mkdtemp(pattern) != nullptr ? pattern : "/tmp/bzk_save";
    // The subfolder is named by the number of targets pushed so far and made before that target's
    // push, so its number is the target's index: the pipe lands in 0, the new file in 4, and 1 and
    // 3 are never made.
    const auto place = [this](const char *name) {
        const std::string folder = m_folder + "/" + std::to_string(m_targets.size());
        mkdir(folder.c_str(), 0700);
        return folder + "/" + name;
    };
    const auto existing = [this, &place](const char *name) {
        const std::string path = place(name);
        std::ofstream(path, std::ios::binary) << original();
        return path;
    };
    // A FIFO with no reader: a writer opening it would wait for one.
    const std::string pipe = place("pipe.rec");
    mkfifo(pipe.c_str(), 0600);
    m_targets.push_back({"named pipe nobody reads", pipe, Outcome::Refused, false});
    m_targets.push_back({"device", "/dev/full", Outcome::Refused, false});
    const std::string folder = place("folder.rec");
    mkdir(folder.c_str(), 0700);
    m_targets.push_back({"folder", folder, Outcome::Refused, false});
    // No file can be made there, whoever the user (root included).
    m_targets.push_back({"folder no file can be made in", "/proc/bzk-save-target.rec", Outcome::Fails, false});
    m_targets.push_back({"new file", place("new.rec"), Outcome::Written, false});
    m_targets.push_back({"existing file", existing("existing.rec"), Outcome::Written, false});
    m_targets.push_back({"new file, disk full", place("new-full.rec"), Outcome::Fails, true});
    m_targets.push_back({"existing file, disk full", existing("existing-full.rec"), Outcome::Fails, true});
    // Taken once every target exists, so verdict counts any later path as left by a save.
    m_before = everyPath(m_folder);
}

Folder::~Folder()
{
    std::error_code error;
    fs::remove_all(m_folder, error);
}

// Checks the reported result against the outcome, then the written content, then for an unwritten
// target the original and its folder. An existing file on a full disk that reported failure must
// still read original(), and its subfolder 7 may hold nothing new.
std::string Folder::verdict(const Target &target, bool saved, const std::string *content) const
{
    const bool written = target.outcome == Outcome::Written;
    if (saved != written)
        return saved ? "reported as saved" : "reported as failed";
    std::string now;
    const bool exists = fs::is_regular_file(target.path) && readWhole(target.path, now);
    if (written && content != nullptr && now != *content)
        return "holds " + std::to_string(now.size()) + " bytes, not the content";
    if (written)
        return exists ? std::string() : "not written";
    if (m_before.count(target.path) != 0 && fs::is_regular_file(target.path) && now != original())
        return "the original was changed";
    // Each target has a folder of its own: anything new there was left by this save.
    const std::string folder = fs::path(target.path).parent_path().string();
    // rfind at 0 tests for a prefix: /dev/full and the /proc path lie outside the temporary folder
    // and skip the scan.
    if (folder.rfind(m_folder, 0) != 0)
        return std::string();
    for (const std::string &path : everyPath(folder))
        if (m_before.count(path) == 0)
            return "left " + path + " behind";
    return std::string();
}

// Only the soft limit is lowered, so the destructor can raise it again; ignoring SIGXFSZ makes a
// write past 4096 bytes fail with an error instead of ending the process.
FullDisk::FullDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_softLimit = limit.rlim_cur;
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = kBytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        std::perror("setrlimit");
}

FullDisk::~FullDisk()
{
    // The limit is restored before the handler, so no write can exceed the lowered limit while the
    // default action is back.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_softLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_handler);
}

} // namespace savetargets
