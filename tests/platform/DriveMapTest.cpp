/*
 * Tests how DriveMap turns Windows-style paths into paths under the folders it was given: drive
 * letters, rooted paths, UNC shares, relative paths and host-absolute paths. The fixture maps
 * drive C: to one temporary root and the host "server" with share "Data" to another, and each test
 * compares resolved spellings with the real files. Existing names are matched without case, a tail
 * that does not exist is kept as written, and anything outside a mapped drive, a mapped share or
 * an allowed local folder resolves to an empty string. One test changes the process's current
 * folder and restores it before asserting.
 */
#include "platform/DriveMap.h"

#include "support/TempRoot.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Drive C: and one share, each a temporary folder holding a few files.
class DriveMapTest : public testing::Test {
protected:
    // map_ is built from c_.path() in the initialiser list, which works because c_ and share_ are
    // declared before map_ and so are constructed first.
    DriveMapTest() : map_(c_.path()) {
        c_.write("tavorin/PARAM.mdb", "db");
        c_.write("tavorin/flags/EUR.jpg", "jpg");
        share_.write("Changes/new.txt", "txt");
        map_.setShare(QStringLiteral("server"), QStringLiteral("Data"), share_.path());
    }

    test::TempRoot c_;
    test::TempRoot share_;
    DriveMap map_;
};

TEST_F(DriveMapTest, DriveCMapsToTheRootMatchingEachNameWithoutCase) {
    const QString param = c_.file("tavorin/PARAM.mdb");
    // Case, slash direction, "." and ".." steps all land on the same file; ".." at the root stays
    // at the root, and a rooted path without a drive letter is taken as drive C:.
    const char* const spellings[] = {
        "C:\\tavorin\\PARAM.mdb", "C:\\TAVORIN\\param.mdb",         "c:\\Tavorin\\Param.MDB",
        "C:/tavorin/param.mdb",   "C:\\tavorin/./x\\..\\PARAM.mdb", "C:\\..\\tavorin\\PARAM.mdb",
        "\\tavorin\\param.mdb"};
    for (const char* spelling : spellings)
        EXPECT_EQ(map_.resolve(QString::fromLatin1(spelling)), param) << spelling;
    // A bare drive, with or without a trailing separator, resolves to the mapped root itself.
    EXPECT_EQ(map_.resolve(QStringLiteral("C:")), c_.path());
    EXPECT_EQ(map_.resolve(QStringLiteral("C:\\")), c_.path());
    EXPECT_EQ(map_.rootOfC(), c_.path());
}

TEST_F(DriveMapTest, MissingNamesKeepTheWrittenTail) {
    // TAVORIN matches the existing folder and takes its real spelling; New and Rates.TXT do not
    // exist, so they keep the case they were written in.
    EXPECT_EQ(map_.resolve(QStringLiteral("C:\\TAVORIN\\New\\Rates.TXT")), c_.file("tavorin/New/Rates.TXT"));
}

// With three files that differ only in case, an exact match wins; "RATE.TXT" matches none exactly
// and gets "RATE.txt", which comes first of the three when sorted byte by byte.
TEST_F(DriveMapTest, PrefersTheExactNameElseTheFirstInSortedOrder) {
    c_.write("tavorin/Rate.txt", "1");
    c_.write("tavorin/RATE.txt", "2");
    c_.write("tavorin/rate.TXT", "3");
    EXPECT_EQ(map_.resolve(QStringLiteral("C:\\tavorin\\Rate.txt")), c_.file("tavorin/Rate.txt"));
    EXPECT_EQ(map_.resolve(QStringLiteral("C:\\tavorin\\rate.TXT")), c_.file("tavorin/rate.TXT"));
    EXPECT_EQ(map_.resolve(QStringLiteral("C:\\tavorin\\RATE.TXT")), c_.file("tavorin/RATE.txt"));
}

TEST_F(DriveMapTest, SharesMatchHostAndShareWithoutCase) {
    // Host and share names are matched without case, and so are the folder and file names under
    // the share.
    EXPECT_EQ(map_.resolve(QStringLiteral("\\\\SERVER\\data\\changes\\NEW.txt")),
              share_.file("Changes/new.txt"));
    EXPECT_EQ(map_.resolve(QStringLiteral("\\\\Server\\DATA")), share_.path());
}

