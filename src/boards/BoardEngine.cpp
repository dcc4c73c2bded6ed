/*
 * Runs one board on screen: it hooks the form's timers to the display cycle, loads settings and
 * rates into the form through its layout, and records failures in the journal and on the status
 * mark. The constructor only builds the form and wires handlers; load() fills the form and then
 * attaches the timers to the context's timer set, while end() and the destructor detach them.
 * Refreshes nest through beginRefresh and endRefresh: failures inside mark the refresh failed, and
 * only the outermost end clears the mark or ends a board whose Escape came mid-refresh. The
 * spotlight cursor and row colour live in ctx_.display; scroll and message counts come from
 * copies().
 */
#include "boards/BoardEngine.h"

#include "history/PriceHistory.h"
#include "languages/BoardLanguages.h"
#include "languages/CurrencyNames.h"
#include "languages/Language.h"
#include "central/CentralLink.h"
#include "platform/FormJson.h"
#include "platform/Transfers.h"
#include "startup/AppContext.h"
#include "startup/OfficeDatabase.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Recordset.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace tavorin {

namespace {

const QString kStatusMark = QStringLiteral("StatusMark");
// The four per-row labels; colour changes go to each of them and, on bilingual boards, to their
// Arabic partners.
const QStringList kRowLabels = {QStringLiteral("DEV"), QStringLiteral("DESC"), QStringLiteral("ACHAT"),
                                QStringLiteral("VENTE")};
constexpr int kRows = 15;
// How often the stale mark is judged between loads of the rows.
constexpr int kStaleCheckMs = 60'000;
// What a row shows in place of a price it must not show.
const QString kNoPrice = QStringLiteral("—");

// Mode "A": the back-office file named by configuration line 2 directly followed by "changes.mdb". A
// line naming an existing folder without its closing backslash still means the file inside it, not a
// sibling "folderchanges.mdb".
QString backOfficeInFolder(const QString& prefix, const DriveMap& drives) {
    QString folder = prefix;
    // "D:\Changes" naming an existing folder gives "D:\Changes\changes.mdb"; one ending in a
    // separator gets nothing added; "D:\rates\day", no folder, gives "D:\rates\daychanges.mdb"; an
    // empty line gives "changes.mdb" alone.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')) &&
        QFileInfo(drives.resolve(folder)).isDir())
        folder += QLatin1Char('\\');
    return folder + QStringLiteral("changes.mdb");
}

} // namespace

// The layout must not be null: the form is designed by it before the body runs.
BoardEngine::BoardEngine(AppContext& ctx, std::unique_ptr<BoardLayout> layout, BoardWindows* windows)
    : ctx_(ctx), layout_(std::move(layout)), windows_(windows), form_(layout_->design(ctx.edition)) {
    const std::pair<const char*, void (BoardEngine::*)()> handlers[] = {
        {"Timer1", &BoardEngine::onTimer1}, {"Timer2", &BoardEngine::onTimer2},
        {"Timer3", &BoardEngine::onTimer3}, {"Timer4", &BoardEngine::onTimer4},
        {"Timer6", &BoardEngine::onTimer6}, {"Timer7", &BoardEngine::onTimer7}};
    // A timer name the form lacks (Timer7 on a board without automatic reload) is skipped; the
    // handlers capture this, which is why every path that ends the engine detaches the timers.
    for (const auto& [name, handler] : handlers)
        if (Timer* t = form_->findTimer(QLatin1String(name))) t->setHandler([this, h = handler] { (this->*h)(); });
    // What a reload tick does is left to the layout.
    if (Timer* t = form_->findTimer(QStringLiteral("Timer5"))) t->setHandler([this] { layout_->reloadTick(*this); });
    // The stale mark's own timer, no control of the form: every layout has it, whatever it reloads.
    if (ctx_.site.staleAfterHours()) {
        staleTimer_ = std::make_unique<Timer>(QStringLiteral("StaleCheck"), kStaleCheckMs, true);
        staleTimer_->setHandler([this] { judgeStale(); });
    }
    // A board_languages value the site cannot use is kept and reported at load.
    const BoardLanguages languages = boardLanguages(ctx_.site.value(QStringLiteral("board_languages")));
    if (!languages.refusal.isEmpty()) siteRefusals_ << languages.refusal;
    if (languages.arabic) {
        bilingual_ = bilingual::addArabicPartners(*form_);
        // The turn timer exists only where names or headings take turns; a board both side by side
        // and stacked needs none.
        if (bilingual_->alternates()) {
            languageTimer_ = std::make_unique<Timer>(QStringLiteral("LanguageTurn"), kLanguageTurnMs, true);
            languageTimer_->setHandler([this] { takeLanguageTurn(); });
        }
    }
    // History upkeep exists only while pruning is left; its callback reports whether a refresh is
    // under way (refreshDepth_ > 0).
    if (ctx_.historyPruningLeft)
        historyUpkeep_ = std::make_unique<HistoryUpkeep>(ctx_, [this] { return refreshDepth_ > 0; });
    screenCare_ = screenCareSettings(ctx_.site);
    siteRefusals_ << screenCare_.refusals;
    if (screenCare_.on) {
        // Each screen-care tick advances the step before applying it, so the first tick uses step
        // 1; load() applies step 0.
        screenCareTimer_ = std::make_unique<Timer>(QStringLiteral("ScreenCare"), screen_care::kStepMs, true);
        screenCareTimer_->setHandler([this] {
            ++screenStep_;
            careForScreen();
        });
    }
}

