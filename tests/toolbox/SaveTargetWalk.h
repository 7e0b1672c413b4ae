// One save of a widget run through its real command against every save target: the file dialog
// answered with the target, each save under a watchdog and a full disk where the target wants one.
#pragma once

#include "HostileFiles.h"
#include "SaveTargets.h"
#include "ToolboxTestSupport.h"

#include <QFileDialog>
#include <QMessageBox>

#include <functional>
#include <optional>
#include <string>

struct SaveUnderTest {
    std::function<void()> save; // the menu entry or link, as the operator uses it
    std::string content;        // what a save that succeeds writes
    // Where a save to the target lands, when the command names the file otherwise.
    std::function<std::string(const savetargets::Target &)> landsAt;
};

// Each target holds what the save wrote or what it held before, and a box came exactly when the
// save failed, its details naming the file.
inline void expectEveryTargetSavedWholeOrLeftAsItWas(const SaveUnderTest &under)
{
    savetargets::Folder targets;
    for (const savetargets::Target &target : targets.all()) {
        SCOPED_TRACE(target.name);
        const QString chosen = QString::fromStdString(target.path);
        int fileDialogs = 0;
        QStringList boxes;
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                ++fileDialogs;
                files->selectFile(chosen);
                return int(QDialog::Accepted);
            }
            auto *box = qobject_cast<QMessageBox *>(dialog);
            boxes << (box != nullptr ? box->detailedText()
                                     : QString("not a box: ") + QLatin1String(dialog->metaObject()->className()));
            return int(QMessageBox::Ok);
        });
        savetargets::Target landed = target;
        if (under.landsAt)
            landed.path = under.landsAt(target);
        {
            std::optional<savetargets::FullDisk> full;
            if (target.diskFull)
                full.emplace();
            hostilefiles::Watchdog watchdog(std::chrono::seconds(20), target.name);
            under.save();
        }
        ZyModalRunner::setHandler({});
        EXPECT_EQ(fileDialogs, 1);
        EXPECT_LE(boxes.size(), 1) << boxes.join(" / ").toStdString();
        EXPECT_EQ(targets.verdict(landed, boxes.isEmpty(), &under.content), "");
        EXPECT_TRUE(boxes.isEmpty() || boxes.first().contains(chosen)) << boxes.join(" / ").toStdString();
    }
}
