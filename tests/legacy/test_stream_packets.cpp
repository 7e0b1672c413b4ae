// Reception and dispatch of stream packets without sockets: the sensor's bytes come from a
// buffer, entries are dispatched on the test's thread, callbacks record what they got.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "KgvBlocks.h"
#include "LegacyTestSupport.h"
#include "SA_Internal.h"
#include "Lumatrek_Channel.h"
#include "Lumatrek_Stream.h"

using kgvsim::Block;
using kgvsim::fourcc;
using kgvsim::packet;

namespace {

// Records what each callback received, in arrival order. Events and recognitions are kept as the
// pointers delivered and released in TearDown. Speeds are copied by value, and inputs are kept as
// state and time pairs.
struct Seen {
    std::vector<std::pair<uint32_t, std::string>> configs; // type, then the block's first bytes
    std::vector<uint32_t> exTypes;
    std::vector<LumatrekEvent *> events;
    std::vector<LumatrekRecognition *> recognitions;
    std::vector<LumatrekSpeed> speeds;
    std::vector<std::pair<int32_t, uint32_t>> inputs;
};

// Copies the first 64 bytes of the block into a string, zeros included, so tests can compare text
// that ends in or holds a NUL.
void onPacketConfig(LumatrekHandle *, LumatrekConfigRecord *psRecord, void *pUser)
{
    static_cast<Seen *>(pUser)->configs.emplace_back(
        psRecord->u32Type, std::string(reinterpret_cast<const char *>(&psRecord->uBlock), 64));
}
// Keeps only the type, because the extended callback's records are checked by type alone.
void onConfigEx(LumatrekHandle *, LumatrekConfigRecord *psRecord, void *pUser)
{
    static_cast<Seen *>(pUser)->exTypes.push_back(psRecord->u32Type);
}
void onPacketEvent(LumatrekHandle *, LumatrekEvent *psEvent, void *pUser)
{
    static_cast<Seen *>(pUser)->events.push_back(psEvent);
}
void onRecognition(LumatrekHandle *, LumatrekRecognition *psRecord, void *pUser)
{
    static_cast<Seen *>(pUser)->recognitions.push_back(psRecord);
}
void onSpeed(LumatrekHandle *, LumatrekSpeed *psSpeed, void *pUser)
{
    static_cast<Seen *>(pUser)->speeds.push_back(*psSpeed);
}
void onInput(LumatrekHandle *, int32_t i32State, uint32_t u32Time, void *pUser)
{
    static_cast<Seen *>(pUser)->inputs.emplace_back(i32State, u32Time);
}

// Builds a recognition payload: a 64-byte header, then the image bytes, then the extension block
// when bExtension is set. The word at offset 60 carries LT_EXTENSION_MARK only in that case, and
// it tells reception that an extension follows the image. The recognition test reads the values
// back: 1000 at offset 0 as u32SensorTime, 77 at 8 as u32Session, 2 at byte 39 as u32PlateSource
// and 88 at 56 as u32Reliability.
std::string recognitionPayload(const std::string &plate, const std::string &image, bool bExtension)
{
    Block b(64);
    b.u32(0, 1000).u32(4, 3).u32(8, 77).u32(12, 5).u32(16, 900).u32(20, 950).u8(39, 2).text(40, 16, plate);
    b.u32(56, 88);
    if (bExtension)
        b.u32(60, LT_EXTENSION_MARK);
    std::string bytes = std::string(b) + image;
    if (bExtension) {
        // The extension's fields come back as i32BoxHeight 40 (offset 12), aszContext "lane 2"
        // (offset 24), u32Direction 2 (offset 88) and u32DataBase 1 (offset 92).
        Block ext(LT_RECOGNITION_EXTENSION);
        ext.u32(0, 10).u32(4, 20).u32(8, 30).u32(12, 40).text(24, 64, "lane 2").u32(88, 2).u16(92, 1).u8(94, 3);
        bytes += std::string(ext);
    }
    return bytes;
}

} // namespace

