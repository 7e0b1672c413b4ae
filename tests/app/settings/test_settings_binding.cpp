// The binding of settings controls to an element's attributes, with plain widgets: what loading
// shows, and what writing sends — only attributes read and usable, untouched values as read.
#include "ConfigElement.h"
#include "CoreTestSupport.h"
#include "Model.h"
#include "PXRMessage.h"
#include "SettingsBinding.h"
#include "WidgetComboDoc.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <string>

namespace {

const char kBindingSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="config"><xs:complexType><xs:all>
    <xs:element name="feature"><xs:complexType>
      <xs:attribute name="mode"><xs:simpleType><xs:restriction base="xs:string">
        <xs:enumeration value="auto"/><xs:enumeration value="manual"/>
      </xs:restriction></xs:simpleType></xs:attribute>
      <xs:attribute name="level"><xs:simpleType><xs:restriction base="xs:int">
        <xs:minInclusive value="5"/><xs:maxInclusive value="50"/>
      </xs:restriction></xs:simpleType></xs:attribute>
    </xs:complexType></xs:element>
  </xs:all></xs:complexType></xs:element>
</xs:schema>)";

// One control of each kind, the way a form holds them.
struct Controls {
    // The widgets are made without a parent by the member initializers below; the layout built on
    // form reparents each one to it, so destroying form deletes them all and the raw pointers must
    // never be deleted on their own.
    Controls()
    {
        // 0..100 is the form's own range: OutOfRangeCases expects a read value outside it to widen
        // it and an operator's change to bring it back.
        spin->setRange(0, 100);
        // Fills the combo for attribute mode under config/feature of the schema loaded in SetUp,
        // so it holds "auto" then "manual"; select(c.combo, 0) gives "auto" and select(c.combo, 1)
        // gives "manual" in the cases below.
        combo->fill({"config", "feature"}, "mode");
        // Checkable, so the group can be bound as a flag; in Qt an unchecked checkable group box
        // disables the widgets it contains, which the switch tests rely on.
        group->setCheckable(true);
        // Each item's data differs from its text; the binding matches what it reads against the
        // data and nothing else, so "b" selects "Second" while "B" selects nothing (ItemUnknown).
        items->addItem("First", "a");
        items->addItem("Second", "b");
        auto *layout = new QVBoxLayout(&form);
        // The braced list needs one element type, hence the casts to QWidget*; the order only sets
        // the layout and has no effect on what the binding writes.
        for (QWidget *w : {static_cast<QWidget *>(check), static_cast<QWidget *>(group), static_cast<QWidget *>(spin),
                           static_cast<QWidget *>(combo), static_cast<QWidget *>(edit), static_cast<QWidget *>(label),
                           static_cast<QWidget *>(items)})
            layout->addWidget(w);
    }
    // Declared first, so it exists before the widgets and, as their parent once the constructor
    // body has run, deletes them when the struct is destroyed.
    QWidget form;
    QCheckBox *check = new QCheckBox("check");
    QGroupBox *group = new QGroupBox("group");
    QSpinBox *spin = new QSpinBox;
    WidgetComboDoc *combo = new WidgetComboDoc;
    QLineEdit *edit = new QLineEdit;
    QLabel *label = new QLabel("label");
    QComboBox *items = new QComboBox;
};

// Picks the widget a BindCase binds and the one whose enabled state the test checks; Edit is also
// the fallback in bind.
enum class Control { Check, Group, Spin, Combo, Edit, Items };

// One row of the table: what the element holds, what the operator does after loading, and what
// must then be enabled and written.
struct BindCase {
    const char *name;
    Control control;
    std::optional<std::string> read; // the attribute's text in the configuration, or absent
    // Runs after load, standing in for the operator; null means the controls keep what loading put
    // in them.
    std::function<void(Controls &)> act;
    // Expected enabled state of the bound widget after load and act; every row with an absent read
    // expects false.
    bool usable;
    // Expected text written under the spelled name; nullopt means nothing is written at all, which
    // the test also checks through writesAny().
    std::optional<std::string> sent;
    // The attribute's name as the element spells it; bound as "value", sent back under this.
    const char *spelled = "value";
    // More said of the entry once bound.
    std::function<void(SettingsBinding::Entry &, Controls &)> declare = nullptr;
};

// A sender that reads the check box, and one the binding must not ask.
void followsTheCheck(SettingsBinding::Entry &entry, Controls &c)
{
    // The sender ignores the entry and always answers "99", so a written "99" proves it was asked;
    // follows(c.check) makes a change to the check box count as a change of this entry.
    entry.follows(c.check).sends([](const SettingsBinding::Entry &) { return std::optional<QByteArray>("99"); });
}

// Used in rows that expect the untouched value "250" to go back as read; a call to this sender
// fails the test.
void neverAsked(SettingsBinding::Entry &entry, Controls &c)
{
    entry.follows(c.check).sends([](const SettingsBinding::Entry &) {
        ADD_FAILURE() << "sender asked for an unchanged entry";
        return std::optional<QByteArray>("99");
    });
}

