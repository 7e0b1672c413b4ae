// Merging one element tree into another, in both modes, with and without the delta.
#include "PxrTestSupport.h"
#include "SA_Internal.h"
#include "TreeText.h"

#include <cstring>
#include <random>
#include <set>

namespace {

// One table row: the two trees are parsed from tree text, merged with bAddMissing, and the return
// value, the printed destination and the printed delta are each compared with the expected text.
struct MergeCase {
    const char *pcszWhat;
    const char *pcszDestination;
    const char *pcszSource;
    // 1 lets the merge add attributes and children the destination lacks; 0 only updates those it
    // already has. For example, "r(a=1)" with "r(a=2,b=3)" gives "r(a=2)" in update mode.
    int bAddMissing;
    int bChanged;
    const char *pcszMerged;
    // Expected delta: the source less every attribute that agreed (ids excepted) and every child
    // that merged without change. The root always stays, even when empty, as in "list" or "r".
    const char *pcszDelta;
};

// In "update mode still gives every kept sibling without id the first pushed one", both kept
// routes take route(gw=3). The delta keeps route(gw=3) because it changed something, and keeps
// route(gw=4) because nothing took it.
const MergeCase kCases[] = {
    {"new attribute is added", "config(a=1)", "config(a=1,b=2)", 1, 1, "config(a=1,b=2)", "config(b=2)"},
    {"identical tree changes nothing", "config(id=7,a=1){camera(id=0,x=1)}", "config(id=7,a=1){camera(id=0,x=1)}", 1, 0,
     "config(id=7,a=1){camera(id=0,x=1)}", "config(id=7)"},
    {"unknown camera id is appended", "cameras{camera(id=0,e=1)}", "cameras{camera(id=1,e=1)}", 1, 1,
     "cameras{camera(id=0,e=1),camera(id=1,e=1)}", "cameras{camera(id=1,e=1)}"},
    {"update mode adds no camera", "cameras{camera(id=0,e=1)}", "cameras{camera(id=1,e=1)}", 0, 0,
     "cameras{camera(id=0,e=1)}", "cameras{camera(id=1,e=1)}"},
    {"ids match without letter case but values compare exactly", "cameras{camera(id=ab,e=1)}",
     "cameras{camera(id=AB,e=2)}", 1, 1, "cameras{camera(id=AB,e=2)}", "cameras{camera(id=AB,e=2)}"},
    {"values are matched by their text", "list{value(text=a,x=1),value(text=b,x=1)}",
     "list{value(text=b,x=2),value(text=a,x=1)}", 1, 1, "list{value(text=a,x=1),value(text=b,x=2)}",
     "list{value(x=2)}"},
    {"value texts match without letter case", "list{value(text=a,x=1)}", "list{value(text=A,x=1)}", 1, 1,
     "list{value(text=A,x=1)}", "list{value(text=A)}"},
    {"a value without text is not appended again", "list{value(x=1)}", "list{value(x=1)}", 1, 0, "list{value(x=1)}",
     "list"},
    {"a value without text never matches one with text", "list{value(text=a)}", "list{value(x=1)}", 1, 1,
     "list{value(text=a),value(x=1)}", "list{value(x=1)}"},
    {"a child without id skips children with an id", "r{c(id=1,v=1),c(v=1)}", "r{c(v=2)}", 1, 1,
     "r{c(id=1,v=1),c(v=2)}", "r{c(v=2)}"},
    {"a child with id never matches one without", "r{c(v=1)}", "r{c(id=0,v=1)}", 1, 1, "r{c(v=1),c(id=0,v=1)}",
     "r{c(id=0,v=1)}"},
    {"a change of letter case in a value is a change", "r(flag=true)", "r(FLAG=True)", 1, 1, "r(flag=True)",
     "r(FLAG=True)"},
    {"root names are not compared", "a(x=1)", "b(x=2)", 1, 1, "a(x=2)", "b(x=2)"},
    {"content with one different byte is replaced", "r<abc>", "r<abd>", 1, 1, "r<abd>", "r<abd>"},
    {"equal content drops out of the delta", "r<abc>", "r<abc>", 1, 0, "r<abc>", "r"},
    {"a source without content clears the destination's", "r<abc>", "r", 1, 1, "r", "r"},
    {"content of another size is replaced", "r<ab>", "r<abc>", 0, 1, "r<abc>", "r<abc>"},
    {"update mode only updates known attributes", "r(a=1)", "r(a=2,b=3)", 0, 1, "r(a=2)", "r(a=2,b=3)"},
    {"update mode leaves unmatched children in the delta", "r{c(id=0,a=1)}", "r{c(id=0,a=1),c(id=1,a=1)}", 0, 0,
     "r{c(id=0,a=1)}", "r{c(id=1,a=1)}"},
    {"a deep change keeps its path and ids in the delta", "cfg{net(mtu=1){eth(id=0,ip=1)}}",
     "cfg{net(mtu=1){eth(id=0,ip=2)}}", 1, 1, "cfg{net(mtu=1){eth(id=0,ip=2)}}", "cfg{net{eth(id=0,ip=2)}}"},
    {"update mode reaches deep changes", "cfg{net{eth(id=0,ip=1)}}", "cfg{net{eth(id=0,ip=2,gw=3)}}", 0, 1,
     "cfg{net{eth(id=0,ip=2)}}", "cfg{net{eth(id=0,ip=2,gw=3)}}"},
    {"source children without id are appended one each", "r", "r{c(v=1),c(v=2)}", 1, 1, "r{c(v=1),c(v=2)}",
     "r{c(v=1),c(v=2)}"},
    {"routes without id pair up in order", "net{route(to=a,gw=1),route(to=b,gw=1)}",
     "net{route(to=a,gw=1),route(to=b,gw=2)}", 1, 1, "net{route(to=a,gw=1),route(to=b,gw=2)}", "net{route(gw=2)}"},
    {"routes beyond the kept ones are appended each", "net{route(to=a)}", "net{route(to=a),route(to=b),route(to=c)}", 1,
     1, "net{route(to=a),route(to=b),route(to=c)}", "net{route(to=b),route(to=c)}"},
    {"fewer pushed routes leave the others as they were", "net{route(to=a),route(to=b)}", "net{route(to=c)}", 1, 1,
     "net{route(to=c),route(to=b)}", "net{route(to=c)}"},
    {"children with and without id pair each their own way", "r{c(id=1,v=1),c(v=1),c(id=2,v=1),c(v=2)}",
     "r{c(v=3),c(id=2,v=5),c(v=4)}", 1, 1, "r{c(id=1,v=1),c(v=3),c(id=2,v=5),c(v=4)}", "r{c(v=3),c(id=2,v=5),c(v=4)}"},
    {"siblings without id pair by name without letter case", "r{Route(gw=1),dns(ip=1),route(gw=2)}",
     "r{ROUTE(gw=1),DNS(ip=2),route(gw=3)}", 1, 1, "r{Route(gw=1),dns(ip=2),route(gw=3)}", "r{DNS(ip=2),route(gw=3)}"},
    {"values keep matching by text whatever their order", "l{value(text=a,w=1),value(w=1),value(text=b,w=1)}",
     "l{value(text=B,w=2),value(w=3),value(text=a,w=1)}", 1, 1, "l{value(text=a,w=1),value(w=3),value(text=B,w=2)}",
     "l{value(text=B,w=2),value(w=3)}"},
    {"update mode still gives every kept sibling without id the first pushed one", "net{route(gw=1),route(gw=2)}",
     "net{route(gw=3),route(gw=4)}", 0, 1, "net{route(gw=3),route(gw=3)}", "net{route(gw=3),route(gw=4)}"},
    {"a new subtree is appended whole", "s", "s{cameras{camera(id=0,enabled=1)}}", 1, 1,
     "s{cameras{camera(id=0,enabled=1)}}", "s{cameras{camera(id=0,enabled=1)}}"},
};

// Googletest calls this to name a failing parameter, so a report shows the case's description
// instead of the struct's bytes.
void PrintTo(const MergeCase &sCase, std::ostream *psOut)
{
    *psOut << sCase.pcszWhat;
}

class MergeTable : public PxrTest, public ::testing::WithParamInterface<MergeCase>
{};

} // namespace

