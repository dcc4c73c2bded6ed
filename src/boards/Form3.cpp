#include "boards/BoardEngine.h"
#include "boards/BoardRules.h"
#include "boards/DinarGeometry.h"
#include "boards/Layouts.h"
#include "platform/Journal.h"
#include "startup/AppContext.h"

#include <QFileInfo>

namespace tavorin {

namespace {

using namespace rules;
using design::font;

const QString kTitle = QStringLiteral("Cours de change du ");
// The picture stored with the form, shown where the office names none of its own.
const QString kStoredSidePicture = QStringLiteral("res:form3/Image1");

// Layout 7, Form3: the classic dirham board. It loads like the dinar boards (once, no reload), orders
// its rows by `id`, takes each flag's full path from the row, and keeps a white side panel with the
// clock, the office's authorization number and a picture. F6 loads it again; there is no F7 and no
// rate management window.
class Form3 final : public BoardLayout {
public:
    std::unique_ptr<Form> design(Edition edition) const override;
    void load(BoardEngine& board) override;
    void refreshBoard(BoardEngine&) override {} // F7 does nothing here
    QString spotlightText(const BoardEngine& board, const RateRow& row) const override {
        return compactSpotlight(board, row);
    }
    bool opensRateWindow(const BoardEngine&) const override { return false; }
    bool spotlightRowRequired() const override { return true; }
    RowOrder rowOrder() const override { return RowOrder::Id; }
    bool spotlightPicture() const override { return false; }
    Color walkOtherRowsColor() const override { return colors::Black; }
    bool reloadsOnF6() const override { return true; }
    int whiteSeparators() const override { return 14; } // Line1(14), under the titles, stays as designed
    bool backOfficeInRateFolder() const override { return true; }

private:
    static void showInstallation(BoardEngine& board);
    static bool rateFileNamesFolder(const BoardEngine& board);
};

std::unique_ptr<Form> Form3::design(Edition) const {
    BoardDesign d = dinarGeometry();
    d.formName = QStringLiteral("Form3");
    d.height = 11190;
    d.band = {-30, -30, 15405, 1035};
    d.title = {180, 240, 14895, 705};
    d.titleAlign = Alignment::Center;
    d.sidePanel = design::Box{12240, 990, 3135, 9435};
    d.clock = {210, 1170, 2715, 1095};

    d.headers = {QStringLiteral("DEVISE"), QStringLiteral("DESIGNATION"), QStringLiteral("ACHAT"),
                 QStringLiteral("VENTE")};
    d.codeHeader = BoardDesign::Column{840, 1455, Alignment::Center};
    d.code = {600, 1995, Alignment::Center};

    // The footer ends with the form: drawn 1125 twips high it ran past the screen's bottom edge, and
    // its text, centred in it, sat on that edge.
    d.footer = {0, 10410, 15375, d.height - 10410};
    d.footerFont = font("Verdana", 28, true); // a margin above and below the office's name
    d.spot = {0, 5010, 12255, 5415};
    d.label1 = {60, 600, 12075, 4425};
    d.label2 = {90, 660, 11955, 4545};
    d.spotlightPicture = false;
    std::unique_ptr<Form> form = buildBoardForm(d);

    Form& f = *form;
    // The code stands 30 twips higher than the other cells of its row.
    for (int row = 1; row <= 15; ++row) {
        Control& code = f(QStringLiteral("DEV"), row);
        code.setGeometry(code.left(), code.top() - 30, code.width(), code.height());
    }
    f(QStringLiteral("IMG"), 0).setGeometry(2610, 1020, 1005, 555);
    Control& panel = f(QStringLiteral("Frame3"));
    panel.setBorderWidth(0);
    design::label(f, QStringLiteral("Label4"), -1, {60, 3180, 3015, 285}, font("MS Sans Serif", 9.75, true),
                  colors::Black, Alignment::Center, &panel)
        .setCaption(QStringLiteral("N° Autorisation"));
    design::label(f, QStringLiteral("laut"), -1, {0, 3510, 3135, 525}, font("Times New Roman", 20.25, true),
                  colors::Black, Alignment::Center, &panel);
    design::picture(f, QStringLiteral("Image1"), -1, {-30, 4020, 3165, 5415}, &panel)
        .setPicture(kStoredSidePicture, true);
    return form;
}

// The side panel's text and picture are the office's own, from the site settings; nothing of the
// board changes them afterwards.
void Form3::showInstallation(BoardEngine& board) {
    AppContext& ctx = board.context();
    Form& f = board.form();
    f(QStringLiteral("laut")).setCaption(ctx.site.value(QStringLiteral("authorization_number")));
    const QString picture = ctx.site.value(QStringLiteral("side_picture"));
    if (!picture.isEmpty()) board.loadPicture(f(QStringLiteral("Image1")), picture, QStringLiteral("Image du panneau"));
}

// In mode "A" line 2 is the back office's folder; a folder is no rate file to import.
bool Form3::rateFileNamesFolder(const BoardEngine& board) {
    const QString& line = board.context().settings.rateFile;
    return inMode(board, "A") && !line.isEmpty() && (line.endsWith(QLatin1Char('\\')) || line.endsWith(QLatin1Char('/')) ||
                                  QFileInfo(board.context().resolve(line)).isDir());
}

// The form's Load event, and F6: the timers keep running and the spotlight starts again.
void Form3::load(BoardEngine& board) {
    AppContext& ctx = board.context();
    Form& f = board.form();
    board.beginRefresh();
    showInstallation(board);
    f(QStringLiteral("rs")).setCaption(ctx.settings.officeName);
    if (rateFileNamesFolder(board))
        ctx.journal.append(QStringLiteral("Fichier de cours"),
                           QStringLiteral("la ligne 2 désigne le dossier de la base OBRAVEN (mode A) : "
                                          "pas de fichier de cours à importer"));
    else if (hasRateFile(board))
        board.importRateFile();
    if (!inMode(board, "N")) board.copyFromBackOffice();
    board.blinkCounter() = 0;
    board.writeTitle(kTitle);
    board.loadRows({.code = BoardEngine::CodeText::PerHundred, .flag = BoardEngine::FlagSource::RowPath});
    ctx.display.spotlightCursor = 1;
    board.applySettingsRecord({.colouredRows = 14, .rowColorWithoutRecord = colors::Black});
    board.endRefresh();
}

} // namespace

std::unique_ptr<BoardLayout> makeForm3() { return std::make_unique<Form3>(); }

} // namespace tavorin
