// Lists of thousands of routes or push servers: an untouched OK, or one entry changed, sends a
// request the connection carries, holding no entry the operator left, and the sensor stores it;
// one the connection cannot carry is refused before it leaves.
#include "HttpPushSections.h"
#include "NetworkTestSupport.h"
#include "PXR_Internal.h"
#include "UntouchedOk.h"
#include "ZyADTreeWidget.h"
#include "ZyADTreeWidgetItem.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using namespace networktest;
using fybsim::Element;

// Each list far longer than one request could carry whole.
constexpr int kEntries = 2000;

// What one request may take on a connection.
constexpr std::size_t kConnectionBytes = std::size_t(PXR_CONNECTION_BUFFER_ITEMS) * PXR_BUFFER_BLOCK_SIZE;

// Listed in id order: the list sorts its rows by their text.
std::string address(int n)
{
    return "10." + std::to_string(100 + n / 100) + "." + std::to_string(100 + n % 100) + ".0/24";
}

Element wideRoutes()
{
    Element routes = Element("routes").set("size", std::to_string(kEntries));
    for (int n = 0; n < kEntries; ++n)
        routes.add(Element("route")
                       .set("id", std::to_string(n))
                       .set("destination", address(n))
                       .set("interface", "eth0")
                       .set("gateway", "10.0.0.1"));
    return routes;
}

Element wideServers()
{
    Element servers("servers");
    for (int n = 0; n < kEntries; ++n)
        servers.add(Element("server")
                        .set("id", std::to_string(n))
                        .set("enable", "0")
                        .set("url", "https://push" + std::to_string(n) + ".example/in")
                        .set("timeout", "5000"));
    return Element("httpPush").add(std::move(servers));
}

std::size_t entriesIn(const Element &element)
{
    std::size_t count = element.name == "route" || element.name == "server" ? 1 : 0;
    for (const Element &child : element.children)
        count += entriesIn(child);
    return count;
}

// What the sensor holds afterwards: the value of an attribute at a place of its configuration.
struct Held {
    std::vector<std::string> place;
    std::string attribute;
    std::string value;
};

// The list, the dialog and the operator's part; the entries the request then carries, and what
// the sensor holds afterwards.
struct WideCase {
    const char *name;
    Element network;
    std::function<void(QDialog &)> edit;
    std::size_t entriesSent;
    std::vector<Held> held;
};

class WideListsTest : public NetworkTest
{
protected:
    // The advanced settings from the network dialog, with the operator's part, then OK.
    std::function<void(QDialog &)> inAdvanced(std::function<void(QDialog &)> edit)
    {
        return [this, edit](QDialog &dialog) {
            answers.push_back([edit](QDialog *advanced) {
                edit(*advanced);
                okButton(*advanced)->click();
                return advanced->result();
            });
            child<QPushButton>(dialog, "btnAdvanced")->click();
        };
    }

    // The dialog of the tag on the case's list, accepted; one request, small, stored.
    void expectCarriedAndStored(const char *tag, const WideCase &c)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(c.network)));
        const fybsim::FybSensor::Mark mark = server.mark();
        const int result = open(tag, [&](QDialog &dialog) {
            if (c.edit)
                c.edit(dialog);
            // The advanced settings accepted end the network dialog.
            if (dialog.result() != QDialog::Accepted)
                okButton(dialog)->click();
        });
        EXPECT_EQ(result, QDialog::Accepted) << texts().join(" / ").toStdString();
        const std::vector<Element> sent = requestsSince(mark);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(entriesIn(sent.front()), c.entriesSent);
        EXPECT_LT(fybsim::xmlPartOf(sent.front()).size(), kConnectionBytes);
        Element config = server.config();
        for (const Held &held : c.held) {
            const Element *at = untouched::placeIn(config, held.place);
            const std::string *value = at != nullptr ? at->attribute(held.attribute) : nullptr;
            EXPECT_EQ(value != nullptr ? *value : "<absent>", held.value) << held.attribute;
        }
    }
};

