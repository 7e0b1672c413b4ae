// Cancel and Escape of the plain dialogs: each, shown for real, closes rejected exactly once,
// however its Cancel is wired.
#include "MainWindowTestSupport.h"

#include "DialogCertificate.h"
#include "DialogChangePassword.h"
#include "DialogCheckPassword.h"
#include "DialogDNSServers.h"
#include "DialogDisplayConfig.h"
#include "DialogLockPassword.h"
#include "DialogNTPServers.h"
#include "DialogNetworkRoute.h"
#include "DialogNetworkScanWifi.h"
#include "DialogOptions.h"
#include "DialogRSAPrivateKey.h"
#include "DialogRestoreSettings.h"
#include "DialogSaveVideoBuffer.h"
#include "DialogSelectSensor.h"
#include "DialogUnicastDiscoverClients.h"
#include "DlgEditAttribute.h"
#include "DlgGetImage.h"
#include "WidgetVideoPlayer.h"

#include <QDialogButtonBox>
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Make = std::function<std::unique_ptr<QDialog>(WidgetVideoPlayer *)>;

// Returns a factory that ignores the player and builds T with a null parent, for each dialog whose
// constructor takes only a parent.
template <typename T>
Make plain()
{
    return [](WidgetVideoPlayer *) { return std::make_unique<T>(nullptr); };
}

// One dialog under test: the name used in the failure trace, and how to build it.
struct CancelCase {
    const char *name;
    Make make;
};

// DialogDisplayConfig is built on the fixture's player and DialogSaveVideoBuffer on an empty
// Sources; every other entry goes through plain.
const CancelCase kCases[] = {
    {"DialogCertificate", plain<DialogCertificate>()},
    {"DialogChangePassword", plain<DialogChangePassword>()},
    {"DialogCheckPassword", plain<DialogCheckPassword>()},
    {"DialogDNSServers", plain<DialogDNSServers>()},
    {"DialogDisplayConfig", [](WidgetVideoPlayer *player) { return std::make_unique<DialogDisplayConfig>(player); }},
    {"DialogLockPassword", plain<DialogLockPassword>()},
    {"DialogNTPServers", plain<DialogNTPServers>()},
    {"DialogNetworkRoute", plain<DialogNetworkRoute>()},
    {"DialogNetworkScanWifi", plain<DialogNetworkScanWifi>()},
    {"DialogOptions", plain<DialogOptions>()},
    {"DialogRSAPrivateKey", plain<DialogRSAPrivateKey>()},
    {"DialogRestoreSettings", plain<DialogRestoreSettings>()},
    {"DialogSaveVideoBuffer",
     [](WidgetVideoPlayer *) { return std::make_unique<DialogSaveVideoBuffer>(DialogSaveVideoBuffer::Sources{}); }},
    {"DialogSelectSensor", plain<DialogSelectSensor>()},
    {"DialogUnicastDiscoverClients", plain<DialogUnicastDiscoverClients>()},
    {"DlgEditAttribute", plain<DlgEditAttribute>()},
    {"DlgGetImage", plain<DlgGetImage>()},
};

// The window and the player live for the whole test, so the player handed to each factory outlives
// every dialog built in the loops.
class DialogCancelTest : public MainWindowTest
{
protected:
    FakeMainWindow window;
    WidgetVideoPlayer player;
};

TEST_F(DialogCancelTest, CancelAndEscapeCloseEachDialogRejectedOnce)
{
    const struct {
        const char *how;
        std::function<void(QDialog &)> close;
    } closings[] = {
        {"Cancel or Close",
         [](QDialog &dialog) {
             // Cancel, or Close where the dialog changes nothing.
             QAbstractButton *cancel = nullptr;
             // Cancel and Close both have the reject role; when several boxes or buttons have it,
             // the last one found is clicked.
             for (auto *box : dialog.findChildren<QDialogButtonBox *>()) {
                 for (QAbstractButton *button : box->buttons()) {
                     if (box->buttonRole(button) == QDialogButtonBox::RejectRole)
                         cancel = button;
                 }
             }
             // A dialog with no reject-role button fails here; the fatal assertion leaves only
             // this lambda, so the checks after the closing still run and fail too.
             ASSERT_NE(cancel, nullptr);
             QTest::mouseClick(cancel, Qt::LeftButton);
         }},
        {"Escape", [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const CancelCase &c : kCases) {
        for (const auto &closing : closings) {
            SCOPED_TRACE(std::string(c.name) + " by " + closing.how);
            // A fresh dialog for each closing, so Escape never meets a dialog that Cancel has
            // already closed.
            const std::unique_ptr<QDialog> dialog = c.make(&player);
            dialog->show();
            // Clicks and keys are sent only once the window is really shown on screen.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            // Accepted first, so that only a rejection can make it Rejected.
            dialog->setResult(QDialog::Accepted);
            // The spies are made after setResult, so they count only what the closing emits.
            QSignalSpy rejected(dialog.get(), &QDialog::rejected);
            QSignalSpy finished(dialog.get(), &QDialog::finished);
            closing.close(*dialog);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
            // Exactly one rejected signal: a Cancel that reached the rejection by two paths would
            // count 2 here.
            EXPECT_EQ(rejected.count(), 1);
            ASSERT_EQ(finished.count(), 1);
            // The first argument of finished is the result code the dialog closed with.
            EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        }
    }
}

} // namespace
