// The configuration and information a sensor pushes, as the panels' tests feed them: a full set
// with every section the trees show, and the pieces the tests push on top of it.
#include "PanelFixtures.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace panelsfixture {

// Fixed day rather than the system clock, so every validity window built from it comes out the
// same on every run.
QDate today()
{
    return QDate(2026, 3, 14);
}

// Moves today() by the given number of days, negative for the past, and formats the result as
// yyyy-MM-dd, the text the certificate attributes carry; for example, -1 gives the day before
// today().
std::string dayFromToday(int days)
{
    return today().addDays(days).toString("yyyy-MM-dd").toStdString();
}

namespace {

using Attributes = std::initializer_list<std::pair<std::string, std::string>>;

// Builds one element. Attributes are set in the order listed, then each child is appended in
// order. The empty default lets a leaf element be written with its attributes alone.
Element el(const char *name, Attributes attributes, std::initializer_list<Element> children = {})
{
    Element element(name);
    for (const auto &[key, value] : attributes)
        element.set(key, value);
    for (const Element &child : children)
        element.add(child);
    return element;
}

// The network section, with irregular entries kept as written. The routes element says size 2 but
// holds three routes, the second with no destination. dns0 is empty. The ftp servers are numbered
// 0, 1 and 3. The discovery clients have an empty port or address. The push servers include an id
// written "01", one with no id, one empty certificate and one with content. tiba's enabled reads
// "true" rather than "1".
Element network()
{
    return el(
        "network", {{"securityProfile", "strict"}},
        {
            el("interface", {{"dhcp", "0"},
                             {"ipAddress", "192.168.1.20"},
                             {"ipMask", "255.255.255.0"},
                             {"broadcast", "192.168.1.255"},
                             {"ipGateway", "192.168.1.1"}}),
            el("interfaceWifi", {{"enable", "1"}, {"mode", "client"}, {"ssid", "Site-AP"}}),
            el("rtsp", {{"enabled", "1"}, {"port", "554"}}),
            el("fyb",
               {{"port", "10001"}, {"enableUnsecuredConnections", "1"}, {"portSsl", "12001"}, {"timeout_ms", "1500"}}),
            el("kgv", {{"commandPort", "11011"}, {"port", "10001"}, {"timePort", "10000"}}),
            el("hxdq", {{"enableHttp", "1"}, {"httpPort", "80"}, {"enableHttps", "0"}, {"httpsPort", "443"}}),
            el("interfaceVLAN1", {{"enable", "1"},
                                  {"idVLAN", "12"},
                                  {"ipAddress", "10.12.0.2"},
                                  {"ipMask", "255.255.0.0"},
                                  {"ipGateway", "10.12.0.1"}}),
            el("interfaceVLAN2", {{"enable", "0"}, {"idVLAN", "13"}}),
            el("routes", {{"size", "2"}},
               {el("route",
                   {{"id", "0"}, {"destination", "10.0.0.0/8"}, {"interface", "eth0"}, {"gateway", "10.1.1.1"}}),
                el("route", {{"id", "1"}, {"interface", "eth0"}}),
                el("route", {{"id", "2"}, {"destination", "172.16.0.0/12"}, {"interface", "eth0"}})}),
            el("dns", {{"dns0", ""}, {"dns1", "192.168.1.1"}}),
            el("ntp", {{"ntp0", "pool.ntp.org"}}),
            el("ftp", {{"enabled", "1"}},
               {el("servers", {},
                   {el("server0", {{"enabled", "0"}, {"protocol", "ftp"}, {"address", "old.example"}}),
                    el("server1", {{"protocol", "sftp"}, {"address", "ftp.example"}, {"port", "22"}, {"login", "bzk"}}),
                    el("server3", {{"protocol", "ftp"}, {"address", "never.example"}})})}),
            el("unicastDiscover", {},
               {el("client", {{"address", "10.3.3.3"}, {"port", "22022"}}),
                el("client", {{"address", "10.3.3.4"}, {"port", ""}}), el("client", {{"address", ""}})}),
            el("httpPush", {},
               {el("servers", {},
                   {el("server",
                       {{"id", "01"},
                        {"enable", "1"},
                        {"url", "https://push.example/in"},
                        {"filter", "anpr"},
                        {"timeout", "5000"}},
                       {el("certificate", {}).withContent("PEM")}),
                    el("server", {{"id", "2"}, {"enable", "0"}, {"url", "https://spare.example"}},
                       {el("certificate", {})}),
                    el("server", {{"url", "https://no-id.example"}}),
                    el("server", {{"id", "4"}, {"url", "https://after.example"}})})}),
            el("mDNS", {{"enable", "1"}, {"hostname", "gate4.local"}}),
            el("protocols", {},
               {el("nedapGenericBadge",
                   {{"enabled", "0"}, {"address", "10.2.2.2"}, {"port", "4000"}, {"maxRetry", "3"}}),
                el("moobyl", {{"enabled", "1"}, {"zone", "north"}}),
                el("SBFreeFlow", {{"enabled", "0"}, {"url", "https://sb.example"}, {"username", "sb"}}),
                el("amanoOne", {{"enabled", "1"},
                                {"url", "https://amano.example"},
                                {"username", "am"},
                                {"sendOnlyTriggerResult", "1"}}),
                el("tiba", {{"enabled", "true"},
                            {"url", "https://tiba.example"},
                            {"username", "tb"},
                            {"laneId", "7"},
                            {"sendOnlyTriggerResult", "0"}})}),
        });
}

// A certificate element whose validity runs from today() plus fromDays to today() plus toDays.
// With (-1, 1) the window spans today; with (1, -1), as the plain certificate in fullInfos uses,
// its start falls after its end.
Element certificate(const char *name, int fromDays, int toDays)
{
    return el(name, {{"commonName", "gate4.example"},
                     {"organizationName", "Brondmere"},
                     {"validityFrom", dayFromToday(fromDays)},
                     {"validityTo", dayFromToday(toDays)}});
}

} // namespace

