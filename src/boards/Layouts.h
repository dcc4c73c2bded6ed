#pragma once

#include "boards/BoardLayout.h"

#include <memory>

namespace tavorin {

// The dirham layouts other than layout 1, each a design and its policies in its own file.
std::unique_ptr<BoardLayout> makeForm19bis();  // layout 2
std::unique_ptr<BoardLayout> makeForm19v();    // layout 3
std::unique_ptr<BoardLayout> makeForm19vbis(); // layout 4
std::unique_ptr<BoardLayout> makeForm3();      // layout 7
std::unique_ptr<BoardLayout> makeFrm2024();    // layout 8

} // namespace tavorin
