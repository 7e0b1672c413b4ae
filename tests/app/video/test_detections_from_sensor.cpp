// Passages, trigger results, signatures and I/O state changes pushed by the test sensor reach the
// "Detections" page through the application model, and the detail window shows their pictures.
#include "DialogRecognitionGroup.h"
#include "Model.h"
#include "RecognitionManager.h"
#include "RecognitionPushes.h"
#include "RecognitionViewSupport.h"
#include "FybSensor.h"
#include "RecognitionPageSupport.h"
#include "TestPictures.h"
#include "WidgetRecognitionPreview.h"
#include "WidgetRecognitions.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace recotest;

namespace {

using namespace std::chrono_literals;

// The page is wired to the group change and group deletion signals of both managers, so groups
// built from sensor messages become lines on it.
class DetectionsFromSensorTest : public RecognitionPageTest
{
protected:
    void SetUp() override
    {
        RecognitionPageTest::SetUp();
        for (RecognitionManager *manager : {&model->masterRecognitions(), &model->slaveRecognitions()}) {
            QObject::connect(manager, &RecognitionManager::recognitionGroupChanged, &page,
                             &WidgetRecognitions::onRecognitionGroupChanged);
            QObject::connect(manager, &RecognitionManager::recognitionGroupsdeleted, &page,
                             &WidgetRecognitions::onRecognitionGroupsdeleted);
        }
    }
    // The sensor link is dropped and the model cleared before the base TearDown clears the
    // managers and resets their clocks.
    void TearDown() override
    {
        model->masterSensor().disconnect();
        model->clear();
        RecognitionPageTest::TearDown();
    }

    // Reads the description label of each line in layout order, skipping layout items that are not
    // widgets; newest lines come first.
    QStringList descriptions() const
    {
        QStringList texts;
        QLayout *layout = page.findChild<QScrollArea *>("scrollArea")->widget()->layout();
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget *line = layout->itemAt(i)->widget())
                texts.append(line->findChild<QLabel *>("labelDescription")->text());
        }
        return texts;
    }

    FakeMainWindow window;
    Model *model = Model::instance();
    WidgetRecognitions page;
};

TEST_F(DetectionsFromSensorTest, PushedRecognitionsAreListedNewestFirstAndDetailed)
{
    fybsim::FybSensor server;
    // The mark is taken before connecting, so the wait below only counts asynchronous connections
    // made after it.
    const fybsim::FybSensor::Mark since = server.mark();
    ASSERT_TRUE(model->masterSensor().connect("127.0.0.1", server.port(), QString(), false, false, false, {}, {}));
    ASSERT_TRUE(server.waitForConnections(since, fybsim::Role::Asynchronous, 1, 5s));

    const qint64 date = QDateTime::currentMSecsSinceEpoch();
    const std::string picture = jpegPicture(400, 200).toStdString();
    const fybsim::PlateRead read{"AB-123-CD",
                                 "F",
                                 "97",
                                 133,
                                 66,
                                 100,
                                 25,
                                 "0.5",
                                 {"99", "98", ""},
                                 picture,
                                 jpegPicture(320, 240, Qt::darkGreen).toStdString(),
                                 "master"};
    const fybsim::PlateRead triggered{"TR-7", "D", "88", 133, 66, 100, 25, "", {}, picture, "", ""};
    // The messages are pushed 20 ms apart. Passage 1's start, decision, speed and end join one
    // group, while the trigger result, signature and I/O state each make their own, so four lines
    // are expected.
    server.push(fybsim::passageStart(1, date));
    server.push(fybsim::passageDecision(1, date + 40, read));
    server.push(fybsim::passageSpeed(1, date + 60, {"87", "12", "480", "90"}));
    server.push(fybsim::passageEnd(1, date + 80, "left"));
    server.push(fybsim::triggerResult("7", date + 100, &triggered));
    server.push(fybsim::signatureDecision(2, date + 120, "SG-1", "signature bytes"));
    server.push(fybsim::ioState(date + 140, true));
    // Pushes arrive asynchronously, so the test waits until there are four lines with the I/O
    // state newest; on failure it prints the lines it saw.
    ASSERT_TRUE(waitUntil([&] { return descriptions().size() == 4 && descriptions().at(0).contains("IO state"); }))
        << descriptions().join('\n').toStdString();

    const QStringList lines = descriptions();
    EXPECT_TRUE(lines.at(1).contains("signature / decision"));
    EXPECT_TRUE(lines.at(2).contains("TriggerResult (ID=7) : TR-7 (D) - 88% - 100x25"));
    // The oldest line is passage 1, and it carries both its end and its plate decision.
    EXPECT_TRUE(lines.at(3).contains("[1] End - left<br/>"));
    EXPECT_TRUE(lines.at(3).contains("[1] AB-123-CD (F) - 97% - 100x25"));
    QLayout *layout = page.findChild<QScrollArea *>("scrollArea")->widget()->layout();
    QWidget *passageLine = layout->itemAt(3)->widget();
    EXPECT_EQ(passageLine->findChild<QLabel *>("labelFrom")->text(), "(master)");
    EXPECT_EQ(passageLine->findChild<QLabel *>("labelSpeed")->text(), "87 km/h");
    page.resize(460, 420);
    page.updateStats();
    keepPicture(page, "detections_tab");

    const quint32 passage = model->masterRecognitions().groups().at(0).id();
    page.dialog()->resize(900, 560);
    // Emitting the link signal with the group id opens the detail window as a click on the link
    // would.
    emit passageLine->findChild<QLabel *>("labelViewInPlayer")->linkActivated(QString::number(passage));
    ASSERT_TRUE(page.dialog()->isVisible());
    auto *tree = page.dialog()->findChild<QTreeWidget *>("treeReco");
    ASSERT_EQ(tree->topLevelItemCount(), 4);
    // Column 5 shows the read's score followed by per-character scores, so "97" with "99", "98"
    // and an empty score gives "97% ( 99% 98% ? )".
    EXPECT_EQ(tree->currentItem()->text(5), "97% ( 99% 98% ? )");
    keepPicture(*page.dialog(), "detections_detail_window");
}

} // namespace