// Rows using this expect a choice read with a value missing from its list ("Manual") to be sent as
// read until the operator picks an item.
void keepsUnlisted(SettingsBinding::Entry &entry, Controls &)
{
    entry.keepsUnlisted();
}

// gtest calls this to print a parameter; only the name is printed because the std::function
// members cannot be.
void PrintTo(const BindCase &c, std::ostream *out)
{
    *out << c.name;
}

// Each test starts from CoreTest's setup plus the schema below, which the binding's schema-driven
// modifiers read through Model::instance().
class SettingsBindingTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // sizeof counts the raw literal's terminating NUL, so one is subtracted to pass just the
        // schema's characters.
        ASSERT_TRUE(Model::instance()->schemaDoc().load(kBindingSchema, int(sizeof kBindingSchema) - 1));
    }

    // Maps a Control to the matching binding call; Edit breaks out to the text binding after the
    // switch, so every enumerator yields an entry owned by binding.
    static SettingsBinding::Entry &bind(SettingsBinding &binding, Controls &c, Control control, const char *attribute)
    {
        switch (control) {
        case Control::Check: return binding.flag(c.check, attribute);
        case Control::Group: return binding.flag(c.group, attribute);
        case Control::Spin: return binding.number(c.spin, attribute);
        case Control::Combo: return binding.choice(c.combo, attribute);
        case Control::Items: return binding.item(c.items, attribute);
        case Control::Edit: break;
        }
        return binding.text(c.edit, attribute);
    }

    // Builds a message whose root is a feature element carrying the pairs in the order given; the
    // element is reached with PXRMsgChild and lives only as long as the returned message.
    static PXRMessage element(std::initializer_list<std::pair<const char *, const char *>> attributes)
    {
        PXRMessage msg = pxrMsgWithRoot("feature");
        for (const auto &[name, value] : attributes)
            PXRMsgElementSetAttribute(PXRMsgChild(msg.get()), name, value);
        return msg;
    }

    // name=value pairs the binding writes, in order.
    static QStringList written(const SettingsBinding &binding)
    {
        // A fresh empty root each call means the result holds only what write added, so written
        // can be called repeatedly on one binding without earlier output leaking in.
        PXRMessage target = pxrMsgWithRoot("feature");
        PXRMsgElement *root = PXRMsgChild(target.get());
        binding.write(ConfigElement(root));
        QStringList out;
        // Walks the attributes by index so the list keeps the order write produced; several tests
        // expect bind order, e.g. "name=n", "mode=auto", "count=5", "on=1".
        for (uint32_t i = 0; i < PXRMsgElementAttributeCount(root); ++i) {
            const char *name = PXRMsgElementAttributeName(root, i);
            out << QString::fromUtf8(name) + '=' + QString::fromUtf8(PXRMsgElementAttributeValue(root, name));
        }
        return out;
    }
};

// Runs the SettingsBindingTest setup once per BindCase row.
class BindingCases : public SettingsBindingTest, public ::testing::WithParamInterface<BindCase>
{};

// The WidgetComboDoc holds a QComboBox child; changing its index mimics the operator's choice,
// which the binding must then treat as a change.
void select(WidgetComboDoc *combo, int index)
{
    combo->findChild<QComboBox *>()->setCurrentIndex(index);
}

} // namespace

TEST_P(BindingCases, LoadsTheValueAndSendsItOnlyWhenReadAndUsable)
{
    const BindCase &c = GetParam();
    Controls controls;
    SettingsBinding binding;
    // Every row binds under "value"; c.spelled lets the element spell it otherwise, as "VALUE",
    // "vaLue" or "Value", to test a match that ignores case.
    SettingsBinding::Entry &entry = bind(binding, controls, c.control, "value");
    // Extra declarations go on after binding and before load, so they apply when the element is
    // first read.
    if (c.declare)
        c.declare(entry, controls);
    // The "other" attribute is always present and never bound, so the expected output also proves
    // that unbound attributes are not written.
    const PXRMessage config =
        c.read ? element({{"other", "x"}, {c.spelled, c.read->c_str()}}) : element({{"other", "x"}});
    binding.load(PXRMsgChild(config.get()));
    if (c.act)
        c.act(controls);
    // Presence follows only whether the attribute was read: ChoiceUnknown reads "Manual", which
    // selects nothing and sends nothing, yet still counts as present.
    EXPECT_EQ(binding.entry("value")->present(), c.read.has_value());
    // For NumberSpelledOtherwiseChanged, spelled "vaLue" and sent "7" expect exactly {"vaLue=7"}:
    // the name as read, the value as changed.
    const QStringList expected =
        c.sent ? QStringList{QString::fromStdString(std::string(c.spelled) + "=" + *c.sent)} : QStringList{};
    EXPECT_EQ(written(binding), expected);
    // writesAny() must agree with whether written() produced anything.
    EXPECT_EQ(binding.writesAny(), c.sent.has_value());
    // Checks the same widget bind chose for this row; Edit is the last branch, as in bind.
    const bool usable = c.control == Control::Combo   ? controls.combo->isEnabled()
                        : c.control == Control::Check ? controls.check->isEnabled()
                        : c.control == Control::Group ? controls.group->isEnabled()
                        : c.control == Control::Spin  ? controls.spin->isEnabled()
                        : c.control == Control::Items ? controls.items->isEnabled()
                                                      : controls.edit->isEnabled();
    EXPECT_EQ(usable, c.usable);
}

