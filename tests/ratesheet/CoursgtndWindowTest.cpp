// The dinar rate management window: what it shows, a currency's sheet, the central rate, the key
// filters, the save and the refresh.
#include "CoursgtndTestSupport.h"

#include "ratesheet/CoursgtndDesign.h"

namespace tavorin::test {
namespace {

// Each window test runs once per build and is named after the edition by the instantiation at the
// end of the file.
class CoursgtndBuilds : public testing::TestWithParam<Edition> {};

// The dinar layout is a CoursgmDesign whose tabank and tvbank carry the unit and the single
// central rate, while ccentre and chem are hidden.
TEST(CoursgtndDesign, TheDirhamWindowsFramesWithTheDinarFields) {
    const CoursgmDesign d = coursgtndDesign();
    EXPECT_EQ(d.caption, "OBRAVEN - Cours de change");
    EXPECT_EQ(d.width, 10005);
    EXPECT_EQ(d.height, 7770);
    EXPECT_EQ(d.fieldCaption(u"tabank"), "Unite");
    EXPECT_EQ(d.fieldCaption(u"tvbank"), "Cours Central");
    EXPECT_EQ(d.fieldCaption(u"Text1"), "Classement");
    for (const char* hidden : {"ccentre", "achatBamCaption", "chem"})
        EXPECT_FALSE(d.shown(QString::fromLatin1(hidden))) << hidden;
    for (const char* shown :
         {"Frame1", "Frame2", "Frame3", "Gri1", "Command1", "Command7", "Command10", "Text1", "tres"})
        EXPECT_TRUE(d.shown(QString::fromLatin1(shown))) << shown;
    EXPECT_FALSE(d.control(u"tres").enabled);
    const std::pair<const char*, const char*> buttons[] = {
        {"Command12", "&Charger le cours BCT"}, {"Command5", "Importer &fichier BCT"},
        {"Command10", "&Envoyer au tableau"},   {"Command3", "&Imprimer"},
        {"Command13", "Copier &tableau"},       {"Command2", "&OK"}};
    for (const auto& [name, caption] : buttons) {
        EXPECT_EQ(d.control(QString::fromLatin1(name)).caption, QString::fromUtf8(caption));
        EXPECT_EQ(d.control(QString::fromLatin1(name)).frame, "Frame3") << name;
    }
    // Everything lies inside the window.
    for (const CoursgmControl& c : d.controls) {
        if (!c.frame.isEmpty()) continue;
        EXPECT_LE(c.left + c.width, d.clientWidth()) << c.name.toStdString();
        EXPECT_LE(c.top + c.height, d.clientHeight()) << c.name.toStdString();
    }
}

TEST_P(CoursgtndBuilds, LoadListsEveryCurrencyButTheDinarInTenColumns) {
    CoursgtndOffice o(GetParam());
    o.setColumn("EUR", "Prix_A", amount("10"));
    o.setColumn("EUR", "Prix_V", amount("11"));
    o.setColumn("EUR", "prix_c", amount("3,3"));
    o.setColumn("EUR", "reserve", 1500.5);
    Coursgtnd& w = o.start();
    EXPECT_FALSE(w.combo1Items().contains(QStringLiteral("TND")));
    EXPECT_EQ(w.combo1Items().size(), 17);
    ASSERT_EQ(w.gridRows().size(), 17u);

    QStringList headers;
    for (const CoursgmGridColumn& c : w.gridColumns())
        headers << c.header;
    EXPECT_EQ(headers,
              (QStringList{"", "Devise", "Achat Client", "Vente Client", "Achat Bank", "Vente Bank",
                           "Cours cession", "Achat Intérmédiaire", "Vente intermédiaire", "Réserve"}));
    // Column 0 has width 0, and the two intermediate columns have no width at all.
    const std::optional<int> widths[] = {0,    1200, 1200,         1200,         1200,
                                         1200, 1200, std::nullopt, std::nullopt, 1500};
    for (std::size_t i = 0; i < w.gridColumns().size(); ++i)
        EXPECT_EQ(w.gridColumns()[i].width, widths[i]) << i;

    // Grid rows follow the combo order, so the combo index finds the row.
    const int eur = int(w.combo1Items().indexOf(QStringLiteral("EUR")));
    const QStringList& row = w.gridRows()[eur];
    EXPECT_EQ(row[1], "EUR");
    EXPECT_EQ(row[2], o.office.ctx().formats.plain(*o.storedMoney("EUR", "Prix_Achat")));
    // Amounts show no trailing zeros: 10 stays "10", 3,3 keeps a single decimal and 1500.5 reads
    // "1500,5".
    EXPECT_EQ(row.mid(4), (QStringList{"10", "11", "3,3", "10,395", "10,605", "1500,5"}));
}

// Prix_A is set to 1,9, but ccentre takes Prix_V alone, not the mean of the two as the dirham
// window does.
TEST_P(CoursgtndBuilds, SelectionReadsTheUnitTheSingleRateAndTheRank) {
    CoursgtndOffice o(GetParam());
    o.setColumn("JPY", "unite", 1000.0);
    o.setColumn("JPY", "Prix_V", amount("1,8654"));
    o.setColumn("JPY", "Prix_A", amount("1,9"));
    o.setColumn("JPY", "nombreTC", 6);
    o.setColumn("JPY", "taux_bq", amount("0,5"));
    o.setColumn("JPY", "coupure", 10000.0);
    Coursgtnd& w = o.start();
    // Selecting fills the sheet: the unit goes into tabank, Prix_V into tvbank, nombreTC into
    // Text1 and coupure into coupu.
    w.select(QStringLiteral("JPY"));
    EXPECT_EQ(w.text(u"tabank"), "1000");
    EXPECT_EQ(w.text(u"tvbank"), "1,8654");
    EXPECT_EQ(w.text(u"Text1"), "6");
    EXPECT_EQ(w.text(u"tauxbq"), "0,5");
    EXPECT_EQ(w.text(u"coupu"), "10000");
    EXPECT_EQ(w.text(u"ccentre"), "1,8654") << "the bank's single rate is the central rate";
    EXPECT_EQ(w.command7Caption(), "&Modifier le cours de JPY");

    // In this window only a change of tvbank recomputes ccentre; tabank holds the unit.
    w.setText(u"tabank", QStringLiteral("100"));
    w.validate(u"tabank");
    EXPECT_EQ(w.text(u"ccentre"), "1,8654") << "a new unit leaves the central rate";
    w.setText(u"tvbank", QStringLiteral("1,9"));
    w.validate(u"tvbank");
    EXPECT_EQ(w.text(u"ccentre"), "1,9");
}

// These are the same margins as in the bank loading: 3,215 × 0,985 → 3,167, × 1,015 → 3,263 and ×
// 0,995 → 3,1989.
TEST_P(CoursgtndBuilds, ApplyingTheRatesPricesFromTheSingleRate) {
    CoursgtndOffice o(GetParam());
    Coursgtnd& w = o.w();
    w.select(QStringLiteral("EUR"));
    w.setText(u"tvbank", QStringLiteral("3,215"));
    w.validate(u"tvbank");
    w.setText(u"tach", QStringLiteral("1,5"));
    w.setText(u"tvent", QStringLiteral("1,5"));
    w.setText(u"tauxbq", QStringLiteral("0,5"));
    w.applyRates();
    EXPECT_EQ(w.text(u"tac"), "3,167");
    EXPECT_EQ(w.text(u"tvc"), "3,263");
    EXPECT_EQ(w.text(u"PRIXC"), "3,1989");
}

TEST_P(CoursgtndBuilds, KeyFiltersOfTheDinarFields) {
    CoursgtndOffice o(GetParam());
    Coursgtnd& w = o.w();
    struct Typing {
        const char* field;
        const char* keys;
        const char* result;
    };
    // Text1 takes digits only, so "a1b2" gives "12"; tvbank accepts the comma directly, and coupu
    // is free text.
    const Typing cases[] = {
        {"tac", "1.5.", "1,5"},        {"tvent", "-1", "1"},    {"tauxbq", "-0.5", "0,5"},
        {"Text1", "a1b2", "12"},       {"tvbank", "3,2", "3,2"}, {"tabank", "100", "100"},
        {"coupu", "200 DT", "200 DT"},
    };
    for (const Typing& t : cases) {
        w.setText(QString::fromLatin1(t.field), QString());
        typeInto(w, t.field, QString::fromLatin1(t.keys));
        EXPECT_EQ(w.text(QString::fromLatin1(t.field)), QString::fromLatin1(t.result)) << t.field;
    }
}

TEST_P(CoursgtndBuilds, SaveStoresTheSheetTheSingleRateInBothColumnsAndRefreshes) {
    CoursgtndOffice o(GetParam());
    // montantTC starts negative on EUR and positive on USD, to show that the save clamps only the
    // saved row.
    o.setColumn("EUR", "montantTC", -3.0);
    o.setColumn("USD", "montantTC", 5.0);
    Coursgtnd& w = o.start();
    w.select(QStringLiteral("EUR"));
    const std::pair<const char*, const char*> typed[] = {
        {"tac", "3,167"},
        {"tvc", "3,263"},
        {"tabank", "1"},
        {"tvbank", "3,215"},
        {"tres", "2500"},
        {"TPR", "3,1"},
        {"tach", "1,5"},
        {"tvent", "1,5"},
        {"PRIXC", "3,1989"},
        {"tauxbq", "0,5"},
        {"coupu", "500"},
        {"Text1", "7"},
        {"chem", "C:\\tavorin\\drapeaux\\EUR.jpg"},
    };
    for (const auto& [field, text] : typed)
        w.setText(QString::fromLatin1(field), QString::fromLatin1(text));
    w.save();

    // The save's rules: tvbank goes into both Prix_V and Prix_A, tabank into unite, TPR into prix,
    // chem into signe and Text1 into nombreTC as an integer, while the negative montantTC becomes
    // 0.
    const std::pair<const char*, FieldValue> stored[] = {
        {"Prix_Achat", amount("3,167")},
        {"Prix_Vente", amount("3,263")},
        {"Prix_V", amount("3,215")},
        {"Prix_A", amount("3,215")},
        {"prix", amount("3,1")},
        {"taux_a", amount("1,5")},
        {"taux_v", amount("1,5")},
        {"prix_c", amount("3,1989")},
        {"taux_bq", amount("0,5")},
        {"unite", 1.0},
        {"reserve", 2500.0},
        {"coupure", 500.0},
        {"nombreTC", std::int64_t(7)},
        {"signe", "C:\\tavorin\\drapeaux\\EUR.jpg"},
        {"montantTC", 0.0},
    };
    for (const auto& [column, value] : stored)
        EXPECT_EQ(o.stored("EUR", column), value) << column;
    EXPECT_EQ(o.stored("USD", "montantTC"), FieldValue(5.0)) << "only the saved row is clamped";
    EXPECT_EQ(o.messages(), QStringList{"Cours modifié avec succès"});
    EXPECT_EQ(o.office.dialogs.messages()[0].icon, MessageIcon::Information);

    // The refresh: the fields read "0", the rank and the banknote keep their text, the grid is reread.
    for (const char* field :
         {"tac", "tvc", "tach", "tvent", "tabank", "tvbank", "tres", "PRIXC", "TPR", "tauxbq", "ccentre"})
        EXPECT_EQ(w.text(QString::fromLatin1(field)), "0") << field;
    // chem is emptied while the numeric fields read "0"; the image is unloaded and no currency
    // stays selected.
    EXPECT_EQ(w.text(u"chem"), "");
    EXPECT_EQ(w.text(u"Text1"), "7");
    EXPECT_EQ(w.text(u"coupu"), "500");
    EXPECT_FALSE(w.image1().loaded);
    EXPECT_EQ(w.combo1Text(), "");
    const int eur = int(w.combo1Items().indexOf(QStringLiteral("EUR")));
    ASSERT_GE(eur, 0);
    // The reread grid shows the single rate in both bank columns.
    EXPECT_EQ(w.gridRows()[eur][4], "3,215");
    EXPECT_EQ(w.gridRows()[eur][5], "3,215");
}

// An empty tvbank is not a number, so Prix_V keeps its stored value while tac is still stored, and
// the warning names the field by its caption "Cours Central".
TEST_P(CoursgtndBuilds, AFieldThatIsNoNumberKeepsItsColumnAndTheOthersAreStored) {
    CoursgtndOffice o(GetParam());
    Coursgtnd& w = o.w();
    w.select(QStringLiteral("EUR"));
    const auto rate = o.storedMoney("EUR", "Prix_V");
    w.setText(u"tvbank", QString());
    w.setText(u"tac", QStringLiteral("3,45")); // under the selling price
    w.save();
    EXPECT_EQ(o.storedMoney("EUR", "Prix_V"), rate);
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), amount("3,45"));
    ASSERT_EQ(o.office.dialogs.messages().size(), 1u);
    EXPECT_EQ(o.office.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(o.messages()[0].contains(QStringLiteral("Cours Central")));
}

// The name generator makes each instance appear under its edition's name in test output.
INSTANTIATE_TEST_SUITE_P(BothBuilds, CoursgtndBuilds, testing::Values(Edition::Velmora, Edition::Quenlo),
                         [](const auto& info) { return editionName(info.param).toStdString(); });

} // namespace
} // namespace tavorin::test
