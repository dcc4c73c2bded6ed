#pragma once

// A case run on a machine where a library the programs load at its first use (libcurl, mdbtools) cannot
// be loaded. The library is looked for once per process, so the case runs in a child run of the test
// program whose library path finds, under the library's name, a file that is no library.

#include "support/ChildRun.h"

#include <QFile>
#include <QTemporaryDir>

namespace tavorin::test {

// True in the child run, where the case itself is checked.
inline bool inRunWithoutLibrary() { return qEnvironmentVariableIsSet("TAVORIN_WITHOUT_LIBRARY"); }

// Runs the one test `filter` names in a child run that finds `fileName` ("libcurl.so.4") as a file that
// is no library; the calling test fails unless that test passes there.
inline void runWithoutLibrary(const QString& fileName, const QString& filter) {
    QTemporaryDir libraries;
    QFile fake(libraries.filePath(fileName));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("no library\n");
    fake.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVORIN_WITHOUT_LIBRARY"), fileName);
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
    runInChild(filter, env);
}

} // namespace tavorin::test
