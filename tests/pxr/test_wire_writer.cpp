// The wire writer: exact bytes of single-part and multipart documents, escaping, the
// content table, pool limits, socket slices and the export entry points.
#include "wire_test_support.h"

#include <thread>

using namespace wire;

namespace {

class WireWriter : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        psMsg = PXRMsgCreate();
    }
    void TearDown() override
    {
        PXRMsgDestroy(psMsg);
        LibraryTest::TearDown();
    }
    PXRMsg *psMsg = nullptr;
};

TEST_F(WireWriter, HeaderTextsHaveTheirFixedLengths)
{
    // The single header is 19 bytes of MIME-Version line, 32 of Content-Type line and 2 of blank
    // line, 53 in all.
    EXPECT_EQ(53u, kSingleHeader.size());
    EXPECT_EQ(133u, kMultiHeader.size());
    // The part header has 106 fixed bytes before the id, the one id letter, 19 bytes of
    // ";\r\nContent-Length: ", one digit for the length 5 and the 5 closing bytes ";\r\n\r\n".
    EXPECT_EQ(106u + 1 + 19 + 1 + 5, partHeader('A', 5).size());
}

TEST_F(WireWriter, EmptyMessageIsHeaderAndEmptyMsgElement)
{
    // A message without a root still writes a msg element, as an open and close pair rather than a
    // self-closed tag.
    EXPECT_EQ(kSingleHeader + "<msg></msg>", exportBytes(psMsg));
}

// Single-part documents: the tree built by each case and the exact XML part expected.
struct XmlCase {
    const char *pcszName;
    void (*rBuild)(PXRMsg *);
    const char *pcszXml;
};

// Together the rows show that childless elements self-close, attributes keep the order they were
// set rather than sorted order, the five XML specials become entity references, tab, LF and CR
// become numeric references, and UTF-8 bytes pass through untouched.
const XmlCase kXmlCases[] = {
    {"RootWithoutAnything", [](PXRMsg *m) { setRoot(m, "getXSD"); }, "<msg><getXSD/></msg>"},
    {"AttributesInOrder",
     [](PXRMsg *m) {
         PXRMsgElement *r = setRoot(m, "config");
         PXRMsgElementSetAttribute(r, "b", "2");
         PXRMsgElementSetAttribute(r, "a", "1");
     },
     "<msg><config b=\"2\" a=\"1\"/></msg>"},
    {"ValueEscaping", [](PXRMsg *m) { PXRMsgElementSetAttribute(setRoot(m, "e"), "v", "a\"b&c'd<e>f"); },
     "<msg><e v=\"a&quot;b&amp;c&apos;d&lt;e&gt;f\"/></msg>"},
    {"TabLineFeedAndCarriageReturnAsReferences",
     [](PXRMsg *m) { PXRMsgElementSetAttribute(setRoot(m, "e"), "v", "1\t2\n3\r4"); },
     "<msg><e v=\"1&#9;2&#10;3&#13;4\"/></msg>"},
    {"NestedChildrenWithoutWhiteSpace",
     [](PXRMsg *m) {
         PXRMsgElement *r = setRoot(m, "a");
         PXRMsgElement *b = addChildElement(r, "b");
         addChildElement(b, "c");
         PXRMsgElementSetAttribute(addChildElement(r, "d"), "id", "1");
     },
     "<msg><a><b><c/></b><d id=\"1\"/></a></msg>"},
    {"Utf8PassesUnchanged", [](PXRMsg *m) { PXRMsgElementSetAttribute(setRoot(m, "e"), "v", "\xC3\xA9t\xC3\xA9"); },
     "<msg><e v=\"\xC3\xA9t\xC3\xA9\"/></msg>"},
};

class WireWriterXml : public WireWriter, public ::testing::WithParamInterface<XmlCase>
{};

TEST_P(WireWriterXml, WritesTheExactSinglePartDocument)
{
    GetParam().rBuild(psMsg);
    EXPECT_EQ(kSingleHeader + GetParam().pcszXml, exportBytes(psMsg));
}

INSTANTIATE_TEST_SUITE_P(Cases, WireWriterXml, ::testing::ValuesIn(kXmlCases),
                         [](const auto &info) { return std::string(info.param.pcszName); });

