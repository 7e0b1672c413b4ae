// The connect page: its start state, the secured toggle, a click on an announced sensor, and what
// Connect checks, remembers and emits.
#include "MainWindowTestSupport.h"
#include "TestPictures.h"
#include "WidgetConnect.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using fybsim::Announcer;

// Each test gets a FakeMainWindow holding a discovery object that is already started; pages are
// built only through makePage, which hands them that object.
class WidgetConnectTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window = std::make_unique<FakeMainWindow>();
        window->discoverer = DiscoveryFactory::createStarted();
    }
    // The page goes first because setDiscover gave it the window's discovery object. Only then is
    // that object destroyed with PXRDiscoverDestroy, and the window after it.
    void TearDown() override
    {
        page.reset();
        PXRDiscoverDestroy(window->discoverer);
        window.reset();
        MainWindowTest::TearDown();
    }

    // Each call replaces the previous page, and destroying it, so a test can build a fresh page
    // again and again. The fixed size keeps the tree's rows and the kept pictures the same from
    // run to run.
    WidgetConnect &makePage()
    {
        page = std::make_unique<WidgetConnect>();
        page->setDiscover(window->discoverer);
        page->resize(900, 500);
        return *page;
    }
    // The helpers below call straight through what findChild returns. They rely on the form's
    // object names and widget types as written here.
    template <typename T>
    T *field(const char *name)
    {
        return page->findChild<T *>(name);
    }
    QString address() { return field<QLineEdit>("txtSensorAddress")->text(); }
    int port() { return field<QSpinBox>("spinPort")->value(); }
    QString options() { return field<QLineEdit>("txtOptions")->text(); }
    void setSecured(bool secured) { field<QCheckBox>("checkSecured")->setChecked(secured); }
    // A real mouse click, so the press goes through the button's clicked signal and not through a
    // direct call into the page.
    void pressConnect() { QTest::mouseClick(field<QPushButton>("btnConnect"), Qt::LeftButton); }

    std::unique_ptr<FakeMainWindow> window;
    std::unique_ptr<WidgetConnect> page;
};

TEST_F(WidgetConnectTest, FreshInstallationStartsUnsecuredOnThePlainPort)
{
    makePage();
    EXPECT_FALSE(field<QCheckBox>("checkSecured")->isChecked());
    EXPECT_EQ(port(), 10001);
    EXPECT_FALSE(field<QCheckBox>("checkIgnoreSSLErrors")->isEnabled());
    EXPECT_FALSE(field<QLineEdit>("txtCertificate")->isEnabled());
    EXPECT_FALSE(field<QToolButton>("btnCertificate")->isEnabled());
    EXPECT_TRUE(address().isEmpty());
    EXPECT_TRUE(options().isEmpty());
    // isVisible is false for every widget until its window is shown, so the read-only button can
    // only be checked after show.
    page->show();
    EXPECT_FALSE(field<QPushButton>("btnConnectReadOnly")->isVisible());
}

TEST_F(WidgetConnectTest, SecuredToggleShowsEachModesPortAndLosesATypedOne)
{
    // The address and options come back trimmed. Both stored ports are kept, one for each mode.
    makePage().setLastSensor(" 10.0.0.7 ", 10005, 12005, " a=1 ");
    EXPECT_EQ(address(), "10.0.0.7");
    EXPECT_EQ(options(), "a=1");
    EXPECT_EQ(port(), 10005);
    setSecured(true);
    EXPECT_EQ(port(), 12005);
    EXPECT_TRUE(field<QCheckBox>("checkIgnoreSSLErrors")->isEnabled());
    // A port typed here is not remembered. Each toggle shows the port stored for the new mode, so
    // after 999 the plain mode shows 10005 again.
    field<QSpinBox>("spinPort")->setValue(999);
    setSecured(false);
    EXPECT_EQ(port(), 10005);
    setSecured(true);
    EXPECT_EQ(port(), 12005);
}

