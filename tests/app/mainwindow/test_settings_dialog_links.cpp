// The settings dialogs reached from the window as the operator reaches them: the Edit link of a
// camera's ANPR section opens the real dialog for that camera, documentation first.
#include "CommandTestSupport.h"

#include "DialogANPRSettings.h"
#include "DialogDoc.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using fybsim::Element;

// Adds to CommandTest the two steps every test here needs before it clicks a link: connecting to a
// simulated sensor and finding an Edit link in the settings tab.
class SettingsLinkTest : public CommandTest
{
protected:
    // The window connected to a sensor whose camera "1" reads plates, with the dialogs' schema.
    void connectWithCamera()
    {
        sensor = std::make_unique<fybsim::FybSensor>();
        prepare(*sensor);
        // The dialogs' schema is read from the simulator's data folder and served as the getXSD
        // reply, wrapped in an xsd element.
        QFile schema(QStringLiteral(BZK_SIM_DATA_DIR "/settings-dialogs.xsd"));
        ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
        sensor->setReply("getXSD", fybsim::Reply::message(Element("xsd").withContent(schema.readAll().toStdString())));
        // Camera "1" gets ANPR context "F>OTHERS", the value the test later expects to find in the
        // dialog's txtContext field.
        sensor->setConfig(Element("config").add(Element("cameras").add(
            Element("camera").set("id", "1").add(Element("anpr").set("context", "F>OTHERS").set("counting", "0")))));
        setProgramArguments({QStringLiteral("127.0.0.1:%1").arg(sensor->port())});
        startWindow();
        ASSERT_TRUE(window->isConnectedLook());
        // Sensor information is awaited so the settings tree is built before any link is searched
        // for.
        waitForInfos();
    }

    // The Edit link whose tag is the one given, once the locked sensor's tree offers it.
    QLabel *editLink(const QString &tag)
    {
        auto *settings = window->findChild<QWidget *>("tabSettings");
        QLabel *found = nullptr;
        // waitLong reruns the scan until a label matches or the wait ends, so the tree may be
        // built after the lock. If several labels match, the last one scanned wins. Without a
        // match the result stays nullptr.
        waitLong([&] {
            for (QLabel *label : settings->findChildren<QLabel *>())
                if (QUrl::fromPercentEncoding(label->text().toLatin1()).contains(QStringLiteral("href='%1'").arg(tag)))
                    found = label;
            return found != nullptr;
        });
        return found;
    }
};

} // namespace

TEST_F(SettingsLinkTest, TheAnprEditLinkOpensTheCamerasDialogWithItsDocumentationFirst)
{
    connectWithCamera();
    // Edit links are offered only once the sensor is locked.
    window->on_actionSensorLock_triggered();
    QLabel *link = editLink(QStringLiteral("1:anpr"));
    ASSERT_NE(link, nullptr);

    QString context;
    bool documented = false;
    // The queued answer stands in for the operator. It records what the dialog shows and rejects
    // it, so no change is sent. Any other dialog is rejected as well.
    answers.push_back([&](QDialog *dialog) {
        auto *anpr = qobject_cast<DialogANPRSettings *>(dialog);
        if (anpr == nullptr)
            return int(QDialog::Rejected);
        context = anpr->findChild<QLineEdit *>("txtContext")->text();
        // Documentation counts as shown only if the panel exists and is visible.
        documented = anpr->documentationPanel() != nullptr && anpr->documentationPanel()->isVisible();
        return int(QDialog::Rejected);
    });
    // The mark lets rootsSince report only the messages sent after the click.
    const fybsim::FybSensor::Mark mark = sensor->mark();
    const QString text = link->text();
    // The offset 6 skips "href='". For "<a href='1:anpr'>Edit</a>", start points at '1', the next
    // quote ends the tag, and mid yields "1:anpr".
    const qsizetype start = text.indexOf(QLatin1String("href='")) + 6;
    // Emitting linkActivated with that tag does what a click on the link does.
    emit link->linkActivated(text.mid(start, text.indexOf(QLatin1Char('\''), start) - start));
    EXPECT_EQ(kinds(), QStringList{"DialogANPRSettings"});
    EXPECT_EQ(context, "F>OTHERS");
    EXPECT_TRUE(documented);
    // An empty list means rejecting the dialog sent nothing to the sensor.
    EXPECT_EQ(rootsSince(mark), QStringList());
}

