#pragma once

#include "platform/Money.h"
#include "reliability/support/ChildProcess.h"

#include <QString>

#include <vector>

namespace tavorin::test {

// The back-office application as another process (tests/reliability/peer): it rewrites the prices of
// the back-office file and holds the file for itself when told. Each call returns once the other
// process has done it; an unexpected answer throws.
class BackOfficePeer {
public:
    struct Price {
        QString code;
        Money buy, sell;
    };

    BackOfficePeer(const QString& program, const QString& localPath, const QString& connect, bool cheapKeys);

    void lock();
    // Takes the file and lets it go by itself `ms` milliseconds later.
    void lockBriefly(int ms);
    void unlock();
    void writePrices(const std::vector<Price>& prices);

private:
    void expect(const std::string& request, const std::string& answer);

    ChildProcess child_;
};

} // namespace tavorin::test