// Handlers capture this, so every timer is detached before the engine goes.
BoardEngine::~BoardEngine() {
    for (const auto& t : form_->timers()) t->attach(nullptr);
    for (Timer* t : {staleTimer_.get(), languageTimer_.get(), screenCareTimer_.get(), upkeepTimer()})
        if (t) t->attach(nullptr);
}

// The layout fills the form first; refusals and screen care follow, and timers attach only after,
// so no tick runs on a half-loaded form. The engine's own timers stay detached if the load ended
// the board.
void BoardEngine::load() {
    layout_->load(*this);
    reportSiteRefusals();
    if (screenCare_.on) careForScreen();
    // The timers run from the moment the form is shown.
    for (const auto& t : form_->timers()) t->attach(&ctx_.timers);
    if (!ended_)
        for (Timer* t : {staleTimer_.get(), languageTimer_.get(), screenCareTimer_.get(), upkeepTimer()})
            if (t) t->attach(&ctx_.timers);
}

// Refusals are reported under one step name, then cleared, so a second load adds nothing.
void BoardEngine::reportSiteRefusals() {
    if (siteRefusals_.isEmpty()) return;
    report(QStringLiteral("Réglages du site"), StepFailures{siteRefusals_});
    // Told once: a later load (F6 on the classic board) has nothing new to say about them.
    siteRefusals_.clear();
}

// Keys after end() are ignored.
void BoardEngine::keyDown(int keyCode) {
    if (ended_) return;
    if (keyCode == keys::F5) {
        if (windows_) windows_->showSettings(*this);
    }
    if (keyCode == keys::F6) {
        // F6 reloads on layouts that reload; otherwise it opens the rate window where the layout
        // allows typed rates, and elsewhere warns that the rate follows a database and cannot be
        // changed here.
        if (layout_->reloadsOnF6()) {
            layout_->load(*this);
        } else if (layout_->opensRateWindow(*this)) {
            if (windows_) windows_->showRateWindow(*this);
        } else {
            ctx_.dialogs.message(
                QStringLiteral("Vous êtes lié au cours d'une base de données, vous ne pouvez pas le modifier via "
                               "l'application. Vérifier la configuration pour pouvoir appliquer votre cours "
                               "indépendement de la base de données d'OBRAVEN"),
                QStringLiteral("Tavorin"), MessageIcon::Critical);
        }
    }
    if (keyCode == keys::F7) refreshBoard();
    if (keyCode == keys::Escape) {
        // Within a refresh the board is waiting on the network: the transfer is cancelled and the
        // board ends once the refresh has unwound, never under a step that still holds the database.
        if (refreshDepth_ > 0) {
            endRequested_ = true;
            transfers::cancelAll();
            return;
        }
        // The param handle is closed before the board ends.
        ctx_.handles.closeParam();
        end();
    }
}

void BoardEngine::closeWindow() {
    // Only layouts whose close ends the program react; a second call after end() does nothing.
    if (!ended_ && layout_->closeEndsProgram()) end();
}

void BoardEngine::end() {
    // ended_ is set before anything else, so keyDown, closeWindow and load see the board as ended
    // from here on.
    ended_ = true;
    for (const auto& t : form_->timers()) t->attach(nullptr);
    for (Timer* t : {staleTimer_.get(), languageTimer_.get(), screenCareTimer_.get(), upkeepTimer()})
        if (t) t->attach(nullptr);
    if (onEnd_) onEnd_();
}

