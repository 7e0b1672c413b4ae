// The operator's steps on a value slider, each way the control takes them, with the settle pause
// held back until the test lets it pass: what must happen while a change is pending then does.
#pragma once

#include "WidgetSlider.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace operatorsteps {

// Never passes by itself: the test lets the change settle once the pending state is set up.
constexpr int kHeldSettleMs = 24 * 3600 * 1000;

enum class Way {
    Arrow,  // a click on the spin box's arrow
    Key,    // the arrow keys on the slider
    Typed,  // a number typed into the spin box and committed
    Choice, // an entry picked in the drop-down list
    Drag,   // the handle moved while held, reported at its pause
};

inline const char *wayName(Way way)
{
    switch (way) {
    case Way::Arrow: return "arrow";
    case Way::Key: return "key";
    case Way::Typed: return "typed";
    case Way::Choice: return "choice";
    case Way::Drag: return "drag";
    }
    return "?";
}

inline QSlider *handle(WidgetSlider *control)
{
    return control->findChild<QSlider *>("slider");
}

// The position the control shows: the number, or the entry's index.
inline int shown(WidgetSlider *control)
{
    return handle(control)->value();
}

// Moves the control to the position as the operator does, one step at a time where the way
// steps; the report waits for settleNow.
inline void step(WidgetSlider *control, Way way, int target)
{
    control->setSettleInterval(kHeldSettleMs);
    auto *spin = control->findChild<QSpinBox *>("spinBox");
    QSlider *slider = handle(control);
    switch (way) {
    case Way::Arrow: spin->stepBy(target - spin->value()); break;
    case Way::Key:
        while (slider->value() != target)
            QTest::keyClick(slider, slider->value() < target ? Qt::Key_Right : Qt::Key_Left);
        break;
    case Way::Typed:
        spin->findChild<QLineEdit *>()->setText(QString::number(target));
        QTest::keyClick(spin, Qt::Key_Return);
        break;
    case Way::Choice: control->findChild<QComboBox *>("comboBox")->setCurrentIndex(target); break;
    case Way::Drag:
        slider->setSliderDown(true);
        slider->setValue(target);
        break;
    }
}

// The pause is over: the report runs at the next turn of the events, and a held handle is let go
// right after it.
inline void settleNow(WidgetSlider *control)
{
    control->setSettleInterval(0);
    QSlider *slider = handle(control);
    if (slider->isSliderDown())
        QMetaObject::invokeMethod(
            slider, [slider] { slider->setSliderDown(false); }, Qt::QueuedConnection);
}

} // namespace operatorsteps