// Each case runs once with a delta and once without. The return value and the merged tree must be
// the same in both runs, so asking for the delta must not alter the merge.
TEST_P(MergeTable, MergesAndReportsTheDelta)
{
    const MergeCase &sCase = GetParam();
    // Both trees are parsed afresh in each round, because the first round's merge has already
    // rewritten the destination.
    for (bool bWithDelta : {true, false}) {
        PXRMsgElement *psDestination = treetext::parse(sCase.pcszDestination);
        PXRMsgElement *psSource = treetext::parse(sCase.pcszSource);
        PXRMsgElement *psDelta = nullptr;
        EXPECT_EQ(PXRMsgElementMerge(psDestination, psSource, bWithDelta ? &psDelta : nullptr, sCase.bAddMissing),
                  sCase.bChanged);
        EXPECT_EQ(treetext::print(psDestination), sCase.pcszMerged);
        EXPECT_EQ(treetext::print(psSource), sCase.pcszSource) << "the source must never change";
        if (bWithDelta) {
            EXPECT_EQ(treetext::print(psDelta), sCase.pcszDelta);
            // The delta comes back as a tree of its own with no parent, and the caller must
            // destroy it.
            EXPECT_EQ(PXRMsgElementParent(psDelta), nullptr);
            PXRMsgElementDestroy(psDelta);
        }
        PXRMsgElementDestroy(psDestination);
        PXRMsgElementDestroy(psSource);
    }
}

