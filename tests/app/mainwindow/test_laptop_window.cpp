// On a laptop's screen, the main window opens within the screen: at the first start, connected to a
// sensor whose slave is not connected (the slave's note read whole), and with a geometry saved on
// a larger screen; in French and in English, pictured at 1366x768.
#include "CommandTestSupport.h"

#include "LaptopScreen.h"
#include "WidgetImageBase.h"
#include "WidgetVideoPlayer.h"

#include <QPushButton>

namespace {

class LaptopWindowTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        if (!onLaptopScreen())
            GTEST_SKIP() << "runs under a laptop screen's configuration";
    }

    // A window as the program opens it, after what is saved; its faults, pictured under the name.
    std::vector<std::string> opened(const std::string &scene)
    {
        const std::string name = scene + pictureLanguageSuffix().toStdString();
        master().disconnect();
        window = std::make_unique<OBK>();
        window->show();
        QCoreApplication::processEvents();
        std::vector<std::string> faults = offScreen(*window, name);
        for (QPushButton *button : window->findChildren<QPushButton *>()) {
            const QRect inWindow(button->mapTo(window.get(), QPoint()), button->size());
            if (button->isVisible() && !window->rect().contains(inWindow))
                faults.push_back(name + ": \"" + button->text().toStdString() + "\" is out of reach");
        }
        if (picturedScreen())
            keepPicture(*window, QStringLiteral("laptop-window-") + pictureName(scene));
        return faults;
    }

    // The first start: nothing saved of the window.
    static void forgetWindow()
    {
        AppSettings settings;
        settings.setWindowGeometry({});
        settings.setWindowState({});
    }

    std::string found;
};

void add(std::string &found, const std::vector<std::string> &faults)
{
    for (const std::string &fault : faults)
        found += "\n  " + fault;
}

// Whether the picture has text pixels at its left or right edge: a text cut there.
bool textAtTheEdges(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x : {0, 1, 2, picture.width() - 3, picture.width() - 2, picture.width() - 1})
            if (qGray(picture.pixel(x, y)) > 128)
                return true;
    return false;
}

TEST_F(LaptopWindowTest, TheWindowOpensWithinTheScreenAtTheFirstStart)
{
    inFrenchThenEnglish([&] {
        forgetWindow();
        add(found, opened("first start"));
    });
    EXPECT_TRUE(found.empty()) << found;
}

TEST_F(LaptopWindowTest, TheConnectedWindowOpensWithinTheScreenAndReadsTheSlavesNoteWhole)
{
    sensor = std::make_unique<fybsim::FybSensor>();
    prepare(*sensor);
    sensor->setConfig(fybsim::Element("config").add(
        fybsim::Element("slaves")
            .set("mode", "configured")
            .add(fybsim::Element("slaveAnpr").set("macAddress", "00:1A:2B:3C:4D:5E").set("position", "left"))));
    setProgramArguments({QStringLiteral("127.0.0.1:%1").arg(sensor->port())});
    inFrenchThenEnglish([&] {
        const std::string language = pictureLanguageSuffix().toStdString();
        forgetWindow();
        add(found, opened("connected"));
        ASSERT_TRUE(window->isConnectedLook());
        waitForInfos();
        WidgetImageBase *slave = window->videoPlayer()->slaveImageWidget();
        ASSERT_TRUE(waitUntil([&] { return slave->widget()->isVisible() && !slave->emptyText().isEmpty(); }));
        QCoreApplication::processEvents();
        // Pictured again as the operator sees it once the sensor has told what it is.
        if (picturedScreen())
            keepPicture(*window, QStringLiteral("laptop-window-") + pictureName("connected"));
        EXPECT_FALSE(textAtTheEdges(slave->widget()->grab().toImage()))
            << language << ": \"" << slave->emptyText().toStdString() << "\" is cut at the view's edges";
        window.reset();
    });
    EXPECT_TRUE(found.empty()) << found;
}

TEST_F(LaptopWindowTest, AGeometrySavedOnALargerScreenOpensWithinThisOne)
{
    inFrenchThenEnglish([&] {
        forgetWindow();
        master().disconnect();
        window = std::make_unique<OBK>();
        // Saved on a docking station's monitor, beyond this screen's right and bottom edges.
        window->setGeometry(600, 400, 1900, 1150);
        AppSettings().setWindowGeometry(window->saveGeometry());
        window.reset();
        add(found, opened("saved larger"));
    });
    EXPECT_TRUE(found.empty()) << found;
}

} // namespace
