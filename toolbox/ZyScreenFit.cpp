// Keeps windows within the available area of their screen.
#include "ZyScreenFit.h"

#include "ZyScrollArea.h"

#include <QApplication>
#include <QDataStream>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

const char *const kSavedMargins = "zyScreenFitSavedMargins";

// Inside [low, high - length]; the low edge wins when the length does not fit.
int within(int at, int length, int low, int high)
{
    return std::max(low, std::min(at, high - length));
}

const QWidget *parentWindow(const QWidget *window)
{
    return window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
}

QMargins between(const QRect &frame, const QRect &inner)
{
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QMargins marginsOf(const QWidget *window)
{
    return between(window->frameGeometry(), window->geometry());
}

// A shown window that the platform decorates: its frame tells what others will get.
bool framedAndShown(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return window->isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
           !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// Whether the window has a frame of its own, shown now or before.
bool hasFrame(const QWidget *window)
{
    return window->isVisible() || (window->testAttribute(Qt::WA_WState_Created) && !marginsOf(window).isNull());
}

// Before the window has a frame: those of its parent's window or another shown window, which it will
// likely get as well; without one, the style's measure of a title bar and a border.
QMargins guessedMargins(const QWidget *window)
{
    QWidgetList candidates;
    if (const QWidget *parent = parentWindow(window))
        candidates << const_cast<QWidget *>(parent);
    candidates << QApplication::topLevelWidgets();
    for (const QWidget *candidate : std::as_const(candidates))
        if (candidate != window && framedAndShown(candidate))
            return marginsOf(candidate);
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return {border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + border, border, border};
}

// The decorations around the window: its own once it has a frame, else those of its saved frame,
// else a guess.
QMargins frameMargins(const QWidget *window)
{
    if (hasFrame(window))
        return marginsOf(window);
    const QVariant saved = window->property(kSavedMargins);
    return saved.canConvert<QMargins>() ? saved.value<QMargins>() : guessedMargins(window);
}

// Where a window must be placed before it has a frame, the larger of what it had and the guess: a
// geometry saved before its window had a frame tells none.
QMargins placingMargins(const QWidget *window)
{
    if (hasFrame(window))
        return marginsOf(window);
    const QMargins had = frameMargins(window);
    const QMargins guess = guessedMargins(window);
    return {std::max(had.left(), guess.left()), std::max(had.top(), guess.top()), std::max(had.right(), guess.right()),
            std::max(had.bottom(), guess.bottom())};
}

// The screen holding the largest part of the frame; null when none holds any.
QScreen *holding(const QRect &frame, const QList<QScreen *> &screens)
{
    QScreen *best = nullptr;
    qint64 bestArea = 0;
    for (QScreen *screen : screens) {
        const QRect common = frame & screen->geometry();
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

// Where a window goes when its place tells nothing: its parent's screen, else its own, else the
// primary one; only screens of the list.
QScreen *fallbackScreen(const QWidget *window, const QList<QScreen *> &screens)
{
    const QWidget *parent = parentWindow(window);
    for (QScreen *screen :
         {parent != nullptr ? parent->screen() : nullptr, window->screen(), QGuiApplication::primaryScreen()})
        if (screen != nullptr && screens.contains(screen))
            return screen;
    return screens.value(0);
}

// Whether the whole frame lies within the screens' available areas.
bool withinScreens(const QRect &frame, const QList<QScreen *> &screens)
{
    QRegion outside(frame);
    for (const QScreen *screen : screens)
        outside -= screen->availableGeometry();
    return outside.isEmpty();
}

// The window's frame with those decorations: at its position, or centred over its parent's window
// (its screen without one) when not placed yet; grown to its size hint when its body scrolls.
QRect frameOf(const QWidget *window, const QMargins &margins, const QList<QScreen *> &screens)
{
    QRect frame(window->pos(), window->size().grownBy(margins));
    // A body that scrolls would rather show whole.
    if (window->findChild<ZyScrollArea *>() != nullptr)
        frame.setSize(frame.size().expandedTo(window->sizeHint().grownBy(margins)));
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QWidget *parent = parentWindow(window);
        frame.moveCenter(parent != nullptr ? parent->frameGeometry().center()
                                           : fallbackScreen(window, screens)->availableGeometry().center());
    }
    return frame;
}

void fitAmong(QWidget *window, const QList<QScreen *> &screens)
{
    if (screens.isEmpty() || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const bool placedAlready = window->testAttribute(Qt::WA_Moved);
    QMargins margins = frameMargins(window);
    QRect frame = frameOf(window, margins, screens);
    // Where the operator or a saved geometry put it, the window stays while it can be seen whole.
    if (!placedAlready || !withinScreens(frame, screens)) {
        margins = placingMargins(window);
        frame = frameOf(window, margins, screens);
        QScreen *screen = holding(frame, screens);
        if (screen == nullptr)
            screen = fallbackScreen(window, screens);
        const QSize minimum = window->minimumSize().expandedTo(window->minimumSizeHint()).grownBy(margins);
        frame = ZyScreenFit::placed(frame, minimum, screen->availableGeometry());
    }
    if (frame.size().shrunkBy(margins) != window->size())
        window->resize(frame.size().shrunkBy(margins));
    if (!placedAlready || frame.topLeft() != window->pos())
        window->move(frame.topLeft());
}

// The windows fitted so far, fitted again while shown when a screen goes away or its area changes.
class Watch : public QObject
{
public:
    explicit Watch(QObject *parent) : QObject(parent)
    {
        setObjectName(QStringLiteral("zyScreenFitWatch"));
        for (QScreen *screen : QGuiApplication::screens())
            follow(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, &Watch::follow);
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](QScreen *gone) { refit(gone); });
    }

    void add(QWidget *window)
    {
        windows.removeAll(QPointer<QWidget>());
        if (!windows.contains(window))
            windows.append(window);
    }

private:
    void follow(QScreen *screen)
    {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { refit(nullptr); });
    }

    // The screen going away is still listed while its removal is told.
    void refit(QScreen *gone)
    {
        QList<QScreen *> screens = QGuiApplication::screens();
        screens.removeAll(gone);
        const QList<QPointer<QWidget>> shown = windows;
        for (const QPointer<QWidget> &window : shown)
            if (window != nullptr && window->isVisible())
                fitAmong(window, screens);
    }

    QList<QPointer<QWidget>> windows;
};

void watch(QWidget *window)
{
    auto *found = qGuiApp->findChild<Watch *>(QStringLiteral("zyScreenFitWatch"), Qt::FindDirectChildrenOnly);
    (found != nullptr ? found : new Watch(qGuiApp))->add(window);
}

} // namespace

