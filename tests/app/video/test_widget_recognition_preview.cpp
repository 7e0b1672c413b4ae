// A line of the recognition list: the one-line text of every kind of message, the entries of
// passages, triggers and I/O states in their order, sensor texts kept from the rich text, the
// speed and origin, and what its links ask for.
#include "CoreTestSupport.h"
#include "RecognitionViewSupport.h"
#include "WidgetRecognitionPreview.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace recotest;

namespace {

// Checks how WidgetRecognitionPreview writes recognition messages as text. decisionText turns each
// kind of message into one line. A preview filled from a RecognitionGroup lists the group's
// entries newest first. Messages are built from Node trees, kept in the fixture's held vector and
// filed into the group with the time they were received. update then rebuilds the labels, which
// the tests read back by object name. The last test emits the labels' linkActivated signals
// directly and watches the preview's own signals.
Node decisionElement(const char *name, std::initializer_list<std::pair<std::string, std::string>> attributes)
{
    Node element(name);
    for (const auto &[key, value] : attributes)
        element.set(key, value);
    return element;
}

TEST(DecisionText, EachKindOfMessageReadsAsOneLine)
{
    // The format is plate (context) - reliability% - widthxheight. The size is left out when
    // height is missing, and the parentheses stay empty without a context. A decision without a
    // plate reads Vehicle, whatever the case of its element names. decision_dg adds (DG) inside an
    // orange span. A trigger result puts a space before its colon only when it holds a decision.
    // An unknown pair of names reads root / child.
    const struct {
        Node root;
        QString expected;
    } cases[] = {
        {Node("anpr").add(decisionElement(
             "decision",
             {{"plate", "AB123"}, {"context", "F"}, {"reliability", "75"}, {"width", "84"}, {"height", "25"}})),
         "AB123 (F) - 75% - 84x25"},
        {Node("anpr").add(decisionElement("decision", {{"plate", "AB123"}, {"reliability", "75"}, {"width", "84"}})),
         "AB123 () - 75%"},
        {Node("ANPR").add(decisionElement("Decision", {{"reliability", "75"}})), "Vehicle"},
        {Node("anpr").add(decisionElement("decision_dg", {{"plate", "33/1203"}, {"reliability", "88"}})),
         "<span style='color:#FF6A00;'>33/1203 (DG) - 88%</span>"},
        {Node("anpr").add(decisionElement("decision_dg", {})), "Vehicle"},
        {Node("triggerResult")
             .set("triggerId", "7")
             .add(decisionElement("decision", {{"plate", "X1"}, {"context", "D"}, {"reliability", "90"}})),
         "TriggerResult (ID=7) : X1 (D) - 90%"},
        {Node("triggerResult").set("triggerId", "7").add(Node("noPlate")), "TriggerResult (ID=7): noPlate"},
        {Node("dgpr").add(decisionElement("decision", {{"plate", "1203"}, {"context", "33"}, {"reliability", "60"}})),
         "1203 (33) - 60%"},
        {Node("vehicle").add(decisionElement("anpr_decision", {{"plate", "ZZ9"}, {"reliability", "51"}})),
         "ZZ9 () - 51%"},
        {Node("vehicle").add(decisionElement("classification_decision",
                                             {{"classNumber", "3"}, {"vehicleType", "truck"}, {"reliability", "80"}})),
         "Class 3 (truck) - 80%"},
        {Node("signature").add(Node("decision")), "signature / decision"},
        // Sensor texts stay text: no markup of theirs reaches the label.
        {Node("anpr").add(decisionElement("decision", {{"plate", "<img src='/etc/x.png'>"}, {"context", "<b>"}})),
         "&lt;img src='/etc/x.png'&gt; (&lt;b&gt;) - %"},
        {Node("triggerResult").set("triggerId", "<i>").add(Node("noPlate")), "TriggerResult (ID=&lt;i&gt;): noPlate"},
    };
    for (const auto &c : cases) {
        const MsgPtr msg = build(c.root);
        EXPECT_EQ(WidgetRecognitionPreview::decisionText(msg.get()), c.expected);
    }
}

class PreviewTest : public ToolboxTest
{
protected:
    // Files the message into the group, received that many ms after the base time.
    void add(const Node &root, qint64 afterMs)
    {
        // held keeps every built message for the whole test, since the group is only given its
        // pointer.
        held.push_back(build(root));
        // The date attribute and the reception time are kept apart: the expected texts put the
        // first in links and the second in shown times.
        ASSERT_TRUE(group.addMessage(held.back().get(), at(BaseDate + afterMs)));
    }
    static Node anpr(const char *child, qint64 dateMs, const char *session = "4")
    {
        return Node("anpr").set("session", session).set("date", std::to_string(dateMs)).add(Node(child));
    }
    static Node read(const char *plate, qint64 dateMs)
    {
        return Node("anpr")
            .set("session", "4")
            .set("date", std::to_string(dateMs))
            .add(decisionElement("decision", {{"plate", plate}, {"context", "F"}, {"reliability", "75"}}));
    }
    QString description() const { return line.findChild<QLabel *>("labelDescription")->text(); }
    QString label(const char *name) const { return line.findChild<QLabel *>(name)->text(); }
    static QString time(qint64 afterMs, const char *format = "hh:mm:ss.zzz")
    {
        return at(BaseDate + afterMs).toString(format);
    }