// Test names come from BindCase::name, so each must be unique and a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BindingCases,
    ::testing::Values(
        // Untouched, a flag goes back as read, whatever its spelling; changed, as "1" or "0".
        BindCase{"FlagTrue", Control::Check, "true", nullptr, true, "true"},
        BindCase{"FlagOne", Control::Check, "1", nullptr, true, "1"},
        BindCase{"FlagOtherTextUntouched", Control::Check, "30", nullptr, true, "30"},
        BindCase{"FlagOtherTextChecked", Control::Check, "30", [](Controls &c) { c.check->setChecked(true); }, true,
                 "1"},
        BindCase{"FlagTrueUncheckedAndCheckedAgain", Control::Check, "true",
                 [](Controls &c) {
                     // Unchecking then checking again brings the flag back to its loaded state, so
                     // the row expects "true" as read and not "1"; the change is judged against
                     // what was loaded.
                     c.check->setChecked(false);
                     c.check->setChecked(true);
                 },
                 true, "true"},
        BindCase{"FlagAbsent", Control::Check, std::nullopt, [](Controls &c) { c.check->setChecked(true); }, false,
                 std::nullopt},
        BindCase{"FlagUnchecked", Control::Check, "1", [](Controls &c) { c.check->setChecked(false); }, true, "0"},
        BindCase{"GroupSwitch", Control::Group, "0", nullptr, true, "0"},
        BindCase{"Number", Control::Spin, "42", nullptr, true, "42"},
        // Out of range, trailing text, below the minimum: kept as read while untouched.
        BindCase{"NumberAboveRangeUntouched", Control::Spin, "250", nullptr, true, "250"},
        BindCase{"NumberTrailingTextUntouched", Control::Spin, "12abc", nullptr, true, "12abc"},
        BindCase{"NumberBelowRangeUntouched", Control::Spin, "-5", nullptr, true, "-5"},
        BindCase{"NumberChanged", Control::Spin, "250", [](Controls &c) { c.spin->setValue(7); }, true, "7"},
        BindCase{"NumberWithoutDigits", Control::Spin, "abc", [](Controls &c) { c.spin->setValue(3); }, true, "3"},
        BindCase{"NumberAbsent", Control::Spin, std::nullopt, [](Controls &c) { c.spin->setValue(9); }, false,
                 std::nullopt},
        BindCase{"Choice", Control::Combo, "manual", nullptr, true, "manual"},
        BindCase{"ChoiceChanged", Control::Combo, "manual", [](Controls &c) { select(c.combo, 0); }, true, "auto"},
        // A value the schema does not list selects nothing, and nothing is sent.
        BindCase{"ChoiceUnknown", Control::Combo, "Manual", nullptr, true, std::nullopt},
        BindCase{"ChoiceAbsent", Control::Combo, std::nullopt, nullptr, false, std::nullopt},
        BindCase{"Text", Control::Edit, "h\xC3\xA9llo", nullptr, true, "h\xC3\xA9llo"},
        BindCase{"TextEdited", Control::Edit, "a", [](Controls &c) { c.edit->setText("b\xC3\xA9"); }, true,
                 "b\xC3\xA9"},
        BindCase{"TextEmpty", Control::Edit, "", nullptr, true, ""},
        BindCase{"TextAbsent", Control::Edit, std::nullopt, [](Controls &c) { c.edit->setText("x"); }, false,
                 std::nullopt},
        // A plain combo's item is found by its data, exactly.
        BindCase{"Item", Control::Items, "b", nullptr, true, "b"},
        BindCase{"ItemChanged", Control::Items, "b", [](Controls &c) { c.items->setCurrentIndex(0); }, true, "a"},
        BindCase{"ItemUnknown", Control::Items, "B", nullptr, true, std::nullopt},
        BindCase{"ItemAbsent", Control::Items, std::nullopt, nullptr, false, std::nullopt},
        // Read in another case, a value goes back under the name as read, untouched or changed.
        BindCase{"NumberSpelledOtherwiseUntouched", Control::Spin, "42", nullptr, true, "42", "VALUE"},
        BindCase{"NumberSpelledOtherwiseChanged", Control::Spin, "42", [](Controls &c) { c.spin->setValue(7); }, true,
                 "7", "vaLue"},
        BindCase{"FlagSpelledOtherwiseChanged", Control::Check, "0", [](Controls &c) { c.check->setChecked(true); },
                 true, "1", "Value"},
        BindCase{"ChoiceSpelledOtherwise", Control::Combo, "auto", nullptr, true, "auto", "VALUE"},
        // Unchanged, with the controls its sender follows, an entry goes back as read without
        // asking its sender; a change to any of them asks it.
        BindCase{"SenderNotAskedWhileUnchanged", Control::Spin, "250", nullptr, true, "250", "value", neverAsked},
        BindCase{"SenderNotAskedWhenTheFollowedControlIsBackAsLoaded", Control::Spin, "250",
                 [](Controls &c) {
                     // Two toggles put the check box back as loaded, so the entry counts as
                     // unchanged and neverAsked's sender must not be called.
                     c.check->toggle();
                     c.check->toggle();
                 },
                 true, "250", "value", neverAsked},
        BindCase{"SenderAskedOnceAFollowedControlChanged", Control::Spin, "250", [](Controls &c) { c.check->toggle(); },
                 true, "99", "value", followsTheCheck},
        BindCase{"SenderAskedOnceTheControlChanged", Control::Spin, "250", [](Controls &c) { c.spin->setValue(7); },
                 true, "99", "value", followsTheCheck},
        BindCase{"SenderOfAnAbsentValueNotAsked", Control::Spin, std::nullopt, [](Controls &c) { c.check->toggle(); },
                 false, std::nullopt, "value", followsTheCheck},
        BindCase{"NotSentWhileItsConditionFails", Control::Spin, "250", nullptr, true, std::nullopt, "value",
                 [](SettingsBinding::Entry &e, Controls &) { e.sentWhile([] { return false; }); }},
        // A choice told to keep what its list lacks sends it as read until the operator chooses.
        BindCase{"ChoiceUnlistedKeptAsRead", Control::Combo, "Manual", nullptr, true, "Manual", "value", keepsUnlisted},
        BindCase{"ChoiceUnlistedKeptAsReadUnderItsSpelling", Control::Combo, "Manual", nullptr, true, "Manual", "VALUE",
                 keepsUnlisted},
        BindCase{"ChoiceUnlistedChosen", Control::Combo, "Manual", [](Controls &c) { select(c.combo, 1); }, true,
                 "manual", "value", keepsUnlisted},
        BindCase{"ChoiceListedChosen", Control::Combo, "auto", [](Controls &c) { select(c.combo, 1); }, true, "manual",
                 "value", keepsUnlisted}),
    [](const ::testing::TestParamInfo<BindCase> &info) { return std::string(info.param.name); });

