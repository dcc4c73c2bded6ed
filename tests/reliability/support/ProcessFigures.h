#pragma once

#include <cstdint>

namespace tavorin::test {

// What a long run watches of its own process.
std::int64_t residentBytes(); // resident memory, from /proc/self/statm
int openDescriptors();        // entries of /proc/self/fd, less the one that lists them

} // namespace tavorin::test
