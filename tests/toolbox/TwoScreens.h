// Two screens: windows that must stay where they are put are tested offscreen under a second
// screen left of and above the first, of another size, with and without window frames (screen
// configurations in tests/common/screens); those tests skip under any other screens.
#pragma once

#include "WaitUntil.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.width() << "x" << rect.height() << " at " << rect.x() << "," << rect.y();
}

// The screen beside the primary one; null under one screen.
inline QScreen *otherScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return screens.size() > 1 ? screens.at(1) : nullptr;
}

// Waits until the window system shows the window where the widget says it is.
inline bool settled(QWidget &window)
{
    return waitUntil([&window] {
        const QWindow *handle = window.windowHandle();
        return handle != nullptr && handle->isExposed() && handle->geometry() == window.geometry();
    });
}

// Drops the shown window's frame there as the operator's hand does, through the window system,
// and waits until the widget is told; where it landed.
inline QRect dropped(QWidget &window, const QPoint &frameTopLeft)
{
    window.windowHandle()->setFramePosition(frameTopLeft);
    EXPECT_TRUE(waitUntil([&] { return window.frameGeometry().topLeft() == frameTopLeft; }));
    EXPECT_TRUE(settled(window));
    return window.frameGeometry();
}
