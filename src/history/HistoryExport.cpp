#include "history/HistoryExport.h"

#include "history/HistoryText.h"

namespace tavorin {

namespace {
constexpr qsizetype kBlockBytes = 1 << 16;
} // namespace

bool writeHistoryCsv(Database& param, std::optional<QDate> from, std::optional<QDate> to, QIODevice& out) {
    QByteArray block = historyCsvHeading().toUtf8();
    block.reserve(kBlockBytes + 512);
    const auto flush = [&] {
        const bool written = out.write(block) == block.size();
        block.clear();
        return written;
    };
    bool written = true;
    // The stored times are the CSV's own once cut: no local time is made of them.
    forEachChange(param, from, to, [&](const HistoryRow& row) {
        appendHistoryCsvLine(block, row);
        if (block.size() >= kBlockBytes) written = flush();
        return written;
    }, RowTimes::AsStored);
    return written && flush();
}

} // namespace tavorin
