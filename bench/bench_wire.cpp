/* The wire form's speed: export and import of a typical small message and of a
 * recognition with several large images, in MB/s beside a memcpy of the same bytes; and the
 * import of a recognition with six pictures beside GMime parsing the same document. */
#include <benchmark/benchmark.h>
#include <gmime/gmime.h>

#include <cstring>
#include <string>
#include <vector>

#include "PXR.h"
#include "PairedRun.h"

namespace {

// Creates the element and appends it under the parent in one step, returning the child so callers
// can fill it or nest further elements below it.
PXRMsgElement *AddChild(PXRMsgElement *psParent, const char *pcszName)
{
    PXRMsgElement *psChild = PXRMsgElementCreate(pcszName);
    PXRMsgElementAddChild(psParent, psChild);
    return psChild;
}

/* A configuration answer of about 4 KB of XML: thirty sections of six attributes. */
PXRMsg *TypicalMessage()
{
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = PXRMsgElementCreate("answer");
    PXRMsgSetChild(psMsg, psRoot);
    PXRMsgElementSetAttribute(psRoot, "status", "OK");
    PXRMsgElement *psConfig = AddChild(psRoot, "config");
    // Thirty sections, each with six attributes of five kinds (text, int, float, bool, unsigned),
    // so the export has to format every kind.
    for (int i = 0; i < 30; i++) {
        PXRMsgElement *psSection = AddChild(psConfig, "camera");
        PXRMsgElementSetAttributeInt(psSection, "id", i);
        PXRMsgElementSetAttribute(psSection, "mode", "automatic");
        PXRMsgElementSetAttributeFloat(psSection, "zoom", 1.5f * float(i));
        // This text holds <, > and &, so exporting it to XML needs escaping on every section.
        PXRMsgElementSetAttribute(psSection, "label", "North lane <entry> & exit");
        // i % 2 gives false and true in turn.
        PXRMsgElementSetAttributeBool(psSection, "enabled", i % 2);
        PXRMsgElementSetAttributeUInt(psSection, "shutter", 2000u + unsigned(i));
    }
    return psMsg;
}

/* A recognition: a few attributes and four JPEG-sized images of 100 to 300 KB. */
PXRMsg *HeavyMessage()
{
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = PXRMsgElementCreate("anpr");
    PXRMsgSetChild(psMsg, psRoot);
    PXRMsgElement *psDecision = AddChild(psRoot, "decision");
    PXRMsgElementSetAttribute(psDecision, "plate", "AB123CD");
    PXRMsgElementSetAttribute(psDecision, "reliability", "97");
    // 770,000 image bytes in all, written as four separate binary contents.
    const uint32_t au32Sizes[] = {300000, 220000, 150000, 100000};
    for (uint32_t u32Size : au32Sizes) {
        std::vector<uint8_t> vImage(u32Size);
        // Consecutive bytes differ by 131 or 132 mod 256, so no image is a run of a single value.
        for (uint32_t i = 0; i < u32Size; i++)
            vImage[i] = uint8_t(i * 131 + (i >> 9));
        PXRMsgElementSetContentBinary(AddChild(psDecision, "jpeg"), vImage.data(), u32Size);
    }
    return psMsg;
}

/* A recognition as sensors send it: six pictures of 150 kB, 902 kB in all. */
PXRMsg *RecognitionMessage()
{
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = PXRMsgElementCreate("anpr");
    PXRMsgSetChild(psMsg, psRoot);
    PXRMsgElementSetAttribute(psRoot, "date", "1700000000000");
    PXRMsgElement *psDecision = AddChild(psRoot, "decision");
    PXRMsgElementSetAttribute(psDecision, "plate", "AB123CD");
    PXRMsgElementSetAttribute(psDecision, "reliability", "97");
    std::vector<uint8_t> vImage(150000);
    for (size_t i = 0; i < vImage.size(); i++)
        vImage[i] = uint8_t(i * 131 + (i >> 9));
    // Even i gives "plateImage" and odd i gives "context". The camera is i / 2, so the six
    // pictures form three pairs for cameras 0, 1 and 2.
    for (int i = 0; i < 6; i++) {
        PXRMsgElement *psImage = AddChild(psDecision, i % 2 ? "context" : "plateImage");
        PXRMsgElementSetAttributeInt(psImage, "camera", i / 2);
        PXRMsgElementSetContentBinary(psImage, vImage.data(), uint32_t(vImage.size()));
    }
    return psMsg;
}

std::string Exported(PXRMsg *psMsg)
{
    // The buffer is 2 << 20 = 2,097,152 bytes, and the export's return value trims it to the bytes
    // written. A message whose export needs more room than that cannot be measured here; the heavy
    // and recognition messages carry 770,000 and 900,000 binary bytes.
    std::string sBytes(2 << 20, '\0');
    sBytes.resize(PXRMsgExportToBinaryArray(psMsg, sBytes.data(), uint32_t(sBytes.size())));
    return sBytes;
}

/* The document of a freshly built message, the message gone. */
std::string Document(PXRMsg *(*rBuild)())
{
    // Called before any message is built, so each benchmark initialises the library on its own.
    PXR_initLibrary();
    PXRMsg *psSource = rBuild();
    std::string sBytes = Exported(psSource);
    PXRMsgDestroy(psSource);
    return sBytes;
}

void RunExport(benchmark::State &sState, PXRMsg *(*rBuild)())
{
    PXR_initLibrary();
    PXRMsg *psMsg = rBuild();
    // A first export only measures the size, so the timed exports write into a buffer of exactly
    // that length and the byte rate counts only those bytes.
    std::vector<uint8_t> vTarget(Exported(psMsg).size());
    for (auto _ : sState) {
        uint32_t u32Written = PXRMsgExportToBinaryArray(psMsg, vTarget.data(), uint32_t(vTarget.size()));
        benchmark::DoNotOptimize(u32Written);
    }
    sState.SetBytesProcessed(int64_t(sState.iterations()) * int64_t(vTarget.size()));
    PXRMsgDestroy(psMsg);
}

void RunImport(benchmark::State &sState, PXRMsg *(*rBuild)())
{
    std::string sBytes = Document(rBuild);
    // One message receives every import in turn, so this measures importing into a reused message.
    PXRMsg *psMsg = PXRMsgCreate();
    for (auto _ : sState) {
        int iRead = PXRMsgImportFromBinaryArray(psMsg, sBytes.data(), uint32_t(sBytes.size()));
        benchmark::DoNotOptimize(iRead);
    }
    sState.SetBytesProcessed(int64_t(sState.iterations()) * int64_t(sBytes.size()));
    PXRMsgDestroy(psMsg);
}

/* The floor: copying the document's bytes once. */
void RunMemcpy(benchmark::State &sState, PXRMsg *(*rBuild)())
{
    std::string sBytes = Document(rBuild);
    std::vector<char> vTarget(sBytes.size());
    for (auto _ : sState) {
        memcpy(vTarget.data(), sBytes.data(), sBytes.size());
        // Without these two calls the compiler could drop the copy, since nothing ever reads the
        // target.
        benchmark::DoNotOptimize(vTarget.data());
        benchmark::ClobberMemory();
    }
    sState.SetBytesProcessed(int64_t(sState.iterations()) * int64_t(sBytes.size()));
}

void BM_ExportTypical(benchmark::State &sState)
{
    RunExport(sState, &TypicalMessage);
}
void BM_ImportTypical(benchmark::State &sState)
{
    RunImport(sState, &TypicalMessage);
}
void BM_MemcpyTypical(benchmark::State &sState)
{
    RunMemcpy(sState, &TypicalMessage);
}
void BM_ExportHeavy(benchmark::State &sState)
{
    RunExport(sState, &HeavyMessage);
}
void BM_ImportHeavy(benchmark::State &sState)
{
    RunImport(sState, &HeavyMessage);
}
void BM_MemcpyHeavy(benchmark::State &sState)
{
    RunMemcpy(sState, &HeavyMessage);
}

/* Bytes of every binary part GMime finds, each read out as a caller reads it; -1 on failure. */
int64_t GMimeRead(GMimeStream *psStream)
{
    // Rewinds the shared memory stream, so each call parses the same document from its start.
    g_mime_stream_reset(psStream);
    GMimeParser *psParser = g_mime_parser_new_with_stream(psStream);
    GMimeObject *psObject = g_mime_parser_construct_part(psParser, nullptr);
    g_object_unref(psParser);
    if (!psObject || !GMIME_IS_MULTIPART(psObject)) {
        if (psObject)
            g_object_unref(psObject);
        return -1;
    }
    GMimeMultipart *psMultipart = GMIME_MULTIPART(psObject);
    int64_t i64Bytes = 0;
    // Index 0 is skipped; only the parts after the first are counted.
    for (int i = 1; i < g_mime_multipart_get_count(psMultipart); i++) {
        GMimeObject *psPart = g_mime_multipart_get_part(psMultipart, i);
        GMimeDataWrapper *psContent = GMIME_IS_PART(psPart) ? g_mime_part_get_content(GMIME_PART(psPart)) : nullptr;
        if (!psContent)
            continue;
        GMimeStream *psOut = g_mime_stream_mem_new();
        g_mime_data_wrapper_write_to_stream(psContent, psOut);
        // The length of the decoded content, once it has been copied into a fresh memory stream.
        i64Bytes += int64_t(g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(psOut))->len);
        g_object_unref(psOut);
    }
    g_object_unref(psObject);
    return i64Bytes;
}

