// Keeps windows within the available area of their screen: a laptop's screen is smaller than the
// one the windows were designed on, and its operator may not know that a window can be moved.
#pragma once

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
// when the two fit side by side; else the panel stays in the area on the side with more room,
// over the frame's edge.
struct Beside {
    int shift; // the frame's horizontal move first
    int x;     // the panel's left edge, the frame moved
};
Beside beside(const QRect &frame, int panelWidth, const QRect &available);

// Resizes and moves the top-level widget before it shows: a window not placed yet is centred over
// its parent's window (the screen without one); one holding a ZyScrollArea grows to its size hint
// first; then placed on the screen it will show on. A maximised or full-screen window is left to
// the platform.
void fit(QWidget *window);

// The available area of the screen the top-level widget shows on (its parent's window's screen
// while it has none); empty without a screen.
QRect availableArea(const QWidget *window);

} // namespace ZyScreenFit
