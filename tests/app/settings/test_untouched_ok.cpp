// Every settings, network and security dialog of the window's routes, and every dialog they open
// from their own controls, accepted untouched changes nothing on the sensor: against the full
// configuration, against the same strayed from what the forms hold (numbers beyond their ranges,
// values the schema's lists lack, booleans spelled out, attributes missing), with more cameras and
// lightings than the first, with repeated siblings without ids pushed twice, with siblings sharing
// their ids (their dialogs locked), with names repeated without ids inside the dialogs' elements,
// and without the element the dialog edits. A change by the operator reaches the sensor alone.
#include "ConfigSections.h"
#include "UntouchedTest.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <map>

namespace {

using namespace untouched;

std::string report(const DialogPlace &place, const std::string &variant, const Outcome &outcome)
{
    std::string text;
    for (const std::string &fault : outcome.faults)
        text += "\n  " + nameOf(place) + " [" + variant + "] " + fault;
    return text;
}

// Beside the first camera and each lighting, a copy under the next free id.
void addSecondOfEach(Element &tree)
{
    for (Element &section : tree.children) {
        if (section.name == "cameras")
            section.children.resize(1, Element("camera"));
        if (section.name != "cameras" && section.name != "lightings")
            continue;
        const std::vector<Element> firsts = section.children;
        for (const Element &first : firsts) {
            const int next = std::stoi(idOf(first)) + int(firsts.size());
            section.add(Element(first).set("id", std::to_string(next)));
        }
    }
}

// The full set with a second camera holding every feature and a second LED and projector (the
// dialogs of the others than the first), and both slaves chosen by hand, whose sensors are picked
// from a list.
Element withSecondOfEach()
{
    Element config = panelsfixture::configWithEverySetting();
    addSecondOfEach(config);
    for (Element &section : config.children) {
        if (section.name != "slaves")
            continue;
        section.set("mode", "configured");
        for (Element &slave : section.children)
            if (slave.name == "slaveAnpr")
                slave.set("macAddress", "00:11:22:33:44:66");
    }
    return config;
}

Element infosWithSecondOfEach()
{
    Element infos = panelsfixture::infosWithEverySetting();
    addSecondOfEach(infos);
    return infos;
}

// The ids of the elements of that name under the element, dropped.
void dropIds(Element &element, const std::string &name)
{
    for (Element &child : element.children) {
        if (child.name == name)
            std::erase_if(child.attributes, [](const auto &attribute) { return attribute.first == "id"; });
        dropIds(child, name);
    }
}

// Routes and HTTP push servers without ids beside the unicast clients: siblings that only their
// order tells apart.
Element withSiblingsWithoutIds()
{
    Element config = panelsfixture::configWithEverySetting();
    dropIds(config, "route");
    dropIds(config, "server");
    return config;
}

// Every value of the element and below it other than it was, ids aside.
void alter(Element &element)
{
    for (auto &[key, value] : element.attributes)
        if (key != "id")
            value += "9";
    for (Element &child : element.children)
        alter(child);
}

// After each element with an id, another of the same id holding other values: the sensor takes
// whatever is sent under that id for the first of them.
void repeatIds(Element &element)
{
    for (std::size_t i = 0; i < element.children.size(); ++i) {
        repeatIds(element.children[i]);
        if (idOf(element.children[i]).empty())
            continue;
        Element again = element.children[i];
        alter(again);
        element.children.insert(element.children.begin() + long(++i), std::move(again));
    }
}

Element withIdsRepeated()
{
    Element config = panelsfixture::configWithEverySetting();
    repeatIds(config);
    return config;
}

// The same, and after the element each dialog edits, when it has no id, another holding other
// values: the library cannot tell them apart either.
Element withPlacesRepeated()
{
    Element config = withIdsRepeated();
    for (const DialogPlace &place : routePlaces(config, panelsfixture::infosWithEverySetting())) {
        Element *parent = place.security ? nullptr : placeIn(config, {place.path.begin(), place.path.end() - 1});
        Element *at = parent != nullptr ? placeIn(config, place.path) : nullptr;
        const auto twin = [at](const Element &sibling) { return sibling.name == at->name && idOf(sibling).empty(); };
        if (at == nullptr || !idOf(*at).empty() ||
            std::count_if(parent->children.begin(), parent->children.end(), twin) > 1)
            continue;
        Element again = *at;
        alter(again);
        parent->children.insert(parent->children.begin() + (at - parent->children.data()) + 1, std::move(again));
    }
    return config;
}

// Marks an element on the way to a dialog's place, which stays single so that its dialog opens.
const char kOnTheWay[] = "on-the-way";

// After each element without an id below a dialog's place, another of its name holding other
// values, where it had no namesake: only their order tells them apart, which the library ignores.
void repeatNames(Element &element)
{
    for (std::size_t i = 0; i < element.children.size(); ++i) {
        repeatNames(element.children[i]);
        const Element &child = element.children[i];
        const auto namesake = [&child](const Element &other) { return sameName(other.name, child.name); };
        if (!idOf(child).empty() || child.attribute(kOnTheWay) != nullptr ||
            std::count_if(element.children.begin(), element.children.end(), namesake) > 1)
            continue;
        Element again = child;
        alter(again);
        element.children.insert(element.children.begin() + long(++i), std::move(again));
    }
}

void unmark(Element &element)
{
    std::erase_if(element.attributes, [](const auto &attribute) { return attribute.first == kOnTheWay; });
    for (Element &child : element.children)
        unmark(child);
}

// The unicast clients numbered as the network dialog reads them (client0, client1...), so that
// repeating their names repeats what the dialog shows.
void numberClients(Element &element)
{
    for (Element &child : element.children) {
        if (sameName(child.name, "unicastDiscover"))
            for (std::size_t i = 0; i < child.children.size(); ++i)
                child.children[i].name = "client" + std::to_string(i);
        numberClients(child);
    }
}

Element withNamesRepeated()
{
    Element config = panelsfixture::configWithEverySetting();
    numberClients(config);
    const std::vector<DialogPlace> places = routePlaces(config, panelsfixture::infosWithEverySetting());
    for (const DialogPlace &place : places)
        for (std::size_t depth = 1; !place.security && depth <= place.path.size(); ++depth)
            if (Element *at = placeIn(config, {place.path.begin(), place.path.begin() + long(depth)}))
                at->set(kOnTheWay, "1");
    repeatNames(config);
    unmark(config);
    return config;
}

// Every attribute name but the ids with its first letter in the other case: the library reads
// names ignoring case, and a dialog sends back the spelling it read.
void flipNames(Element &element)
{
    for (auto &[key, value] : element.attributes) {
        const unsigned char first = static_cast<unsigned char>(key.front());
        if (key != "id")
            key.front() = char(std::islower(first) ? std::toupper(first) : std::tolower(first));
    }
    for (Element &child : element.children)
        flipNames(child);
}

Element withNamesInOtherCase()
{
    Element config = panelsfixture::configWithEverySetting();
    flipNames(config);
    return config;
}

// The configurations the dialogs are opened against, each holding every element they read; some
// are pushed a second time, as the sensor does after a change.
struct Built {
    const char *name;
    Element (*config)();
    Element (*infos)() = panelsfixture::infosWithEverySetting;
    bool pushedTwice = false;
};

const Built kBuilt[] = {
    {"", panelsfixture::configWithEverySetting},
    {"other layouts, ", panelsfixture::configWithOtherLayouts},
    {"second camera and lightings, ", withSecondOfEach, infosWithSecondOfEach},
    {"siblings without ids pushed twice, ", withSiblingsWithoutIds, panelsfixture::infosWithEverySetting, true},
};

// Elements sharing their id: the same dialogs, some of them locked.
const Built kIdsRepeated = {"ids repeated, ", withIdsRepeated};

// Names repeated without ids inside the dialogs' elements: the same dialogs, the parts of
// namesakes locked.
const Built kNamesRepeated = {"names repeated, ", withNamesRepeated};

// Apart from the strays: a name in another case strays nothing the forms show.
const Built kNamesInOtherCase = {"names in another case, ", withNamesInOtherCase};

// Neither under another dialog's place nor at an earlier one's, so that each attribute strays once.
bool outermost(const std::vector<DialogPlace> &places, const DialogPlace &place)
{
    return std::none_of(places.begin(), places.end(), [&](const DialogPlace &other) {
        const bool earlier = &other < &place;
        return other.security == place.security && other.path.size() <= place.path.size() &&
               (other.path.size() < place.path.size() || earlier) &&
               std::equal(other.path.begin(), other.path.end(), place.path.begin());
    });
}

class UntouchedOkTest : public UntouchedTest
{
protected:
    void SetUp() override
    {
        UntouchedTest::SetUp();
        // The scan lists the network the sensor is on and another: untouched, neither is picked.
        server.setReply(
            "scanWifiNetworks",
            fybsim::Reply::message(Element("wifiNetworks")
                                       .add(Element("network").set("ssid", "Other-AP").set("encryption", "wpa2"))
                                       .add(Element("network").set("ssid", "Site-AP").set("encryption", "wpa2"))));
    }
    // Connects to the sensor holding these trees; a configuration pushed twice comes again after
    // the first, as the sensor sends it after a change.
    void startWith(const Element &config, const Element &infos, bool pushedTwice)
    {
        ASSERT_NO_FATAL_FAILURE(start(config, infos));
        if (pushedTwice) {
            ASSERT_NO_FATAL_FAILURE(push(server.config()));
        }
    }

