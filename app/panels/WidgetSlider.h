// The value control of the sensor panels: a slider paired with a spin box or a list of texts,
// reporting the operator's settled choices only.
#pragma once

#include "SensorValue.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class WidgetSlider;
}

class WidgetSlider : public QWidget
{
    Q_OBJECT

public:
    // The user data is handed back by userData() and never looked at.
    explicit WidgetSlider(QWidget *parent = nullptr, void *userData = nullptr);
    ~WidgetSlider() override;

    // Numeric mode: the slider with a spin box over that range.
    void setRange(int minimum, int maximum);
    // List mode: the slider walks the texts, shown in a drop-down list.
    void setValues(const QStringList &values);
    // -1 removes the tick marks.
    void setTickInterval(int interval);
    // The pause after which a movement counts as settled; tests shorten it.
    void setSettleInterval(int milliseconds);
    // Values the program sets are never reported. While the operator holds the handle, or has
    // moved it and the change is not answered yet, they leave the shown value alone; a handle let
    // go without a move then shows the last of them.
    void setValue(int value);
    void setText(const QString &text);

    // Reports a change still waiting for its pause at once.
    void settleNow();
    // Takes a numeric change still waiting for its pause or release, as its report would send
    // it, for a receiver that sends it itself: the control is going.
    std::optional<int> takePending();

    bool isListMode() const;
    // Nothing of the operator's waits in the control: no hold, move, report, unanswered send or
    // keyboard focus. Only then may its holder take it away and make it again from the pushes.
    bool isIdle() const;
    void *userData() const { return m_userData; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

signals:
    void valueChanged(int value);
    void textChanged(const QString &text);

protected:
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_slider_sliderPressed();
    void on_slider_sliderReleased();
    void on_slider_valueChanged(int value);
    void on_spinBox_valueChanged(int value);
    void on_spinBox_editingFinished();
    void on_comboBox_currentIndexChanged(int index);
    void onTimerSlider();

private:
    // Reports the slider's value or the list's text unless the sensor surely holds it already.
    void report();
    void emitReport();
    // The slider's value when it is to be sent, counted as sent.
    std::optional<int> settledValue(bool moved);
    // The operator holds the handle, or moved it and the change is not sent and answered yet:
    // loads leave the shown value alone.
    bool operatorOwnsValue() const;
    // Sets every part to the value without a signal.
    void showValue(int value);
    // The list entry of exactly that text, or -1.
    int indexOf(const QString &text) const;
    // A handle let go or taken away without a move shows what the sensor holds.
    void endStillGrab();

    std::unique_ptr<Ui::WidgetSlider> ui;
    void *m_userData;
    QTimer timerSlider;
    SensorValue<int> m_value;
    SensorValue<QString> m_text;
    // The operator moved the control since the last report.
    bool m_moved = false;
    // The handle is held and has not moved since it was taken.
    bool m_heldStill = false;
    // A report is running; a deletion asked meanwhile waits for its end.
    bool m_reporting = false;
    bool m_deleteAfterReport = false;
};
