#pragma once

#include "BoardTestSupport.h"

#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace tavorin::test {

// The fixture's dinar office: paramtnd.mdb on its own connection.
inline std::unique_ptr<Database> openDinarParam(const OfficeFixture& office) {
    return openDatabase(office.drives.resolve(paths::paramDinar));
}

inline void writeDinarSettings(const OfficeFixture& office, const SettingsRecord& record) {
    writeSettingsRecord(*openDinarParam(office), record);
}

// One column of one currency of paramtnd.mdb; `column` is the test's own constant.
inline void setDinar(const OfficeFixture& office, const QString& devise, const char* column,
                     const FieldValue& value) {
    openDinarParam(office)->execute(
        QStringLiteral("update cours set %1 = ? where devise = ?").arg(QLatin1String(column)),
        {value, devise});
}

inline FieldValue dinarValue(const OfficeFixture& office, const QString& devise, const char* column) {
    auto rs = openDinarParam(office)->openRecordset(QStringLiteral("select * from cours where devise = ?"),
                                                    {devise});
    if (rs->eof()) return {};
    return rs->value(QLatin1String(column));
}

// A keyed back-office file of the dinar office at `systemPath`, its currencies as `adjust` leaves them.
inline void makeDinarBackOffice(OfficeFixture& office, const QString& systemPath,
                                const std::function<void(std::vector<CurrencySeed>&)>& adjust) {
    const QString local = office.newContext().resolve(systemPath); // with the site's shares
    QDir().mkpath(QFileInfo(local).path());
    QFile::remove(local);
    auto db = createDatabase(local, paths::backOfficeConnect);
    schema::ensure(*db);
    std::vector<CurrencySeed> currencies = dinarCurrencies();
    adjust(currencies);
    addCurrencies(*db, currencies, true);
}

// Starts the program on a dinar layout in the given mode, with the windows F5 and F6 ask for.
inline std::unique_ptr<BoardEngine> startDinarBoard(OfficeFixture& office, int layout, const char* mode,
                                                    BoardWindows* windows = nullptr) {
    office.writeStandardConfig(layout, QLatin1String(mode));
    AppContext& ctx = office.newContext();
    const StartDecision decision = startUp(ctx);
    EXPECT_EQ(decision.kind, StartDecision::Kind::Board);
    auto board = std::make_unique<BoardEngine>(ctx, layoutFor(decision.layout, ctx.edition), windows);
    board->load();
    return board;
}

inline bool showsFailure(const BoardEngine& board) {
    return board.dump()[QStringLiteral("state")][QStringLiteral("failure")].toBool();
}

inline QStringList rowCodes(const BoardEngine& board) {
    QStringList codes;
    for (int row = 1; row <= 15; ++row)
        codes << caption(board, "DEV", row);
    return codes;
}

} // namespace tavorin::test
