// The message filter of an HTTP push server, edited in its tree from the server's filter button:
// what the tree offers, how a stored filter shows, the tri-state ticks and the text given back.
#include "HttpPushSections.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace settingstest;
using namespace networktest;

// One line per item, indented under its message: "name" then " [x]", " [~]" or " [ ]".
QStringList ticks(const QTreeWidget &tree)
{
    QStringList lines;
    // Turns the tri-state of column 0 into the suffix used by kUnticked and the cases: Checked
    // gives " [x]", PartiallyChecked gives " [~]", and anything else, which is Unchecked, gives "
    // [ ]".
    const auto line = [](const QTreeWidgetItem *item, const char *indent) {
        const Qt::CheckState state = item->checkState(0);
        return indent + item->text(0) +
               (state == Qt::Checked            ? " [x]"
                : state == Qt::PartiallyChecked ? " [~]"
                                                : " [ ]");
    };
    // Only two levels are walked, the messages and their direct parts, so the lines match the
    // two-level lists in kUnticked and the cases.
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        lines << line(tree.topLevelItem(i), "");
        for (int j = 0; j < tree.topLevelItem(i)->childCount(); ++j)
            lines << line(tree.topLevelItem(i)->child(j), "  ");
    }
    return lines;
}

// Returns the message named exactly by message, or its part named exactly by part when part is
// given. It records a test failure and returns null when either is not found.
QTreeWidgetItem *item(QTreeWidget &tree, const QString &message, const QString &part = QString())
{
    // Without Qt::MatchRecursive, findItems looks only at top-level items. Part names such as
    // "new" and "decision" sit under both anpr and dgpr, so they never match here.
    const QList<QTreeWidgetItem *> found = tree.findItems(message, Qt::MatchExactly);
    // A duplicated message name is reported but does not stop the test; the first match is used.
    EXPECT_EQ(found.size(), 1) << message.toStdString();
    // QList::value gives a null pointer on an empty list, so a missing message yields null here
    // after the failure above.
    if (found.isEmpty() || part.isEmpty())
        return found.value(0);
    // Only the children of the first match are searched, and the first child whose text equals
    // part is returned.
    for (int i = 0; i < found.front()->childCount(); ++i)
        if (found.front()->child(i)->text(0) == part)
            return found.front()->child(i);
    ADD_FAILURE() << part.toStdString();
    return nullptr;
}

