#include "ratesheet/RateWindow.h"

#include "ratesheet/PricesNotWritten.h"
#include "ratesheet/SheetStore.h"
#include "startup/AppContext.h"
#include "store/Recordset.h"

// The save of a rate window: the sheet's texts into the currency's row, then a refresh.

namespace tavorin {

void RateWindow::save() {
    const QString code = comboText_;
    bool found = false;
    bool declined = false;
    bool refused = false;
    QStringList notWritten;
    QStringList notStored;
    QString failure;
    const bool stored = step(
        QStringLiteral("enregistrement de ") + code,
        [&] {
            PriceChange change(param(), ctx_.priceStamp(QStringLiteral("saisie")));
            const std::unique_ptr<Recordset> row = currencyRow(code, RecordsetKind::Dynaset);
            found = !row->eof();
            if (!found) return; // no currency chosen, or one the table no longer has: nothing to store
            row->edit();
            notStored = storeColumns(*row);
            row->update();
            row->close();
            declined = !change.commitIfConfirmed(staffQuestion(ctx_.dialogs, editionName(ctx_.edition)));
            refused = change.refused();
            notWritten = change.reasons();
        },
        &failure);
    if (refused) {
        // The sheet stays as typed, so that the staff can mend the value the gate refused.
        reportPricesNotWritten(ctx_, formName() + QStringLiteral(" : enregistrement de ") + code,
                               QStringLiteral("Le cours de %1 n'a pas été modifié :").arg(code), notWritten, true);
        return;
    }
    if (stored && !found) {
        // The typed prices stay on the sheet, so that the staff can choose the currency and save again.
        tell(code.isEmpty() ? QStringLiteral("Aucune devise choisie : rien n'a été enregistré. Choisissez la devise, "
                                             "puis « Modifier le cours ».")
                            : QStringLiteral("La devise %1 n'est plus dans la table des cours : rien n'a été "
                                             "enregistré.")
                                  .arg(code),
             MessageIcon::Exclamation);
        return;
    }
    if (declined) {
        // The staff said no: the sheet is read again from the stored prices.
        reportPricesNotWritten(ctx_, formName() + QStringLiteral(" : enregistrement de ") + code,
                               QString(), notWritten, false);
    } else if (!stored)
        tell(QStringLiteral("Le cours de %1 n'a pas été modifié.\n%2").arg(code, failure),
             MessageIcon::Critical);
    else if (found && notStored.isEmpty())
        tell(QStringLiteral("Cours modifié avec succès"), MessageIcon::Information);
    else if (found)
        tell(
            QStringLiteral("Cours de %1 modifié, sauf ces champs, vides ou non numériques : %2.\nLeur valeur "
                           "précédente est gardée.")
                .arg(code, captionsOf(notStored)),
            MessageIcon::Exclamation);
    refresh();
}

QStringList RateWindow::storeColumns(Recordset& row) {
    const QStringList notStored = storeSheetFields(
        row, saveColumns(), [this](const QString& field) { return text(field); }, ctx_.formats, ctx_.journal,
        formName());
    if (resetsNegativeTcCount()) {
        step(QStringLiteral("colonne montantTC"), [&] {
            const std::optional<double> count = row.value(QStringLiteral("montantTC")).toDouble();
            if (count && *count < 0) row.setValue(QStringLiteral("montantTC"), 0.0);
        });
    }
    return notStored;
}

} // namespace tavorin
