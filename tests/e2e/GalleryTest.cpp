// The gallery script, run on the programs as built: every picture it promises is made and shows
// something (a picture that breaks, blank or missing, is noticed here, not in the README).

#include "ProgramDrive.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace tavorin::test {
namespace {

// Enough different colours that the picture is no empty screen.
int coloursIn(const QImage& image) {
    QSet<QRgb> colours;
    const int step = std::max(1, std::min(image.width(), image.height()) / 60);
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step) colours.insert(image.pixel(x, y));
    return int(colours.size());
}

TEST(Gallery, EveryPictureIsMadeAndShowsSomething) {
    QTemporaryDir out;
    QProcess gallery;
    gallery.setProcessChannelMode(QProcess::MergedChannels);
    gallery.start(QStringLiteral(TAVORIN_SOURCE_DIR "/scripts/gallery"),
                  {QStringLiteral("--velmora"), velmora().path, QStringLiteral("--quenlo"), quenlo().path, out.path()});
    ASSERT_TRUE(gallery.waitForFinished(600000));
    ASSERT_EQ(gallery.exitCode(), 0) << gallery.readAll().toStdString();

    QStringList expected;
    for (int layout : {1, 2, 3, 4, 5, 6, 7, 8})
        for (const char* phase : {"table", "spotlight"})
            expected << QStringLiteral("velmora-layout%1-%2").arg(layout).arg(QLatin1String(phase));
    for (int layout : {1, 2, 3, 5, 6, 7})
        for (const char* phase : {"table", "spotlight"})
            expected << QStringLiteral("quenlo-layout%1-%2").arg(layout).arg(QLatin1String(phase));
    expected << QStringLiteral("velmora-message") << QStringLiteral("velmora-banner") << QStringLiteral("velmora-settings")
             << QStringLiteral("velmora-coursgm") << QStringLiteral("quenlo-coursgm") << QStringLiteral("velmora-coursgtnd")
             << QStringLiteral("rate-sheet") << QStringLiteral("kiosk");
    expected << QStringLiteral("velmora-layout1-bilingual");
    for (int layout : {5, 7})
        for (const char* turn : {"", "-arabic"})
            expected << QStringLiteral("velmora-layout%1-bilingual%2").arg(layout).arg(QLatin1String(turn));

    QFile index(out.filePath(QStringLiteral("README.md")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString indexText = QString::fromUtf8(index.readAll());
    for (const QString& name : expected) {
        const QImage picture(out.filePath(name + QStringLiteral(".png")));
        ASSERT_FALSE(picture.isNull()) << name.toStdString() << " was not made";
        EXPECT_GE(coloursIn(picture), 12) << name.toStdString() << " is blank";
        EXPECT_TRUE(indexText.contains(QStringLiteral("(%1.png)").arg(name))) << name.toStdString();
    }
}

// Pictures that differ where the screen differs: the spotlight is not the full table again, the rate
// window is drawn over the board.
TEST(Gallery, ThePhasesAndWindowsAreDifferentPictures) {
    // Checked on the pictures the first test made would tie the tests together; these few are cheap.
    DemoOffice office(velmora());
    const QString table = office.file(QStringLiteral("t.png")), spot = office.file(QStringLiteral("s.png"));
    const RunResult run = office.run({QStringLiteral("--after"), QStringLiteral("7000"), QStringLiteral("--screenshot-at"),
                                      QStringLiteral("1000:") + table, QStringLiteral("--screenshot-at"),
                                      QStringLiteral("7000:") + spot});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_NE(QImage(table), QImage(spot));
}

} // namespace
} // namespace tavorin::test
