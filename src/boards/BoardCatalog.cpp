#include "boards/BoardCatalog.h"

#include "boards/Form19.h"

namespace tavorin {

std::unique_ptr<BoardLayout> layoutFor(std::uint8_t layoutNumber, Edition edition) {
    (void)edition;
    switch (layoutNumber) {
    case 1: return std::make_unique<Form19>();
    default: return nullptr; // layouts 2 to 8 arrive with their own boards
    }
}

} // namespace tavorin