// A drive or share the site does not map names nothing: never a file elsewhere on this machine, nor
// one in the current folder.
TEST_F(DriveMapTest, UnmappedDrivesAndSharesNameNothing) {
    // Other drives, unmapped hosts or shares, an empty host, double slashes in either direction
    // and ".." right after the share marker all resolve to an empty string, never to a path on
    // this machine.
    const char* const unmapped[] = {
        "D:\\tavorin\\PARAM.mdb", "d:x\\rates.txt",      "Z:",
        "\\\\other\\data\\x",    "\\\\server\\Other\\x", "\\\\etc\\passwd",
        "\\\\etc",                 "\\\\",               "//etc/passwd",
        "\\/etc/passwd",          "//server/other/x",  "\\\\..\\..\\etc\\passwd"};
    for (const char* path : unmapped) EXPECT_EQ(map_.resolve(QString::fromLatin1(path)), QString()) << path;
    // The mapped share and drive C: still resolve, whatever the slashes.
    EXPECT_EQ(map_.resolve(QStringLiteral("//SERVER/data/changes/new.txt")), share_.file("Changes/new.txt"));
    // A single leading backslash is rooted on drive C:, so it stays inside c_ even though no such
    // file exists there.
    EXPECT_EQ(map_.resolve(QStringLiteral("\\etc\\passwd")), c_.file("etc/passwd")) << "rooted: drive C:";
}

// A path of this machine's own form is a path outside the map like any other, unless the site names a
// folder it may reach; "..", backslashes and a name that merely starts like the folder do not get out.
TEST_F(DriveMapTest, UnixAbsolutePathsNameNothingOutsideTheSitesLocalFolders) {
    const QString rates = share_.file("Changes/new.txt");
    // Host-absolute paths name nothing, even those pointing into the test's own roots, until a
    // local folder is allowed.
    const QString outside[] = {QStringLiteral("/etc/passwd"), QStringLiteral("/some/where/rates.txt"), rates,
                               c_.file("tavorin/PARAM.mdb"), QStringLiteral("/")};
    for (const QString& path : outside) EXPECT_EQ(map_.resolve(path), QString()) << path.toStdString();

    // Once share_'s folder is allowed, paths under it resolve with names matched without case,
    // while leaving by ".." or by backslash ".." steps, a sibling whose name only starts with the
    // folder's path, and any other absolute path still give an empty string.
    map_.allowLocalFolder(share_.path());
    EXPECT_EQ(map_.resolve(rates), rates);
    EXPECT_EQ(map_.resolve(share_.path() + QStringLiteral("/changes/NEW.txt")), rates) << "names without case";
    const QString escapes[] = {share_.path() + QStringLiteral("/../x/passwd"),
                               share_.path() + QStringLiteral("\\..\\..\\etc\\passwd"),
                               share_.path() + QStringLiteral("-other/x"), QStringLiteral("/etc/passwd")};
    for (const QString& path : escapes) EXPECT_EQ(map_.resolve(path), QString()) << path.toStdString();
}

TEST_F(DriveMapTest, OtherDrivesFollowTheirSetting) {
    // The drive letter is taken in either case, and setting an empty path unmaps the drive again.
    map_.setDrive(QLatin1Char('e'), share_.path());
    EXPECT_EQ(map_.resolve(QStringLiteral("E:\\CHANGES\\new.txt")), share_.file("Changes/new.txt"));
    map_.setDrive(QLatin1Char('E'), QString());
    EXPECT_EQ(map_.resolve(QStringLiteral("E:\\x")), QString());
}

TEST_F(DriveMapTest, RelativePathsStartAtTheCurrentFolder) {
    // The current folder is process-wide state, so it is restored right after the three resolves
    // and before any expectation is checked.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(c_.file("tavorin")));
    // Relative names are matched without case against the current folder, and a missing name keeps
    // its spelling.
    const QString flag = map_.resolve(QStringLiteral("FLAGS\\eur.jpg"));
    const QString param = map_.resolve(QStringLiteral("param.mdb"));
    const QString missing = map_.resolve(QStringLiteral("BACK00.jpg"));
    QDir::setCurrent(saved);
    // The temporary folder may sit behind a symbolic link; compare the canonical folders.
    const QString here = QDir(c_.file("tavorin")).canonicalPath();
    EXPECT_EQ(flag, here + QStringLiteral("/flags/EUR.jpg"));
    EXPECT_EQ(param, here + QStringLiteral("/PARAM.mdb"));
    EXPECT_EQ(missing, here + QStringLiteral("/BACK00.jpg"));
}

TEST_F(DriveMapTest, LocalPathsOnlyMatchCase) {
    // Under an allowed local folder, names are still matched without case against what exists; an
    // empty path resolves to an empty string.
    map_.allowLocalFolder(c_.path());
    EXPECT_EQ(map_.resolve(c_.file("TAVORIN/param.mdb")), c_.file("tavorin/PARAM.mdb"));
    EXPECT_EQ(map_.resolve(QString()), QString());
}

TEST(DriveMapUnset, WithoutARootDriveCNamesNothing) {
    // A default-constructed map has no root for drive C:, so both the drive form and the rooted
    // form resolve to an empty string.
    const DriveMap map;
    EXPECT_EQ(map.resolve(QStringLiteral("C:\\tavorin\\PARAM.mdb")), QString());
    EXPECT_EQ(map.resolve(QStringLiteral("\\tavorin\\PARAM.mdb")), QString());
}

} // namespace
} // namespace tavorin
