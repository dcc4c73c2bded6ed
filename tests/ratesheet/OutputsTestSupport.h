#pragma once

#include "RateTestSupport.h"

#include "ratesheet/SheetRows.h"
#include "ratesheet/SheetWindow.h"
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace tavorin::test {

// A started office of one build whose parameter database is the one of a rate window: PARAM.mdb for
// the dirham window (layout 1), paramtnd.mdb for the dinar window (layout 5).
struct OutputOffice {
    explicit OutputOffice(Edition edition, SheetWindow window_ = SheetWindow::Dirham)
        : office(edition), window(window_) {
        office.writeStandardConfig(window == SheetWindow::Dirham ? 1 : 5, QStringLiteral("N"));
        restart();
    }

    // A new start of the program, after site.ini or config.ini changed.
    AppContext& restart() {
        AppContext& c = office.newContext();
        startUp(c);
        return c;
    }

    AppContext& ctx() { return office.ctx(); }
    Database& param() { return *ctx().handles.param; }

    struct Prices {
        const char* devise;
        const char* buy;
        const char* sell;
    };
    // Leaves only these currencies, with these client prices, beside the national currency's row.
    void keepOnly(const std::vector<Prices>& currencies) {
        QStringList kept{nationalCode(window)};
        for (const Prices& p : currencies)
            kept << QString::fromLatin1(p.devise);
        auto rows = param().openRecordset(QStringLiteral("select * from cours"));
        while (!rows->eof()) {
            if (kept.contains(rows->value(QStringLiteral("devise")).toText()))
                rows->moveNext();
            else
                rows->remove();
        }
        for (const Prices& p : currencies)
            param().execute(QStringLiteral("update cours set Prix_Achat=?, Prix_Vente=? where devise=?"),
                            {amount(p.buy), amount(p.sell), QString::fromLatin1(p.devise)});
    }

    QString local(const QString& systemPath) const { return office.drives.resolve(systemPath); }
    QByteArray bytesOf(const QString& systemPath) const {
        QFile file(local(systemPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    bool exists(const QString& systemPath) const { return QFile::exists(local(systemPath)); }

    OfficeFixture office;
    SheetWindow window;
};

} // namespace tavorin::test