TEST_F(SettingsBindingTest, WritesInBindOrderOnlyWhatIsUsableAndCompanionsFollowPresence)
{
    Controls c;
    SettingsBinding binding;
    binding.text(c.edit, "name");
    // EnableAndShow with the label as companion: after a load without mode, the label is expected
    // to be hidden and disabled along with the combo.
    binding.choice(c.combo, "mode", SettingsBinding::EnableAndShow).with(c.label);
    binding.number(c.spin, "count");
    binding.flag(c.check, "on");
    // Shown so that isVisible() reflects the binding; every child of a hidden top-level widget
    // reports false.
    c.form.show();

    // Attributes given in the reverse of bind order; the expected output follows bind order, not
    // the element's.
    const PXRMessage all = element({{"on", "1"}, {"count", "5"}, {"mode", "auto"}, {"name", "n"}});
    binding.load(PXRMsgChild(all.get()));
    EXPECT_EQ(written(binding), QStringList({"name=n", "mode=auto", "count=5", "on=1"}));
    EXPECT_TRUE(c.label->isVisible());
    // The dialog's own rules may take a control away after loading: it is not sent then.
    c.spin->setEnabled(false);
    EXPECT_EQ(written(binding), QStringList({"name=n", "mode=auto", "on=1"}));

    // Only on is present, so name, mode and count are absent and expected neither shown nor sent.
    const PXRMessage some = element({{"on", "0"}});
    binding.load(PXRMsgChild(some.get()));
    EXPECT_FALSE(c.label->isVisible());
    EXPECT_FALSE(c.label->isEnabled());
    EXPECT_FALSE(c.combo->isVisible());
    EXPECT_EQ(written(binding), QStringList({"on=0"}));
}

TEST_F(SettingsBindingTest, AControlInsideAnUncheckedSwitchIsNotSent)
{
    Controls c;
    // A child of the group, so unchecking the group disables it; the binding is expected to skip
    // it then.
    auto *inside = new QSpinBox(c.group);
    SettingsBinding binding;
    binding.flag(c.group, "enabled");
    binding.number(inside, "port");
    const PXRMessage config = element({{"enabled", "1"}, {"port", "80"}});
    binding.load(PXRMsgChild(config.get()));
    EXPECT_EQ(written(binding), QStringList({"enabled=1", "port=80"}));
    c.group->setChecked(false);
    // The group itself is still written, now as "0", since the flag changed; port=80 is withheld.
    EXPECT_EQ(written(binding), QStringList({"enabled=0"}));
}