// The counts come from the form's own copy after setFormHeldCopies(true), else from the shared
// display state; the copy starts from ctx_.display at that call and then changes apart from it.
DisplayShared& BoardEngine::copies() const { return formCopies_ ? *formCopies_ : ctx_.display; }

void BoardEngine::setFormHeldCopies(bool formHeld) {
    formCopies_ = formHeld ? std::make_unique<DisplayShared>(ctx_.display) : nullptr;
}

// --- Failures -------------------------------------------------------------------------------------

bool BoardEngine::guard(const QString& what, const std::function<void()>& step) {
    // Returns whether the step finished; a DbError is reported with its number and description,
    // another std::exception with its what() text. Exceptions of other types are not caught here.
    try {
        step();
        return true;
    } catch (const DbError& e) {
        report(what, StepFailures{{QStringLiteral("erreur %1 : %2").arg(e.number()).arg(e.description())}});
    } catch (const std::exception& e) {
        report(what, StepFailures{{QString::fromLocal8Bit(e.what())}});
    }
    return false;
}

// A result with no failure changes nothing.
void BoardEngine::report(const QString& what, const StepFailures& failures) {
    if (failures.ok()) return;
    refreshFailed_ = true;
    // The status text keeps only the first reason; each reason is still journaled.
    lastFailure_ = what + QStringLiteral(" : ") + failures.reasons.front();
    // Each step-and-reason pair is journaled once until a good refresh clears the set: a flag
    // missing at every load writes one journal line, not one per load.
    for (const QString& why : failures.reasons)
        if (journaled_.insert(what + QLatin1Char('\t') + why).second) ctx_.journal.append(what, why);
    failureShown_ = true;
    showStatusMark();
}

void BoardEngine::showStatusMark() {
    if (Control* mark = form_->find(kStatusMark)) mark->setVisible(failureShown_ || stale_);
}

void BoardEngine::beginRefresh() {
    // Only the outermost begin resets the failure flag, so failures of nested steps all count
    // against one refresh.
    if (refreshDepth_++ == 0) refreshFailed_ = false;
}

void BoardEngine::endRefresh() {
    // Only the outermost end acts.
    if (--refreshDepth_ > 0) return;
    // The flag is cleared as it is read, so a requested end happens once.
    if (std::exchange(endRequested_, false)) {
        ctx_.handles.closeParam();
        return end();
    }
    // After a refresh with no failure the mark goes, unless rates are stale, and the status text
    // keeps only the stale note.
    if (!refreshFailed_) {
        lastGoodRefresh_ = ctx_.clock.now();
        lastFailure_ = stale_ ? QStringLiteral("Cours anciens : ") + staleText_ : QString();
        journaled_.clear();
        failureShown_ = false;
        showStatusMark();
    }
    // Headquarters sees the refresh as it ended (at most once a minute).
    if (central_) central_->heartbeat();
}

void BoardEngine::loadPicture(Control& control, const QString& systemPath, const QString& what) {
    // The control gets the system path as written; only the existence and readability checks use
    // the resolved local path.
    const QString local = ctx_.resolve(systemPath);
    const QFileInfo file(local);
    const bool found = file.isFile() && file.isReadable();
    // A file that is no picture (a broken download, a text saved as .jpg) shows nothing, like a
    // missing one, and says so.
    const bool loaded = found && (!ctx_.pictureReadable || ctx_.pictureReadable(local));
    // A missing file and an unreadable one both leave the control without a picture and are
    // reported with different texts.
    control.setPicture(systemPath, loaded);
    if (!found) report(what, StepFailures{{QStringLiteral("image introuvable : ") + systemPath}});
    else if (!loaded) report(what, StepFailures{{QStringLiteral("image illisible : ") + systemPath}});
}

// --- Steps ----------------------------------------------------------------------------------------

