// What a camera's configuration decides without any widget: the IR-cut state and the focus kept
// for it, who holds the colour mode, and whether the exposure is automatic.
#include "CameraModes.h"
#include "TreeText.h"

#include <gtest/gtest.h>

namespace {

using IrCut = CameraModes::IrCut;
using Control = CameraModes::Control;

// Parses the tree text into an element and destroys it when the case's scope ends, so each
// CameraModes built from it only reads the element while it lives.
struct ModesTree {
    explicit ModesTree(const char *text) : element(treetext::parse(text)) {}
    ~ModesTree() { PXRMsgElementDestroy(element); }
    PXRMsgElement *element;
};

// From the cases: "irCut" reads "1" or "true" as On and any other value, "yes" included, as Off,
// and it wins over "irCutFilter". That text attribute ignores case: on or 1 give On, off or 0 give
// Off, auto gives Automatic, and anything else, empty included, gives Unknown. No attribute gives
// None. Only On picks "focusIRCutOn"; Automatic keeps the off focus.
TEST(CameraModes, IrCutStateAndItsFocus)
{
    // The camera's tree text, the IR-cut state expected from it and the focus attribute expected
    // for that state.
    const struct {
        const char *camera;
        IrCut irCut;
        const char *focus;
    } cases[] = {
        {"camera{optics(zoom=3)}", IrCut::None, "focusIRCutOff"},
        {"camera", IrCut::None, "focusIRCutOff"},
        {"camera{optics(irCut=1)}", IrCut::On, "focusIRCutOn"},
        {"camera{optics(irCut=true)}", IrCut::On, "focusIRCutOn"},
        {"camera{optics(irCut=0)}", IrCut::Off, "focusIRCutOff"},
        {"camera{optics(irCut=yes)}", IrCut::Off, "focusIRCutOff"},
        // The boolean attribute wins over the text one.
        {"camera{optics(irCut=0,irCutFilter=on)}", IrCut::Off, "focusIRCutOff"},
        {"camera{optics(irCutFilter=ON)}", IrCut::On, "focusIRCutOn"},
        {"camera{optics(irCutFilter=1)}", IrCut::On, "focusIRCutOn"},
        {"camera{optics(irCutFilter=Off)}", IrCut::Off, "focusIRCutOff"},
        {"camera{optics(irCutFilter=0)}", IrCut::Off, "focusIRCutOff"},
        {"camera{optics(irCutFilter=Auto)}", IrCut::Automatic, "focusIRCutOff"},
        {"camera{optics(irCutFilter=half)}", IrCut::Unknown, "focusIRCutOff"},
        {"camera{optics(irCutFilter=)}", IrCut::Unknown, "focusIRCutOff"},
    };
    // Each expectation streams the camera text, so a failure names the case that broke.
    for (const auto &c : cases) {
        const ModesTree tree(c.camera);
        const CameraModes modes{ConfigNode(tree.element)};
        EXPECT_EQ(modes.irCut(), c.irCut) << c.camera;
        EXPECT_STREQ(modes.focusAttribute(), c.focus) << c.camera;
    }
}

// Enabled enslavement holds the colour mode unless its switchType is Manual. Its element alone
// makes it the exposure control, and the exposure is automatic only when it is enabled. Auto
// exposure with shutterPriority=1 holds both and lets the compensation be edited. With no holder,
// an Automatic or Unknown IR-cut state locks the colour mode unless some control element is
// present. For example, irCutFilter=auto with enslavement(enabled=0) gives no holder and an
// editable colour mode.
TEST(CameraModes, ColourModeAndExposureControls)
{
    // Expected holder of the colour mode, whether it can be edited, the exposure control,
    // automatic exposure and whether the compensation can be edited.
    const struct {
        const char *camera;
        Control holder;
        bool colourEditable;
        Control exposure;
        bool automatic;
        bool expCompEditable;
    } cases[] = {
        {"camera{optics(irCut=1)}", Control::None, true, Control::None, false, false},
        {"camera{optics(irCutFilter=auto)}", Control::None, false, Control::None, false, false},
        {"camera{optics(irCutFilter=what)}", Control::None, false, Control::None, false, false},
        {"camera{optics(irCut=1),enslavement(enabled=1)}", Control::Enslavement, false, Control::Enslavement, true,
         false},
        {"camera{optics(irCut=1),enslavement(enabled=true,switchType=Manual)}", Control::None, true,
         Control::Enslavement, true, false},
        {"camera{optics(irCut=1),enslavement(enabled=0)}", Control::None, true, Control::Enslavement, false, false},
        // A control that leaves the colour mode free lets an automatic state be switched by hand.
        {"camera{optics(irCutFilter=auto),enslavement(enabled=0)}", Control::None, true, Control::Enslavement, false,
         false},
        {"camera{optics(irCut=0),autoExposure(shutterPriority=1)}", Control::AutoExposure, false, Control::AutoExposure,
         true, true},
        {"camera{optics(irCut=0),autoExposure(shutterPriority=false)}", Control::None, true, Control::AutoExposure,
         false, false},
        // With both, auto exposure holds the colour mode and enslavement the exposure.
        {"camera{optics(irCut=0),enslavement(enabled=1),autoExposure(shutterPriority=0)}", Control::None, true,
         Control::Enslavement, true, false},
        {"camera{optics(irCut=0),enslavement(enabled=0),autoExposure(shutterPriority=1)}", Control::AutoExposure, false,
         Control::Enslavement, false, false},
    };
    for (const auto &c : cases) {
        const ModesTree tree(c.camera);
        const CameraModes modes{ConfigNode(tree.element)};
        EXPECT_EQ(modes.colourModeHolder(), c.holder) << c.camera;
        EXPECT_EQ(modes.colourModeEditable(), c.colourEditable) << c.camera;
        EXPECT_EQ(modes.exposureControl(), c.exposure) << c.camera;
        EXPECT_EQ(modes.automaticExposure(), c.automatic) << c.camera;
        EXPECT_EQ(modes.exposureCompensationEditable(), c.expCompEditable) << c.camera;
    }
}

// From the cases: "hasIRCutFilter" decides when present, so 0 beats a motorized filter. Otherwise
// only a motorized "filter" counts, and a camera with neither attribute has no filter.
TEST(CameraModes, IrCutFilterFromTheInformation)
{
    const struct {
        const char *camera;
        bool filter;
    } cases[] = {
        {"camera(hasIRCutFilter=1)", true},
        {"camera(hasIRCutFilter=0,filter=motorized)", false},
        {"camera(filter=Motorized)", true},
        {"camera(filter=fixed)", false},
        {"camera", false},
    };
    for (const auto &c : cases) {
        const ModesTree tree(c.camera);
        // Called as a static member on the node itself, without building CameraModes.
        EXPECT_EQ(CameraModes::hasIrCutFilter(ConfigNode(tree.element)), c.filter) << c.camera;
    }
}

} // namespace
