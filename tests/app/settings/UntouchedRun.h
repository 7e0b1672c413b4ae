// Runs one dialog as an operator who changes nothing: opened through the dispatcher, down the
// openers of its place to the dialog under test; a security dialog first meets a stray Return,
// then OK (or Set) is pressed on the dialog and on each one above it; a question is answered No,
// any other dialog is closed. What the sensor received is judged against the trees the dialog
// read. The places come from the dispatcher's routes and the openers from the dialogs themselves.
// Shared by the property tests and the fuzz target; the sensor is reached through a side that
// lists its requests, so that any test sensor serves.
#pragma once

#include "DialogDispatcher.h"
#include "FybSensor.h"
#include "Model.h"
#include "PXRQt.h"
#include "UntouchedOk.h"
#include "WaitUntil.h"
#include "WidgetImageBase.h"
#include "WidgetVideoPlayer.h"
#include "ZyADTreeWidget.h"
#include "ZyADTreeWidgetItem.h"
#include "ZyModalRunner.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <chrono>

namespace untouched {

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

// The dialogs of the dispatcher's routes at their places in these trees; window actions are no
// dialogs.
inline std::vector<DialogPlace> routePlaces(const Element &config, const Element &infos)
{
    std::vector<DialogPlace> places;
    for (const DialogRoute &route : DialogDispatcher::routes()) {
        if (route.action)
            continue;
        const RouteKey key{route.key, route.takesId};
        for (DialogPlace &place : placesOf(key, config, infos))
            places.push_back(std::move(place));
    }
    return places;
}

// The dialog routes that have no place in these trees.
inline std::vector<std::string> routesWithoutPlace(const Element &config, const Element &infos)
{
    std::vector<std::string> keys;
    for (const DialogRoute &route : DialogDispatcher::routes()) {
        const RouteKey key{route.key, route.takesId};
        if (!route.action && placesOf(key, config, infos).empty())
            keys.push_back(route.key);
    }
    return keys;
}

inline QPushButton *acceptButton(QDialog &dialog)
{
    if (auto *set = dialog.findChild<QPushButton *>(QStringLiteral("btnSet")))
        return set;
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    return box != nullptr ? box->button(QDialogButtonBox::Ok) : nullptr;
}

// What the operator can reach: enabled and shown, a page of a tab or a stack counting as shown.
inline bool reachable(QWidget *widget, QWidget *dialog)
{
    if (!widget->isEnabled())
        return false;
    for (QWidget *at = widget; at != nullptr && at != dialog; at = at->parentWidget())
        if (at->isHidden() && qobject_cast<QStackedWidget *>(at->parentWidget()) == nullptr)
            return false;
    return true;
}

// A control that may open another dialog: a push button (not OK, Cancel or Set), a link, or the
// add row of a list.
inline bool mayOpen(QWidget *widget, QDialog &dialog)
{
    if (widget->objectName().isEmpty())
        return false;
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return !button->isCheckable() && button != acceptButton(dialog) &&
               qobject_cast<QDialogButtonBox *>(button->parentWidget()) == nullptr;
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text().contains(QLatin1String("href"), Qt::CaseInsensitive);
    if (auto *list = qobject_cast<ZyADTreeWidget *>(widget)) {
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const auto *item = dynamic_cast<ZyADTreeWidgetItem *>(list->topLevelItem(row));
            if (item != nullptr && item->rowType() == ZyADTreeWidgetItem::AddRow)
                return true;
        }
    }
    return false;
}

// The controls of the dialog that may open another, each named by its rank among its namesakes.
inline std::vector<std::pair<Trigger, QWidget *>> openers(QDialog &dialog)
{
    std::vector<std::pair<Trigger, QWidget *>> found;
    const QList<QWidget *> all = dialog.findChildren<QWidget *>();
    for (QWidget *widget : all) {
        if (!mayOpen(widget, dialog))
            continue;
        const std::string name = widget->objectName().toStdString();
        const auto rank =
            std::count_if(found.begin(), found.end(), [&](const auto &f) { return f.first.name == name; });
        found.push_back({{name, int(rank)}, widget});
    }
    return found;
}

