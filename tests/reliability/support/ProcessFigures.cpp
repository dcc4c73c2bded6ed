/*
 * Reads two figures of the running process from Linux's /proc; each returns -1 when its source
 * cannot be opened or read.
 */
#include "reliability/support/ProcessFigures.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>

namespace tavorin::test {

std::int64_t residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &size, &resident);
    std::fclose(f);
    // statm counts pages and resident is its second field, so 3000 pages of 4096 bytes give
    // 12,288,000.
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : -1;
}

int openDescriptors() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int count = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    // Subtracts the descriptor opendir holds for the listing itself.
    return count - 1;
}

} // namespace tavorin::test
