#pragma once

#include <QString>

namespace tavorin {

// Turns the decimal commas of a board-file line into points: every "," from the fourth character to
// the one before the last. The first three characters (the currency code) and the last one are left
// as they are. EUR:10,875:11,125 becomes EUR:10.875:11.125.
//
// `line` is rewritten in place and the converted text is also returned. Replacing characters of a
// text cannot fail, so the "erreur" mark of a failed conversion never arises here.
QString chcar(QString& line);

// The converted copy of a line that is not to be changed.
QString chcar(const QString& line);

} // namespace tavorin
