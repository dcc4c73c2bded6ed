// Saving a currency's sheet in the rate management window, and the refresh that follows.
#include "CoursgmTestSupport.h"

#include "startup/SystemPaths.h"

#include <cmath>

namespace tavorin::test {
namespace {

// Returns the latest dialog message. When none was shown it records a failure and returns a static
// empty request, so callers can read its fields without checking the list first.
const MessageRequest& lastMessage(const CoursgmOffice& o) {
    static const MessageRequest none;
    const auto& messages = o.office.dialogs.messages();
    EXPECT_FALSE(messages.empty());
    return messages.empty() ? none : messages.back();
}

// In the full build the keys type 10.5 with a point, and the saved client buying price is stored
// as 10,5 in Prix_Achat and copied into prix_c and prix.
TEST(CoursgmSaveFull, TheBuyingPriceAlsoBecomesTheReferenceAndItsPreviousValue) {
    CoursgmOffice o(Edition::Velmora);
    Coursgm& w = o.w();
    w.select(QStringLiteral("EUR"));
    retype(w, "tac", u"10.5");
    retype(w, "tvc", u"11.125");
    w.save();
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), amount("10,5"));
    EXPECT_EQ(o.storedMoney("EUR", "prix_c"), amount("10,5"));
    EXPECT_EQ(o.storedMoney("EUR", "prix"), amount("10,5"));
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Vente"), amount("11,125"));
    EXPECT_EQ(lastMessage(o).text, "Cours modifié avec succès");
    EXPECT_EQ(lastMessage(o).icon, MessageIcon::Information);
}

// Mode N hides the margin fields and mode M shows them. When hidden, the loaded 2 and 3 are
// written back unchanged. When shown, the typed 0,05 and the negative -0,1 replace them.
TEST(CoursgmSaveFull, TheMarginsAreStoredAsLoadedWhenHiddenAndAsTypedWhenShown) {
    for (const char* mode : {"N", "M"}) {
        SCOPED_TRACE(mode);
        CoursgmOffice o(Edition::Velmora, mode);
        o.setColumn("EUR", "taux_a", amount("2"));
        o.setColumn("EUR", "taux_v", amount("3"));
        Coursgm& w = o.start();
        const bool shown = QString::fromLatin1(mode) == QString::fromLatin1("M");
        EXPECT_EQ(w.design().shown(u"tach"), shown);
        EXPECT_EQ(w.design().shown(u"tvent"), shown);
        w.select(QStringLiteral("EUR"));
        if (shown) {
            retype(w, "tach", u"0.05");
            retype(w, "tvent", u"-0.1");
        }
        w.save();
        EXPECT_EQ(o.storedMoney("EUR", "taux_a"), shown ? amount("0,05") : amount("2"));
        EXPECT_EQ(o.storedMoney("EUR", "taux_v"), shown ? amount("-0,1") : amount("3"));
    }
}

// Ties a sheet field and the keys typed into it to the column it saves to and the value expected
// there. Money and plain numbers are compared each by their own type.
struct Stored {
    const char* field;
    const char16_t* keys;
    const char* column;
    FieldValue value;
};

