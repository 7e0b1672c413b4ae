// The laptop screens every window must fit (1366x768, and full HD at 150 %: 1280x720). Their tests
// run offscreen under one of them, given by a screen configuration file (tests/common/screens),
// and skip under any other screen.
#pragma once

#include "TestPictures.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline QRect laptopArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

inline bool onLaptopScreen()
{
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    return size == QSize(1366, 768) || size == QSize(1280, 720);
}

// Pictures are kept at one size only: both would show the same.
inline bool picturedScreen()
{
    return QGuiApplication::primaryScreen()->geometry().size() == QSize(1366, 768);
}

inline std::string rectText(const QRect &rect)
{
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " + std::to_string(rect.x()) +
           "," + std::to_string(rect.y());
}

// Where the shown window leaves the screen or its button boxes leave the window; empty when all
// is within reach.
inline std::vector<std::string> offScreen(QWidget &window, const std::string &name)
{
    std::vector<std::string> faults;
    const QRect area = laptopArea();
    if (!area.contains(window.frameGeometry()))
        faults.push_back(name + " opens at " + rectText(window.frameGeometry()) + " on a screen of " + rectText(area));
    for (QDialogButtonBox *box : window.findChildren<QDialogButtonBox *>()) {
        if (!box->isVisible())
            continue;
        const QRect inWindow(box->mapTo(&window, QPoint()), box->size());
        if (!window.rect().contains(inWindow))
            faults.push_back(name + ": its buttons lie at " + rectText(inWindow) + " outside the window's " +
                             rectText(window.rect()));
    }
    return faults;
}

// A name fit for a picture's file.
inline QString pictureName(const std::string &name)
{
    QString text = QString::fromStdString(name);
    for (QChar &c : text)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    return text;
}
