// Runs one dialog as an operator who changes nothing: opened through the dispatcher, a security
// dialog first meets a stray Return, then OK (or Set) is pressed; a question is answered No, any
// other dialog it opens is closed. What the sensor received is checked against the trees the
// dialog read. Shared by the property test and its fuzz target.
#pragma once

#include "DialogDispatcher.h"
#include "FybSensor.h"
#include "Model.h"
#include "PXRQt.h"
#include "UntouchedOk.h"
#include "WidgetImageBase.h"
#include "WidgetVideoPlayer.h"
#include "ZyModalRunner.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <chrono>

namespace untouched {

inline bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A kept tree of the model as a plain tree; empty when there is none.
inline Element treeOf(PXRMsg *kept)
{
    if (kept == nullptr)
        return Element();
    const QByteArray bytes = pxrMsgToByteArray(kept);
    const std::optional<fybsim::WireMessage> message =
        fybsim::parseWire(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return message && message->root ? *message->root : Element();
}

inline QPushButton *acceptButton(QDialog &dialog)
{
    if (auto *set = dialog.findChild<QPushButton *>(QStringLiteral("btnSet")))
        return set;
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    return box != nullptr ? box->button(QDialogButtonBox::Ok) : nullptr;
}

struct Outcome {
    std::vector<std::string> faults;
};

class UntouchedRun
{
public:
    UntouchedRun(DialogDispatcher &dispatcher, fybsim::FybSensor &sensor) : m_dispatcher(dispatcher), m_sensor(sensor)
    {
        m_dispatcher.setOnNetworkChanged([this] { m_networkChanged = true; });
    }

    // The area of interest opens on the picture of camera "0" that the video page shows.
    static void showPicture(WidgetVideoPlayer &player)
    {
        QImage picture(960, 540, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        player.imageWidget()->setImage(QStringLiteral("0"), picture);
    }

    Outcome run(const DialogPlace &place)
    {
        Model *model = Model::instance();
        const Element config = treeOf(model->config());
        const Element infos = treeOf(model->infos());
        Outcome outcome;
        m_networkChanged = false;
        int depth = 0;
        std::size_t afterReturn = 0;
        const fybsim::FybSensor::Mark mark = m_sensor.mark();
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            if (dialog->inherits("DialogWait"))
                return dialog->exec();
            if (depth > 0 || qobject_cast<QMessageBox *>(dialog) != nullptr) {
                const bool underTest = place.through != nullptr && depth == 1;
                ++depth;
                const int result = answerInner(dialog, underTest);
                --depth;
                return result;
            }
            ++depth;
            // What the dialog loads once its loop runs is on show before the operator acts.
            QCoreApplication::processEvents();
            if (place.security)
                afterReturn = pressReturn(*dialog, mark);
            // A dialog without OK (a file loader) has nothing to accept.
            QAbstractButton *accept = place.through != nullptr
                                          ? dialog->findChild<QAbstractButton *>(QString::fromLatin1(place.through))
                                          : acceptButton(*dialog);
            if (dialog->result() != QDialog::Accepted && accept != nullptr)
                accept->click();
            --depth;
            return dialog->result();
        });
        QSignalSpy pushed(model, &Model::signalConfigReceived);
        m_dispatcher.dispatch(QString::fromLatin1(place.tag));
        ZyModalRunner::setHandler({});
        const bool changed = check(m_sensor, mark, config, infos, afterReturn, outcome);
        if (m_networkChanged)
            outcome.faults.push_back("accepted as a change of addresses or ports: the operator is disconnected");
        // A change comes back from the sensor: the next dialog reads it, not this one.
        if (changed)
            spinUntil([&] { return pushed.count() > 0; }, 3000);
        return outcome;
    }

private:
    // A box is acknowledged and a question refused; the dialog under test, opened from another,
    // is accepted untouched; anything else is closed.
    static int answerInner(QDialog *dialog, bool underTest)
    {
        if (auto *box = qobject_cast<QMessageBox *>(dialog))
            return box->standardButtons().testFlag(QMessageBox::No) ? int(QMessageBox::No) : int(QMessageBox::Ok);
        QPushButton *accept = underTest ? acceptButton(*dialog) : nullptr;
        if (accept == nullptr)
            return int(QDialog::Rejected);
        QCoreApplication::processEvents();
        accept->click();
        return dialog->result();
    }

    // A stray Return on the dialog as shown; the requests it sent.
    std::size_t pressReturn(QDialog &dialog, const fybsim::FybSensor::Mark &mark)
    {
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        QWidget *target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
        QTest::keyClick(target, Qt::Key_Return);
        return m_sensor.receivedCount() - mark.received;
    }

    // Whether a setConfig changed anything.
    static bool check(const fybsim::FybSensor &sensor, const fybsim::FybSensor::Mark &mark, const Element &config,
                      const Element &infos, std::size_t afterReturn, Outcome &outcome)
    {
        bool changed = false;
        const std::vector<fybsim::Received> all = sensor.received();
        for (std::size_t i = mark.received; i < all.size(); ++i) {
            if (!all[i].message.root)
                continue;
            const Element &request = *all[i].message.root;
            std::vector<std::string> faults;
            if (fybsim::sameName(request.name, "setConfig")) {
                faults = configFaults(config, request);
                changed = changed || !faults.empty();
            } else if (fybsim::sameName(request.name, "setSecurity")) {
                faults = securityFaults(infos, request);
                if (i - mark.received < afterReturn)
                    faults.insert(faults.begin(), "a stray Return sent setSecurity (Set is the default button)");
            } else {
                continue;
            }
            outcome.faults.insert(outcome.faults.end(), faults.begin(), faults.end());
        }
        return changed;
    }

    DialogDispatcher &m_dispatcher;
    fybsim::FybSensor &m_sensor;
    bool m_networkChanged = false;
};

} // namespace untouched
