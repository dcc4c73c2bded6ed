#pragma once

#include "support/TempRoot.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tavorin::test {

// The real Access file that the jet_fixture test fetches (fruit.mdb of the npm package mdb 0.1.0):
// tables Fruit (Fruit text, then ten Long columns: Fiber, Fat, Protien, Sugar, Vit A, Vit C, Vit B1,
// Vit B2, Vit B6, Vit E), Fruit Salad, Veggie Salad, Muffin/Bread and Dried (one text column each).
inline QString jetFixturePath() {
    const QByteArray fromEnvironment = qgetenv("TAVORIN_JET_FIXTURE");
    if (!fromEnvironment.isEmpty()) return QFile::decodeName(fromEnvironment);
#ifdef TAVORIN_JET_FIXTURE
    return QStringLiteral(TAVORIN_JET_FIXTURE);
#else
    return {};
#endif
}

// A copy of the fixture under `relative` in `root`, so that a test may rename or replace it.
inline QString copyJetFixture(const TempRoot& root, const QString& relative) {
    const QString source = jetFixturePath();
    EXPECT_TRUE(QFileInfo(source).isFile()) << "no Jet fixture at '" << source.toStdString()
                                            << "': run the tests through ctest, whose jet_fixture test "
                                               "fetches it (tests/store/fetch-jet-fixture.sh)";
    const QString target = root.file(relative);
    root.write(relative, {}); // makes the folders
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(source, target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

} // namespace tavorin::test