TEST_F(WidgetConnectTest, ClickOnAnAnnouncedSensorFillsAddressPortsAndOptions)
{
    struct Case {
        const char *from;
        std::string datagram;
        int plainPort;
        int securedPort;
        const char *options;
    };
    fybsim::LegacySensorInfo legacyDefaults;
    fybsim::LegacySensorInfo legacyOwnPorts;
    legacyOwnPorts.mac = {0, 1, 2, 3, 4, 6};
    legacyOwnPorts.commandPort = 11012;
    legacyOwnPorts.timePort = 10005;
    fybsim::LegacySensorInfo legacyTimePort;
    legacyTimePort.mac = {0, 1, 2, 3, 4, 7};
    legacyTimePort.timePort = 10005;
    fybsim::LegacySensorInfo legacyHugePorts;
    legacyHugePorts.mac = {0, 1, 2, 3, 4, 8};
    // Both ports are set to the largest 32-bit value. The expected options carry it as the
    // unsigned decimal 4294967295, while the shown ports stay at 10001 and 12001.
    legacyHugePorts.commandPort = legacyHugePorts.timePort = 0xFFFFFFFF;
    const Case cases[] = {
        {"127.0.0.2", fybsim::wireOf(Announcer::announcement(0)), 10001, 12001, ""},
        {"127.0.0.3", fybsim::wireOf(Announcer::announcement(10005, 12005)), 10005, 12005, ""},
        {"127.0.0.4", Announcer::legacySensor(legacyDefaults), 10001, 12001, ""},
        {"127.0.0.5", Announcer::legacySensor(legacyOwnPorts), 10001, 12001, "commandPort=11012;timePort=10005"},
        {"127.0.0.6", Announcer::legacySensor(legacyTimePort), 10001, 12001, "timePort=10005"},
        {"127.0.0.7", Announcer::legacySensor(legacyHugePorts), 10001, 12001,
         "commandPort=4294967295;timePort=4294967295"},
    };
    makePage().show();
    auto *list = field<PXRDiscoverTreeWidget>("treeDiscover");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        Announcer announcer(discoveryPort, c.from);
        QTreeWidgetItem *row = announceUntilListed(
            list, [&] { announcer.send(c.datagram); }, c.from);
        ASSERT_NE(row, nullptr);
        // Stale values go in before the click, so each check proves the click overwrote that
        // field. Setting plain mode makes the first port check read the plain port.
        page->setLastSensor("stale", 1, 2, "stale=1");
        setSecured(false);
        list->scrollToItem(row);
        // The row's rectangle is cut to the viewport, so the click lands on the row's visible part
        // even when the row is only partly scrolled into view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          (list->visualItemRect(row) & list->viewport()->rect()).center());
        EXPECT_EQ(address(), c.from);
        EXPECT_EQ(options(), c.options);
        EXPECT_EQ(port(), c.plainPort);
        setSecured(true);
        EXPECT_EQ(port(), c.securedPort);
    }
    setSecured(false);
    keepPicture(*page, "WidgetConnect");
}

// "   " trims to an empty address. Connect refuses it: the signal is not emitted and one box is
// recorded. The secured and ignore-SSL choices are still written to AppSettings, but the empty
// address is not.
TEST_F(WidgetConnectTest, BlankAddressIsRefusedButTheSecuredChoicesAreStored)
{
    BoxRecorder boxes;
    makePage().setLastSensor("   ", 10001, 12001, "");
    setSecured(true);
    field<QCheckBox>("checkIgnoreSSLErrors")->setChecked(true);
    QSignalSpy connects(page.get(), &WidgetConnect::connect);
    pressConnect();
    EXPECT_EQ(connects.count(), 0);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes[0].title, "WidgetConnect");
    EXPECT_EQ(boxes.boxes[0].text, "Please enter an IP address to connect to");
    AppSettings settings;
    EXPECT_TRUE(settings.securedConnection());
    EXPECT_TRUE(settings.ignoreSSLErrors());
    EXPECT_TRUE(settings.lastSensorAddress().isEmpty());
}

