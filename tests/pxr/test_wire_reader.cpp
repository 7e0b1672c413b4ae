// The wire reader: documents read back whatever the split of their bytes, messages back to
// back, every error text, hostile lengths and ids, and the socket source with its time-out.
#include "wire_test_support.h"

#include <thread>

using namespace wire;

namespace {

// Each test gets one message, stream buffer and XML parser, reused across its reads, so bytes left
// in the buffer by one read are there for the next, as on a connection.
class WireReader : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        psMsg = PXRMsgCreate();
        psBuffer = PXRStreamBufferCreate();
        // A null encoding leaves Expat to take the encoding from the document.
        hParser = XML_ParserCreate(nullptr);
    }
    void TearDown() override
    {
        // Released in the reverse order of their creation.
        XML_ParserFree(hParser);
        PXRStreamBufferRelease(psBuffer);
        PXRMsgDestroy(psMsg);
        LibraryTest::TearDown();
    }

    // Reads one message from the source through the test's own buffer and parser.
    int read(ChunkSource *psSource) { return PXRMsg_read(psMsg, &readChunk, psSource, psBuffer, hParser); }

    // The last error after importing the bytes, or "(read)" when they were read.
    std::string importError(const std::string &bytes)
    {
        // A non-zero import means success, so both outcomes can be compared as a single string.
        return PXRMsgImportFromBinaryArray(psMsg, bytes.data(), uint32_t(bytes.size())) ? "(read)"
                                                                                        : PXRGetLastError(psMsg);
    }

    PXRMsg *psMsg = nullptr;
    PXRStreamBuffer *psBuffer = nullptr;
    XML_Parser hParser = nullptr;
};

// The writer's messages used for the round trips: the seed corpus plus a binary-heavy one.
std::vector<std::string> sampleDocuments()
{
    // The corpus files come first, then one built message with two images of 120000 and 70000
    // bytes.
    std::vector<std::string> documents;
    for (const auto &path : corpusFiles())
        documents.push_back(readFile(path));
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgElement *psRoot = setRoot(psMsg, "anpr");
    setContent(addChildElement(psRoot, "image"), patternBytes(120000, 1));
    setContent(addChildElement(psRoot, "image"), patternBytes(70000, 2));
    documents.push_back(exportBytes(psMsg));
    PXRMsgDestroy(psMsg);
    return documents;
}

TEST_F(WireReader, CorpusHoldsValidDocuments)
{
    // At least five corpus files, and each imports without an error.
    EXPECT_GE(corpusFiles().size(), 5u);
    for (const std::string &document : sampleDocuments())
        EXPECT_EQ("(read)", importError(document));
}

TEST_F(WireReader, ReadsBackAnEqualTreeWhateverTheChunkSize)
{
    for (const std::string &document : sampleDocuments()) {
        // The in-memory import becomes the reference, and its re-export must equal the document,
        // so the write and read round trip is exact before chunked reads are compared with it.
        ASSERT_EQ("(read)", importError(document));
        PXRMsg *psExpected = PXRMsgCopy(psMsg);
        EXPECT_EQ(document, exportBytes(psExpected)) << "export of the imported message differs";
        for (uint32_t u32Chunk : {1u, 2u, 3u, 7u, 1000u, 4096u}) {
            ChunkSource source{document};
            source.u32Chunk = u32Chunk;
            ASSERT_EQ(0, read(&source)) << PXRGetLastError(psMsg) << " with chunks of " << u32Chunk;
            EXPECT_TRUE(sameTree(psExpected, psMsg)) << "chunks of " << u32Chunk;
            // Each document holds exactly one message, so a read that stops at its end leaves the
            // buffer empty.
            EXPECT_EQ(0u, psBuffer->u32Length);
            // Cleared so that the next chunk size reads into an empty message.
            PXRMsgClear(psMsg);
        }
        PXRMsgDestroy(psExpected);
    }
}

// A source that gives the first n bytes in one call and the rest in another.
struct SplitSource {
    // Shows the bytes without owning them; szPosition is where the next call starts.
    const std::string *pBytes;
    size_t szSplit;
    size_t szPosition;
};

