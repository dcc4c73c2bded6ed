#pragma once

#include "support/OfficeFixture.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>

namespace tavorin::test {

// The kiosk folder of a test office, below its temporary root.
inline QString kioskFile(const OfficeFixture& office, const QString& name) {
    return office.root.file(QStringLiteral("tavorin/AffichageCours/") + name);
}

inline void writeKioskTemplate(const OfficeFixture& office, const QByteArray& utf8) {
    office.root.write(QStringLiteral("tavorin/AffichageCours/modele_cours.html"), utf8);
}

// The written page's bytes; empty when there is none.
inline QByteArray writtenPage(const OfficeFixture& office) {
    QFile file(kioskFile(office, QStringLiteral("index.html")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace tavorin::test

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
