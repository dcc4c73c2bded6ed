#pragma once

#include <QString>

#include <optional>

namespace tavorin {

// The password of a connect string such as ";PWD=secret" (key in any case, value up to the next ';');
// nullopt when the string carries none.
std::optional<QString> connectPassword(const QString& connect);

} // namespace tavorin
