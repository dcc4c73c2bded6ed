#pragma once

#include "RateTestSupport.h"

#include "ratesheet/Coursgm.h"
#include "startup/StartProcedure.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavorin::test {

// A dirham office started in a database mode, with its rate management window loaded.
struct CoursgmOffice {
    explicit CoursgmOffice(Edition edition, const char* mode = "N") : office(edition) {
        office.writeStandardConfig(1, QLatin1String(mode));
        start();
    }

    // Starts the program again (config, parameter database) and opens a new window on it.
    Coursgm& start() {
        window.reset();
        AppContext& ctx = office.newContext();
        startUp(ctx);
        window = std::make_unique<Coursgm>(ctx);
        window->load();
        return *window;
    }

    Coursgm& w() { return *window; }

    // A column of a currency's row as stored, read on a connection of its own.
    FieldValue stored(const char* devise, const char* column) const {
        auto db = office.openParam();
        auto rs = db->openRecordset(QStringLiteral("select * from cours where devise=?"),
                                    {QString::fromLatin1(devise)}, RecordsetKind::Snapshot);
        EXPECT_FALSE(rs->eof()) << devise;
        return rs->eof() ? FieldValue() : rs->value(QString::fromLatin1(column));
    }
    std::optional<Money> storedMoney(const char* devise, const char* column) const {
        return stored(devise, column).toMoney();
    }
    void setColumn(const char* devise, const char* column, const FieldValue& value) {
        auto db = office.openParam();
        db->execute(QStringLiteral("update cours set %1=? where devise=?").arg(QLatin1String(column)),
                    {value, QString::fromLatin1(devise)});
    }

    OfficeFixture office;
    std::unique_ptr<Coursgm> window;
};

// Types keys one by one at the end of a field, through the window's key filter.
inline void typeInto(Coursgm& window, const char* field, QStringView keys) {
    const QString name = QString::fromLatin1(field);
    for (QChar key : keys)
        if (const std::optional<QChar> kept = window.keyPress(name, key))
            window.setText(name, window.text(name) + *kept);
}

// Empties a field and types into it.
inline void retype(Coursgm& window, const char* field, QStringView keys) {
    window.setText(QString::fromLatin1(field), QString());
    typeInto(window, field, keys);
}

} // namespace tavorin::test
