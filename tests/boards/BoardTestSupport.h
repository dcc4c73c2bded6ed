#pragma once

#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "startup/StartProcedure.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavorin::test {

// Starts the program in the fixture's folder as a real start would and loads the board it chose.
inline std::unique_ptr<BoardEngine> startBoard(OfficeFixture& office) {
    AppContext& ctx = office.newContext();
    const StartDecision decision = startUp(ctx);
    EXPECT_EQ(decision.kind, StartDecision::Kind::Board);
    auto board = std::make_unique<BoardEngine>(ctx, layoutFor(decision.layout, ctx.edition));
    board->load();
    return board;
}

inline QString caption(const BoardEngine& board, const char* name, int index = -1) {
    return board.form()(QLatin1String(name), index).caption();
}

inline bool visible(const BoardEngine& board, const char* name, int index = -1) {
    return board.form()(QLatin1String(name), index).visible();
}

inline bool timerOn(const BoardEngine& board, const char* name) {
    return board.form().timer(QLatin1String(name)).enabled();
}

} // namespace tavorin::test