/* The same document as standard MIME wants it: a line break before each delimiter after the
 * first, which the wire form leaves out. */
std::string StandardMime(const std::string &sBytes)
{
    static const std::string sDelimiter = "--MIME_boundary";
    std::string sMime;
    size_t szFrom = 0;
    size_t szAt = sBytes.find(sDelimiter);
    // Searching from szAt + 1 moves past the delimiter just found. Example:
    // "A--MIME_boundaryB--MIME_boundaryC" appends "A" with no break, then "--MIME_boundaryB\r\n",
    // then the rest "--MIME_boundaryC".
    for (bool bFirst = true; szAt != std::string::npos; szAt = sBytes.find(sDelimiter, szAt + 1), bFirst = false) {
        sMime.append(sBytes, szFrom, szAt - szFrom);
        if (!bFirst)
            sMime += "\r\n";
        szFrom = szAt;
    }
    return sMime + sBytes.substr(szFrom);
}

/* A new message per document, as the connection threads make them, beside GMime. */
void BM_ImportRecognitionBesideGMime(benchmark::State &sState)
{
    g_mime_init();
    std::string sBytes = Document(&RecognitionMessage);
    std::string sMime = StandardMime(sBytes);
    // The stream is built once over the converted text, and GMimeRead rewinds it on each round.
    GMimeStream *psStream = g_mime_stream_mem_new_with_buffer(sMime.data(), sMime.size());
    bench::runPaired(
        sState, 1,
        [&] {
            PXRMsg *psMsg = PXRMsgCreate();
            // Besides a successful import, the first context picture must hold all 150,000 bytes,
            // so a parse that drops content does not count as success.
            bool bOk = PXRMsgImportFromBinaryArray(psMsg, sBytes.data(), uint32_t(sBytes.size())) &&
                       PXRMsgElementContentSize(PXRMsgElementFirstChild(
                           PXRMsgElementFirstChild(PXRMsgChild(psMsg), "decision"), "context")) == 150000;
            PXRMsgDestroy(psMsg);
            return bOk;
        },
        [&] {
            int64_t i64Read = GMimeRead(psStream);
            // Six pictures of 150,000 bytes, allowing up to two extra bytes per part in what GMime
            // hands back.
            return i64Read >= 6 * 150000 && i64Read <= 6 * 150002;
        });
    // Both sides are rated on the size of the wire document, not on the standard MIME copy.
    sState.SetBytesProcessed(int64_t(sState.iterations()) * int64_t(sBytes.size()));
    g_object_unref(psStream);
    // The stream is released before GMime shuts down.
    g_mime_shutdown();
}

} // namespace

// With UseManualTime, the reported time is only what is passed to SetIterationTime during the run.
BENCHMARK(BM_ImportRecognitionBesideGMime)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportTypical);
BENCHMARK(BM_ImportTypical);
BENCHMARK(BM_MemcpyTypical);
BENCHMARK(BM_ExportHeavy);
BENCHMARK(BM_ImportHeavy);
BENCHMARK(BM_MemcpyHeavy);
