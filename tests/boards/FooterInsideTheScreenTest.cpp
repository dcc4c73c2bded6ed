// Every board's footer band, with the office's name in it, ends inside the form: the form is scaled to
// the screen, so a band that runs past the form's foot is cut by the screen's bottom edge and its text,
// centred in the whole band, sits on that edge.
#include "boards/BoardCatalog.h"
#include "boards/BoardLayout.h"
#include "platform/Form.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

TEST(BoardFooter, EndsInsideTheFormOnEveryLayoutOfBothBuilds) {
    for (const Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        for (std::uint8_t number = 1; number <= 8; ++number) {
            const std::unique_ptr<BoardLayout> layout = layoutFor(number, edition);
            if (!layout) continue;
            const std::unique_ptr<Form> form = layout->design(edition);
            const Control* footer = form->find(QStringLiteral("rs"));
            if (!footer) continue;
            EXPECT_LE(footer->absoluteTop() + footer->height(), form->designHeight())
                << editionName(edition).toStdString() << " layout " << int(number);
        }
    }
}

} // namespace
} // namespace tavorin::test
