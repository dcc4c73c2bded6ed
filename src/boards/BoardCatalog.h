#pragma once

#include "boards/BoardLayout.h"

#include <cstdint>
#include <memory>

namespace tavorin {

// The layout of a layout number, or none where no board of that number is built yet.
std::unique_ptr<BoardLayout> layoutFor(std::uint8_t layoutNumber, Edition edition);

} // namespace tavorin
