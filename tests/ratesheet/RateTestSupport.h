#pragma once

#include "platform/Money.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace tavorin {

// An amount written as the staff type it; a typo in a table fails the test rather than reading as 0.
inline Money amount(const char* text) {
    const std::optional<Money> parsed = Money::parse(QString::fromUtf8(text), QLatin1Char(','));
    EXPECT_TRUE(parsed.has_value()) << "not an amount in the test table: " << text;
    return parsed.value_or(Money());
}

inline void PrintTo(const Money& value, std::ostream* os) {
    *os << value.plainText(QLatin1Char(',')).toStdString();
}

} // namespace tavorin

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
