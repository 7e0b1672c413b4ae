// Bridges between PXR messages and Qt: wire-form byte arrays, sensor time stamps, readable log dumps.
#include "PXRQt.h"

#include "ZyLogs.h"
#include "ZyLogsUnit.h"

#include <QString>
#include <QStringList>

#include <cstring>

namespace {

struct ImportCursor {
    const QByteArray *bytes;
    qsizetype position;
};

int pxrMsgExportSink(const void *pData, uint32_t u32Length, void *pUser)
{
    static_cast<QByteArray *>(pUser)->append(static_cast<const char *>(pData), qsizetype(u32Length));
    return 1;
}

// Hands out what is left; once nothing is, an error, so a truncated message fails at once.
int32_t pxrMsgImportSource(void *pDestination, uint32_t u32MaxLength, void *pUser)
{
    auto *cursor = static_cast<ImportCursor *>(pUser);
    const qsizetype left = cursor->bytes->size() - cursor->position;
    if (left <= 0)
        return -1;
    const qsizetype count = qMin<qsizetype>(left, qsizetype(qMin<uint32_t>(u32MaxLength, INT32_MAX)));
    std::memcpy(pDestination, cursor->bytes->constData() + cursor->position, size_t(count));
    cursor->position += count;
    return int32_t(count);
}

// Secrets are told by name whatever its case: every attribute the forms hide as they are typed
// (PINs, pass phrases, passwords, the parking system's GUID, which is its key) and any secret.
bool isSecret(const char *pcszName)
{
    const QString name = QString::fromUtf8(pcszName).toLower();
    return name == "pin" || name == "guid" || name.contains("password") || name.contains("secret") ||
           name.contains("phrase");
}

QString elementLine(PXRMsgElement *psElement, const QString &prefix)
{
    QString line = QString("%1%2").arg(prefix, QString::fromUtf8(PXRMsgElementName(psElement)));
    if (PXRMsgElementContentSize(psElement) > 0)
        line += " (has binary data) ";
    const uint32_t count = PXRMsgElementAttributeCount(psElement);
    if (count > 0)
        line += " - ";
    for (uint32_t i = 0; i < count; ++i) {
        const char *name = PXRMsgElementAttributeName(psElement, i);
        const QString shownName = QString::fromUtf8(name);
        if (isSecret(name))
            line += QString(" %1=XXXXX ").arg(shownName);
        else
            line +=
                QString(" %1='%2' ").arg(shownName, QString::fromUtf8(PXRMsgElementAttributeValue(psElement, name)));
    }
    return line;
}

// The lines of one dump, up to its bound; the elements past it are only counted.
struct LogDump {
    qsizetype linesLeft;
    QStringList lines = {};
    qsizetype leftOut = 0;

    void write(const QString &line) { lines.append(line); }
};

qsizetype elementCount(PXRMsgElement *psElement)
{
    qsizetype count = 1;
    for (PXRMsgElement *child = PXRMsgElementFirstChild(psElement, nullptr); child;
         child = PXRMsgElementNextChild(psElement, child, nullptr))
        count += elementCount(child);
    return count;
}

void pxrMsgLogElement(PXRMsgElement *psElement, const QString &prefix, LogDump &dump)
{
    if (dump.linesLeft <= 0) {
        dump.leftOut += elementCount(psElement);
        return;
    }
    --dump.linesLeft;
    dump.write(elementLine(psElement, prefix));
    for (PXRMsgElement *child = PXRMsgElementFirstChild(psElement, nullptr); child;
         child = PXRMsgElementNextChild(psElement, child, nullptr))
        pxrMsgLogElement(child, prefix + "...", dump);
}

} // namespace

QByteArray pxrMsgToByteArray(PXRMsg *psMsg)
{
    // A failed export may have written part of the message: none of it is kept.
    QByteArray bytes;
    if (!psMsg || !PXRMsgExport(psMsg, pxrMsgExportSink, &bytes))
        return QByteArray();
    return bytes;
}

PXRMsg *pxrMsgFromByteArray(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return nullptr;
    PXRMsg *psMsg = PXRMsgCreate();
    if (!psMsg)
        return nullptr;
    ImportCursor cursor{&bytes, 0};
    if (!PXRMsgImport(psMsg, pxrMsgImportSource, &cursor)) {
        PXRMsgDestroy(psMsg);
        return nullptr;
    }
    return psMsg;
}

QDateTime pxrDateToDateTime(const char *pcszDate)
{
    const qint64 milliseconds = QString::fromLatin1(pcszDate).toLongLong(nullptr, 10);
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

void pxrMsgLog(PXRMsg *psMsg, ZyLogsUnit *unit, qsizetype maxLines)
{
    PXRMsgElement *root = psMsg ? PXRMsgChild(psMsg) : nullptr;
    if (root == nullptr)
        return;
    LogDump dump{maxLines};
    pxrMsgLogElement(root, QString(), dump);
    if (dump.leftOut > 0)
        dump.write(QStringLiteral("... %1 more elements not logged").arg(dump.leftOut));
    // In one piece: a line at a time, the dump of a wide message cost more than its handling.
    if (unit)
        unit->logLines(7, dump.lines);
    else
        ZyLogs::logLines(7, dump.lines);
}
