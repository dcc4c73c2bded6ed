/*
 * Sets up the throw-away test root and writes files below it, creating any missing folders first;
 * both throw std::runtime_error on failure rather than returning a status.
 */
#include "support/TempRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace tavorin::test {

// path_ can be read from dir_ here only because dir_ is declared before path_ in the class.
TempRoot::TempRoot() : path_(dir_.path()) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
}

void TempRoot::write(const QString& relative, const QByteArray& bytes) const {
    const QString target = file(relative);
    QDir().mkpath(QFileInfo(target).path());
    QFile out(target);
    // Truncate replaces an existing file whole, and a short write counts as a failure.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

} // namespace tavorin::test
