#pragma once

#include <QString>

namespace tavorin {

class FieldValue;

// The text forms the kiosk page is filled with.

// A JSON number with exactly four decimals and the decimal point: 10.5 -> 10.5000, -3 -> -3.0000.
// A Null or anything that is no number gives 0.
QString JsonNumber(const FieldValue& value);

// The value's text; the empty text for a Null.
QString NzText(const FieldValue& value);

// Text for use inside a JSON string: backslash and double quote escaped, every line break (CR LF, CR,
// LF) as \n, other control characters, unpaired surrogates and U+FEFF as \uXXXX and '<' as \u003c, so
// that the text is valid JSON, decodes to itself and cannot end the page's script block.
QString JsonEscape(const QString& text);

// Text for use in HTML text and attribute values: & < > " and ' as character references.
QString HtmlEscape(const QString& text);

} // namespace tavorin