class StreamPacketTest : public LumatrekTest
{
protected:
    void SetUp() override
    {
        // The handle gets a stream area but no sockets. LT_makeStreamArea supplies the net queue
        // and entry pool that reception and dispatch use, and these tests drive only those.
        LumatrekTest::SetUp();
        handle = create("127.0.0.1:0,0,0", LT_CREATE_STREAM);
        ASSERT_NE(handle, nullptr);
        int32_t i32Code = 0;
        LT_TextId eText = LT_TEXT_EMPTY;
        ASSERT_TRUE(LT_makeStreamArea(handle, &i32Code, &eText));
        // Set to 1 so that delivered recognitions carry it as sImage.u32Option, which the
        // recognition test checks.
        handle->u32StreamOption = 1;
    }
    void TearDown() override
    {
        // Events and recognitions that the callbacks kept are released before the handle is
        // destroyed.
        for (LumatrekEvent *psEvent : seen.events)
            LumatrekReleaseEvent(&psEvent);
        for (LumatrekRecognition *psRecord : seen.recognitions)
            LumatrekReleaseRecognition(&psRecord);
        LumatrekDestroy(&handle);
        LumatrekTest::TearDown();
    }

    // Reads the packets of the bytes as reception does, until one drops the connection; the
    // results of each call.
    std::vector<int> receive(const std::string &bytes)
    {
        // The link reads from the test's buffer instead of a socket. Its size covers the whole
        // string, so packets after the first are read from the same link in turn.
        LT_Link sLink = {nullptr, reinterpret_cast<const uint8_t *>(bytes.data()), uint32_t(bytes.size()), 0, nullptr};
        std::vector<int> results;
        LumatrekMessageHeader sHeader;
        // The loop stops after the first call that returns 0, as a dropped connection would, or
        // when no further header can be read. An empty result list lets the first call run.
        while ((results.empty() || results.back()) && LT_readHeader(&sLink, &sHeader, 0))
            results.push_back(ReceivePacket(handle, &sLink, &sHeader));
        return results;
    }
    // Dispatches every queued entry; their ids in order.
    std::vector<uint32_t> dispatchAll()
    {
        std::vector<uint32_t> ids;
        // A zero timeout makes SA_ReadQueue return null once the queue is empty, which ends the
        // loop. Each entry goes back to the pool after dispatch; without that the pool runs out,
        // as the full-pool test shows.
        while (auto *psEntry = static_cast<LT_PacketEntry *>(SA_ReadQueue(handle->psStream->psNetQueue, 0))) {
            ids.push_back(psEntry->u32PacketId);
            LT_dispatchEntry(handle, psEntry);
            SA_WritePool(handle->psStream->psPool, psEntry);
        }
        return ids;
    }
    void feed(const std::string &bytes)
    {
        receive(bytes);
        dispatchAll();
    }
    void installAll()
    {
        // Both recognition groups get the same callback, so seen.recognitions holds plate and
        // dangerous-goods results in one list.
        ASSERT_TRUE(LumatrekAddConfigCallback(handle, &onPacketConfig, &seen));
        ASSERT_TRUE(LumatrekAddConfigCallbackEx(handle, &onConfigEx, &seen));
        ASSERT_TRUE(LumatrekAddEventCallback(handle, &onPacketEvent, &seen));
        ASSERT_TRUE(LumatrekAddRemoteRecognition(handle, 0, &onRecognition, &seen));
        ASSERT_TRUE(LumatrekAddRemoteDGRecognition(handle, 0, &onRecognition, &seen));
        ASSERT_TRUE(LumatrekAddSpeedCallback(handle, &onSpeed, &seen));
        ASSERT_TRUE(LumatrekAddIoCallback(handle, &onInput, &seen));
    }
    std::vector<uint32_t> configTypes()
    {
        std::vector<uint32_t> types;
        for (const auto &c : seen.configs)
            types.push_back(c.first);
        return types;
    }

    LumatrekHandle *handle = nullptr;
    Seen seen;
};

TEST_F(StreamPacketTest, EmptyKeepAliveAnswerNeverReachesDispatchButOtherEmptyPacketsDo)
{
    // Both packets are accepted with result 1, but only the empty packet 21862 is queued; the
    // empty keep-alive is consumed during reception.
    EXPECT_EQ(receive(packet(LT_CODE_KEEP_ALIVE) + packet(21862)), (std::vector<int>{1, 1}));
    EXPECT_EQ(dispatchAll(), std::vector<uint32_t>{21862});
}

