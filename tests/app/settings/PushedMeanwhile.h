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
    // What the sensor folds in from then on is counted.
    void pushMeanwhile(const fybsim::Element &config)
    {
        QSignalSpy merged(this->model(), &Model::signalConfigMerged);
        this->server.pushConfig(config);
        ASSERT_TRUE(waitUntil([&] { return merged.count() > 0; }));
        m_folded.emplace(this->model(), &Model::signalConfigMerged);
    }

    // Opens the dialog of the tag; the sensor pushes that configuration (unless the operator's
    // part does, from a sub-dialog), then the operator edits and presses OK. Back once the one
    // request sent is folded into the sensor's configuration.
    void okWithPush(const QString &tag, const std::optional<fybsim::Element> &pushed, const Edit &edit)
    {
        const fybsim::FybSensor::Mark mark = this->server.mark();
        m_folded.reset();
        const int result = this->open(tag, [&](QDialog &dialog) {
            if (pushed)
                pushMeanwhile(*pushed);
            if (edit)
                edit(dialog);
            // A sub-dialog accepted may have ended it.
            if (dialog.result() != QDialog::Accepted)
                dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Ok)
                    ->click();
        });
        ASSERT_EQ(result, int(QDialog::Accepted)) << this->texts().join(" / ").toStdString();
        ASSERT_EQ(this->requestsSince(mark).size(), 1u);
        ASSERT_TRUE(m_folded.has_value());
        ASSERT_TRUE(waitUntil([&] { return m_folded->count() > 0; }));
    }

private:
    std::optional<QSignalSpy> m_folded;
};
