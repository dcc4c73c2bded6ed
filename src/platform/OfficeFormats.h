#pragma once

#include "platform/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace tavorin {

// The regional number, date and time rules of the office's workstation. Texts typed by the staff and
// shown on the boards use the office decimal separator; files exchanged with other programs use '.'.
struct OfficeFormats {
    QChar decimalSeparator = QLatin1Char(',');
    QString timeFormat = QStringLiteral("HH:mm:ss");

    QString money3(Money amount) const { return amount.format(3, decimalSeparator); }
    QString plain(Money amount) const { return amount.plainText(decimalSeparator); }
    std::optional<Money> parseMoney(QStringView text) const { return Money::parse(text, decimalSeparator); }
    // A plain number as the system writes it: shortest, office separator ("100", "0,5").
    QString number(double value) const;

    static QString date(const QDate& day) { return day.toString(QStringLiteral("dd/MM/yyyy")); }
    QString time(const QTime& time) const { return time.toString(timeFormat); }
};

} // namespace tavorin