// With a content the document switches to the multipart header, and the element's xop:Include
// comes before its own children. The raw bytes, including NUL and CRLF, follow the part header
// unescaped, and the closing boundary follows the last content with no CRLF between them.
TEST_F(WireWriter, ContentBecomesAnXopPartAfterTheXml)
{
    PXRMsgElement *psRoot = setRoot(psMsg, "image");
    PXRMsgElementSetAttribute(psRoot, "w", "2");
    setContent(psRoot, std::string("\x00\x01\r\n", 4));
    addChildElement(psRoot, "x");
    std::string expected = kMultiHeader + "<msg><image w=\"2\"><xop:Include href=\"A\"/><x/></image></msg>" +
                           partHeader('A', 4) + std::string("\x00\x01\r\n", 4) + "--MIME_boundary--";
    EXPECT_EQ(expected, exportBytes(psMsg));
}

// Letters are given in document order, so the outer element takes A before its child takes B, and
// the parts are written in that same order.
TEST_F(WireWriter, ContentLettersFollowDocumentOrderOuterFirst)
{
    PXRMsgElement *psOuter = setRoot(psMsg, "outer");
    setContent(psOuter, "OUT");
    PXRMsgElement *psInner = addChildElement(psOuter, "inner");
    setContent(psInner, "IN");
    std::string expected =
        kMultiHeader + "<msg><outer><xop:Include href=\"A\"/><inner><xop:Include href=\"B\"/></inner></outer></msg>" +
        partHeader('A', 3) + "OUT" + partHeader('B', 2) + "IN" + "--MIME_boundary--";
    EXPECT_EQ(expected, exportBytes(psMsg));
}

// The last of the PXR_MAX_CONTENTS children, at i = 14, holds 'a' + 14 = 'o' and takes letter O,
// with a part header of length 1.
TEST_F(WireWriter, FifteenContentsTakeLettersAToO)
{
    PXRMsgElement *psRoot = setRoot(psMsg, "r");
    for (int i = 0; i < PXR_MAX_CONTENTS; i++)
        setContent(addChildElement(psRoot, "c"), std::string(1, char('a' + i)));
    std::string bytes = exportBytes(psMsg);
    EXPECT_NE(std::string::npos, bytes.find("<c><xop:Include href=\"O\"/></c></r></msg>"));
    EXPECT_NE(std::string::npos, bytes.find(partHeader('O', 1) + "o--MIME_boundary--"));
}

// Export callback that accepts every chunk and counts the calls, so a test can prove that no byte
// was handed out.
int countCalls(const void *, uint32_t, void *pUser)
{
    ++*static_cast<int *>(pUser);
    return 1;
}

// The loop runs PXR_MAX_CONTENTS + 1 times; the limit is checked before any output, so the
// callback is never called.
TEST_F(WireWriter, SixteenContentsAreRefusedAndNothingIsWritten)
{
    PXRMsgElement *psRoot = setRoot(psMsg, "r");
    for (int i = 0; i <= PXR_MAX_CONTENTS; i++)
        setContent(addChildElement(psRoot, "c"), "x");
    int iCalls = 0;
    EXPECT_EQ(0, PXRMsgExport(psMsg, &countCalls, &iCalls));
    EXPECT_EQ(0, iCalls);
    EXPECT_STREQ("Too many binary contents (at most 15)", PXRGetLastError(psMsg));
}

// Control characters other than tab, LF and CR are refused before writing, and the error names the
// byte and the element/attribute pair.
TEST_F(WireWriter, OtherControlCharactersAreRefusedWithTheirPlace)
{
    PXRMsgElementSetAttribute(setRoot(psMsg, "e"), "v", "a\x01z");
    int iCalls = 0;
    EXPECT_EQ(0, PXRMsgExport(psMsg, &countCalls, &iCalls));
    EXPECT_EQ(0, iCalls);
    EXPECT_STREQ("Invalid control character 0x01 in attribute value (e/v)", PXRGetLastError(psMsg));
}

