#pragma once

#include "platform/Dialogs.h"
#include "ratesheet/BamLoading.h"
#include "ratesheet/CoursgmDesign.h"
#include "ratesheet/CoursgmGrid.h"
#include "ratesheet/CoursgmSheet.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavorin {

struct AppContext;
class ReportOutput;

// The dirham rate management window `coursgm`: the staff pick a currency, see its rate sheet, edit and
// store its prices. It works on the `cours` table of the parameter database; the view binds widgets
// to its fields, combo, grid and picture and calls its operations on the window's events.
//
// Each operation runs step by step: a step that fails is journaled and the next one runs. A field that
// is empty or holds no number stores nothing; its column keeps its value and the staff are told.
class Coursgm final : public ModalWindow {
public:
    // Whether a picture file (a local path) can be shown. The view decodes it; without one, a readable
    // file will do.
    using PictureCheck = std::function<bool(const QString& localPath)>;

    struct Picture {
        QString path; // as the system names it; empty when the picture is cleared
        bool loaded = false;
    };

    explicit Coursgm(AppContext& ctx, PictureCheck canShowPicture = {});

    QString formName() const override { return QStringLiteral("coursgm"); }
    const CoursgmDesign& design() const { return design_; }
    const std::vector<CoursgmGridColumn>& gridColumns() const { return coursgmGridColumns(edition()); }
    Edition edition() const;

    // --- What the window shows ---------------------------------------------------------------------
    // A field's text by its control's name (`tac`, `ccentre`, `chem`...); empty for an unknown name.
    QString text(QStringView field) const;
    // What the staff typed or pasted into a field.
    void setText(QStringView field, const QString& text);
    // The numeric key filter of a field: the character to insert for a typed key, or none.
    std::optional<QChar> keyPress(QStringView field, QChar key) const;
    const QStringList& combo1Items() const { return comboItems_; }
    const QString& combo1Text() const { return comboText_; }
    // One row of cells per currency; the headers are those of gridColumns().
    const std::vector<QStringList>& gridRows() const { return gridRows_; }
    const QString& command7Caption() const { return command7Caption_; }
    const Picture& image1() const { return image1_; }
    bool closed() const { return closed_; }

    // --- Operations ---------------------------------------------------------------------------------
    void load();                      // the window's load
    void select(const QString& code); // Click of Combo1
    void validate(QStringView field); // Validate of tabank and tvbank: the central rate again
    void applyRates();                // "Appliquer les taux"
    void save();                      // Command7
    void refresh();                   // after a save and after a loading of central-bank rates
    void choosePicture();             // double click on Image1
    void ok();                        // "&OK": the window unloads
    void loadBam();                   // "&Charger le cours BAM": Bank Al-Maghrib's rates of a day
    void loadBamReference();          // "&Charger le cours BAM REF" (full build): reference rates
    void importBam();                 // "Importer fichier BAM": a file the staff downloaded
    void sendToBoard();               // "Envoyer au tableau": the board file, then the updater
    void print(ReportOutput& output); // "&Imprimer"
    void copyGrid();                  // "Copier tableau"

    // Called after each operation that changed what the window shows, and when it asks to close.
    void setOnChanged(std::function<void()> handler) { onChanged_ = std::move(handler); }
    void setOnClose(std::function<void()> handler) { onClose_ = std::move(handler); }

private:
    // The parameter database; throws DbError when it is closed.
    Database& param() const;
    // The row of one currency; throws DbError.
    std::unique_ptr<Recordset> currencyRow(const QString& code, RecordsetKind kind) const;
    // Runs one step; a failure is journaled and, when asked, its reason handed back.
    bool step(const QString& what, const std::function<void()>& body, QString* failure = nullptr);
    void clearFields();
    void readCurrencies();
    void loadFields(const Recordset& row);
    void showPicture(const QString& path, bool keepOldWhenUnreadable);
    void recomputeCentral();
    QStringList storeColumns(Recordset& row);
    void tellNotStored(const QString& code, const QStringList& fields);
    void tell(const QString& text, MessageIcon icon);
    QString captionsOf(const QStringList& fields) const;
    void changed();
    BamLoading bamLoading();
    // Runs after the compact build's loadings have stored new rates and refreshed the window: the
    // board file follows them.
    void afterRatesLoaded();

    AppContext& ctx_;
    PictureCheck canShowPicture_;
    CoursgmDesign design_;
    CoursgmSheet sheet_;
    QStringList comboItems_;
    QString comboText_;
    std::vector<QStringList> gridRows_;
    QString command7Caption_;
    Picture image1_;
    bool closed_ = false;
    std::function<void()> onChanged_;
    std::function<void()> onClose_;
};

} // namespace tavorin
