// Editing the sheet of the rate management window: the key filter of its fields, the central rate on
// leaving the central bank's rates, "Appliquer les taux", and what each build shows.
#include "CoursgmTestSupport.h"

namespace tavorin::test {
namespace {

struct Typing {
    Edition edition;
    const char* field;
    const char16_t* keys;
    const char16_t* text;
};

// Google Test calls this overload to print a parameter in failure output and test listings, so a
// failing sequence names its build, field and keys rather than raw bytes.
void PrintTo(const Typing& t, std::ostream* os) {
    *os << editionName(t.edition).toStdString() << ' ' << t.field << " typing \""
        << QString::fromUtf16(t.keys).toStdString() << '"';
}

class CoursgmTyping : public testing::TestWithParam<Typing> {};

// Each case opens the window in mode "M", where the full build also shows its margin fields (see
// the design test below), so every listed field can be typed into.
TEST_P(CoursgmTyping, FieldsKeepWhatTheirFilterLets) {
    const Typing& t = GetParam();
    CoursgmOffice o(t.edition, "M");
    retype(o.w(), t.field, t.keys);
    EXPECT_EQ(o.w().text(QString::fromLatin1(t.field)), QString::fromUtf16(t.text));
}

constexpr Edition kFull = Edition::Velmora;
constexpr Edition kCompact = Edition::Quenlo;

INSTANTIATE_TEST_SUITE_P(
    Sequences, CoursgmTyping,
    testing::Values(Typing{kFull, "tac", u"1.5.", u"1,5"}, Typing{kCompact, "tvc", u"10.8.7.5", u"10,875"},
                    Typing{kFull, "tvent", u"--1", u"-1"}, Typing{kCompact, "tvent", u"--1", u"1"},
                    Typing{kFull, "tauxbq", u"-0.5-", u"-0,5"}, Typing{kCompact, "tauxbq", u"-0.5", u"0,5"},
                    Typing{kFull, "tach", u"-2", u"2"}, Typing{kCompact, "tabank", u"1a0\b.9 ", u"10,9"},
                    Typing{kCompact, "tres", u"12,5", u"12,5"},
                    Typing{kCompact, "coupu", u"200 DH", u"200 DH"}));

// The central rate is the mean of the bank's buying and selling rates: (10,8123 + 10,9125) ÷ 2 =
// 10,8624, and further down (10 + 11) ÷ 2 = 10,5.
TEST(CoursgmCentralRate, LeavingACentralBankRateRecomputesItAndNothingElse) {
    CoursgmOffice o(Edition::Quenlo);
    Coursgm& w = o.w();
    w.select(QStringLiteral("EUR"));
    const QString tac = w.text(u"tac");
    retype(w, "tabank", u"10.8123");
    retype(w, "tvbank", u"10.9125");
    // Validating a client price field must leave ccentre alone, so the two new bank rates are
    // still unused at this point.
    w.validate(u"tac");
    EXPECT_NE(w.text(u"ccentre"), "10,8624") << "only tabank and tvbank recompute";
    // Validating either bank field recomputes the central rate: tvbank is used here and tabank
    // below.
    w.validate(u"tvbank");
    EXPECT_EQ(w.text(u"ccentre"), "10,8624");
    EXPECT_EQ(w.text(u"tac"), tac) << "the client prices are not touched";

    retype(w, "tabank", u"10");
    retype(w, "tvbank", u"11");
    w.validate(u"tabank");
    EXPECT_EQ(w.text(u"ccentre"), "10,5");

    // An emptied rate leaves no central rate behind that would price the currency wrongly.
    w.setText(u"tabank", QString());
    w.validate(u"tabank");
    EXPECT_EQ(w.text(u"ccentre"), "");
}

// With a central rate of 10,8624 and margins of 1,5 %, 10,8624 × 0,985 = 10,699464 is shown to
// three decimals as 10,699, and × 1,015 = 11,025336 as 11,025. A cession rate of 0 leaves PRIXC at
// the central rate, with four decimals.
TEST(CoursgmApplyRates, WritesTheClientPricesAndTheCessionPriceButStoresNothing) {
    CoursgmOffice o(Edition::Quenlo);
    Coursgm& w = o.w();
    w.select(QStringLiteral("EUR"));
    // This is taken before any change, so the final check can prove that applyRates only fills
    // fields and writes nothing to the table.
    const auto storedBuy = o.storedMoney("EUR", "Prix_Achat");
    retype(w, "tabank", u"10.8123");
    retype(w, "tvbank", u"10.9125");
    w.validate(u"tvbank");
    retype(w, "tach", u"1.5");
    retype(w, "tvent", u"1.5");
    retype(w, "tauxbq", u"0");
    w.applyRates();
    EXPECT_EQ(w.text(u"tac"), "10,699");
    EXPECT_EQ(w.text(u"tvc"), "11,025");
    EXPECT_EQ(w.text(u"PRIXC"), "10,8624");
    EXPECT_EQ(o.storedMoney("EUR", "Prix_Achat"), storedBuy);
    // A complete set of margins raises no message.
    EXPECT_TRUE(o.office.dialogs.messages().empty());
}

// With tach emptied, tac keeps its typed 9,999 and the warning names tach by its caption. tvc is
// still priced as 10,5 × 1,01 = 10,605, and PRIXC shows 10,5 padded to four decimals.
TEST(CoursgmApplyRates, AFieldWithoutNumberKeepsThePriceThatNeedsItAndSaysWhich) {
    CoursgmOffice o(Edition::Quenlo);
    Coursgm& w = o.w();
    w.select(QStringLiteral("EUR"));
    retype(w, "tabank", u"10");
    retype(w, "tvbank", u"11");
    w.validate(u"tabank");
    w.setText(u"tach", QString());
    retype(w, "tvent", u"1");
    retype(w, "tauxbq", u"0");
    w.setText(u"tac", QStringLiteral("9,999"));
    w.applyRates();
    EXPECT_EQ(w.text(u"tac"), "9,999");
    EXPECT_EQ(w.text(u"tvc"), "10,605");
    EXPECT_EQ(w.text(u"PRIXC"), "10,5000");
    ASSERT_FALSE(o.office.dialogs.messages().empty());
    const MessageRequest& m = o.office.dialogs.messages().back();
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(m.text.contains(QStringLiteral("Taux à l'achat (%)"))) << m.text.toStdString();
}

// --- What each build shows ------------------------------------------------------------------------------

struct Shown {
    Edition edition;
    const char* mode;
    const char* control;
    bool shown;
};

// The full build hides its margin fields in mode "N" and shows them in mode "M". It also hides the
// bank rates, central rate, grid, Command1 and Command5, which the compact build shows in mode
// "N".
TEST(CoursgmDesign, EachBuildShowsItsOwnControls) {
    const Shown cases[] = {
        {kFull, "N", "tac", true},           {kFull, "N", "tvc", true},
        {kFull, "N", "Image1", true},        {kFull, "N", "Combo1Caption", true},
        {kFull, "N", "tach", false},         {kFull, "N", "tventCaption", false},
        {kFull, "M", "tach", true},          {kFull, "M", "tventCaption", true},
        {kFull, "N", "tabank", false},       {kFull, "N", "ccentre", false},
        {kFull, "M", "coupu", false},        {kFull, "N", "Command1", false},
        {kFull, "N", "Gri1", false},         {kFull, "N", "Command2", true},
        {kFull, "N", "Command5", false},     {kCompact, "N", "tabank", true},
        {kCompact, "N", "ccentre", true},    {kCompact, "N", "coupuCaption", true},
        {kCompact, "N", "tach", true},       {kCompact, "N", "Command1", true},
        {kCompact, "N", "Gri1", true},       {kCompact, "N", "Command5", true},
        {kCompact, "N", "Command10", false}, {kCompact, "N", "Command2", true},
        {kCompact, "N", "chem", false},
    };
    for (const Shown& c : cases) {
        const CoursgmDesign d = coursgmDesign(c.edition, QString::fromLatin1(c.mode));
        EXPECT_EQ(d.shown(QString::fromLatin1(c.control)), c.shown)
            << editionName(c.edition).toStdString() << ' ' << c.mode << ' ' << c.control;
    }
    // find looks a control up by name; a false result means the compact design has no Command14 at
    // all.
    EXPECT_FALSE(coursgmDesign(kCompact, QStringLiteral("N")).find(u"Command14")) << "a full-build button";
}

TEST(CoursgmDesign, TheFullBuildsButtonFrameLiesBelowTheWindowYetIsShown) {
    const CoursgmDesign d = coursgmDesign(kFull, QStringLiteral("N"));
    const CoursgmControl& frame = d.control(u"Frame3");
    // Frame3 starts at or past the bottom of the client area, yet each of its buttons must still
    // report shown and belong to Frame3.
    EXPECT_GE(frame.top, d.clientHeight());
    for (const char* name : {"Command12", "Command14", "Command10", "Command3", "Command13"}) {
        EXPECT_TRUE(d.shown(QString::fromLatin1(name))) << name;
        EXPECT_EQ(d.control(QString::fromLatin1(name)).frame, "Frame3") << name;
    }
    // Everything the compact build shows lies inside its window.
    const CoursgmDesign compact = coursgmDesign(kCompact, QStringLiteral("N"));
    for (const CoursgmControl& c : compact.controls) {
        // Only visible controls placed directly on the window are bounded here; controls inside a
        // frame are skipped.
        if (!c.frame.isEmpty() || !c.visible) continue;
        EXPECT_LE(c.left + c.width, compact.clientWidth()) << c.name.toStdString();
        EXPECT_LE(c.top + c.height, compact.clientHeight()) << c.name.toStdString();
    }
}

// The builds differ in caption, size and the caption of tach: a margin in centimes in the full
// build, a percentage in the compact one. tres is disabled in the compact build.
TEST(CoursgmDesign, WindowOfEachBuild) {
    const CoursgmDesign full = coursgmDesign(kFull, QStringLiteral("N"));
    EXPECT_EQ(full.caption, "Velmora- Cours de change");
    EXPECT_EQ(std::pair(full.width, full.height), std::pair(10350, 4800));
    EXPECT_EQ(full.fieldCaption(u"tach"), "Marge a l'achat en Centimes");
    const CoursgmDesign compact = coursgmDesign(kCompact, QStringLiteral("N"));
    EXPECT_EQ(compact.caption, "OBRAVEN - Cours de change");
    EXPECT_EQ(std::pair(compact.width, compact.height), std::pair(10035, 7770));
    EXPECT_EQ(compact.fieldCaption(u"tach"), "Taux à l'achat (%)");
    EXPECT_FALSE(compact.control(u"tres").enabled);
    EXPECT_EQ(compact.backColor, 0x00808000u);
}

} // namespace
} // namespace tavorin::test
