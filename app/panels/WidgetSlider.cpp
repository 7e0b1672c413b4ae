// The value control of the sensor panels: a slider paired with a spin box or a list of texts,
// reporting the operator's settled choices only.
#include "WidgetSlider.h"

#include "ui_WidgetSlider.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <utility>

namespace {

// Each report becomes a request to the sensor: a drag reports at its pauses, not at every step.
constexpr int kSettleMs = 100;

} // namespace

WidgetSlider::WidgetSlider(QWidget *parent, void *userData)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetSlider>()), m_userData(userData)
{
    ui->setupUi(this);
    ui->slider->installEventFilter(this);
    ui->spinBox->installEventFilter(this);
    // A typed number counts only once committed.
    ui->spinBox->setKeyboardTracking(false);
    timerSlider.setSingleShot(true);
    timerSlider.setInterval(kSettleMs);
    connect(&timerSlider, &QTimer::timeout, this, &WidgetSlider::onTimerSlider);
}

WidgetSlider::~WidgetSlider() = default;

void WidgetSlider::setRange(int minimum, int maximum)
{
    const QSignalBlocker blockSlider(ui->slider);
    const QSignalBlocker blockSpin(ui->spinBox);
    const QSignalBlocker blockSelf(this);
    ui->slider->setRange(minimum, maximum);
    ui->spinBox->setRange(minimum, maximum);
    ui->comboBox->hide();
    ui->spinBox->show();
}

void WidgetSlider::setValues(const QStringList &values)
{
    // The operator's pending choice stays chosen in the new list, when it is still there.
    const QString chosen = ui->comboBox->currentText();
    const bool keepChoice = operatorOwnsValue() && isListMode();
    const QSignalBlocker blockSlider(ui->slider);
    const QSignalBlocker blockSpin(ui->spinBox);
    const QSignalBlocker blockCombo(ui->comboBox);
    const QSignalBlocker blockSelf(this);
    ui->slider->setRange(0, int(values.size()) - 1);
    ui->comboBox->clear();
    ui->comboBox->addItems(values);
    for (int i = 0; i < ui->comboBox->count(); ++i)
        ui->comboBox->setItemData(i, values.at(i), Qt::ToolTipRole);
    ui->comboBox->show();
    ui->spinBox->hide();
    if (!keepChoice)
        return;
    const int index = indexOf(chosen);
    m_moved = m_moved && index >= 0;
    showValue(index);
}

void WidgetSlider::setTickInterval(int interval)
{
    if (interval == -1) {
        ui->slider->setTickPosition(QSlider::NoTicks);
        return;
    }
    ui->slider->setTickPosition(QSlider::TicksBothSides);
    ui->slider->setTickInterval(interval);
}

void WidgetSlider::setSettleInterval(int milliseconds)
{
    timerSlider.setInterval(milliseconds);
}

void WidgetSlider::setValue(int value)
{
    const bool owned = operatorOwnsValue();
    m_value.load(value, owned);
    if (!owned)
        showValue(value);
}

void WidgetSlider::setText(const QString &text)
{
    const bool owned = operatorOwnsValue();
    m_text.load(text, owned);
    if (owned)
        return;
    const int index = indexOf(text);
    m_value.load(index, false);
    showValue(index);
}

