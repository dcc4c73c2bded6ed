// Selecting a currency in the rate management window: its sheet, its picture, the central rate.
#include "CoursgmTestSupport.h"

namespace tavorin::test {
namespace {

// A stored column value, the sheet field it fills and the text that field must show in comma form.
struct Loaded {
    const char* column;
    FieldValue value;
    const char* field;
    const char* text;
};

class CoursgmSelect : public testing::TestWithParam<Edition> {};

TEST_P(CoursgmSelect, LoadsEveryFieldInPlainFormAndTheCentralRate) {
    CoursgmOffice o(GetParam());
    const Loaded cases[] = {
        {"Prix_Achat", amount("10,699"), "tac", "10,699"},
        {"Prix_Vente", amount("11,025"), "tvc", "11,025"},
        {"Prix_A", amount("10,8123"), "tabank", "10,8123"},
        {"Prix_V", amount("10,9125"), "tvbank", "10,9125"},
        {"reserve", 1500.5, "tres", "1500,5"},
        {"prix", amount("10,7"), "TPR", "10,7"},
        {"taux_a", amount("1,5"), "tach", "1,5"},
        {"taux_v", amount("-0,25"), "tvent", "-0,25"},
        {"prix_c", amount("10,69"), "PRIXC", "10,69"},
        {"taux_bq", amount("0,5"), "tauxbq", "0,5"},
        {"coupure", 200.0, "coupu", "200"},
    };
    for (const Loaded& c : cases)
        o.setColumn("EUR", c.column, c.value);
    Coursgm& w = o.start();
    w.select(QStringLiteral("EUR"));
    for (const Loaded& c : cases)
        EXPECT_EQ(w.text(QString::fromLatin1(c.field)), QString::fromUtf8(c.text)) << c.field;
    // The central rate is the mean of the two bank prices: (10,8123 + 10,9125) / 2 = 10,8624.
    EXPECT_EQ(w.text(u"ccentre"), "10,8624");
    EXPECT_EQ(w.combo1Text(), "EUR");
    EXPECT_EQ(w.command7Caption(), "&Modifier le cours de EUR");
}

// Selecting USD after EUR: USD's NULL columns must empty tach and tvc rather than leave EUR's
// texts, and tac shows USD's stored price in plain form.
TEST_P(CoursgmSelect, AnEmptyColumnEmptiesItsFieldRatherThanKeepingTheCurrencyBefore) {
    CoursgmOffice o(GetParam());
    o.setColumn("EUR", "taux_a", amount("2"));
    o.setColumn("EUR", "Prix_Vente", amount("11,06"));
    o.setColumn("USD", "taux_a", FieldValue());
    o.setColumn("USD", "Prix_Vente", FieldValue());
    Coursgm& w = o.start();
    w.select(QStringLiteral("EUR"));
    ASSERT_EQ(w.text(u"tach"), "2");
    w.select(QStringLiteral("USD"));
    EXPECT_EQ(w.text(u"tach"), "");
    EXPECT_EQ(w.text(u"tvc"), "");
    EXPECT_EQ(w.text(u"tac"), o.office.ctx().formats.plain(*o.storedMoney("USD", "Prix_Achat")));
}

// XYZ has no row, so tac keeps EUR's text and the caption still names EUR. PRIXC goes back to 0,
// and the central rate is recomputed from the fields: the typed 20 and the loaded 11 give 15,5.
TEST_P(CoursgmSelect, ACodeWithoutRowOnlyRecomputesTheCentralRate) {
    CoursgmOffice o(GetParam());
    o.setColumn("EUR", "Prix_A", amount("10"));
    o.setColumn("EUR", "Prix_V", amount("11"));
    Coursgm& w = o.start();
    w.select(QStringLiteral("EUR"));
    const QString tac = w.text(u"tac");
    w.setText(u"tabank", QStringLiteral("20"));
    w.select(QStringLiteral("XYZ"));
    EXPECT_EQ(w.text(u"tac"), tac);
    EXPECT_EQ(w.text(u"PRIXC"), "0") << "cleared before the row is read";
    EXPECT_EQ(w.text(u"ccentre"), "15,5");
    EXPECT_EQ(w.command7Caption(), "&Modifier le cours de EUR");
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, CoursgmSelect, testing::Values(Edition::Velmora, Edition::Quenlo),
                         [](const auto& info) { return editionName(info.param).toStdString(); });

// --- The currency's picture -------------------------------------------------------------------------

struct PictureCase {
    // The test's name, the USD signe value, whether that file exists in the fixture, and whether
    // the picture must load.
    const char* name;
    std::optional<const char*> signe; // none: NULL
    bool fileExists;
    bool shown;
};

class CoursgmPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(CoursgmPicture, ShowsTheRowsPictureOrNone) {
    const PictureCase& c = GetParam();
    CoursgmOffice o(Edition::Quenlo);
    o.office.root.write(QStringLiteral("tavorin/drapeaux/EUR.jpg"), "jpg");
    o.setColumn("EUR", "signe", QStringLiteral("C:\\tavorin\\drapeaux\\EUR.jpg"));
    const FieldValue signe = c.signe ? FieldValue(QString::fromLatin1(*c.signe)) : FieldValue();
    o.setColumn("USD", "signe", signe);
    Coursgm& w = o.start();
    w.select(QStringLiteral("EUR"));
    ASSERT_TRUE(w.image1().loaded);

