#pragma once

#include <QString>
#include <QStringList>

namespace tavorin {

// What became of one file.
struct JetConversion {
    enum class Result {
        Converted, // now a SQLite file; the original is kept beside it
        NotJet,    // already the program's own format: left alone
        Missing,   // no such file: nothing to do
        Failed,    // left as it was; `reason` says why
    };
    Result result = Result::Missing;
    QString kept;   // Converted: where the original now lies (the file's name + ".jet")
    QString reason; // Failed: the French reason for the staff
};

// Turns the Jet file at `localPath` into a SQLite parameter database of the same name: each of
// `tables` that the file holds (names without regard to case) with the same columns in the same order
// and every row, types mapped (currency -> CURRENCY, texts -> TEXT COLLATE NOCASE, whole numbers and
// yes/no -> INTEGER, an AutoNumber -> INTEGER PRIMARY KEY, reals -> REAL, dates -> DATETIME), then
// the schema's missing tables. The original stays beside it as localPath + ".jet", and the file
// `localPath` exists at every moment, old or new. Running it again changes nothing. Never throws.
JetConversion convertJetFile(const QString& localPath, const QStringList& tables);

} // namespace tavorin
