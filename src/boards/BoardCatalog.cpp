/*
 * Maps a layout number to a newly made layout the caller owns, or to null where the number has no
 * board in the given edition.
 */
#include "boards/BoardCatalog.h"

#include "boards/Form19.h"
#include "boards/Formtnd.h"
#include "boards/Formtndbis.h"
#include "boards/Layouts.h"

namespace tavorin {

std::unique_ptr<BoardLayout> layoutFor(std::uint8_t layoutNumber, Edition edition) {
    const bool full = edition == Edition::Velmora;
    switch (layoutNumber) {
    case 1:
        return std::make_unique<Form19>();
    case 2:
        return makeForm19bis();
    case 3:
        return makeForm19v();
    case 4:
        // Layouts 4 and 8 are built only for the full edition (Velmora); the compact one gets null
        // for them, as every edition does for 0 and numbers above 8.
        return full ? makeForm19vbis() : nullptr;
    case 5:
        return std::make_unique<Formtnd>();
    case 6:
        return std::make_unique<Formtndbis>();
    case 7:
        return makeForm3();
    case 8:
        return full ? makeFrm2024() : nullptr;
    default:
        return nullptr;
    }
}

} // namespace tavorin
