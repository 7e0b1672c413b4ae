// Every settings dialog of the dispatcher's routes judges the sensor's answer to its OK alike: a
// success or a warning closes it, a failure or a lost connection keeps it open; every answer but
// a plain success is told in a box under the dialog's answer title.
#include "ConfigSections.h"
#include "UntouchedTest.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <ostream>
#include <set>

namespace {

using namespace untouched;
using fybsim::Reply;

struct AnswerCase {
    const char *name;
    Reply reply;
    int result;
    QString box; // the text of the box under the title; none on a plain success
};

void PrintTo(const AnswerCase &c, std::ostream *os)
{
    *os << c.name;
}

// The dialogs whose answers are told under "Set configuration"; the others under "Configuration".
const std::set<QString> kSetConfigurationTitled = {"DialogANPRSettings",         "DialogDGPRSettings",
                                                   "DialogAVARSettings",         "DialogHttpPushSettings",
                                                   "DialogMulticastDNSSettings", "DialogNedapSettings"};

class SettingsAnswerTest : public UntouchedTest, public testing::WithParamInterface<AnswerCase>
{};

TEST_P(SettingsAnswerTest, TheSensorsAnswerIsJudgedAndOnlyASuccessCloses)
{
    const AnswerCase &c = GetParam();
    const Element config = panelsfixture::configWithEverySetting();
    const Element infos = panelsfixture::infosWithEverySetting();
    std::set<QString> judged, lacking;
    for (const DialogPlace &place : routePlaces(config, infos)) {
        // The security requests and the dialogs opened from others are judged in their own tests.
        if (place.security || !place.through.empty())
            continue;
        SCOPED_TRACE(nameOf(place));
        ASSERT_NO_FATAL_FAILURE(start(config, infos));
        server.setReply("setConfig", c.reply);
        const fybsim::FybSensor::Mark mark = server.mark();
        // A dialog without OK (the classification loads a file instead) or lacking its settings
        // sends nothing here; its own tests judge it.
        QString kind;
        bool judgedHere = false;
        bool keptOpen = false;
        const int result = open(QString::fromStdString(place.tag), [&](QDialog &dialog) {
            auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
            QPushButton *ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            // Some dialogs load what they show once shown, and send nothing before.
            dialog.show();
            EXPECT_TRUE(waitUntil([&] {
                auto *group = dialog.findChild<QGroupBox *>("groupBox");
                return group == nullptr || group->isEnabled() || dialog.findChild<QLabel *>("labelMissingSettings");
            }));
            kind = QString::fromLatin1(dialog.metaObject()->className());
            judgedHere = ok != nullptr && ok->isEnabled();
            if (ok != nullptr && !judgedHere)
                lacking.insert(kind);
            if (judgedHere)
                ok->click();
            keptOpen = dialog.result() == 0 && dialog.isVisible();
            if (keptOpen)
                dialog.reject();
        });
        if (!judgedHere)
            continue;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(keptOpen, c.result == QDialog::Rejected);
        EXPECT_EQ(requestsSince(mark).size(), 1u);
        const QString title =
            kSetConfigurationTitled.count(kind) ? QString("Set configuration") : QString("Configuration");
        QStringList boxes;
        for (std::size_t i = 1; i < seen.size(); ++i)
            boxes << seen[i].title << seen[i].text;
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList() : (QStringList{title, c.box}));
        judged.insert(kind);
    }
    // A dialog lacking its settings at one place is judged at another.
    EXPECT_FALSE(judged.empty());
    for (const QString &kind : lacking)
        EXPECT_TRUE(judged.count(kind)) << kind.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SettingsAnswerTest,
    testing::Values(AnswerCase{"Ok", Reply::ok(), QDialog::Accepted, {}},
                    AnswerCase{"Failed", Reply::failed("refused"), QDialog::Rejected, "Error : action failed"},
                    AnswerCase{"Warning", Reply::warning({{"ignored", "config/device", "x.c:1"}}), QDialog::Accepted,
                               "Warning : some parts of the message have failed"},
                    AnswerCase{"NoAnswer", Reply::close(), QDialog::Rejected, "Error : no answer from equipment"}),
    [](const testing::TestParamInfo<AnswerCase> &info) { return std::string(info.param.name); });

} // namespace
