#pragma once

#include "platform/Dialogs.h"
#include "ratesheet/CoursgmColumns.h"
#include "ratesheet/CoursgmDesign.h"
#include "ratesheet/CoursgmGrid.h"
#include "ratesheet/CoursgmSheet.h"
#include "ratesheet/SheetWindow.h"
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

// What the dirham and the dinar rate management windows do alike: the staff pick a currency, see its
// rate sheet, edit and store its prices, and send the rates to the board, the printer or the clipboard.
// It works on the `cours` table of the parameter database; the view binds widgets to its fields, combo,
// grid and picture and calls its operations on the window's events. Each window names its form, design,
// sheet and columns, and adds the loadings of its central bank's rates.
//
// Each operation runs step by step: a step that fails is journaled and the next one runs. A field that
// is empty or holds no number stores nothing; its column keeps its value and the staff are told.
class RateWindow : public ModalWindow {
public:
    // Whether a picture file (a local path) can be shown. The view decodes it; without one, a readable
    // file will do.
    using PictureCheck = std::function<bool(const QString& localPath)>;

    struct Picture {
        QString path; // as the system names it; empty when the picture is cleared
        bool loaded = false;
    };

    const CoursgmDesign& design() const { return design_; }
    virtual const std::vector<CoursgmGridColumn>& gridColumns() const = 0;
    Edition edition() const;

    // --- What the window shows ---------------------------------------------------------------------
    // A field's text by its control's name (`tac`, `ccentre`, `chem`...); empty for an unknown name.
    QString text(QStringView field) const;
    // What the staff typed or pasted into a field.
    void setText(QStringView field, const QString& text);
    // The numeric key filter of a field: the character to insert for a typed key, or none.
    std::optional<QChar> keyPress(QStringView field, QChar key) const;
    // Whether a field takes numbers only (its text then bounded by kMaxNumberFieldLength).
    bool numberField(QStringView field) const;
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
    void sendToBoard();               // the board file, after a loading that changed the rates
    void sendToBoardAndSay();         // "Envoyer au tableau": the same, then what was done or why not
    void print(ReportOutput& output); // "&Imprimer": the preview of the rates
    void copyGrid();                  // "Copier tableau"
    void ok();                        // "&OK": the window unloads

    // Called after each operation that changed what the window shows, and when it asks to close.
    void setOnChanged(std::function<void()> handler) { onChanged_ = std::move(handler); }
    void setOnClose(std::function<void()> handler) { onClose_ = std::move(handler); }

protected:
    RateWindow(AppContext& ctx, SheetWindow window, CoursgmDesign design, std::unique_ptr<CoursgmSheet> sheet,
               PictureCheck canShowPicture);

    // --- What differs between the windows -------------------------------------------------------------
    // What a selection reads into the fields, and what a save stores, in order.
    virtual const std::vector<FieldColumn>& selectionColumns() const = 0;
    virtual const std::vector<FieldColumn>& saveColumns() const = 0;
    // Whether a save sets a negative `montantTC` of the row to 0.
    virtual bool resetsNegativeTcCount() const = 0;
    // How messages to the staff name a field.
    virtual QString captionOf(QStringView field) const { return design_.fieldCaption(field); }
    // Runs in the window's load once the currencies are read, before the window shows them.
    virtual void loaded() {}

    // The parameter database; throws DbError when it is closed.
    Database& param() const;
    // Runs one step; a failure is journaled as "`formName` : `what`" and, when asked, its reason handed
    // back.
    bool step(const QString& what, const std::function<void()>& body, QString* failure = nullptr);
    void tell(const QString& text, MessageIcon icon);
    void changed();

    AppContext& ctx_;

private:
    // The row of one currency; throws DbError.
    std::unique_ptr<Recordset> currencyRow(const QString& code, RecordsetKind kind) const;
    void clearFields();
    void readCurrencies();
    void loadFields(const Recordset& row);
    void showPicture(const QString& path, bool keepOldWhenUnreadable);
    void recomputeCentral();
    QStringList storeColumns(Recordset& row);
    QString captionsOf(const QStringList& fields) const;

    SheetWindow window_;
    PictureCheck canShowPicture_;
    CoursgmDesign design_;
    std::unique_ptr<CoursgmSheet> sheet_;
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
