#pragma once

#include "boards/DinarBoard.h"

namespace tavorin {

// Layout 5, formtnd: the dinar board full screen, without border.
class Formtnd final : public DinarBoard {
public:
    std::unique_ptr<Form> design(Edition edition) const override;
};

} // namespace tavorin
