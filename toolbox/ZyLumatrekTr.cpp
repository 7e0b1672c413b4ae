// Labels of the sensor's configuration tokens and names of its recognition context codes, translated.
#include "ZyLumatrekTr.h"

#include <QHash>

#include <iterator>

namespace {

// Pairs a token as the sensor writes it with the English text shown for it. Both members point at
// string literals, so the tables hold them for the life of the program without copies. The label
// is only marked by QT_TRANSLATE_NOOP for extraction and is translated when it is looked up.
struct Label {
    // Compared without regard to case in lookUp, but exactly, case included, when the entry is a
    // context code indexed by contextTable.
    const char *token;
    // Untranslated source text. The macro's context must stay the one ZyLumatrekTr::tr reads from,
    // or the extracted translation and the lookup will not meet and the English text shows.
    const char *label;
};

// The broad table behind valueLabel. It repeats the tokens of every narrower table except the
// image size ones, and adds slow, fast and normal. The same token may read differently by table:
// valueLabel("off") gives Off while applicationLabel("off") gives Disabled, and valueLabel("cif")
// comes back as cif, untouched.
const Label kValueLabels[] = {
    {"front", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Front")},
    {"rear", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Rear")},
    {"both", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Both")},
    {"off", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Off")},
    {"simple", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Simple")},
    {"advanced", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Advanced")},
    {"freeFlow", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Free flow")},
    {"embedded", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Embedded")},
    {"accessControl", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Access control")},
    {"urbanFreeFlow", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Urban free flow")},
    {"manual", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Manual")},
    {"infrared", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Auto (infrared light)")},
    {"whiteLight", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Auto (white light)")},
    {"streaming", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Auto")},
    {"gantry", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Gantry")},
    {"lateral", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Lateral")},
    {"slow", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Slow")},
    {"fast", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Fast")},
    {"normal", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Normal")},
    {"inPhase", QT_TRANSLATE_NOOP("ZyLumatrekTr", "In phase")},
    {"outOfPhase", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Out of phase")},
};
// Only front, rear and both; a token outside them, such as left, is returned by sideLabel as
// given.
const Label kSideLabels[] = {
    {"front", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Front")},
    {"rear", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Rear")},
    {"both", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Both")},
};
// The lighting modes: three read as Auto variants, and streaming reads as plain Auto.
const Label kLightingLabels[] = {
    {"manual", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Manual")},
    {"infrared", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Auto (infrared light)")},
    {"whiteLight", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Auto (white light)")},
    {"streaming", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Auto")},
};
// Here off reads as Disabled, not Off as in the broad and simple/advanced tables.
const Label kApplicationLabels[] = {
    {"off", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Disabled")},
    {"freeFlow", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Free flow")},
    {"embedded", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Embedded")},
    {"accessControl", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Access control")},
    {"urbanFreeFlow", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Urban free flow")},
};
// Off, simple and advanced, as simpleAdvancedLabel shows them.
const Label kSimpleAdvancedLabels[] = {
    {"off", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Off")},
    {"simple", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Simple")},
    {"advanced", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Advanced")},
};
// The only table that knows these tokens, so imageSizeLabel is the one call that labels them; cif
// carries its size in the label text itself.
const Label kImageSizeLabels[] = {
    {"full", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Full")},
    {"none", QT_TRANSLATE_NOOP("ZyLumatrekTr", "No image")},
    {"cif", QT_TRANSLATE_NOOP("ZyLumatrekTr", "CIF (352x288)")},
    {"smallest", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Smallest")},
};
// Phase tokens for phaseLabel; their labels match the broad table's.
const Label kPhaseLabels[] = {
    {"inPhase", QT_TRANSLATE_NOOP("ZyLumatrekTr", "In phase")},
    {"outOfPhase", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Out of phase")},
};
// Mounting tokens for mountingLabel; their labels match the broad table's.
const Label kMountingLabels[] = {
    {"gantry", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Gantry")},
    {"lateral", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Lateral")},
};

// Codes are matched exactly; several codes may share one name.
const Label kContexts[] = {
    {"ARMY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "French Army")},
    {"GAR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "France garage")},
    {"F_TMP", QT_TRANSLATE_NOOP("ZyLumatrekTr", "France temporary plate")},
    {"D_TMP", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Germany temporary plate")},
    {"F_AGR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "French agricole")},
    {"MC_REAR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Monaco rear plates")},
    {"EU", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Europe")},
    {"AS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Asia")},
    {"AF", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Africa")},
    {"AM_N", QT_TRANSLATE_NOOP("ZyLumatrekTr", "North America")},
    {"AM_C", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Central America")},
    {"AM_S", QT_TRANSLATE_NOOP("ZyLumatrekTr", "South America")},
    {"ME", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Middle East")},
    {"A", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Austria")},
    {"LV", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Latvia")},
    {"F", QT_TRANSLATE_NOOP("ZyLumatrekTr", "France")},
    {"FR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "France")},
    {"CORSE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Corsica")},
    {"F/Corse", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Corsica")},
    {"D", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Germany")},
    {"DZ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Algeria")},
    {"ZA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "South Africa")},
    {"IRL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Ireland")},
    {"H", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Hungary")},
    {"HR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Croatia")},
    {"I", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Italy")},
    {"E", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Spain")},
    {"CH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Switzerland")},
    {"PL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Poland")},
    {"GB", QT_TRANSLATE_NOOP("ZyLumatrekTr", "United Kingdom")},
    {"DK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Denmark")},
    {"SK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Slovakia")},
    {"P", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Portugal")},
    {"MEX", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Mexico")},
    {"B", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Belgium")},
    {"N", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Norway")},
    {"NL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Netherlands")},
    {"L", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Luxembourg")},
    {"CDN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada")},
    {"MC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Monaco")},
    {"BR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Brazil")},
    {"CZ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Czech Republic")},
    {"MAL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Malaysia")},
    {"RO", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Romania")},
    {"S", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Sweden")},
    {"BG", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Bulgaria")},
    {"SLO", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Slovenia")},
    {"RUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Russia")},
    {"BY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Belorussia")},
    {"RCH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Chile")},
    {"IL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Israel")},
    {"AL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Albania")},
    {"TR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Turkey")},
    {"LT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Lithuania")},
    {"BIH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Bosnia Herzegovina")},
    {"UA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Ukraine")},
    {"CO", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Colombia")},
    {"KZ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Kazakhstan")},
    {"PR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Puerto Rico")},
    {"PR_FRONT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Puerto Rico - Front plates")},
    {"Q", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Qatar")},
    {"RA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Argentina")},
    {"ROU", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Uruguay")},
    {"UAE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "United Arab Emirates")},
    {"FIN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Finland")},
    {"MA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Morocco")},
    {"KSA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Saudi Arabia")},
    {"NC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "New Caledonia")},
    {"BM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Bermuda")},
    {"AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia")},
    {"USA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA")},
    {"GE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Georgia")},
    {"AND", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Andorra")},
    {"GH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Ghana")},
    {"GR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Greece")},
    {"AM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Armenia")},
    {"WG", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Grenada (Windward Islands)")},
    {"GCA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Guatemala")},
    {"GUY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Guyana")},
    {"AZ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Azerbaijan")},
    {"RH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Haiti")},
    {"BS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Bahamas")},
    {"V", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Holy See")},
    {"BRN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Bahrain")},
    {"BD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Bangladesh")},
    {"IS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Iceland")},
    {"BDS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Barbados")},
    {"IND", QT_TRANSLATE_NOOP("ZyLumatrekTr", "India")},
    {"RI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Indonesia")},
    {"IR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Iran")},
    {"BH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Belize")},
    {"DY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Benin")},
    {"BW", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Botswana")},
    {"JA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Jamaica")},
    {"J", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Japan")},
    {"BRU", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Brunei Darussalam")},
    {"HKJ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Jordan")},
    {"EAK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Kenya")},
    {"KWT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Kuwait")},
    {"RCA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Central African Republic")},
    {"KS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Kyrgyzstan")},
    {"LAO", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Lao People's Democratic Republic")},
    {"RC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "China")},
    {"RCB", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Congo")},
    {"RL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Lebanon")},
    {"CR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Costa Rica")},
    {"LS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Lesotho")},
    {"CI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Cote d'Ivoire")},
    {"CU", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Cuba")},
    {"CY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Cyprus")},
    {"RM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Madagascar")},
    {"MW", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Malawi")},
    {"ZRE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Democratic Republic of the Congo")},
    {"RMM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Mali")},
    {"FO", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Faroe Islands")},
    {"M", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Malta")},
    {"DOM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Dominican Republic")},
    {"MS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Mauritius")},
    {"EC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Ecuador")},
    {"ET", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Egypt")},
    {"MD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Moldova")},
    {"EST", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Estonia")},
    {"FJI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Fiji")},
    {"MGL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Mongolia")},
    {"MNE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Montenegro")},
    {"WAG", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Gambia")},
    {"BUR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Myanmar")},
    {"NAM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Namibia")},
    {"CL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Sri Lanka")},
    {"SME", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Suriname")},
    {"NA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Netherlands Antilles")},
    {"SD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Swaziland")},
    {"NZ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "New Zealand")},
    {"NIC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Nicaragua")},
    {"RN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Niger")},
    {"SYR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Syrian Arab Republic")},
    {"WAN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Nigeria")},
    {"TJ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Tajikistan")},
    {"T", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Thailand")},
    {"PK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Pakistan")},
    {"MK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "The former Yugoslav Republic of Macedonia")},
    {"PNG", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Papua New Guinea")},
    {"TG", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Togo")},
    {"PY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Paraguay")},
    {"TT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Trinidad and Tobago")},
    {"PE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Peru")},
    {"TN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Tunisia")},
    {"RP", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Philippines")},
    {"TM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Turkmenistan")},
    {"EAU", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Uganda")},
    {"ROK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Republic of Korea")},
    {"RWA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Rwanda")},
    {"GBA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Alderney")},
    {"WL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Saint Lucia (Windward Islands)")},
    {"GBG", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Guernsey")},
    {"WV", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Saint Vincent and the Grenadines (Windward Islands)")},
    {"WS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Samoa")},
    {"GBM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Isle of Man")},
    {"RSM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "San Marino")},
    {"GBJ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Jersey")},
    {"SN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Senegal")},
    {"SRB", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Serbia")},
    {"EAT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Tanganyika")},
    {"SY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Seychelles")},
    {"EAZ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Zanzibar")},
    {"WAL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Sierra Leone")},
    {"SGP", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Singapore")},
    {"UZ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Uzbekistan")},
    {"YV", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Venezuela")},
    {"RNR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Zambia")},
    {"ZW", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Zimbabwe")},
    {"AFG", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Afghanistan")},
    {"BOL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Bolivia")},
    {"BF", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Burkina Faso")},
    {"RU", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Burundi")},
    {"CAM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Cameroon")},
    {"TD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Chad")},
    {"WD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Dominica (Windward Islands)")},
    {"ES", QT_TRANSLATE_NOOP("ZyLumatrekTr", "El Salvador")},
    {"ER", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Eritrea")},
    {"ETH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Ethiopia")},
    {"G", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Gabon")},
    {"RG", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Guinea")},
    {"IRQ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Iraq")},
    {"LAR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Libyan Arab Jamahiriya")},
    {"FL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Liechtenstein")},
    {"RIM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Mauritania")},
    {"MOC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Mozambique")},
    {"NAU", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Nauru")},
    {"NEP", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Nepal")},
    {"PA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Panama")},
    {"SO", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Somalia")},
    {"SUD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Sudan")},
    {"VN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Viet Nam")},
    {"BVI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Virgin Islands")},
    {"YAR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Yemen")},
    {"K", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Cambodia")},
    {"HN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Honduras")},
    {"CDN/AB", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Alberta")},
    {"CDN/BC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - British Columbia")},
    {"CDN/NB", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - New Brunswick")},
    {"CDN/MB", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Manitoba")},
    {"CDN/NL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Newfoundland and Labrador")},
    {"CDN/NS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Nova Scotia")},
    {"CDN/ON", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Ontario")},
    {"CDN/PE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Prince Edward Island")},
    {"CDN/QC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Québec")},
    {"CDN/SK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Saskatchewan")},
    {"CDN/NT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Northwest Territories")},
    {"CDN/NU", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Nunavut")},
    {"CDN/YT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Canada - Yukon Territory")},
    {"AUS_FI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Federal interstate")},
    {"AUS/FI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Federal interstate")},
    {"QLD_AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Queensland")},
    {"AUS/QLD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Queensland")},
    {"NSW_AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - New South Wales")},
    {"AUS/NSW", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - New South Wales")},
    {"VIC_AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Victoria")},
    {"AUS/VIC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Victoria")},
    {"SA_AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - South Australia")},
    {"AUS/SA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - South Australia")},
    {"WA_AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Western Australia")},
    {"AUS/WA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Western Australia")},
    {"TAS_AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Tasmanie")},
    {"AUS/TAS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Tasmanie")},
    {"ACT_AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Australian Capital Territory")},
    {"AUS/ACT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Australian Capital Territory")},
    {"NT_AUS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Nothern Territory")},
    {"AUS/NT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "Australia - Nothern Territory")},
    {"USA/AK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Alaska")},
    {"USA/AL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Alabama")},
    {"USA/AZ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Arizona")},
    {"USA/AR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Arkansas")},
    {"USA/CA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - California")},
    {"USA/CO", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Colorado")},
    {"USA/CT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Connecticut")},
    {"USA/DC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Washington DC")},
    {"USA/DE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Delaware")},
    {"USA/FL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Florida")},
    {"USA/GA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Georgia")},
    {"USA/HI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Hawaii")},
    {"USA/ID", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Idaho")},
    {"USA/IL", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Illinois")},
    {"USA/IN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Indiana")},
    {"USA/IA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Iowa")},
    {"USA/KS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Kansas")},
    {"USA/KY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Kentucky")},
    {"USA/LA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Louisiana")},
    {"USA/ME", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Maine")},
    {"USA/MD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Maryland")},
    {"USA/MA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Massachusetts")},
    {"USA/MI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Michigan")},
    {"USA/MN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Minnesota")},
    {"USA/MS", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Mississippi")},
    {"USA/MO", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Missouri")},
    {"USA/MT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Montana")},
    {"USA/NE", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Nebraska")},
    {"USA/NV", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Nevada")},
    {"USA/NH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - New Hampshire")},
    {"USA/NJ", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - New Jersey")},
    {"USA/NM", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - New Mexico")},
    {"USA/NY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - New York")},
    {"USA/NC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - North Carolina")},
    {"USA/ND", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - North Dakota")},
    {"USA/OH", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Ohio")},
    {"USA/OK", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Oklahoma")},
    {"USA/OR", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Oregon")},
    {"USA/PA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Pennsylvania")},
    {"USA/RI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Rhode Island")},
    {"USA/SC", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - South Carolina")},
    {"USA/SD", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - South Dakota")},
    {"USA/TN", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Tennessee")},
    {"USA/TX", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Texas")},
    {"USA/UT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Utah")},
    {"USA/VT", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Vermont")},
    {"USA/VA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Virginia")},
    {"USA/WA", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Washington")},
    {"USA/WV", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - West Virginia")},
    {"USA/WI", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Wisconsin")},
    {"USA/WY", QT_TRANSLATE_NOOP("ZyLumatrekTr", "USA - Wyoming")},
};

// Scans the array in order and returns the translated label of the first entry whose token
// matches, ignoring case. With no match, the token itself comes back untranslated, so a value the
// tables lack still shows. For example, lookUp(kSideLabels, "REAR") gives tr("Rear") and
// lookUp(kSideLabels, "left") gives left. Taking the array by reference lets N be deduced, so only
// real arrays, not pointers, can be passed.
template <std::size_t N>
QString lookUp(const Label (&labels)[N], const char *token)
{
    // Converted once, so each comparison and the fallback return use the same text.
    const QString text = QString::fromUtf8(token);
    // Order matters only if a table lists a token twice; none of these tables does, so each token
    // has one label per table.
    for (const Label &label : labels) {
        // Every table token is ASCII, so comparing against a Latin-1 view of it matches the UTF-8
        // decoded input. The label is translated only now, with the translators installed at the
        // time of the call.
        if (text.compare(QLatin1String(label.token), Qt::CaseInsensitive) == 0)
            return ZyLumatrekTr::tr(label.label);
    }
    // Also the result for a token that differs from every entry by more than case: freeflow
    // matches freeFlow, but free-flow does not.
    return text;
}

// Builds the exact-match index of kContexts on the first call and returns the same hash
// afterwards. The function-local static is initialised once, even if threads race on the first
// call. Keys keep their case, so contextName("usa") finds nothing here. Values stay untranslated
// pointers and are translated at each lookup.
const QHash<QString, const char *> &contextTable()
{
    // Built by an immediately invoked lambda so the static can be const and complete from its
    // first use.
    static const QHash<QString, const char *> table = [] {
        QHash<QString, const char *> codes;
        // Should a code appear twice, QHash::insert keeps the later entry's label. Codes that
        // share one name, such as F and FR, are distinct keys and both stay.
        for (const Label &context : kContexts)
            codes.insert(QString::fromUtf8(context.token), context.label);
        return codes;
    }();
    // Returned by reference; the hash is never modified after construction, so every reader sees
    // the full table.
    return table;
}

} // namespace

// Labels any token of the broad table; use the narrower calls where a token reads differently
// there, such as off for applications.
QString ZyLumatrekTr::valueLabel(const char *token)
{
    return lookUp(kValueLabels, token);
}
// Front, rear or both; anything else is returned as given.
QString ZyLumatrekTr::sideLabel(const char *token)
{
    return lookUp(kSideLabels, token);
}
// Lighting modes; whiteLight reads Auto (white light).
QString ZyLumatrekTr::lightingLabel(const char *token)
{
    return lookUp(kLightingLabels, token);
}
// Application modes; off reads Disabled here.
QString ZyLumatrekTr::applicationLabel(const char *token)
{
    return lookUp(kApplicationLabels, token);
}
// Off, simple or advanced.
QString ZyLumatrekTr::simpleAdvancedLabel(const char *token)
{
    return lookUp(kSimpleAdvancedLabels, token);
}
// Image sizes, known to no other call: valueLabel("none") would give none back, while this gives
// No image.
QString ZyLumatrekTr::imageSizeLabel(const char *token)
{
    return lookUp(kImageSizeLabels, token);
}
// In phase or out of phase.
QString ZyLumatrekTr::phaseLabel(const char *token)
{
    return lookUp(kPhaseLabels, token);
}
// Gantry or lateral.
QString ZyLumatrekTr::mountingLabel(const char *token)
{
    return lookUp(kMountingLabels, token);
}

// Only 0 and 1 have their own labels; every other value, negative ones included, reads Custom.
QString ZyLumatrekTr::sensorTypeLabel(int type)
{
    if (type == 0)
        return tr("ANPR sensor");
    if (type == 1)
        return tr("Context sensor");
    return tr("Custom");
}

// Any nonzero value reads On: onOffLabel(2) and onOffLabel(-1) both give On, and only 0 gives Off.
QString ZyLumatrekTr::onOffLabel(int value)
{
    return value ? tr("On") : tr("Off");
}

// The explicit comparison yields a bool, so the call picks the bool overload. Passing value as is
// would choose this int overload again and recurse without end.
QString ZyLumatrekTr::yesNoLabel(int value)
{
    return yesNoLabel(value != 0);
}

// Holds the translated texts used by both overloads.
QString ZyLumatrekTr::yesNoLabel(bool value)
{
    return value ? tr("Yes") : tr("No");
}

// Not translated. The degree sign sits in the literal, hence the UTF-8 decoding; for example, -5
// gives -5 °C.
QString ZyLumatrekTr::temperatureLabel(int degrees)
{
    return QString::fromUtf8("%1 °C").arg(degrees);
}

// Gives the translated name of a context code. It tries an exact, case-sensitive hit in
// contextTable first. Failing that, a two-part code under CDN or USA gets the translated country
// followed by the region part as written. Otherwise the code is returned unchanged. Examples: FR
// gives France, USA/PR gives USA - PR, and cdn/on stays cdn/on, since neither step ignores case.
QString ZyLumatrekTr::contextName(const QString &code)
{
    // The nullptr default tells a missing code from a found one without a second lookup.
    const char *name = contextTable().value(code, nullptr);
    if (name)
        return tr(name);
    // Empty parts are kept, so CDN/ splits into CDN and an empty part and yields Canada, a dash
    // and nothing after it. CDN/ON/X has three parts and falls through to the code itself.
    const QStringList parts = code.split('/', Qt::KeepEmptyParts);
    // Reached only for regions the table lacks, since listed ones such as CDN/QC were found above.
    if (parts.size() == 2 && parts[0] == QLatin1String("CDN"))
        return tr("Canada") + " - " + parts[1];
    if (parts.size() == 2 && parts[0] == QLatin1String("USA"))
        return tr("USA") + " - " + parts[1];
    // A code matching neither rule, such as XYZ, is shown as written.
    return code;
}

// Returns fixed lists of context codes for F, B, GB and D only. The match is exact and
// case-sensitive, and any other code, the empty one included, gets an empty list. The results are
// codes, not names; each is listed in kContexts, so contextName turns it into a translated name.
QStringList ZyLumatrekTr::foreignContexts(const QString &countryCode)
{
    if (countryCode == QLatin1String("F"))
        return {"CH", "L", "GB", "B"};
    if (countryCode == QLatin1String("B"))
        return {"L", "GB"};
    if (countryCode == QLatin1String("GB"))
        return {"IRL", "NL"};
    if (countryCode == QLatin1String("D"))
        return {"CH", "DK", "PL", "B", "L"};
    return {};
}
