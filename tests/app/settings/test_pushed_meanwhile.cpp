// A settings dialog's OK after the sensor changed its section while the dialog was open: what the
// operator left stays as the sensor pushed it, what the operator changed is stored, and where both
// changed the same value the operator's is. The dialogs come from the dispatcher's routes and the
// sub-dialogs from their openers.
#include "PushedMeanwhile.h"
#include "UntouchedTest.h"

#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

using untouched::DialogPlace;
using untouched::Element;

// Another value of the same kind for every attribute under the place (ids aside).
void changeAll(Element &element)
{
    for (auto &[key, value] : element.attributes) {
        if (fybsim::sameName(key, "id"))
            continue;
        if (value == "0" || value == "1")
            value = value == "0" ? "1" : "0";
        else if (untouched::isNumber(value))
            value = std::to_string(std::strtoll(value.c_str(), nullptr, 10) + 7);
        else
            value += value.empty() ? "7" : "-pushed";
    }
    for (Element &child : element.children)
        changeAll(child);
}

Element changedAt(Element config, const std::vector<std::string> &path)
{
    if (Element *at = untouched::placeIn(config, path))
        changeAll(*at);
    return config;
}

// The attributes the sensor holds otherwise than in the tree given, each as "path attribute"
// with both values; an element added or taken out as such.
struct Difference {
    std::string where;
    std::string values;
};

void differences(const Element &got, const Element &given, const std::string &where, std::vector<Difference> &out)
{
    const std::string here = where + "/" + untouched::label(given);
    for (const auto &[key, value] : given.attributes) {
        const std::string *held = got.attribute(key);
        if (held == nullptr || *held != value)
            out.push_back(
                {here + " " + key, "\"" + value + "\", holds \"" + (held != nullptr ? *held : "<absent>") + "\""});
    }
    if (got.attributes.size() != given.attributes.size() || got.children.size() != given.children.size())
        out.push_back({here, "attributes or elements added"});
    for (std::size_t i = 0; i < given.children.size() && i < got.children.size(); ++i)
        differences(got.children[i], given.children[i], here, out);
}

std::vector<Difference> differences(const Element &got, const Element &given)
{
    std::vector<Difference> out;
    differences(got, given, "", out);
    return out;
}

std::string text(const std::vector<Difference> &differences)
{
    std::string out;
    for (const Difference &difference : differences)
        out += "\n    " + difference.where + ": " + difference.values;
    return out;
}

// The operator's change: the first spin box within reach a step away from what it shows.
bool stepFirstSpinBox(QDialog &dialog)
{
    for (QSpinBox *spin : dialog.findChildren<QSpinBox *>()) {
        if (spin->window() != &dialog || !untouched::reachable(spin, &dialog))
            continue;
        spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
        return true;
    }
    return false;
}

class PushedMeanwhileTest : public PushedMeanwhile<UntouchedTest>
{
protected:
    void SetUp() override
    {
        PushedMeanwhile<UntouchedTest>::SetUp();
        server.setReply("scanWifiNetworks", fybsim::Reply::message(Element("wifiNetworks")));
    }

    // Runs the place's dialog untouched on the configuration built, the sensor changing everything
    // the dialog's element holds before OK. The sensor's configuration afterwards, once a change
    // sent is folded in, or nothing when the dialog was not reached.
    std::optional<Element> runWithPush(const DialogPlace &place, const Element &built, const Element &pushed,
                                       const Edit &edit = {})
    {
        pushMeanwhile(built);
        const fybsim::FybSensor::Mark mark = server.mark();
        std::optional<QSignalSpy> folded;
        const untouched::Outcome outcome = run.run(place, [&](QDialog &dialog) {
            pushMeanwhile(pushed);
            folded.emplace(model(), &Model::signalConfigMerged);
            if (edit)
                edit(dialog);
        });
        if (!outcome.reached || !folded)
            return std::nullopt;
        if (!requestsSince(mark).empty()) {
            EXPECT_TRUE(waitUntil([&] { return folded->count() > 0; })) << untouched::nameOf(place);
        }
        return server.config();
    }

    // The routes' places and the dialogs they open.
    std::vector<DialogPlace> placesOf(const Element &config, const Element &infos)
    {
        std::vector<DialogPlace> places = untouched::routePlaces(config, infos);
        const std::size_t routed = places.size();
        for (std::size_t i = 0; i < routed; ++i)
            for (DialogPlace &sub : run.subEditors(places[i], 1))
                places.push_back(std::move(sub));
        std::erase_if(places, [](const DialogPlace &place) { return place.security; });
        return places;
    }
};

// Opened on each configuration, every dialog and the dialogs it opens: the sensor changes every
// value of the dialog's element meanwhile, and an untouched OK leaves the sensor as it pushed.
TEST_F(PushedMeanwhileTest, AnUntouchedOkKeepsWhatTheSensorPushedMeanwhile)
{
    const std::pair<const char *, Element (*)()> configs[] = {
        {"every setting", panelsfixture::configWithEverySetting},
        {"other layouts", panelsfixture::configWithOtherLayouts},
    };
    std::size_t runs = 0;
    std::string faults;
    for (const auto &[variant, config] : configs) {
        ASSERT_NO_FATAL_FAILURE(start(config(), panelsfixture::infosWithEverySetting()));
        for (const DialogPlace &place : placesOf(config(), panelsfixture::infosWithEverySetting())) {
            const Element pushed = changedAt(config(), place.path);
            const std::optional<Element> after = runWithPush(place, config(), pushed);
            const std::string name = "\n  " + untouched::nameOf(place) + " [" + variant + "]";
            if (!after)
                faults += name + " not reached";
            else if (!(*after == pushed))
                faults += name + text(differences(*after, pushed));
            ++runs;
        }
    }
    EXPECT_TRUE(faults.empty()) << faults;
    EXPECT_GT(runs, 60u) << "every routed dialog and those it opens";
}