// The base configuration: device, modem, network, cameras, database, io, slaves and services, in
// that order. The device name holds <, >, & and quote characters, which an XML writer must escape.
// distanceToBarrier_cm is present but empty. The two cameras carry only their ids, which the
// richer variants below build on.
Element fullConfig()
{
    return el(
        "config", {},
        {
            el("device", {{"name", "Gate <4> & 'co'"},
                          {"installationHeight_cm", "450"},
                          {"distanceToDetectionLoop_cm", "1200"},
                          {"distanceToBarrier_cm", ""}}),
            el("modem", {}, {el("pingTest", {{"enabled", "1"}, {"address", "8.8.8.8"}, {"interval_min", "10"}})}),
            network(),
            el("cameras", {}, {el("camera", {{"id", "0"}}), el("camera", {{"id", "1"}})}),
            el("database", {{"enabled", "1"}, {"openForAll", "0"}, {"matchTolerance", "1"}}),
            el("io", {{"mode", "output"}},
               {el("defaultImpulse", {{"pulseMode", "normallyOpen"}, {"duration_ms", "500"}}),
                el("input", {{"minDuration_ms", "100"}})}),
            el("slaves", {{"mode", "master"}},
               {el("slaveAnpr", {{"macAddress", "00:00:00:00:00:00"}, {"position", "left"}, {"coveringZone", "40"}}),
                el("slaveContext", {{"macAddress", "00:11:22:33:44:55"}})}),
            el("services", {}, {el("rvd", {{"enabled", "1"}, {"address", ""}, {"zone", "eu-west"}})}),
        });
}

// Copies fullConfig and drops every child named modem with std::erase_if on the children vector.
// The remaining sections keep their order.
Element configWithoutModem()
{
    Element config = fullConfig();
    std::erase_if(config.children, [](const Element &child) { return child.name == "modem"; });
    return config;
}

