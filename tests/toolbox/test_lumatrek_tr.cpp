// Translated labels of sensor tokens and names of context codes.
#include "ToolboxTestSupport.h"
#include "ZyLumatrekTr.h"

#include <QTranslator>

namespace {

// Labels are matched ignoring case, so "FRONT" gives "Front", while an unknown token such as
// "left" or "full" comes back exactly as sent. A token is not tied to one label: "off" reads "Off"
// from valueLabel but "Disabled" from applicationLabel, and "streaming" reads "Auto".
TEST(LumatrekTrTest, TokensMatchIgnoringCaseAndUnknownTokensComeBackAsSent)
{
    // Each row pairs a label function with a token and the text it should give. The expected text
    // is decoded as UTF-8, so the multi-byte row compares against a real QString rather than a
    // Latin-1 reading of the same bytes.
    const struct {
        QString (*label)(const char *);
        const char *token;
        const char *expected;
    } cases[] = {
        {ZyLumatrekTr::sideLabel, "FRONT", "Front"},
        {ZyLumatrekTr::sideLabel, "left", "left"},
        {ZyLumatrekTr::valueLabel, "off", "Off"},
        {ZyLumatrekTr::applicationLabel, "off", "Disabled"},
        {ZyLumatrekTr::valueLabel, "full", "full"},
        {ZyLumatrekTr::imageSizeLabel, "CIF", "CIF (352x288)"},
        {ZyLumatrekTr::lightingLabel, "whitelight", "Auto (white light)"},
        {ZyLumatrekTr::valueLabel, "streaming", "Auto"},
        {ZyLumatrekTr::simpleAdvancedLabel, "advanced", "Advanced"},
        {ZyLumatrekTr::phaseLabel, "outOfPhase", "Out of phase"},
        {ZyLumatrekTr::mountingLabel, "gantry", "Gantry"},
        {ZyLumatrekTr::valueLabel, "caf\xc3\xa9", "caf\xc3\xa9"},
    };
    // The token is streamed into the failure message, so a failing row can be told apart from the
    // others in the loop.
    for (const auto &c : cases)
        EXPECT_EQ(c.label(c.token), QString::fromUtf8(c.expected)) << c.token;
}

// Only 0 and 1 name a sensor type, and every other value, -1 included, reads "Custom". onOffLabel
// and yesNoLabel treat any nonzero value as true, as 7 and -3 show. Temperatures are the integer,
// a space, the degree sign (QChar 0xB0) and "C", with the minus sign kept for -5.
TEST(LumatrekTrTest, ValueLabelsNameSensorTypesSwitchesAndTemperatures)
{
    EXPECT_EQ(ZyLumatrekTr::sensorTypeLabel(0), "ANPR sensor");
    EXPECT_EQ(ZyLumatrekTr::sensorTypeLabel(1), "Context sensor");
    EXPECT_EQ(ZyLumatrekTr::sensorTypeLabel(2), "Custom");
    EXPECT_EQ(ZyLumatrekTr::sensorTypeLabel(-1), "Custom");
    EXPECT_EQ(ZyLumatrekTr::onOffLabel(7), "On");
    EXPECT_EQ(ZyLumatrekTr::onOffLabel(0), "Off");
    EXPECT_EQ(ZyLumatrekTr::yesNoLabel(-3), "Yes");
    EXPECT_EQ(ZyLumatrekTr::yesNoLabel(false), "No");
    EXPECT_EQ(ZyLumatrekTr::temperatureLabel(-5), QString("-5 ") + QChar(0xB0) + "C");
    EXPECT_EQ(ZyLumatrekTr::temperatureLabel(42), QString("42 ") + QChar(0xB0) + "C");
}

// Codes match exactly: "f" and "usa" come back unchanged, and "F/CORSE" differs from "F/Corse". A
// country may have more than one code ("F" and "FR"). An unknown region of a known country is
// shown as the country name, " - ", and the raw region, as in "Canada - XY". That fallback is not
// universal: "AUS/XY" and the three-part "CDN/AB/1" come back as sent. The empty code gives the
// empty name.
TEST(LumatrekTrTest, ContextCodesAreExactAndRegionsFallBackToTheirCountry)
{
    const struct {
        const char *code;
        const char *name;
    } cases[] = {
        {"F", "France"},
        {"FR", "France"},
        {"f", "f"},
        {"usa", "usa"},
        {"F/CORSE", "F/CORSE"},
        {"F/Corse", "Corsica"},
        {"CORSE", "Corsica"},
        {"CDN/QC", "Canada - Qu\xc3\xa9"
                   "bec"},
        {"CDN/XY", "Canada - XY"},
        {"USA/PR", "USA - PR"},
        {"USA/TX", "USA - Texas"},
        {"CDN/AB/1", "CDN/AB/1"},
        {"AUS/QLD", "Australia - Queensland"},
        {"QLD_AUS", "Australia - Queensland"},
        {"NT_AUS", "Australia - Nothern Territory"},
        {"AUS/XY", "AUS/XY"},
        {"LAO", "Lao People's Democratic Republic"},
        {"HN", "Honduras"},
        {"", ""},
    };
    // The code and the expected name are both read as UTF-8 before the comparison.
    for (const auto &c : cases)
        EXPECT_EQ(ZyLumatrekTr::contextName(QString::fromUtf8(c.code)), QString::fromUtf8(c.name)) << c.code;
}

// Neighbour lists come back in a fixed order for exact codes only. Lower-case "f" gives nothing,
// and so does "I", which has no list.
TEST(LumatrekTrTest, ForeignCandidatesExistOnlyForTheirExactCountryCodes)
{
    EXPECT_EQ(ZyLumatrekTr::foreignContexts("F"), QStringList({"CH", "L", "GB", "B"}));
    EXPECT_EQ(ZyLumatrekTr::foreignContexts("B"), QStringList({"L", "GB"}));
    EXPECT_EQ(ZyLumatrekTr::foreignContexts("GB"), QStringList({"IRL", "NL"}));
    EXPECT_EQ(ZyLumatrekTr::foreignContexts("D").size(), 5);
    EXPECT_TRUE(ZyLumatrekTr::foreignContexts("f").isEmpty());
    EXPECT_TRUE(ZyLumatrekTr::foreignContexts("I").isEmpty());
}

// ASSERT_TRUE stops the test when the French file fails to load, so the French expectations below
// are never checked against English text.
TEST(LumatrekTrTest, FrenchTranslationFileNamesLabelsAndContexts)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(BZK_PROGRAM_DIR "/zylumatrektr_fr.qm")));
    QCoreApplication::installTranslator(&translator);
    // Once the translator is installed, labels, country names and the composed region fallback
    // ("USA/XY") all come back in French.
    EXPECT_EQ(ZyLumatrekTr::sideLabel("rear"), QString::fromUtf8("Arri\xc3\xa8re"));
    EXPECT_EQ(ZyLumatrekTr::contextName("D"), "Allemagne");
    EXPECT_EQ(ZyLumatrekTr::contextName("USA/XY"), QString::fromUtf8("\xc3\x89tats-Unis - XY"));
    EXPECT_EQ(ZyLumatrekTr::contextName("CH"), "Suisse");
    // Removing the translator brings the English names back at once, as the last check shows with
    // "D".
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(ZyLumatrekTr::contextName("D"), "Germany");
}

} // namespace
