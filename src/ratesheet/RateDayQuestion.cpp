/*
 * Turns a typed answer into a day, and asks the staff for the rate day with today preset.
 */
#include "ratesheet/RateDayQuestion.h"

#include "platform/Dialogs.h"
#include "platform/OfficeFormats.h"

#include <QRegularExpression>

namespace tavorin {

namespace {

// Two digits pivot at 30: "24" gives 2024 and "85" gives 1985. Three or more digits are the year
// as typed.
int fullYear(const QString& digits) {
    const int year = digits.toInt();
    if (digits.size() > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

} // namespace

std::optional<QDate> dayOfAnswer(QStringView answer) {
    // The backreference \2 makes both separators the same: "5-3-24" matches, "5-3.24" does not.
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4}|\\d{2})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString text = answer.trimmed().toString();
    QDate day;
    if (const auto m = dayFirst.match(text); m.hasMatch())
        day = QDate(fullYear(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt());
    else if (const auto m = yearFirst.match(text); m.hasMatch())
        day = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // QDate rejects impossible days such as 31 February, leaving day invalid, as it also is when
    // neither pattern matched.
    if (!day.isValid() || day == QDate(1899, 12, 30)) return std::nullopt;
    return day;
}

std::optional<QDate> askRateDay(Dialogs& dialogs, const QDate& today) {
    const std::optional<QString> answer =
        dialogs.input(QStringLiteral("Cours de la journée de : "),
                      QStringLiteral("OBRAVEN / Cours de change"), OfficeFormats::date(today));
    if (!answer) return std::nullopt;
    return dayOfAnswer(*answer);
}

} // namespace tavorin
