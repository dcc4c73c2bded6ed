// The rate file the boards import (configuration line 2): its bytes in the code page, line by line.
// A line read as prices reads the same when written back in either mark.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "boards/RateFileLine.h"
#include "platform/TextFile.h"

using namespace tavorin;

namespace {

void checkLine(const QString& text) {
    const RateFileLine line = parseRateFileLine(text);
    FUZZ_CHECK((line.kind == RateFileLine::Kind::Blank) == text.isEmpty());
    if (line.kind != RateFileLine::Kind::Prices) return;

    for (const char* mark : {".", ":", ";"})
        FUZZ_CHECK(!line.code.contains(QLatin1String(mark)));
    // As the board file and the demo write it, and as an office editor might.
    const QString written = line.code + QLatin1Char(':') + line.buy.plainText(QLatin1Char('.')) +
                            QLatin1Char(':') + line.sell.plainText(QLatin1Char('.'));
    const QString edited = line.code + QLatin1Char(';') + line.buy.format(4, QLatin1Char(',')) +
                           QLatin1Char(';') + line.sell.format(4, QLatin1Char(','));
    for (const QString& again : {written, edited}) {
        const RateFileLine reread = parseRateFileLine(again);
        FUZZ_CHECK(reread.kind == RateFileLine::Kind::Prices);
        FUZZ_CHECK(reread.code == line.code && reread.buy == line.buy && reread.sell == line.sell);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = decodeText(fuzz::FuzzInput(data, size).rest(), TextEncoding::Windows1252);
    for (const QString& line : splitLines(text))
        checkLine(line);
    return 0;
}
