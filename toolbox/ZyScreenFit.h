// Keeps windows within the available area of their screen: a laptop's screen is smaller than the
// one the windows were designed on, and its operator may not know that a window can be moved.
// A window stays on the screen it is on, and where the operator put it, as long as it fits there.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

class QWidget;

namespace ZyScreenFit {

// The frame (decorations included) within the available area: its size kept where it fits, else
// cut down to the area but never below the minimum, then moved inside. A frame larger than the
// area even at its minimum keeps its top-left corner in the area, where the title and menus are.
QRect placed(const QRect &frame, const QSize &minimum, const QRect &available);

// Where a panel of that width goes beside the frame: at its right where the area has room, else at
// its left where that side has room. With room on neither side, the frame moves aside by shift
// when the two fit side by side and it may move; else the panel stays in the area on the side with
// more room, over the frame's edge.
struct Beside {
    int shift; // the frame's horizontal move first
    int x;     // the panel's left edge, the frame moved
};
enum class Frame { MayMove, Stays };
Beside beside(const QRect &frame, int panelWidth, const QRect &available, Frame frameMoves = Frame::MayMove);

// Resizes and moves the top-level widget before it shows, or when its screen goes away or
// shrinks while it is shown. A window not placed yet is centred over its parent's window (its
// screen without one); one holding a ZyScrollArea grows to its size hint first. A window that
// lies within the screens' areas is left as it is; another is placed on the screen holding most
// of it, else its parent's, else the primary one. A maximised or full-screen window is left to
// the platform.
void fit(QWidget *window);

// The available area of the screen the top-level widget is on or will open on; empty without a
// screen.
QRect availableArea(const QWidget *window);

// QWidget::restoreGeometry, the saved frame put back exactly where it lies within the screens, on
// whichever screen; its decorations are kept for the fit to measure the window with until it has a
// frame of its own, so that a saved place that fits stays exact.
bool restoreGeometry(QWidget *window, const QByteArray &geometry);

} // namespace ZyScreenFit