int32_t readSplit(void *pDestination, uint32_t u32MaxLength, void *pUser)
{
    SplitSource *psSource = static_cast<SplitSource *>(pUser);
    // Before the split the end is the split point, so no call crosses it. For a 10-byte document
    // split at 4 with room for 4096 bytes, the calls give 4 bytes, then 6, then 0.
    size_t szEnd = psSource->szPosition < psSource->szSplit ? psSource->szSplit : psSource->pBytes->size();
    size_t szCopy = std::min<size_t>(u32MaxLength, szEnd - psSource->szPosition);
    memcpy(pDestination, psSource->pBytes->data() + psSource->szPosition, szCopy);
    psSource->szPosition += szCopy;
    return int32_t(szCopy);
}

TEST_F(WireReader, ReadsEveryDocumentSplitAtAnyByte)
{
    for (const auto &path : corpusFiles()) {
        std::string document = readFile(path);
        ASSERT_EQ("(read)", importError(document));
        PXRMsg *psExpected = PXRMsgCopy(psMsg);
        // Every split from 1 to size - 1, so each boundary between two bytes falls between two
        // reads once.
        for (size_t szSplit = 1; szSplit < document.size(); szSplit++) {
            SplitSource source{&document, szSplit, 0};
            ASSERT_EQ(0, PXRMsg_read(psMsg, &readSplit, &source, psBuffer, hParser))
                << path.filename() << " split at " << szSplit << ": " << PXRGetLastError(psMsg);
            ASSERT_TRUE(sameTree(psExpected, psMsg)) << path.filename() << " split at " << szSplit;
            PXRMsgClear(psMsg);
        }
        PXRMsgDestroy(psExpected);
    }
}

TEST_F(WireReader, MessagesBackToBackAreReadOneAfterTheOther)
{
    std::vector<std::string> documents = sampleDocuments();
    // UINT32_MAX lets the source hand over as much as the reader asks for, so several messages can
    // arrive in one read.
    for (uint32_t u32Chunk : {1u, 5u, UINT32_MAX}) {
        std::string all;
        for (const std::string &document : documents)
            all += document;
        ChunkSource source{all};
        source.u32Chunk = u32Chunk;
        // Each read must stop at its own message's end and keep the rest buffered for the next
        // read.
        for (const std::string &document : documents) {
            PXRMsgClear(psMsg);
            ASSERT_EQ(0, read(&source)) << PXRGetLastError(psMsg);
            EXPECT_EQ(document, exportBytes(psMsg));
        }
        EXPECT_EQ(0u, psBuffer->u32Length);
        // The source is drained completely and nothing is left in the buffer.
        EXPECT_EQ(all.size(), source.szPosition);
    }
}

// The four bytes of "NEXT" after each message must stay buffered, not be dropped. The third case
// is multipart, with a 2-byte part A.
TEST_F(WireReader, BytesAfterTheMessageStayInTheBuffer)
{
    for (const std::string &document :
         {kSingleHeader + "<msg><a/></msg>", kSingleHeader + "<msg/>",
          kMultiHeader + "<msg><a><xop:Include href=\"A\"/></a></msg>" + partHeader('A', 2) + "xy--MIME_boundary--"}) {
        ChunkSource source{document + "NEXT"};
        ASSERT_EQ(0, read(&source)) << PXRGetLastError(psMsg);
        ASSERT_EQ(4u, psBuffer->u32Length);
        EXPECT_EQ(0, memcmp("NEXT", PXRStreamBufferData(psBuffer), 4));
        // Emptied so that the next case starts with no leftover bytes.
        PXRStreamBufferClear(psBuffer);
    }
}

TEST_F(WireReader, XmlPartKeepsElementsAndAttributesOnly)
{
    // Text, the XML declaration and character references are read over but not kept.
    ASSERT_EQ("(read)", importError(kSingleHeader + "<?xml version=\"1.0\"?><msg>text<first a=\"1\" a2=\"&#9;\">"
                                                    "inner text<c/></first><second b=\"2\"/></msg>"));
    PXRMsgElement *psRoot = PXRMsgChild(psMsg);
    ASSERT_NE(nullptr, psRoot);
    EXPECT_STREQ("second", PXRMsgElementName(psRoot)); // the last element directly inside "msg" wins
    EXPECT_STREQ("2", PXRMsgElementAttributeValue(psRoot, "b"));
    // The root points back to the message that holds it.
    EXPECT_EQ(psMsg, PXRMsgElementMsg(psRoot));
}

