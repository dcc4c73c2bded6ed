#pragma once

#include "ratesheet/BamLoading.h"
#include "ratesheet/RateWindow.h"

namespace tavorin {

// The dirham rate management window `coursgm`: the rate window of the dirham boards, with the loadings
// of Bank Al-Maghrib's rates. The full build stores the client prices and the margins only; the compact
// build stores the whole sheet and names the currencies on its load.
class Coursgm final : public RateWindow {
public:
    explicit Coursgm(AppContext& ctx, PictureCheck canShowPicture = {});

    QString formName() const override { return QStringLiteral("coursgm"); }
    const std::vector<CoursgmGridColumn>& gridColumns() const override {
        return coursgmGridColumns(edition());
    }

    // What was written, for a loading that no one watches.
    LoadingOutcome loadBam();          // "&Charger le cours BAM": Bank Al-Maghrib's rates of a day
    LoadingOutcome loadBamReference(); // "&Charger le cours BAM REF" (full build): reference rates
    void importBam();                  // "Importer fichier BAM": a file the staff downloaded

private:
    const std::vector<FieldColumn>& selectionColumns() const override { return selectedColumns(); }
    const std::vector<FieldColumn>& saveColumns() const override { return savedColumns(edition()); }
    bool resetsNegativeTcCount() const override { return edition() == Edition::Quenlo; }
    void loaded() override;
    BamLoading bamLoading();
};

} // namespace tavorin