namespace {

// The network family's sections of the settings tree: the outside-system protocols, multicast
// DNS, the RVD service and the modem's ping test.
class NetworkSettingsLinkTest : public SettingsLinkTest
{
protected:
    // Every section that has a dialog gets an element, including a disabled SBFreeFlow and an RVD
    // entry with an empty address.
    void connectWithServices()
    {
        sensor = std::make_unique<fybsim::FybSensor>();
        prepare(*sensor);
        Element protocols("protocols");
        protocols.add(Element("nedapGenericBadge").set("enabled", "1").set("address", "10.2.2.2"))
            .add(Element("moobyl").set("enabled", "1").set("zone", "north"))
            .add(Element("SBFreeFlow").set("enabled", "0").set("url", "https://sb.example/"))
            .add(Element("amanoOne").set("enabled", "1").set("url", "https://amano.example/"))
            .add(Element("tiba").set("enabled", "1").set("url", "https://tiba.example/").set("laneId", "7"));
        sensor->setConfig(
            Element("config")
                .add(Element("modem").add(Element("pingTest").set("enabled", "1").set("address", "8.8.8.8")))
                .add(Element("network").add(Element("mDNS").set("enable", "1").set("hostname", "gate4")).add(protocols))
                .add(Element("services").add(Element("rvd").set("enabled", "1").set("address", "").set("zone", "eu"))));
        setProgramArguments({QStringLiteral("127.0.0.1:%1").arg(sensor->port())});
        startWindow();
        ASSERT_TRUE(window->isConnectedLook());
        waitForInfos();
    }
};

} // namespace

TEST_F(NetworkSettingsLinkTest, TheProtocolAndServiceEditLinksOpenTheirDialogs)
{
    connectWithServices();
    window->on_actionSensorLock_triggered();
    // Each tag is paired with the dialog class its Edit link must open.
    const std::pair<const char *, const char *> links[] = {
        {"tiba", "DialogTibaSettings"},
        {"amanoOne", "DialogAmanoOneSettings"},
        {"SBFreeFlow", "DialogSBFreeFlowSettings"},
        {"nedapGenericBadge", "DialogNedapSettings"},
        {"moobyl", "DialogMoobylSettings"},
        {"rvd", "DialogRVDSettings"},
        {"mDNS", "DialogMulticastDNSSettings"},
        {"pingTest", "DialogTestPingSettings"},
    };
    for (const auto &[tag, dialog] : links) {
        // The tag labels any failure inside this round.
        SCOPED_TRACE(tag);
        QLabel *link = editLink(QString::fromLatin1(tag));
        ASSERT_NE(link, nullptr);
        bool filled = false;
        // A fresh answer is queued for each link. It captures that round's flag and rejects the
        // dialog.
        answers.push_back([&filled](QDialog *opened) {
            // The dialog read the sensor's element: OK is offered.
            auto *box = opened->findChild<QDialogButtonBox *>("buttonBox");
            filled = box != nullptr && box->button(QDialogButtonBox::Ok)->isEnabled();
            return int(QDialog::Rejected);
        });
        seen.clear();
        const fybsim::FybSensor::Mark mark = sensor->mark();
        const QString text = link->text();
        const qsizetype start = text.indexOf(QLatin1String("href='")) + 6;
        // The tag is cut out of the label text exactly as in the ANPR test.
        emit link->linkActivated(text.mid(start, text.indexOf(QLatin1Char('\''), start) - start));
        EXPECT_EQ(kinds(), QStringList{QString::fromLatin1(dialog)});
        EXPECT_TRUE(filled);
        EXPECT_EQ(rootsSince(mark), QStringList());
    }
}