// The inner <msg/> ends the XML part and is kept as a child of a. Whatever follows it,
// "</a></msg>", stays unread in the buffer.
TEST_F(WireReader, NestedMsgElementEndsTheXmlPart)
{
    ChunkSource source{kSingleHeader + "<msg><a><msg/></a></msg>"};
    ASSERT_EQ(0, read(&source));
    EXPECT_STREQ("a", PXRMsgElementName(PXRMsgChild(psMsg)));
    EXPECT_EQ(1u, PXRMsgElementChildCount(PXRMsgChild(psMsg), "msg"));
    EXPECT_EQ(std::string("</a></msg>"),
              std::string(reinterpret_cast<char *>(PXRStreamBufferData(psBuffer)), psBuffer->u32Length));
}

TEST_F(WireReader, ElementsBeforeMsgAreSkipped)
{
    // Reading starts at the msg element, and the envelope around it is ignored.
    ASSERT_EQ("(read)", importError(kSingleHeader + "<envelope><msg><a/></msg></envelope>"));
    EXPECT_STREQ("a", PXRMsgElementName(PXRMsgChild(psMsg)));
}

// Element a holds an XOP include for id A. kMultipartStart adds a multipart header with boundary
// MIME_boundary and a first part with no headers that carries this XML.
const std::string kXop = "<msg><a><xop:Include href=\"A\"/></a></msg>";
const std::string kMultipartStart =
    "MIME-Version: 1.0\r\nContent-Type: Multipart/Related;boundary=MIME_boundary;\r\n\r\n"
    "--MIME_boundary\r\n\r\n" +
    kXop;

std::string binaryPart(const std::string &headers, const std::string &bytes)
{
    // A boundary line, the headers, the blank line that ends them, then the bytes. The closing
    // boundary is the caller's to add.
    return "--MIME_boundary\r\n" + headers + "\r\n" + bytes;
}

struct ReadErrorCase {
    const char *pcszName;
    std::string bytes;
    std::string error;
};

