#pragma once

#include "ratesheet/LoadingOutcome.h"
#include "ratesheet/RateWindow.h"

#include <QDate>

#include <optional>

namespace tavorin {

struct BctTable;

// The dinar rate management window `coursgtnd`, the same in both builds: the rate window of the dinar
// boards, on the parameter database they read, with the rank of each currency and the day's rates of
// the Banque Centrale de Tunisie (downloaded for a date, or from a file the staff saved).
class Coursgtnd final : public RateWindow {
public:
    explicit Coursgtnd(AppContext& ctx, PictureCheck canShowPicture = {});

    QString formName() const override { return QStringLiteral("coursgtnd"); }
    const std::vector<CoursgmGridColumn>& gridColumns() const override;

    // "&Charger le cours BCT": the rates of a day from the bank's site; what was written.
    LoadingOutcome loadBct();
    LoadingOutcome importBct(); // "Importer fichier BCT": the rates from a saved page

private:
    const std::vector<FieldColumn>& selectionColumns() const override;
    const std::vector<FieldColumn>& saveColumns() const override;
    bool resetsNegativeTcCount() const override { return true; }
    // The central rate is hidden: the staff know it as the bank's single rate beside it.
    QString captionOf(QStringView field) const override;
    // Reads a saved page of the bank and writes its rates into the rate rows: what was written, with
    // the currencies of the page left as they were and why, and those of the office it does not have.
    // Nothing written, with the staff told why, when the page gave no rate of the office's currencies
    // or none could be stored. `source` names the page for the staff and the journal. A page that says
    // it holds the rates of another day than `asked` writes nothing.
    LoadingOutcome loadBctPage(const QString& localPath, const QString& source,
                               std::optional<QDate> asked = {});
    LoadingOutcome storeBctRates(const BctTable& table, const QStringList& officeCodes,
                                 const QString& source);
};

} // namespace tavorin
