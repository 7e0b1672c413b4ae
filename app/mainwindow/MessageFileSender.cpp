// The main window's send actions: a message file sent to the master sensor as a request, as an
// asynchronous message, or as an application package to install.
#include "MessageFileSender.h"

#include "DlgMsg.h"
#include "MsgManager.h"
#include "PXRQt.h"
#include "ZyDialogs.h"
#include "ZyFileReader.h"

#include <QSettings>

void MessageFileSender::sendSynchronous()
{
    // The message read from the file passes to sendRequest(), which destroys it.
    if (PXRMsg *message = readMessageFile("LastSynchronousMessage", QStringLiteral("*.pxrmsg"), kMessageLimit))
        sendRequest(message);
}

void MessageFileSender::sendAsynchronous(PXR *handle)
{
    PXRMsg *message = readMessageFile("LastAsynchronousMessage", QStringLiteral("*.pxrmsg"), kMessageLimit);
    if (message == nullptr)
        return;
    // A message that never left must not vanish silently.
    if (PXRSendAsynchronousMessage(handle, message) != 1)
        errorBox(tr("Unable to send the message"),
                 handle != nullptr ? QString::fromUtf8(PXRGetLastError(handle)) : tr("Not connected"));
    // The message is destroyed whether or not it was sent. The error details fall back to "Not
    // connected" when there is no handle to ask for its last error.
    PXRMsgDestroy(message);
}

void MessageFileSender::installApplication()
{
    // Application packages have their own file filter and their own size limit, separate from
    // message files.
    if (PXRMsg *message = readMessageFile("LastUpdateAppMessage", QStringLiteral("*.aup"), kPackageLimit))
        sendRequest(message);
}

// Returns nullptr if the user cancels, the read fails, or the bytes do not parse. On success the
// caller owns the message.
PXRMsg *MessageFileSender::readMessageFile(const char *key, const QString &filter, qint64 limit) const
{
    QSettings settings;
    const QString path =
        ZyDialogs::getOpenFileName(m_window, tr("Select file"), settings.value(key).toString(), filter);
    if (path.isEmpty())
        return nullptr;
    const std::optional<QByteArray> bytes =
        ZyFileReader::read(m_window, path, limit, {tr("Error"), tr("Unable to open file"), tr("File is too big")});
    if (!bytes)
        return nullptr;
    PXRMsg *message = pxrMsgFromByteArray(*bytes);
    if (message == nullptr) {
        errorBox(tr("Invalid file"));
        return nullptr;
    }
    // The path is remembered under its key only after the file has parsed, so a failed attempt
    // keeps the earlier folder for the next time.
    settings.setValue(key, path);
    return message;
}

void MessageFileSender::sendRequest(PXRMsg *message) const
{
    PXRMsg *answer = MsgManager::sendRequest(message);
    if (answer != nullptr)
        DlgMsg(m_window).exec(answer, QString());
    else
        errorBox(tr("No answer received"));
    // Both the answer and the request are destroyed only after the answer dialog has closed.
    PXRMsgDestroy(answer);
    PXRMsgDestroy(message);
}

void MessageFileSender::errorBox(const QString &text, const QString &details) const
{
    ZyDialogs::critical(m_window, tr("Error"), text, details);
}