TEST(CoursgmSaveCompact, StoresEveryFieldOfTheSheet) {
    CoursgmOffice o(Edition::Quenlo);
    Coursgm& w = o.w();
    w.select(QStringLiteral("USD"));
    const Stored cases[] = {
        {"tac", u"9.21", "Prix_Achat", amount("9,21")},
        {"tvc", u"9.43", "Prix_Vente", amount("9,43")},
        {"tabank", u"9.3", "Prix_A", amount("9,3")},
        {"tvbank", u"9.35", "Prix_V", amount("9,35")},
        {"tres", u"2500", "reserve", 2500.0},
        {"TPR", u"9.2", "prix", amount("9,2")},
        {"tach", u"1", "taux_a", amount("1")},
        {"tvent", u"1.25", "taux_v", amount("1,25")},
        {"PRIXC", u"9.18", "prix_c", amount("9,18")},
        {"tauxbq", u"0.5", "taux_bq", amount("0,5")},
        {"coupu", u"200", "coupure", 200.0},
    };
    // Every field is retyped before a single save, so that one save must store all of them
    // together.
    for (const Stored& c : cases)
        retype(w, c.field, c.keys);
    // chem is set directly rather than typed; its path is saved as text into signe.
    w.setText(u"chem", QStringLiteral("C:\\tavorin\\drapeaux\\USD.jpg"));
    w.save();
    for (const Stored& c : cases) {
        const FieldValue got = o.stored("USD", c.column);
        if (c.value.isMoney())
            EXPECT_EQ(got.toMoney(), c.value.toMoney()) << c.column;
        else
            EXPECT_EQ(got.toDouble(), c.value.toDouble()) << c.column;
    }
    EXPECT_EQ(o.stored("USD", "signe").toText(), "C:\\tavorin\\drapeaux\\USD.jpg");
    EXPECT_EQ(lastMessage(o).text, "Cours modifié avec succès");
}

// Only the compact build clamps a negative montantTC to zero on save. A positive count and NULL
// pass through, and the full build keeps -3.
TEST(CoursgmSaveCompact, ANegativeCountBecomesZero) {
    struct Case {
        Edition edition;
        FieldValue before;
        FieldValue after;
    };
    const Case cases[] = {
        {Edition::Quenlo, -3.0, 0.0},
        {Edition::Quenlo, 5.0, 5.0},
        {Edition::Quenlo, FieldValue(), FieldValue()},
        {Edition::Velmora, -3.0, -3.0}, // the full build leaves it alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(editionName(c.edition).toStdString() + " " + c.before.toText().toStdString());
        CoursgmOffice o(c.edition);
        o.setColumn("CHF", "montantTC", c.before);
        Coursgm& w = o.start();
        w.select(QStringLiteral("CHF"));
        w.save();
        EXPECT_EQ(o.stored("CHF", "montantTC").toDouble(), c.after.toDouble());
    }
}

// --- Fields that hold no number -----------------------------------------------------------------------

TEST(CoursgmSaveWithoutNumber, TheColumnKeepsItsValueTheOthersAreStoredAndTheStaffAreTold) {
    // For each field left without a number: the columns that must keep their earlier value and the
    // caption the warning must name. Achat Client in the full build guards three columns at once.
    struct Case {
        Edition edition;
        const char* field;
        QString text;
        std::vector<const char*> keptColumns;
        const char* caption;
    };
    const Case cases[] = {
        {Edition::Velmora, "tac", QString(), {"Prix_Achat", "prix_c", "prix"}, "Achat Client"},
        {Edition::Velmora, "tvc", QStringLiteral(","), {"Prix_Vente"}, "Vente Client"},
        {Edition::Quenlo, "tabank", QString(), {"Prix_A"}, "Achat BAM"},
        {Edition::Quenlo, "tvent", QStringLiteral("1-"), {"taux_v"}, "Taux à la vente (%)"},
        {Edition::Quenlo, "coupu", QStringLiteral("deux cents"), {"coupure"}, "Dernière coupure des Billets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        CoursgmOffice o(c.edition);
        // Money binds as ten-thousandths; the last banknote is a plain number.
        const auto keep = [](const char* column) {
            return QString::fromLatin1(column) == QString::fromLatin1("coupure")
                       ? FieldValue(12.34)
                       : FieldValue(amount("12,34"));
        };
        // Each kept column is seeded with 12,34, so an overwrite by the save would show.
        for (const char* column : c.keptColumns)
            o.setColumn("GBP", column, keep(column));
        Coursgm& w = o.start();
        w.select(QStringLiteral("GBP"));
        // A second price field gets a valid value to show that the save still stores the rest. It
        // is tac unless the field under test is tvc itself.
        const QString other = QString::fromLatin1(c.field) == QString::fromLatin1("tvc")
                                  ? QStringLiteral("tac")
                                  : QStringLiteral("tvc");
        // Below the selling price kept, so that the prices stay in order.
        const QString typed = other == QLatin1String("tac") ? QStringLiteral("12,1") : QStringLiteral("13,5");
        // The valid price is typed first and the field under test after it, then one save covers
        // both.
        w.setText(other, typed);
        w.setText(QString::fromLatin1(c.field), c.text);
        w.save();
        for (const char* column : c.keptColumns)
            EXPECT_EQ(o.stored("GBP", column).toDouble(), 12.34) << column;
        EXPECT_EQ(o.storedMoney("GBP", other == QString::fromLatin1("tac") ? "Prix_Achat" : "Prix_Vente"),
                  amount(typed.toUtf8().constData()))
            << "the other columns are stored";
        // The warning must be an exclamation that names the field's caption, must never carry the
        // success text, and the failure must also be journaled.
        const MessageRequest& m = lastMessage(o);
        EXPECT_EQ(m.icon, MessageIcon::Exclamation);
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.caption))) << m.text.toStdString();
        EXPECT_FALSE(m.text.contains(QStringLiteral("avec succès")));
        EXPECT_FALSE(o.office.journalLines().isEmpty());
    }
}

