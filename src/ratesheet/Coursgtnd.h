#pragma once

#include "platform/Dialogs.h"
#include "ratesheet/CoursgmDesign.h"
#include "ratesheet/CoursgmGrid.h"
#include "ratesheet/CoursgtndSheet.h"
#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavorin {

struct AppContext;
struct BctTable;
class ReportOutput;

// The dinar rate management window `coursgtnd`, the same in both builds: the staff pick a currency,
// see and edit its whole rate sheet, store it, and load the day's rates of the Banque Centrale de
// Tunisie (downloaded for a date, or from a file they saved). It works on the `cours` table of the
// parameter database that the dinar boards read; the view binds widgets to its fields, combo, grid
// and picture and calls its operations on the window's events.
//
// Each operation runs step by step: a step that fails is journaled and the next one runs. A field that
// is empty or holds no number stores nothing; its column keeps its value and the staff are told.
class Coursgtnd final : public ModalWindow {
public:
    // Whether a picture file (a local path) can be shown; without one, a readable file will do.
    using PictureCheck = std::function<bool(const QString& localPath)>;

    struct Picture {
        QString path; // as the system names it; empty when the picture is cleared
        bool loaded = false;
    };

    explicit Coursgtnd(AppContext& ctx, PictureCheck canShowPicture = {});

    QString formName() const override { return QStringLiteral("coursgtnd"); }
    const CoursgmDesign& design() const { return design_; }
    const std::vector<CoursgmGridColumn>& gridColumns() const;

    // --- What the window shows ---------------------------------------------------------------------
    // A field's text by its control's name (`tac`, `Text1`, `ccentre`, `chem`...); empty for an
    // unknown name.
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
    void refresh();                   // after a save and after a loading of the bank's rates
    void choosePicture();             // double click on Image1
    void loadBct();                   // "&Charger le cours BCT": the rates of a day from the bank's site
    void importBct();                 // "Importer fichier BCT": the rates from a saved page
    void sendToBoard();               // "Envoyer au tableau": the board file C:\cours.ini
    void print(ReportOutput& output); // "&Imprimer": the preview of the rates
    void copyGrid();                  // "Copier tableau"
    void ok();                        // "&OK": the window unloads

    // Called after each operation that changed what the window shows, and when it asks to close.
    void setOnChanged(std::function<void()> handler) { onChanged_ = std::move(handler); }
    void setOnClose(std::function<void()> handler) { onClose_ = std::move(handler); }

private:
    Database& param() const; // throws DbError when it is closed
    std::unique_ptr<Recordset> currencyRow(const QString& code, RecordsetKind kind) const;
    bool step(const QString& what, const std::function<void()>& body, QString* failure = nullptr);
    void clearFields();
    void readCurrencies();
    void loadFields(const Recordset& row);
    void showPicture(const QString& path, bool keepOldWhenUnreadable);
    void recomputeCentral();
    QStringList storeColumns(Recordset& row);
    // Reads a saved page of the bank and writes its rates into the rate rows. False, with the staff
    // told why, when the page gave no rate of the office's currencies or none could be stored.
    // `source` names the page for the staff and the journal.
    bool loadBctPage(const QString& localPath, const QString& source);
    bool storeBctRates(const BctTable& table, const QString& source);
    void tell(const QString& text, MessageIcon icon);
    QString captionsOf(const QStringList& fields) const;
    void changed();

    AppContext& ctx_;
    PictureCheck canShowPicture_;
    CoursgmDesign design_;
    CoursgtndSheet sheet_;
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
