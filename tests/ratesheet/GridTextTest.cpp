// "Copier tableau": the grid as tab-separated text on the clipboard.
#include "CoursgmTestSupport.h"

#include "ratesheet/GridText.h"

namespace tavorin::test {
namespace {

// headers and rows go into gridText; text is the exact clipboard string expected back.
struct GridCase {
    const char* name;
    QStringList headers;
    std::vector<QStringList> rows;
    QString text;
};

// Column zero, both its empty header and the numbers "4" and "7", is never copied. Every other
// cell, even an empty one, ends with a tab. A short row is padded to the header count: {"7","USD"}
// under four headers gives "USD\t\t\t\r\n".
TEST(GridText, EveryCellButColumnZeroFollowedByTabEveryRowByCrLf) {
    const GridCase cases[] = {
        {"headers only", {"", "Devise", "Achat Client"}, {}, QStringLiteral("Devise\tAchat Client\t\r\n")},
        {"rows",
         {"", "Devise", "Achat Client"},
         {{"4", "EUR", "10,699"}, {"7", "USD", "9,855"}},
         QStringLiteral("Devise\tAchat Client\t\r\nEUR\t10,699\t\r\nUSD\t9,855\t\r\n")},
        {"empty cells and a short row",
         {"", "Devise", "Achat Client", "Réserve"},
         {{"4", "EUR", "", "12"}, {"7", "USD"}},
         QStringLiteral("Devise\tAchat Client\tRéserve\t\r\nEUR\t\t12\t\r\nUSD\t\t\t\r\n")},
    };
    for (const GridCase& c : cases)
        EXPECT_EQ(gridText(c.headers, c.rows), c.text) << c.name;
}

// The window copies what its grid shows, the headers of its build first, and says so.
TEST(GridText, TheWindowCopiesItsGridAndTellsTheStaff) {
    for (Edition edition : {Edition::Velmora, Edition::Quenlo}) {
        SCOPED_TRACE(editionName(edition).toStdString());
        CoursgmOffice o(edition);
        o.w().copyGrid();
        const QStringList lines = o.office.dialogs.clipboardText().split(QStringLiteral("\r\n"));
        // Splitting on CR LF gives the header piece, one piece per grid row, and an empty last
        // piece after the final CR LF.
        ASSERT_EQ(lines.size(), qsizetype(o.w().gridRows().size()) + 2) << "the last CR LF ends the text";
        EXPECT_TRUE(lines.back().isEmpty());
        const int columns = int(o.w().gridColumns().size());
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Devise\tAchat Client\tVente Client\t")));
        // Column zero is skipped, so a grid of n columns copies n − 1 headers, each followed by a
        // tab.
        EXPECT_EQ(lines[0].count(QLatin1Char('\t')), columns - 1);
        // The first data line starts with the first grid row's column-one cell, since column zero
        // is not copied.
        EXPECT_TRUE(lines[1].startsWith(o.w().gridRows()[0][1] + QLatin1Char('\t')));
        ASSERT_FALSE(o.office.dialogs.messages().empty());
        const MessageRequest& told = o.office.dialogs.messages().back();
        EXPECT_EQ(
            told.text,
            QStringLiteral("Le tableau a été copié, vous pouvez le coller ailleurs pour exploitation."));
        EXPECT_EQ(told.icon, MessageIcon::Information);
    }
}

TEST(GridText, AWindowWithNoCurrencyCopiesItsHeaderLine) {
    CoursgmOffice o(Edition::Velmora);
    // Every currency but MAD is deleted before the window starts; the expected text, a single
    // header line, shows the grid then has no rows.
    o.office.openParam()->execute(QStringLiteral("delete from cours where devise<>'MAD'"));
    o.start().copyGrid();
    EXPECT_EQ(
        o.office.dialogs.clipboardText(),
        QStringLiteral("Devise\tAchat Client\tVente Client\tAchat Bank\tVente Bank\tCours cession\tPrix de "
                       "revient\tRéserve\t\r\n"));
}

} // namespace
} // namespace tavorin::test