    // The places of the routes in the built trees and the dialogs they open, found once a set.
    const std::vector<DialogPlace> &placesFor(const Built &built)
    {
        static std::map<const Built *, std::vector<DialogPlace>> found;
        if (found.count(&built) != 0)
            return found[&built];
        const Element config = built.config();
        const Element infos = built.infos();
        startWith(config, infos, false);
        std::vector<DialogPlace> places = routePlaces(config, infos);
        const std::size_t routed = places.size();
        for (std::size_t i = 0; i < routed; ++i)
            for (DialogPlace &sub : run.subEditors(places[i]))
                places.push_back(std::move(sub));
        return found[&built] = std::move(places);
    }

    // Opens each dialog against the trees strayed where it reads; the faults found. One connection
    // for the lot: no dialog reads where another strays.
    std::string runAll(const Built &built, const Stray &stray)
    {
        const std::vector<DialogPlace> &places = placesFor(built);
        Element config = built.config();
        Element infos = built.infos();
        for (const DialogPlace &place : places) {
            Element &tree = place.security ? infos : config;
            if (outermost(places, place))
                tree = strayed(tree, place.path, stray);
        }
        startWith(config, infos, built.pushedTwice);
        if (HasFatalFailure())
            return "cannot start";
        const std::string variant = std::string(built.name) + stray.name;
        std::string faults;
        for (const DialogPlace &place : places)
            faults += report(place, variant, run.run(place));
        return faults;
    }
};

class UntouchedStrayTest : public UntouchedOkTest,
                           public testing::WithParamInterface<std::tuple<std::size_t, std::size_t>>
{};

TEST_P(UntouchedStrayTest, AnUntouchedOkSendsOnlyWhatWasRead)
{
    const auto [built, stray] = GetParam();
    const std::string faults = runAll(kBuilt[built], strays().at(stray));
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(Strays, UntouchedStrayTest,
                         testing::Combine(testing::Range<std::size_t>(0, std::size(kBuilt)),
                                          testing::Range<std::size_t>(0, strays().size())));

TEST_F(UntouchedOkTest, AnUntouchedOkAfterNamesInAnotherCaseSendsThemAsRead)
{
    const std::string faults = runAll(kNamesInOtherCase, strays().front());
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST_F(UntouchedOkTest, AnUntouchedOkWithIdsRepeatedSendsOnlyWhatWasRead)
{
    const std::string faults = runAll(kIdsRepeated, strays().front());
    EXPECT_TRUE(faults.empty()) << faults;
}

TEST_F(UntouchedOkTest, AnUntouchedOkWithNamesRepeatedSendsOnlyWhatWasRead)
{
    const std::string faults = runAll(kNamesRepeated, strays().front());
    EXPECT_TRUE(faults.empty()) << faults;
}

// The controls of the dialog the operator could still use, but Cancel and Help.
std::vector<std::string> usableControls(QDialog &dialog)
{
    std::vector<std::string> found;
    auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        const bool control =
            qobject_cast<QAbstractButton *>(widget) != nullptr || qobject_cast<QLineEdit *>(widget) != nullptr ||
            qobject_cast<QAbstractSpinBox *>(widget) != nullptr || qobject_cast<QComboBox *>(widget) != nullptr ||
            qobject_cast<QAbstractItemView *>(widget) != nullptr;
        const bool kept = box != nullptr && box->isAncestorOf(widget) && widget != acceptButton(dialog);
        if (control && !kept && widget->isEnabled() && !widget->window()->isHidden() && widget->window() == &dialog)
            found.push_back(widget->objectName().toStdString());
    }
    return found;
}

// Every dialog of an element the sensor cannot tell from a sibling (the same id, or none like it):
// shown, locked with a word why, nothing it opens and nothing sent, OK pressed or not. The places
// come from the routes.
TEST_F(UntouchedOkTest, ADialogOfARepeatedElementIsLocked)
{
    const Element config = withPlacesRepeated();
    const Element infos = kIdsRepeated.infos();
    ASSERT_NO_FATAL_FAILURE(start(config, infos));
    std::size_t locked = 0;
    Element held = config;
    for (const DialogPlace &place : routePlaces(config, infos)) {
        // A place the configuration lacks (the features of the bare camera) says so instead.
        if (place.security || placeIn(held, place.path) == nullptr)
            continue;
        SCOPED_TRACE(place.tag);
        if (locked++ == 0)
            picture(QString::fromStdString(place.tag), QStringLiteral("locked-repeated-element"));
        const fybsim::FybSensor::Mark mark = server.mark();
        open(QString::fromStdString(place.tag), [](QDialog &dialog) {
            QCoreApplication::processEvents(); // what loads once the loop runs
            auto *note = dialog.findChild<QLabel *>("labelSharedId");
            ASSERT_NE(note, nullptr);
            EXPECT_FALSE(note->isHidden());
            EXPECT_EQ(usableControls(dialog), std::vector<std::string>());
            for (const auto &[trigger, widget] : openers(dialog))
                EXPECT_FALSE(widget->window() == &dialog && reachable(widget, &dialog)) << trigger.name;
            if (QPushButton *ok = acceptButton(dialog))
                ok->click();
            dialog.reject();
        });
        EXPECT_TRUE(requestsSince(mark).empty());
    }
    EXPECT_GT(locked, 30u) << "sections, cameras, their features and the lightings";
}

// Every dialog route has a place in each configuration, and every place found in the one with
// more than one of each opens, down to the dialogs opened from others: a new dialog cannot slip
// past.
TEST_F(UntouchedOkTest, EveryRoutedDialogAndWhatItOpensIsOpened)
{
    for (const Built &built : kBuilt)
        EXPECT_EQ(routesWithoutPlace(built.config(), built.infos()), std::vector<std::string>()) << built.name;
    const Built &everything = kBuilt[2];
    const std::vector<DialogPlace> &places = placesFor(everything);
    EXPECT_TRUE(std::any_of(places.begin(), places.end(), [](const DialogPlace &p) { return !p.through.empty(); }));
    ASSERT_NO_FATAL_FAILURE(startWith(everything.config(), everything.infos(), false));
    for (const DialogPlace &place : places)
        EXPECT_TRUE(run.run(place).reached) << nameOf(place);
}

// A place without its element, or without the elements inside it: what a dialog always sends must
// still be what it read.
TEST_F(UntouchedOkTest, AnUntouchedOkWithoutItsElementSendsOnlyWhatWasRead)
{
    using Cut = Element (*)(Element, const std::vector<std::string> &);
    const std::pair<const char *, Cut> cuts[] = {{"element missing", withoutPlace},
                                                 {"its children missing", withoutChildrenOfPlace}};
    std::string faults;
    for (const auto &[variant, cut] : cuts) {
        for (const DialogPlace &place : placesFor(kBuilt[2])) {
            const Element config = withSecondOfEach();
            const Element infos = infosWithSecondOfEach();
            ASSERT_NO_FATAL_FAILURE(start(place.security ? config : cut(config, place.path),
                                          place.security ? cut(infos, place.path) : infos));
            faults += report(place, variant, run.run(place));
        }
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

// The operator's one change and the only attribute that may differ from what was read.
struct OneChange {
    const char *tag;
    settingstest::Edit edit;
    const char *difference; // the one expected, as the check words it
};

TEST_F(UntouchedOkTest, OneFieldChangedSendsThatFieldAlone)
{
    using settingstest::child;
    const OneChange cases[] = {
        {"device", [](QDialog &d) { child<QLineEdit>(d, "txtName")->setText("Gate 5"); },
         "/config/device name: read \"Gate <4> & 'co'\", sent \"Gate 5\""},
        {"device", [](QDialog &d) { child<QSpinBox>(d, "spinInstallationHeight")->setValue(460); },
         "/config/device installationHeight_cm: read \"450\", sent \"460\""},
        {"0:anprtrigger", [](QDialog &d) { child<QSpinBox>(d, "spinRel")->setValue(71); },
         "/config/cameras/camera[id=0]/anpr/trigger reliabilityThreshold: read \"70\", sent \"71\""},
        {"database", [](QDialog &d) { child<QSpinBox>(d, "spinTolerance")->setValue(2); },
         "/config/database matchTolerance: read \"1\", sent \"2\""},
        {"0:dgprocr", [](QDialog &d) { child<QSpinBox>(d, "spinMaxPlateWidth")->setValue(420); },
         "/config/cameras/camera[id=0]/dgpr/ocr maxPlateWidth: read \"400\", sent \"420\""},
        {"projector=2:projector",
         [](QDialog &d) {
             QCoreApplication::processEvents(); // the projector loads once its loop runs
             child<QSpinBox>(d, "spinDelay")->setValue(90);
         },
         "/config/lightings/projector[id=2] delay: read \"100\", sent \"90\""},
    };
    ASSERT_NO_FATAL_FAILURE(start(panelsfixture::configWithEverySetting(), panelsfixture::infosWithEverySetting()));
    for (const OneChange &c : cases) {
        SCOPED_TRACE(c.tag);
        const Element config = treeOf(model()->config());
        const fybsim::FybSensor::Mark mark = server.mark();
        EXPECT_EQ(openAndOk(c.tag, c.edit), int(QDialog::Accepted)) << texts().join(" / ").toStdString();
        const std::vector<Element> sent = requestsSince(mark);
        ASSERT_EQ(sent.size(), 1u);
        const std::vector<std::string> faults = configFaults(config, sent.front());
        ASSERT_EQ(faults.size(), 1u) << testing::PrintToString(faults);
        EXPECT_EQ(faults.front(), c.difference);
    }
}

// A sensor strict about case gets back what it sent: the attribute and the element names along
// the path as it spells them, whether the operator left the value or changed it. Raw names
// compare exactly here.
struct Spelling {
    const char *tag;
    std::vector<std::string> path; // the element as the configuration spells it
    const char *attribute;         // as spelled there
    const char *expected;          // the value sent
    settingstest::Edit edit;
};

const std::string *exactAttribute(const Element &element, const std::string &name)
{
    for (const auto &[key, value] : element.attributes)
        if (key == name)
            return &value;
    return nullptr;
}

TEST_F(UntouchedOkTest, AnOkSendsNamesAsTheSensorSpellsThem)
{
    using settingstest::child;
    const std::vector<std::string> ocr = {"config", "cameras", "camera", "anpr", "ocr"};
    const std::vector<std::string> trigger = {"config", "cameras", "camera", "dgpr", "Trigger"};
    const Spelling cases[] = {
        {"0:anprocr", ocr, "maxplateHeight", "120", {}},
        {"0:anprocr", ocr, "maxplateHeight", "130",
         [](QDialog &d) { child<QSpinBox>(d, "spinMaxPlateHeight")->setValue(130); }},
        {"0:dgprtrigger", trigger, "EndPlateTimeout_ms", "1500", {}},
        {"0:dgprtrigger", trigger, "EndPlateTimeout_ms", "2000",
         [](QDialog &d) { child<QSpinBox>(d, "spinEndPlateTimeout")->setValue(2000); }},
    };
    for (const Spelling &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.edit ? ", changed" : ", untouched"));
        ASSERT_NO_FATAL_FAILURE(
            start(panelsfixture::configWithOtherSpellings(), panelsfixture::infosWithEverySetting()));
        const fybsim::FybSensor::Mark mark = server.mark();
        EXPECT_EQ(openAndOk(c.tag, c.edit), int(QDialog::Accepted)) << texts().join(" / ").toStdString();
        const std::vector<Element> sent = requestsSince(mark);
        ASSERT_EQ(sent.size(), 1u);
        const Element *at = &sent.front();
        for (const std::string &name : c.path) {
            auto found = std::find_if(at->children.begin(), at->children.end(),
                                      [&](const Element &each) { return each.name == name; });
            ASSERT_NE(found, at->children.end()) << name << " not sent under that spelling";
            at = &*found;
        }
        const std::string *value = exactAttribute(*at, c.attribute);
        ASSERT_NE(value, nullptr) << c.attribute << " not sent under that spelling";
        EXPECT_EQ(*value, c.expected);
        for (const auto &attribute : at->attributes)
            EXPECT_TRUE(attribute.first == c.attribute || !sameName(attribute.first, c.attribute))
                << attribute.first << " sent beside " << c.attribute;
    }
}

} // namespace
