// The tags of the settings panels turned into dialogs and window actions: the split, the table's
// keys (unique, exact, a key that begins another first) and its registered dialogs, the arguments
// each dialog gets, and the actions that send requests themselves.
#include "CommandTestSupport.h"

#include "DialogDispatcher.h"
#include "NetworkChangeReport.h"
#include "SettingsDialogRegistry.h"

#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using fybsim::Element;
using fybsim::Reply;

// Trace: "0:anpr" gives id "0" and key "anpr"; "0:1:anpr" has two colons, so the whole tag stays
// the key and id is empty; ":anpr" gives an empty id; "::" stays whole as the key.
TEST(DialogDispatcher, TagSplitsIntoIdAndKeyOnlyAtASingleColon)
{
    struct Case {
        const char *tag;
        const char *id;
        const char *key;
    };
    const Case cases[] = {
        {"anpr", "", "anpr"},          {"0:anpr", "0", "anpr"}, {"0:1:anpr", "", "0:1:anpr"},
        {":anpr", "", "anpr"},         {"0:", "0", ""},         {"", "", ""},
        {"led=1:led", "led=1", "led"}, {"::", "", "::"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // The id starts as "stale", so each case also proves that splitTag overwrites it, even
        // with an empty id.
        QString id = QStringLiteral("stale");
        QString key;
        DialogDispatcher::splitTag(QString::fromUtf8(c.tag), &id, &key);
        EXPECT_EQ(id, QString::fromUtf8(c.id));
        EXPECT_EQ(key, QString::fromUtf8(c.key));
    }
}

// The keys are kept in table order, which the prefix test below compares by index.
QStringList routeKeys()
{
    QStringList keys;
    for (const DialogRoute &route : DialogDispatcher::routes())
        keys << QString::fromLatin1(route.key);
    return keys;
}

TEST(DialogDispatcher, EveryKeyIsUniqueAndComparedExactly)
{
    const QStringList keys = routeKeys();
    // The set is as large as the list only when no key appears twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    for (const QString &key : keys)
        EXPECT_EQ(QLatin1String(DialogDispatcher::route(key)->key), key);
    // Near misses must find nothing: a case change, a trailing space, a whole tag with two colons,
    // a longer word, and a word not in the table.
    for (const char *near : {"Anpr", "anpr ", "0:1:anpr", "anprocrx", "security"})
        EXPECT_EQ(DialogDispatcher::route(QString::fromLatin1(near)), nullptr) << near;
}

TEST(DialogDispatcher, AKeyThatBeginsAnotherComesFirstAndLeavesItItsOwnRoute)
{
    const QStringList keys = routeKeys();
    int pairs = 0;
    // Checks every ordered pair of keys in which one begins the other; the shorter must come
    // earlier in the table.
    for (qsizetype shorter = 0; shorter < keys.size(); ++shorter)
        for (qsizetype longer = 0; longer < keys.size(); ++longer) {
            // Every key begins with itself, so the pair of a key with itself is skipped.
            if (shorter == longer || !keys[longer].startsWith(keys[shorter]))
                continue;
            ++pairs;
            EXPECT_LT(shorter, longer) << keys[shorter].toStdString() << " " << keys[longer].toStdString();
        }
    // anpr and dgpr begin their ocr, trigger, serial and avar keys.
    EXPECT_EQ(pairs, 7);
}

// Only routes without an action open a dialog; each of those targets must have a factory once the
// real dialogs are registered.
TEST(DialogDispatcher, EveryDialogOfTheTableIsRegistered)
{
    registerSettingsDialogs();
    for (const DialogRoute &route : DialogDispatcher::routes())
        if (!route.action) {
            EXPECT_TRUE(DialogFactories::find(QString::fromLatin1(route.target))) << route.target;
        }
}

// What a dialog factory was asked to build.
struct Built {
    QString name;
    QString id;
    QString module;
    // Compared with the window, to show that the dialog is parented to it.
    QWidget *parent;
};

class DialogDispatchTest : public CommandTest
{
protected:
    // The window registers the real dialogs when it is built: the fakes go in after it.
    void connectPlain()
    {
        ASSERT_NO_FATAL_FAILURE(CommandTest::connectPlain());
        // Each dialog route's factory is replaced by a fake that records what it was asked for and
        // returns an empty QDialog titled with the dialog's name, so the title shows which dialog
        // was run.
        for (const DialogRoute &route : DialogDispatcher::routes()) {
            if (route.action)
                continue;
            const QString name = QString::fromLatin1(route.target);
            // These names are kept so that TearDown can remove the fakes, whose lambdas capture
            // this fixture.
            registered << name;
            DialogFactories::add(name, [this, name](QWidget *parent, const DialogArgs &args) {
                built.push_back({name, args.id, args.module, parent});
                auto dialog = std::make_unique<QDialog>(parent);
                dialog->setWindowTitle(name);
                return dialog;
            });
        }
    }
    // The fakes go before the base teardown, while the fixture they point to still exists.
    void TearDown() override
    {
        for (const QString &name : registered)
            DialogFactories::remove(name);
        CommandTest::TearDown();
    }

    QStringList registered;
    std::vector<Built> built;
};

TEST_F(DialogDispatchTest, EachTagReachesItsDialogWithItsArguments)
{
    connectPlain();
    struct Case {
        const char *tag;
        const char *name;
        const char *id;
        const char *module;
    };
    // "0:anprocr" reaches DialogOCRSettings with module "anpr" and id "0"; "3:device" reaches a
    // dialog without an id, which gets an empty one.
    const Case cases[] = {
        {"0:anpr", "DialogANPRSettings", "0", ""},
        {"anpr", "DialogANPRSettings", "", ""},
        {"0:anprocr", "DialogOCRSettings", "0", "anpr"},
        {"0:dgprocr", "DialogOCRSettings", "0", "dgpr"},
        {"1:dgprserial", "DialogRS232Settings", "1", "dgpr"},
        {"led=1:led", "DialogLedSettings", "led=1", ""},
        {"3:device", "DialogDeviceSettings", "", ""}, // a dialog without id ignores the one given
        {"pingTest", "DialogTestPingSettings", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // Both recorders are cleared, so each case sees only its own build and its own modal run.
        built.clear();
        seen.clear();
        window->openDialog(QString::fromUtf8(c.tag));
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0].name, c.name);
        EXPECT_EQ(built[0].id, c.id);
        EXPECT_EQ(built[0].module, c.module);
        EXPECT_EQ(built[0].parent, window.get());
        // The dialog was run modally.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].title, c.name);
    }
}