// Sets Checked or Unchecked directly, never PartiallyChecked. Cases such as the dgpr ones expect
// the dialog to bring the message's or its parts' ticks into line after this.
void tick(QTreeWidget &tree, const QString &message, const QString &part = QString(), bool on = true)
{
    // A missing item has already been reported by item, so it is skipped here instead of being
    // dereferenced.
    if (QTreeWidgetItem *found = item(tree, message, part))
        found->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// The tree as the test schema offers it, nothing ticked.
const QStringList kUnticked = {"anpr [ ]",       "  noPlate [ ]",  "  new [ ]",    "  end [ ]",
                               "  decision [ ]", "  speed [ ]",    "ioChange [ ]", "dgpr [ ]",
                               "  new [ ]",      "  decision [ ]", "  hazard [ ]"};

struct FilterCase {
    const char *name;
    // The filter text put into the stored server configuration before the dialog opens.
    const char *stored;
    // Run on the filter tree after the optional picture check; an empty function leaves the tree
    // as shown.
    std::function<void(QTreeWidget &tree)> act;
    // Chooses the filter dialog's answer: Accepted keeps the ticks, Rejected stands for the
    // operator cancelling it.
    bool accept;
    QStringList shownBeforeActing; // empty: not compared
    // Expected both in the line edit after the filter dialog closes and as the filter in
    // setConfig, unless it equals stored, in which case no server is sent.
    const char *sent;
};

TEST_F(SettingsTest, HttpPushFilterShowsTicksAndGivesBackTheFilterText)
{
    // In the cases marked "untouched kept", text the tree cannot show stays where it stood, and
    // new ticks are appended after it. For example, "trace,anpr/speed,
    // dgpr,videoStatus,ioChange/input" with anpr/speed unticked and dgpr/new ticked gives "trace,
    // dgpr,videoStatus,ioChange/input,dgpr/new". The " dgpr" with its blank is matched by nothing
    // and kept, while dgpr/new goes to the end.
    const FilterCase cases[] = {
        {"empty", "", {}, true, kUnticked, ""},
        {"a whole message",
         "anpr",
         {},
         true,
         {"anpr [x]", "  noPlate [x]", "  new [x]", "  end [x]", "  decision [x]", "  speed [x]", "ioChange [ ]",
          "dgpr [ ]", "  new [ ]", "  decision [ ]", "  hazard [ ]"},
         "anpr"},
        {"one part",
         "anpr/decision",
         {},
         true,
         {"anpr [~]", "  noPlate [ ]", "  new [ ]", "  end [ ]", "  decision [x]", "  speed [ ]", "ioChange [ ]",
          "dgpr [ ]", "  new [ ]", "  decision [ ]", "  hazard [ ]"},
         "anpr/decision"},
        {"one part, then another ticked",
         "anpr/decision",
         [](QTreeWidget &tree) { tick(tree, "anpr", "speed"); },
         true,
         {},
         "anpr/decision,anpr/speed"},
        {"every part ticked one by one gives the message",
         "",
         [](QTreeWidget &tree) {
             // Ticking each of dgpr's three parts must both tick the message and give back the
             // text as the message alone.
             for (const char *part : {"new", "decision", "hazard"})
                 tick(tree, "dgpr", part);
             EXPECT_EQ(item(tree, "dgpr")->checkState(0), Qt::Checked);
         },
         true,
         {},
         "dgpr"},
        {"a message unticked clears its parts",
         "anpr,dgpr/new",
         [](QTreeWidget &tree) {
             // Unticking anpr removes every anpr part. Unticking dgpr/new leaves dgpr with nothing
             // ticked, so ioChange is the only text left.
             tick(tree, "anpr", QString(), false);
             tick(tree, "dgpr", "new", false);
             tick(tree, "ioChange");
         },
         true,
         {},
         "ioChange"},
        {"a partly ticked message ticked whole",
         "dgpr/hazard",
         [](QTreeWidget &tree) {
             // The stored "dgpr/hazard" shows dgpr partly ticked, and ticking the message whole
             // must tick all its parts.
             EXPECT_EQ(item(tree, "dgpr")->checkState(0), Qt::PartiallyChecked);
             tick(tree, "dgpr");
             EXPECT_EQ(item(tree, "dgpr", "new")->checkState(0), Qt::Checked);
         },
         true,
         {},
         "dgpr"},
        {"a blank after the comma matches nothing, untouched kept", "anpr, dgpr", {}, true, {}, "anpr, dgpr"},
        {"letter case counts, untouched kept", "Anpr", {}, true, kUnticked, "Anpr"},
        {"traces are never offered, untouched kept",
         "trace,traces,videoStatus,ioChange",
         {},
         true,
         {},
         "trace,traces,videoStatus,ioChange"},
        {"a part of a message without parts, untouched kept",
         "ioChange/input,anpr/speed",
         {},
         true,
         {},
         "ioChange/input,anpr/speed"},
        {"ticked and unticked again, the text as read",
         "dgpr/new,anpr,Future",
         [](QTreeWidget &tree) {
             // Ticking and unticking again leaves the tree as read, so the text, "Future"
             // included, must come back unchanged and nothing is sent.
             tick(tree, "ioChange");
             tick(tree, "ioChange", QString(), false);
         },
         true,
         {},
         "dgpr/new,anpr,Future"},
        {"pieces not offered stay in their places",
         "trace,anpr/speed, dgpr,videoStatus,ioChange/input",
         [](QTreeWidget &tree) {
             // This is the worked case described above the case list.
             tick(tree, "anpr", "speed", false);
             tick(tree, "dgpr", "new");
         },
         true,
         {},
         "trace, dgpr,videoStatus,ioChange/input,dgpr/new"},
        {"a piece still ticked keeps its place",
         "future,ioChange,anpr/new",
         [](QTreeWidget &tree) { tick(tree, "dgpr"); },
         true,
         {},
         "future,ioChange,anpr/new,dgpr"},
        {"cancel keeps the text", "trace,Anpr", [](QTreeWidget &tree) { tick(tree, "anpr"); }, false, {}, "trace,Anpr"},
    };
    // Each case starts the sensor again with its own stored filter, so no case sees another's
    // changes.
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(
            "httpPush", httpPush({pushServer(
                            {{"id", "0"}, {"enable", "1"}, {"url", "https://a.example/"}, {"filter", c.stored}})}))));
        // Only requests made after this mark are checked by expectRequest.
        const fybsim::FybSensor::Mark mark = server.mark();
        // The filter dialog is answered by the function queued here. It is pushed before the
        // button click, so it is in place when the filter dialog opens from inside the click.
        const int result = openAndOk("httpPush", [&](QDialog &dialog) {
            answers.push_back([&](QDialog *filter) {
                EXPECT_EQ(filter->windowTitle(), "Create message filter");
                auto *tree = filter->findChild<QTreeWidget *>("treeWidget");
                // An empty list skips the comparison. This is needed for cases whose ticks are
                // checked through the act or the sent text instead.
                if (!c.shownBeforeActing.isEmpty()) {
                    EXPECT_EQ(ticks(*tree), c.shownBeforeActing);
                }
                if (c.act)
                    c.act(*tree);
                // The filter dialog's result, not the settings dialog's. The settings dialog is
                // expected to be accepted either way.
                return int(c.accept ? QDialog::Accepted : QDialog::Rejected);
            });
            pushField<QToolButton>(dialog, "server0", "toolButtonFilter")->click();
            // The operator sees the new text before OK.
            EXPECT_EQ(pushField<QLineEdit>(dialog, "server0", "lineEditFilter")->text(), c.sent);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        const Element changed =
            pushServer({{"id", "0"}, {"enable", "1"}, {"url", "https://a.example/"}, {"filter", c.sent}});
        // A server is sent only when its filter text changed. For example, "anpr/decision"
        // becoming "anpr/decision,anpr/speed" sends the server with the new filter, while a
        // cancelled dialog keeping "trace,Anpr" sends none.
        expectRequest(mark, pushRequest(std::string(c.sent) == c.stored ? std::vector<Element>{}
                                                                        : std::vector<Element>{changed}));
    }
}

