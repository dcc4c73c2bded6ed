#pragma once

#include "platform/DriveMap.h"
#include "platform/ManualClock.h"
#include "platform/ScriptedDialogs.h"
#include "startup/AppContext.h"
#include "startup/OfficeSetup.h"
#include "support/TempRoot.h"

#include <QStringList>

#include <memory>

namespace tavorin::test {

// A program folder in a temporary root: config.ini, PARAM.mdb and paramtnd.mdb made by the schema
// module with the standard currencies and their demo prices, a virtual clock and scripted dialogs.
class OfficeFixture {
public:
    explicit OfficeFixture(Edition edition = Edition::Velmora);

    // Positional configuration lines, written as config.ini (CR LF, Windows-1252).
    void writeConfig(const QStringList& lines);
    // A config of the usual 14 lines with the given layout number and database mode.
    void writeStandardConfig(int layout, const QString& mode, int refreshPeriod = 0);
    void writeSettings(const SettingsRecord& record);
    void writeSite(const QString& text);

    // A fresh context (reads site.ini), as a new start of the program would have.
    AppContext& newContext();
    AppContext& ctx() { return *ctx_; }

    Database& param() { return *ctx_->handles.param; }
    // Opens PARAM.mdb on its own connection (not the program's handle).
    std::unique_ptr<Database> openParam() const;
    // Sets the prices of one currency.
    void setPrices(const QString& devise, double buy, double sell, std::optional<double> prix = {},
                   std::optional<double> prixC = {});
    QStringList journalLines() const;

    TempRoot root;
    DriveMap drives;
    ManualClock clock;
    ScriptedDialogs dialogs;
    Edition edition;

private:
    std::unique_ptr<AppContext> ctx_;
};

} // namespace tavorin::test