// The href of an Edit link of the settings tree, and its route; nullptr when it has no dialog.
const DialogRoute *linkRoute(QLabel *label, QString *href, QString *id)
{
    // The link text has the form <a href='...'>: 9 is the length of that opening, and the href
    // runs up to the next quote.
    const QString text = label->text();
    if (!text.startsWith(QStringLiteral("<a href='")))
        return nullptr;
    *href = text.mid(9, text.indexOf(QLatin1Char('\''), 9) - 9);
    QString key;
    // The tag is percent-decoded before splitting: an href of 0%3Aanpr gives id "0" and key
    // "anpr". The href itself stays encoded.
    DialogDispatcher::splitTag(QUrl::fromPercentEncoding(href->toLatin1()), id, &key);
    const DialogRoute *route = DialogDispatcher::route(key);
    // Action routes are not counted, since they build no dialog.
    return route != nullptr && !route->action ? route : nullptr;
}

TEST_F(DialogDispatchTest, AnEditLinkOfTheSettingsTreeReachesItsDialog)
{
    connectPlain();
    // The tree offers its Edit links on a sensor locked from here.
    window->on_actionSensorLock_triggered();
    auto *settings = window->findChild<QWidget *>("tabSettings");
    QString href;
    QString id;
    // Waits until at least one label carries a link that leads to a dialog.
    ASSERT_TRUE(waitLong([&] {
        for (QLabel *label : settings->findChildren<QLabel *>())
            if (linkRoute(label, &href, &id) != nullptr)
                return true;
        return false;
    }));
    int reached = 0;
    for (QLabel *label : settings->findChildren<QLabel *>()) {
        const DialogRoute *route = linkRoute(label, &href, &id);
        if (route == nullptr)
            continue;
        SCOPED_TRACE(href.toStdString());
        built.clear();
        // The raw href is emitted, just as a click on the link would send it.
        emit label->linkActivated(href);
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(built[0].name, route->target);
        // Only a route that takes an id passes on the one in the link; any other route gets an
        // empty id.
        EXPECT_EQ(built[0].id, route->takesId ? id : QString());
        ++reached;
    }
    // At least one link must have been followed, so the test cannot pass with nothing checked.
    EXPECT_GT(reached, 0);
}

// Both reports return the flag given to the constructor, so one flag stands for a new address that
// is ready to disconnect.
class FakeNetworkDialog : public QDialog, public NetworkChangeReport
{
public:
    FakeNetworkDialog(QWidget *parent, bool changed) : QDialog(parent), m_changed(changed) {}
    bool networkChanged() const override { return m_changed; }
    bool disconnectPrepared() const override { return m_changed; }

private:
    bool m_changed;
};

TEST_F(DialogDispatchTest, NetworkDialogDisconnectsOnlyWhenAcceptedWithANewAddress)
{
    struct Case {
        bool changed;
        int result;
        bool disconnects;
    };
    // The connection is dropped only when the network changed and the dialog was accepted.
    const Case cases[] = {
        {false, QDialog::Accepted, false},
        {true, QDialog::Rejected, false},
        {true, QDialog::Accepted, true},
    };
    connectPlain();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.changed ? "changed" : "unchanged");
        SCOPED_TRACE(c.result);
        // The factory is replaced on each case; it captures c by reference, which stays valid for
        // the whole iteration.
        DialogFactories::add(QStringLiteral("DialogNetworkSettings"), [&c](QWidget *parent, const DialogArgs &) {
            return std::make_unique<FakeNetworkDialog>(parent, c.changed);
        });
        seen.clear();
        // Each answer gives the result of the next modal run, in order.
        answers = {[&c](QDialog *) { return c.result; }};
        window->openDialog(QStringLiteral("network"));
        EXPECT_EQ(window->isConnectedLook(), !c.disconnects);
        if (c.disconnects) {
            // After disconnecting, a message box follows the dialog and asks the user to
            // reconnect.
            ASSERT_EQ(kinds(), QStringList({"QDialog", "QMessageBox"}));
            EXPECT_EQ(seen[1].text, "The sensor now uses a new network configuration.\nYou need to reconnect.");
        } else {
            EXPECT_EQ(seen.size(), 1u);
        }
    }
}

