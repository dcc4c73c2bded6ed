/*
 * Builds the clipboard text of a grid from its header list and rows, then puts it on the clipboard
 * and shows a notice.
 */
#include "ratesheet/GridText.h"

#include "startup/AppContext.h"

namespace tavorin {

namespace {

void appendRow(QString& text, const QStringList& cells, qsizetype columns) {
    // Starts at 1 to skip column 0 and stops at the header count. With 10 headers each row gives 9
    // TAB-ended cells, empty where the row is short and cut where it is long.
    for (qsizetype c = 1; c < columns; ++c) {
        if (c < cells.size()) text += cells[c];
        text += QLatin1Char('\t');
    }
    text += QStringLiteral("\r\n");
}

} // namespace

QString gridText(const QStringList& headers, const std::vector<QStringList>& rows) {
    QString text;
    appendRow(text, headers, headers.size());
    for (const QStringList& row : rows)
        appendRow(text, row, headers.size());
    return text;
}

void copyGrid(AppContext& ctx, const QStringList& headers, const std::vector<QStringList>& rows) {
    // The text is placed on the clipboard before the message is shown.
    ctx.dialogs.setClipboardText(gridText(headers, rows));
    ctx.dialogs.message(
        QStringLiteral("Le tableau a été copié, vous pouvez le coller ailleurs pour exploitation."),
        editionName(ctx.edition), MessageIcon::Information);
}

} // namespace tavorin
