// Texts that come from a sensor, a file or the operator are shown as they are written: markup
// in them is never rendered.
#pragma once

#include <QString>

class QLabel;

class ZyPlainText
{
public:
    ZyPlainText() = delete;

    // The label shows the text as plain text.
    static void show(QLabel *label, const QString &text);
    // A tool tip that shows the text as it is written.
    static QString toolTip(const QString &text);
};