// An empty reserve over a NULL column is not reported as a missing number: the column stays NULL
// and the save reports success.
TEST(CoursgmSaveWithoutNumber, AnEmptyFieldOverAnEmptyColumnLosesNothingAndGoesUnmentioned) {
    CoursgmOffice o(Edition::Quenlo);
    o.setColumn("SAR", "reserve", FieldValue());
    Coursgm& w = o.start();
    w.select(QStringLiteral("SAR"));
    ASSERT_EQ(w.text(u"tres"), "");
    w.save();
    EXPECT_TRUE(o.stored("SAR", "reserve").isNull());
    EXPECT_EQ(lastMessage(o).text, "Cours modifié avec succès");
}

TEST(CoursgmSaveFailure, ALockedFileIsNoSuccess) {
    CoursgmOffice o(Edition::Velmora);
    // With a zero busy timeout the window's write does not wait while the second connection below
    // holds its transaction.
    o.office.writeSite(QStringLiteral("busy_timeout_ms=0\n"));
    Coursgm& w = o.start();
    w.select(QStringLiteral("EUR"));
    const auto before = o.storedMoney("EUR", "Prix_Achat");
    retype(w, "tac", u"1");
    auto other = o.office.openParam();
    other->beginTransaction(); // holds the write lock
    w.save();
    // The rollback comes only after the save, so the stored price must still equal the one read
    // before, and the failure shows as a critical message.
    other->rollback();
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), before);
    EXPECT_EQ(lastMessage(o).icon, MessageIcon::Critical);
    EXPECT_TRUE(lastMessage(o).text.startsWith(QStringLiteral("Le cours de EUR n'a pas été modifié")));
    EXPECT_FALSE(o.office.journalLines().isEmpty());
    EXPECT_EQ(w.text(u"tac"), "0") << "the refresh still runs";
}

// --- After the save ---------------------------------------------------------------------------------

class CoursgmAfterSave : public testing::TestWithParam<Edition> {};