// Merging is idempotent: after one merge, the same source finds nothing left to change. In the
// update-mode row with two routes, both now carry gw=3, so pairing each with the first pushed
// route changes nothing.
TEST_P(MergeTable, SecondMergeChangesNothing)
{
    const MergeCase &sCase = GetParam();
    PXRMsgElement *psDestination = treetext::parse(sCase.pcszDestination);
    PXRMsgElement *psSource = treetext::parse(sCase.pcszSource);
    PXRMsgElementMerge(psDestination, psSource, nullptr, sCase.bAddMissing);
    std::string merged = treetext::print(psDestination);
    EXPECT_EQ(PXRMsgElementMerge(psDestination, psSource, nullptr, sCase.bAddMissing), 0);
    EXPECT_EQ(treetext::print(psDestination), merged);
    PXRMsgElementDestroy(psDestination);
    PXRMsgElementDestroy(psSource);
}

// Each instance is named by passing the row's description through caseName.
INSTANTIATE_TEST_SUITE_P(Trees, MergeTable, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return caseName(info.param.pcszWhat); });

// A destination inside a read-only message is refused. The return is 0, the error is recorded on
// the element and traced, and the tree prints as before.
TEST_F(PxrTest, MergeIntoReadOnlyMessageIsRefused)
{
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgSetChild(psMsg, treetext::parse("cfg{net(a=1)}"));
    PXRMsgSetReadOnly(psMsg, 1);
    PXRMsgElement *psNet = PXRMsgElementFirstChild(PXRMsgChild(psMsg), "net");
    PXRMsgElement *psSource = treetext::parse("net(a=2)");
    // The delta pointer starts out non-null so the test can see the refused merge reset it to
    // nullptr.
    PXRMsgElement *psDelta = psSource;
    EXPECT_EQ(PXRMsgElementMerge(psNet, psSource, &psDelta, 1), 0);
    EXPECT_EQ(psDelta, nullptr);
    EXPECT_STREQ(PXRGetLastError(psNet), "Message is read only");
    EXPECT_TRUE(traced(3, "[PXRMsg]PXRMsgElementMerge error : Message is read only"));
    EXPECT_EQ(treetext::print(PXRMsgChild(psMsg)), "cfg{net(a=1)}");
    PXRMsgElementDestroy(psSource);
    PXRMsgDestroy(psMsg);
}

// A null source or a null destination returns 0. When a delta is asked for, it is set to nullptr
// rather than left as it was.
TEST_F(PxrTest, MergeOfNullElementsChangesNothing)
{
    PXRMsgElement *psElement = treetext::parse("r(a=1)");
    PXRMsgElement *psDelta = psElement;
    EXPECT_EQ(PXRMsgElementMerge(psElement, nullptr, &psDelta, 1), 0);
    EXPECT_EQ(psDelta, nullptr);
    EXPECT_EQ(PXRMsgElementMerge(nullptr, psElement, nullptr, 1), 0);
    PXRMsgElementDestroy(psElement);
}

// A subtree appended by the merge reports the destination's message as its own, not the source's.
TEST_F(PxrTest, MergedChildrenBelongToTheDestinationMessage)
{
    PXRMsg *psMsg = PXRMsgCreate();
    PXRMsgSetChild(psMsg, treetext::parse("s"));
    PXRMsgElement *psSource = treetext::parse("s{cameras{camera(id=0)}}");
    PXRMsgElementMerge(PXRMsgChild(psMsg), psSource, nullptr, 1);
    PXRMsgElement *psCamera = PXRMsgElementFirstChild(PXRMsgElementFirstChild(PXRMsgChild(psMsg), "cameras"), "camera");
    EXPECT_EQ(PXRMsgElementMsg(psCamera), psMsg);
    PXRMsgElementDestroy(psSource);
    PXRMsgDestroy(psMsg);
}

