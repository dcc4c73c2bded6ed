// The Arabic beside the French (site key board_languages): every layout names each currency in both
// languages, at once where its name column is wide, in turns where it is not; a plain office's board
// is the board of old; a value the board cannot take is refused aloud.
#include "BoardTestSupport.h"
#include "languages/CurrencyNames.h"
#include "languages/Language.h"
#include "languages/StandardNames.h"
#include "platform/FormJson.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <QJsonDocument>

namespace tavorin::test {
namespace {

const QString kNameAr = QStringLiteral("DESCAR");

struct LayoutCase {
    Edition edition;
    int layout;
    bool sideBySide; // the name column holds both names at once
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << editionName(c.edition).toStdString() << " layout " << c.layout;
}

std::unique_ptr<BoardEngine> bilingualBoard(OfficeFixture& office, const LayoutCase& c,
                                            const QString& site = QStringLiteral("board_languages=fr,ar\n")) {
    office.writeStandardConfig(c.layout, QStringLiteral("N"));
    office.writeSite(site);
    return startBoard(office);
}

// The codes shown on the board's rows, in order.
QStringList shownCodes(OfficeFixture& office, const BoardEngine& board) {
    (void)office;
    QStringList codes;
    // The board's own file: the dinar boards read paramtnd.mdb.
    auto rs = board.context().handles.param->openRecordset(
        QStringLiteral("select devise from cours where devise<>? order by ") +
            (board.layout().rowOrder() == RowOrder::Id ? QStringLiteral("id") : QStringLiteral("nombreTC")),
        {board.layout().nationalCode()}, RecordsetKind::Snapshot);
    for (; !rs->eof() && codes.size() < 15; rs->moveNext()) codes << rs->value(0).toText();
    rs->close();
    return codes;
}

bool overlaps(const Control& a, const Control& b) {
    return a.left() < b.left() + b.width() && b.left() < a.left() + a.width() && a.top() < b.top() + b.height() &&
           b.top() < a.top() + a.height();
}

class BilingualLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BilingualLayouts, EveryRowNamesItsCurrencyInFrenchAndArabic) {
    const LayoutCase c = GetParam();
    OfficeFixture office(c.edition);
    auto board = bilingualBoard(office, c);
    ASSERT_TRUE(board->bilingualFit());
    EXPECT_EQ(board->bilingualFit()->namesSideBySide, c.sideBySide);
    const Form& f = board->form();
    const QStringList codes = shownCodes(office, *board);
    ASSERT_FALSE(codes.isEmpty());
    for (int row = 1; row <= codes.size(); ++row) {
        SCOPED_TRACE(codes[row - 1].toStdString());
        const Control& fr = f(QStringLiteral("DESC"), row);
        const Control& ar = f(kNameAr, row);
        EXPECT_FALSE(fr.caption().isEmpty());
        EXPECT_EQ(ar.caption(), standardArabicName(codes[row - 1]));
        EXPECT_FALSE(ar.caption().isEmpty()) << "a standard currency has its Arabic name";
        EXPECT_EQ(ar.font().name, QStringLiteral("Amiri"));
        EXPECT_EQ(ar.alignment(), Alignment::Right);
        // Both within the row's own line, never over the code or the prices.
        for (const char* other : {"DEV", "ACHAT", "VENTE"}) {
            EXPECT_FALSE(overlaps(ar, f(QLatin1String(other), row))) << other;
            EXPECT_FALSE(overlaps(fr, f(QLatin1String(other), row))) << other;
        }
        if (c.sideBySide) {
            EXPECT_FALSE(overlaps(fr, ar));
            EXPECT_TRUE(fr.visible() && ar.visible());
            EXPECT_LT(fr.left(), ar.left()) << "the French on the left, the Arabic on the right";
        } else {
            EXPECT_TRUE(fr.visible());
            EXPECT_FALSE(ar.visible()) << "the French first";
        }
    }
    // The headings in both languages, the French ones in French.
    for (const char* column : {"DESC", "ACHAT", "VENTE"}) {
        const Control& fr = f(QLatin1String(column), 0);
        const Control& ar = f(QLatin1String(column) + QStringLiteral("AR"), 0);
        EXPECT_FALSE(ar.caption().isEmpty()) << column;
        EXPECT_FALSE(QStringList({"BYING", "SELLING", "CURRENCY DENOMINATION"}).contains(fr.caption()))
            << column << " " << fr.caption().toStdString();
    }
}

TEST_P(BilingualLayouts, WhereTheyShareABoxTheLanguagesTakeTurns) {
    const LayoutCase c = GetParam();
    OfficeFixture office(c.edition);
    auto board = bilingualBoard(office, c);
    const Form& f = board->form();
    const auto arabicShown = [&] { return f(kNameAr, 1).visible(); };
    const auto frenchShown = [&] { return f(QStringLiteral("DESC"), 1).visible(); };
    office.clock.advance(BoardEngine::kLanguageTurnMs - 100);
    EXPECT_TRUE(frenchShown());
    office.clock.advance(200);
    if (c.sideBySide) {
        EXPECT_TRUE(frenchShown() && arabicShown()) << "both stay on a wide board";
        return;
    }
    EXPECT_TRUE(arabicShown());
    EXPECT_FALSE(frenchShown());
    office.clock.advance(BoardEngine::kLanguageTurnMs);
    EXPECT_TRUE(frenchShown());
    EXPECT_FALSE(arabicShown());
}

INSTANTIATE_TEST_SUITE_P(, BilingualLayouts,
                         ::testing::Values(LayoutCase{Edition::Velmora, 1, true}, LayoutCase{Edition::Velmora, 2, true},
                                           LayoutCase{Edition::Velmora, 3, false},
                                           LayoutCase{Edition::Velmora, 4, false},
                                           LayoutCase{Edition::Velmora, 5, false},
                                           LayoutCase{Edition::Velmora, 6, false},
                                           LayoutCase{Edition::Velmora, 7, false},
                                           LayoutCase{Edition::Velmora, 8, true}, LayoutCase{Edition::Quenlo, 1, true},
                                           LayoutCase{Edition::Quenlo, 5, false}));

// An office that does not ask, or asks for French, has the board of old: the same form, control for
// control, as an office without the key.
TEST(BilingualBoard, APlainOfficeDrawsAsBefore) {
    const auto formOf = [](const QString& site) {
        OfficeFixture office;
        auto board = bilingualBoard(office, {Edition::Velmora, 1, true}, site);
        EXPECT_FALSE(board->bilingualFit());
        return QJsonDocument(board->dump()).toJson();
    };
    const QByteArray plain = formOf(QString());
    EXPECT_FALSE(plain.contains("DESCAR"));
    EXPECT_FALSE(plain.contains("arabicShown"));
    EXPECT_EQ(formOf(QStringLiteral("board_languages=fr\n")), plain);
    EXPECT_TRUE(plain.contains("BYING")) << "the designed headings stay";
}

// A value the board cannot take: journaled, shown by the mark, and the board stays French.
TEST(BilingualBoard, AnUnknownLanguageIsRefusedAndTheBoardStaysFrench) {
    for (const char* value : {"xx", "ar", "fr,ar,en", "fr;ar"}) {
        SCOPED_TRACE(value);
        OfficeFixture office;
        auto board = bilingualBoard(office, {Edition::Velmora, 1, true},
                                    QStringLiteral("board_languages=%1\n").arg(QLatin1String(value)));
        EXPECT_FALSE(board->bilingualFit());
        EXPECT_EQ(board->form().find(kNameAr, 1), nullptr);
        EXPECT_TRUE(visible(*board, "StatusMark"));
        EXPECT_TRUE(office.journalLines().join(QLatin1Char('\n')).contains(
            QStringLiteral("board_languages=%1 refusé").arg(QLatin1String(value))))
            << office.journalLines().join(QLatin1Char('\n')).toStdString();
    }
}

// The staff's name is the one shown, kept over the standard one at the next start; an empty name shows
// the French alone, in every turn.
TEST(BilingualBoard, TheStaffsNameIsShownAndAnEmptyOneLeavesTheFrench) {
    OfficeFixture office;
    const LayoutCase portrait{Edition::Velmora, 3, false};
    {
        auto board = bilingualBoard(office, portrait);
    }
    {
        auto param = office.openParam();
        currency_names::write(*param, QStringLiteral("eur"), language::arabic, QStringLiteral("اليورو"));
        currency_names::write(*param, QStringLiteral("USD"), language::arabic, QString());
    }
    auto board = bilingualBoard(office, portrait);
    const Form& f = board->form();
    EXPECT_EQ(f(kNameAr, 1).caption(), QStringLiteral("اليورو"));
    office.clock.advance(BoardEngine::kLanguageTurnMs);
    EXPECT_TRUE(f(kNameAr, 1).visible());
    EXPECT_FALSE(f(kNameAr, 2).visible()) << "USD has no Arabic name to show";
    EXPECT_TRUE(f(QStringLiteral("DESC"), 2).visible());
}

// The names' table is new: the tables other programs read keep their columns.
TEST(BilingualBoard, TheOtherProgramsTablesKeepTheirColumns) {
    const auto columns = [](Database& db, const char* table) {
        QStringList names;
        auto rs = db.openRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table)));
        for (; !rs->eof(); rs->moveNext()) names << rs->value(QStringLiteral("name")).toText();
        return names;
    };
    OfficeFixture office;
    QStringList before;
    {
        auto param = office.openParam();
        before = columns(*param, "cours") + columns(*param, "param");
    }
    auto board = bilingualBoard(office, {Edition::Velmora, 1, true});
    auto param = office.openParam();
    EXPECT_EQ(columns(*param, "cours") + columns(*param, "param"), before);
    EXPECT_EQ(columns(*param, "cours_noms"), (QStringList{"devise", "langue", "nom"}));
}

} // namespace
} // namespace tavorin::test
