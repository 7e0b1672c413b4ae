// The local date the program judges dates against.
#include "AppToday.h"

namespace {
QDate g_date;
}

QDate AppToday::date()
{
    return g_date.isValid() ? g_date : QDate::currentDate();
}

void AppToday::setDate(const QDate &date)
{
    g_date = date;
}
