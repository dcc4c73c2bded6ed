// The failure journal is written without ever holding the board: a journal that cannot take a line
// at once is skipped.
#include "platform/Journal.h"

#include "platform/ManualClock.h"
#include "support/TempRoot.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavorin {
namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(Journal, AppendsOneLinePerFailure) {
    const test::TempRoot root;
    ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
    const Journal journal(root.file("journal.log"), clock);
    journal.append(QStringLiteral("Base OBRAVEN"), QStringLiteral("erreur 3024\r\n : absent"));
    journal.append(QStringLiteral("Images"), QStringLiteral("image illisible"));
    EXPECT_EQ(contents(root.file("journal.log")),
              QByteArray("05/03/2024 09:30:00\tBase OBRAVEN\terreur 3024   : absent\n"
                         "05/03/2024 09:30:00\tImages\timage illisible\n"));
}

TEST(Journal, APipeOrADeviceInItsPlaceIsSkippedWithoutWaiting) {
    const test::TempRoot root;
    ManualClock clock(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
    const QString pipe = root.file("journal.log");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    // With a reader at the other end, nothing reaches it.
    const int reader = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Journal(pipe, clock).append(QStringLiteral("Images"), QStringLiteral("image illisible"));
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "a line was written into the pipe";
    ::close(reader);

    // Without one, opening it for writing would wait for ever; the line is dropped at once.
    Journal(pipe, clock).append(QStringLiteral("Images"), QStringLiteral("image illisible"));
    EXPECT_TRUE(QFileInfo(pipe).exists());
}

} // namespace
} // namespace tavorin
