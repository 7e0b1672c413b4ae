// The local date the program judges dates against (a certificate not yet or no longer valid).
#pragma once

#include <QDate>

class AppToday
{
public:
    AppToday() = delete;

    // The system's date, unless a test put another in its place.
    static QDate date();
    // An invalid date goes back to the system's.
    static void setDate(const QDate &date);
};