TEST_F(SettingsBindingTest, AnEntryMayNeedASecondAttributeAndSendItsOwnValueWhenAnotherWidgetSaysSo)
{
    Controls c;
    SettingsBinding binding;
    binding.flag(c.check, "repeat");
    // alsoNeeds("repeat") makes period depend on repeat being read too (the last load hides and
    // withholds it); sentWhen(c.check) and the sender let it go out while its spin box is
    // disabled.
    binding.number(c.spin, "period", SettingsBinding::Show)
        .alsoNeeds("repeat")
        .sentWhen(c.check)
        .follows(c.check)
        .sends([&c](const SettingsBinding::Entry &e) {
            // While repeating, the control's own value is sent; otherwise the fixed "5000", as the
            // second expectation shows.
            return c.check->isChecked() ? e.controlValue() : std::optional<QByteArray>("5000");
        });
    c.form.show();

    const PXRMessage both = element({{"repeat", "1"}, {"period", "300"}});
    binding.load(PXRMsgChild(both.get()));
    EXPECT_TRUE(c.spin->isVisible());
    EXPECT_EQ(written(binding), QStringList({"repeat=1", "period=300"}));
    c.check->setChecked(false);
    c.spin->setEnabled(false); // the form's own rule: no period while not repeating
    // The disabled period is still written, with the sender's "5000", because sentWhen ties it to
    // the check box.
    EXPECT_EQ(written(binding), QStringList({"repeat=0", "period=5000"}));

    const PXRMessage periodOnly = element({{"period", "300"}});
    // period alone is read but repeat is missing, so the entry counts as absent: hidden under Show
    // and not written.
    binding.load(PXRMsgChild(periodOnly.get()));
    EXPECT_FALSE(c.spin->isVisible());
    EXPECT_EQ(written(binding), QStringList());
}

TEST_F(SettingsBindingTest, NoElementOrEverythingDisabledSendsNothing)
{
    Controls c;
    SettingsBinding binding;
    binding.flag(c.check, "on").with(c.label);
    binding.choice(c.combo, "mode");
    // A null element means nothing was read: the flag and its companion label are expected
    // disabled and nothing written.
    binding.load(nullptr);
    EXPECT_FALSE(c.check->isEnabled());
    EXPECT_FALSE(c.label->isEnabled());
    EXPECT_EQ(written(binding), QStringList());

    const PXRMessage config = element({{"on", "1"}, {"mode", "auto"}});
    binding.load(PXRMsgChild(config.get()));
    // disableAll after a full load takes every entry away, so nothing is written though both
    // attributes were read.
    binding.disableAll();
    EXPECT_FALSE(c.combo->isEnabled());
    EXPECT_FALSE(c.label->isEnabled());
    EXPECT_EQ(written(binding), QStringList());
}

// A control the operator may set though the sensor gave no value: usable as the form has it, and
// sent only once changed.
TEST_F(SettingsBindingTest, AControlSettableWithoutAValueIsSentOnlyOnceSet)
{
    Controls c;
    SettingsBinding binding;
    // settableWhenAbsent keeps the control usable though the element lacks the attribute, and the
    // binding sends it only after a change.
    binding.flag(c.group, "enabled").settableWhenAbsent();
    binding.number(c.spin, "delay").settableWhenAbsent();
    // The values the form holds before loading; a load without these attributes leaves them, and
    // they become the base a change is measured against.
    c.group->setChecked(true);
    c.spin->setValue(0);
    const PXRMessage none = element({{"other", "x"}});
    binding.load(PXRMsgChild(none.get()));
    EXPECT_TRUE(c.group->isEnabled());
    EXPECT_TRUE(c.group->isChecked());
    EXPECT_TRUE(c.spin->isEnabled());
    // Usable but unchanged, so nothing is written yet.
    EXPECT_EQ(written(binding), QStringList());
    c.spin->setValue(30);
    c.group->setChecked(false);
    // Both changed from the pre-load state, written in bind order: enabled first, then delay.
    EXPECT_EQ(written(binding), QStringList({"enabled=0", "delay=30"}));
    c.spin->setValue(0);
    c.group->setChecked(true);
    // Setting both back to the pre-load values counts as unchanged again, so nothing is written.
    EXPECT_EQ(written(binding), QStringList());

    const PXRMessage both = element({{"enabled", "0"}, {"delay", "700"}});
    binding.load(PXRMsgChild(both.get()));
    // Once the attributes are present, they are sent as read like any other entry.
    EXPECT_EQ(written(binding), QStringList({"enabled=0", "delay=700"}));
}

// Loaded switched off, the switch's controls stay off, and come back with it.
TEST_F(SettingsBindingTest, ControlsOfASwitchReadOffStayDisabledUntilItIsOn)
{
    Controls c;
    auto *inside = new QSpinBox(c.group);
    // Bound to secure, which the element lacks; it must stay disabled even after the switch is
    // turned on.
    auto *absent = new QCheckBox(c.group);
    SettingsBinding binding;
    binding.flag(c.group, "enabled");
    binding.number(inside, "port");
    binding.flag(absent, "secure");
    const PXRMessage config = element({{"enabled", "0"}, {"port", "80"}});
    binding.load(PXRMsgChild(config.get()));
    EXPECT_FALSE(inside->isEnabled());
    // The switch read "0" keeps port's spin box disabled, so only enabled=0 is written.
    EXPECT_EQ(written(binding), QStringList({"enabled=0"}));
    c.group->setChecked(true);
    EXPECT_TRUE(inside->isEnabled());
    EXPECT_FALSE(absent->isEnabled());
    // Checking the switch enables port, which goes back as read; the absent secure stays off and
    // unwritten.
    EXPECT_EQ(written(binding), QStringList({"enabled=1", "port=80"}));
}