// Each case gives its input and the exact last error. NotMime's error quotes only the start of the
// data. BoundaryOf125 and ContentIdOf64 go past the caps that LongestIdsAndBoundariesAreRead reads
// at. In SecondPartReusesTheId the second part has no Content-ID, and the error names A, whose
// include the first part already filled.
const ReadErrorCase kErrorCases[] = {
    {"NotMime", "HTTP/1.1 200 OK\r\nServer: x\r\n\r\n", "Invalid data received : HTTP/1.1 200 OK\r\nS"},
    {"NoBoundaryItem", "MIME-Version: 1.0\r\nContent-Type: Multipart/Related;type=x;\r\n\r\n", "Boundary not found!"},
    {"EmptyBoundary", "MIME-Version: 1.0\r\nContent-Type: Multipart/Related;boundary=;\r\n\r\n", "Boundary not found!"},
    {"BoundaryOf125",
     "MIME-Version: 1.0\r\nContent-Type: Multipart/Related;boundary=" + std::string(125, 'b') + ";\r\n\r\n",
     "Boundary too long"},
    {"ZeroContentLength",
     kMultipartStart + binaryPart("Content-ID: A;\r\nContent-Length: 0;\r\n", "") + "--MIME_boundary--",
     "Content allocation failed"},
    {"SecondPartReusesTheId",
     kMultipartStart + binaryPart("Content-ID: A;\r\nContent-Length: 1;\r\n", "x") +
         binaryPart("Content-Length: 1;\r\n", "y") + "--MIME_boundary--",
     "No Xop include defined in XML for this ID : A"},
    {"UnknownId", kMultipartStart + binaryPart("Content-ID: Q;\r\nContent-Length: 1;\r\n", "x"),
     "No Xop include defined in XML for this ID : Q"},
    {"NoContentLength", kMultipartStart + binaryPart("Content-ID: A;\r\n", "x"), "Content-Length was not defined"},
    {"NoContentId", kMultipartStart + binaryPart("Content-Length: 1;\r\n", "x"), "Content-ID was not defined"},
    {"NegativeContentLength", kMultipartStart + binaryPart("Content-ID: A;\r\nContent-Length: -1;\r\n", "x"),
     "Invalid Content-Length : -1;"},
    {"TextContentLength", kMultipartStart + binaryPart("Content-ID: A;\r\nContent-Length: 12ab;\r\n", "x"),
     "Invalid Content-Length : 12ab;"},
    {"EmptyContentLength", kMultipartStart + binaryPart("Content-ID: A;\r\nContent-Length: ;\r\n", "x"),
     "Invalid Content-Length : ;"},
    {"HugeContentLength",
     kMultipartStart + binaryPart("Content-ID: A;\r\nContent-Length: 99999999999999999999;\r\n", "x"),
     "Content-Length too large : 99999999999999999999;"},
    {"ContentLengthAboveTheCap", kMultipartStart + binaryPart("Content-ID: A;\r\nContent-Length: 134217729;\r\n", "x"),
     "Content-Length too large : 134217729;"},
    {"ContentLengthBeyondTheData",
     kMultipartStart + binaryPart("Content-ID: A;\r\nContent-Length: 100000;\r\n", "only a few bytes"),
     "Content-Length exceeds the data left (100000 bytes announced)"},
    {"EmptyContentId", kMultipartStart + binaryPart("Content-ID: ;\r\nContent-Length: 1;\r\n", "x"),
     "Content-ID was not defined"},
    {"ContentIdWithoutAnything", kMultipartStart + binaryPart("Content-ID: \r\nContent-Length: 1;\r\n", "x"),
     "Content-ID was not defined"},
    {"ContentIdOf64", kMultipartStart + binaryPart("Content-ID: " + std::string(64, 'i') + ";\r\n", "x"),
     "Content-ID too long"},
    {"NotABoundary", kMultipartStart + "--MIME_boundarX\r\n", "invalid data, was waiting for boundary"},
    {"BrokenXml", kSingleHeader + "<msg><a></b></msg>", "XML read error"},
    {"Truncated", kSingleHeader + "<msg><a/>", "Incomplete message: end of data"},
    {"TruncatedContent",
     "MIME-Version: 1.0\r\nContent-Type: Multipart/Related;boundary=MIME_boundary;\r\n\r\n--MIME_boundary\r\n\r\n" +
         kXop + binaryPart("Content-ID: A;\r\nContent-Length: 3;\r\n", "xyz"),
     "Incomplete message: end of data"},
    {"EndlessHeaderLine", "MIME-Version: 1.0\r\nX-Padding: " + std::string(PXR_MAX_HEADER_LINE, 'p'),
     "Header line too long"},
    {"TooDeep",
     [] {
         std::string xml;
         // One more nested <e> than PXR_MAX_DEPTH, left unclosed.
         for (int i = 0; i <= PXR_MAX_DEPTH; i++)
             xml += "<e>";
         return kSingleHeader + "<msg>" + xml;
     }(),
     "Element nesting too deep"},
};

class WireReaderErrors : public WireReader, public ::testing::WithParamInterface<ReadErrorCase>
{};

TEST_P(WireReaderErrors, FailsWithItsReason)
{
    EXPECT_EQ(GetParam().error, importError(GetParam().bytes));
    // The same failure whatever the chunks, and never a hang.
    ChunkSource source{GetParam().bytes};
    source.u32Chunk = 1;
    // The bound is the input's length, so a case that stops mid-message, such as Truncated, ends
    // with -1 instead of waiting for bytes that never come.
    EXPECT_EQ(-1, PXRMsg_readBounded(psMsg, &readChunk, &source, psBuffer, hParser, source.bytes.size()));
    EXPECT_EQ(GetParam().error, PXRGetLastError(psMsg));
}

INSTANTIATE_TEST_SUITE_P(Cases, WireReaderErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto &info) { return std::string(info.param.pcszName); });