// A chain a hundred thousand levels deep, identical except for one attribute on the last element.
// The merge must reach it without a call frame per level, return 1 and set the attribute on the
// deepest destination element.
TEST_F(PxrTest, DeepTreesMergeWithoutExhaustingTheStack)
{
    const int kDepth = 100000;
    PXRMsgElement *psDestination = PXRMsgElementCreate("n");
    PXRMsgElement *psSource = PXRMsgElementCreate("n");
    PXRMsgElement *psDeepDestination = psDestination;
    PXRMsgElement *psDeepSource = psSource;
    for (int i = 0; i < kDepth; i++) {
        // Each step descends into the child just added, so both trees become single chains.
        psDeepDestination = addChild(psDeepDestination, "n");
        psDeepSource = addChild(psDeepSource, "n");
    }
    PXRMsgElementSetAttribute(psDeepSource, "leaf", "1");
    PXRMsgElement *psDelta = nullptr;
    EXPECT_EQ(PXRMsgElementMerge(psDestination, psSource, &psDelta, 1), 1);
    EXPECT_STREQ(PXRMsgElementAttributeValue(psDeepDestination, "leaf"), "1");
    // The delta here is the chain of path elements leading down to the leaf attribute.
    PXRMsgElementDestroy(psDelta);
    PXRMsgElementDestroy(psDestination);
    PXRMsgElementDestroy(psSource);
}

