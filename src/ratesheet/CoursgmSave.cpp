/*
 * Stores the dirham sheet's field texts into the selected currency's row, then refreshes the
 * window. `save` wraps the row's open, edit and update in one `step`. `storeColumns` wraps each
 * column in its own `step`, so a bad field does not stop the others or the update. The staff are
 * then told one of three outcomes.
 */
#include "ratesheet/Coursgm.h"

#include "ratesheet/CoursgmColumns.h"
#include "startup/AppContext.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

// The save of the window: the sheet's texts into the currency's row, then a refresh.

namespace tavorin {

void Coursgm::save() {
    const QString code = comboText_;
    std::unique_ptr<Recordset> row;
    bool found = false;
    QStringList notStored;
    QString failure;
    // `step` returns false and fills `failure` when its body throws.
    const bool stored = step(
        QStringLiteral("enregistrement de ") + code,
        [&] {
            row = currencyRow(code, RecordsetKind::Dynaset);
            found = !row->eof();
            if (!found) return; // a currency that is not in the table stores nothing and says nothing
            row->edit();
            notStored = storeColumns(*row);
            row->update();
        },
        &failure);
    // A currency missing from the table leaves `found` false, so none of these messages is shown
    // for it.
    if (!stored)
        tell(QStringLiteral("Le cours de %1 n'a pas été modifié.\n%2").arg(code, failure),
             MessageIcon::Critical);
    else if (found && notStored.isEmpty())
        tell(QStringLiteral("Cours modifié avec succès"), MessageIcon::Information);
    else if (found)
        tellNotStored(code, notStored);
    // The row is closed whenever it was opened, and `refresh` runs whatever the outcome.
    if (row) row->close();
    refresh();
}

QStringList Coursgm::storeColumns(Recordset& row) {
    QStringList notStored;
    for (const FieldColumn& fc : savedColumns(edition())) {
        // Every field in `savedColumns` must be one the sheet knows, because the pointer is used
        // without a check.
        const QString& text = *sheet_.field(fc.field);
        const bool done = step(QStringLiteral("colonne ") + fc.column, [&] {
            // Text columns take the field as it is, even when it is empty.
            if (fc.text) {
                row.setValue(fc.column, text);
                return;
            }
            if (const std::optional<Money> amount = ctx_.formats.parseMoney(text)) {
                row.setValue(fc.column, *amount);
                return;
            }
            // An empty field over an empty column loses nothing.
            if (text.trimmed().isEmpty() && row.value(fc.column).isNull()) return;
            // The throw makes this column's `step` fail, so the column keeps its previous value
            // and the field is listed.
            throw DbError(dberr::TypeConversion, QStringLiteral("« %1 » n'est pas un nombre").arg(text));
        });
        // A field that feeds several columns is listed only once.
        if (!done && !notStored.contains(fc.field)) notStored << fc.field;
    }
    // Quenlo only: a negative `montantTC` is reset to 0. A failure here is not reported to the
    // staff.
    if (edition() == Edition::Quenlo) {
        step(QStringLiteral("colonne montantTC"), [&] {
            const std::optional<double> count = row.value(QStringLiteral("montantTC")).toDouble();
            if (count && *count < 0) row.setValue(QStringLiteral("montantTC"), 0.0);
        });
    }
    return notStored;
}

// `captionsOf` turns field names into the captions the staff see.
void Coursgm::tellNotStored(const QString& code, const QStringList& fields) {
    tell(QStringLiteral("Cours de %1 modifié, sauf ces champs, vides ou non numériques : %2.\nLeur valeur "
                        "précédente est gardée.")
             .arg(code, captionsOf(fields)),
         MessageIcon::Exclamation);
}

} // namespace tavorin