void BoardEngine::applySettingsRecord(const SettingsOptions& options) {
    // Reads only the first record of param. With no record, only the optional fallback row colour
    // is set and the form keeps its design.
    guard(QStringLiteral("Paramètres d'affichage"), [&] {
        auto rs = ctx_.handles.param->openRecordset(QStringLiteral("select * from param"), {},
                                                    RecordsetKind::Snapshot);
        if (rs->eof()) {
            if (options.rowColorWithoutRecord) ctx_.display.rowColor = *options.rowColorWithoutRecord;
            return;
        }
        // A field left empty keeps the designed value.
        const auto integer = [&](int position) { return rs->value(position).toInteger(); };
        const auto color = [&](int position, auto apply) {
            // A null field keeps the designed colour; the integer is taken as 32 bits, so −1
            // becomes 0xFFFFFFFF.
            if (auto v = integer(position)) apply(Color(std::uint32_t(*v)));
        };
        Form& f = *form_;
        // A value the board cannot take is skipped: the board keeps the one it had, the record keeps
        // what the staff typed, and the journal says so. A negative interval never becomes 0, which
        // would stop its timer for good.
        const auto takes = [&](int position, std::int64_t v, std::int64_t high, std::int64_t kept) {
            // A value outside 0..high is reported with the value kept: field 1 holding 300 with a
            // count of 10 reports "champ 1 : 300 ignoré, le tableau garde 10".
            if (v >= 0 && v <= high) return true;
            report(QStringLiteral("Paramètres d'affichage"),
                   StepFailures{{QStringLiteral("champ %1 : %2 ignoré, le tableau garde %3").arg(position).arg(v).arg(kept)}});
            return false;
        };
        const auto setInterval = [&](int position, const char* timer) {
            Timer& t = f.timer(QLatin1String(timer));
            // The upper bound INT32_MAX keeps the cast to int exact.
            if (auto v = integer(position); v && takes(position, *v, INT32_MAX, t.interval())) t.setInterval(int(*v));
        };
        const auto setCount = [&](int position, int& copy) {
            if (auto v = integer(position); v && takes(position, *v, 255, copy)) copy = int(*v);
        };
        // Fields 1 and 5 are counts of 0 to 255 written to copies(), the form-held copy where
        // there is one; fields 2 and 3 are the Timer2 and Timer1 intervals.
        setCount(1, copies().scrollCount);
        setInterval(2, "Timer2");
        setInterval(3, "Timer1");
        // Field 4 replaces the customer message whenever it is not null, even with empty text.
        if (!rs->value(4).isNull()) f(QStringLiteral("Label2")).setCaption(rs->value(4).toText());
        setCount(5, copies().messageFactor);
        color(13, [&](Color c) { f(QStringLiteral("Label1")).setForeColor(c); });
        color(6, [&](Color c) { f.setBackColor(c); });
        color(7, [&](Color c) {
            for (const QString& name : kRowLabels) setLabelColor(name, 0, c);
        });
        color(8, [&](Color c) {
            // The colour is also kept in ctx_.display for the highlight walk and spotlight end;
            // with colouredRows 10 and no whiteSeparators, Line1(0) to Line1(9) turn white and
            // rows 1 to 10 take the colour.
            ctx_.display.rowColor = c;
            for (int line = 0; line < options.whiteSeparators.value_or(options.colouredRows); ++line)
                f(QStringLiteral("Line1"), line).setBorderColor(colors::White);
            for (int row = 1; row <= options.colouredRows; ++row) {
                for (const QString& name : kRowLabels) setLabelColor(name, row, c);
                if (options.hideTrendMarkers)
                    if (Control* marker = f.find(QStringLiteral("Shape1"), row)) marker->setVisible(false);
            }
        });
        color(9, [&](Color c) {
            f(QStringLiteral("ld")).setForeColor(c);
            f(QStringLiteral("rs")).setForeColor(c);
        });
        color(10, [&](Color c) { f(QStringLiteral("Frame2")).setBackColor(c); });
        color(11, [&](Color c) { f(QStringLiteral("Label2")).setForeColor(c); });
        // Field 12 colours the footer and the band, and shows the side bars in that colour only
        // where the layout has them.
        color(12, [&](Color c) {
            f(QStringLiteral("rs")).setBackColor(c);
            f(QStringLiteral("Frame1")).setBackColor(c);
            if (options.sideBars)
                for (const char* bar : {"Shape2", "Shape3"})
                    f(QLatin1String(bar)).setVisible(true).setBackColor(c).setBorderColor(c);
        });
        color(14, [&](Color c) { f(QStringLiteral("ltime1")).setForeColor(c); });
        // The recordset is closed only when no step threw; a throw leaves it to the guard's
        // report.
        rs->close();
    });
}

// The date is formatted by the office's formats and put after the given prefix.
void BoardEngine::writeTitle(const QString& prefix) {
    (*form_)(QStringLiteral("ld")).setCaption(prefix + OfficeFormats::date(ctx_.clock.now().date()));
}

