/*
 * Stores a sheet's field texts into the edited row column by column, each in its own journaled
 * step, so one bad field does not stop the rest. storeField throws when a money text reads as no
 * amount, and storeSheetFields lists each field whose step failed.
 */
#include "ratesheet/SheetStore.h"

#include "ratesheet/RateStep.h"
#include "store/DbError.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

void storeField(Recordset& row, const FieldColumn& fc, const QString& text, const OfficeFormats& formats) {
    if (fc.text) {
        row.setValue(fc.column, text);
        return;
    }
    if (const std::optional<Money> amount = formats.parseMoney(text)) {
        row.setValue(fc.column, *amount);
        return;
    }
    // An empty text over a null column stores nothing and is no failure; over a column with a
    // value it throws, so the field is listed.
    if (text.trimmed().isEmpty() && row.value(fc.column).isNull()) return;
    throw DbError(dberr::TypeConversion, QStringLiteral("« %1 » n'est pas un nombre").arg(text));
}

} // namespace

QStringList storeSheetFields(Recordset& row, const std::vector<FieldColumn>& columns,
                             const std::function<QString(const QString& field)>& textOf,
                             const OfficeFormats& formats, const Journal& journal, const QString& window) {
    QStringList notStored;
    for (const FieldColumn& fc : columns) {
        const bool done = runStep(journal, window + QStringLiteral(" : colonne ") + fc.column,
                                  [&] { storeField(row, fc, textOf(fc.field), formats); });
        if (!done && !notStored.contains(fc.field)) notStored << fc.field;
    }
    return notStored;
}

} // namespace tavorin
