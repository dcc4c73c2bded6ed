/*
 * Decodes the fixed-size values stored in a row's bytes and turns the engine's day numbers into
 * date-times. Multi-byte values are read little-endian straight from the byte view and
 * floating-point bits are copied into a float or double; a DateTime goes through jetDateTime,
 * whose invalid result becomes Null.
 */
#include "store/JetValues.h"

#include <QtEndian>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace tavorin {

namespace {

// The engine's own range of dates: 100-01-01 to 9999-12-31.
constexpr double kFirstDay = -657434.0;
constexpr double kLastDay = 2958465.0;
constexpr qint64 kSecondsPerDay = 86400;

// Reads sizeof(T) bytes from the start of the view; callers check the length first.
template <class T> T little(QByteArrayView bytes) {
    return qFromLittleEndian<T>(bytes.data());
}

double toDouble(quint64 bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

float toFloat(quint32 bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A single as the engine shows it: 0.1f is 0.1, not the double 0.100000001490116.
double singleAsShown(float value) {
    if (!std::isfinite(value)) return double(value);
    std::array<char, 32> text{};
    // to_chars without a format gives the shortest text that reads back as the same float; parsing
    // that as a double yields the shown value, "0.1" giving 0.1.
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc()) return double(value);
    double shown = 0;
    std::from_chars(text.data(), end, shown);
    return shown;
}

} // namespace

QDateTime jetDateTime(double days) {
    // A coarse check that lets through up to a day either side of the range; the year check after
    // conversion catches the rest.
    if (!std::isfinite(days) || days <= kFirstDay - 1 || days >= kLastDay + 1) return {};
    const double whole = std::trunc(days);
    // Whole seconds, as the engine shows its dates; a time that rounds up to midnight is the next day.
    const qint64 seconds = std::llround(std::fabs(days - whole) * double(kSecondsPerDay));
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole) + seconds / kSecondsPerDay);
    // Rejects a carry or an upper edge that lands past 9999-12-31.
    if (!date.isValid() || date.year() > 9999) return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(seconds % kSecondsPerDay) * 1000));
}

FieldValue decodeJetFixed(JetType type, QByteArrayView bytes) {
    const auto needs = [&](qsizetype size) { return bytes.size() >= size; };
    switch (type) {
    case JetType::Byte:
        // Unsigned, so 0 to 255.
        if (needs(1)) return FieldValue(std::int64_t(quint8(bytes[0])));
        break;
    case JetType::Integer:
        if (needs(2)) return FieldValue(std::int64_t(little<qint16>(bytes)));
        break;
    case JetType::Long:
        if (needs(4)) return FieldValue(std::int64_t(little<qint32>(bytes)));
        break;
    case JetType::Currency:
        if (needs(8)) return FieldValue(Money::fromRaw(little<qint64>(bytes)));
        break;
    case JetType::Single:
        if (needs(4)) return FieldValue(singleAsShown(toFloat(little<quint32>(bytes))));
        break;
    case JetType::Double:
        if (needs(8)) return FieldValue(toDouble(little<quint64>(bytes)));
        break;
    case JetType::DateTime:
        if (needs(8)) {
            const QDateTime dt = jetDateTime(toDouble(little<quint64>(bytes)));
            if (dt.isValid()) return FieldValue(dt);
        }
        break;
    // Boolean, Text, Memo, Decimal, Guid and Binary are not decoded here and come back Null.
    default:
        break;
    }
    return FieldValue();
}

} // namespace tavorin
