#pragma once

#include "boards/DinarBoard.h"

namespace tavorin {

// Layout 6, formtndbis: the dinar board in a maximised window with a title bar naming the office; its
// lower parts sit higher to make room for the bar.
class Formtndbis final : public DinarBoard {
public:
    std::unique_ptr<Form> design(Edition edition) const override;

protected:
    void captionWindow(BoardEngine& board) const override;
};

} // namespace tavorin
