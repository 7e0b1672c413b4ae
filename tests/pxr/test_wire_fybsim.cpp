// The library's wire form against the test sensor's own, independently written codec: the
// same tree gives the same bytes, and each side reads what the other wrote.
#include "WireBytes.h"
#include "wire_test_support.h"

using namespace wire;

namespace {

// Builds a library element from a sensor-side tree, recursing through the children: name first,
// then the attributes in their stored order, the content only when it is non-empty, then each
// child converted and added in turn.
PXRMsgElement *toElement(const fybsim::Element &source)
{
    PXRMsgElement *psElement = PXRMsgElementCreate(source.name.c_str());
    for (const auto &[name, value] : source.attributes)
        PXRMsgElementSetAttribute(psElement, name.c_str(), value.c_str());
    if (!source.content.empty())
        setContent(psElement, source.content);
    for (const fybsim::Element &child : source.children)
        PXRMsgElementAddChild(psElement, toElement(child));
    return psElement;
}

// Four trees cover the codec's cases: a bare root; attributes that need escaping under nested
// children; binary contents of 3000 and 70000 bytes beside an empty child; and PXR_MAX_CONTENTS
// children with contents of growing length, the first "a" and the second "bb".
std::vector<fybsim::Element> sampleTrees()
{
    fybsim::Element answer("answer");
    answer.set("status", "OK").set("errorText", "a\"b&c'd<e>f");
    fybsim::Element config("config");
    config.add(fybsim::Element("camera").set("id", "0").set("zoom", "1.500000"));
    config.add(fybsim::Element("network").add(fybsim::Element("value").set("text", "x")));
    answer.add(config);

    fybsim::Element anpr("anpr");
    fybsim::Element decision("decision");
    decision.set("plate", "AB123CD").withContent(patternBytes(3000, 1));
    decision.add(fybsim::Element("jpegPlate").withContent(patternBytes(70000, 2)));
    decision.add(fybsim::Element("x"));
    anpr.add(decision);

    fybsim::Element many("many");
    for (int i = 0; i < PXR_MAX_CONTENTS; i++)
        many.add(fybsim::Element("c").withContent(std::string(size_t(i + 1), char('a' + i))));
    return {fybsim::Element("getXSD"), answer, anpr, many};
}

class WireAgainstSensorCodec : public LibraryTest
{};

// Each tree is checked three ways: the library's export equals the sensor's bytes, the sensor
// parses the library's bytes, and the library imports the sensor's bytes into an equal tree.
TEST_F(WireAgainstSensorCodec, SameTreeGivesTheSameBytesAndReadsBackOnBothSides)
{
    for (const fybsim::Element &tree : sampleTrees()) {
        PXRMsg *psMsg = PXRMsgCreate();
        PXRMsgSetChild(psMsg, toElement(tree));
        std::string ours = exportBytes(psMsg);
        EXPECT_EQ(fybsim::wireOf(tree), ours) << tree.name;

        std::string error;
        std::optional<fybsim::WireMessage> theirs = fybsim::parseWire(ours, &error);
        ASSERT_TRUE(theirs.has_value()) << tree.name << ": " << error;
        // The sensor's parse spans as many bytes as the library exported.
        EXPECT_EQ(ours.size(), theirs->raw.size());

        PXRMsg *psRead = PXRMsgCreate();
        std::string wire = fybsim::wireOf(tree);
        ASSERT_EQ(1, PXRMsgImportFromBinaryArray(psRead, wire.data(), uint32_t(wire.size())))
            << PXRGetLastError(psRead);
        EXPECT_TRUE(sameTree(psMsg, psRead)) << tree.name;
        PXRMsgDestroy(psRead);
        PXRMsgDestroy(psMsg);
    }
}

// A message with no root gives the same bytes on both sides.
TEST_F(WireAgainstSensorCodec, EmptyMessagesAgree)
{
    PXRMsg *psMsg = PXRMsgCreate();
    EXPECT_EQ(fybsim::wireOf(nullptr), exportBytes(psMsg));
    PXRMsgDestroy(psMsg);
}

} // namespace
