/*
 * Holds the seed currency tables of the two office kinds, one priced in dirhams and one in dinars,
 * each built once and returned by reference, plus a fixed test for currencies quoted per hundred.
 * The third value numbers the entries from 1. The office's own currency carries 0 and buy and sell
 * prices of 1, and OfficeSetup's rate file and back-office pricing skip it.
 */
#include "startup/StandardCurrencies.h"

namespace tavorin {

namespace {

// Shorthand so each row reads as decimal prices; any rounding is done by Money::fromDouble.
Money m(double v) { return Money::fromDouble(v); }

} // namespace

bool quotedPerHundred(QStringView devise) {
    // An exact, case-sensitive match on four codes, independent of the tables: the dinar table
    // gives JPY 1 as its fourth value.
    return devise == u"SEK" || devise == u"NOK" || devise == u"DKK" || devise == u"JPY";
}

const std::vector<CurrencySeed>& dirhamCurrencies() {
    // The function-local static is initialised once, thread-safely, and lives until the program
    // ends, so demoOffice can keep pointers to it. The fourth value is 100 exactly for the four
    // rows named "100 ...", which quotedPerHundred also lists.
    static const std::vector<CurrencySeed> list = {
        {QStringLiteral("EUR"), QStringLiteral("1 EURO"), 1, 1, 1, m(10.82), m(11.06)},
        {QStringLiteral("USD"), QStringLiteral("1 DOLLAR U.S.A."), 2, 1, 1, m(9.21), m(9.43)},
        {QStringLiteral("GBP"), QStringLiteral("1 LIVRE STERLING"), 3, 1, 1, m(12.38), m(12.71)},
        {QStringLiteral("CHF"), QStringLiteral("1 FRANC SUISSE"), 4, 1, 1, m(11.45), m(11.78)},
        {QStringLiteral("CAD"), QStringLiteral("1 DOLLAR CANADIEN"), 5, 1, 1, m(6.62), m(6.84)},
        {QStringLiteral("SAR"), QStringLiteral("1 RIYAL SAOUDIEN"), 6, 1, 1, m(2.41), m(2.53)},
        {QStringLiteral("AED"), QStringLiteral("1 DIRHAM E.A.U."), 7, 1, 1, m(2.46), m(2.58)},
        {QStringLiteral("KWD"), QStringLiteral("1 DINAR KOWEITIEN"), 8, 1, 1, m(29.65), m(30.95)},
        {QStringLiteral("QAR"), QStringLiteral("1 RIYAL QATARI"), 9, 1, 1, m(2.48), m(2.60)},
        {QStringLiteral("BHD"), QStringLiteral("1 DINAR BAHREINI"), 10, 1, 1, m(24.05), m(25.10)},
        {QStringLiteral("OMR"), QStringLiteral("1 RIYAL OMANI"), 11, 1, 1, m(23.55), m(24.60)},
        {QStringLiteral("JPY"), QStringLiteral("100 YENS JAPONAIS"), 12, 100, 1, m(5.93), m(6.17)},
        {QStringLiteral("DKK"), QStringLiteral("100 COURONNES DANOISES"), 13, 100, 1, m(144.80), m(148.60)},
        {QStringLiteral("SEK"), QStringLiteral("100 COURONNES SUEDOISES"), 14, 100, 1, m(97.40), m(100.20)},
        {QStringLiteral("NOK"), QStringLiteral("100 COURONNES NORVEGIENNES"), 15, 100, 1, m(90.15), m(92.95)},
        {QStringLiteral("GIP"), QStringLiteral("1 LIVRE GIBRALTAR"), 16, 1, 1, m(12.20), m(12.75)},
        {QStringLiteral("MAD"), QStringLiteral("1 NATIONAL MONNAIE"), 0, 1, 1, m(1), m(1)},
    };
    return list;
}

const std::vector<CurrencySeed>& dinarCurrencies() {
    // Here the fourth value stays 1 and the fifth varies (10, 100, 1000); MAD is a foreign
    // currency numbered 15, and TND carries 0.
    static const std::vector<CurrencySeed> list = {
        {QStringLiteral("EUR"), QStringLiteral("EURO"), 1, 1, 1, m(3.402), m(3.468)},
        {QStringLiteral("USD"), QStringLiteral("DOLLAR DES USA"), 2, 1, 1, m(2.897), m(2.958)},
        {QStringLiteral("GBP"), QStringLiteral("LIVRE STERLING"), 3, 1, 1, m(3.885), m(3.972)},
        {QStringLiteral("CHF"), QStringLiteral("FRANC SUISSE"), 4, 1, 10, m(35.96), m(36.79)},
        {QStringLiteral("CAD"), QStringLiteral("DOLLAR CANADIEN"), 5, 1, 1, m(2.081), m(2.139)},
        {QStringLiteral("JPY"), QStringLiteral("YEN JAPONAIS"), 6, 1, 1000, m(18.62), m(19.21)},
        {QStringLiteral("SAR"), QStringLiteral("RIYAL SAOUDIEN"), 7, 1, 10, m(7.69), m(7.92)},
        {QStringLiteral("AED"), QStringLiteral("DIRHAM DES E.A.U."), 8, 1, 10, m(7.86), m(8.10)},
        {QStringLiteral("KWD"), QStringLiteral("DINAR KOWEITIEN"), 9, 1, 1, m(9.412), m(9.705)},
        {QStringLiteral("QAR"), QStringLiteral("RIYAL QATARI"), 10, 1, 10, m(7.93), m(8.17)},
        {QStringLiteral("BHD"), QStringLiteral("DINAR BAHREINI"), 11, 1, 1, m(7.655), m(7.896)},
        {QStringLiteral("DKK"), QStringLiteral("COURONNE DANOISE"), 12, 1, 100, m(45.48), m(46.89)},
        {QStringLiteral("SEK"), QStringLiteral("COURONNE SUEDOISE"), 13, 1, 10, m(3.060), m(3.156)},
        {QStringLiteral("NOK"), QStringLiteral("COURONNE NORVEGIENNE"), 14, 1, 100, m(28.32), m(29.21)},
        {QStringLiteral("MAD"), QStringLiteral("DIRHAM MAROCAIN"), 15, 1, 10, m(3.112), m(3.210)},
        {QStringLiteral("LYD"), QStringLiteral("DINAR LIBYEN"), 16, 1, 1, m(0.531), m(0.552)},
        {QStringLiteral("CNY"), QStringLiteral("YUAN CHINOIS"), 17, 1, 1, m(0.400), m(0.413)},
        {QStringLiteral("TND"), QStringLiteral("DINAR TUNISIEN"), 0, 1, 1, m(1), m(1)},
    };
    // Same lifetime as the dirham table: the reference stays valid after return.
    return list;
}

} // namespace tavorin