// A root with one attribute whose value makes the XML part exactly u32XmlBytes long.
void buildXmlOfSize(PXRMsg *psMsg, size_t szXmlBytes)
{
    // The frame without the value is 20 bytes, so 65536 needs a value of 65516 'x'; szXmlBytes
    // must be at least 20.
    const size_t szFrame = std::string("<msg><a v=\"\"/></msg>").size();
    PXRMsgElementSetAttribute(setRoot(psMsg, "a"), "v", std::string(szXmlBytes - szFrame, 'x').c_str());
}

// The two pools are created with last argument 0 and 1, and each is released in the destructor, so
// every Pools object lasts exactly one scope.
struct Pools {
    SA_Pool psBuffers = nullptr;
    SA_Pool psDetached = nullptr;
    Pools(uint32_t u32Buffers, uint32_t u32Detached)
    {
        PXRMsg_createBufferPool(&psBuffers, u32Buffers, 0);
        PXRMsg_createBufferPool(&psDetached, u32Detached, 1);
    }
    ~Pools()
    {
        PXRMsg_releaseBufferPool(&psBuffers);
        PXRMsg_releaseBufferPool(&psDetached);
    }
};

// The buffer list is flushed only when the write into it succeeded, with UINT32_MAX as the slice
// so no item is split. The lambda moves the user pointer to appendToString's last place. The list
// is released on both paths, which returns the pooled items.
int build(PXRMsg *psMsg, Pools &pools, std::string *pBytes)
{
    PXRList *psList = PXRListCreate();
    int iResult = PXRMsg_writeToBufferList(psMsg, psList, pools.psBuffers, pools.psDetached);
    if (iResult)
        PXRMsg_writeBufferList(
            psList, UINT32_MAX, [](void *p, const void *d, uint32_t n) { return appendToString(d, n, p); }, pBytes);
    PXRMsg_releaseBufferList(psList);
    PXRListDestroy(psList);
    return iResult;
}

// Collects every trace as "level text"; keepTrace returns 0 for each.
std::vector<std::string> g_traces;

int keepTrace(PXR *, int iLevel, const char *pcszText, void *)
{
    g_traces.push_back(std::to_string(iLevel) + " " + pcszText);
    return 0;
}

// Without a content the output is the single header plus the XML, with no closing boundary: 53 +
// 65536 bytes.
TEST_F(WireWriter, ConnectionPoolsCarryAtMost65536BytesOfXml)
{
    Pools pools(PXR_CONNECTION_BUFFER_ITEMS, PXR_CONNECTION_BUFFER_ITEMS);
    buildXmlOfSize(psMsg, 65536);
    std::string bytes;
    ASSERT_EQ(1, build(psMsg, pools, &bytes));
    EXPECT_EQ(53u + 65536u, bytes.size());

    buildXmlOfSize(psMsg, 65537);
    std::string refused;
    // The trace function is set only around the refused build, so g_traces holds that build's
    // single trace line.
    PXRSetTraceFunction(&keepTrace, nullptr);
    EXPECT_EQ(0, build(psMsg, pools, &refused));
    PXRSetTraceFunction(nullptr, nullptr);
    EXPECT_STREQ("Pool is empty", PXRGetLastError(psMsg));
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(std::vector<std::string>{"7 [Export]No more buffer available (2)"}, g_traces);

    // Every item went back: the pools still serve a full-size message.
    buildXmlOfSize(psMsg, 65536);
    EXPECT_EQ(1, build(psMsg, pools, &bytes));
}

TEST_F(WireWriter, PartHeadersCountAgainstThePoolButContentsDoNot)
{
    // Two pooled items: the XML with the first part header, then the closing boundary.
    Pools pools(2, 4);
    PXRMsgElement *psRoot = setRoot(psMsg, "r");
    setContent(psRoot, patternBytes(100000));
    std::string bytes;
    EXPECT_EQ(1, build(psMsg, pools, &bytes));
    // Output built from the pools matches PXRMsgExport byte for byte.
    EXPECT_EQ(exportBytes(psMsg), bytes);

    // A second content brings a second part header, which needs a third item from the two-item
    // pool.
    setContent(addChildElement(psRoot, "second"), "x");
    std::string refused;
    EXPECT_EQ(0, build(psMsg, pools, &refused));
    EXPECT_STREQ("Pool is empty", PXRGetLastError(psMsg));
    EXPECT_TRUE(refused.empty());
}