// Presses the control as the operator does; false when the dialog has none such or it is out of reach.
inline bool press(QDialog &dialog, const Trigger &trigger)
{
    QWidget *widget = nullptr;
    for (const auto &[candidate, control] : openers(dialog))
        if (candidate.name == trigger.name && candidate.rank == trigger.rank)
            widget = control;
    if (widget == nullptr || !reachable(widget, &dialog))
        return false;
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->click();
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""));
        emit label->linkActivated(href.match(label->text()).captured(1));
    } else if (auto *list = qobject_cast<ZyADTreeWidget *>(widget)) {
        emit list->signalAdd(nullptr);
    }
    return true;
}

// A box is acknowledged and a question refused.
inline int answerBox(QMessageBox &box)
{
    return box.standardButtons().testFlag(QMessageBox::No) ? int(QMessageBox::No) : int(QMessageBox::Ok);
}

// The sensor as the check sees it: how many requests it has received, those after a count as
// trees, and the configuration it holds, which is what a dialog should have read (the model's
// when the sensor cannot tell).
struct SensorSide {
    std::function<std::size_t()> count;
    std::function<std::vector<Element>(std::size_t from)> since;
    std::function<Element()> config;
};

inline SensorSide sideOf(const fybsim::FybSensor &sensor)
{
    return {[&sensor] { return sensor.receivedCount(); },
            [&sensor](std::size_t from) {
                std::vector<Element> requests;
                const std::vector<fybsim::Received> all = sensor.received();
                for (std::size_t i = from; i < all.size(); ++i)
                    if (all[i].message.root)
                        requests.push_back(*all[i].message.root);
                return requests;
            },
            [&sensor] { return sensor.config(); }};
}

struct Outcome {
    std::vector<std::string> faults;
    // Whether the dialog under test opened, every opener above it found.
    bool reached = false;
    // Whether a setConfig asked for a change, which the sensor then pushes back.
    bool changed = false;
};

// Judges the requests sent, the first afterReturn of them sent by a stray Return.
inline void judge(const std::vector<Element> &requests, const Element &config, const Element &infos,
                  std::size_t afterReturn, Outcome &outcome)
{
    for (std::size_t i = 0; i < requests.size(); ++i) {
        std::vector<std::string> faults = requestFaults(config, infos, requests[i]);
        if (i < afterReturn && !onlyAsks(requests[i]))
            faults.insert(faults.begin(), "a stray Return sent " + requests[i].name + " (Set is the default button)");
        outcome.changed = outcome.changed || (sameName(requests[i].name, "setConfig") && !faults.empty());
        outcome.faults.insert(outcome.faults.end(), faults.begin(), faults.end());
    }
}

class UntouchedRun
{
public:
    UntouchedRun(DialogDispatcher &dispatcher, SensorSide sensor)
        : m_dispatcher(dispatcher), m_sensor(std::move(sensor))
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

    // The operator's part on the dialog under test, before its OK.
    using Edit = std::function<void(QDialog &dialog)>;

    Outcome run(const DialogPlace &place, const Edit &edit = {})
    {
        Model *model = Model::instance();
        const Element config = m_sensor.config ? m_sensor.config() : treeOf(model->config());
        const Element infos = treeOf(model->infos());
        Outcome outcome;
        m_networkChanged = false;
        const std::size_t mark = m_sensor.count();
        std::size_t afterReturn = 0;
        QSignalSpy pushed(model, &Model::signalConfigReceived);
        walk(place, [&](QDialog &dialog, std::size_t level) {
            if (level == 0 && place.security)
                afterReturn = pressReturn(dialog, mark);
            if (level == place.through.size()) {
                outcome.reached = true;
                if (edit)
                    edit(dialog);
            }
            // A dialog without OK (a file loader) has nothing to accept.
            QPushButton *accept = acceptButton(dialog);
            if (dialog.result() != QDialog::Accepted && accept != nullptr)
                accept->click();
        });
        judge(m_sensor.since(mark), config, infos, afterReturn, outcome);
        if (m_networkChanged)
            outcome.faults.push_back("accepted as a change of addresses or ports: the operator is disconnected");
        // A change comes back from the sensor: the next dialog reads it, not this one.
        if (outcome.changed)
            waitUntil([&] { return pushed.count() > 0; }, std::chrono::seconds(3));
        return outcome;
    }