TEST_F(StreamPacketTest, PacketsAboveTheCapAreRefusedWithoutAllocating)
{
    // A header claiming one byte more than LT_MAX_PACKET is refused from the header alone. Only
    // 600 bytes follow, yet the result is 0 and exactly one error is added: code -300, not
    // critical.
    const size_t szMark = reported().size();
    std::string bytes = kgvsim::header(LT_MAX_PACKET + 1, fourcc("JPEG")) + std::string(600, 'x');
    EXPECT_EQ(receive(bytes), std::vector<int>{0});
    const auto errs = reported();
    ASSERT_EQ(errs.size(), szMark + 1);
    EXPECT_EQ(errs.back().i32Code, -300);
    EXPECT_EQ(errs.back().i32Critical, 0);
    // A 512 MiB claim (the protocol's old limit) is refused the same way.
    EXPECT_EQ(receive(kgvsim::header(0x20000000u, 34953)), std::vector<int>{0});
    EXPECT_TRUE(dispatchAll().empty());
}

TEST_F(StreamPacketTest, PacketAtTheCapIsAccepted)
{
    // Exactly LT_MAX_PACKET bytes of payload are still accepted and queued whole.
    std::string bytes = packet(99, std::string(LT_MAX_PACKET, '\0'));
    EXPECT_EQ(receive(bytes), std::vector<int>{1});
    EXPECT_EQ(dispatchAll(), std::vector<uint32_t>{99});
}