// The size asked before sending is the connection writer's own verdict, with the bytes of the
// whole document, however far past the connection's blocks it goes; contents count in bytes only.
TEST_F(WireWriter, ConnectionSizeIsTheConnectionWritersVerdictWithTheDocumentsBytes)
{
    const struct {
        const char *name;
        size_t szXml;
        size_t szContent;
    } cases[] = {
        {"XML filling every block", 65536, 0},
        {"one byte more", 65537, 0},
        {"far past the export's blocks too", 3 * 524288 + 7, 0},
        {"a large content beside little XML", 200, 600000},
        {"a large content beside too much XML", 70000, 600000},
    };
    // Each case gets fresh pools, so an earlier case cannot drain them. The size is checked
    // against a build with 8192 buffer items, which takes every case, even the ones the connection
    // pools refuse.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        buildXmlOfSize(psMsg, c.szXml);
        if (c.szContent > 0)
            setContent(PXRMsgChild(psMsg), patternBytes(c.szContent));
        Pools pools(PXR_CONNECTION_BUFFER_ITEMS, PXR_CONNECTION_BUFFER_ITEMS);
        std::string written;
        const int iWriterTakesIt = build(psMsg, pools, &written);
        uint64_t u64Bytes = 0;
        EXPECT_EQ(iWriterTakesIt, PXRMsgConnectionSize(psMsg, &u64Bytes));
        Pools unbounded(8192, PXR_CONNECTION_BUFFER_ITEMS);
        std::string whole;
        ASSERT_EQ(1, build(psMsg, unbounded, &whole));
        EXPECT_EQ(whole.size(), u64Bytes);
        // Asking the size leaves no error text, even in the cases the connection writer would
        // refuse.
        EXPECT_STREQ("", PXRGetLastError(psMsg));
    }
    // A null message gives -1, set apart from the 0 of a refused size.
    EXPECT_EQ(-1, PXRMsgConnectionSize(nullptr, nullptr));
    PXRMsgElementSetAttribute(setRoot(psMsg, "a"), "v", "bell\a");
    // Set to 1 beforehand to prove that a failure writes 0 into the output.
    uint64_t u64Bytes = 1;
    EXPECT_EQ(-1, PXRMsgConnectionSize(psMsg, &u64Bytes));
    EXPECT_EQ(0u, u64Bytes);
    EXPECT_STREQ("Invalid control character 0x07 in attribute value (a/v)", PXRGetLastError(psMsg));
}

TEST_F(WireWriter, ExportCarriesAtMost524288BytesOfXml)
{
    // Export carries 524288 bytes of XML, and one byte more fails before any call, with the same
    // "Pool is empty" error as the connection pools.
    buildXmlOfSize(psMsg, 524288);
    EXPECT_EQ(53u + 524288u, exportBytes(psMsg).size());
    buildXmlOfSize(psMsg, 524289);
    int iCalls = 0;
    EXPECT_EQ(0, PXRMsgExport(psMsg, &countCalls, &iCalls));
    EXPECT_EQ(0, iCalls);
    EXPECT_STREQ("Pool is empty", PXRGetLastError(psMsg));
}

TEST_F(WireWriter, LargeContentsGoOutIn256000ByteSlices)
{
    setContent(setRoot(psMsg, "r"), patternBytes(600000));
    Pools pools(PXR_CONNECTION_BUFFER_ITEMS, PXR_CONNECTION_BUFFER_ITEMS);
    PXRList *psList = PXRListCreate();
    ASSERT_EQ(1, PXRMsg_writeToBufferList(psMsg, psList, pools.psBuffers, pools.psDetached));
    std::vector<uint32_t> writes;
    PXRMsg_writeBufferList(
        psList, PXR_SOCKET_SLICE,
        [](void *p, const void *, uint32_t n) {
            static_cast<std::vector<uint32_t> *>(p)->push_back(n);
            return 1;
        },
        &writes);
    PXRMsg_releaseBufferList(psList);
    PXRListDestroy(psList);
    // Header, XML with the part header, the content in three slices, the closing boundary.
    std::string xmlAndPart = "<msg><r><xop:Include href=\"A\"/></r></msg>" + partHeader('A', 600000);
    // The header and the XML go out in separate writes, with the part header joined to the XML.
    // The 600000-byte content splits as 256000 + 256000 + 88000, and the closing
    // "--MIME_boundary--" is 17 bytes.
    std::vector<uint32_t> expected = {133, uint32_t(xmlAndPart.size()), 256000, 256000, 88000, 17};
    EXPECT_EQ(expected, writes);
}