TEST_F(WireReader, LongestIdsAndBoundariesAreRead)
{
    // An id and a boundary exactly at their caps. The XML part ends right before the binary part's
    // boundary, and the binary part carries "xy".
    std::string id(PXR_MAX_CONTENT_ID, 'i');
    std::string boundary(PXR_MAX_BOUNDARY, 'b');
    std::string document = "MIME-Version: 1.0\r\nContent-Type: Multipart/Related;boundary=" + boundary + ";\r\n\r\n--" +
                           boundary + "\r\n\r\n<msg><a><xop:Include href=\"" + id + "\"/></a></msg>--" + boundary +
                           "\r\nContent-ID: " + id + ";\r\nContent-Length: 2;\r\n\r\nxy--" + boundary + "--";
    ASSERT_EQ("(read)", importError(document));
    PXRMsgElement *psRoot = PXRMsgChild(psMsg);
    ASSERT_EQ(2u, PXRMsgElementContentSize(psRoot));
    EXPECT_EQ(0, memcmp("xy", PXRMsgElementContent(psRoot), 2));
    // The include element is replaced by the two content bytes on a.
    EXPECT_EQ(0u, PXRMsgElementChildCount(psRoot, nullptr)); // the include is gone
}

TEST_F(WireReader, ContentIdWithoutTerminatorIsKeptWhole)
{
    // Header values without the trailing ";" are still read: id A matches and the length 1 is
    // taken.
    std::string document =
        kMultipartStart + binaryPart("Content-ID: A\r\nContent-Length: 1\r\n", "x") + "--MIME_boundary--";
    ASSERT_EQ("(read)", importError(document));
    EXPECT_EQ(1u, PXRMsgElementContentSize(PXRMsgChild(psMsg)));
}

int32_t emptyRead(void *, uint32_t, void *pUser)
{
    // Counts its calls and reports end of data at once; the test shows a single call is enough to
    // end the import.
    ++*static_cast<int *>(pUser);
    return 0;
}

// Never ends: a start, then one text repeated for ever.
struct EndlessSource {
    std::string start;
    std::string repeated;
    size_t szPosition;
};

int32_t readEndless(void *pDestination, uint32_t u32MaxLength, void *pUser)
{
    EndlessSource *psSource = static_cast<EndlessSource *>(pUser);
    char *pcDestination = static_cast<char *>(pDestination);
    for (uint32_t i = 0; i < u32MaxLength; i++, psSource->szPosition++) {
        size_t szAt = psSource->szPosition;
        // Position 0 onward gives the start text, then repeated cyclically. With start "ab" and
        // repeated "x", position 5 gives 'x'.
        pcDestination[i] = szAt < psSource->start.size()
                               ? psSource->start[szAt]
                               : psSource->repeated[(szAt - psSource->start.size()) % psSource->repeated.size()];
    }
    // Always fills the whole request, so only the reader's own caps can end the read.
    return int32_t(u32MaxLength);
}

TEST_F(WireReader, EndlessXmlIsCutAtItsCaps)
{
    const struct {
        const char *pcszStart;
        const char *pcszRepeated;
        const char *pcszError;
    } cases[] = {
        {"<msg><a v=\"", "x", "XML token too long"},
        {"<msg><!--", "x", "XML token too long"},
        {"<msg><a>", "<b/>", "Too many elements"},
        {"<msg><a>", "text ", "XML part too large"},
    };
    // An attribute value and a comment each grow one token; repeated empty elements reach the
    // element count; text reaches the size cap of the XML part.
    for (const auto &endless : cases) {
        EndlessSource source{kSingleHeader + endless.pcszStart, endless.pcszRepeated, 0};
        EXPECT_EQ(0, PXRMsgImport(psMsg, &readEndless, &source));
        EXPECT_STREQ(endless.pcszError, PXRGetLastError(psMsg)) << endless.pcszStart;
    }
}

TEST_F(WireReader, ReadFunctionAtItsEndEndsTheRead)
{
    int iCalls = 0;
    EXPECT_EQ(0, PXRMsgImport(psMsg, &emptyRead, &iCalls));
    EXPECT_EQ(1, iCalls);
    EXPECT_STREQ("Incomplete message: end of data", PXRGetLastError(psMsg));
}

int32_t failingRead(void *, uint32_t, void *)
{
    return -5;
}