    std::vector<MsgPtr> held;
    // Every group starts at BaseDate, so offsets passed to add and time() count from the group's
    // creation.
    RecognitionGroup group{RecognitionGroup::PlateFromUnknown, at(BaseDate)};
    WidgetRecognitionPreview line;
};

TEST_F(PreviewTest, DetailedPassageListsEndThenDecisionsNewestFirstThenStart)
{
    add(anpr("new", 111), 10);
    add(read("AA1", 222), 20);
    add(read("BB2", 333), 30);
    Node end = anpr("end", 444);
    // The trajectory text holds markup so the End entry's escaping can be checked.
    end.children[0].set("countingTrajectory", "<left>");
    add(end, 40);
    // In detailed, viewable mode each entry links its message's date attribute and carries the
    // session in brackets; decisions, newest first, sit between End and New.
    line.update(group, true, true);
    const QString linked = QStringList{QString("<a href='444'>%1</a> [4] End - &lt;left&gt;").arg(time(40)),
                                       QString("<a href='333'>%1</a> [4] BB2 (F) - 75%").arg(time(30)),
                                       QString("<a href='222'>%1</a> [4] AA1 (F) - 75%").arg(time(20)),
                                       QString("<a href='111'>%1</a> [4] New").arg(time(10))}
                               .join("<br/>");
    EXPECT_EQ(description(), linked);
    // When not viewable, the same entries are kept but every link is dropped.
    line.setViewable(false);
    EXPECT_EQ(description(), QStringList({time(40) + " [4] End - &lt;left&gt;", time(30) + " [4] BB2 (F) - 75%",
                                          time(20) + " [4] AA1 (F) - 75%", time(10) + " [4] New"})
                                 .join("<br/>"));
    // time() is the reception time of the earliest decision, AA1 at +20, not that of the New
    // message at +10.
    EXPECT_EQ(line.time(), at(BaseDate + 20));
    EXPECT_EQ(label("labelViewInPlayer"), QString("<a href='%1'>View</a>").arg(group.id()));
    EXPECT_EQ(label("labelSpeed"), "");
    EXPECT_EQ(label("labelFrom"), "");
}

TEST_F(PreviewTest, CompactPassageListsDecisionsOrSaysThereIsNone)
{
    add(anpr("new", 111), 10);
    // Compact mode with no decision yet gives a single linked entry without the session tag, using
    // the HH:mm:ss format.
    line.update(group, false, true);
    EXPECT_EQ(description(), QString("<a href='111'>%1</a> Detection without decision").arg(time(10, "HH:mm:ss")));
    add(read("AA1", 222), 20);
    add(read("BB2", 333), 30);
    // Once decisions exist, compact mode lists only them, newest first, without the New entry.
    line.update(group, false, false);
    EXPECT_EQ(description(),
              time(30, "hh:mm:ss") + " [4] BB2 (F) - 75%<br/>" + time(20, "hh:mm:ss") + " [4] AA1 (F) - 75%");
}

TEST_F(PreviewTest, TriggerEntriesReadOffResultOnAndAMessageWithoutDateLinksTheEpoch)
{
    add(Node("triggerAnswer").set("triggerId", "9").set("timeout", "500").set("status", "ok"), 10);
    EXPECT_TRUE(group.isTriggered());
    line.update(group, true, true);
    // A triggerAnswer with a timeout reads Trigger on. Without a date attribute its link is the
    // reception time, BaseDate + 10.
    EXPECT_EQ(description(),
              QString("<a href='%1'>%2</a> Trigger on, timeout=500ms (ID=9)").arg(BaseDate + 10).arg(time(10)));
    // A group holding no decision has an invalid time.
    EXPECT_FALSE(line.time().isValid());

    add(Node("triggerResult").set("triggerId", "9").add(Node("noPlate")), 20);
    add(Node("triggerAnswer").set("triggerId", "9").set("status", "ok"), 30);
    line.update(group, true, true);
    // The second answer has no timeout and reads Trigger off. The triggerResult, also without a
    // date, links 0, the epoch.
    EXPECT_EQ(description(), QString("<a href='%1'>%2</a> Trigger off (ID=9)<br/>"
                                     "<a href='0'>%3</a> TriggerResult (ID=9): noPlate<br/>"
                                     "<a href='%4'>%5</a> Trigger on, timeout=500ms (ID=9)")
                                 .arg(BaseDate + 30)
                                 .arg(time(30), time(20))
                                 .arg(BaseDate + 10)
                                 .arg(time(10)));
}

TEST_F(PreviewTest, IoStateEntryHidesDecisionsAndSaysOnOrOff)
{
    for (const auto &[state, word] : {std::pair{"1", "on"}, {"false", "off"}}) {
        RecognitionGroup io(RecognitionGroup::PlateFromUnknown, at(BaseDate + 5));
        held.push_back(build(Node("ioState").set("date", "777").set("state", state).add(Node("input"))));
        ASSERT_TRUE(io.addMessage(held.back().get(), at(BaseDate + 10)));
        held.push_back(build(read("AA1", 222)));
        // This add is left unchecked; the test only needs the decision to stay hidden behind the
        // I/O entry.
        io.addMessage(held.back().get(), at(BaseDate + 20));
        line.update(io, true, true);
        // Only the ioState entry shows. It links its date attribute 777 but is timed at the
        // group's creation (+5), not at its reception (+10).
        EXPECT_EQ(description(), QString("<a href='777'>%1</a> IO state changed (%2)").arg(time(5), word));
    }
}

TEST_F(PreviewTest, SpeedAndOriginComeFromTheGroup)
{
    const struct {
        const char *plateFrom;
        QString from;
    } origins[] = {{"slave", "(slave)"}, {"master", "(master)"}};
    for (const auto &origin : origins) {
        RecognitionGroup passage(RecognitionGroup::PlateFromUnknown, at(BaseDate));
        Node first = read("AA1", 222);
        // plateFrom sits on the anpr root, and its value is shown in parentheses.
        first.set("plateFrom", origin.plateFrom);
        held.push_back(build(first));
        ASSERT_TRUE(passage.addMessage(held.back().get(), at(BaseDate)));
        // The speed arrives in a separate message of the same session and is shown as received,
        // followed by km/h.
        held.push_back(build(Node("anpr").set("session", "4").add(Node("speed").set("instantSpeed_km_h", "<50>"))));
        ASSERT_TRUE(passage.addMessage(held.back().get(), at(BaseDate)));
        line.update(passage, true, true);
        EXPECT_EQ(label("labelFrom"), origin.from);
        EXPECT_EQ(label("labelSpeed"), "<50> km/h");
    }
}

TEST_F(PreviewTest, LinksAskForTheirTimeOrGroupAndIgnoreWhatIsNotANumber)
{
    QSignalSpy times(&line, &WidgetRecognitionPreview::timestampClicked);
    QSignalSpy views(&line, &WidgetRecognitionPreview::viewRecognitionGroupClicked);
    QLabel *description = line.findChild<QLabel *>("labelDescription");
    QLabel *view = line.findChild<QLabel *>("labelViewInPlayer");
    for (const char *link : {"1700000000123", "0", "soon"})
        emit description->linkActivated(link);
    ASSERT_EQ(times.size(), 3);
    EXPECT_EQ(times.at(0).at(0).toDateTime(), at(1700000000123));
    // Zero and a word that is no number both give a timestamp at the epoch, so each of the three
    // description links emits.
    EXPECT_EQ(times.at(1).at(0).toDateTime().toMSecsSinceEpoch(), 0);
    EXPECT_EQ(times.at(2).at(0).toDateTime().toMSecsSinceEpoch(), 0);
    emit view->linkActivated("12");
    // The view link emits only for a number: twelve is dropped, and the single signal carries 12.
    emit view->linkActivated("twelve");
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views.at(0).at(0).toUInt(), 12u);
}

} // namespace
