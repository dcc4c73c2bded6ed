#include "market/QuoteTime.h"

namespace tavorin {

namespace {

// "2025-09-05 12:35:02", read by hand: the service sends one per quote and a formatted parse of
// thousands of them would cost more than the pricing itself.
QDateTime fixedFormatTime(const QString& tm) {
    if (tm.size() != 19 || tm[4] != QLatin1Char('-') || tm[7] != QLatin1Char('-') ||
        tm[10] != QLatin1Char(' ') || tm[13] != QLatin1Char(':') || tm[16] != QLatin1Char(':'))
        return {};
    const auto part = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            if (!tm[i].isDigit() || tm[i].unicode() > '9') return -1;
            value = value * 10 + (tm[i].unicode() - '0');
        }
        return value;
    };
    const int year = part(0, 4);
    // A year that is no digits is no year: -1 would be a valid date, in the year before year 1.
    if (year < 0) return {};
    const QDate day(year, part(5, 2), part(8, 2));
    const QTime time(part(11, 2), part(14, 2), part(17, 2));
    return day.isValid() && time.isValid() ? QDateTime(day, time) : QDateTime();
}

} // namespace

QDateTime quoteTimeOf(const QString& tm) {
    const QDateTime when = fixedFormatTime(tm);
    return when.isValid() ? when : QDateTime::fromString(tm, Qt::ISODate);
}

} // namespace tavorin