void BoardEngine::importRateFile(PriceWrite write) {
    const QString what = QStringLiteral("Fichier de cours");
    const QString& file = ctx_.settings.rateFile;
    if (file.isEmpty()) {
        report(what, StepFailures{{QStringLiteral("aucun fichier de cours en ligne 2 de config.ini")}});
        return;
    }
    // Thrown errors and returned failures land under the same step name.
    guard(what, [&] { report(what, tavorin::importRateFile(*ctx_.handles.param, ctx_.resolve(file), file,
                                                                 ctx_.priceStamp(QStringLiteral("fichier")), write)); });
}

// Mode "L" is the local base, "R" the remote one on the site's server, "A" the file in the rate
// folder where the layout keeps it there; any other mode, or "R" without server, is reported and
// gives an empty path.
QString BoardEngine::backOfficePath() {
    const QString what = QStringLiteral("Base OBRAVEN");
    const QString& mode = ctx_.settings.databaseMode;
    if (mode == QLatin1String("L")) return paths::backOfficeLocal;
    if (mode == QLatin1String("R")) {
        const QString host = ctx_.site.server();
        if (!host.isEmpty()) return paths::backOfficeRemote(host);
        report(what, StepFailures{{QStringLiteral("aucun serveur configuré (clé server de site.ini)")}});
        return {};
    }
    if (mode == QLatin1String("A") && layout_->backOfficeInRateFolder())
        return backOfficeInFolder(ctx_.settings.rateFile, ctx_.drives);
    report(what, StepFailures{{QStringLiteral("le mode « %1 » n'ouvre aucune base OBRAVEN").arg(mode)}});
    return {};
}

void BoardEngine::copyFromBackOffice(PriceWrite write, UnitCopy unit) {
    // A board reading head office skips the back office entirely.
    if (readsCentral()) return copyFromCentral(write);
    const QString path = backOfficePath();
    // An empty path has already been reported.
    if (path.isEmpty()) return;
    const QString what = QStringLiteral("Base OBRAVEN");
    guard(what, [&] {
        OpenOptions options;
        options.connect = paths::backOfficeConnect;
        // The back-office handle is replaced before the copy, so the copy reads the base just
        // opened.
        ctx_.handles.replaceBackOffice(openOfficeDatabase(ctx_, path, options));
        report(what, tavorin::copyFromBackOffice(*ctx_.handles.backOffice, *ctx_.handles.param,
                                                 layout_->nationalCode(),
                                                 ctx_.priceStamp(QStringLiteral("copie")), write, unit));
    });
}