QRect ZyScreenFit::placed(const QRect &frame, const QSize &minimum, const QRect &available)
{
    const QSize size = frame.size().boundedTo(available.size()).expandedTo(minimum);
    const int x = within(frame.x(), size.width(), available.left(), available.left() + available.width());
    const int y = within(frame.y(), size.height(), available.top(), available.top() + available.height());
    return QRect(QPoint(x, y), size);
}

ZyScreenFit::Beside ZyScreenFit::beside(const QRect &frame, int panelWidth, const QRect &available, Frame frameMoves)
{
    const int areaRight = available.left() + available.width();
    const int frameRight = frame.x() + frame.width();
    const int rightRoom = areaRight - frameRight;
    const int leftRoom = frame.x() - available.left();
    if (rightRoom >= panelWidth)
        return {0, frameRight};
    if (leftRoom >= panelWidth)
        return {0, frame.x() - panelWidth};
    if (frameMoves == Frame::MayMove && frame.width() + panelWidth <= available.width()) {
        const int shift = areaRight - panelWidth - frameRight;
        return {shift, frameRight + shift};
    }
    if (rightRoom >= leftRoom)
        return {0, areaRight - panelWidth};
    return {0, available.left()};
}

QRect ZyScreenFit::availableArea(const QWidget *window)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *screen = window->testAttribute(Qt::WA_Moved) || window->isVisible()
                          ? holding(window->frameGeometry(), screens)
                          : nullptr;
    if (screen == nullptr)
        screen = fallbackScreen(window, screens);
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

void ZyScreenFit::fit(QWidget *window)
{
    watch(window);
    fitAmong(window, QGuiApplication::screens());
}

bool ZyScreenFit::restoreGeometry(QWidget *window, const QByteArray &geometry)
{
    // QWidget::saveGeometry's opening: a magic number, its version, the frame, the inner geometry,
    // the screen's number and whether the window was maximised or full screen.
    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect inner;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> magic >> major >> minor >> frame >> inner >> screenNumber >> maximized >> fullScreen;
    const bool normal = stream.status() == QDataStream::Ok && magic == 0x1D9D0CB && maximized == 0 && fullScreen == 0 &&
                        inner.isValid() && frame.contains(inner);
    if (!window->restoreGeometry(geometry))
        return false;
    if (normal) {
        window->setProperty(kSavedMargins, QVariant::fromValue(between(frame, inner)));
        // Qt keeps a window within the screen of the number saved, which need not be the one it lay on.
        if (withinScreens(frame, QGuiApplication::screens())) {
            window->move(frame.topLeft());
            window->resize(inner.size());
        }
    }
    return true;
}
