/*
 * Feeds decodeJetFixed the raw bytes of single fixed-width values and compares the FieldValue it
 * returns with the value the engine means. The helpers lay a value out little-endian, copying a
 * double's or float's bits into an integer first. Each case pairs a column type and bytes with the
 * expected result, including the cases that must come back Null.
 */
#include "store/JetValues.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace tavorin {
namespace {

// The bytes of a value as the engine lays it in a row: little-endian.
template <class T> QByteArray littleEndian(T value) {
    QByteArray bytes(sizeof(T), '\0');
    // qToLittleEndian writes the bytes in little-endian order whatever the host's own order is.
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray doubleBytes(double value) {
    quint64 bits;
    // memcpy takes the double's bit pattern as an integer without converting its value.
    std::memcpy(&bits, &value, sizeof bits);
    return littleEndian(bits);
}

QByteArray singleBytes(float value) {
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return littleEndian(bits);
}

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

struct FixedCase {
    const char* what;
    JetType type;
    QByteArray bytes;
    FieldValue expected;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.what;
}

class JetFixedValue : public testing::TestWithParam<FixedCase> {};

TEST_P(JetFixedValue, ReadsAsTheEngineMeansIt) {
    const FixedCase& c = GetParam();
    const FieldValue got = decodeJetFixed(c.type, c.bytes);
    EXPECT_EQ(got, c.expected) << "got " << got.toText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Values, JetFixedValue,
    testing::Values(
        FixedCase{"byte is unsigned", JetType::Byte, QByteArray(1, char(0xF0)), FieldValue(240)},
        FixedCase{"integer is signed 16 bits", JetType::Integer, littleEndian<qint16>(-2), FieldValue(-2)},
        FixedCase{"long", JetType::Long, littleEndian<qint32>(-123456789), FieldValue(-123456789)},
        FixedCase{"currency keeps four decimals", JetType::Currency, littleEndian<qint64>(108234),
                  FieldValue(Money::fromRaw(108234))},
        FixedCase{"negative currency", JetType::Currency, littleEndian<qint64>(-12345),
                  FieldValue(Money::fromRaw(-12345))},
        FixedCase{"currency beyond a double's exact range", JetType::Currency,
                  littleEndian<qint64>(922337203685477580), FieldValue(Money::fromRaw(922337203685477580))},
        FixedCase{"double", JetType::Double, doubleBytes(10.8234), FieldValue(10.8234)},
        FixedCase{"single as shown, not as widened", JetType::Single, singleBytes(0.1f), FieldValue(0.1)},
        FixedCase{"single whole", JetType::Single, singleBytes(-3.0f), FieldValue(-3.0)},
        FixedCase{"day zero", JetType::DateTime, doubleBytes(0.0), FieldValue(at(1899, 12, 30))},
        FixedCase{"day and a half", JetType::DateTime, doubleBytes(1.5), FieldValue(at(1899, 12, 31, 12))},
        FixedCase{"recent date and time", JetType::DateTime, doubleBytes(45000.75),
                  FieldValue(at(2023, 3, 15, 18))},
        // Before 1899-12-30 the time still counts forward from the date: -1.25 is the 29th at 6:00.
        FixedCase{"negative date", JetType::DateTime, doubleBytes(-1.25), FieldValue(at(1899, 12, 29, 6))},
        FixedCase{"time only", JetType::DateTime, doubleBytes(-0.5), FieldValue(at(1899, 12, 30, 12))},
        FixedCase{"rounded to the second", JetType::DateTime, doubleBytes(45000.0 + 3661.4 / 86400),
                  FieldValue(at(2023, 3, 15, 1, 1, 1))},
        FixedCase{"rounding up to midnight is the next day", JetType::DateTime,
                  doubleBytes(45000.0 + 86399.7 / 86400), FieldValue(at(2023, 3, 16))},
        FixedCase{"last day of the engine's range", JetType::DateTime, doubleBytes(2958465.5),
                  FieldValue(at(9999, 12, 31, 12))},
        FixedCase{"first day of the engine's range", JetType::DateTime, doubleBytes(-657434.0),
                  FieldValue(at(100, 1, 1))},
        FixedCase{"beyond the range is no date", JetType::DateTime, doubleBytes(2958466.0), FieldValue()},
        FixedCase{"before the range is no date", JetType::DateTime, doubleBytes(-657435.0), FieldValue()},
        FixedCase{"not a number is no date", JetType::DateTime, doubleBytes(std::nan("")), FieldValue()},
        FixedCase{"too short for a currency", JetType::Currency, QByteArray(7, '\1'), FieldValue()},
        FixedCase{"too short for a long", JetType::Long, QByteArray(3, '\1'), FieldValue()},
        FixedCase{"text is no fixed value", JetType::Text, QByteArray("abcd"), FieldValue()}));

} // namespace
} // namespace tavorin