namespace {

// Appends ocr, trigger and serial parts to the module it is given, which it takes by value, and
// returns it. anpr and dgpr both go through here, so a value changed here changes both modules.
Element moduleParts(Element module)
{
    return module
        .add(el("ocr", {{"maxPlateWidth", "400"},
                        {"maxPlateHeight", "120"},
                        {"minPlateWidth", "60"},
                        {"minPlateHeight", "15"},
                        {"zoomPlateWidth", "180"},
                        {"minReliability", "60"},
                        {"minCharWidthStatic", "8"},
                        {"minPlateWidthStatic8Char", "90"},
                        {"minRecognitionStatic", "3"},
                        {"minRecognition", "2"},
                        {"maxNoPlateBeforeDecision", "4"}}))
        .add(el("trigger", {{"reliabilityThreshold", "70"},
                            {"endPlateTimeout_ms", "1500"},
                            {"activateOnIOIn", "1"},
                            {"triggerIOTimeout", "3000"},
                            {"triggerIOPulseMode", "falling"}}))
        .add(el("serial", {{"export", "wiegand"}, {"rs232Export", "text"}},
                {el("osdp", {{"address", "12"}}),
                 el("wiegand", {{"protocol", "w34"}, {"bitDuration_us", "100"}, {"inactiveStateVoltage_V", "12"}})}));
}

// Camera 0 with every feature section: anpr and dgpr with their module parts, enslavement, speed
// with both gantry and lateral children, autoExposure, stream, stillPicture, classification with
// text content, and a four-point area of interest as the last child.
Element everyFeatureCamera()
{
    Element anpr = moduleParts(el("anpr", {{"context", "F|D"},
                                           {"direction", "both"},
                                           {"platePosition", "front"},
                                           {"duplicateFilter", "30"},
                                           {"squarePlates", "1"},
                                           {"reemitDecision", "0"},
                                           {"reemitDecisionTimeout", "5"},
                                           {"trailerPlates", "0"},
                                           {"multiPlate", "1"},
                                           {"counting", "0"},
                                           {"vehicleDetection", "1"},
                                           {"recognitionStorage", "1"}}));
    // Added after moduleParts, so avar follows ocr, trigger and serial among anpr's children.
    anpr.add(el("avar", {{"enabled", "1"}, {"timeout_ms", "500"}},
                {el("sensors", {},
                    {el("sensor0", {{"address", "10.0.0.2"},
                                    {"port", "10001"},
                                    {"useSecuredConnection", "0"},
                                    {"ignoreSSLErrors", "0"},
                                    {"timeout_ms", "800"}})})}));
    Element zone = el("areaOfInterest", {{"enabled", "1"}, {"excludingZone", "0"}});
    // Each point's name is built from the child count before it is added. The first pass sees 0
    // and makes point1 at (300, 400); the last makes point4 at (520, 380). The numbers therefore
    // follow the listed order, starting at 1.
    for (const auto &[x, y] : {std::pair{300, 400}, {100, 100}, {500, 120}, {520, 380}})
        zone.add(el(("point" + std::to_string(zone.children.size() + 1)).c_str(),
                    {{"x", std::to_string(x)}, {"y", std::to_string(y)}}));
    return el("camera", {{"id", "0"}},
              {anpr,
               moduleParts(el("dgpr", {{"direction", "both"},
                                       {"installation", "left"},
                                       {"emptyPlatesDetection", "1"},
                                       {"emptyPlatesDetectionRatio", "medium"},
                                       {"recognitionStorage", "0"}})),
               el("enslavement", {{"enabled", "1"},
                                  {"mode", "queue"},
                                  {"switchType", "auto"},
                                  {"maxTimeWithoutDecisionBeforeReinit_s", "20"},
                                  {"timeToWaitBeforeElection_s", "3"},
                                  {"plateHysteresis", "2"},
                                  {"gainMax", "30"}}),
               el("speed",
                  {{"installationContext", "gantry"},
                   {"installationHeight_cm", "600"},
                   {"installationAngle_degrees", "22.5"},
                   {"fieldOfViewY_cm", "900"}},
                  {el("gantry", {{"installationHeight_cm", "550"}, {"installationAngle_degrees", "15.5"}}),
                   el("lateral", {{"fieldOfViewX_cm", "300"}, {"fieldOfViewY_cm", "200"}})}),
               el("autoExposure", {{"shutterPriority", "1"}, {"switchType", "auto"}, {"reactionSpeed", "slow"}}),
               el("stream", {{"enabled", "1"},
                             {"codec", "h264"},
                             {"size", "704x576"},
                             {"fps", "12"},
                             {"quality", "70"},
                             {"bitrate", "2000"}}),
               el("stillPicture", {{"enabled", "1"}, {"size", "1280x720"}, {"quality", "80"}, {"plateCropped", "cif"}}),
               el("classification", {}, {el("data", {}).withContent("classes")}), zone});
}

} // namespace