// A number kept in larger units: shown divided, sent back exactly as read until changed, then
// multiplied back.
TEST_F(SettingsBindingTest, AScaledNumberKeepsWhatItReadUntilChanged)
{
    // With scale 1000, "2500" shows 2, and "999" shows 0, the division truncating; untouched they
    // go back verbatim, and changed to 3 the first 2500 row sends 3*1000 = 3000.
    const struct {
        const char *read;
        std::optional<int> changedTo;
        int shown;
        const char *sent;
    } cases[] = {
        {"4000000", std::nullopt, 4000, "4000000"},
        {"2500", std::nullopt, 2, "2500"},
        {"2500", 3, 2, "3000"},
        {"999", std::nullopt, 0, "999"},
        {"6000000000", std::nullopt, 6000000, "6000000000"}, // shown as read, beyond the form's range
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.read);
        Controls controls;
        // Widened so 4000 fits; 6000000 still lies beyond it and is expected shown as read anyway.
        controls.spin->setRange(0, 100000);
        SettingsBinding binding;
        binding.number(controls.spin, "bitrate").scaled(1000);
        const PXRMessage config = element({{"bitrate", c.read}});
        binding.load(PXRMsgChild(config.get()));
        EXPECT_EQ(controls.spin->value(), c.shown);
        if (c.changedTo)
            controls.spin->setValue(*c.changedTo);
        EXPECT_EQ(written(binding), QStringList{QString("bitrate=") + c.sent});
    }
}

// A switch the sensor lacks: its group loses the check box and is retitled, what it holds stays
// usable and is sent, the switch is not.
TEST_F(SettingsBindingTest, ASwitchGroupTheSensorLacksBecomesAPlainGroup)
{
    Controls c;
    c.group->setTitle("Enable output");
    // Unchecked before loading, which would disable inside if the group stayed a checkable switch.
    c.group->setChecked(false);
    auto *inside = new QSpinBox(c.group);
    SettingsBinding binding;
    // With enabled absent, the group is expected to lose its check box and take the title
    // "Output", so inside is enabled and port is sent.
    binding.flag(c.group, "enabled").plainWhenAbsent("Output");
    binding.number(inside, "port");
    const PXRMessage config = element({{"port", "80"}});
    binding.load(PXRMsgChild(config.get()));
    EXPECT_FALSE(c.group->isCheckable());
    EXPECT_EQ(c.group->title(), "Output");
    EXPECT_TRUE(c.group->isEnabled());
    EXPECT_TRUE(inside->isEnabled());
    EXPECT_EQ(written(binding), QStringList({"port=80"}));

    // A second form where enabled is read as "0": the group stays checkable with its original
    // title "group", and port is withheld because the switch is off.
    Controls other;
    auto *held = new QSpinBox(other.group);
    SettingsBinding present;
    present.flag(other.group, "enabled").plainWhenAbsent("Output");
    present.number(held, "port");
    const PXRMessage both = element({{"enabled", "0"}, {"port", "80"}});
    present.load(PXRMsgChild(both.get()));
    EXPECT_TRUE(other.group->isCheckable());
    EXPECT_EQ(other.group->title(), "group");
    EXPECT_EQ(written(present), QStringList({"enabled=0"}));
}

// A number read outside its control's range is shown as read, the range widened to hold it;
// what the operator sets stays within the form's range.
struct RangeCase {
    const char *name;
    const char *read;
    // Runs on the spin box after loading, as the operator's change.
    std::function<void(QSpinBox *)> act;
    int shown;
    // Expected minimum and maximum of the spin box after load and act.
    std::pair<int, int> range;
    const char *sent;
};

// Prints only the name for gtest, as for BindCase.
void PrintTo(const RangeCase &c, std::ostream *out)
{
    *out << c.name;
}

class OutOfRangeCases : public SettingsBindingTest, public ::testing::WithParamInterface<RangeCase>
{};

TEST_P(OutOfRangeCases, AValueOutsideTheRangeIsShownAsReadAndWhatTheOperatorSetsStaysInTheForm)
{
    const RangeCase &c = GetParam();
    Controls controls;
    SettingsBinding binding;
    binding.number(controls.spin, "value");
    const PXRMessage config = element({{"value", c.read}});
    binding.load(PXRMsgChild(config.get()));
    if (c.act)
        c.act(controls.spin);
    EXPECT_EQ(controls.spin->value(), c.shown);
    // Checks both bounds: read 150 widens to 0..150, read -5 to -5..100, and any change by the
    // operator restores 0..100.
    EXPECT_EQ(std::make_pair(controls.spin->minimum(), controls.spin->maximum()), c.range);
    EXPECT_EQ(written(binding), QStringList{QString("value=") + c.sent});
}

