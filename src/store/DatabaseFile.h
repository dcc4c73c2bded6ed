#pragma once

#include "platform/RegularFile.h"
#include "store/DbError.h"

#include <QString>

namespace tavorin {

// The database engines open their files by name, and SQLite also reads a journal it finds beside a
// database: a pipe in either place would hold the open for ever. Their files are checked first, with
// the one opener that never waits.

// The error for a database file the opener refused: 3024 when nothing is there or it is no regular
// file (a pipe, a device, a folder), 3051 when the system refuses it.
DbError refusedDatabaseFile(const QString& localPath, const FileCheck& check);

// Throws refusedDatabaseFile's error unless `localPath` is a regular file that can be read.
void requireDatabaseFile(const QString& localPath);

// Throws DbError 3024 when a journal SQLite would open beside the database (…-journal, …-wal) is
// there but is no regular file. A missing one is as it should be. SQLite opens such a journal by name
// to roll it back, or to write it: on a pipe, newer versions wait for ever and older ones fail the write.
void requireRegularJournals(const QString& localPath);

} // namespace tavorin
