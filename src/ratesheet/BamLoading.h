#pragma once

#include "platform/Dialogs.h"
#include "ratesheet/BamRates.h"
#include "ratesheet/BamRequest.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace tavorin {

struct AppContext;

// The dirham window's three loadings of Bank Al-Maghrib's rates: the banknote export of a day
// downloaded from the bank's site ("&Charger le cours BAM"), the reference export with the reference
// spread (full build, "&Charger le cours BAM REF"), and a file the staff downloaded themselves
// ("Importer fichier BAM"). Each matches the file's currencies to the rate rows by `nom_dev` and
// writes the central bank's columns; the compact build's download and the manual import also set the
// client prices and the cession price from the margins.
//
// A journal row "CCH : Chargement du cours de change" comes before each download; whatever fails is
// journaled with its reason while the staff see the window's own messages.
class BamLoading {
public:
    // What the loadings ask of the window once rates are stored.
    struct Window {
        std::function<void()> refresh;
        std::function<void()> afterRatesLoaded; // compact build only, after the refresh
    };

    BamLoading(AppContext& ctx, Window window) : ctx_(ctx), window_(std::move(window)) {}

    // Each returns whether rates were written, for a loading that no one watches.
    bool loadBanknotes(); // Command12
    bool loadReference(); // Command14; the compact build has none
    bool importFile();    // Command5, and the full build's fallback

private:
    // What storing a file's rates came to.
    enum class Stored { Rates, NoCurrencyRow, NothingWritten, Failed };

    // The full build's banknote loading, which offers the manual import when it fails.
    void loadBanknotesFull(const BamExport& source);
    // The compact build's banknote loading and the reference loading: a failure is only told.
    void loadWithoutFallback(const BamExport& source, BamSource kind);
    // Asks for the day; none when cancelled, empty or no date (then the staff are told). `typed`
    // receives the answer as it was typed.
    std::optional<QDate> askDay(QString* typed = nullptr);
    // Downloads an export of a day into its file; false when it could not (journaled).
    bool download(const BamExport& source, const QDate& day, QString* localPath);
    // Reads a file and shows it to the staff; none when it cannot be read (journaled, and the reason
    // handed back in `error`).
    std::optional<BamCsv> readFile(const QString& localPath, const QString& source, QString* error = nullptr);
    Stored store(const BamCsv& csv, BamSource source, const QString& fileName);
    // The end of a loading that stored rates: the message, the downloaded file deleted, the window.
    void succeeded(const QString& day, const QString& downloadedFile);
    // "Erreur durant le téléchargement ou fichier inexistant! " with the download's reason, and the offer
    // of the manual import.
    void failedWithFallback();
    void offerManualImport();
    void tell(const QString& text, MessageIcon icon);
    void journal(const QString& what, const QString& why);

    AppContext& ctx_;
    Window window_;
    bool written_ = false;
    QString downloadFailure_; // why the last download failed, told with the failure
};

} // namespace tavorin
