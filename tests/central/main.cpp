// The central tests share one PostgreSQL cluster, started once for the program; the notifications
// arrive through the Qt event loop, so the program has an application object.
#include "support/PgServer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const tavorin::test::PgServer& server = tavorin::test::PgServer::shared();
    if (!server.running())
        std::fprintf(stderr, "PostgreSQL test server not started, central tests skipped: %s\n",
                     server.skipReason().toLocal8Bit().constData());
    return RUN_ALL_TESTS();
}
