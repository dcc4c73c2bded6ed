#pragma once

#include "boards/BoardEngine.h"

namespace tavorin {

// The boards that bring their rates up to date once, at load (layouts 2 and 4, and the compact
// build's portrait board), share this load and this redisplay.
struct LoadOnce {
    BoardEngine::SettingsOptions settings = {};
    bool rateFileOnlyInModeF = false; // otherwise whenever line 2 names a file
    QString title;                    // written before the date
};

void loadOnce(BoardEngine& board, const LoadOnce& how);

// F7 on those boards: the title and the stored rows again, the per-hundred codes marked.
void redisplay(BoardEngine& board, const QString& title);

} // namespace tavorin