namespace {

// The merge written out plainly: recursion, a fresh walk of the children for every look-up and
// a set of the kept children already paired, to check the library's merge against.
namespace reference {

// Collects the children into a vector first, so callers can destroy or append children while they
// walk the result. The nullptr name takes children of every name.
std::vector<PXRMsgElement *> childrenOf(PXRMsgElement *psElement)
{
    std::vector<PXRMsgElement *> children;
    for (PXRMsgElement *psChild = PXRMsgElementFirstChild(psElement, nullptr); psChild;
         psChild = PXRMsgElementNextChild(psElement, psChild, nullptr))
        children.push_back(psChild);
    return children;
}

// Copies names and values into strings, so the list stays valid while merge sets or removes
// attributes on the same element.
std::vector<std::pair<std::string, std::string>> attributesOf(PXRMsgElement *psElement)
{
    std::vector<std::pair<std::string, std::string>> attributes;
    for (uint32_t i = 0; i < PXRMsgElementAttributeCount(psElement); i++) {
        const char *pcszName = PXRMsgElementAttributeName(psElement, i);
        attributes.emplace_back(pcszName, PXRMsgElementAttributeValue(psElement, pcszName));
    }
    return attributes;
}

bool isValue(PXRMsgElement *psElement)
{
    return PXRMsgStringEqual(PXRMsgElementName(psElement), "value");
}

// A value element is keyed by its text attribute, any other element by its id. The result is null
// when that attribute is absent.
const char *keyOf(PXRMsgElement *psElement)
{
    return PXRMsgElementAttributeValue(psElement, isValue(psElement) ? "text" : "id");
}

// Two elements share a key when their names match and either both keys match or both are absent.
// So c(id=1) never pairs with c, and c with c always does.
bool sameKey(PXRMsgElement *psA, PXRMsgElement *psB)
{
    if (!PXRMsgStringEqual(PXRMsgElementName(psA), PXRMsgElementName(psB)))
        return false;
    const char *pcszA = keyOf(psA);
    const char *pcszB = keyOf(psB);
    return pcszA && pcszB ? PXRMsgStringEqual(pcszA, pcszB) == 1 : pcszA == pcszB;
}

// An absent side counts as a difference. Present values are compared byte for byte, so "true"
// against "True" is a change.
bool differ(const char *pcszA, const char *pcszB)
{
    return !pcszA || !pcszB || strcmp(pcszA, pcszB) != 0;
}

// One attribute that agrees: it leaves the delta, its id excepted.
void agreed(PXRMsgElement *psSource, const std::string &name, bool bConsume)
{
    // The source here is the copy that becomes the delta. An agreeing id is kept so the delta can
    // still be matched to its element, but "text" is not exempt, which is why a value that agreed
    // loses its text in the delta.
    if (bConsume && !PXRMsgStringEqual(name.c_str(), "id"))
        PXRMsgElementRemoveAttribute(psSource, name.c_str());
}

// Add mode walks the source's attributes; update mode walks the destination's, so update mode
// never brings in a new name. An attribute the source lacks is skipped, which means the merge
// never removes one. In "r(flag=true)" against "r(FLAG=True)", FLAG finds flag and the value is
// replaced under the destination's spelling.
bool mergeAttributes(PXRMsgElement *psDestination, PXRMsgElement *psSource, bool bAddMissing, bool bConsume)
{
    bool bChanged = false;
    for (const auto &[name, value] : attributesOf(bAddMissing ? psSource : psDestination)) {
        const char *pcszSource = bAddMissing ? value.c_str() : PXRMsgElementAttributeValue(psSource, name.c_str());
        const char *pcszDestination =
            bAddMissing ? PXRMsgElementAttributeValue(psDestination, name.c_str()) : value.c_str();
        if (!pcszSource)
            continue;
        if (!differ(pcszDestination, pcszSource)) {
            agreed(psSource, name, bConsume);
            continue;
        }
        PXRMsgElementSetAttribute(psDestination, name.c_str(), std::string(pcszSource).c_str());
        bChanged = true;
    }
    return bChanged;
}

// Content is replaced when the sizes differ or, at equal size, any byte differs: "abc" against
// "abd" differs at the third byte. A source with no content has size 0, so it clears a destination
// that has some. This runs in both modes.
bool mergeContent(PXRMsgElement *psDestination, PXRMsgElement *psSource, bool bConsume)
{
    const uint32_t u32Size = PXRMsgElementContentSize(psSource);
    if (PXRMsgElementContentSize(psDestination) != u32Size ||
        (u32Size && memcmp(PXRMsgElementContent(psDestination), PXRMsgElementContent(psSource), u32Size) != 0)) {
        PXRMsgElementSetContentBinary(psDestination, PXRMsgElementContent(psSource), u32Size);
        return true;
    }
    // Equal content is cleared from the delta copy, so "r<abc>" pushed onto itself leaves the
    // delta "r".
    if (bConsume)
        PXRMsgElementSetContentBinary(psSource, nullptr, 0);
    return false;
}

// Declared ahead because merge and mergeChild call each other.
bool merge(PXRMsgElement *psDestination, PXRMsgElement *psSource, bool bAddMissing, bool bConsume);

// A child that merged with a change marks its parent changed and stays in the delta. One that
// changed nothing is destroyed from the delta copy, so unchanged subtrees drop out of it whole.
void mergeChild(PXRMsgElement *psDestination, PXRMsgElement *psSource, bool bAddMissing, bool bConsume, bool *pbChanged)
{
    if (merge(psDestination, psSource, bAddMissing, bConsume))
        *pbChanged = true;
    else if (bConsume)
        PXRMsgElementDestroy(psSource);
}

bool merge(PXRMsgElement *psDestination, PXRMsgElement *psSource, bool bAddMissing, bool bConsume)
{
    bool bChanged = mergeAttributes(psDestination, psSource, bAddMissing, bConsume);
    // The call comes before the || so content is merged even when attributes already changed.
    bChanged = mergeContent(psDestination, psSource, bConsume) || bChanged;
    // In update mode, pushed children that no kept child takes are never added, and they stay in
    // the delta. When consuming, a pushed child that merged without change has been destroyed, so
    // later kept siblings search only those left.
    if (!bAddMissing) {
        // Each kept child takes the first pushed child of its key still there.
        for (PXRMsgElement *psKept : childrenOf(psDestination)) {
            for (PXRMsgElement *psPushed : childrenOf(psSource)) {
                if (sameKey(psPushed, psKept)) {
                    mergeChild(psKept, psPushed, bAddMissing, bConsume, &bChanged);
                    break;
                }
            }
        }
        return bChanged;
    }
    // Holds the kept children already taken, together with the copies appended here, so siblings
    // without id pair one to one in order.
    std::set<PXRMsgElement *> paired;
    for (PXRMsgElement *psPushed : childrenOf(psSource)) {
        // Without an id (values aside), a pushed child takes a kept one nobody took yet.
        const bool bInOrder = !isValue(psPushed) && !keyOf(psPushed);
        PXRMsgElement *psMatch = nullptr;
        for (PXRMsgElement *psKept : childrenOf(psDestination)) {
            if (sameKey(psPushed, psKept) && !(bInOrder && paired.count(psKept))) {
                psMatch = psKept;
                break;
            }
        }
        // An unmatched child is appended as a full copy and marked paired, so a later keyless
        // sibling cannot fall into it. That is how "r" with c(v=1),c(v=2) gets two new children.
        // The pushed child itself stays in the delta.
        if (!psMatch) {
            psMatch = PXRMsgElementCopy(psPushed);
            PXRMsgElementAddChild(psDestination, psMatch);
            paired.insert(psMatch);
            bChanged = true;
            continue;
        }
        paired.insert(psMatch);
        mergeChild(psMatch, psPushed, bAddMissing, bConsume, &bChanged);
    }
    return bChanged;
}

} // namespace reference

// Small trees from a small vocabulary, so that names, ids and texts meet often, in every letter
// case; some lists long enough for the merge's index.
class TreeMaker
{
public:
    // The generator is seeded, so each seed rebuilds the same trees and a failing seed can be
    // rerun alone.
    explicit TreeMaker(unsigned uSeed) : m_random(uSeed) {}

