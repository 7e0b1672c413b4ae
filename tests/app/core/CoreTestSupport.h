// Helpers shared by the core tests: clean settings and key folder, a stand-in main window that
// holds real log units, a plate decryptor and a discovery slot, and a test RSA key.
#pragma once

#include "AppLog.h"
#include "PXRPrivateToolBox.h"
#include "ToolboxTestSupport.h"
#include "ZyAppData.h"
#include "ZyLogsUnit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QList>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

// Every test starts with empty settings, no remembered key and no main window.
class CoreTest : public ToolboxTest
{
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        QDir(ZyAppData::folder()).removeRecursively();
    }
    void TearDown() override
    {
        QDir(ZyAppData::folder()).removeRecursively();
        ToolboxTest::TearDown();
    }
};

// The parts of a main window that the core is handed: its units become the log's for its life.
class FakeMainWindow
{
public:
    explicit FakeMainWindow(bool withUnits = true)
    {
        if (withUnits)
            AppLog::setUnits(&app, &sensor, &library);
    }
    FakeMainWindow(const FakeMainWindow &) = delete;
    FakeMainWindow &operator=(const FakeMainWindow &) = delete;
    virtual ~FakeMainWindow()
    {
        AppLog::clearUnits();
        PXRPToolPlateDecryptorDestroy(decryptor);
    }

    // What a test hands to the dialogs in place of the window's readying for a loss.
    void prepareForDisconnect() { ++disconnectsPrepared; }
    void undoPrepareForDisconnect() { ++disconnectsUndone; }

    ZyLogsUnit app;
    ZyLogsUnit sensor;
    ZyLogsUnit library;
    PXRPToolPlateDecryptor *decryptor = PXRPToolPlateDecryptorCreate();
    PXRDiscover *discoverer = nullptr;
    int disconnectsPrepared = 0;
    int disconnectsUndone = 0;
};

// The machine-wide store moved under a regular file, where nobody, root included, can write.
class UnwritableMachineStore
{
public:
    UnwritableMachineStore()
    {
        QFile blocker(scratch.filePath("blocker"));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        const QSettings probe(QSettings::SystemScope, "x", "y");
        previous = QFileInfo(probe.fileName()).absolutePath();
        previous.chop(QString("/x").size());
        setSystemPath(scratch.filePath("blocker/system"));
    }
    ~UnwritableMachineStore() { setSystemPath(previous); }

private:
    static void setSystemPath(const QString &path)
    {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::SystemScope, path);
    }

    QTemporaryDir scratch;
    QString previous;
};

// A PEM RSA private key made once per run, locked with the pass phrase.
QByteArray testRsaKey(const QByteArray &passPhrase);

// Answers every message box with OK and keeps what each one showed.
class BoxRecorder
{
public:
    struct Box {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QString details;
    };

    BoxRecorder()
    {
        ZyModalRunner::setHandler([this](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            EXPECT_NE(box, nullptr) << "only message boxes are expected";
            if (box == nullptr)
                return int(QDialog::Rejected);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            boxes.append({box->icon(), box->windowTitle(), box->text(), box->detailedText()});
            return int(QMessageBox::Ok);
        });
    }
    ~BoxRecorder() { ZyModalRunner::setHandler({}); }

    QList<Box> boxes;
};

// Presses a standard button of the dialog's button box with the given object name.
inline void press(QWidget &dialog, const char *buttonBox, QDialogButtonBox::StandardButton button)
{
    dialog.findChild<QDialogButtonBox *>(buttonBox)->button(button)->click();
}