// The flag file is written so that the picture loads on select. After the save the grid shows the
// new buying price and the number fields read 0, while coupu keeps 500. The path and picture are
// cleared and no currency is chosen, yet the caption still names EUR.
TEST_P(CoursgmAfterSave, TheGridListsTheNewPricesAndTheSheetIsCleared) {
    CoursgmOffice o(GetParam());
    o.office.root.write(QStringLiteral("tavorin/drapeaux/EUR.jpg"), "jpg");
    o.setColumn("EUR", "signe", QStringLiteral("C:\\tavorin\\drapeaux\\EUR.jpg"));
    o.setColumn("EUR", "coupure", 500.0);
    Coursgm& w = o.start();
    w.select(QStringLiteral("EUR"));
    ASSERT_TRUE(w.image1().loaded);
    retype(w, "tac", u"10.75");
    w.save();

    const auto& rows = w.gridRows();
    const auto eur =
        std::find_if(rows.begin(), rows.end(), [](const QStringList& r) { return r.value(1) == "EUR"; });
    ASSERT_NE(eur, rows.end());
    EXPECT_EQ(eur->value(2), "10,75");
    for (const char* field :
         {"tac", "tvc", "tach", "tvent", "tabank", "tvbank", "tres", "PRIXC", "TPR", "tauxbq", "ccentre"})
        EXPECT_EQ(w.text(QString::fromLatin1(field)), "0") << field;
    EXPECT_EQ(w.text(u"coupu"), "500") << "the last banknote keeps its text";
    EXPECT_EQ(w.text(u"chem"), "");
    EXPECT_FALSE(w.image1().loaded);
    EXPECT_EQ(w.combo1Text(), "");
    EXPECT_EQ(w.command7Caption(), "&Modifier le cours de EUR");

    // With no currency chosen a second save stores nothing and says why; what was typed stays.
    const std::size_t shown = o.office.dialogs.messages().size();
    retype(w, "tac", u"10.8");
    w.save();
    // The refused save adds exactly one message, and Prix_Achat keeps the 10,75 from the first
    // save.
    ASSERT_EQ(o.office.dialogs.messages().size(), shown + 1);
    EXPECT_EQ(o.office.dialogs.messages().back().text,
              "Aucune devise choisie : rien n'a été enregistré. Choisissez la devise, puis « Modifier le cours ».");
    EXPECT_EQ(w.text(u"tac"), "10,8");
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), amount("10,75"));
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, CoursgmAfterSave, testing::Values(Edition::Velmora, Edition::Quenlo),
                         [](const auto& info) { return editionName(info.param).toStdString(); });

// ok must both call the close callback and mark the window closed.
TEST(CoursgmClose, OkClosesTheWindow) {
    CoursgmOffice o(Edition::Quenlo);
    bool asked = false;
    o.w().setOnClose([&] { asked = true; });
    o.w().ok();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(o.w().closed());
}

} // namespace
} // namespace tavorin::test

namespace tavorin::test {
namespace {

// With the site's guard, a price typed ten times too high is put to the staff, and only Yes stores it.
TEST(CoursgmSaveGuard, AWildMoveIsAskedAndNoStoresNothing) {
    // Each answer gets a fresh office with a 50 percent guard. The question shows the old price
    // with three decimals and the move rounded by lround. For example, an old price of 10,82
    // against 108,2 would read +900 %. Only Yes stores 108,2.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        CoursgmOffice o(Edition::Velmora);
        o.office.writeSite(QStringLiteral("max_move_percent=50\n"));
        Coursgm& w = o.start();
        const Money before = *o.storedMoney("EUR", "Prix_Achat");
        w.select(QStringLiteral("EUR"));
        retype(w, "tac", u"108.2");
        retype(w, "tvc", u"110");
        // The answer is queued before the save so that the YesNo question takes it;
        // messages[shown] is the first message this save raised.
        o.office.dialogs.queueAnswer(answer);
        const std::size_t shown = o.office.dialogs.messages().size();
        w.save();
        const auto& messages = o.office.dialogs.messages();
        ASSERT_GT(messages.size(), shown);
        EXPECT_EQ(messages[shown].text,
                  QStringLiteral("EUR : %1 → 108,200 (+%2 %). Enregistrer quand même ?")
                      .arg(before.format(3, QLatin1Char(',')))
                      .arg(std::lround((108.2 / before.toDouble() - 1) * 100)));
        EXPECT_EQ(messages[shown].buttons, MessageButtons::YesNo);
        EXPECT_EQ(*o.storedMoney("EUR", "Prix_Achat"), answer == Answer::Yes ? Money::fromDouble(108.2) : before);
    }
}

} // namespace
} // namespace tavorin::test