TEST_F(WireReader, FailingReadFunctionLeavesNoTextOfItsOwn)
{
    // A negative return from the read function fails the import with an empty last error. A null
    // read function or a null message also fails.
    EXPECT_EQ(0, PXRMsgImport(psMsg, &failingRead, nullptr));
    EXPECT_STREQ("", PXRGetLastError(psMsg));
    EXPECT_EQ(0, PXRMsgImport(psMsg, nullptr, nullptr));
    EXPECT_EQ(0, PXRMsgImport(nullptr, &failingRead, nullptr));
}

TEST_F(WireReader, ImportReplacesWhatTheMessageHeld)
{
    setRoot(psMsg, "old");
    // An import with no root clears the root the message held before.
    ASSERT_EQ("(read)", importError(kSingleHeader + "<msg></msg>"));
    EXPECT_EQ(nullptr, PXRMsgChild(psMsg));
    PXRMsgSetReadOnly(psMsg, 1);
    // A read-only message refuses the import and keeps its tree.
    EXPECT_EQ("Message is read only", importError(kSingleHeader + "<msg></msg>"));
}

// A message whose contents are read keeps them whatever happens to the others: the blocks of a
// destroyed message serve the next one, never one still alive.
TEST_F(WireReader, ContentsStayWithTheirMessageAndBlocksOfADestroyedOneServeTheNext)
{
    // Emptying the shelf first keeps blocks freed by earlier tests out of the comparison.
    PXRMsg_emptyContentShelf();
    PXRMsg *psSource = PXRMsgCreate();
    PXRMsgElement *psRoot = setRoot(psSource, "anpr");
    setContent(addChildElement(psRoot, "plateImage"), patternBytes(150000, 1));
    setContent(addChildElement(psRoot, "context"), patternBytes(90000, 2));
    setContent(addChildElement(psRoot, "small"), patternBytes(300, 3));
    const std::string document = exportBytes(psSource);
    // Collects the content address of each child of the root, in order.
    auto contents = [](PXRMsg *psRead) {
        std::vector<const void *> vContents;
        for (PXRMsgElement *e = PXRMsgElementFirstChild(PXRMsgChild(psRead), nullptr); e;
             e = PXRMsgElementNextChild(PXRMsgChild(psRead), e, nullptr))
            vContents.push_back(PXRMsgElementContent(e));
        return vContents;
    };
    PXRMsg *psGone = PXRMsgCreate();
    ASSERT_EQ(1, PXRMsgImportFromBinaryArray(psMsg, document.data(), uint32_t(document.size())));
    ASSERT_EQ(1, PXRMsgImportFromBinaryArray(psGone, document.data(), uint32_t(document.size())));
    const std::vector<const void *> vGone = contents(psGone);
    PXRMsgDestroy(psGone);
    PXRMsg *psNext = PXRMsgCreate();
    ASSERT_EQ(1, PXRMsgImportFromBinaryArray(psNext, document.data(), uint32_t(document.size())));
    const std::vector<const void *> vNext = contents(psNext);
    // The 150000- and 90000-byte blocks of the destroyed message are reused by the next one; the
    // 300-byte content is not compared.
    EXPECT_EQ(vGone[0], vNext[0]);
    EXPECT_EQ(vGone[1], vNext[1]);
    // psMsg stayed alive throughout, and its contents still match, so its blocks were not handed
    // on.
    EXPECT_TRUE(sameTree(psSource, psMsg));
    EXPECT_TRUE(sameTree(psSource, psNext));
    // A copy owns its own blocks.
    PXRMsg *psCopy = PXRMsgCopy(psNext);
    PXRMsgDestroy(psNext);
    // The copy still matches after its source is destroyed.
    EXPECT_TRUE(sameTree(psSource, psCopy));
    PXRMsgDestroy(psCopy);
    PXRMsgDestroy(psSource);
}

#if defined(__SANITIZE_ADDRESS__)
// Set by GCC's __SANITIZE_ADDRESS__ or by Clang's address_sanitizer feature.
#define WIRE_READER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WIRE_READER_ASAN 1
#endif
#endif

