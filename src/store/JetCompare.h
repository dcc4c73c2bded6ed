#pragma once

#include "store/FieldValue.h"

#include <optional>

namespace tavorin {

// The engine's number for values that have no common type in a comparison.
constexpr int kJetTypeMismatch = 3464;

// Compares as the desktop engine does in a where clause: texts without regard to case, numbers of any
// kind (whole, real, money) by value, exactly unless one is a real; dates by time. A text met with a
// number is read as a number, a text met with a date as a date. nullopt when either side is Null.
// Throws DbError 3464 when the two have no common form.
std::optional<int> compareJetValues(const FieldValue& a, const FieldValue& b);

// The order of ORDER BY, which never fails: Null first, then numbers, dates and texts, each among its
// own kind as above.
int orderJetValues(const FieldValue& a, const FieldValue& b);

} // namespace tavorin