TEST_F(WireWriter, SocketReceivesExactlyTheExportedBytes)
{
    PXRMsgElement *psRoot = setRoot(psMsg, "anpr");
    PXRMsgElementSetAttribute(psRoot, "plate", "AB-123-CD");
    setContent(addChildElement(psRoot, "image"), patternBytes(300000));
    std::string expected = exportBytes(psMsg);
    LoopbackPair pair;
    ASSERT_TRUE(pair.open());
    std::string received;
    // The reader drains the peer while the writer runs, so the 300000-byte content cannot stall on
    // a full socket buffer.
    std::thread reader([&] { received = pair.receiveAll(); });
    Pools pools(PXR_CONNECTION_BUFFER_ITEMS, PXR_CONNECTION_BUFFER_ITEMS);
    EXPECT_EQ(1, PXRMsg_writeToSocket(psMsg, pair.psClient, pools.psBuffers, pools.psDetached));
    // Closing the client makes recv return 0, which ends receiveAll and lets the join finish.
    SA_CloseSocket(&pair.psClient);
    reader.join();
    // Compared with == so that a mismatch prints only the two sizes, not megabytes of bytes.
    EXPECT_TRUE(received == expected) << received.size() << " bytes instead of " << expected.size();
}

TEST_F(WireWriter, FailedSocketWriteGivesZero)
{
    setContent(setRoot(psMsg, "r"), patternBytes(4 * 1024 * 1024));
    LoopbackPair pair;
    ASSERT_TRUE(pair.open());
    // The peer is gone before writing starts, so sending the 4 MiB content fails and the writer
    // reports 0.
    pair.closePeer();
    Pools pools(PXR_CONNECTION_BUFFER_ITEMS, PXR_CONNECTION_BUFFER_ITEMS);
    EXPECT_EQ(0, PXRMsg_writeToSocket(psMsg, pair.psClient, pools.psBuffers, pools.psDetached));
}

TEST_F(WireWriter, BinaryArrayTakesTheDocumentOnlyWhenItFits)
{
    setContent(setRoot(psMsg, "r"), patternBytes(1000));
    std::string expected = exportBytes(psMsg);
    std::vector<uint8_t> small(100);
    // A too-small array is refused through the callback path and gives 0, not a partial length.
    EXPECT_EQ(0u, PXRMsgExportToBinaryArray(psMsg, small.data(), uint32_t(small.size())));
    EXPECT_STREQ("Error in export callback", PXRGetLastError(psMsg));
    std::vector<uint8_t> exact(expected.size());
    ASSERT_EQ(expected.size(), PXRMsgExportToBinaryArray(psMsg, exact.data(), uint32_t(exact.size())));
    EXPECT_TRUE(std::string(exact.begin(), exact.end()) == expected);
    // A successful export clears the error text left by the refused one.
    EXPECT_STREQ("", PXRGetLastError(psMsg));
}

TEST_F(WireWriter, RefusingCallbackStopsTheExport)
{
    setContent(setRoot(psMsg, "r"), "abc");
    int iCalls = 0;
    // Accepts the first call and refuses the second; the export stops right there, so the count is
    // exactly 2.
    auto refuseSecond = [](const void *, uint32_t, void *pUser) { return ++*static_cast<int *>(pUser) < 2 ? 1 : 0; };
    EXPECT_EQ(0, PXRMsgExport(psMsg, refuseSecond, &iCalls));
    EXPECT_EQ(2, iCalls);
    EXPECT_STREQ("Error in export callback", PXRGetLastError(psMsg));
    EXPECT_EQ(0, PXRMsgExport(nullptr, &countCalls, &iCalls));
}

// The read-only flag does not stop export.
TEST_F(WireWriter, ReadOnlyMessagesExportToo)
{
    setRoot(psMsg, "keep-alive");
    PXRMsgSetReadOnly(psMsg, 1);
    EXPECT_EQ(kSingleHeader + "<msg><keep-alive/></msg>", exportBytes(psMsg));
}

} // namespace
