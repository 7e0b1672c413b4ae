// Paths an operator may pick to save to, made in a fresh folder (a named pipe nobody reads, a
// device, a folder, a folder no file can be made in, new and existing files), and a disk that
// fills. Every save is run against each and must write whole, or fail leaving the old file as it
// was and nothing beside it, without waiting.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace savetargets {

enum class Outcome { Refused, Fails, Written };

struct Target {
    const char *name;
    std::string path;
    Outcome outcome;
    bool diskFull; // saved while files cannot grow past FullDisk::kBytes
};

class Folder
{
public:
    Folder();
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // Every target, in a folder of its own for each name so that runs do not meet.
    const std::vector<Target> &all() const { return m_targets; }
    // What the existing files hold before a save.
    static const std::string &original();
    // Empty when the target is as the outcome wants it after a save that reported `saved`:
    // written, it holds `content` when given; else an existing file still holds the original, a
    // new name names nothing, and no file was left beside it. Otherwise what is wrong.
    std::string verdict(const Target &target, bool saved, const std::string *content = nullptr) const;

private:
    std::string m_folder;
    std::vector<Target> m_targets;
    std::set<std::string> m_before; // every path under the folder once made
};

// While one lives, no file of the process can grow past kBytes: a write past that fails (the
// signal that would end the process is ignored), as on a full disk, without privileges.
class FullDisk
{
public:
    static constexpr uint64_t kBytes = 4096;
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    uint64_t m_softLimit = 0;
    void (*m_handler)(int) = nullptr;
};

} // namespace savetargets