    // EUR's picture is loaded first, so a USD case that shows nothing proves the earlier picture
    // was dropped.
    w.select(QStringLiteral("USD"));
    EXPECT_EQ(w.text(u"chem"), signe.toText()) << "the path stays the row's own, shown or not";
    EXPECT_EQ(w.image1().loaded, c.shown);
    EXPECT_EQ(w.image1().path, signe.toText()) << "never the picture of the currency before";
    // Only a non-empty path whose file is absent must leave a last journal line naming it. An
    // empty or NULL signe journals nothing.
    const bool missing = !signe.toText().isEmpty() && !c.fileExists;
    const QStringList journal = o.office.journalLines();
    EXPECT_EQ(!journal.isEmpty() && journal.last().contains(signe.toText()), missing)
        << "a missing picture is journaled";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoursgmPicture,
    testing::Values(PictureCase{"EmptySigne", "", false, false},
                    PictureCase{"NullSigne", std::nullopt, false, false},
                    PictureCase{"ExistingFile", "C:\\tavorin\\drapeaux\\EUR.jpg", true, true},
                    PictureCase{"MissingFile", "C:\\tavorin\\drapeaux\\absent.jpg", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing queued the chooser counts as cancelled. An unreadable file (none.bmp is never
// written) updates chem but keeps EUR's picture loaded. A readable file updates both, and the
// chooser's title is logged.
TEST(CoursgmPictureChooser, CancelKeepsEverythingAnUnreadableFileKeepsTheOldPicture) {
    CoursgmOffice o(Edition::Quenlo);
    o.office.root.write(QStringLiteral("tavorin/drapeaux/EUR.jpg"), "jpg");
    o.office.root.write(QStringLiteral("tavorin/drapeaux/new.jpg"), "jpg");
    o.setColumn("EUR", "signe", QStringLiteral("C:\\tavorin\\drapeaux\\EUR.jpg"));
    Coursgm& w = o.start();
    w.select(QStringLiteral("EUR"));
    const Coursgm::Picture before = w.image1();

    w.choosePicture(); // nothing queued: cancelled
    EXPECT_EQ(w.text(u"chem"), "C:\\tavorin\\drapeaux\\EUR.jpg");
    EXPECT_EQ(w.image1().path, before.path);

    o.office.dialogs.queueFile(QStringLiteral("C:\\tavorin\\drapeaux\\none.bmp"));
    w.choosePicture();
    EXPECT_EQ(w.text(u"chem"), "C:\\tavorin\\drapeaux\\none.bmp");
    EXPECT_EQ(w.image1().path, before.path);
    EXPECT_TRUE(w.image1().loaded);

    o.office.dialogs.queueFile(QStringLiteral("C:\\tavorin\\drapeaux\\new.jpg"));
    w.choosePicture();
    EXPECT_EQ(w.text(u"chem"), "C:\\tavorin\\drapeaux\\new.jpg");
    EXPECT_EQ(w.image1().path, "C:\\tavorin\\drapeaux\\new.jpg");
    EXPECT_TRUE(w.image1().loaded);
    EXPECT_TRUE(o.office.dialogs.log().contains(QStringLiteral("file: Image de devise")));
}

} // namespace
} // namespace tavorin::test