// A shelved block is not freed, yet reading a released content must still be caught.
TEST(WireReaderShelf, ReadingAReleasedLargeContentIsReportedUnderAddressSanitizer)
{
#ifndef WIRE_READER_ASAN
    GTEST_SKIP() << "only AddressSanitizer reports it";
#else
    // The threadsafe style re-runs the test binary in the child process, which suits a process
    // where other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A 200000-byte content is released through the clear callback and then read at index 100. The
    // shelved block is poisoned rather than freed, so AddressSanitizer reports use-after-poison.
    EXPECT_DEATH(
        {
            uint8_t *pu8Content = PXRMsg_allocContent(200000);
            pu8Content[0] = 1;
            PXRMsg_dataClearCallback(pu8Content, nullptr);
            volatile uint8_t u8Read = pu8Content[100];
            (void)u8Read;
        },
        "use-after-poison");
#endif
}

TEST_F(WireReader, StreamBufferCompactsOnlyPastItsThresholdsAndGrowsOnDemand)
{
    ChunkSource source{std::string(200000, 'x')};
    // 25000 bytes are read in. The first consume of 19941 keeps the start where it is, below the
    // threshold.
    ASSERT_EQ(0, PXRStreamBufferReadWithCallback(psBuffer, &readChunk, &source, 25000));
    PXRStreamBufferConsume(psBuffer, 19941);
    EXPECT_EQ(19941u, psBuffer->u32Start);
    // 24951 bytes consumed in all puts the start past 20000, so the 49 bytes left move to the
    // front.
    PXRStreamBufferConsume(psBuffer, 5010);
    EXPECT_EQ(0u, psBuffer->u32Start); // 49 left past 20000: moved to the front
    EXPECT_EQ(49u, psBuffer->u32Length);
    EXPECT_EQ(-1, PXRStreamBufferFind(psBuffer, "x", 1, 50));
    EXPECT_EQ(3, PXRStreamBufferFind(psBuffer, "x", 1, 3));
    ASSERT_EQ(0, PXRStreamBufferReadWithCallback(psBuffer, &readChunk, &source, 60000));
    // A 60000-byte read on top of 49 bytes makes the capacity 10 bytes more than the length.
    EXPECT_EQ(60049u + 10, psBuffer->u32Capacity);
    EXPECT_EQ(60049u, psBuffer->u32Length);
    PXRStreamBufferConsume(psBuffer, 30001);
    // The start at 30001 is past 30000, so the data moves to the front before the read, and a
    // request of 0 still brings in 1024 bytes: 60049 - 30001 + 1024 = 31072.
    ASSERT_EQ(0, PXRStreamBufferReadWithCallback(psBuffer, &readChunk, &source, 0));
    EXPECT_EQ(0u, psBuffer->u32Start); // past 30000 before a read: moved to the front
    EXPECT_EQ(60049u - 30001 + 1024, psBuffer->u32Length);
}

// ---- socket source ----

class WireSocketReader : public WireReader
{
protected:
    void SetUp() override
    {
        WireReader::SetUp();
        // Each test has its own connected pair, and readSocket reads from its client end.
        ASSERT_TRUE(pair.open());
    }
    int readSocket(uint32_t u32TimeoutMs, PXRMsg_ProgressFunction rProgress = nullptr, void *pUser = nullptr)
    {
        return PXRMsg_readFromSocket2(psMsg, pair.psClient, u32TimeoutMs, psBuffer, hParser, rProgress, pUser);
    }
    LoopbackPair pair;
};

TEST_F(WireSocketReader, ReadsMessagesSentInPiecesAndBackToBack)
{
    std::vector<std::string> documents = sampleDocuments();
    std::string all;
    for (const std::string &document : documents)
        all += document;
    // 997-byte writes put message boundaries in the middle of writes. The sender has its own
    // thread, so its writes can go on while the reader drains the socket.
    std::thread sender([&] {
        for (size_t i = 0; i < all.size(); i += 997)
            pair.send(all.substr(i, 997));
    });
    for (const std::string &document : documents) {
        PXRMsgClear(psMsg);
        ASSERT_EQ(0, readSocket(10000)) << PXRGetLastError(psMsg);
        EXPECT_EQ(document, exportBytes(psMsg));
    }
    sender.join();
}

