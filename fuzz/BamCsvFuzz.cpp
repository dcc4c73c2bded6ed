// A Bank Al-Maghrib export as the loadings read it: the CSV rows, then the rates each of the three
// loadings takes from them.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "platform/TextFile.h"
#include "ratesheet/BamCsv.h"
#include "ratesheet/BamRates.h"

using namespace tavorin;

namespace {

void checkRows(const BamCsv& csv) {
    int previous = 1;
    for (const BamCsvRow& row : csv.rows) {
        FUZZ_CHECK(row.row > previous && row.row < csv.rowCount);
        previous = row.row;
        FUZZ_CHECK(!row.name.isEmpty() && row.name == row.name.trimmed());
        for (int n = 0; n <= int(row.fields.size()) + 1; ++n) {
            const bool exists = n >= 1 && n <= row.fields.size();
            FUZZ_CHECK(exists || (!row.rate(n) && row.text(n).isEmpty()));
        }
    }
    // What is kept of the rows that cannot be used is bounded, whatever the file.
    FUZZ_CHECK(csv.skipped.size() <= std::size_t(BamCsv::kNamed) &&
               int(csv.skipped.size()) <= csv.skippedCount);
    FUZZ_CHECK(csv.others.size() <= std::size_t(BamCsv::kNamed) && int(csv.others.size()) <= csv.otherCount);
    for (const BamSkippedRow& skipped : csv.skipped) {
        FUZZ_CHECK(skipped.row >= 2 && skipped.row < csv.rowCount && !skipped.reason.isEmpty());
    }
    FUZZ_CHECK(!csv.shown.contains(QLatin1Char('\r')));
    FUZZ_CHECK(csv.shown.count(QLatin1Char('\n')) <= BamCsv::kShownRows);
}

// The text the staff are shown, when it is the whole file, is read back to the same rows.
void checkRereads(const BamCsv& csv) {
    if (!csv.shownWhole) return;
    const BamCsv again = parseBamCsv(csv.shown);
    FUZZ_CHECK(again.shown == csv.shown);
    FUZZ_CHECK(again.rows.size() == csv.rows.size() && again.skipped.size() == csv.skipped.size());
    for (std::size_t i = 0; i < csv.rows.size(); ++i) {
        FUZZ_CHECK(again.rows[i].row == csv.rows[i].row && again.rows[i].name == csv.rows[i].name);
        FUZZ_CHECK(again.rows[i].fields == csv.rows[i].fields);
    }
}

void checkRates(const BamCsv& csv) {
    for (BamSource source :
         {BamSource::BanknoteDownload, BamSource::ReferenceDownload, BamSource::ManualImport}) {
        const std::vector<BamRates> all = bamRatesOf(csv, source);
        FUZZ_CHECK(all.size() == csv.rows.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const BamRates& rates = all[i];
            const BamCsvRow& row = csv.rows[i];
            FUZZ_CHECK(rates.row == row.row && rates.name == row.name);
            switch (source) {
            case BamSource::BanknoteDownload:
                FUZZ_CHECK(rates.Prix_A == row.rate(1) && rates.Prix_V == row.rate(2));
                FUZZ_CHECK(rates.unreadable.size() == int(!rates.Prix_A) + int(!rates.Prix_V));
                break;
            case BamSource::ManualImport:
                FUZZ_CHECK(rates.Prix_V == row.rate(1) && rates.Prix_A == row.rate(2));
                FUZZ_CHECK(rates.unreadable.size() == int(!rates.Prix_A) + int(!rates.Prix_V));
                break;
            case BamSource::ReferenceDownload:
                FUZZ_CHECK(rates.Prix_A.has_value() == row.rate(1).has_value());
                FUZZ_CHECK(rates.Prix_V.has_value() == row.rate(1).has_value());
                // 3 % below and above the reference: the buying rate never above the selling rate.
                if (const auto reference = row.rate(1); reference && *reference >= Money())
                    FUZZ_CHECK(*rates.Prix_A <= *reference && *reference <= *rates.Prix_V);
                break;
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The loadings read the downloaded file in the code page.
    const QString text = decodeText(fuzz::FuzzInput(data, size).rest(), TextEncoding::Windows1252);
    const BamCsv csv = parseBamCsv(text);
    checkRows(csv);
    checkRereads(csv);
    checkRates(csv);
    return 0;
}
