/*
 * Turns each call into one text line for the peer program and sends it through a ChildProcess. The
 * reply is checked against the one answer that means success. Any other reply, an "error NUMBER
 * TEXT" line included, becomes a std::runtime_error that quotes it.
 */
#include "reliability/support/BackOfficePeer.h"

#include <stdexcept>

namespace tavorin::test {

namespace {

std::vector<std::string> commandLine(const QString& program, const QString& localPath, const QString& connect,
                                     bool cheapKeys) {
    std::vector<std::string> args{program.toStdString(), localPath.toStdString(), connect.toStdString()};
    // The peer looks for --cheap-keys only as its fourth argument, after FILE and CONNECT.
    if (cheapKeys) args.emplace_back("--cheap-keys");
    return args;
}

} // namespace

BackOfficePeer::BackOfficePeer(const QString& program, const QString& localPath, const QString& connect,
                               bool cheapKeys)
    : child_(commandLine(program, localPath, connect, cheapKeys)) {}

void BackOfficePeer::expect(const std::string& request, const std::string& answer) {
    const std::string got = child_.request(request);
    if (got != answer)
        throw std::runtime_error("the back-office program answered \"" + got + "\" to " + request);
}

void BackOfficePeer::lock() {
    expect("lock", "locked");
}

void BackOfficePeer::lockBriefly(int ms) {
    expect("lockfor " + std::to_string(ms), "locked");
}

void BackOfficePeer::unlock() {
    expect("unlock", "unlocked");
}

void BackOfficePeer::writePrices(const std::vector<Price>& prices) {
    std::string line = "prices";
    // Each price adds three words: code, buy and sell, written with the dot the peer parses them
    // with. An empty list sends a bare "prices", which the peer commits as an empty transaction
    // and answers "written".
    for (const Price& p : prices)
        line += ' ' + p.code.toStdString() + ' ' + p.buy.plainText(QLatin1Char('.')).toStdString() + ' ' +
                p.sell.plainText(QLatin1Char('.')).toStdString();
    expect(line, "written");
}

} // namespace tavorin::test
