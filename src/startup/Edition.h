#pragma once

#include <QString>

namespace tavorin {

// The two programs built from these sources: the full build and the earlier, compact one.
enum class Edition { Velmora, Quenlo };

inline QString editionName(Edition e) {
    return e == Edition::Velmora ? QStringLiteral("Velmora") : QStringLiteral("Quenlo");
}

} // namespace tavorin