TEST_F(WideListsTest, PushServersUntouchedOrOneChangedGoInARequestTheConnectionCarries)
{
    const std::vector<std::string> server7 = {"network", "httpPush", "servers", "server=7"};
    const WideCase cases[] = {
        {"untouched",
         withChild(network(), "httpPush", wideServers()),
         {},
         0,
         {{server7, "url", "https://push7.example/in"}}},
        {"one server's url",
         withChild(network(), "httpPush", wideServers()),
         [](QDialog &dialog) {
             pushField<QLineEdit>(dialog, "server7", "lineEditURL")->setText("https://mine.example/in");
         },
         1,
         {{server7, "url", "https://mine.example/in"}, {server7, "timeout", "5000"}}},
    };
    for (const WideCase &c : cases)
        expectCarriedAndStored("httpPush", c);
}

// The push servers' editors, as many as the dialog holds at once.
qsizetype editorsIn(QDialog &dialog)
{
    return dialog.findChildren<WidgetHttpPushServerSettings *>().size();
}

// Scrolled as the operator drags the bar: the editors of the rows now in view are there.
void scrollServers(QDialog &dialog, bool toEnd)
{
    QScrollBar *bar = child<QScrollArea>(dialog, "scrollServers")->verticalScrollBar();
    // The list laid out as shown, its length known to the bar.
    QCoreApplication::processEvents();
    bar->setValue(toEnd ? bar->maximum() : bar->minimum());
    QCoreApplication::processEvents();
}

// A long server list holds the editors around the view, not one per server: a server edited,
// scrolled out of view and back keeps its edit, a certificate loaded from a file is kept as well,
// a server scrolled into view is edited, and OK sends those three alone. What the dialog made
// goes with it.
TEST_F(WideListsTest, PushServersOfAWideListAreEditedWhereverTheyAreScrolled)
{
    const std::vector<std::string> server3 = {"network", "httpPush", "servers", "server=3"};
    const std::vector<std::string> server1 = {"network", "httpPush", "servers", "server=1"};
    const std::vector<std::string> last = {"network", "httpPush", "servers", "server=" + std::to_string(kEntries - 1)};
    const std::string lastName = "server" + std::to_string(kEntries - 1);
    QTemporaryDir folder;
    QFile pem(folder.filePath("push.pem"));
    ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
    pem.write("LOADED");
    pem.close();
    Element servers = wideServers();
    servers.children.front().children.at(1).set("enable", "1");
    QPointer<WidgetHttpPushServerSettings> firstEditor;
    const WideCase c = {
        "the third server's url, the second's certificate from a file, then the last one's time-out",
        withChild(network(), "httpPush", servers),
        [&](QDialog &dialog) {
            // Shown as the operator meets it: the view a size of its own.
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            firstEditor = pushEditor(dialog, "server0");
            EXPECT_LT(editorsIn(dialog), 100);
            pushField<QLineEdit>(dialog, "server3", "lineEditURL")->setText("https://mine.example/in");
            answers.push_back([&pem](QDialog *chooser) {
                qobject_cast<QFileDialog *>(chooser)->selectFile(pem.fileName());
                return int(QDialog::Accepted);
            });
            pushField<QToolButton>(dialog, "server1", "toolButtonCertificate")->click();
            scrollServers(dialog, true);
            EXPECT_LT(editorsIn(dialog), 100);
            EXPECT_EQ(dialog.findChild<QWidget *>("server0"), nullptr) << "left as read, out of view";
            pushField<QSpinBox>(dialog, lastName.c_str(), "spinBoxTimeout")->setValue(7000);
            scrollServers(dialog, false);
            EXPECT_EQ(pushField<QLineEdit>(dialog, "server3", "lineEditURL")->text(), "https://mine.example/in");
            EXPECT_NE(dialog.findChild<QWidget *>(QString::fromStdString(lastName)), nullptr) << "changed, kept";
        },
        3,
        {{server3, "url", "https://mine.example/in"},
         {server3, "timeout", "5000"},
         {last, "timeout", "7000"},
         {last, "url", "https://push" + std::to_string(kEntries - 1) + ".example/in"}}};
    expectCarriedAndStored("httpPush", c);
    EXPECT_TRUE(firstEditor.isNull());
    Element config = server.config();
    const Element *stored = untouched::placeIn(config, server1);
    const Element *certificate = stored != nullptr ? stored->child("certificate") : nullptr;
    EXPECT_EQ(certificate != nullptr ? certificate->content : "<absent>", "LOADED");
}

