#pragma once

#include "RateTestSupport.h"

#include "ratesheet/RateWindow.h"
#include "startup/StartProcedure.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavorin::test {

// An office on a board layout started in a database mode, with a rate management window loaded; the
// window works on the parameter database at `paramPath`.
template <class Window> struct RateWindowOffice {
    RateWindowOffice(Edition edition, int layout, const char* mode, QString paramPath)
        : office(edition), paramPath_(std::move(paramPath)) {
        office.writeStandardConfig(layout, QLatin1String(mode));
        start();
    }

    // Starts the program again (site settings, config, parameter database) and opens a new window.
    Window& start() {
        window.reset();
        AppContext& ctx = office.newContext();
        startUp(ctx);
        window = std::make_unique<Window>(ctx);
        window->load();
        return *window;
    }

    Window& w() { return *window; }

    std::unique_ptr<Database> openRates() const { return openDatabase(office.drives.resolve(paramPath_)); }
    // A column of a currency's row as stored, read on a connection of its own.
    FieldValue stored(const char* devise, const char* column) const {
        auto rs = openRates()->openRecordset(QStringLiteral("select * from cours where devise=?"),
                                             {QString::fromLatin1(devise)}, RecordsetKind::Snapshot);
        EXPECT_FALSE(rs->eof()) << devise;
        return rs->eof() ? FieldValue() : rs->value(QString::fromLatin1(column));
    }
    std::optional<Money> storedMoney(const char* devise, const char* column) const {
        return stored(devise, column).toMoney();
    }
    void setColumn(const char* devise, const char* column, const FieldValue& value) {
        openRates()->execute(
            QStringLiteral("update cours set %1=? where devise=?").arg(QLatin1String(column)),
            {value, QString::fromLatin1(devise)});
    }

    OfficeFixture office;
    std::unique_ptr<Window> window;

private:
    QString paramPath_;
};

// Types keys one by one at the end of a field, through the window's key filter.
inline void typeInto(RateWindow& window, const char* field, QStringView keys) {
    const QString name = QString::fromLatin1(field);
    for (QChar key : keys)
        if (const std::optional<QChar> kept = window.keyPress(name, key))
            window.setText(name, window.text(name) + *kept);
}

} // namespace tavorin::test
