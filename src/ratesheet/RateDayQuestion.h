#pragma once

#include <QDate>
#include <QStringView>

#include <optional>

namespace tavorin {

class Dialogs;

// The day a typed answer names: day, month and year separated by "/", "-" or "." (15/03/2024,
// 5-3-24), or year-month-day (2024-03-15). Two-digit years 00 to 29 are 2000 to 2029, 30 to 99 are
// 1930 to 1999. None for anything else, and for the zero date 30/12/1899, which names no day.
std::optional<QDate> dayOfAnswer(QStringView answer);

// Asks "Cours de la journée de : " under "OBRAVEN / Cours de change" with `today` as the default
// answer, and reads the answer. None when it is cancelled, empty or no date: the loadings then end
// without a word.
std::optional<QDate> askRateDay(Dialogs& dialogs, const QDate& today);

} // namespace tavorin
