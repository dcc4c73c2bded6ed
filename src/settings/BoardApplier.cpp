#include "settings/BoardApplier.h"

#include "boards/BoardEngine.h"
#include "settings/Form2.h"
#include "startup/AppContext.h"

namespace tavorin {

std::function<void()> settingsApplier(BoardEngine& board) {
    if (!appliesAtOnce(board.context().settings.layout)) return {};
    // Only the full build's form19 has the side bars that the band colour shows.
    const bool sideBars = board.form().find(QStringLiteral("Shape2")) != nullptr;
    return [&board, sideBars] {
        BoardEngine::SettingsOptions options;
        options.sideBars = sideBars;
        options.whiteSeparators = board.layout().whiteSeparators();
        board.applySettingsRecord(options);
    };
}

} // namespace tavorin
