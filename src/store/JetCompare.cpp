/*
 * Gives the two orderings of Jet values that the query runner uses: compareJetValues for
 * where-clause tests, which may answer unknown or throw, and orderJetValues for sorting, which
 * never throws. Both first put each value in a family (Null, number, date, text) and hand pairs of
 * one family to compareSameFamily. They differ only when the families differ: compareJetValues
 * converts the text side to the other side's kind and throws a type mismatch when it cannot, while
 * orderJetValues ranks the families by their enum order.
 */
#include "store/JetCompare.h"

#include "store/DbError.h"

namespace tavorin {

namespace {

// In the order that ORDER BY puts them.
enum class Family { Null, Number, Date, Text };

// Tested in this order, so anything not Null, text or date (whole, real or Money) counts as a
// number.
Family familyOf(const FieldValue& v) {
    if (v.isNull()) return Family::Null;
    if (v.isText()) return Family::Text;
    if (std::holds_alternative<QDateTime>(v.variant())) return Family::Date;
    return Family::Number;
}

// Uses only operator<, so it serves __int128, double and QDateTime alike; values where neither is
// less, such as a NaN real, give 0.
template <class T> int sign(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Whole numbers and money as ten-thousandths: exact, and wide enough for any int64 scaled.
__int128 tenThousandths(const FieldValue& v) {
    // Scaling puts a whole number on Money's raw scale: with ten-thousandths, 3 becomes 30000 and
    // equals a Money of 3; __int128 keeps the product from overflowing.
    if (const auto* whole = std::get_if<std::int64_t>(&v.variant())) return __int128(*whole) * Money::kScale;
    return std::get<Money>(v.variant()).raw();
}

int compareNumbers(const FieldValue& a, const FieldValue& b) {
    if (std::holds_alternative<double>(a.variant()) || std::holds_alternative<double>(b.variant()))
        return sign(*a.toDouble(), *b.toDouble());
    return sign(tenThousandths(a), tenThousandths(b));
}

int compareTexts(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Folds any sign QString::compare returns to -1, 0 or 1, so "ABC" and "abc" give 0 and callers
    // can negate the result.
    return (c > 0) - (c < 0);
}

DbError typeMismatch() {
    return DbError(kJetTypeMismatch,
                   QStringLiteral("Type de données incompatible dans l'expression du critère."));
}

// A text as the number it spells: whole when it is, otherwise a real; nullopt when it is no number.
std::optional<FieldValue> textAsNumber(const QString& text) {
    bool ok = false;
    // Trimmed first, so " 42 " reads as the whole number 42 and compares exactly; "4.5" fails here
    // and falls through to the real parse.
    const qlonglong whole = QStringView(text).trimmed().toLongLong(&ok);
    if (ok) return FieldValue(std::int64_t(whole));
    const auto real = FieldValue(text).toDouble();
    if (real) return FieldValue(*real);
    return std::nullopt;
}

int compareSameFamily(Family family, const FieldValue& a, const FieldValue& b) {
    switch (family) {
    case Family::Number:
        return compareNumbers(a, b);
    case Family::Date:
        return sign(std::get<QDateTime>(a.variant()), std::get<QDateTime>(b.variant()));
    case Family::Text:
        return compareTexts(std::get<QString>(a.variant()), std::get<QString>(b.variant()));
    // compareJetValues never brings Nulls here; orderJetValues does for two Nulls, which rank
    // equal.
    case Family::Null:
        break;
    }
    return 0;
}

} // namespace

std::optional<int> compareJetValues(const FieldValue& a, const FieldValue& b) {
    const Family fa = familyOf(a), fb = familyOf(b);
    // Null on either side makes the comparison unknown, as the where clause needs.
    if (fa == Family::Null || fb == Family::Null) return std::nullopt;
    if (fa == fb) return compareSameFamily(fa, a, b);
    // Swapping puts the text on the left so only one set of text conversions is needed, and the
    // result is negated back: 5 against "7" becomes "7" against 5, which gives 1, so -1 is
    // returned.
    if (fb == Family::Text) {
        const auto reversed = compareJetValues(b, a);
        return reversed ? std::optional(-*reversed) : std::nullopt;
    }
    // The families differ, neither is Null and the left is no text, so a number meets a date,
    // which has no common form.
    if (fa != Family::Text) throw typeMismatch();
    const QString& text = std::get<QString>(a.variant());
    if (fb == Family::Number) {
        const auto number = textAsNumber(text);
        if (!number) throw typeMismatch();
        return compareNumbers(*number, b);
    }
    // The only case left is text against date; the text must read as a date-time through
    // toDateTime.
    const auto date = a.toDateTime();
    if (!date) throw typeMismatch();
    return sign(*date, std::get<QDateTime>(b.variant()));
}

int orderJetValues(const FieldValue& a, const FieldValue& b) {
    const Family fa = familyOf(a), fb = familyOf(b);
    if (fa != fb) return sign(int(fa), int(fb));
    return compareSameFamily(fa, a, b);
}

} // namespace tavorin
