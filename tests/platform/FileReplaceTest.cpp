/*
 * Tests that writing an office file replaces only nothing or a regular file at the path, and that
 * the journal never appends through a symbolic link. Each case prepares the target and records its
 * lstat before the write. Afterwards it checks either for a regular file with the new bytes, or
 * for the same mode and inode as before. Other checks cover a replaced file keeping its permission
 * bits and no .tmp file being left behind.
 */
#include "platform/FileReplace.h"
#include "platform/Journal.h"
#include "platform/ManualClock.h"
#include "platform/TextFile.h"

#include "support/TempRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {
namespace {

// Returns a marker on failure, so a missing file can never equal the expected content.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What may stand where the program writes an office file (the board file C:\cours.ini, the kiosk page,
// config.ini): only nothing, or a regular file of the program's own, is replaced; a link is never
// written through, and nothing else is put aside for a file.
TEST(FileReplace, OnlyARegularFileOfTheProgramsOwnIsReplaced) {
    const test::TempRoot root;
    root.write(QStringLiteral("elsewhere/other.txt"), "the other file");
    const QString other = root.file(QStringLiteral("elsewhere/other.txt"));
    // make prepares what stands at the target; replaced says whether the write must succeed.
    struct Case {
        const char* name;
        std::function<void(const QString& target)> make;
        bool replaced;
    } cases[] = {
        {"nothing", [](const QString&) {}, true},
        {"a regular file", [&](const QString& t) { root.write(QFileInfo(t).fileName(), "old"); }, true},
        {"a link to a file elsewhere", [&](const QString& t) { QFile::link(other, t); }, false},
        {"a link to a device", [](const QString& t) { QFile::link(QStringLiteral("/dev/null"), t); }, false},
        {"a dangling link", [&](const QString& t) { QFile::link(root.file(QStringLiteral("absent")), t); }, false},
        {"a pipe", [](const QString& t) { ::mkfifo(QFile::encodeName(t).constData(), 0600); }, false},
        {"a folder", [](const QString& t) { QDir().mkpath(t); }, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own target name, so no case sees what an earlier one left.
        const QString target = root.file(QStringLiteral("cours%1.ini").arg(++n));
        c.make(target);
        struct stat before {};
        // lstat, not stat, so a link is examined as itself and a dangling link counts as existing.
        const bool existed = ::lstat(QFile::encodeName(target).constData(), &before) == 0;
        const QString error = writeTextFileAtomic(target, QStringLiteral("EUR:10.820:11.000\r\n"),
                                                  TextEncoding::Windows1252);
        EXPECT_EQ(error.isEmpty(), c.replaced) << error.toStdString();
        struct stat after {};
        // After the write, the path exists if it existed before or the write succeeded; a refusal
        // must not remove what stood there.
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &after) == 0, existed || c.replaced);
        if (c.replaced) {
            EXPECT_TRUE(S_ISREG(after.st_mode));
            EXPECT_EQ(contents(target), "EUR:10.820:11.000\r\n");
        } else {
            // The same mode and inode show that the very object that stood there is still in
            // place.
            EXPECT_EQ(after.st_mode, before.st_mode) << "what stood there was replaced";
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        // The file a link points to keeps its content in every case, so nothing was written
        // through a link.
        EXPECT_EQ(contents(other), "the other file");
    }
    // No temporary file is left behind, written or refused.
    const QStringList hidden = QDir(root.path()).entryList(QDir::Hidden | QDir::Files | QDir::System);
    for (const QString& name : hidden) EXPECT_FALSE(name.endsWith(QLatin1String(".tmp"))) << name.toStdString();
}

TEST(FileReplace, AReplacedFileKeepsItsPermissions) {
    const test::TempRoot root;
    root.write(QStringLiteral("cours.ini"), "old");
    const QString target = root.file(QStringLiteral("cours.ini"));
    ::chmod(QFile::encodeName(target).constData(), 0640);
    EXPECT_TRUE(replaceFile(target, "new").isEmpty());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(contents(target), "new");
}

// The journal appends to a file of its own, never through a link.
TEST(FileReplace, TheJournalIsNotWrittenThroughALink) {
    const test::TempRoot root;
    root.write(QStringLiteral("elsewhere/other.txt"), "the other file");
    const QString journalPath = root.file(QStringLiteral("journal.log"));
    // The journal path is a link to another file; after the append, that file must be unchanged
    // and the link still in place.
    ASSERT_TRUE(QFile::link(root.file(QStringLiteral("elsewhere/other.txt")), journalPath));
    ManualClock clock;
    const Journal journal(journalPath, clock);
    journal.append(QStringLiteral("Test"), QStringLiteral("une ligne"));
    EXPECT_EQ(contents(root.file(QStringLiteral("elsewhere/other.txt"))), "the other file");
    EXPECT_TRUE(QFileInfo(journalPath).isSymLink());
}

} // namespace
} // namespace tavorin