int WidgetSlider::indexOf(const QString &text) const
{
    return ui->comboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

bool WidgetSlider::operatorOwnsValue() const
{
    return ui->slider->isSliderDown() || m_moved || m_reporting;
}

void WidgetSlider::showValue(int value)
{
    const QSignalBlocker blockSlider(ui->slider);
    const QSignalBlocker blockSpin(ui->spinBox);
    const QSignalBlocker blockCombo(ui->comboBox);
    const QSignalBlocker blockSelf(this);
    ui->slider->setValue(value);
    ui->spinBox->setValue(value);
    ui->comboBox->setCurrentIndex(value);
}

bool WidgetSlider::isListMode() const
{
    return ui->spinBox->isHidden();
}

bool WidgetSlider::isIdle() const
{
    const QWidget *focus = QApplication::focusWidget();
    return !operatorOwnsValue() && !m_value.awaitsAnswer() && !m_text.awaitsAnswer() &&
           (focus == nullptr || !isAncestorOf(focus));
}

bool WidgetSlider::eventFilter(QObject *watched, QEvent *event)
{
    // Swallowed but not accepted: the wheel scrolls the panel around the control instead.
    if (event->type() == QEvent::Wheel && (watched == ui->slider || watched == ui->spinBox)) {
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A report's receiver may wait for the sensor while events run, and the panel holding the
// control may be rebuilt meanwhile: the control goes only once its report has returned.
bool WidgetSlider::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete && m_reporting) {
        m_deleteAfterReport = true;
        return true;
    }
    return QWidget::event(event);
}

void WidgetSlider::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

// A press beside the handle may have moved it to the mouse first.
void WidgetSlider::on_slider_sliderPressed()
{
    m_heldStill = !m_moved;
}

void WidgetSlider::on_slider_sliderReleased()
{
    timerSlider.stop();
    endStillGrab();
    report();
}

// The pushes the held handle hid were what the sensor holds; the operator chose nothing since.
void WidgetSlider::endStillGrab()
{
    if (std::exchange(m_heldStill, false))
        showValue(isListMode() ? indexOf(m_text.last()) : m_value.last());
}

void WidgetSlider::on_slider_valueChanged(int value)
{
    m_moved = true;
    m_heldStill = false;
    timerSlider.stop();
    timerSlider.start();
    ui->comboBox->setCurrentIndex(value);
    ui->spinBox->setValue(value);
}

void WidgetSlider::on_spinBox_valueChanged(int value)
{
    if (!isListMode())
        ui->slider->setValue(value);
}

void WidgetSlider::on_spinBox_editingFinished()
{
    if (!isListMode())
        ui->slider->setValue(ui->spinBox->value());
}

void WidgetSlider::on_comboBox_currentIndexChanged(int index)
{
    if (isListMode())
        ui->slider->setValue(index);
}

void WidgetSlider::settleNow()
{
    if (!timerSlider.isActive())
        return;
    timerSlider.stop();
    report();
}

std::optional<int> WidgetSlider::takePending()
{
    if (isListMode() || !(timerSlider.isActive() || ui->slider->isSliderDown()))
        return std::nullopt;
    timerSlider.stop();
    endStillGrab();
    return settledValue(std::exchange(m_moved, false));
}

void WidgetSlider::onTimerSlider()
{
    report();
}

void WidgetSlider::report()
{
    // A report may start within another's request, which keeps the events running.
    const bool outer = std::exchange(m_reporting, true);
    emitReport();
    m_reporting = outer;
    // Not deleteLater(): a second request of it is dropped, the first one having been swallowed.
    if (m_deleteAfterReport && !outer)
        QMetaObject::invokeMethod(
            this, [this] { delete this; }, Qt::QueuedConnection);
}

// A redundant send costs one request; a dropped one costs the operator's change.
void WidgetSlider::emitReport()
{
    const bool moved = std::exchange(m_moved, false);
    if (!isListMode()) {
        if (const std::optional<int> value = settledValue(moved))
            emit valueChanged(*value);
        return;
    }
    // No entry chosen, as when the sensor's text is missing from the list: nothing to send.
    const QString text = ui->comboBox->currentText();
    if (ui->comboBox->currentIndex() < 0 || !m_text.mustSend(text, moved))
        return;
    m_text.sent(text);
    emit textChanged(text);
}

std::optional<int> WidgetSlider::settledValue(bool moved)
{
    const int value = ui->slider->value();
    if (!m_value.mustSend(value, moved))
        return std::nullopt;
    m_value.sent(value);
    return value;
}
