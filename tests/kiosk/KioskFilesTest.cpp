// The kiosk files an installation and the demo office start with.
#include "kiosk/KioskFiles.h"

#include "KioskTestSupport.h"
#include "kiosk/KioskMedia.h"
#include "kiosk/KioskPaths.h"
#include "platform/DriveMap.h"
#include "platform/StoredData.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavorin::test {
namespace {

// An unopenable or missing file reads as empty. A missing copy would then match an empty original,
// so the tests assert the shipped data is non-empty before comparing.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KioskFiles : public ::testing::Test {
protected:
    // config.ini makes the tavorin program folder exist. Every install below needs it, and the
    // last test removes it to check that nothing gets made.
    void SetUp() override { root.write(QStringLiteral("tavorin/config.ini"), "office"); }
    // Maps a system path such as paths::kioskTemplate to its file below the temporary root.
    QString local(const QString& systemPath) const { return drives.resolve(systemPath); }

    TempRoot root;
    DriveMap drives{root.path()};
};

TEST_F(KioskFiles, TheShippedTemplateAndAnEmptyMediaFolder) {
    const SetupReport report = installKioskFiles(drives);
    EXPECT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    EXPECT_TRUE(report.created.contains(paths::kioskTemplate));
    const QByteArray shipped = readAll(storedDataPath(QStringLiteral("kiosk/modele_cours.html")));
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_EQ(readAll(local(paths::kioskTemplate)), shipped);
    // The copy must not keep a read-only attribute from the shipped data.
    EXPECT_TRUE(QFileInfo(local(paths::kioskTemplate)).isWritable()) << "the office may edit its template";
    EXPECT_TRUE(QDir(local(paths::kioskMedia)).isEmpty());
    EXPECT_TRUE(QDir(local(paths::kioskMedia)).exists());
}

TEST_F(KioskFiles, TheShippedTemplateHoldsEveryPlaceholder) {
    const QString text = QString::fromUtf8(readAll(storedDataPath(QStringLiteral("kiosk/modele_cours.html"))));
    for (const char* placeholder :
         {"__BUREAU_TITRE__", "__BUREAU_HTML__", "__GENERATION_HTML__", "__COURSES_JSON__", "__MEDIA_JSON__"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(placeholder))) << placeholder;
    // The page is opened from a file, so any http:, https: or //cdn reference in the template is
    // rejected.
    EXPECT_FALSE(text.contains(QStringLiteral("http:")) || text.contains(QStringLiteral("https:")) ||
                 text.contains(QStringLiteral("//cdn")))
        << "the page needs nothing from outside";
}

// Files already in the office folder win over the shipped ones. The template is reported as kept,
// and both it and the office's picture keep their contents.
TEST_F(KioskFiles, AnOfficesOwnFilesAreKept) {
    root.write(QStringLiteral("tavorin/AffichageCours/modele_cours.html"), "<p>our own</p>");
    root.write(QStringLiteral("tavorin/AffichageCours/media/bienvenue.png"), "our picture");
    const SetupReport report = installKioskDemoFiles(drives);
    EXPECT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    EXPECT_TRUE(report.kept.contains(paths::kioskTemplate));
    EXPECT_EQ(readAll(local(paths::kioskTemplate)), "<p>our own</p>");
    EXPECT_EQ(readAll(local(paths::kioskMedia + QStringLiteral("\\bienvenue.png"))), "our picture");
}

// The demo media folder must end up with exactly the shipped file names in name order, each an
// image and byte-identical to its source.
TEST_F(KioskFiles, TheDemoOfficeHasEveryShippedPictureToPlay) {
    const QStringList shipped =
        QDir(storedDataPath(QStringLiteral("kiosk/media"))).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(shipped.isEmpty());
    const SetupReport report = installKioskDemoFiles(drives);
    EXPECT_TRUE(report.error.isEmpty()) << report.error.toStdString();
    EXPECT_EQ(QDir(local(paths::kioskMedia)).entryList(QDir::Files, QDir::Name), shipped);
    for (const QString& name : shipped) {
        EXPECT_EQ(mediaType(name), QStringLiteral("image")) << name.toStdString();
        EXPECT_EQ(readAll(local(paths::kioskMedia + QLatin1Char('\\') + name)),
                  readAll(storedDataPath(QStringLiteral("kiosk/media/") + name)));
    }
}

// Removing the tavorin folder leaves installKioskFiles nowhere to go. It must report an error,
// list nothing as created and not recreate the folder.
TEST_F(KioskFiles, WithoutTheProgramFolderNothingIsMade) {
    ASSERT_TRUE(QDir(root.file(QStringLiteral("tavorin"))).removeRecursively());
    const SetupReport report = installKioskFiles(drives);
    EXPECT_FALSE(report.error.isEmpty());
    EXPECT_TRUE(report.created.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("tavorin"))));
}

} // namespace
} // namespace tavorin::test