// TypedOutsideTheForm reads 150, then setValue(120): with the range back at 0..100 the spin box
// clamps to 100, which is shown and sent; SteppedDown expects the same 100 from a single step
// down.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OutOfRangeCases,
    ::testing::Values(RangeCase{"Inside", "50", nullptr, 50, {0, 100}, "50"},
                      RangeCase{"AboveShownAsRead", "150", nullptr, 150, {0, 150}, "150"},
                      RangeCase{"BelowShownAsRead", "-5", nullptr, -5, {-5, 100}, "-5"},
                      RangeCase{
                          "TypedOutsideTheForm", "150", [](QSpinBox *s) { s->setValue(120); }, 100, {0, 100}, "100"},
                      RangeCase{"SteppedDown", "150", [](QSpinBox *s) { s->stepDown(); }, 100, {0, 100}, "100"},
                      RangeCase{"SetWithinTheForm", "-5", [](QSpinBox *s) { s->setValue(40); }, 40, {0, 100}, "40"}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST_F(SettingsBindingTest, ARangeWidenedForOneElementIsTheFormsAgainForTheNext)
{
    Controls c;
    // Parented to form so it is deleted with it; one decimal so 95.5 and 12.5 are held exactly.
    auto *angle = new QDoubleSpinBox(&c.form);
    angle->setRange(0.0, 90.0);
    angle->setDecimals(1);
    SettingsBinding binding;
    // 1500500 scaled by 1000 shows 1500, outside the form's 0..100, so the range must widen;
    // untouched, it is written back as "1500500".
    binding.number(c.spin, "count").scaled(1000);
    binding.decimal(angle, "angle");
    const PXRMessage outside = element({{"count", "1500500"}, {"angle", "95.5"}});
    binding.load(PXRMsgChild(outside.get()));
    EXPECT_EQ(c.spin->value(), 1500);
    EXPECT_DOUBLE_EQ(angle->value(), 95.5);
    EXPECT_EQ(written(binding), QStringList({"count=1500500", "angle=95.5"}));

    const PXRMessage inside = element({{"count", "3000"}, {"angle", "12.5"}});
    binding.load(PXRMsgChild(inside.get()));
    // The second element's values fit, and both maxima are expected back at the form's 100 and
    // 90.0 rather than the widened ones.
    EXPECT_EQ(c.spin->maximum(), 100);
    EXPECT_DOUBLE_EQ(angle->maximum(), 90.0);
    EXPECT_EQ(written(binding), QStringList({"count=3000", "angle=12.5"}));
}

// A value the dialog sets for the operator (a reset) is sent though it shows what was read.
TEST_F(SettingsBindingTest, AnAssignedValueIsSentEvenWhenItEqualsTheOneShown)
{
    Controls c;
    SettingsBinding binding;
    SettingsBinding::Entry &count = binding.number(c.spin, "count");
    SettingsBinding::Entry &absent = binding.text(c.edit, "name");
    // "+40" is written back verbatim while untouched, sign included.
    const PXRMessage config = element({{"count", "+40"}});
    binding.load(PXRMsgChild(config.get()));
    EXPECT_EQ(written(binding), QStringList({"count=+40"}));
    // assign sets the control to 40 and marks the entry as changed, so "count=40" is sent though
    // the spin box already showed 40.
    count.assign("40");
    // name is absent from the element, so assigning it writes nothing.
    absent.assign("n");
    EXPECT_EQ(c.spin->value(), 40);
    EXPECT_EQ(written(binding), QStringList({"count=40"}));
    // Loading again drops the assignment: the value read is sent verbatim once more.
    binding.load(PXRMsgChild(config.get()));
    EXPECT_EQ(written(binding), QStringList({"count=+40"}));
}

// With a schema path, a choice lists the schema's values of its attribute and a number takes
// the schema's bounds, by a modifier of its binding.
TEST_F(SettingsBindingTest, AChoiceFillsItselfFromTheSchemaPath)
{
    Controls c;
    auto *combo = new WidgetComboDoc(&c.form);
    SettingsBinding binding;
    // Set before the bindings, since the test checks the filled combo and the schema bounds before
    // any load.
    binding.setSchemaPath({"config", "feature"});
    binding.choice(combo, "mode");
    binding.number(c.spin, "level").schemaRange();
    auto *other = new QSpinBox(&c.form);
    other->setRange(0, 100);
    // mode is an enumerated string with no bounds, so schemaRange leaves this spin box at 0..100.
    binding.number(other, "mode").schemaRange(); // no bounds there: the form's stay
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(std::make_pair(c.spin->minimum(), c.spin->maximum()), std::make_pair(5, 50));
    EXPECT_EQ(other->maximum(), 100);
    const PXRMessage config = element({{"mode", "manual"}});
    binding.load(PXRMsgChild(config.get()));
    EXPECT_EQ(combo->currentValue(), "manual");

    SettingsBinding withoutPath;
    auto *empty = new WidgetComboDoc(&c.form);
    withoutPath.choice(empty, "mode");
    // Without a schema path, choice adds no items to the combo.
    EXPECT_EQ(empty->count(), 0);
}

// Widgets hanging on another control follow it from the moment they are bound, through the
// operator's changes and through a loading; one gone meanwhile is left alone.
TEST_F(SettingsBindingTest, WidgetsFollowTheChoiceOrSwitchTheyHangOn)
{
    Controls c;
    SettingsBinding binding;
    binding.flag(c.check, "on");
    binding.choice(c.combo, "mode");
    auto *manualOnly = new QLabel(&c.form);
    auto *whileOff = new QLabel(&c.form);
    // Each call returns the binding, so the rules chain; they take effect at once, as the checks
    // after it show before any change or load.
    binding.shownWhen({c.label, manualOnly}, c.combo, "manual")
        .shownWhen({whileOff}, c.check, false)
        .shownWhen({c.edit}, c.check)
        .enabledWhen({c.spin, c.items}, c.check);
    // The label needs "manual", and the combo starts on "auto".
    EXPECT_TRUE(c.label->isHidden()); // the combo starts on "auto"
    EXPECT_FALSE(whileOff->isHidden());
    EXPECT_TRUE(c.edit->isHidden());
    EXPECT_FALSE(c.spin->isEnabled());
    EXPECT_FALSE(c.items->isEnabled());

    // Choosing "manual" and checking the box flips every rule: the labels show, whileOff hides,
    // edit shows, spin and items enable.
    select(c.combo, 1);
    c.check->setChecked(true);
    EXPECT_FALSE(c.label->isHidden());
    EXPECT_FALSE(manualOnly->isHidden());
    EXPECT_TRUE(whileOff->isHidden());
    EXPECT_FALSE(c.edit->isHidden());
    EXPECT_TRUE(c.spin->isEnabled());
    EXPECT_TRUE(c.items->isEnabled());

    // Loading on=0 and mode=auto puts the rules back as at the start.
    const PXRMessage config = element({{"on", "0"}, {"mode", "auto"}});
    binding.load(PXRMsgChild(config.get()));
    EXPECT_TRUE(c.label->isHidden());
    EXPECT_FALSE(whileOff->isHidden());
    EXPECT_FALSE(c.spin->isEnabled());

    // manualOnly is freed while the binding still lists it; the following change must still update
    // c.label.
    delete manualOnly;
    select(c.combo, 1);
    EXPECT_FALSE(c.label->isHidden());
}

// The widget holding a child element's controls shows, enables, or both, whether the sensor has
// the element; what it is not told of stays as the form has it.
TEST_F(SettingsBindingTest, TheWidgetHoldingAChildFollowsItsPresenceAsTold)
{
    // Per presence, whether the holder is hidden and enabled when the child element is missing;
    // Show leaves it enabled and Enable leaves it shown.
    const struct {
        SettingsBinding::Presence presence;
        bool hiddenWithout;
        bool enabledWithout;
    } cases[] = {
        {SettingsBinding::Enable, false, false},
        {SettingsBinding::Show, true, true},
        {SettingsBinding::EnableAndShow, true, false},
    };
    // with gets a "part" child and without does not; both are reused for every case.
    PXRMessage with = element({});
    PXRMsgElementAddChild(PXRMsgChild(with.get()), PXRMsgElementCreate("part"));
    const PXRMessage without = element({});
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.presence));
        // A fresh form and binding per case, so nothing left by the previous presence leaks into
        // the next.
        QWidget form;
        auto *group = new QWidget(&form);
        SettingsBinding binding;
        binding.child("part").heldIn(group, c.presence);
        binding.load(PXRMsgChild(without.get()));
        EXPECT_EQ(group->isHidden(), c.hiddenWithout);
        EXPECT_EQ(group->isEnabled(), c.enabledWithout);
        // With the child present, every presence is expected to show and enable the holder again.
        binding.load(PXRMsgChild(with.get()));
        EXPECT_FALSE(group->isHidden());
        EXPECT_TRUE(group->isEnabled());
    }
}

// An item combo given a label takes the schema's values under the binding's schema path, each
// under its label and carrying its value; without a path it lists nothing.
TEST_F(SettingsBindingTest, AnItemComboFillsItselfFromTheSchemaUnderItsLabels)
{
    QComboBox combo;
    SettingsBinding binding;
    binding.setSchemaPath({"config", "feature"});
    // Each item text is "Label " followed by the schema value, while the value itself goes in as
    // the item data.
    const auto label = [](const char *value) { return QString("Label ") + QString::fromUtf8(value); };
    binding.item(&combo, "mode", label);
    // ASSERT, so the item lookups below never read past a short list.
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "Label auto");
    EXPECT_EQ(combo.itemData(1).toString(), "manual");
    const PXRMessage config = element({{"mode", "manual"}});
    binding.load(PXRMsgChild(config.get()));
    // "manual" is found by the item's data, not its text "Label manual", selecting index 1.
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(written(binding), QStringList({"mode=manual"}));

    QComboBox empty;
    SettingsBinding withoutPath;
    withoutPath.item(&empty, "mode", label);
    // Without a schema path, item adds nothing even with a label function.
    EXPECT_EQ(empty.count(), 0);
}
