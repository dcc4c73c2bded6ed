#pragma once

#include "support/TestHttpServer.h"

namespace tavorin::test {

// The market-rate service, played on 127.0.0.1 by the test: answers the latest-quotes path with the
// status and body set, and remembers the last request's target.
class MarketServer : public TestHttpServer {
public:
    MarketServer() : TestHttpServer("/api-v3/forex/latest", "application/json") {}

    QString lastTarget() const {
        const QStringList asked = targets();
        return asked.isEmpty() ? QString() : asked.last();
    }
    int requests() const { return int(targets().size()); }
};

} // namespace tavorin::test
