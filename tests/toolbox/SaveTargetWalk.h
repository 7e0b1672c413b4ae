// One save of a widget run through its real command against every save target: the file dialog
// answered with the target, each save under a watchdog and a full disk where the target wants one.
#pragma once

#include "SaveWalk.h"
#include "ToolboxTestSupport.h"

#include <QFileDialog>
#include <QMessageBox>

#include <functional>
#include <string>
#include <utility>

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
    QList<savetargets::Box> seen;
    savetargets::Walk walk;
    walk.save = [&under, &seen](const QString &chosen) {
        int fileDialogs = 0;
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
                ++fileDialogs;
                files->selectFile(chosen);
                return int(QDialog::Accepted);
            }
            auto *box = qobject_cast<QMessageBox *>(dialog);
            seen << (box != nullptr ? savetargets::Box{box->text(), box->detailedText()}
                                    : savetargets::Box{QLatin1String(dialog->metaObject()->className()), QString()});
            return int(QMessageBox::Ok);
        });
        under.save();
        ZyModalRunner::setHandler({});
        EXPECT_EQ(fileDialogs, 1);
        return seen.isEmpty();
    };
    walk.boxes = [&seen] { return std::exchange(seen, {}); };
    walk.content = QByteArray::fromStdString(under.content);
    walk.landsAt = under.landsAt;
    savetargets::walkEveryTarget(walk);
}