    // A root "r" with iWidth generated children, each at most two levels deep.
    PXRMsgElement *tree(int iWidth)
    {
        PXRMsgElement *psRoot = PXRMsgElementCreate("r");
        for (int i = 0; i < iWidth; i++)
            PXRMsgElementAddChild(psRoot, element(2));
        return psRoot;
    }

    // A copy of the tree with some settings changed and some children dropped or added.
    PXRMsgElement *changed(PXRMsgElement *psTree)
    {
        PXRMsgElement *psCopy = PXRMsgElementCopy(psTree);
        change(psCopy);
        return psCopy;
    }

    // Returns a value from 0 to iCount minus 1. iCount must be positive.
    int pick(int iCount) { return int(m_random() % unsigned(iCount)); }

private:
    // Names come in two letter cases. Two of the six key entries are null, so about a third of
    // elements get no key, and "a" and "A" make keys that match without letter case. One element
    // in four gets two bytes of content that differ only in the last byte.
    PXRMsgElement *element(int iDepth)
    {
        static const char *const apcszNames[] = {"route", "Route", "camera", "CAMERA", "value", "Value", "dns"};
        static const char *const apcszKeys[] = {nullptr, nullptr, "a", "A", "b", "1"};
        PXRMsgElement *psElement = PXRMsgElementCreate(apcszNames[pick(7)]);
        if (const char *pcszKey = apcszKeys[pick(6)])
            PXRMsgElementSetAttribute(psElement, reference::isValue(psElement) ? "text" : "id", pcszKey);
        setSome(psElement);
        if (pick(4) == 0)
            PXRMsgElementSetContentBinary(psElement, pick(2) ? "ab" : "ac", 2);
        for (int i = iDepth > 0 ? pick(4) : 0; i > 0; i--)
            PXRMsgElementAddChild(psElement, element(iDepth - 1));
        return psElement;
    }

    // Each of p and q is set, to 1 or 2, with even odds. An attribute already present is
    // overwritten, never removed.
    void setSome(PXRMsgElement *psElement)
    {
        for (const char *pcszName : {"p", "q"})
            if (pick(2))
                PXRMsgElementSetAttribute(psElement, pcszName, pick(2) ? "1" : "2");
    }

    // One element in five gets p and q set again. Each child is dropped with odds of one in ten
    // and otherwise changed recursively, and one time in ten a new child one level deep is added.
    // The new child is added after the loop, so it is not changed further.
    void change(PXRMsgElement *psElement)
    {
        if (pick(5) == 0)
            setSome(psElement);
        for (PXRMsgElement *psChild : reference::childrenOf(psElement)) {
            if (pick(10) == 0)
                PXRMsgElementDestroy(psChild);
            else
                change(psChild);
        }
        if (pick(10) == 0)
            PXRMsgElementAddChild(psElement, element(1));
    }

