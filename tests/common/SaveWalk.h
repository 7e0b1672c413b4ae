// One save, run through its own dialog or menu against every save target: written whole, or a
// single critical box whose details name the path, the old file as it was, and never a wait.
#pragma once

#include "HostileFiles.h"
#include "SaveTargets.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace savetargets {

// A critical box a save showed.
struct Box {
    QString text;
    QString details;
};

// What the walk runs: `save` saves to the path the file dialog answers and says whether it
// reported success (a save whose only report is its box: whether none was shown); `boxes`
// hands out the critical boxes shown since it was last called, or is empty for a save that
// shows none. A failed save shows one box with `text`, its details the reason naming the path.
struct Walk {
    std::function<bool(const QString &path)> save;
    std::function<QList<Box>()> boxes;
    QByteArray content; // what a written target holds, past what a full disk takes; empty: not known ahead
    QString text;       // the failed save's box text; empty: any
    // The name the file dialog answers for a target, when not the target itself: a save that adds
    // a suffix to a name without one reaches such a target through a link that has one.
    std::function<QString(const QString &target)> chosen = {};
    // Where a save to the target lands, when the save names the file otherwise.
    std::function<std::string(const Target &target)> landsAt = {};
    // Looks at a written file whose content is not known ahead.
    std::function<void(const QString &path)> written = {};
};

inline void walkEveryTarget(const Walk &walk)
{
    if (!walk.content.isEmpty()) {
        ASSERT_GT(walk.content.size(), qsizetype(FullDisk::kBytes)) << "a full disk would take the whole content";
    }
    const std::string expected = walk.content.toStdString();
    Folder folder;
    if (walk.boxes)
        walk.boxes();
    for (const Target &target : folder.all()) {
        SCOPED_TRACE(target.name);
        const QString path =
            walk.chosen ? walk.chosen(QString::fromStdString(target.path)) : QString::fromStdString(target.path);
        Target landed = target;
        if (walk.landsAt)
            landed.path = walk.landsAt(target);
        bool saved = false;
        {
            std::optional<FullDisk> full;
            if (target.diskFull)
                full.emplace();
            hostilefiles::Watchdog watchdog(std::chrono::seconds(60), target.name);
            saved = walk.save(path);
        }
        EXPECT_EQ(folder.verdict(landed, saved, expected.empty() ? nullptr : &expected), "");
        if (saved && walk.written)
            walk.written(QString::fromStdString(landed.path));
        if (!walk.boxes)
            continue;
        const QList<Box> shown = walk.boxes();
        ASSERT_EQ(shown.size(), saved ? 0 : 1);
        if (!saved) {
            if (!walk.text.isEmpty()) {
                EXPECT_EQ(shown[0].text.toStdString(), walk.text.toStdString());
            }
            EXPECT_TRUE(shown[0].details.startsWith(path)) << shown[0].details.toStdString();
        }
    }
}

} // namespace savetargets
