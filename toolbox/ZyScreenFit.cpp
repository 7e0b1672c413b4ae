// Keeps windows within the available area of their screen.
#include "ZyScreenFit.h"

#include "ZyScrollArea.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Inside [low, high - length]; the low edge wins when the length does not fit.
int within(int at, int length, int low, int high)
{
    return std::max(low, std::min(at, high - length));
}

const QWidget *parentWindow(const QWidget *window)
{
    return window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
}

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The decorations around the window. Before it shows, the platform may not tell them yet: those of
// its parent's window or of another shown window, which it will likely get as well; without one,
// the style's measure of a title bar and a border.
QMargins frameMargins(const QWidget *window)
{
    QWidgetList candidates{const_cast<QWidget *>(window)};
    if (const QWidget *parent = parentWindow(window))
        candidates << const_cast<QWidget *>(parent);
    candidates << QApplication::topLevelWidgets();
    for (const QWidget *candidate : std::as_const(candidates))
        if (candidate->isVisible() && !marginsOf(candidate).isNull())
            return marginsOf(candidate);
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border, border, border};
}

} // namespace

QRect ZyScreenFit::placed(const QRect &frame, const QSize &minimum, const QRect &available)
{
    const QSize size = frame.size().boundedTo(available.size()).expandedTo(minimum);
    const int x = within(frame.x(), size.width(), available.left(), available.left() + available.width());
    const int y = within(frame.y(), size.height(), available.top(), available.top() + available.height());
    return QRect(QPoint(x, y), size);
}

ZyScreenFit::Beside ZyScreenFit::beside(const QRect &frame, int panelWidth, const QRect &available)
{
    const int areaRight = available.left() + available.width();
    const int frameRight = frame.x() + frame.width();
    const int rightRoom = areaRight - frameRight;
    const int leftRoom = frame.x() - available.left();
    if (rightRoom >= panelWidth)
        return {0, frameRight};
    if (leftRoom >= panelWidth)
        return {0, frame.x() - panelWidth};
    if (frame.width() + panelWidth <= available.width()) {
        const int shift = areaRight - panelWidth - frameRight;
        return {shift, frameRight + shift};
    }
    if (rightRoom >= leftRoom)
        return {0, areaRight - panelWidth};
    return {0, available.left()};
}

QRect ZyScreenFit::availableArea(const QWidget *window)
{
    const QWidget *parent = parentWindow(window);
    QScreen *screen = parent != nullptr ? parent->screen() : window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void ZyScreenFit::fit(QWidget *window)
{
    const QRect available = availableArea(window);
    if (available.isEmpty() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins margins = frameMargins(window);
    QRect frame = window->geometry().marginsAdded(margins);
    // A body that scrolls would rather show whole.
    if (window->findChild<ZyScrollArea *>() != nullptr)
        frame.setSize(frame.size().expandedTo(window->sizeHint().grownBy(margins)));
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QWidget *parent = parentWindow(window);
        frame.moveCenter(parent != nullptr ? parent->frameGeometry().center() : available.center());
    }
    const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(margins);
    const QRect place = placed(frame, minimum, available);
    window->resize(place.size().shrunkBy(margins));
    window->move(place.topLeft());
}
