/*
 * Gives the reliability tests a repeatable price source and ways to read an office's state.
 * generationPrices depends only on code and generation, so a test can rebuild any generation's
 * prices at any time. makeBackOffice writes them into a fresh back-office file, and startBoard
 * runs the start procedure and loads the board it chose. shownPrices, storedPrices and marked then
 * read back what expectedTexts predicts. shownPrices and marked dereference board_, so startBoard
 * must have run first.
 */
#include "reliability/support/ReliabilityOffice.h"

#include "boards/BoardCatalog.h"
#include "startup/StandardCurrencies.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace tavorin::test {

std::pair<Money, Money> generationPrices(const QString& code, int generation) {
    std::int64_t seed = 0;
    for (const QChar c : code)
        seed = seed * 31 + c.unicode();
    // Example for "EUR": seed is (69*31+85)*31+82 = 69026, so generation 0 buys at raw 119026
    // (11.9026). Each generation adds 70, and generation % 5000 makes generation 5000 buy like
    // generation 0.
    const std::int64_t buy = 50000 + seed % 100000 + std::int64_t(generation % 5000) * 70;
    // The sell is 2500 raw (0.25) above the buy, plus generation % 7.
    return {Money::fromRaw(buy), Money::fromRaw(buy + 2500 + generation % 7)};
}

ShownPrices expectedTexts(const ShownPrices& shown, const OfficeFormats& formats,
                          const std::function<std::pair<Money, Money>(const QString& code)>& price) {
    ShownPrices expected;
    for (const auto& [code, texts] : shown) {
        const auto [buy, sell] = price(code);
        // Only the keys of shown are predicted and their current texts are ignored, so the two
        // maps compare code by code.
        expected[code] = {formats.money3(buy), formats.money3(sell)};
    }
    return expected;
}

void ReliabilityOffice::makeBackOffice(
    const std::function<std::pair<Money, Money>(const QString& code)>& price, const QString& connect) {
    const QString local = backOfficeFile();
    QDir().mkpath(QFileInfo(local).path());
    // Removing the old file makes each call start from an empty database instead of adding rows to
    // an old one.
    QFile::remove(local);
    auto db = createDatabase(local, connect);
    schema::ensure(*db);
    std::vector<CurrencySeed> currencies = dirhamCurrencies();
    for (CurrencySeed& c : currencies)
        std::tie(c.buy, c.sell) = price(c.devise);
    addCurrencies(*db, currencies, true);
}

BoardEngine& ReliabilityOffice::startBoard(const std::function<void(AppContext&)>& prepare) {
    // The old board is destroyed before a new context is made, so two boards never run at once.
    board_.reset();
    AppContext& context = newContext();
    if (prepare) prepare(context);
    const StartDecision decision = startUp(context);
    // Any other decision ends the test with an exception before a board is built.
    if (decision.kind != StartDecision::Kind::Board) throw std::runtime_error("the program chose no board");
    board_ = std::make_unique<BoardEngine>(context, layoutFor(decision.layout, context.edition));
    board_->load();
    return *board_;
}

ShownPrices ReliabilityOffice::shownPrices() const {
    ShownPrices shown;
    const Form& f = board_->form();
    for (int row = 1; row <= 15; ++row) {
        // "100 JPY" shows the quantity before the code.
        const QString code = f(QStringLiteral("DEV"), row).caption().section(QLatin1Char(' '), -1);
        if (code.isEmpty()) continue;
        shown[code] = {f(QStringLiteral("ACHAT"), row).caption(), f(QStringLiteral("VENTE"), row).caption()};
    }
    return shown;
}

StoredPrices ReliabilityOffice::storedPrices() const {
    StoredPrices stored;
    auto db = openParam();
    // Read on a fresh connection from openParam; a null price becomes a default Money.
    for (auto rs = db->openRecordset(QStringLiteral("select * from cours"), {}, RecordsetKind::Snapshot);
         !rs->eof(); rs->moveNext())
        stored[rs->value(QStringLiteral("devise")).toText()] = {
            rs->value(QStringLiteral("Prix_Achat")).toMoney().value_or(Money()),
            rs->value(QStringLiteral("Prix_Vente")).toMoney().value_or(Money())};
    return stored;
}

bool ReliabilityOffice::marked() const {
    const Control* mark = board_->form().find(QStringLiteral("StatusMark"));
    // A board without a StatusMark control counts as unmarked.
    return mark && mark->visible();
}

} // namespace tavorin::test