// The rows go back numbered in the order shown: the last one deleted, or one added that is shown
// last, moves no other route.
TEST_F(WideListsTest, TheLastRouteDeletedOrOneAddedLastGoesInARequestTheConnectionCarries)
{
    const std::vector<std::string> routes = {"network", "routes"};
    const std::vector<std::string> first = {"network", "routes", "route=0"};
    const std::vector<std::string> added = {"network", "routes", "route=" + std::to_string(kEntries)};
    const WideCase cases[] = {
        {"the last deleted",
         withChild(network(), "routes", wideRoutes()),
         inAdvanced([](QDialog &advanced) {
             auto *tree = child<ZyADTreeWidget>(advanced, "treeRoutes");
             const QList<QTreeWidgetItem *> found =
                 tree->findItems(QString::fromStdString(address(kEntries - 1)), Qt::MatchExactly);
             ASSERT_EQ(found.size(), 1);
             emit tree->signalDel(static_cast<ZyADTreeWidgetItem *>(found.front()));
         }),
         0,
         {{routes, "size", std::to_string(kEntries - 1)}, {first, "destination", address(0)}}},
        {"one added",
         withChild(network(), "routes", wideRoutes()),
         inAdvanced([this](QDialog &advanced) {
             answers.push_front([](QDialog *editor) {
                 type(*editor, "edtDestination", "192.168.50.0/24");
                 okButton(*editor)->click();
                 return editor->result();
             });
             emit child<ZyADTreeWidget>(advanced, "treeRoutes")->signalAdd(nullptr);
         }),
         1,
         {{routes, "size", std::to_string(kEntries + 1)},
          {first, "destination", address(0)},
          {added, "destination", "192.168.50.0/24"}}},
    };
    for (const WideCase &c : cases)
        expectCarriedAndStored("network", c);
}

// The first route deleted moves every route after it: too many for one request, which is refused
// before it leaves, with its size. The advanced settings stay open with the deletion, and the
// connection stays as it is.
TEST_F(WideListsTest, TheFirstRouteDeletedFromAWideListIsRefusedAndTheDeletionKept)
{
    ASSERT_NO_FATAL_FAILURE(start(configWithNetwork(withChild(network(), "routes", wideRoutes()))));
    const std::size_t connections = server.connectionCount(fybsim::Role::Synchronous);
    const fybsim::FybSensor::Mark mark = server.mark();
    int shownAfterOk = -1;
    open("network", [&](QDialog &dialog) {
        answers.push_back([&](QDialog *advanced) {
            auto *tree = child<ZyADTreeWidget>(*advanced, "treeRoutes");
            const QList<QTreeWidgetItem *> found =
                tree->findItems(QString::fromStdString(address(0)), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            if (found.size() == 1)
                emit tree->signalDel(static_cast<ZyADTreeWidgetItem *>(found.front()));
            okButton(*advanced)->click();
            shownAfterOk = advanced->result() == QDialog::Accepted ? -1 : tree->topLevelItemCount() - 1;
            return int(QDialog::Rejected);
        });
        child<QPushButton>(dialog, "btnAdvanced")->click();
        dialog.reject();
    });
    EXPECT_EQ(shownAfterOk, kEntries - 1);
    const QStringList said = texts();
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const QString &text) {
        return text.startsWith("Error : the request is too large for the connection (");
    })) << said.join(" / ").toStdString();
    EXPECT_TRUE(requestsSince(mark).empty());
    EXPECT_EQ(server.connectionCount(fybsim::Role::Synchronous), connections);
    EXPECT_EQ(disconnectFlows, 0);
}

} // namespace