    // The dialogs that the place's dialog opens from its own controls, each a place of its own,
    // and theirs in turn. Only a dialog with an OK is one to accept: file choosers and boxes are not.
    std::vector<DialogPlace> subEditors(const DialogPlace &place, std::size_t levels = 2)
    {
        std::vector<DialogPlace> found;
        walk(place, [&](QDialog &dialog, std::size_t level) {
            if (level != place.through.size())
                return;
            for (const auto &[trigger, widget] : openers(dialog)) {
                if (!reachable(widget, &dialog))
                    continue;
                m_opened.clear();
                m_opening = true;
                press(dialog, trigger);
                m_opening = false;
                if (m_opened.empty())
                    continue;
                DialogPlace sub = place;
                sub.through.push_back(trigger);
                sub.opens = m_opened;
                found.push_back(sub);
            }
        });
        const std::size_t direct = found.size();
        for (std::size_t i = 0; levels > 1 && i < direct; ++i)
            for (DialogPlace &deeper : subEditors(found[i], levels - 1))
                found.push_back(std::move(deeper));
        return found;
    }

    // Opens the place's dialog, down its openers, and hands the dialog under test to the look
    // before it is closed untouched.
    void look(const DialogPlace &place, const std::function<void(QDialog &dialog)> &look)
    {
        walk(place, [&](QDialog &dialog, std::size_t level) {
            if (level == place.through.size())
                look(dialog);
        });
    }

private:
    using Step = std::function<void(QDialog &dialog, std::size_t level)>;

    // Opens the place's dialog and presses its openers down to the dialog under test; the step
    // runs on each of them, the deepest first. A dialog nobody asked for is closed, and one found
    // while looking for openers is noted, then closed.
    void walk(const DialogPlace &place, const Step &step)
    {
        std::size_t depth = 0;
        m_opening = true;
        ZyModalRunner::setHandler([&](QDialog *dialog) {
            if (dialog->inherits("DialogWait"))
                return dialog->exec();
            if (auto *box = qobject_cast<QMessageBox *>(dialog))
                return answerBox(*box);
            if (!m_opening)
                return int(QDialog::Rejected);
            m_opening = false;
            if (depth > place.through.size()) {
                if (acceptButton(*dialog) != nullptr)
                    m_opened = dialog->metaObject()->className();
                return int(QDialog::Rejected);
            }
            const std::size_t level = depth++;
            // What the dialog loads once its loop runs is on show before the operator acts.
            QCoreApplication::processEvents();
            if (level < place.through.size()) {
                m_opening = true;
                const bool found = press(*dialog, place.through[level]);
                m_opening = false;
                if (!found) {
                    --depth;
                    return int(QDialog::Rejected);
                }
            }
            step(*dialog, level);
            --depth;
            return dialog->result();
        });
        m_dispatcher.dispatch(QString::fromStdString(place.tag));
        ZyModalRunner::setHandler({});
        m_opening = false;
    }

    // A stray Return on the dialog as shown; the requests it sent.
    std::size_t pressReturn(QDialog &dialog, std::size_t mark)
    {
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        QWidget *target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
        QTest::keyClick(target, Qt::Key_Return);
        return m_sensor.count() - mark;
    }

    DialogDispatcher &m_dispatcher;
    SensorSide m_sensor;
    bool m_networkChanged = false;
    bool m_opening = false;
    std::string m_opened;
};

} // namespace untouched