// Each document in one write, so that what is read ahead with the headers ends anywhere in a
// content: contents shorter and longer than a read, and empty ones.
TEST_F(WireSocketReader, ReadsWholeDocumentsBackToBackWhateverTheirContentSizes)
{
    std::string all;
    std::vector<PXRMsg *> vSent;
    // Each message holds two images, of the size and the size plus 7, around an empty element. The
    // seed differs for each size.
    for (size_t szSize : {size_t(1), size_t(4000), size_t(4096), size_t(20000), size_t(70000), size_t(150000)}) {
        PXRMsg *psSent = PXRMsgCreate();
        PXRMsgElement *psRoot = setRoot(psSent, "anpr");
        setContent(addChildElement(psRoot, "image"), patternBytes(szSize, unsigned(szSize)));
        addChildElement(psRoot, "empty");
        setContent(addChildElement(psRoot, "image"), patternBytes(szSize + 7, 3));
        vSent.push_back(psSent);
        all += exportBytes(psSent);
    }
    std::thread sender([&] { pair.send(all); });
    for (PXRMsg *psSent : vSent) {
        PXRMsgClear(psMsg);
        ASSERT_EQ(0, readSocket(10000)) << PXRGetLastError(psMsg);
        EXPECT_TRUE(sameTree(psSent, psMsg));
    }
    sender.join();
    for (PXRMsg *psSent : vSent)
        PXRMsgDestroy(psSent);
}

TEST_F(WireSocketReader, SilentPeerTimesOut)
{
    uint32_t u32Start = SA_GetTickMs();
    // A time-out returns 1, apart from errors at -1. The 190 ms check leaves room for the tick's
    // granularity.
    EXPECT_EQ(1, readSocket(200));
    EXPECT_GE(SA_GetTickMs() - u32Start, 190u);
    EXPECT_STREQ("Socket timeouted", PXRGetLastError(psMsg));
}

TEST_F(WireSocketReader, PeerClosingMidMessageFails)
{
    ASSERT_TRUE(pair.send(kSingleHeader + "<msg><a"));
    pair.closePeer();
    EXPECT_EQ(-1, readSocket(5000));
    // Only the prefix is compared, since the socket error code that follows can vary.
    EXPECT_EQ(0u, std::string(PXRGetLastError(psMsg)).find("Unable to read binary data (socket error "));
}

TEST_F(WireSocketReader, MalformedInputFailsWithItsReason)
{
    for (const ReadErrorCase &error : kErrorCases) {
        // Only the first case with this error, NoContentId, goes over the socket, and the test
        // then returns.
        if (error.error == "Content-ID was not defined") {
            ASSERT_TRUE(pair.send(error.bytes));
            EXPECT_EQ(-1, readSocket(5000));
            EXPECT_EQ(error.error, PXRGetLastError(psMsg)) << error.pcszName;
            return;
        }
    }
}

int countSlices(void *pUser)
{
    // Lets the read go on for 99 slices and stops it at the 100th call.
    return ++*static_cast<int *>(pUser) < 100;
}

int refuseSlices(void *)
{
    // Stops the read at its first slice.
    return 0;
}

TEST_F(WireSocketReader, ProgressFunctionSeesEachSliceAndCanInterrupt)
{
    PXRMsg *psLarge = PXRMsgCreate();
    setContent(setRoot(psLarge, "file"), patternBytes(700000));
    std::string document = exportBytes(psLarge);
    // The 700000-byte message is sent twice: the first copy is read to the end, the second is
    // interrupted.
    std::thread sender([&] { pair.send(document + document); });
    int iSlices = 0;
    ASSERT_EQ(0, readSocket(10000, &countSlices, &iSlices)) << PXRGetLastError(psMsg);
    EXPECT_TRUE(sameTree(psLarge, psMsg));
    // The first read finished in fewer than 100 slices, or countSlices would have stopped it; it
    // still took at least 2.
    EXPECT_GE(iSlices, 2);
    // Refusing the first slice ends the second read with -1.
    EXPECT_EQ(-1, readSocket(10000, &refuseSlices, nullptr));
    EXPECT_STREQ("interrupted", PXRGetLastError(psMsg));
    sender.join();
    PXRMsgDestroy(psLarge);
}

} // namespace