    std::mt19937 m_random;
};

struct MergeOutcome {
    int bChanged;
    std::string merged;
    std::string delta;
};

// Works on a copy of the kept tree, so each of the four runs starts from the same tree. On the
// reference side, the delta is a copy of the pushed tree that the reference consumes. Without a
// delta, the pushed tree itself is passed with consuming off, so it is not touched.
MergeOutcome mergedBy(bool bLibrary, PXRMsgElement *psKept, PXRMsgElement *psPushed, int bAddMissing, bool bWithDelta)
{
    PXRMsgElement *psDestination = PXRMsgElementCopy(psKept);
    PXRMsgElement *psDelta = nullptr;
    int bChanged = 0;
    if (bLibrary) {
        bChanged = PXRMsgElementMerge(psDestination, psPushed, bWithDelta ? &psDelta : nullptr, bAddMissing);
    } else {
        PXRMsgElement *psSource = bWithDelta ? (psDelta = PXRMsgElementCopy(psPushed)) : psPushed;
        bChanged = reference::merge(psDestination, psSource, bAddMissing, bWithDelta);
    }
    // With no delta, the delta text is empty, so both sides compare equal on it.
    MergeOutcome sOutcome{bChanged, treetext::print(psDestination), bWithDelta ? treetext::print(psDelta) : ""};
    PXRMsgElementDestroy(psDelta);
    PXRMsgElementDestroy(psDestination);
    return sOutcome;
}

// Both modes, with and without the delta, against the reference; the pushed tree never changes.
void expectMergesAsTheReference(PXRMsgElement *psKept, PXRMsgElement *psPushed)
{
    const std::string kept = treetext::print(psKept);
    const std::string pushed = treetext::print(psPushed);
    for (int bAddMissing : {1, 0}) {
        for (bool bWithDelta : {true, false}) {
            const MergeOutcome sLibrary = mergedBy(true, psKept, psPushed, bAddMissing, bWithDelta);
            const MergeOutcome sReference = mergedBy(false, psKept, psPushed, bAddMissing, bWithDelta);
            SCOPED_TRACE(testing::Message() << "add missing " << bAddMissing << ", delta " << bWithDelta << "\nkept   "
                                            << kept << "\npushed " << pushed);
            EXPECT_EQ(sLibrary.bChanged, sReference.bChanged);
            EXPECT_EQ(sLibrary.merged, sReference.merged);
            EXPECT_EQ(sLibrary.delta, sReference.delta);
            // Checked after every run, so a library merge that altered its source fails at once.
            EXPECT_EQ(treetext::print(psPushed), pushed);
        }
    }
}

// Joins iCount copies with commas: repeated("x", 3) gives "x,x,x", and a count of 0 gives "".
std::string repeated(const std::string &child, int iCount)
{
    std::string text;
    for (int i = 0; i < iCount; i++)
        text += (i ? "," : "") + child;
    return text;
}

} // namespace

TEST_F(PxrTest, MergeOfGeneratedTreesMatchesThePlainMerge)
{
    // Odd seeds build 0 to 11 children and even seeds 30 to 119. Two seeds in three push a changed
    // copy of the kept tree, so most children pair up; the rest push an unrelated tree.
    for (unsigned uSeed = 1; uSeed <= 400; uSeed++) {
        TreeMaker maker(uSeed);
        // Below and above the length from which the merge looks children up through an index.
        const int iWidth = uSeed % 2 ? maker.pick(12) : 30 + maker.pick(90);
        PXRMsgElement *psKept = maker.tree(iWidth);
        PXRMsgElement *psPushed = maker.pick(3) ? maker.changed(psKept) : maker.tree(iWidth);
        SCOPED_TRACE(testing::Message() << "seed " << uSeed);
        expectMergesAsTheReference(psKept, psPushed);
        PXRMsgElementDestroy(psKept);
        PXRMsgElementDestroy(psPushed);
        // The loop stops at the first failing seed, so the report carries only that seed's traces.
        if (HasFailure())
            break;
    }
}

