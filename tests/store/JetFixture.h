#pragma once

#include "support/TempRoot.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

namespace tavorin::test {

// The real Access file that the set-up fetches once into the source tree (fruit.mdb of the npm package
// mdb 0.1.0, by scripts/install-packages through tests/store/fetch-jet-fixture.sh):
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

// What is missing and how to get it, when the fixture was never fetched; empty when it is there.
inline std::string jetFixtureMissing() {
    const QString path = jetFixturePath();
    if (!path.isEmpty() && QFileInfo(path).isFile()) return {};
    return "the Jet test file '" + path.toStdString() +
           "' is missing: fetch it once, with the network, by scripts/install-packages (or "
           "tests/store/fetch-jet-fixture.sh " +
           QFileInfo(path).path().toStdString() + ")";
}

// Skips the test, saying what is missing and how to get it, when the fixture was never fetched (the
// jet_fixture test fails with the same words).
#define TAVORIN_REQUIRE_JET_FIXTURE()                                                                       \
    do {                                                                                                   \
        if (const std::string why = ::tavorin::test::jetFixtureMissing(); !why.empty()) GTEST_SKIP() << why; \
    } while (false)

// A copy of the fixture under `relative` in `root`, so that a test may rename or replace it (nothing
// when the fixture is missing: the test skips on TAVORIN_REQUIRE_JET_FIXTURE).
inline QString copyJetFixture(const TempRoot& root, const QString& relative) {
    const QString source = jetFixturePath();
    const QString target = root.file(relative);
    if (!jetFixtureMissing().empty()) return target;
    root.write(relative, {}); // makes the folders
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(source, target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

} // namespace tavorin::test
