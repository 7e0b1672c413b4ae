// A checkable group box that folds to its title bar while unchecked.
#include "ZyHideableGroupBox.h"

#include <QLayout>

// The vertical policy is read once, here, and given back by restoreVerticalPolicy each time the
// box unfolds, because folding forces it to Fixed.
ZyHideableGroupBox::ZyHideableGroupBox(QWidget *parent)
    : QGroupBox(parent), m_savedVerticalPolicy(sizePolicy().verticalPolicy())
{
    connect(&m_resizeTimer, &QTimer::timeout, this, &ZyHideableGroupBox::onTimerResize);
    connect(this, &QGroupBox::toggled, this, &ZyHideableGroupBox::on_toggled);
}

bool ZyHideableGroupBox::isExpanded() const
{
    return m_expanded;
}

int ZyHideableGroupBox::collapsedHeight() const
{
    // The folded height depends only on whether the box is flat.
    return isFlat() ? 15 : 20;
}

void ZyHideableGroupBox::setHeightKeepingWidth(int height)
{
    resize(width(), height);
}

void ZyHideableGroupBox::restoreVerticalPolicy()
{
    setSizePolicy(sizePolicy().horizontalPolicy(), m_savedVerticalPolicy);
}

void ZyHideableGroupBox::invalidateLayouts()
{
    if (layout())
        layout()->invalidate();
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->invalidate();
}

// The state and height are set before setChecked. If the box was checked, the toggled signal runs
// on_toggled, which fixes the policy and restarts the timer. Its first tick finds the height
// already folded and stops.
void ZyHideableGroupBox::collapse()
{
    m_expanded = false;
    setHeightKeepingWidth(collapsedHeight());
    m_resizeTimer.stop();
    setChecked(false);
}

// When the box is shown, it takes its final height at once, with no animation.
void ZyHideableGroupBox::setVisible(bool visible)
{
    QGroupBox::setVisible(visible);
    if (visible)
        setHeightKeepingWidth(m_expanded ? sizeHint().height() : collapsedHeight());
}

// While not expanded, the hint is the current height, so layouts follow each animation step
// instead of jumping to the full height.
QSize ZyHideableGroupBox::sizeHint() const
{
    QSize hint = QGroupBox::sizeHint();
    if (!m_expanded)
        hint.setHeight(height());
    return hint;
}

QSize ZyHideableGroupBox::minimumSizeHint() const
{
    QSize hint = QGroupBox::minimumSizeHint();
    if (!m_expanded)
        hint.setHeight(height());
    return hint;
}

void ZyHideableGroupBox::on_toggled(bool bOn)
{
    // A step of 5000 px makes any fold from an expanded box finish in one tick.
    if (m_expanded)
        m_step = 5000;
    if (bOn) {
        setHeightKeepingWidth(sizeHint().height());
        m_expanded = true;
        restoreVerticalPolicy();
    } else {
        setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        setHeightKeepingWidth(collapsedHeight());
    }
    m_resizeTimer.setSingleShot(false);
    // A repeating zero interval runs one resize step on each pass of the event loop.
    m_resizeTimer.start(0);
    invalidateLayouts();
}

void ZyHideableGroupBox::onTimerResize()
{
    if (isChecked()) {
        const int target = sizeHint().height();
        // For example, at height 20 with a target of 300 and a step of 5000, 20 < 300 - 5000 is
        // false, so the box snaps to 300 and the timer stops.
        if (height() < target - m_step) {
            setHeightKeepingWidth(height() + m_step);
        } else {
            setHeightKeepingWidth(target);
            m_resizeTimer.stop();
            m_expanded = true;
            restoreVerticalPolicy();
        }
    } else {
        m_expanded = false;
        if (height() > collapsedHeight()) {
            setHeightKeepingWidth(qMax(collapsedHeight(), height() - m_step));
        } else {
            setHeightKeepingWidth(collapsedHeight());
            m_resizeTimer.stop();
        }
    }
    invalidateLayouts();
}