// fullConfig with more content. The cameras section gets cameraSynchro=1, and its first camera is
// replaced by everyFeatureCamera while camera 1 stays bare. Each protocol that has a url gets one
// trailing slash. A lightings section is appended last.
Element configWithEverySetting()
{
    Element config = fullConfig();
    for (Element &section : config.children) {
        // front() relies on fullConfig giving the cameras section two cameras; only the first one,
        // with id 0, is replaced.
        if (section.name == "cameras")
            section.set("cameraSynchro", "1").children.front() = everyFeatureCamera();
        // Sections other than network stop here; the camera step above has already run for the
        // cameras section.
        if (section.name != "network")
            continue;
        for (Element &part : section.children) {
            if (part.name != "protocols")
                continue;
            // Addresses the protocols' dialogs take as they stand.
            for (Element &protocol : part.children) {
                // Only protocols with a url attribute change; the two without one keep their
                // attributes as they were. Each url grows by exactly one slash, once per call.
                if (const std::string *url = protocol.attribute("url"))
                    protocol.set("url", *url + "/");
            }
        }
    }
    // Appended after services. The led id 1 and projector id 2 match the lightings that fullInfos
    // reports.
    config.add(el("lightings", {{"shutterSynchronization", "outOfPhase"}},
                  {el("led", {{"id", "1"}, {"bracketing", "1"}, {"ecoMode", "0"}}),
                   el("projector", {{"id", "2"},
                                    {"enabled", "1"},
                                    {"synchronizedWithCamera", "0"},
                                    {"bracketing", "0"},
                                    {"delay", "100"},
                                    {"width", "200"},
                                    {"delayLowBracketing", "50"}})}));
    return config;
}

// Same settings, laid out differently. speed becomes flat attributes with no installationContext
// and no gantry or lateral children. The area of interest becomes an excluding rectangle given by
// x, y, width and height instead of points. Both modules' serial parts export osdp with
// rs232Export none.
Element configWithOtherLayouts()
{
    Element config = configWithEverySetting();
    // The cameras section is always present because fullConfig supplies it, so the iterator is
    // dereferenced directly.
    auto cameras = std::find_if(config.children.begin(), config.children.end(),
                                [](const Element &section) { return section.name == "cameras"; });
    Element &camera = cameras->children.front();
    for (Element &feature : camera.children) {
        // Replacing the element in place keeps speed at its position among the camera's features.
        if (feature.name == "speed")
            feature = el(
                "speed",
                {{"installationHeight_cm", "600"}, {"installationAngle_degrees", "22.5"}, {"fieldOfViewY_cm", "900"}});
        if (feature.name == "areaOfInterest")
            feature = el("areaOfInterest", {{"enabled", "1"},
                                            {"excludingZone", "1"},
                                            {"x", "100"},
                                            {"y", "50"},
                                            {"width", "400"},
                                            {"height", "300"}});
        // Only the anpr and dgpr modules carry a serial part, so both of them change and the other
        // features are passed over.
        for (Element &part : feature.children) {
            if (part.name == "serial")
                part.set("export", "osdp").set("rs232Export", "none");
        }
    }
    return config;
}

namespace {

// Renames, in place, every attribute named from to to, keeping its value and its place among the
// attributes. If no attribute has that name, nothing changes.
void respell(Element &element, const char *from, const char *to)
{
    for (auto &attribute : element.attributes) {
        if (attribute.first == from)
            attribute.first = to;
    }
}

} // namespace

// Variant with unusual capitalization. anpr's ocr has maxplateHeight. dgpr's trigger element
// becomes Trigger, and its attribute becomes EndPlateTimeout_ms. anpr's trigger and dgpr's ocr
// keep the usual spellings, so one configuration holds both forms.
Element configWithOtherSpellings()
{
    Element config = configWithEverySetting();
    auto cameras = std::find_if(config.children.begin(), config.children.end(),
                                [](const Element &section) { return section.name == "cameras"; });
    for (Element &module : cameras->children.front().children) {
        for (Element &part : module.children) {
            // The module name is checked together with the part name, because both modules have
            // ocr and trigger parts built by moduleParts.
            if (module.name == "anpr" && part.name == "ocr")
                respell(part, "maxPlateHeight", "maxplateHeight");
            if (module.name == "dgpr" && part.name == "trigger") {
                // The element itself is renamed as well as its attribute, so a lookup by the usual
                // name trigger no longer finds dgpr's part.
                part.name = "Trigger";
                respell(part, "endPlateTimeout_ms", "EndPlateTimeout_ms");
            }
        }
    }
    return config;
}

