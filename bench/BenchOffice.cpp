/*
 * Builds a program folder for benchmarks under a temporary root, then starts the program on it.
 * The constructor writes the configuration and site files, creates PARAM.mdb and the back-office
 * database, ensures their schema, seeds both with generated currencies, and writes the rate file
 * and flag files. Each source gets its own price shift: 0 for PARAM.mdb, 0.25 for the rate file
 * and 0.5 for the back office. StartedProgram runs the start procedure once in its constructor, so
 * its context is ready as soon as it exists.
 */
#include "BenchOffice.h"

#include "platform/TextFile.h"
#include "startup/OfficeSetup.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <vector>

namespace tavorin::bench {

namespace {

// A system path, not a local one: it goes into the configuration as it stands, and only resolve()
// turns it into the file written under the root.
const QString kRateFile = QStringLiteral("C:\\tavorin\\cours.txt");
// Caps the flag files at the number of rows a board shows.
constexpr int kShownRows = 15;

// The price grows by 0.001 per currency and repeats every 1000. For example, i=1234 with base 1
// and shift 0 gives 1 + 234*0.001 = 1.234.
Money price(int i, double base, double shift) {
    return Money::fromDouble(base + (i % 1000) * 0.001 + shift);
}

std::vector<CurrencySeed> currencySeeds(int count, double shift) {
    std::vector<CurrencySeed> list;
    // Reserves one more than `count` for the MAD row appended after the loop.
    list.reserve(count + 1);
    for (int i = 1; i <= count; ++i) {
        const QString code = currencyCode(i);
        list.push_back(
            {code, QStringLiteral("DEVISE ") + code, i, 1, 1, price(i, 1, shift), price(i, 1.1, shift)});
    }
    // The dirham row comes last, with default prices, so it has no generated code or price.
    list.push_back({QStringLiteral("MAD"), QStringLiteral("DIRHAM"), 0, 1, 1, Money(), Money()});
    return list;
}

void writeText(const QString& local, const QString& text) {
    // Writes in Windows-1252 through the atomic writer. A non-empty error string becomes an
    // exception, so a failed write aborts the whole office setup.
    const QString error = writeTextFileAtomic(local, text, TextEncoding::Windows1252);
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
}

} // namespace

QString currencyCode(int i) {
    // Zero-pads to six digits: i=42 gives "C000042". Larger numbers get wider rather than cut,
    // because the field width is a minimum.
    return QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0'));
}

BenchOffice::BenchOffice(int count, const QString& mode) : drives(dir.path()), currencies(count) {
    // Creates the flag and change folders under the root before any file is placed there.
    QDir().mkpath(local(paths::flags));
    QDir().mkpath(local(QStringLiteral("C:\\Program Files\\changes")));
    // The configuration is six CRLF-separated lines with a trailing CRLF. The rate file and flag
    // folder appear as system paths, and `mode` is the last line.
    writeText(local(paths::config), QStringList{QStringLiteral("BUREAU BENCH"), kRateFile, paths::flags,
                                                QStringLiteral("Modele 1"), QString(), mode}
                                            .join(QStringLiteral("\r\n")) +
                                        QStringLiteral("\r\n"));
    writeText(local(paths::site), QStringLiteral("kiosk_browser=none\r\n"));

    // PARAM.mdb gets an empty settings record and the unshifted prices.
    auto param = createDatabase(local(paths::paramDirham));
    schema::ensure(*param);
    writeSettingsRecord(*param, {});
    addCurrencies(*param, currencySeeds(count, 0), true);
    // The back office is opened with its connect string and quotes prices shifted by 0.5.
    auto backOffice = createDatabase(local(paths::backOfficeLocal), paths::backOfficeConnect);
    schema::ensure(*backOffice);
    addCurrencies(*backOffice, currencySeeds(count, 0.5), true);

    QString rates;
    // One "CODE:buy:sell" line per currency with '.' as the decimal mark, shifted by 0.25.
    // Currency 1 quotes 1.251 and 1.351.
    for (int i = 1; i <= count; ++i)
        rates += currencyCode(i) + QLatin1Char(':') + price(i, 1, 0.25).plainText(QLatin1Char('.')) +
                 QLatin1Char(':') + price(i, 1.1, 0.25).plainText(QLatin1Char('.')) + QStringLiteral("\r\n");
    writeText(local(kRateFile), rates);

    // The board only checks that a flag file is there.
    for (int i = 1; i <= std::min(count, kShownRows); ++i) {
        // Each flag is an empty file, created by opening it for writing and closed when `flag`
        // leaves scope. Only the first min(count, 15) currencies get one.
        QFile flag(local(paths::flags + currencyCode(i) + QStringLiteral(".jpg")));
        if (!flag.open(QIODevice::WriteOnly)) throw std::runtime_error("flag file");
    }
}

// The clock starts at a fixed moment so runs repeat, and it serves as both clocks of the context.
// The edition is always Velmora, and startUp runs here, so PARAM.mdb is open once construction
// ends.
StartedProgram::StartedProgram(const BenchOffice& office, const QString& site)
    : clock(QDateTime(QDate(2025, 9, 5), QTime(9, 0))),
      ctx(Edition::Velmora, office.drives, SiteSettings::parse(site), clock, clock, dialogs) {
    startUp(ctx);
}

} // namespace tavorin::bench