// The stored server has no filter key at all. The button still opens a usable tree, and the field
// takes the ticked "anpr", yet the request expected afterwards holds no server.
TEST_F(SettingsTest, HttpPushFilterButtonWorksWithoutAStoredFilterWhichIsThenNotSent)
{
    const Element stored = httpPush({pushServer({{"id", "0"}, {"enable", "1"}, {"url", "https://a.example/"}})});
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork("httpPush", stored)));
    const fybsim::FybSensor::Mark mark = server.mark();
    openAndOk("httpPush", [&](QDialog &dialog) {
        answers.push_back([](QDialog *filter) {
            tick(*filter->findChild<QTreeWidget *>("treeWidget"), "anpr");
            return int(QDialog::Accepted);
        });
        pushField<QToolButton>(dialog, "server0", "toolButtonFilter")->click();
        EXPECT_EQ(pushField<QLineEdit>(dialog, "server0", "lineEditFilter")->text(), "anpr");
    });
    expectRequest(mark, pushRequest({}));
}

TEST_F(SettingsTest, HttpPushFilterTreeIsEmptyWhenTheSchemaPushesNothing)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(
        "httpPush",
        httpPush({pushServer({{"id", "0"}, {"enable", "1"}, {"url", "https://a.example/"}, {"filter", "anpr"}})}))));
    // No message is said to go from the sensor to its clients any more.
    QByteArray schema;
    // The schema text must be obtained before the edit; a failure stops the test.
    ASSERT_TRUE(schemaReplacing("<serverToClient", "<clientToServer", schema));
    // QByteArray::replace changes every occurrence. No message is then marked as going from the
    // sensor to its clients, which the comment above relies on.
    schema.replace("<serverToClient", "<clientToServer");
    // The edited schema replaces the model's before the dialog opens, so the tree is built from
    // it.
    ASSERT_TRUE(model()->schemaDoc().load(schema.constData(), int(schema.size())));
    // The -1 makes the check at the end fail if the filter dialog never opened and the answer
    // never ran.
    int items = -1;
    openAndOk("httpPush", [&](QDialog &dialog) {
        answers.push_back([&](QDialog *filter) {
            items = filter->findChild<QTreeWidget *>("treeWidget")->topLevelItemCount();
            return int(QDialog::Accepted);
        });
        pushField<QToolButton>(dialog, "server0", "toolButtonFilter")->click();
        // What the tree cannot show is still the sensor's.
        EXPECT_EQ(pushField<QLineEdit>(dialog, "server0", "lineEditFilter")->text(), "anpr");
    });
    // An empty tree must still leave the stored "anpr" untouched in the field, as checked inside
    // the dialog.
    EXPECT_EQ(items, 0);
}

TEST_F(SettingsTest, HttpPushFilterPictureWithAnprPartlyTicked)
{
    ASSERT_NO_FATAL_FAILURE(
        start(configWithNetwork("httpPush", httpPush({pushServer({{"id", "0"},
                                                                  {"enable", "1"},
                                                                  {"url", "https://a.example/"},
                                                                  {"filter", "anpr/new,anpr/decision,ioChange"}})}))));
    // The block runs once per language, so the picture is kept for both.
    inFrenchThenEnglish([this] {
        open("httpPush", [this](QDialog &dialog) {
            answers.push_back([this](QDialog *filter) {
                // The stored filter ticks two anpr parts, so the picture shows anpr partly ticked
                // next to a fully ticked ioChange.
                keepPicture(*filter, "network-http-push-filter");
                return int(QDialog::Rejected);
            });
            pushField<QToolButton>(dialog, "server0", "toolButtonFilter")->click();
            // Rejecting the settings dialog closes it without sending anything.
            dialog.reject();
        });
    });
}

} // namespace
