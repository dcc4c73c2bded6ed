/*
 * Implements the shared side of the rate windows. A CoursgmSheet holds the field texts, while the
 * combo items, grid rows, Command7 caption and picture are members the view reads. load and
 * refresh read the currency list into combo and grid; select reads one `cours` row into the fields
 * and recomputes the central rate; applyRates and validate recompute prices. Every database access
 * goes through step, and each operation that changes the display ends with changed() so the view
 * can redraw.
 */
#include "ratesheet/RateWindow.h"

#include "platform/RegularFile.h"
#include "ratesheet/KeyFilter.h"
#include "ratesheet/RateStep.h"
#include "ratesheet/SheetRows.h"
#include "startup/AppContext.h"
#include "store/DbError.h"
#include "store/Recordset.h"

namespace tavorin {

namespace {

// The fields that read "0" when the window is cleared; `coupu` (and the dinar window's `Text1`) keep
// their text.
constexpr QStringView kZeroedFields[] = {u"tac",    u"tvc",  u"tach",  u"tvent", u"tabank",
                                         u"tvbank", u"tres", u"PRIXC", u"TPR",   u"tauxbq"};

// Used when the view gives no check: any path that checkRegularFile accepts counts as showable.
bool readableFile(const QString& localPath) {
    return checkRegularFile(localPath).ok();
}

} // namespace

// Members are initialized in declaration order, so design_ is ready when command7Caption_ reads
// the Command7 caption from it.
RateWindow::RateWindow(AppContext& ctx, SheetWindow window, CoursgmDesign design,
                       std::unique_ptr<CoursgmSheet> sheet, PictureCheck canShowPicture)
    : ctx_(ctx), window_(window),
      canShowPicture_(canShowPicture ? std::move(canShowPicture) : PictureCheck(readableFile)),
      design_(std::move(design)), sheet_(std::move(sheet)),
      command7Caption_(design_.control(u"Command7").caption) {
    // Runs once sheet_ is set, so a new window shows zeros.
    clearFields();
}

Database& RateWindow::param() const {
    if (!ctx_.handles.param)
        throw DbError(dberr::InvalidObject, QStringLiteral("La base de paramètres n'est pas ouverte."));
    return *ctx_.handles.param;
}

std::unique_ptr<Recordset> RateWindow::currencyRow(const QString& code, RecordsetKind kind) const {
    return param().openRecordset(QStringLiteral("select * from cours where devise=?"), {code}, kind);
}

Edition RateWindow::edition() const {
    return ctx_.edition;
}

QString RateWindow::text(QStringView field) const {
    const QString* t = sheet_->field(field);
    // A name the sheet does not know reads as empty, and setText ignores it.
    return t ? *t : QString();
}

void RateWindow::setText(QStringView field, const QString& text) {
    if (QString* t = sheet_->field(field)) *t = text;
}

bool RateWindow::numberField(QStringView field) const {
    return fieldFilter(field, window_, edition()) != FieldFilter::None;
}

std::optional<QChar> RateWindow::keyPress(QStringView field, QChar key) const {
    const FieldFilter filter = fieldFilter(field, window_, edition());
    // The filter also receives the field's current text and the decimal separator of the formats.
    return filterFieldKey(filter, key, text(field), ctx_.formats.decimalSeparator);
}

// --- Load and refresh ------------------------------------------------------------------------------

void RateWindow::load() {
    // The subclass's loaded() runs between reading and changed(), so the view first draws the
    // window as loaded() leaves it.
    readCurrencies();
    loaded();
    changed();
}

void RateWindow::clearFields() {
    // Each name must be known to the sheet, because the pointer is used unchecked.
    for (QStringView name : kZeroedFields)
        *sheet_->field(name) = QStringLiteral("0");
    sheet_->ccentre = QStringLiteral("0");
    sheet_->chem.clear();
    image1_ = {};
}

void RateWindow::refresh() {
    clearFields();
    // readCurrencies appends, so the lists are emptied first; otherwise each currency would appear
    // twice.
    comboItems_.clear();
    comboText_.clear();
    gridRows_.clear();
    readCurrencies();
    changed();
}

void RateWindow::readCurrencies() {
    std::unique_ptr<Recordset> rows;
    step(QStringLiteral("liste des devises"), [&] { rows = currencyRows(param(), window_); });
    // A failed query leaves rows null, and the combo and grid stay empty.
    if (!rows) return;
    for (; !rows->eof(); rows->moveNext()) {
        QString devise;
        // devise is set inside the step so the next step's journal heading names the currency; if
        // the read failed, it is empty.
        step(QStringLiteral("liste des devises"), [&] {
            devise = rows->value(QStringLiteral("devise")).toText();
            comboItems_ << devise;
        });
        step(QStringLiteral("ligne du tableau ") + devise,
             [&] { gridRows_.push_back(coursgmGridRow(*rows, gridColumns(), ctx_.formats)); });
    }
    rows->close();
}

// --- Selection ---------------------------------------------------------------------------------------

void RateWindow::select(const QString& code) {
    comboText_ = code;
    // PRIXC is reset even when the code has no row. In that case the caption, picture and other
    // fields stay as they were.
    sheet_->PRIXC = QStringLiteral("0");
    std::unique_ptr<Recordset> row;
    step(QStringLiteral("sélection de ") + code, [&] { row = currencyRow(code, RecordsetKind::Snapshot); });
    if (row && !row->eof()) {
        command7Caption_ = QStringLiteral("&Modifier le cours de ") + code;
        step(QStringLiteral("image de ") + code, [&] {
            const QString signe = row->value(QStringLiteral("signe")).toText();
            sheet_->chem = signe;
            // A row without a `signe` clears the picture. Otherwise a picture that cannot be shown
            // is journaled and marked as not loaded.
            if (signe.isEmpty())
                image1_ = {};
            else
                showPicture(signe, false);
        });
        loadFields(*row);
    }
    if (row) row->close();
    // Runs after the fields are loaded, so ccentre matches the bank rates just read.
    recomputeCentral();
    changed();
}

void RateWindow::loadFields(const Recordset& row) {
    for (const FieldColumn& fc : selectionColumns()) {
        // Each column's field is taken unchecked, so selectionColumns must name only fields the
        // sheet knows.
        QString& field = *sheet_->field(fc.field);
        // An empty column empties its field: the text of another currency must not stay to be stored.
        field.clear();
        step(QStringLiteral("champ ") + fc.field,
             [&] { field = plainTextOf(row.value(fc.column), ctx_.formats).value_or(QString()); });
    }
}

// A picture that cannot be shown is journaled. On a selection the window then shows none, rather than
// the flag of the currency before; the chooser keeps the old one.
void RateWindow::showPicture(const QString& path, bool keepOldWhenUnreadable) {
    // The check receives the resolved local path, while the picture keeps the path as given.
    if (canShowPicture_(ctx_.resolve(path))) {
        image1_ = {path, true};
        return;
    }
    ctx_.journal.append(formName() + QStringLiteral(" : image de devise"),
                        QStringLiteral("image illisible : ") + path);
    // From select, the window shows the path as not loaded; from choosePicture, image1_ keeps the
    // previous picture.
    if (!keepOldWhenUnreadable) image1_ = {path, false};
}

void RateWindow::choosePicture() {
    FileRequest request;
    request.title = design_.fieldCaption(u"Image1");
    request.filter =
        QStringLiteral("Tous les fichiers (*.*);;Fichiers images (*.jpg);;Fichiers bitmap (*.bmp)");
    const std::optional<QString> path = ctx_.dialogs.chooseFile(request);
    if (!path) return;
    sheet_->chem = *path;
    showPicture(*path, true);
    changed();
}

// --- The central rate and the margins -----------------------------------------------------------------

void RateWindow::recomputeCentral() {
    // A central rate that no longer matches the bank's rates would price the currency wrongly.
    if (!tavorin::recomputeCentral(*sheet_, window_, ctx_.formats.decimalSeparator).isEmpty())
        sheet_->ccentre.clear();
}

void RateWindow::validate(QStringView field) {
    // Only the two bank-rate fields feed the central rate; other fields change nothing here.
    if (field != u"tabank" && field != u"tvbank") return;
    recomputeCentral();
    changed();
}

void RateWindow::applyRates() {
    const QStringList unreadable = applyMargins(*sheet_, ctx_.formats.decimalSeparator);
    // changed() runs before the message, so the prices that could be computed are already shown
    // behind it.
    changed();
    if (!unreadable.isEmpty())
        tell(QStringLiteral(
                 "Ces champs sont vides ou ne sont pas des nombres : %1.\nLes prix qui en dépendent "
                 "n'ont pas été calculés.")
                 .arg(captionsOf(unreadable)),
             MessageIcon::Exclamation);
}

// --- Messages and steps ------------------------------------------------------------------------------

bool RateWindow::step(const QString& what, const std::function<void()>& body, QString* failure) {
    return runStep(ctx_.journal, formName() + QStringLiteral(" : ") + what, body, failure);
}

void RateWindow::tell(const QString& text, MessageIcon icon) {
    ctx_.dialogs.message(text, editionName(ctx_.edition), icon);
}

QString RateWindow::captionsOf(const QStringList& fields) const {
    QStringList captions;
    for (const QString& f : fields)
        captions << captionOf(f);
    return captions.join(QStringLiteral(", "));
}

void RateWindow::ok() {
    // closed_ is set first, so the close handler already reads closed() as true.
    closed_ = true;
    if (onClose_) onClose_();
}

void RateWindow::changed() {
    if (onChanged_) onChanged_();
}

} // namespace tavorin