// The same dialogs, the operator stepping the first spin box within reach after the sensor changed
// every value: exactly that value differs from what the sensor pushed, and it is neither the one
// pushed nor the one read.
TEST_F(PushedMeanwhileTest, AnOkAfterAPushStoresTheOperatorsChangeAndKeepsEveryOtherPushedValue)
{
    const Element built = panelsfixture::configWithEverySetting();
    ASSERT_NO_FATAL_FAILURE(start(built, panelsfixture::infosWithEverySetting()));
    std::size_t edited = 0;
    std::string faults;
    for (const DialogPlace &place : placesOf(built, panelsfixture::infosWithEverySetting())) {
        const Element pushed = changedAt(built, place.path);
        bool stepped = false;
        const std::optional<Element> after =
            runWithPush(place, built, pushed, [&](QDialog &dialog) { stepped = stepFirstSpinBox(dialog); });
        if (!stepped)
            continue;
        ++edited;
        const std::string name = "\n  " + untouched::nameOf(place);
        if (!after) {
            faults += name + " not reached";
            continue;
        }
        const std::vector<Difference> fromPushed = differences(*after, pushed);
        const std::vector<Difference> fromRead = differences(*after, built);
        const bool operators = fromPushed.size() == 1 &&
                               std::any_of(fromRead.begin(), fromRead.end(),
                                           [&](const Difference &d) { return d.where == fromPushed.front().where; });
        if (!operators)
            faults += name + ": not the operator's one change beside what was pushed" + text(fromPushed);
    }
    EXPECT_TRUE(faults.empty()) << faults;
    EXPECT_GT(edited, 15u) << "the dialogs with a spin box";
}

// The value the sensor pushes, the operator's edit, and the values expected afterwards under the
// dialog's element (path from the configuration's root).
struct Meanwhile {
    const char *name;
    const char *tag;
    std::vector<std::string> path;
    std::vector<std::pair<const char *, const char *>> pushed;
    std::function<void(QDialog &)> edit;
    std::vector<std::pair<const char *, const char *>> expected;
};

template <typename Control, typename Value>
std::function<void(QDialog &)> set(const char *name, Value value)
{
    return [name, value](QDialog &dialog) {
        auto *control = dialog.findChild<Control *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        if constexpr (std::is_same_v<Control, QLineEdit>)
            control->setText(QString::fromUtf8(value));
        else
            control->setValue(value);
    };
}

// The operator changes one value: a value the sensor pushed meanwhile stays unless it is that
// very one, which then takes the operator's.
TEST_F(PushedMeanwhileTest, AnOkStoresTheOperatorsChangeAndKeepsTheSensorsOthers)
{
    const std::vector<std::string> device = {"device"};
    const std::vector<std::string> ocr = {"cameras", "camera=0", "anpr", "ocr"};
    const std::vector<std::string> trigger = {"cameras", "camera=0", "dgpr", "trigger"};
    const Meanwhile cases[] = {
        {"another value changed",
         "device",
         device,
         {{"installationHeight_cm", "777"}},
         set<QLineEdit>("txtName", "Gate 5"),
         {{"installationHeight_cm", "777"}, {"name", "Gate 5"}}},
        {"the pushed value changed",
         "device",
         device,
         {{"installationHeight_cm", "777"}},
         set<QSpinBox>("spinInstallationHeight", 460),
         {{"installationHeight_cm", "460"}}},
        {"another value changed",
         "0:anprocr",
         ocr,
         {{"minReliability", "70"}},
         set<QSpinBox>("spinMaxPlateWidth", 420),
         {{"minReliability", "70"}, {"maxPlateWidth", "420"}}},
        {"the pushed value changed",
         "0:anprocr",
         ocr,
         {{"maxPlateWidth", "500"}},
         set<QSpinBox>("spinMaxPlateWidth", 420),
         {{"maxPlateWidth", "420"}, {"minReliability", "60"}}},
        {"another value changed",
         "0:dgprtrigger",
         trigger,
         {{"endPlateTimeout_ms", "2500"}},
         set<QSpinBox>("spinRel", 71),
         {{"endPlateTimeout_ms", "2500"}, {"reliabilityThreshold", "71"}}},
        {"the pushed value changed",
         "0:dgprtrigger",
         trigger,
         {{"reliabilityThreshold", "80"}},
         set<QSpinBox>("spinRel", 71),
         {{"reliabilityThreshold", "71"}, {"endPlateTimeout_ms", "1500"}}},
    };
    for (const Meanwhile &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + ": " + c.name);
        ASSERT_NO_FATAL_FAILURE(start(panelsfixture::configWithEverySetting(), panelsfixture::infosWithEverySetting()));
        Element pushed = server.config();
        for (const auto &[attribute, value] : c.pushed)
            untouched::placeIn(pushed, c.path)->set(attribute, value);
        ASSERT_NO_FATAL_FAILURE(okWithPush(QString::fromLatin1(c.tag), pushed, c.edit));
        Element after = server.config();
        for (const auto &[attribute, value] : c.expected) {
            const std::string *stored = untouched::placeIn(after, c.path)->attribute(attribute);
            ASSERT_NE(stored, nullptr) << attribute;
            EXPECT_EQ(*stored, value) << attribute;
        }
    }
}

} // namespace
