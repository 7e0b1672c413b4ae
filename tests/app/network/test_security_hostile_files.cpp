// Files picked in the security dialogs that are no files (pipes, devices, folders, unreadable):
// refused with the field's message while the window keeps answering; nothing is sent.
#include "HostileFiles.h"
#include "SecurityTestSupport.h"
#include "WidgetComboDoc.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace securitytest;

// One place that reads a picked file: how the operator picks it and asks for it to be read.
struct Place {
    const char *name;
    const char *tag;    // the dispatcher's tag, or the dialog's name for runDialog
    const char *method; // the 802.1X method chosen first, or none
    const char *picker;
    const char *confirm;
    const char *error;
};

TEST_F(SecurityTest, FilesThatAreNoFilesAreRefusedWhereverTheyArePicked)
{
    ASSERT_NO_FATAL_FAILURE(startWith());
    const Place places[] = {
        {"certificate PFX", "security-certificates", nullptr, "btnPFX", "btnSet", "Unable to open PFX file"},
        {"802.1X PFX", "security-8021X", "eap-tls", "btnPFX", "btnSet", "Unable to open PFX file"},
        {"plate public key", "security-plate", nullptr, "btnRSAFile", "btnSet", "Unable to open RSA key file"},
        {"private key", "DialogRSAPrivateKey", nullptr, "btnRSAFile", "ok", "Unable to open RSA key file"},
    };
    hostilefiles::Folder files(10000000);
    for (const Place &place : places) {
        for (const hostilefiles::Entry &entry : files.refused()) {
            SCOPED_TRACE(std::string(place.name) + ": " + entry.name);
            const fybsim::FybSensor::Mark mark = server.mark();
            const auto act = [&](QDialog &dialog) {
                if (place.method != nullptr) {
                    ASSERT_TRUE(settingstest::choose(child<WidgetComboDoc>(dialog, "cboAuthentication"), place.method));
                }
                answers.push_back(choose(QString::fromStdString(entry.path)));
                child<QToolButton>(dialog, place.picker)->click();
                hostilefiles::Watchdog watchdog(std::chrono::seconds(30), std::string(place.name) + ": " + entry.name);
                if (QLatin1String(place.confirm) == QLatin1String("ok"))
                    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
                else
                    child<QPushButton>(dialog, place.confirm)->click();
            };
            int result = -1;
            if (QLatin1String(place.tag).startsWith(QLatin1String("security-"))) {
                result = run(place.tag, act);
            } else {
                answers.push_back([&](QDialog *dialog) {
                    act(*dialog);
                    return result = dialog->result();
                });
                seen.clear();
                dispatcher.runDialog(QString::fromLatin1(place.tag));
            }
            EXPECT_EQ(result, int(QDialog::Rejected)) << "the dialog stays open";
            EXPECT_EQ(texts().mid(2), QStringList{place.error});
            EXPECT_TRUE(securityRequestsSince(mark).empty());
        }
    }
}

} // namespace
