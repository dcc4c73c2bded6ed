#pragma once

#include "platform/Form.h"

#include <QColor>

namespace tavorin {

// 00BBGGRR, as the form model holds colours.
inline QColor toQColor(Color c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
inline Color fromQColor(const QColor& c) {
    return Color(c.red()) | (Color(c.green()) << 8) | (Color(c.blue()) << 16);
}

} // namespace tavorin
