// The schema combo: its items read from a small schema in schema order, the configured value
// chosen or refused, values taken out, the documentation box of the attribute and the chosen
// value, and its state inside a disabled container.
#include "Model.h"
#include "TestPictures.h"
#include "ToolboxTestSupport.h"
#include "WidgetComboDoc.h"
#include "ZyStylesheet.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

#include <ostream>
#include <vector>

namespace {

// config/cameras/camera/anpr with three enumerations: "direction" documented with one value
// documented, "side" with only a value documented, "speed" without any documentation; and
// "threshold", documented but not an enumeration.
const char kComboSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="config">
    <xs:complexType>
      <xs:all>
        <xs:element name="cameras">
          <xs:complexType>
            <xs:sequence>
              <xs:element name="camera">
                <xs:complexType>
                  <xs:all>
                    <xs:element name="anpr">
                      <xs:complexType>
                        <xs:attribute name="direction">
                          <xs:annotation><xs:documentation>Plates <i>read</i>.</xs:documentation></xs:annotation>
                          <xs:simpleType>
                            <xs:restriction base="xs:string">
                              <xs:enumeration value="front">
                                <xs:annotation><xs:documentation>Seen coming.</xs:documentation></xs:annotation>
                              </xs:enumeration>
                              <xs:enumeration value="rear"/>
                              <xs:enumeration value="both"/>
                              <xs:enumeration value="tollGate"/>
                            </xs:restriction>
                          </xs:simpleType>
                        </xs:attribute>
                        <xs:attribute name="side">
                          <xs:simpleType>
                            <xs:restriction base="xs:string">
                              <xs:enumeration value="gantry"/>
                              <xs:enumeration value="lateral">
                                <xs:annotation><xs:documentation>Beside the lane.</xs:documentation></xs:annotation>
                              </xs:enumeration>
                            </xs:restriction>
                          </xs:simpleType>
                        </xs:attribute>
                        <xs:attribute name="speed">
                          <xs:simpleType>
                            <xs:restriction base="xs:string">
                              <xs:enumeration value="slow"/>
                              <xs:enumeration value="fast"/>
                            </xs:restriction>
                          </xs:simpleType>
                        </xs:attribute>
                        <xs:attribute name="threshold" type="xs:int">
                          <xs:annotation><xs:documentation>Lowest score kept.</xs:documentation></xs:annotation>
                        </xs:attribute>
                      </xs:complexType>
                    </xs:element>
                  </xs:all>
                </xs:complexType>
              </xs:element>
            </xs:sequence>
          </xs:complexType>
        </xs:element>
      </xs:all>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

// Element path from the schema root down to the anpr element whose attributes the tests read; fill
// takes it together with an attribute name.
const QStringList kAnpr = {"config", "cameras", "camera", "anpr"};

// The fixture's combo is built with the fixture, before SetUp loads the schema, so the schema is
// only read by the calls a test body makes.
class ComboDocTest : public ToolboxTest
{
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        // The size excludes the terminating null of the raw literal, so load receives exactly the
        // XML text; a failed load stops the test here.
        ASSERT_TRUE(Model::instance()->schemaDoc().load(kComboSchema, int(sizeof(kComboSchema) - 1)));
    }

    // These helpers find the combo's inner widgets by object name; docText dereferences its label
    // without a null check, so a renamed label crashes the test rather than failing it.
    QComboBox *inner() const { return combo.findChild<QComboBox *>("comboBox"); }
    QToolButton *helpButton() const { return combo.findChild<QToolButton *>("btnDoc"); }
    QWidget *docBox() const { return combo.findChild<QWidget *>("widgetDoc"); }
    QString docText() const { return combo.findChild<QLabel *>("labelDoc")->text(); }

    // Collects one role from every item of the inner combo, in item order; an item with no data in
    // that role yields an empty string, which is how the blank documentation cells compare equal
    // to "".
    QStringList column(int role) const
    {
        QStringList cells;
        for (int i = 0; i < inner()->count(); ++i)
            cells << inner()->itemData(i, role).toString();
        return cells;
    }

    WidgetComboDoc combo;
};

// Each item keeps its schema value under UserRole and that value's documentation under UserRole +
// 1. The expected labels show the first three values capitalised for display, while tollGate is
// shown as it stands.
TEST_F(ComboDocTest, FillListsTheSchemaValuesInOrderUnderTheirLabelsAndChoosesTheFirst)
{
    EXPECT_TRUE(combo.isEnabled());
    // The spy exists before fill, so the single recorded change with index 0 is the automatic
    // choice of the first item.
    QSignalSpy changes(&combo, &WidgetComboDoc::currentIndexChanged);
    combo.fill(kAnpr, "direction");

    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(column(Qt::DisplayRole), QStringList({"Front", "Rear", "Both", "tollGate"}));
    EXPECT_EQ(column(Qt::UserRole), QStringList({"front", "rear", "both", "tollGate"}));
    EXPECT_EQ(column(Qt::UserRole + 1), QStringList({"Seen coming.", "", "", ""}));
    EXPECT_EQ(combo.currentValue(), "front");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 0);

    // A second fill replaces the items rather than appending: "side" gives two items, not six.
    combo.fill(kAnpr, "side");
    EXPECT_EQ(column(Qt::UserRole), QStringList({"gantry", "lateral"}));
    EXPECT_EQ(column(Qt::DisplayRole), QStringList({"Gantry", "Lateral"}));
}