TEST_F(DialogDispatchTest, UnknownAndMalformedTagsDoNothing)
{
    connectPlain();
    // The mark taken before the tags lets the test prove that no request went out.
    const fybsim::FybSensor::Mark mark = sensor->mark();
    seen.clear();
    // Two colons, a wrong case, an unknown word, an empty tag, a lone colon and a trailing colon
    // must build, show and send nothing.
    for (const char *tag : {"0:1:anpr", "ANPR", "0:Anpr", "unknown", "", ":", "0:anpr:"})
        window->openDialog(QString::fromUtf8(tag));
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(rootsSince(mark).isEmpty());
}

TEST_F(DialogDispatchTest, ADialogNotAvailableYetWritesOneLogLine)
{
    connectPlain();
    DialogFactories::remove(QStringLiteral("DialogSpeedSettings"));
    seen.clear();
    // The LogMark counts only the lines written after it is made.
    const LogMark log;
    window->openDialog(QStringLiteral("0:speed"));
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(seen.empty());
    // The missing factory is reported on exactly one line that names the dialog.
    EXPECT_EQ(log.linesWith(QStringLiteral("DialogSpeedSettings")).size(), 1);
}

TEST_F(DialogDispatchTest, SimKeysAskAndSendTheirValueEvenEmpty)
{
    connectPlain();
    sensor->setReply("setSimConfig", Reply::ok());
    struct Case {
        const char *tag;
        const char *attribute;
        QString typed;
        QLineEdit::EchoMode echo;
        const char *label;
    };
    const Case cases[] = {
        {"modem-pin", "pin", QString(), QLineEdit::Password, "PIN (leave empty to remove current PIN)"},
        {"modem-pin", "pin", QStringLiteral("1234"), QLineEdit::Password, "PIN (leave empty to remove current PIN)"},
        {"modem-apn", "apn", QStringLiteral("internet.op\u00e9rateur"), QLineEdit::Normal,
         "APN (leave empty to remove current APN)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const fybsim::FybSensor::Mark mark = sensor->mark();
        seen.clear();
        // Each answer checks that the input starts empty with the right echo mode, types the
        // case's value and accepts.
        answers = {[&c](QDialog *dialog) {
            auto *input = static_cast<QInputDialog *>(dialog);
            EXPECT_EQ(input->textEchoMode(), c.echo);
            EXPECT_TRUE(input->textValue().isEmpty());
            input->setTextValue(c.typed);
            return int(QDialog::Accepted);
        }};
        window->openDialog(QString::fromUtf8(c.tag));
        EXPECT_EQ(texts(), QStringList({c.label}));
        const std::vector<fybsim::Received> sent = requestsSince(mark);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].rootName(), "setSimConfig");
        ASSERT_NE(sent[0].attribute(c.attribute), nullptr);
        // The typed value is sent unchanged, including an empty PIN in the first case and a
        // non-ASCII APN in the third.
        EXPECT_EQ(QString::fromStdString(*sent[0].attribute(c.attribute)), c.typed);
    }
    // Cancelled: nothing goes out.
    const fybsim::FybSensor::Mark mark = sensor->mark();
    // A cancelled input sends no request.
    answers = {cancel()};
    window->openDialog(QStringLiteral("modem-pin"));
    EXPECT_TRUE(rootsSince(mark).isEmpty());
    // A refusal is reported by the answer check.
    sensor->setReply("setSimConfig", Reply::failed("bad pin"));
    seen.clear();
    answers = {typeText(QStringLiteral("0000"))};
    window->openDialog(QStringLiteral("modem-pin"));
    // A refused setSimConfig is followed by a message box after the input dialog.
    EXPECT_EQ(kinds(), QStringList({"QInputDialog", "QMessageBox"}));
}

TEST_F(DialogDispatchTest, DateKeyMeasuresTheSensorClockAgain)
{
    connectPlain();
    const fybsim::FybSensor::Mark mark = sensor->mark();
    window->openDialog(QStringLiteral("date_r"));
    const std::vector<fybsim::Received> all = sensor->received();
    bool asked = false;
    // Only requests received since the mark are searched for a getDate.
    for (std::size_t i = mark.received; i < all.size(); ++i)
        asked = asked || all[i].rootName() == "getDate";
    EXPECT_TRUE(asked);
}

} // namespace
