// Every settings, network and security dialog accepted untouched changes nothing on the sensor:
// against the full configuration, against the same strayed from what the forms hold (numbers
// beyond their ranges, values the schema's lists lack, booleans spelled out, attributes missing)
// and without the element the dialog edits. A change by the operator reaches the sensor alone.
#include "SettingsTestSupport.h"
#include "UntouchedRun.h"

#include <QLineEdit>
#include <QSpinBox>

namespace {

using namespace untouched;

std::string report(const DialogPlace &place, const char *variant, const Outcome &outcome)
{
    std::string text;
    for (const std::string &fault : outcome.faults)
        text += "\n  " + nameOf(place) + " [" + variant + "] " + fault;
    return text;
}

// The configurations the dialogs are opened against, each holding every element they read.
struct Built {
    const char *name;
    Element (*config)();
};

const Built kBuilt[] = {
    {"", panelsfixture::configWithEverySetting},
    {"other layouts, ", panelsfixture::configWithOtherLayouts},
    {"other spellings, ", panelsfixture::configWithOtherSpellings},
};

// Neither under another dialog's place nor at an earlier one's, so that each attribute strays once.
bool outermost(const DialogPlace &place)
{
    return std::none_of(dialogs().begin(), dialogs().end(), [&](const DialogPlace &other) {
        const bool earlier = &other < &place;
        return other.security == place.security && other.path.size() <= place.path.size() &&
               (other.path.size() < place.path.size() || earlier) &&
               std::equal(other.path.begin(), other.path.end(), place.path.begin());
    });
}

class UntouchedOkTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        player = std::make_unique<WidgetVideoPlayer>();
        dispatcher.setVideoPlayer(player.get());
        UntouchedRun::showPicture(*player);
    }
    void TearDown() override
    {
        dispatcher.setVideoPlayer(nullptr);
        player.reset();
        SettingsTest::TearDown();
    }

    // Opens each dialog against the trees strayed where it reads; the faults found. One connection
    // for the lot: no dialog reads where another strays.
    std::string runAll(const Built &built, const Stray &stray)
    {
        Element config = built.config();
        Element infos = panelsfixture::infosWithEverySetting();
        for (const DialogPlace &place : dialogs()) {
            Element &tree = place.security ? infos : config;
            if (outermost(place))
                tree = strayed(tree, place.path, stray);
        }
        start(config, infos);
        if (HasFatalFailure())
            return "cannot start";
        const std::string variant = std::string(built.name) + stray.name;
        std::string faults;
        for (const DialogPlace &place : dialogs())
            faults += report(place, variant.c_str(), run.run(place));
        return faults;
    }

    std::unique_ptr<WidgetVideoPlayer> player;
    UntouchedRun run{dispatcher, server};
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

TEST_F(UntouchedOkTest, AnUntouchedOkWithoutItsElementSendsOnlyWhatWasRead)
{
    std::string faults;
    for (const DialogPlace &place : dialogs()) {
        const Element config = panelsfixture::configWithEverySetting();
        const Element infos = panelsfixture::infosWithEverySetting();
        ASSERT_NO_FATAL_FAILURE(start(place.security ? config : withoutPlace(config, place.path),
                                      place.security ? withoutPlace(infos, place.path) : infos));
        faults += report(place, "element missing", run.run(place));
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
