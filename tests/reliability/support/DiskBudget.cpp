/*
 * Counts and caps the bytes SQLite writes to files whose path starts with a given prefix. It does
 * this by registering, as the default, a VFS that wraps the previous default. Connections that
 * name no other VFS open through xOpen, which opens the real file in the same allocation and gives
 * the wrapper pass-through methods; only xWrite consults the shared Limit. A DiskBudget arms that
 * Limit for its lifetime, so budgets do not nest: a new one replaces the prefix and resets the
 * counts. A refused write returns SQLITE_FULL.
 */
#include "reliability/support/DiskBudget.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

namespace tavorin::test {

namespace {

// Shared by every connection and thread, hence the mutex. left and used are byte counts, and
// refused counts writes turned away.
struct Limit {
    std::mutex mutex;
    bool active = false;
    std::string prefix;
    std::int64_t left = 0;
    std::int64_t used = 0;
    int refused = 0;
};

Limit& limit() {
    static Limit l;
    return l;
}

// Set in install before the layer is registered, so xOpen never finds it null.
sqlite3_vfs* underlying = nullptr;

// Our file: its name (SQLite keeps it valid until the file closes), then the underlying file in the
// same allocation.
struct File {
    sqlite3_file base;
    const char* name;
    // The real file starts right after this struct, which is why szOsFile adds sizeof(File) to the
    // underlying size.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* self(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}
sqlite3_file* real(sqlite3_file* f) {
    return self(f)->real();
}

bool takeRoom(const char* name, int amount) {
    Limit& l = limit();
    std::lock_guard lock(l.mutex);
    // Writes pass uncounted while no budget is armed, to nameless files, and to files outside the
    // prefix.
    if (!l.active || !name || std::strncmp(name, l.prefix.c_str(), l.prefix.size()) != 0) return true;
    // A write that does not fit is refused whole and empties the budget, so every later matching
    // write fails too. For example, with left at 100 a 4096-byte page is refused and left becomes
    // 0, so a following 10-byte write is refused as well.
    if (l.left < amount) {
        l.left = 0;
        ++l.refused;
        return false;
    }
    l.left -= amount;
    l.used += amount;
    return true;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    if (!takeRoom(self(f)->name, amount)) return SQLITE_FULL;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

// The layer passes through what the underlying file offers: a file of an older version gets methods
// of that version.
sqlite3_io_methods methodsOfVersion(int version) {
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = xClose;
    m.xRead = xRead;
    m.xWrite = xWrite;
    m.xTruncate = xTruncate;
    m.xSync = xSync;
    m.xFileSize = xFileSize;
    m.xLock = xLock;
    m.xUnlock = xUnlock;
    m.xCheckReservedLock = xCheckReservedLock;
    m.xFileControl = xFileControl;
    m.xSectorSize = xSectorSize;
    m.xDeviceCharacteristics = xDeviceCharacteristics;
    if (version >= 2) {
        m.xShmMap = xShmMap;
        m.xShmLock = xShmLock;
        m.xShmBarrier = xShmBarrier;
        m.xShmUnmap = xShmUnmap;
    }
    if (version >= 3) {
        m.xFetch = xFetch;
        m.xUnfetch = xUnfetch;
    }
    return m;
}

const sqlite3_io_methods* methodsFor(int version) {
    static const sqlite3_io_methods byVersion[] = {methodsOfVersion(1), methodsOfVersion(2),
                                                   methodsOfVersion(3)};
    return &byVersion[std::max(1, std::min(version, 3)) - 1];
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = self(f);
    // pMethods stays null until the real open succeeds, so SQLite does not close a failed open
    // through the wrapper.
    file->base.pMethods = nullptr;
    const int rc = underlying->xOpen(underlying, name, file->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    file->name = name;
    // The wrapper advertises the real file's iVersion, clamped to 1..3 by methodsFor, so SQLite
    // never calls a shared-memory or fetch method the real file lacks.
    file->base.pMethods = methodsFor(file->real()->pMethods ? file->real()->pMethods->iVersion : 1);
    return SQLITE_OK;
}

} // namespace

void DiskBudget::install() {
    static sqlite3_vfs layer = [] {
        underlying = sqlite3_vfs_find(nullptr);
        if (!underlying) throw std::runtime_error("no SQLite file access");
        sqlite3_vfs v = *underlying; // everything but opening passes straight through
        v.zName = "tavorin-disk-budget";
        v.szOsFile = int(sizeof(File)) + underlying->szOsFile;
        v.xOpen = xOpen;
        v.pNext = nullptr;
        return v;
    }();
    // Registered once per process. Later calls only rethrow if that first registration failed.
    static const bool registered = sqlite3_vfs_register(&layer, 1) == SQLITE_OK;
    if (!registered) throw std::runtime_error("cannot install the disk budget");
}

DiskBudget::DiskBudget(const QString& pathPrefix, std::int64_t bytes) {
    install();
    Limit& l = limit();
    std::lock_guard lock(l.mutex);
    // An empty prefix arms nothing, so every write passes.
    l.active = !pathPrefix.isEmpty();
    l.prefix = pathPrefix.toStdString();
    l.left = bytes;
    l.used = 0;
    l.refused = 0;
}

DiskBudget::~DiskBudget() {
    lift();
}

void DiskBudget::lift() {
    Limit& l = limit();
    std::lock_guard lock(l.mutex);
    l.active = false;
}

int DiskBudget::refusedWrites() const {
    Limit& l = limit();
    std::lock_guard lock(l.mutex);
    return l.refused;
}

std::int64_t DiskBudget::used() const {
    Limit& l = limit();
    std::lock_guard lock(l.mutex);
    return l.used;
}

} // namespace tavorin::test
