// Downloads the sensor's trace files into one text file: the current traces, the five old
// files from the oldest, then the firmware-update log.
#include "SensorTracesSave.h"

#include "SensorAnswer.h"
#include "ZyDialogs.h"
#include "ZyFileWriter.h"

namespace {

// The file asked for as the extra log. kOldFiles is how many oldN files are fetched, from old5
// down to old1.
const char *const kExtraLog = "/data/var/log/firmware-update.log";
constexpr int kOldFiles = 5;

// Copies the attribute's text, or fallback when the element lacks it. Below, severity falls back
// to "5" and text to empty.
QByteArray attributeBytes(PXRMsgElement *element, const char *name, const char *fallback)
{
    const char *value = PXRMsgElementAttributeValue(element, name);
    return QByteArray(value != nullptr ? value : fallback);
}

} // namespace

// A failed first request returns before m_text is reset, so no file is written. A failing old file
// only ends the old-file loop: the extra log is still requested and the file is still written.
void SensorTracesSave::run(const QString &path)
{
    const SensorAnswer current("getTraces");
    if (!current.carriesData(m_window, tr("Unable to get Traces")))
        return;
    // Gathered whole before the file is touched: the traces are saved complete or not at all.
    m_text.clear();
    writeCurrent(current);
    writeOldFiles();
    writeExtraLog();
    ZyFileWriter::write(
        m_window, path, m_text,
        {m_window->windowTitle(), tr("Error while saving the traces of this sensor : unable to create file")});
}

// Handles two answer shapes. With currentExecution_current, the optional previous execution comes
// first, then the old and current parts of the current execution. Otherwise each trace child
// becomes one line "[severity] text" followed by CRLF. If there is no trace child, an error box is
// shown and nothing is added.
void SensorTracesSave::writeCurrent(const SensorAnswer &answer)
{
    if (answer.hasChild("currentExecution_current")) {
        if (answer.hasChild("previousExecution"))
            writeSection("=== PREVIOUS EXECUTION ===\n\n", answer.childContent("previousExecution"));
        m_text.append("=== CURRENT EXECUTION ===\n\n");
        m_text.append(answer.childContent("currentExecution_old"));
        m_text.append(answer.childContent("currentExecution_current"));
        return;
    }
    PXRMsgElement *root = answer.root();
    PXRMsgElement *trace = root != nullptr ? PXRMsgElementFirstChild(root, "trace") : nullptr;
    if (trace == nullptr)
        ZyDialogs::critical(m_window, tr("Error"), tr("Unknown PXRMsg trace format"), QString());
    for (; trace != nullptr; trace = PXRMsgElementNextChild(root, trace, "trace"))
        m_text.append("[" + attributeBytes(trace, "severity", "5") + "] " + attributeBytes(trace, "text", "") + "\r\n");
}

// Counts down from old5 to old1, so the oldest comes first. The first unanswered file stops the
// loop. A file without previousExecution adds nothing.
void SensorTracesSave::writeOldFiles()
{
    for (int n = kOldFiles; n >= 1; --n) {
        const QString file = QStringLiteral("old%1").arg(n);
        const SensorAnswer answer("getTraces", file);
        if (!answer.carriesData(m_window, tr("Unable to get old Traces")))
            return;
        if (answer.hasChild("previousExecution"))
            writeSection(QStringLiteral("=== PREVIOUS EXECUTION %1 ===\n\n").arg(file).toUtf8(),
                         answer.childContent("previousExecution"));
    }
}

// A failed answer, or one without an extraTraces child, leaves the text unchanged.
void SensorTracesSave::writeExtraLog()
{
    const SensorAnswer answer("getTraces", QString::fromLatin1(kExtraLog));
    if (answer.carriesData(m_window, tr("Unable to get extra file Traces")) && answer.hasChild("extraTraces"))
        writeSection(QStringLiteral("=== EXTRA TRACES %1 ===\n\n").arg(QString::fromLatin1(kExtraLog)).toUtf8(),
                     answer.childContent("extraTraces"));
}

void SensorTracesSave::writeSection(const QByteArray &header, const QByteArray &content)
{
    m_text.append(header);
    m_text.append(content);
    m_text.append("\n\n");
}