TEST_F(StreamPacketTest, RecordSubHeaderMustAgreeWithTheMainHeader)
{
    // Each case is an 8-byte sub-header (a size word, then a type word) followed by data. The
    // entry is read straight from the queue so its held size can be checked. For "plain", the size
    // 40 matches the 40 data bytes; 400 or 4 is refused. Types 300 and 302 give size 0 and take a
    // LT_RECD_BLOCK whose word at 12 is 40. Type 300 then holds 40 + LT_RECD_GAP bytes and type
    // 302 only 40, while a block with 3 at offset 8 is refused.
    const uint32_t kRecd = fourcc("RECD");
    struct Case {
        std::string name;
        std::string payload;
        int iResult;
        uint32_t u32Held;
    };
    const std::string data(40, 'd');
    Block block300(LT_RECD_BLOCK);
    block300.u32(12, 40);
    Block blockLocked(LT_RECD_BLOCK);
    blockLocked.u32(8, 3).u32(12, 40);
    const Case cases[] = {
        {"plain", std::string(Block(8).u32(0, 40).u32(4, 7)) + data, 1, 40},
        {"sub-header claims more", std::string(Block(8).u32(0, 400).u32(4, 7)) + data, 0, 0},
        {"sub-header claims less", std::string(Block(8).u32(0, 4).u32(4, 7)) + data, 0, 0},
        {"type 300 keeps a gap", std::string(Block(8).u32(0, 0).u32(4, 300)) + std::string(block300) + data, 1,
         40 + LT_RECD_GAP},
        {"type 302 without gap", std::string(Block(8).u32(0, 0).u32(4, 302)) + std::string(block300) + data, 1, 40},
        {"locked block", std::string(Block(8).u32(0, 0).u32(4, 300)) + std::string(blockLocked) + data, 0, 0},
        {"shorter than its sub-header", "abc", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(receive(packet(kRecd, c.payload)), std::vector<int>{c.iResult});
        auto *psEntry = static_cast<LT_PacketEntry *>(SA_ReadQueue(handle->psStream->psNetQueue, 0));
        if (c.iResult) {
            ASSERT_NE(psEntry, nullptr);
            EXPECT_EQ(psEntry->u32Size, c.u32Held);
            // The data always sits at the end of what is held, after any gap.
            EXPECT_EQ(std::string(reinterpret_cast<char *>(psEntry->pu8Data) + c.u32Held - 40, 40), data);
            SA_WritePool(handle->psStream->psPool, psEntry);
        } else {
            EXPECT_EQ(psEntry, nullptr);
        }
    }
}

TEST_F(StreamPacketTest, FullPoolDiscardsPacketsAndKeepsTheStreamInStep)
{
    // LT_PACKET_ENTRIES + 2 packets of 5000 bytes are all read with result 1. Nothing returns
    // entries to the pool during reception, so the last two are discarded and only ids 1000 to
    // 1000 + LT_PACKET_ENTRIES − 1 are dispatched.
    std::string bytes;
    for (int i = 0; i < LT_PACKET_ENTRIES + 2; i++)
        bytes += packet(1000 + uint32_t(i), std::string(5000, char(i)));
    EXPECT_EQ(receive(bytes), std::vector<int>(LT_PACKET_ENTRIES + 2, 1));
    const auto ids = dispatchAll();
    ASSERT_EQ(ids.size(), size_t(LT_PACKET_ENTRIES));
    EXPECT_EQ(ids.back(), 1000u + LT_PACKET_ENTRIES - 1);
    // The discarded bodies were read whole: the next packet is read where it starts.
    EXPECT_EQ(receive(packet(4242, "abcd")), std::vector<int>{1});
    EXPECT_EQ(dispatchAll(), std::vector<uint32_t>{4242});
}

TEST_F(StreamPacketTest, TimeWordsAreRewrittenOnlyWhereThePayloadHasThem)
{
    // Payloads cut short of the words their kind carries: no word outside is touched
    // (the sanitizer run checks the reads and writes).
    const uint32_t ids[] = {fourcc("KGVL"), fourcc("KGVC"), fourcc("GETI"), fourcc("KGVX"), 8739, fourcc("NEWP")};
    // For every kind and size, the queued entry must hold exactly the payload's size.
    for (uint32_t u32Id : ids) {
        for (uint32_t u32Size : {1u, 4u, 7u, 17u, 23u, 68u, 71u, 1012u, 1015u}) {
            std::string payload(u32Size, '\x7f');
            if (u32Size >= 1016)
                payload.replace(1012, 4, std::string(Block(4).u32(0, 0xFFFFFFFFu)));
            EXPECT_EQ(receive(packet(u32Id, payload)), std::vector<int>{1});
            auto *psEntry = static_cast<LT_PacketEntry *>(SA_ReadQueue(handle->psStream->psNetQueue, 0));
            ASSERT_NE(psEntry, nullptr);
            EXPECT_EQ(psEntry->u32Size, u32Size);
            SA_WritePool(handle->psStream->psPool, psEntry);
        }
    }
    // A speed packet's count from the sensor is bounded by the payload.
    Block speed(1036);
    // The count word at 1012 must still read 0xFFFFFFFF after reception.
    speed.u32(1012, 0xFFFFFFFFu);
    EXPECT_EQ(receive(packet(fourcc("KGVX"), std::string(speed))), std::vector<int>{1});
    auto *psEntry = static_cast<LT_PacketEntry *>(SA_ReadQueue(handle->psStream->psNetQueue, 0));
    ASSERT_NE(psEntry, nullptr);
    EXPECT_EQ(LT_getU32(psEntry->pu8Data, 1012), 0xFFFFFFFFu);
    SA_WritePool(handle->psStream->psPool, psEntry);
}

TEST_F(StreamPacketTest, TriggerOffTimeIsZeroUnlessAfterTriggerOn)
{
    // Both packets have the word 500 at offset 16. The word at 20 stays non-zero when it is later
    // (600) and becomes 0 when it is earlier (400).
    Block late(64), early(64);
    late.u32(16, 500).u32(20, 600);
    early.u32(16, 500).u32(20, 400);
    receive(packet(8739, std::string(late)) + packet(8739, std::string(early)));
    auto *psLate = static_cast<LT_PacketEntry *>(SA_ReadQueue(handle->psStream->psNetQueue, 0));
    auto *psEarly = static_cast<LT_PacketEntry *>(SA_ReadQueue(handle->psStream->psNetQueue, 0));
    ASSERT_TRUE(psLate && psEarly);
    EXPECT_NE(LT_getU32(psLate->pu8Data, 20), 0u);
    EXPECT_EQ(LT_getU32(psEarly->pu8Data, 20), 0u);
    SA_WritePool(handle->psStream->psPool, psLate);
    SA_WritePool(handle->psStream->psPool, psEarly);
}

TEST_F(StreamPacketTest, ConfigurationBlocksReachTheCallbackAndAreReplayedInOrder)
{
    // Installing with nothing cached delivers nothing at once.
    ASSERT_TRUE(LumatrekAddConfigCallback(handle, &onPacketConfig, &seen));
    EXPECT_TRUE(seen.configs.empty()) << "nothing cached yet";
    kgvsim::VideoForm video;
    feed(packet(274, kgvsim::versionBlock({})) + packet(43693, kgvsim::videoBlock(video)) +
         packet(273, std::string("KGV 4.8\0junk", 12)) + packet(43747, kgvsim::measuresBlock({1, 2, 3, 4}, 25)) +
         packet(21862));
    // Live delivery follows packet order and ends with the end mark from the empty packet 21862.
    EXPECT_EQ(configTypes(), (std::vector<uint32_t>{3, 4, 2, 8, LUMATREK_CONFIG_END}));
    // Only the text up to and including its zero is compared; the junk after the zero is not.
    EXPECT_EQ(seen.configs[2].second.substr(0, 8), std::string("KGV 4.8\0", 8));

    // Installed late: every cached block once, in the replay's order; no end mark.
    seen.configs.clear();
    ASSERT_TRUE(LumatrekAddConfigCallback(handle, &onPacketConfig, &seen));
    // The replay puts type 2 first, unlike the live order 3, 4, 2, 8, so seen.configs[0] is the
    // "KGV 4.8" text block.
    EXPECT_EQ(configTypes(), (std::vector<uint32_t>{2, 3, 4, 8}));
    EXPECT_EQ(seen.configs[0].second.substr(0, 8), std::string("KGV 4.8\0", 8));

    // A null callback clears the slot and delivers nothing.
    seen.configs.clear();
    ASSERT_TRUE(LumatrekAddConfigCallback(handle, nullptr, &seen));
    feed(packet(274, kgvsim::versionBlock({})));
    EXPECT_TRUE(seen.configs.empty());
}

TEST_F(StreamPacketTest, BlocksOfTheWrongSizeOrAnUnterminatedTextAreIgnored)
{
    installAll();
    // Each block is malformed: a 15-byte version block, a 113-byte video block, text without a
    // zero, an empty and a 300-byte text block, and a 3-byte status. None reaches the config
    // callback.
    feed(packet(274, std::string(15, '\0')) + packet(43693, std::string(113, '\0')) + packet(273, "no zero") +
         packet(273) + packet(273, std::string(300, '\0')) + packet(43691, "abc"));
    EXPECT_TRUE(seen.configs.empty());
}

TEST_F(StreamPacketTest, StatusIsDeliveredOnlyWhenItChanges)
{
    installAll();
    // The second identical status 0x10 delivers nothing; 0x2010 differs and is delivered as type 1
    // again.
    feed(packet(43691, std::string(Block(4).u32(0, 0x10))) + packet(43691, std::string(Block(4).u32(0, 0x10))) +
         packet(43691, std::string(Block(4).u32(0, 0x2010))));
    EXPECT_EQ(configTypes(), (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(handle->bTooCold, 1) << "bit 0x2000 means too cold";
}

TEST_F(StreamPacketTest, RecognitionsCarryTheirImagesAndExtension)
{
    installAll();
    const std::string image(300, 'J');
    Block kgvc(88);
    // The word at 64 splits the 300 image bytes: the first 100 become the plate image and the
    // remaining 200 the context image.
    kgvc.text(40, 16, "AB123CD").u32(64, 100).u32(68, 4321);
    feed(packet(fourcc("KGVL"), recognitionPayload("AB123CD", image, true)) +
         packet(fourcc("KGVC"), std::string(kgvc) + image) + packet(fourcc("NOLG"), recognitionPayload("", "", false)));
    ASSERT_EQ(seen.recognitions.size(), 3u);
    const LumatrekRecognition *psKgvl = seen.recognitions[0];
    EXPECT_STREQ(psKgvl->aszPlate, "AB123CD");
    EXPECT_EQ(psKgvl->u32ResultType, uint32_t(LUMATREK_RESULT_DECISION));
    EXPECT_EQ(psKgvl->sImage.u32JpegSize, image.size());
    EXPECT_EQ(std::string(reinterpret_cast<char *>(psKgvl->sImage.pu8Jpeg), image.size()), image);
    EXPECT_EQ(psKgvl->u32Reliability, 88u);
    EXPECT_EQ(psKgvl->i32BoxHeight, 40);
    EXPECT_STREQ(psKgvl->aszContext, "lane 2");
    EXPECT_EQ(psKgvl->u32Direction, 2u);
    EXPECT_EQ(psKgvl->u32DataBase, 1u);
    EXPECT_EQ(psKgvl->u32Occurrences, 3u);
    EXPECT_EQ(psKgvl->u32PlateSource, 2u);
    EXPECT_EQ(psKgvl->u32Session, 77u);
    EXPECT_EQ(psKgvl->u32SensorTime, 1000u);
    EXPECT_EQ(psKgvl->sImage.u32Option, 1u);

    const LumatrekRecognition *psKgvc = seen.recognitions[1];
    EXPECT_EQ(psKgvc->sImage.u32JpegSize, 100u);
    EXPECT_EQ(psKgvc->sContextImage.u32JpegSize, 200u);
    // The NOLG packet has no image, so its result is LUMATREK_RESULT_NO_PLATE with a null JPEG.
    EXPECT_EQ(seen.recognitions[2]->u32ResultType, uint32_t(LUMATREK_RESULT_NO_PLATE));
    EXPECT_EQ(seen.recognitions[2]->sImage.pu8Jpeg, nullptr);
}

TEST_F(StreamPacketTest, ShortOrInconsistentRecognitionsAreDroppedUnread)
{
    installAll();
    // Each packet falls short of what it needs. KGVL has 63 bytes against a 64-byte header and
    // KGVC 87 against 88. One KGVC asks for 51 image bytes at offset 64 but has 50. A KGVL marked
    // for an extension has only 36 bytes after its header, and NEWP has 27 bytes against the 28
    // used elsewhere.
    Block kgvcTooBig(88 + 50);
    kgvcTooBig.u32(64, 51);
    Block extensionMissing(100);
    extensionMissing.u32(60, LT_EXTENSION_MARK);
    feed(packet(fourcc("KGVL"), std::string(63, 'x')) + packet(fourcc("KGVC"), std::string(87, 'x')) +
         packet(fourcc("KGVC"), std::string(kgvcTooBig)) + packet(fourcc("KGVL"), std::string(extensionMissing)) +
         packet(fourcc("NEWP"), std::string(27, 'x')));
    EXPECT_TRUE(seen.recognitions.empty());
    EXPECT_TRUE(reported().empty()) << "a dropped packet is no allocation failure";
}

TEST_F(StreamPacketTest, PassageMarksAndDangerousGoodsGoToTheirGroups)
{
    ASSERT_TRUE(LumatrekAddRemoteDGRecognition(handle, 0, &onRecognition, &seen));
    // The 28-byte mark has session 9 at offset 20 and width 3 at offset 12, both read back from
    // the passage end.
    Block mark(28);
    mark.u32(4, 1).u32(8, 2).u32(12, 3).u32(16, 4).u32(20, 9).u32(24, 1);
    // Of the four packets, only the passage begin and the passage end reach the dangerous-goods
    // callback; the others belong to a group with no callback here.
    feed(packet(fourcc("NEWP"), std::string(mark)) + packet(fourcc("NEWD"), std::string(mark)) +
         packet(fourcc("ENDD"), std::string(mark)) + packet(fourcc("KGVL"), recognitionPayload("X", "", false)));
    ASSERT_EQ(seen.recognitions.size(), 2u) << "only the dangerous-goods group has a callback";
    EXPECT_EQ(seen.recognitions[0]->u32ResultType, uint32_t(LUMATREK_RESULT_PASSAGE_BEGIN));
    EXPECT_EQ(seen.recognitions[1]->u32ResultType, uint32_t(LUMATREK_RESULT_PASSAGE_END));
    EXPECT_EQ(seen.recognitions[1]->u32Session, 9u);
    EXPECT_EQ(seen.recognitions[1]->i32BoxWidth, 3);
}

TEST_F(StreamPacketTest, EventsOfEachKind)
{
    installAll();
    const std::string jpeg(50, 'j');
    // Eight packets give seven events. The first GEXI answers request 12 with status 3 and no
    // image, and the second answers request 13 with the 50-byte JPEG. The 43688 naming GETI
    // becomes a failed command -215, with value 7 from its word at 4.
    feed(packet(fourcc("GEXI"), std::string(Block(20).u32(4, 12).u32(8, 1))) +
         packet(fourcc("GEXI"), std::string(Block(20).u32(4, 13).u32(8, 0)) + jpeg) +
         packet(fourcc("GETI"), std::string(Block(4)) + jpeg) +
         packet(43688, std::string(Block(16).u32(0, fourcc("GETI")).u32(4, 7))) +
         packet(43688, std::string(Block(16).u32(0, 0x1234))) + packet(0xAADA, std::string(Block(4))) +
         packet(13109, std::string(Block(8).u32(4, 66))) + packet(8741, std::string(300, 't')));
    ASSERT_EQ(seen.events.size(), 7u);
    EXPECT_EQ(seen.events[0]->u32Type, uint32_t(LUMATREK_EVENT_IMAGE_ANSWER));
    EXPECT_EQ(seen.events[0]->uData.sAnswer.i32Status, 3);
    EXPECT_EQ(seen.events[0]->uData.sAnswer.sImage.pu8Jpeg, nullptr);
    EXPECT_EQ(seen.events[1]->uData.sAnswer.u32Request, 13u);
    EXPECT_EQ(seen.events[1]->uData.sAnswer.sImage.u32JpegSize, jpeg.size());
    EXPECT_EQ(seen.events[2]->u32Type, uint32_t(LUMATREK_EVENT_IMAGE));
    EXPECT_EQ(seen.events[2]->uData.sImage.u32JpegSize, jpeg.size());
    EXPECT_EQ(seen.events[3]->u32Type, uint32_t(LUMATREK_EVENT_COMMAND_FAILED));
    EXPECT_EQ(seen.events[3]->uData.sFailure.i32Code, -215);
    EXPECT_EQ(seen.events[3]->uData.sFailure.u32Kind, 1u);
    EXPECT_EQ(seen.events[3]->uData.sFailure.u32Value, 7u);
    EXPECT_EQ(seen.events[4]->u32Type, uint32_t(LUMATREK_EVENT_RUN_STATE));
    EXPECT_EQ(seen.events[5]->uData.sTimed.u32Value, 66u);
    EXPECT_EQ(seen.events[6]->u32Type, uint32_t(LUMATREK_EVENT_TRIGGER_ANSWER));
    // 300 bytes of 't' fill the trigger data, so index 273 holds a byte from the packet.
    EXPECT_EQ(seen.events[6]->uData.au8Trigger[273], 't');
}

TEST_F(StreamPacketTest, SpeedAndInputRecords)
{
    installAll();
    Block speed(1036);
    // The speed is 88 at offset 4, the session 5 at 8 and the plate source 2 at byte 1024. The
    // 40-byte KGVX and the 5-byte GPIO are too short, and the GPIO with 1 at offset 6 is of
    // another kind, so one speed and one input arrive. The input state 3 comes from offset 4.
    speed.u32(4, 88).u32(8, 5).u32(12, 0).u8(1024, 2).u32(1032, 350);
    Block gpio(8);
    gpio.u32(0, 0).u16(4, 3).u16(6, 0);
    Block otherKind(8);
    otherKind.u16(4, 1).u16(6, 1);
    feed(packet(fourcc("KGVX"), std::string(speed)) + packet(fourcc("KGVX"), std::string(40, 's')) +
         packet(fourcc("GPIO"), std::string(gpio)) + packet(fourcc("GPIO"), std::string(otherKind)) +
         packet(fourcc("GPIO"), "short"));
    ASSERT_EQ(seen.speeds.size(), 1u);
    EXPECT_EQ(seen.speeds[0].u32SpeedKmh, 88u);
    EXPECT_EQ(seen.speeds[0].u32Session, 5u);
    EXPECT_EQ(seen.speeds[0].u32PlateSource, 2u);
    EXPECT_EQ(seen.speeds[0].u32InterDistanceMs, 0xFFFFu) << "no version known: older sensor";
    ASSERT_EQ(seen.inputs.size(), 1u);
    EXPECT_EQ(seen.inputs[0].first, 3);
}

TEST_F(StreamPacketTest, DecompressedRecognitionIsRefusedAndKeepsThePreviousCallback)
{
    ASSERT_TRUE(LumatrekAddRemoteRecognition(handle, 0, &onRecognition, &seen));
    // Asking for decompressed recognitions (second argument 1) fails with -123. The callback
    // installed before it stays in place, so a later KGVL is still delivered once.
    EXPECT_FALSE(LumatrekAddRemoteRecognition(handle, 1, &onRecognition, nullptr));
    const auto errs = reported();
    ASSERT_FALSE(errs.empty());
    EXPECT_EQ(errs.back().i32Code, -123);
    EXPECT_EQ(errs.back().text, "Video decompression not supported");
    feed(packet(fourcc("KGVL"), recognitionPayload("Z", "", false)));
    EXPECT_EQ(seen.recognitions.size(), 1u);
}

TEST_F(StreamPacketTest, RecognitionWithoutCallbackIsDropped)
{
    feed(packet(fourcc("KGVL"), recognitionPayload("Z", "img", false)));
    EXPECT_TRUE(seen.recognitions.empty());
    EXPECT_TRUE(reported().empty());
}

TEST_F(StreamPacketTest, FailedAllocationDropsThatPacketAndDispatchGoesOn)
{
    installAll();
    // Both packets carry a 200000-byte body. With SA_FailAllocationsForTest(100000) in force
    // during dispatch, each yields a non-critical LUMATREK_ERROR_NO_MEMORY report and no delivery,
    // and the handle keeps running. The limit is cleared before the next feed so that packet can
    // be delivered.
    const std::string big(200000, 'J');
    receive(packet(fourcc("KGVL"), recognitionPayload("BIG", big, false)) +
            packet(fourcc("GETI"), std::string(Block(4)) + big));
    SA_FailAllocationsForTest(100000);
    dispatchAll();
    SA_FailAllocationsForTest(0);
    EXPECT_TRUE(seen.recognitions.empty());
    const auto errs = reported();
    ASSERT_EQ(errs.size(), 2u);
    EXPECT_EQ(errs[0].i32Code, LUMATREK_ERROR_NO_MEMORY);
    EXPECT_EQ(errs[0].i32Critical, 0);
    EXPECT_TRUE(LT_isRunning(handle));
    feed(packet(fourcc("KGVL"), recognitionPayload("NEXT", "img", false)));
    ASSERT_EQ(seen.recognitions.size(), 1u);
    EXPECT_STREQ(seen.recognitions[0]->aszPlate, "NEXT");
}

TEST_F(StreamPacketTest, CameraVariableAndSecondWordBlocks)
{
    installAll();
    // Before the camera block, a camera word update has nothing to deliver.
    feed(packet(43718, std::string(Block(4).u32(0, 7))));
    EXPECT_TRUE(seen.configs.empty());
    Block camera(80);
    camera.u32(4, 321).u32(12, 2).u32(36, 1);
    // Of these four packets, three deliver a type-6 configuration. The 9 from 43718 lands in
    // u32Iris, and word 0 (5) and word 28 (1600) of 43704 land in u32LedCard and u32LedPower2.
    // Word 4 (321) of the camera block, with 1 at offset 36, becomes the first focus value.
    feed(packet(65529, std::string(Block(8).u32(0, 10).u32(4, 20))) + packet(43735, std::string(camera)) +
         packet(43718, std::string(Block(4).u32(0, 9))) +
         packet(43704, std::string(Block(32).u32(0, 5).u32(12, 1500).u32(28, 1600))));
    EXPECT_EQ(configTypes(), (std::vector<uint32_t>{6, 6, 6}));
    EXPECT_EQ(handle->sCamera.u32Iris, 9u);
    EXPECT_EQ(handle->sCamera.u32LedPower2, 1600u);
    EXPECT_EQ(handle->u32LedCard, 5u);
    EXPECT_EQ(handle->psStream->au32Focus[0], 321u) << "IR-cut on: the first focus value";

    seen.exTypes.clear();
    // Slot 3 is out of range and stores nothing; slot 1 is written twice and keeps the last data,
    // "again". With RELG and ENDG, the five packets give the types 18, 18 and 23.
    feed(packet(21864, std::string(Block(4).u16(0, 3)) + "data") +
         packet(21864, std::string(Block(4).u16(0, 1)) + "one") +
         packet(21864, std::string(Block(4).u16(0, 1)) + "again") +
         packet(fourcc("RELG"), std::string(Block(4).u32(0, 70))) + packet(fourcc("ENDG"), "abc"));
    EXPECT_EQ(seen.exTypes, (std::vector<uint32_t>{18, 18, 23}));
    EXPECT_EQ(std::string(reinterpret_cast<char *>(handle->asData[1].pu8Data), handle->asData[1].u32Size), "again");
    EXPECT_EQ(handle->asData[0].pu8Data, nullptr) << "slot 3 does not exist and touches no other";
    EXPECT_EQ(handle->asData[2].pu8Data, nullptr);
    EXPECT_EQ(handle->au32Received[1] & LT_RECEIVED_RELIABILITY, LT_RECEIVED_RELIABILITY);
}

TEST_F(StreamPacketTest, StoredReadsOnALightHandleAnswerFromWhatTheStreamPushed)
{
    std::array<uint32_t, 12> words{};
    words[0] = 3;
    // The OCR read answers from the block the stream pushed, so its first word 3 becomes
    // u32MaxPlateHeight. No database block was pushed, so that read returns -1 and reports -290.
    feed(packet(21854, kgvsim::ocrBlock(words)));
    LumatrekOcrSettings sOcr{};
    EXPECT_EQ(LumatrekGetRemoteOcrSettings(handle, &sOcr), 0);
    EXPECT_EQ(sOcr.u32MaxPlateHeight, 3u);
    LumatrekDataBaseConfig sDataBase{};
    EXPECT_EQ(LumatrekGetDataBaseConfig(handle, &sDataBase), -1);
    EXPECT_EQ(reported().back().i32Code, -290) << "not pushed yet";
}
