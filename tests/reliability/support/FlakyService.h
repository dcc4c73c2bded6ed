#pragma once

#include <httplib.h>

#include <string>

namespace tavorin::test {

// Promises the whole of `body`, sends its first half and hangs up.
inline void answerCutMidBody(httplib::Response& res, const std::string& body) {
    const std::string half = body.substr(0, body.size() / 2);
    res.set_content_provider(body.size(), "application/json",
                             [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset == 0) sink.write(half.data(), half.size());
                                 return offset == 0;
                             });
}

// The market-rate service of the week run (tests/reliability/service): its n-th request (from 1)
// answers the quotes of generation n, except one request in five, which fails in turn by a refusal,
// an answer cut short, garbage and a quote with no number.
inline bool flakyRequestFails(int n) {
    return n % 5 == 0;
}

enum class FlakyFailure { Refused, CutShort, Garbage, PriceNoNumber };

inline FlakyFailure flakyFailureOf(int n) {
    return FlakyFailure((n / 5) % 4);
}

} // namespace tavorin::test