// fullInfos with lockPasswordHint and rsaHint set on the security section, where fullInfos leaves
// rsaHint empty.
Element infosWithEverySetting()
{
    Element infos = fullInfos();
    for (Element &section : infos.children) {
        if (section.name == "security")
            section.set("lockPasswordHint", "the usual one").set("rsaHint", "key of 2026");
    }
    return infos;
}

// What the sensor reports. Identity attributes show it locked. The status is pipe-separated text
// ending in an empty part. Technical counters read "0" and "00". It also reports the modem,
// temperatures, two applications, the wifi link, rvd validation state, camera 0, lightings, and
// security with two certificates. Camera 0 has an IR-cut filter but no flip, and its
// enabledAlgorithms list anpr as initialized, dgpr as not, and signature with no attributes.
Element fullInfos()
{
    // The 802.1X certificate's window runs from yesterday to tomorrow, so it spans today, and it
    // carries an authentication attribute the plain certificate lacks.
    Element dot1x = certificate("IEEE8021X", -1, 1);
    dot1x.set("authentication", "EAP-TLS");
    return el("infos", {},
              {
                  el("sensor",
                     {{"macAddress", "00:0A:0B:0C:0D:0E"},
                      {"locked", "1"},
                      {"setConfigForbidden", "0"},
                      {"type", "Lumatek4"},
                      {"productVersion", "4.2.1"},
                      {"serial", "LT4-000123"},
                      {"POE", "1"},
                      {"firmwareVersion", "4.2.1-7"},
                      {"carrierboardVersion", "B3"},
                      {"ledsVersion", ""},
                      {"osVersion", "6.1"},
                      {"status", "Running|Camera 1 ERROR|Running|"},
                      {"reboots", "12"},
                      {"unexpectedReboots", "1"}},
                     {el("technicalCounters", {{"zero", "0"}, {"padded", "00"}, {"frames", "3"}})}),
                  el("modem", {{"type", "LTE"},
                               {"imei", "356938035643809"},
                               {"status", "registered"},
                               {"address", "10.64.0.9"},
                               {"network", "Operator"},
                               {"signal", "-71"}}),
                  el("temperature", {{"temperature_C", "45"}, {"temperatureCPU_C", "61"}}),
                  el("anpr", {{"version", "7.3"}, {"possibleContexts", "F|D"}}),
                  el("applications", {},
                     {el("amanoOne", {{"version", "1.2"}, {"url", "amano/index.html"}}),
                      el("tiba", {{"version", "n/a"}, {"url", "tiba/"}})}),
                  el("network", {}, {el("interfaceWifi", {{"macAddress", "00:0A:0B:0C:0D:0F"}, {"connected", "1"}})}),
                  el("services", {},
                     {el("rvd", {{"performanceValidationActivated", "1"}, {"performanceValidationStarted", "0"}})}),
                  el("cameras", {},
                     {el("camera",
                         {{"id", "0"},
                          {"cameraModel", "IMX-1"},
                          {"size", "1920x1080"},
                          {"fps", "25"},
                          {"hasIRCutFilter", "1"},
                          {"filter", "day"},
                          {"hasFlip", "0"}},
                         {el("enabledAlgorithms", {},
                             {el("anpr", {{"initialized", "1"}}), el("dgpr", {{"initialized", "0"}}),
                              el("signature", {})})})}),
                  el("lightings", {},
                     {el("led", {{"id", "1"}, {"ledModel", "IR-850"}, {"color", "ir"}, {"version", "2"}}),
                      el("projector", {{"id", "2"}, {"ledModel", "PX-1"}})}),
                  el("security", {{"lockPasswordNeeded", "1"}, {"rsaCrypted", "1"}, {"rsaHint", ""}},
                     {certificate("certificate", 1, -1), dot1x}),
              });
}

} // namespace panelsfixture
