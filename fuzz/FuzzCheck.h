#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A property a fuzz target asserts. A failed check names itself and aborts, which libFuzzer reports
// as a crash and keeps the input that caused it.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) tavorin::fuzz::fail(#condition, __FILE__, __LINE__);                               \
    } while (false)

namespace tavorin::fuzz {

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

// The reader's text in the message of a failed check, as UTF-8.
inline void show(const char* label, const QString& text) {
    std::fprintf(stderr, "%s: [%s]\n", label, text.toUtf8().constData());
}

} // namespace tavorin::fuzz
