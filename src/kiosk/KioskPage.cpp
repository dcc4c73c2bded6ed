#include "kiosk/KioskPage.h"

#include "kiosk/KioskBrowser.h"
#include "kiosk/KioskError.h"
#include "kiosk/KioskMedia.h"
#include "kiosk/KioskPaths.h"
#include "kiosk/KioskRates.h"
#include "kiosk/KioskText.h"
#include "kiosk/Utf8File.h"
#include "history/PriceHistory.h"
#include "languages/BoardLanguages.h"
#include "languages/CurrencyNames.h"
#include "languages/Language.h"
#include "startup/AppContext.h"
#include "store/DbError.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace tavorin {

namespace {

// One level only: the program folder above it must exist.
void makeFolder(const AppContext& ctx, const QString& systemPath) {
    const QString local = ctx.resolve(systemPath);
    if (QFileInfo(local).isDir()) return;
    if (QDir().mkdir(local)) return;
    if (!QFileInfo(QFileInfo(local).path()).isDir())
        throw KioskError(kioskerr::PathNotFound,
                         QStringLiteral("Chemin d'accès introuvable : ") + systemPath);
    throw KioskError(kioskerr::PathFileAccess,
                     QStringLiteral("Erreur d'accès Chemin/Fichier : ") + systemPath);
}

// The time of the rates the page shows: the oldest price's, as the price history of their file has it,
// else as the parameter database's has it; without either, the time the page is written.
QDateTime ratesTime(const AppContext& ctx, Database& rates) {
    for (Database* db : {&rates, ctx.handles.param.get()}) {
        if (!db) continue;
        try {
            if (const std::optional<QDateTime> oldest = oldestPriceTime(*db, {})) return *oldest;
        } catch (const DbError&) {
            // a file without the history tables: the next one
        }
    }
    return ctx.clock.now();
}

} // namespace

QString generationText(const QDateTime& at) {
    return at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void GenerateKioskPage(AppContext& ctx) {
    makeFolder(ctx, paths::kioskFolder);
    makeFolder(ctx, paths::kioskMedia);

    const QString templatePath = ctx.resolve(paths::kioskTemplate);
    if (!QFileInfo(templatePath).isFile())
        throw KioskError(kioskerr::TemplateMissing,
                         QStringLiteral("Le modèle est introuvable : ") + paths::kioskTemplate);
    QString page = ReadUtf8File(templatePath);

    // In this order, each over the whole text: a value that holds a later placeholder is filled again.
    const QString office = HtmlEscape(ctx.settings.officeName);
    page.replace(QStringLiteral("__BUREAU_TITRE__"), office);
    page.replace(QStringLiteral("__BUREAU_HTML__"), office);
    if (!ctx.handles.backOffice)
        throw KioskError(kioskerr::ObjectNotSet,
                         QStringLiteral("Variable objet ou variable de bloc With non définie"));
    page.replace(QStringLiteral("__GENERATION_HTML__"),
                 HtmlEscape(generationText(ratesTime(ctx, *ctx.handles.backOffice))));
    // The Arabic names live with the office's own parameters: the open parameter file, or in mode N,
    // where the kiosk closed it to read the same file as its rates, the rates' file itself.
    std::optional<QHash<QString, QString>> arabic;
    if (boardLanguages(ctx.site.value(QStringLiteral("board_languages"))).arabic) {
        Database& names = ctx.handles.param ? *ctx.handles.param : *ctx.handles.backOffice;
        try {
            arabic = currency_names::read(names, language::arabic);
        } catch (const DbError& e) {
            // The page still shows every rate, in French.
            ctx.journal.append(QStringLiteral("Noms des devises"),
                               QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description()));
        }
    }
    page.replace(QStringLiteral("__COURSES_JSON__"),
                 BuildRatesJson(*ctx.handles.backOffice, arabic ? &*arabic : nullptr));
    page.replace(QStringLiteral("__MEDIA_JSON__"), BuildMediaJson(ctx.resolve(paths::kioskMedia)));

    WriteUtf8File(ctx.resolve(paths::kioskPage), page);
    LaunchKiosk(ctx, paths::kioskPage);
}

} // namespace tavorin