void BoardEngine::loadRows(const RowOptions& options) {
    std::vector<RateRow> rows;
    // A failed read leaves the form untouched; rows past the last one read keep whatever they
    // showed before.
    if (!guard(QStringLiteral("Lecture des cours"),
               [&] { rows = readRateRows(*ctx_.handles.param, layout_->nationalCode(), kRows, layout_->rowOrder()); }))
        return;
    QHash<QString, QString> arabicNames;
    // A failure to read the Arabic names is reported but the rows still load, with empty Arabic
    // names.
    if (bilingual_)
        guard(QStringLiteral("Noms des devises"),
              [&] { arabicNames = currency_names::read(*ctx_.handles.param, language::arabic); });
    Form& f = *form_;
    const OfficeFormats& formats = ctx_.formats;
    // With RowPath the row's own picture path is used; otherwise flag folder, code and ".jpg":
    // folder "C:\tavorin\drapeaux\" and code "EUR" give "C:\tavorin\drapeaux\EUR.jpg".
    const auto flagOf = [&](const RateRow& r) {
        return options.flag == FlagSource::RowPath
                   ? r.signe
                   : ctx_.settings.flagFolder + r.devise + QStringLiteral(".jpg");
    };
    // Every flag's resolved path is handed over before the first row is set.
    if (ctx_.picturesAhead) {
        QStringList flags;
        for (const RateRow& r : rows)
            flags << ctx_.resolve(flagOf(r));
        ctx_.picturesAhead(flags);
    }
    for (int i = 0; i < int(rows.size()); ++i) {
        const RateRow& r = rows[i];
        const int row = i + 1;
        Control* marker = f.find(QStringLiteral("Shape1"), row);
        if (marker && options.hideTrendMarkers) marker->setVisible(false);
        QString code = r.code;
        // WithQuantity puts the quantity before the code only when it is not 1; PerHundred adds
        // "100 " only for currencies quoted per hundred.
        if (options.code == CodeText::WithQuantity && r.ta1 != 1)
            code = formats.number(r.ta1) + QLatin1Char(' ') + r.code;
        if (options.code == CodeText::PerHundred && quotedPerHundred(r.devise))
            code = QStringLiteral("100 ") + r.code;
        if (options.code == CodeText::WithCoupure) code = unitAndCode(formats, r.coupure, r.devise);
        if (options.code == CodeText::WithUnite) code = unitAndCode(formats, r.unite, r.devise);
        f(QStringLiteral("DEV"), row).setCaption(code);
        loadPicture(f(QStringLiteral("IMG"), row), flagOf(r), QStringLiteral("Drapeau"));
        f(QStringLiteral("DESC"), row).setCaption(r.name);
        if (bilingual_) {
            f(bilingual::partnerName(QStringLiteral("DESC")), row)
                .setCaption(arabicNames.value(r.devise.trimmed().toUpper()));
        }
        // A price head office withdrew is no price of today's.
        const bool priced = !withdrawn(r.devise);
        // A withdrawn price shows the dash on both sides.
        f(QStringLiteral("ACHAT"), row).setCaption(priced ? formats.money3(r.buy) : kNoPrice);
        f(QStringLiteral("VENTE"), row).setCaption(priced ? formats.money3(r.sell) : kNoPrice);
        // The marker is green when the price rose against the previous one, red when it fell,
        // white when unchanged.
        if (marker && options.colourTrendMarkers)
            marker->setBackColor(r.prix > r.prixC ? colors::Green : r.prix < r.prixC ? colors::Red : colors::White);
    }
    // A row that lost its Arabic name shows its French at once, not at the next turn.
    if (bilingual_) bilingual::alternate(f, *bilingual_, arabicShown_);
    showRateAge(rows);
}

