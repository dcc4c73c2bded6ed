// The Tunisian central bank's rate page (an HTML table) as the dinar loading reads it, in the layout
// of old and in today's.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "platform/TextFile.h"
#include "ratesheet/BctTable.h"

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The loading reads the downloaded page in the code page.
    const QString text = decodeText(fuzz::FuzzInput(data, size).rest(), TextEncoding::Windows1252);
    const BctTable table = parseBctPage(text);

    std::size_t rates = 0, skipped = 0;
    // The rows from the first after the heading each give a rate or a reason, in order, none left out.
    for (int row = 1; rates < table.rates.size() || skipped < table.skipped.size(); ++row) {
        if (rates < table.rates.size() && table.rates[rates].row == row) {
            const BctRate& rate = table.rates[rates++];
            FUZZ_CHECK(rate.code.size() == 3 && rate.rateText.size() == 7);
            FUZZ_CHECK(rate.rate > Money());
            const auto comma = Money::parse(rate.rateText, QLatin1Char(','));
            FUZZ_CHECK(rate.rate ==
                       comma.value_or(Money::parse(rate.rateText, QLatin1Char('.')).value_or(Money())));
        } else {
            FUZZ_CHECK(skipped < table.skipped.size() && table.skipped[skipped].row == row);
            FUZZ_CHECK(!table.skipped[skipped++].reason.isEmpty());
        }
    }

    // Today's page: rows of four cells, each currency row a rate with its unit or a reason, in order.
    const BctTable cells = parseBctCellRows(text);
    int previous = -1;
    for (const BctRate& rate : cells.rates) {
        FUZZ_CHECK(rate.row > previous);
        previous = rate.row;
        FUZZ_CHECK(rate.code.size() == 3 && rate.code == rate.code.toUpper());
        FUZZ_CHECK(rate.bankUnit > 0 && rate.rate > Money());
    }
    for (const BctSkippedRow& row : cells.skipped)
        FUZZ_CHECK(!row.reason.isEmpty());
    // The combined reading gives one of the two readings whole.
    const BctTable read = readBctPage(text, {QStringLiteral("EUR"), QStringLiteral("USD")});
    FUZZ_CHECK(read.rates.size() == table.rates.size() || read.rates.size() == cells.rates.size());
    (void)bctPageDay(text);
    return 0;
}
