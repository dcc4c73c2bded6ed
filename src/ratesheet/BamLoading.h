#pragma once

#include "platform/Dialogs.h"
#include "ratesheet/BamRates.h"
#include "ratesheet/BamRequest.h"
#include "ratesheet/LoadingJournal.h"
#include "ratesheet/LoadingOutcome.h"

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
// A loading says "actualisé avec succès" only when it wrote rates, with how many, which currencies of
// the file it left as they were and why, and which of the office's the file does not have; otherwise
// it says why nothing was written and keeps the file. A journal row "CCH : Chargement du cours de
// change" comes before each download; the outcome and whatever failed are journaled, the rows of the
// file that were skipped named up to a bound and the others counted.
class BamLoading {
public:
    // What the loadings ask of the window once rates are stored.
    struct Window {
        std::function<void()> refresh;
        std::function<void()> afterRatesLoaded; // compact build only, after the refresh
    };

    BamLoading(AppContext& ctx, Window window);

    // Each returns what was written, for a loading that no one watches.
    LoadingOutcome loadBanknotes(); // Command12
    LoadingOutcome loadReference(); // Command14; the compact build has none
    LoadingOutcome importFile();    // Command5, and the full build's fallback

private:
    // What storing a file's rates came to.
    enum class Stored {
        Rates,    // some written
        NoRates,  // the file gave nothing that could be written (told, journaled, the file kept)
        Declined, // the gate refused a value or no one confirmed a held move
        Failed,   // the database failed
    };

    // The full build's banknote loading, which offers the manual import when it fails.
    void loadBanknotesFull(const BamExport& source);
    // The compact build's banknote loading and the reference loading: a failure is only told.
    void loadWithoutFallback(const BamExport& source, BamSource kind);
    // Asks for the day; none when cancelled, empty or no date (then the staff are told). `typed`
    // receives the answer as it was typed.
    std::optional<QDate> askDay(QString* typed = nullptr);
    // Downloads an export of a day into its file; false when it could not (journaled).
    bool download(const BamExport& source, const QDate& day, QString* localPath);
    // Reads a file, keeping the rows of the office's currencies, and shows it to the staff; none when it
    // cannot be read (journaled, and the reason handed back in `error`).
    std::optional<BamCsv> readFile(const QString& localPath, const QString& source, QString* error = nullptr);
    // An import without a person takes a file of the day asked only; false when it is of another day
    // (told and journaled).
    bool ofTheDayAsked(const BamCsv& csv, const QString& chosen, const QString& localPath);
    Stored store(const BamCsv& csv, BamSource source, const QString& fileName, bool downloaded);
    // The end of a loading that stored rates: the message, the downloaded file deleted when every
    // currency of it was written, the window.
    void succeeded(const QString& day, const QString& downloadedFile, const QString& fileName);
    // "Erreur durant le téléchargement ou fichier inexistant! " with the download's reason, and the offer
    // of the manual import.
    void failedWithFallback();
    void offerManualImport();
    void tell(const QString& text, MessageIcon icon);
    void journal(const QString& what, const QString& why);

    AppContext& ctx_;
    Window window_;
    LoadingJournal details_;     // the loading's detail lines, bounded
    LoadingOutcome outcome_;     // of this loading, the fallback import's included
    std::optional<QDate> asked_; // the day asked for, which an import without a person must hold
    QString downloadFailure_;    // why the last download failed, told with the failure
};

} // namespace tavorin