// Argument 1 of the signal is the shown port as uint16_t, and argument 3 is the mode. In
// AppSettings the shown port replaces only the stored port of the active mode. For example,
// secured with 12345 stores SSL 12345 and keeps plain 10005.
TEST_F(WidgetConnectTest, ConnectStoresTheShownPortForItsModeAndThePagesPortForTheOther)
{
    for (bool secured : {false, true}) {
        SCOPED_TRACE(secured);
        makePage().setLastSensor("10.0.0.8", 10005, 12005, "");
        setSecured(secured);
        field<QSpinBox>("spinPort")->setValue(12345);
        QSignalSpy connects(page.get(), &WidgetConnect::connect);
        pressConnect();
        ASSERT_EQ(connects.count(), 1);
        EXPECT_EQ(connects[0][1].value<uint16_t>(), 12345);
        EXPECT_EQ(connects[0][3].toBool(), secured);
        AppSettings settings;
        EXPECT_EQ(settings.lastSensorAddress(), "10.0.0.8");
        EXPECT_EQ(settings.lastSensorPort(), secured ? 10005 : 12345);
        EXPECT_EQ(settings.lastSensorPortSSL(), secured ? 12345 : 12005);
    }
}

TEST_F(WidgetConnectTest, ConnectCarriesTheCertificateChoiceAlsoForAPlainConnection)
{
    QSettings settings;
    // The certificate choice is written to QSettings before the page is made.
    settings.setValue("GUI/useCertificateConnect", true);
    settings.setValue("GUI/certificateConnect", "/keys/client.pem");
    settings.setValue("GUI/keyConnect", "/keys/client.key");
    makePage().setLastSensor(" 10.0.0.9 ", 10001, 12001, " timePort=10005 ");
    QSignalSpy connects(page.get(), &WidgetConnect::connect);
    field<QLineEdit>("txtSensorAddress")->setFocus();
    // Return in the address field emits connect just as the button does.
    QTest::keyClick(field<QLineEdit>("txtSensorAddress"), Qt::Key_Return);
    ASSERT_EQ(connects.count(), 1);
    const QList<QVariant> &arguments = connects[0];
    EXPECT_EQ(arguments[0].toString(), "10.0.0.9");
    EXPECT_EQ(arguments[2].toString(), "timePort=10005");
    EXPECT_FALSE(arguments[3].toBool());
    // Arguments 5 to 7 carry the certificate choice, its file and its key, even though argument 3
    // says the connection is plain.
    EXPECT_TRUE(arguments[5].toBool());
    EXPECT_EQ(arguments[6].toString(), "/keys/client.pem");
    EXPECT_EQ(arguments[7].toString(), "/keys/client.key");
}

TEST_F(WidgetConnectTest, CancelledCertificateDialogStillRefreshesTheField)
{
    makePage();
    setSecured(true);
    EXPECT_TRUE(field<QLineEdit>("txtCertificate")->text().isEmpty());
    // The handler replaces the dialog's run. It writes a new certificate into the settings and
    // then reports Rejected.
    ZyModalRunner::setHandler([](QDialog *) {
        QSettings settings;
        settings.setValue("GUI/useCertificateConnect", true);
        settings.setValue("GUI/certificateConnect", "/keys/other.pem");
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(field<QToolButton>("btnCertificate"), Qt::LeftButton);
    // The field shows the new path although the dialog was cancelled, so the page rereads the
    // settings whatever the dialog returns.
    EXPECT_EQ(field<QLineEdit>("txtCertificate")->text(), "/keys/other.pem");
    setSecured(false);
    // Back in plain mode the certificate field is emptied.
    EXPECT_TRUE(field<QLineEdit>("txtCertificate")->text().isEmpty());
}

TEST_F(WidgetConnectTest, ReplacedDiscoveryObjectIsListedAgain)
{
    makePage().show();
    // As the window replaces it: the old object destroyed, a new one handed.
    PXRDiscoverDestroy(window->discoverer);
    window->discoverer = DiscoveryFactory::createStarted();
    ASSERT_NE(window->discoverer, nullptr);
    page->setDiscover(window->discoverer);
    Announcer announcer(discoveryPort, "127.0.0.9");
    EXPECT_NE(announceUntilListed(
                  field<PXRDiscoverTreeWidget>("treeDiscover"),
                  [&] { announcer.announce(Announcer::announcement(10001)); }, "127.0.0.9"),
              nullptr);
}

} // namespace
