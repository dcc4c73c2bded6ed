/*
 * Converts a FieldValue holding null, int64, double, text, Money or a date-time into each of those
 * forms, giving nullopt where no value fits. Integers from doubles, text and Money all round half
 * to even. Text is read and written in the C locale without group separators, so stored text reads
 * back the same on every machine. Date-times are written as "yyyy-MM-dd HH:mm:ss" and read from
 * ISO text or a bare date.
 */
#include "store/FieldValue.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace tavorin {

namespace {

// Gathers one lambda per variant alternative into a single visitor for std::visit.
template <class... F> struct Overloaded : F... { using F::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang before 17).
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// Doubles outside this range have no int64 value; the bound itself is exactly 2^63.
constexpr double kInt64Bound = 9223372036854775808.0;

// NaN, infinities and results outside int64 give nullopt; 2.5 gives 2 and 3.5 gives 4.
std::optional<std::int64_t> roundHalfEven(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    // The test is asymmetric because -2^63 is itself a valid int64 while +2^63 is not.
    if (r >= kInt64Bound || r < -kInt64Bound) return std::nullopt;
    return std::int64_t(r);
}

// The C locale, refusing "1,500": the comma is never a mark in stored text.
const QLocale& plainLocale() {
    static const QLocale locale = [] {
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return l;
    }();
    return locale;
}

// Blanks around the number are ignored, and a non-finite result gives nullopt like unparsable
// text.
std::optional<double> textToDouble(const QString& text) {
    bool ok = false;
    const double v = plainLocale().toDouble(QStringView(text).trimmed(), &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Division truncates toward zero, so the remainder carries raw's sign. For example, 2.5 gives q=2
// and r=half, and q is even so it stays 2. For -3.5, q=-3 and r=-half, and q is odd so it becomes
// -4.
std::int64_t moneyToInteger(Money m) {
    const std::int64_t raw = m.raw();
    std::int64_t q = raw / Money::kScale;
    std::int64_t r = raw % Money::kScale; // same sign as raw
    const std::int64_t half = Money::kScale / 2;
    if (r > half || (r == half && q % 2 != 0))
        ++q;
    else if (r < -half || (r == -half && q % 2 != 0))
        --q;
    return q;
}

} // namespace

// Text is first read as a whole integer, so large values keep every digit. Only when that fails is
// it read as a decimal and rounded, so " 7.5 " gives 8.
std::optional<std::int64_t> FieldValue::toInteger() const {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<std::int64_t> { return std::nullopt; },
                          [](std::int64_t v) -> std::optional<std::int64_t> { return v; },
                          [](double v) { return roundHalfEven(v); },
                          [](const QString& v) -> std::optional<std::int64_t> {
                              bool ok = false;
                              const qlonglong i = QStringView(v).trimmed().toLongLong(&ok);
                              if (ok) return i;
                              const auto d = textToDouble(v);
                              return d ? roundHalfEven(*d) : std::nullopt;
                          },
                          [](Money v) -> std::optional<std::int64_t> { return moneyToInteger(v); },
                          [](const QDateTime&) -> std::optional<std::int64_t> { return std::nullopt; },
                      },
                      v_);
}

std::optional<double> FieldValue::toDouble() const {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<double> { return std::nullopt; },
                          [](std::int64_t v) -> std::optional<double> { return double(v); },
                          [](double v) -> std::optional<double> { return v; },
                          [](const QString& v) { return textToDouble(v); },
                          [](Money v) -> std::optional<double> { return v.toDouble(); },
                          [](const QDateTime&) -> std::optional<double> { return std::nullopt; },
                      },
                      v_);
}

// Text is parsed with '.' as its separator, the form toText writes Money in, whatever the
// machine's locale.
std::optional<Money> FieldValue::toMoney() const {
    // This is the largest whole number of units whose raw value still fits in int64; ints and
    // doubles beyond it have no Money.
    constexpr std::int64_t maxUnits = std::numeric_limits<std::int64_t>::max() / Money::kScale;
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<Money> { return std::nullopt; },
                          [](std::int64_t v) -> std::optional<Money> {
                              if (v > maxUnits || v < -maxUnits) return std::nullopt;
                              return Money::fromUnits(v);
                          },
                          [](double v) -> std::optional<Money> {
                              if (!std::isfinite(v) || std::fabs(v) >= double(maxUnits)) return std::nullopt;
                              return Money::fromDouble(v);
                          },
                          [](const QString& v) { return Money::parse(v, QLatin1Char('.')); },
                          [](Money v) -> std::optional<Money> { return v; },
                          [](const QDateTime&) -> std::optional<Money> { return std::nullopt; },
                      },
                      v_);
}

// A stored but invalid QDateTime gives nullopt; numbers and Money have no date form.
std::optional<QDateTime> FieldValue::toDateTime() const {
    if (const auto* dt = std::get_if<QDateTime>(&v_))
        return dt->isValid() ? std::optional(*dt) : std::nullopt;
    const auto* text = std::get_if<QString>(&v_);
    if (!text) return std::nullopt;
    const QString t = text->trimmed();
    // Stored as "yyyy-MM-dd HH:mm:ss"; a bare date and the 'T' separator are read as well.
    QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
    // Text holding no time is read as a date alone and placed at midnight.
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    return dt.isValid() ? std::optional(dt) : std::nullopt;
}

// Doubles are written in fixed notation in the shortest form that reads back as the same value;
// null gives an empty string.
QString FieldValue::toText() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return QString(); },
            [](std::int64_t v) { return QString::number(v); },
            [](double v) { return plainLocale().toString(v, 'f', QLocale::FloatingPointShortest); },
            [](const QString& v) { return v; },
            [](Money v) { return v.plainText(QLatin1Char('.')); },
            [](const QDateTime& v) { return v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); },
        },
        v_);
}

} // namespace tavorin
