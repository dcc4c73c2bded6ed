#pragma once

#include "ratesheet/SheetWindow.h"
#include "startup/Edition.h"

#include <QChar>
#include <QStringView>

#include <optional>

namespace tavorin {

// What a typed character becomes in a numeric field: the character to insert, or nothing when it is
// discarded. Digits pass; "." or "," (or the separator itself) becomes the decimal separator unless the
// text already holds one; with `allowMinus`, "-" passes unless the text already holds one. Everything
// else is discarded, control characters (Backspace) included; the field can still be
// emptied with Delete, which is no typed character. The caret position is never looked at.
std::optional<QChar> filterKey(QChar key, QStringView currentText, bool allowMinus,
                               QChar decimalSeparator = QLatin1Char(','));

// The longest text a number field holds: room for any amount the money type keeps, with its decimals,
// and a person's stray zeros. Beyond it typing is refused, so each key costs the same however long one
// types (the field is laid out again at each key).
constexpr int kMaxNumberFieldLength = 32;

enum class FieldFilter {
    None,           // the key is inserted as typed
    Digits,         // filterKey without minus
    DigitsAndMinus, // filterKey with minus
};

// The filter of a rate-sheet control (`tac`, `tvent`, `coupu`…) on a window of a build. Controls the
// window does not have, and those without a filter, get FieldFilter::None.
FieldFilter fieldFilter(QStringView control, SheetWindow window, Edition edition);

// filterKey as the field's filter asks, the key unchanged for FieldFilter::None.
std::optional<QChar> filterFieldKey(FieldFilter filter, QChar key, QStringView currentText,
                                    QChar decimalSeparator = QLatin1Char(','));

} // namespace tavorin