void BoardEngine::showRateAge(const std::vector<RateRow>& rows) {
    const bool show = ctx_.site.showRateAge();
    const std::optional<double> staleHours = ctx_.site.staleAfterHours();
    // Nothing is read unless the age is shown or staleness is judged.
    if (!show && !staleHours) return;
    QStringList codes;
    for (const RateRow& r : rows) codes << r.devise;
    std::optional<QDateTime> oldest;
    // A failed read leaves the previous oldest time in place; with no rows the oldest time is none
    // and the board cannot be stale.
    if (!codes.isEmpty() && !guard(QStringLiteral("Âge des cours"),
                                   [&] { oldest = oldestPriceTime(*ctx_.handles.param, codes); }))
        return;
    if (Control* age = form_->find(QStringLiteral("RateAge"))) {
        // The label shows only when the site asks for it and a time was found.
        age->setVisible(show && oldest);
        if (oldest) age->setCaption(QStringLiteral("Cours du ") + oldest->toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    }
    oldestShown_ = oldest;
    judgeStale();
}

void BoardEngine::judgeStale() {
    const std::optional<double> staleHours = ctx_.site.staleAfterHours();
    // Stale means older than the site's hours: a 24-hour limit and an oldest price 25 hours back
    // give 90000 > 86400 seconds.
    const bool stale =
        staleHours && oldestShown_ && oldestShown_->secsTo(ctx_.clock.now()) > *staleHours * 3600;
    // The journal line is written only on the change into stale, and the status text takes it only
    // when no failure holds it.
    if (stale && !stale_) {
        staleText_ = QStringLiteral("le plus ancien cours affiché date du ") +
                     oldestShown_->toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        ctx_.journal.append(QStringLiteral("Cours anciens"), staleText_);
        if (lastFailure_.isEmpty()) lastFailure_ = QStringLiteral("Cours anciens : ") + staleText_;
    }
    stale_ = stale;
    showStatusMark();
}

void BoardEngine::setLogo(const QString& logoSwitch) {
    Control* logo = form_->find(QStringLiteral("Image1"));
    if (!logo) return;
    // "AL" shows the logo and loads it, "SL" hides it; any other value leaves it as designed.
    if (logoSwitch == QLatin1String("AL")) {
        logo->setVisible(true);
        loadPicture(*logo, paths::logo, QStringLiteral("Logo"));
    } else if (logoSwitch == QLatin1String("SL")) {
        logo->setVisible(false);
    }
}

// A period of 0 or less means no reload, and then nothing is counted at all, so the count can never
// overflow on a board that runs for months.
void BoardEngine::automaticReloadTick(const RowOptions& secondLoad) {
    const int period = ctx_.settings.refreshPeriod;
    // With period 5 on the minute timer, ticks 1 to 3 do nothing, tick 4 starts the banner
    // blinking, tick 5 shows it, reloads and resets the count; with period 1 every tick reloads
    // and the blink never starts beforehand.
    if (period <= 0) return;
    Form& f = *form_;
    ++reloadTicks_;
    if (reloadTicks_ + 1 == period) f.timer(QStringLiteral("Timer7")).setEnabled(true);
    if (reloadTicks_ >= period) {
        f(QStringLiteral("lmaj")).setVisible(true);
        reloadTicks_ = 0;
        // One refresh spans the reload and the second row load, so a failure in either keeps the
        // mark and only both succeeding clears it.
        beginRefresh();
        refreshBoard();
        f.timer(QStringLiteral("Timer7")).setEnabled(false);
        f(QStringLiteral("lmaj")).setVisible(false);
        loadRows(secondLoad);
        endRefresh();
    }
}

// --- Display cycle --------------------------------------------------------------------------------

void BoardEngine::setRowColors(int highlighted, Color color) {
    for (int row = 1; row <= kRows; ++row) {
        // Row 0 means all rows take the colour; otherwise the highlighted row takes it and the
        // others the layout's walk colour.
        const Color c = highlighted == 0 || row == highlighted ? color : layout_->walkOtherRowsColor();
        for (const QString& name : kRowLabels) setLabelColor(name, row, c);
    }
}

void BoardEngine::setLabelColor(const QString& name, int index, Color color) {
    (*form_)(name, index).setForeColor(color);
    // A partner missing at that index is skipped.
    if (bilingual_)
        if (Control* arabic = form_->find(bilingual::partnerName(name), index)) arabic->setForeColor(color);
}

void BoardEngine::takeLanguageTurn() {
    arabicShown_ = !arabicShown_;
    // The flag flips even without partners, so the dump shows each turn.
    if (bilingual_) bilingual::alternate(*form_, *bilingual_, arabicShown_);
}

void BoardEngine::careForScreen() {
    const QPoint shift = screen_care::shiftAt(screenStep_);
    form_->setShift(shift.x(), shift.y());
    // The shift follows the step count; dimming applies only inside the dimmed hours, 0 elsewhere.
    form_->setDimPercent(screenCare_.dimmedAt(ctx_.clock.now().time()) ? screenCare_.dimPercent : 0);
}

// Highlight walk: fifteen steps with one row standing out, then seventeen with all rows alike.
void BoardEngine::onTimer3() {
    const int k = ++walk_;
    setRowColors(k <= kRows ? k : 0, ctx_.display.rowColor);
    // Reset at k = 32, so the next tick highlights row 1 again.
    if (k > 31) walk_ = 0;
}

// End of the full-table phase.
void BoardEngine::onTimer1() {
    // Rows go back to one colour, the spotlight starts at currency 1, and the table phase and walk
    // stop.
    setRowColors(0, ctx_.display.rowColor);
    form_->timer(QStringLiteral("Timer2")).setEnabled(true);
    form_->timer(QStringLiteral("Timer1")).setEnabled(false);
    form_->timer(QStringLiteral("Timer3")).setEnabled(false);
    ctx_.display.spotlightCursor = 1;
}

// One spotlight step: currencies 1 to N, then the customer message for M steps.
void BoardEngine::onTimer2() {
    Form& f = *form_;
    // The counts are read each tick, so a new setting takes effect in the current cycle.
    const int n = copies().scrollCount;
    const int m = copies().messageFactor;
    int& cursor = ctx_.display.spotlightCursor;
    Control* picture = layout_->spotlightPicture() ? f.find(QStringLiteral("Picture1")) : nullptr;
    // Large flags need both a spotlight picture and a large-flag folder.
    const bool largeFlags = picture && !ctx_.settings.largeFlagFolder.isEmpty();
    f(QStringLiteral("Frame2")).setVisible(true);
    if (cursor >= 1 && cursor <= n) {
        if (largeFlags) picture->setVisible(true);
        guard(QStringLiteral("Vedette"), [&] {
            const RowOrder order = layout_->rowOrder();
            const auto row = readSpotlightRow(*ctx_.handles.param, cursor, order);
            // A key no currency has: the previous text stays, reported where the layout needs one.
            if (!row) {
                if (layout_->spotlightRowRequired())
                    report(QStringLiteral("Vedette"),
                           StepFailures{{(order == RowOrder::Id ? QStringLiteral("aucune devise d'id %1")
                                                                : QStringLiteral("aucune devise d'ordre %1 (nombreTC)"))
                                             .arg(cursor)}});
                return;
            }
            f(QStringLiteral("Label1")).setCaption(withdrawn(row->devise) ? QString()
                                                                          : layout_->spotlightText(*this, *row));
            if (largeFlags)
                loadPicture(*picture, ctx_.settings.largeFlagFolder + row->devise + QStringLiteral(".jpg"),
                            QStringLiteral("Grand drapeau"));
        });
    }
    // With n = 10 and m = 3, cursors 1 to 10 show currencies, 11 starts the blinking message, 12
    // and 13 keep it, and 14 ends the spotlight and restarts the table phase.
    if (cursor == n + 1) {
        f(QStringLiteral("Label1")).setCaption(QString());
        if (picture) picture->setVisible(false);
        f(QStringLiteral("Label2")).setVisible(true);
        f.timer(QStringLiteral("Timer4")).setEnabled(true);
    }
    // ">=": a count lowered while the message runs must end the spotlight, not leave it running on.
    if (cursor >= n + 1 + m) {
        f(QStringLiteral("Frame2")).setVisible(false);
        f.timer(QStringLiteral("Timer2")).setEnabled(false);
        f.timer(QStringLiteral("Timer1")).setEnabled(true);
        f(QStringLiteral("Label2")).setVisible(false);
        f.timer(QStringLiteral("Timer4")).setEnabled(false);
        f.timer(QStringLiteral("Timer3")).setEnabled(true);
    }
    // The cursor advances after the checks; onTimer1 sets it back to 1 at the next spotlight.
    ++cursor;
}

// Message blink: visible four ticks, hidden one.
void BoardEngine::onTimer4() {
    Control& message = (*form_)(QStringLiteral("Label2"));
    ++blink_;
    // blink_ counts ticks since the message last appeared: the fourth tick hides it, the fifth
    // shows it again and restarts the count.
    if (blink_ > 3 && message.visible()) {
        message.setVisible(false);
    } else if (!message.visible()) {
        message.setVisible(true);
        blink_ = 0;
    }
}

void BoardEngine::onTimer6() {
    (*form_)(QStringLiteral("ltime1")).setCaption(ctx_.formats.time(ctx_.clock.now().time()));
}

void BoardEngine::onTimer7() {
    Control& banner = (*form_)(QStringLiteral("lmaj"));
    // While Timer7 runs the banner toggles at each tick.
    banner.setVisible(!banner.visible());
}

QJsonObject BoardEngine::dump() const {
    const DisplayShared& c = copies();
    const Control* mark = form_->find(kStatusMark);
    // "failure" is the mark's visibility, so stale rates show as a failure too.
    QJsonObject state{{QStringLiteral("cursor"), ctx_.display.spotlightCursor},
                      {QStringLiteral("walk"), walk_},
                      {QStringLiteral("blink"), blink_},
                      {QStringLiteral("reloadTicks"), reloadTicks_},
                      {QStringLiteral("scrollCount"), c.scrollCount},
                      {QStringLiteral("messageFactor"), c.messageFactor},
                      {QStringLiteral("rowColor"), qint64(ctx_.display.rowColor)},
                      {QStringLiteral("failure"), mark && mark->visible()}};
    // Only on the boards that asked for them, so that a plain board's dump stays as it was.
    if (bilingual_) state.insert(QStringLiteral("arabicShown"), arabicShown_);
    if (screenCare_.on) {
        state.insert(QStringLiteral("shiftX"), form_->shiftX());
        state.insert(QStringLiteral("shiftY"), form_->shiftY());
        state.insert(QStringLiteral("dimPercent"), form_->dimPercent());
    }
    return QJsonObject{{QStringLiteral("form"), form_->name()},
                       {QStringLiteral("edition"), editionName(ctx_.edition)},
                       {QStringLiteral("caption"), form_->caption()},
                       {QStringLiteral("backColor"), qint64(form_->backColor())},
                       {QStringLiteral("controls"), formControlsToJson(*form_)},
                       {QStringLiteral("state"), state}};
}

} // namespace tavorin
