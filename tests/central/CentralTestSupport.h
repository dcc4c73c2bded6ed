#pragma once

#include "boards/BoardCatalog.h"
#include "boards/BoardEngine.h"
#include "central/CentralLink.h"
#include "central/CentralPrices.h"
#include "central/CentralSchema.h"
#include "central/PgConnection.h"
#include "startup/StartProcedure.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"
#include "support/PgServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavorin::test {

#define REQUIRE_PG_SERVER()                                                                                  \
    do {                                                                                                     \
        if (!PgServer::shared().running())                                                                   \
            GTEST_SKIP() << "PostgreSQL test server not started: "                                           \
                         << PgServer::shared().skipReason().toStdString();                                   \
    } while (0)

inline std::unique_ptr<PgConnection> connectTo(const QString& url) {
    QString error;
    auto db = PgConnection::open(url, &error);
    EXPECT_TRUE(db) << error.toStdString();
    return db;
}

// A central database made by `central init`, with the prices an office folder published.
struct Central {
    Central() : url(PgServer::shared().newDatabase()), db(connectTo(url)) {
        hq.writeStandardConfig(1, QStringLiteral("N"));
        startUp(hq.newContext());
        QString error;
        EXPECT_TRUE(db && initCentralSchema(*db, &error)) << error.toStdString();
    }
    // Sets a currency's prices at headquarters and publishes every row of the office.
    void publish(const char* devise, double buy, double sell) {
        hq.setPrices(QLatin1String(devise), buy, sell);
        QString error;
        ASSERT_GT(
            publishCentralPrices(hq.param(), QStringLiteral("MAD"), QStringLiteral("siège"), *db, &error), 0)
            << error.toStdString();
    }
    void exec(const QString& sql) {
        QString error;
        ASSERT_TRUE(db->run(sql, {}, &error)) << error.toStdString();
    }

    QString url;
    std::unique_ptr<PgConnection> db;
    OfficeFixture hq;
};

// A board of layout 1 in mode "R" reading the central database at `url`.
struct CentralBoard {
    // `site`: more lines of the board's site.ini.
    explicit CentralBoard(const QString& url, const QString& site = {}) {
        office.writeStandardConfig(1, QStringLiteral("R"));
        office.writeSite(QStringLiteral("central_url=%1\nboard_name=caisse-1\n").arg(url) + site);
        AppContext& ctx = office.newContext();
        startUp(ctx);
        board = std::make_unique<BoardEngine>(ctx, layoutFor(1, ctx.edition));
        board->load();
    }
    // The buying price the board shows for a code, and what the office stores for it.
    QString shownBuy(const char* devise) const {
        for (int row = 1; row <= 15; ++row)
            if (board->form()(QStringLiteral("DEV"), row).caption().endsWith(QLatin1String(devise)))
                return board->form()(QStringLiteral("ACHAT"), row).caption();
        return QStringLiteral("(no row)");
    }
    Money storedBuy(const char* devise) {
        auto rs = office.param().openRecordset(QStringLiteral("select Prix_Achat from cours where devise=?"),
                                               {QString::fromLatin1(devise)});
        const Money m = rs->value(0).toMoney().value_or(Money());
        rs->close();
        return m;
    }
    bool markShown() const { return board->form()(QStringLiteral("StatusMark")).visible(); }
    bool journaled(const QString& fragment) const {
        for (const QString& line : office.journalLines())
            if (line.contains(fragment)) return true;
        return false;
    }

    OfficeFixture office;
    std::unique_ptr<BoardEngine> board;
};

// Runs the event loop (the board's socket and timers) until `done`, or gives up after `ms`; whether it
// was done. The bound only ends a test that would otherwise hang.
inline bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    QTimer look; // wakes the loop to look again
    look.start(5);
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A board that read EUR at 10,500 from a central database after its load: the load itself waits for
// nothing, the prices come with the link's first answer.
class PublishedBoard : public testing::Test {
protected:
    void SetUp() override {
        REQUIRE_PG_SERVER();
        central = std::make_unique<Central>();
        central->publish("EUR", 10.5, 10.9);
        b = std::make_unique<CentralBoard>(central->url);
        EXPECT_NE(b->shownBuy("EUR"), QStringLiteral("10,500")) << "the load waited for the server";
        ASSERT_TRUE(waitFor([&] { return b->shownBuy("EUR") == QLatin1String("10,500"); }))
            << "shown: " << b->shownBuy("EUR").toStdString();
        ASSERT_FALSE(b->markShown());
        ASSERT_TRUE(b->board->centralLink()->connected());
    }
    std::unique_ptr<Central> central;
    std::unique_ptr<CentralBoard> b;
};

} // namespace tavorin::test