// Trees of a known shape, each short and again among many other children, where the merge
// looks its children up through an index.
TEST_F(PxrTest, MergeOfShortAndLongListsMatchesThePlainMerge)
{
    const struct {
        const char *pcszKept;
        const char *pcszPushed;
    } kTrees[] = {
        // A value whose text agreed leaves the delta without it, and is then found as a value without text.
        {"value(text=a,w=1),value(w=5)", "value(text=a,w=2),value(w=7)"},
        {"route(gw=1),route(gw=2),route(gw=3)", "route(gw=3),route(gw=2)"},
        {"c(id=a,v=1),c(id=A,v=2)", "c(id=A,v=3),c(id=a,v=4)"},
        {"c(v=1),c(id=1,v=1)", "c(id=1,v=2),c(v=2),c(v=3),c(id=1,v=4)"},
        {"Route(gw=1)", "ROUTE(gw=1),route(gw=2),value(text=x),value(text=X,w=1)"},
        {"value(w=1),value(w=2)", "value(w=3),value(w=4)"},
    };
    for (const auto &sTrees : kTrees) {
        // Each pair is tried alone, then followed by forty children that all share one id. In add
        // mode all of those merge into the first kept one without change, and they lengthen the
        // list.
        for (int iOthers : {0, 40}) {
            const std::string others = iOthers ? "," + repeated("other(id=z,k=1)", iOthers) : "";
            PXRMsgElement *psKept = treetext::parse("r{" + std::string(sTrees.pcszKept) + others + "}");
            PXRMsgElement *psPushed = treetext::parse("r{" + std::string(sTrees.pcszPushed) + others + "}");
            expectMergesAsTheReference(psKept, psPushed);
            PXRMsgElementDestroy(psKept);
            PXRMsgElementDestroy(psPushed);
        }
    }
}

// Three thousand routes without id and three thousand cameras with ids; entries 0, 1500 and 2999
// change. Routes lose their agreeing "to" in the delta but keep gw. Cameras keep their ids. A
// second push returns 0 and leaves only the root "cfg" in the delta.
TEST_F(PxrTest, WideConfigurationPushedAgainChangesOnlyWhatChanged)
{
    const int kCount = 3000;
    auto configuration = [&](const std::set<int> &changed) {
        std::string routes, cameras;
        for (int i = 0; i < kCount; i++) {
            const std::string sep = i ? "," : "";
            // One setting drives both gw and gain, so a changed index changes a route and a camera
            // alike.
            const std::string gateway = changed.count(i) ? "2" : "1";
            routes += sep + "route(to=" + std::to_string(i) + ",gw=" + gateway + ")";
            cameras += sep + "camera(id=c" + std::to_string(i) + ",gain=" + gateway + ")";
        }
        return "cfg{routes{" + routes + "},cameras{" + cameras + "}}";
    };
    PXRMsgElement *psKept = treetext::parse(configuration({}));
    PXRMsgElement *psPushed = treetext::parse(configuration({0, 1500, kCount - 1}));
    PXRMsgElement *psDelta = nullptr;
    EXPECT_EQ(PXRMsgElementMerge(psKept, psPushed, &psDelta, 1), 1);
    EXPECT_EQ(treetext::print(psKept), treetext::print(psPushed));
    EXPECT_EQ(treetext::print(psDelta), "cfg{routes{route(gw=2),route(gw=2),route(gw=2)},cameras{camera(id=c0,gain=2),"
                                        "camera(id=c1500,gain=2),camera(id=c2999,gain=2)}}");
    PXRMsgElementDestroy(psDelta);
    EXPECT_EQ(PXRMsgElementMerge(psKept, psPushed, &psDelta, 1), 0);
    EXPECT_EQ(treetext::print(psDelta), "cfg");
    PXRMsgElementDestroy(psDelta);
    PXRMsgElementDestroy(psKept);
    PXRMsgElementDestroy(psPushed);
}

// The allocation limit is set only around the merge. The root's new attribute is applied, so the
// merge returns 1, but the forty children keep v=1. The error is recorded on the destination and
// traced.
TEST_F(PxrTest, LongListWithoutRoomForItsIndexIsLeftAsItWasWithAnError)
{
    const std::string kept = "r{" + repeated("c(id=1,v=1)", 40) + "}";
    PXRMsgElement *psKept = treetext::parse(kept);
    PXRMsgElement *psPushed = treetext::parse("r(a=2){" + repeated("c(id=1,v=2)", 40) + "}");
    // Elements still fit; the index over eighty children does not.
    SA_FailAllocationsForTest(4096);
    const int bChanged = PXRMsgElementMerge(psKept, psPushed, nullptr, 1);
    SA_FailAllocationsForTest(0);
    EXPECT_EQ(bChanged, 1);
    EXPECT_EQ(treetext::print(psKept), "r(a=2){" + repeated("c(id=1,v=1)", 40) + "}");
    EXPECT_STREQ(PXRGetLastError(psKept), "Memory allocation failed");
    EXPECT_TRUE(traced(3, "[PXRMsg]PXRMsgElementMerge error : Memory allocation failed"));
    PXRMsgElementDestroy(psKept);
    PXRMsgElementDestroy(psPushed);
}