// Both attributes are filled after "direction", so an empty result also shows that fill clears the
// old items. "threshold" is documented but has no enumeration, and "colour" is absent from the
// schema.
TEST_F(ComboDocTest, AnAttributeWithoutEnumerationLeavesTheComboEmpty)
{
    for (const char *attribute : {"threshold", "colour"}) {
        combo.fill(kAnpr, "direction");
        combo.fill(kAnpr, attribute);
        EXPECT_EQ(combo.count(), 0) << attribute;
        EXPECT_TRUE(combo.currentValue().isEmpty()) << attribute;
    }
    // A path to an element the schema does not have also yields no items.
    combo.fill({"config", "lightings"}, "direction");
    EXPECT_EQ(combo.count(), 0);
}

// The spy is made after fill, so only the change made through the inner combo, as an operator's
// choice would be, is counted.
TEST_F(ComboDocTest, TheOperatorsChoiceIsRelayed)
{
    combo.fill(kAnpr, "direction");
    QSignalSpy changes(&combo, &WidgetComboDoc::currentIndexChanged);
    inner()->setCurrentIndex(2);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 2);
    EXPECT_EQ(combo.currentValue(), "both");
}

// Values are given to setValue in order after filling "direction", with nullptr standing for no
// value; the remaining fields are the expected state after the last one.
struct SetValueCase {
    const char *name;
    std::vector<const char *> values; // given in turn after filling
    bool enabled;
    int index;
    const char *current;
};

// Lets gtest print a case by its name.
void PrintTo(const SetValueCase &c, std::ostream *out)
{
    *out << c.name;
}

class ComboSetValueTest : public ComboDocTest, public ::testing::WithParamInterface<SetValueCase>
{};

TEST_P(ComboSetValueTest, ChoosesExactlyTheGivenValueOrDisablesForNone)
{
    const SetValueCase &c = GetParam();
    combo.fill(kAnpr, "direction");
    for (const char *value : c.values)
        combo.setValue(value);
    EXPECT_EQ(combo.isEnabled(), c.enabled);
    EXPECT_EQ(inner()->currentIndex(), c.index);
    EXPECT_EQ(combo.currentValue(), QByteArray(c.current));
}

// A null value disables the combo but keeps whatever item was chosen; a later listed value enables
// it again. Matching is exact and case-sensitive, so "Rear", "sideways" and "" each leave index -1
// and an empty current value while the combo stays enabled. The generator uses each case's name,
// so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Values, ComboSetValueTest,
    ::testing::Values(SetValueCase{"NoneKeepsTheFirstItem", {nullptr}, false, 0, "front"},
                      SetValueCase{"NoneKeepsTheChosenItem", {"both", nullptr}, false, 2, "both"},
                      SetValueCase{"ListedValueEnables", {nullptr, "rear"}, true, 1, "rear"},
                      SetValueCase{"OtherLetterCaseChoosesNothing", {nullptr, "Rear"}, true, -1, ""},
                      SetValueCase{"UnlistedValueChoosesNothing", {"both", "sideways"}, true, -1, ""},
                      SetValueCase{"EmptyValueChoosesNothing", {""}, true, -1, ""}),
    [](const ::testing::TestParamInfo<SetValueCase> &info) { return std::string(info.param.name); });

// Only "rear" matches exactly; "Both" differs in case and "sideways" is unlisted, so four items
// become three and the remaining labels keep their order.
TEST_F(ComboDocTest, RemovesOnlyTheExactValue)
{
    combo.fill(kAnpr, "direction");
    combo.removeValue("rear");
    combo.removeValue("Both");
    combo.removeValue("sideways");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(column(Qt::UserRole), QStringList({"front", "both", "tollGate"}));
    EXPECT_EQ(column(Qt::DisplayRole), QStringList({"Front", "Both", "tollGate"}));
}

// An empty text means the help button is hidden and there is no documentation to check.
struct DocCase {
    const char *attribute;
    const char *value;
    const char *text; // empty: no help at all
};

void PrintTo(const DocCase &c, std::ostream *out)
{
    *out << c.attribute << "=" << c.value;
}

class ComboDocBoxTest : public ComboDocTest, public ::testing::WithParamInterface<DocCase>
{};

