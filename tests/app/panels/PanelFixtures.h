// The configuration and information a sensor pushes, as the panels' tests feed them: a full set
// with every section the trees show, and the pieces the tests push on top of it.
#pragma once

#include "WireBytes.h"

#include <QDate>

#include <string>

namespace panelsfixture {

using fybsim::Element;

// The day the panels' tests take for today, one date whatever the clock says: a test that meets
// midnight still compares its dates with the program's.
QDate today();
// "yyyy-MM-dd" of today moved by that many days.
std::string dayFromToday(int days);

Element fullConfig();
Element fullInfos();

// The configuration of the full set without its modem and with a single camera: what a sensor
// pushes after the modem was taken out.
Element configWithoutModem();

// The full set with camera "0" holding every feature the settings dialogs edit, the lightings of
// the information's LED and projector, and the lock password's hint: every element and attribute
// a settings, network or security dialog reads, each at a value its form can show.
Element configWithEverySetting();
Element infosWithEverySetting();
// The same with the layouts it leaves out: the speed from height, angle and field of view without
// an installation context, the area of interest as a rectangle, the serial outputs in OSDP.
Element configWithOtherLayouts();
// The same with names in another case, as some sensors spell them: the ANPR reading limits'
// "maxplateHeight", the DGPR trigger element as "Trigger" with its "EndPlateTimeout_ms".
Element configWithOtherSpellings();

} // namespace panelsfixture
