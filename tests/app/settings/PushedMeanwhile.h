// The settings tests' fixture for a sensor that changes its configuration while a dialog is open:
// the change pushed whole from inside the dialog, then the operator's part and OK.
#pragma once

#include "Model.h"
#include "WaitUntil.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>
#include <optional>

template <typename Fixture>
class PushedMeanwhile : public Fixture
{
protected:
    using Edit = std::function<void(QDialog &dialog)>;

    // The sensor takes that configuration and pushes it whole; back once the model holds it.
    void pushMeanwhile(const fybsim::Element &config)
    {
        QSignalSpy merged(this->model(), &Model::signalConfigMerged);
        this->server.pushConfig(config);
        ASSERT_TRUE(waitUntil([&] { return merged.count() > 0; }));
    }

    // Opens the dialog of the tag; the sensor pushes that configuration, then the operator edits
    // and presses OK. Back once the one request sent is folded into the sensor's configuration.
    void okWithPush(const QString &tag, const fybsim::Element &pushed, const Edit &edit)
    {
        const fybsim::FybSensor::Mark mark = this->server.mark();
        std::optional<QSignalSpy> folded;
        const int result = this->open(tag, [&](QDialog &dialog) {
            pushMeanwhile(pushed);
            folded.emplace(this->model(), &Model::signalConfigMerged);
            if (edit)
                edit(dialog);
            dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        });
        ASSERT_EQ(result, int(QDialog::Accepted)) << this->texts().join(" / ").toStdString();
        ASSERT_EQ(this->requestsSince(mark).size(), 1u);
        ASSERT_TRUE(waitUntil([&] { return folded->count() > 0; }));
    }
};