// The box starts hidden in every case. The label already holds the text while the box is closed,
// and the help button toggles the box: one click opens it, a second closes it.
TEST_P(ComboDocBoxTest, ShowsTheAttributeAndValueDocumentationBehindTheHelpButton)
{
    const DocCase &c = GetParam();
    combo.fill(kAnpr, c.attribute);
    combo.setValue(c.value);
    const QString expected = QString::fromUtf8(c.text);
    EXPECT_TRUE(docBox()->isHidden()) << "closed until asked for";
    if (expected.isEmpty()) {
        EXPECT_TRUE(helpButton()->isHidden());
        return;
    }
    EXPECT_FALSE(helpButton()->isHidden());
    EXPECT_EQ(docText(), expected);
    helpButton()->click();
    EXPECT_FALSE(docBox()->isHidden());
    helpButton()->click();
    EXPECT_TRUE(docBox()->isHidden());
}

// The attribute's documentation appears alone when the value is undocumented or unlisted. When
// both are documented it is followed by "<br/>", the bold "Current value: " prefix and the value's
// text. The value part appears alone when the attribute is undocumented, and nothing appears when
// neither is documented.
INSTANTIATE_TEST_SUITE_P(Documentation, ComboDocBoxTest,
                         ::testing::Values(DocCase{"direction", "rear", "Plates <i>read</i>."},
                                           DocCase{"direction", "front",
                                                   "Plates <i>read</i>.<br/><b>Current value: </b>Seen coming."},
                                           DocCase{"direction", "sideways", "Plates <i>read</i>."},
                                           DocCase{"side", "lateral", "<b>Current value: </b>Beside the lane."},
                                           DocCase{"side", "gantry", ""}, DocCase{"speed", "fast", ""}));

// Choosing an undocumented value hides both the button and the open box. Choosing the documented
// value again shows the box at once because the button is still checked.
TEST_F(ComboDocTest, TheOpenBoxFollowsTheOperatorsChoice)
{
    combo.fill(kAnpr, "side");
    combo.setValue("lateral");
    helpButton()->click();
    ASSERT_FALSE(docBox()->isHidden());

    inner()->setCurrentIndex(0); // "gantry": nothing to say
    EXPECT_TRUE(helpButton()->isHidden());
    EXPECT_TRUE(docBox()->isHidden());

    inner()->setCurrentIndex(1);
    EXPECT_FALSE(helpButton()->isHidden());
    EXPECT_FALSE(docBox()->isHidden()) << "the button is still checked";
    EXPECT_EQ(docText(), "<b>Current value: </b>Beside the lane.");
}

// Unchecking a checkable group box disables its children, and the combo follows. It keeps its
// chosen value across the change. The group owns both the layout and the combo, so both are
// deleted with it.
TEST_F(ComboDocTest, IsDisabledWhileItsContainerIs)
{
    QGroupBox group;
    group.setCheckable(true);
    auto *layout = new QVBoxLayout(&group);
    auto *inside = new WidgetComboDoc(&group);
    layout->addWidget(inside);
    inside->fill(kAnpr, "direction");
    inside->setValue("rear");
    ASSERT_TRUE(inside->isEnabled());

    group.setChecked(false);
    EXPECT_FALSE(inside->isEnabled());
    group.setChecked(true);
    EXPECT_TRUE(inside->isEnabled());
    EXPECT_EQ(inside->currentValue(), "rear");
}

// The application's tool buttons are drawn with a picture of their own: the help button keeps its
// question mark under that style, pressed or not.
TEST_F(ComboDocTest, TheHelpPictureShowsUnderTheApplicationsStyle)
{
    // The "front" value is documented, so the help button is shown.
    combo.fill(kAnpr, "direction");
    combo.setValue("front");
    combo.show();
    // setDown changes only the drawn pressed state without clicking, so the documentation box
    // stays as it was between the two grabs.
    const auto pictures = [this] {
        QList<QImage> both{helpButton()->grab().toImage()};
        helpButton()->setDown(true);
        both.append(helpButton()->grab().toImage());
        helpButton()->setDown(false);
        return both;
    };
    const QList<QImage> plain = pictures();
    qApp->setStyleSheet(ZyStylesheet::toolButton());
    const QList<QImage> styled = pictures();
    // The application stylesheet is cleared before the checks, so later tests run without it
    // whatever these checks find.
    qApp->setStyleSheet(QString());
    // Requiring the pressed and plain pictures to differ makes the equality below meaningful: a
    // style that drew both states alike could not pass.
    EXPECT_NE(plain[0], plain[1]);
    EXPECT_EQ(styled, plain);
}

// Both help pictures must load from the resources before a picture is kept with the documentation
// box opened by the click.
TEST_F(ComboDocTest, PictureWithTheDocumentationOpen)
{
    EXPECT_FALSE(QPixmap(":/OBK/Resources/help2.png").isNull());
    EXPECT_FALSE(QPixmap(":/OBK/Resources/help2-sel.png").isNull());
    combo.fill(kAnpr, "direction");
    combo.setValue("front");
    helpButton()->click();
    keepPicture(combo, "widget-combo-doc");
}

} // namespace
