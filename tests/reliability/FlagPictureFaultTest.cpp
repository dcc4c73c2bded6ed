// Flag pictures that are no pictures: the board shows no flag there, as for a missing one, says so
// in the journal, paints the rest, and comes clean once the file is a picture again.
#include "reliability/support/ReliabilityOffice.h"
#include "startup/StandardCurrencies.h"
#include "support/ProgressiveJpeg.h"
#include "ui/BoardView.h"
#include "ui/PictureStore.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

QByteArray noise(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 197 + (i >> 5));
    return bytes;
}

// A bitmap header that claims 100,000 by 100,000 pixels, followed by almost nothing.
QByteArray bitmapBomb() {
    QByteArray b(54, '\0');
    b[0] = 'B', b[1] = 'M';
    const auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    put32(2, 54 + 64); // file size
    put32(10, 54);     // pixels offset
    put32(14, 40);     // info header size
    put32(18, 100000); // width
    put32(22, 100000); // height
    b[26] = 1;         // planes
    b[28] = 32;        // bits per pixel
    return b + noise(64);
}

QByteArray realPicture(const char* format = "JPG") {
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The fixture's pictures only exist; here every one of them is a real picture but EUR's flags.
void writeRealPictures(ReliabilityOffice& office) {
    for (const CurrencySeed& c : dirhamCurrencies()) {
        office.root.write(QStringLiteral("tavorin/drapeaux/%1.jpg").arg(c.devise), realPicture());
        office.root.write(QStringLiteral("tavorin/drapeaux/grands/%1.jpg").arg(c.devise), realPicture());
    }
    office.root.write(QStringLiteral("tavorin/drapeaux/grands/BACK00.jpg"), realPicture());
    office.root.write(QStringLiteral("tavorin/logo.bmp"), realPicture("BMP"));
}

struct NotAPicture {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const NotAPicture& p, std::ostream* os) {
    *os << p.name;
}

class FlagThatIsNoPicture : public testing::TestWithParam<NotAPicture> {};

TEST_P(FlagThatIsNoPicture, ShowsNoFlagJournalsItAndComesCleanWhenItIsAPictureAgain) {
    ReliabilityOffice office;
    office.writeStandardConfig(1, QStringLiteral("N"));
    writeRealPictures(office);
    for (const char* folder : {"tavorin/drapeaux/EUR.jpg", "tavorin/drapeaux/grands/EUR.jpg"})
        office.root.write(QLatin1String(folder), GetParam().bytes);
    PictureStore pictures([&](const QString& path) { return office.drives.resolve(path); });
    BoardEngine& board = office.startBoard([&](AppContext& ctx) {
        ctx.pictureReadable = [&](const QString& local) { return pictures.readable(local); };
        ctx.picturesAhead = [&](const QStringList& locals) { pictures.checkAhead(locals); }; // as the program
    });
    const Form& form = board.form();
    ASSERT_EQ(form(QStringLiteral("DEV"), 1).caption(), "EUR");
    ASSERT_EQ(form(QStringLiteral("DEV"), 2).caption(), "USD");
    EXPECT_FALSE(form(QStringLiteral("IMG"), 1).pictureLoaded());
    EXPECT_TRUE(form(QStringLiteral("IMG"), 2).pictureLoaded());
    EXPECT_TRUE(office.marked());
    const QStringList journal = office.journalLines();
    ASSERT_EQ(journal.size(), 1) << journal.join('\n').toStdString();
    EXPECT_TRUE(
        journal[0].contains(QLatin1String("Drapeau\timage illisible : C:\\tavorin\\drapeaux\\EUR.jpg")))
        << journal[0].toStdString();

    office.clock.advance(6000); // the spotlight's first step presents EUR with its large flag
    EXPECT_TRUE(office.journalLines().join('\n').contains(QLatin1String("Grand drapeau\timage illisible")));
    EXPECT_FALSE(form(QStringLiteral("Picture1")).pictureLoaded());

    BoardView view(board.form(), pictures);
    const QImage screen = view.render(QSize(1280, 720));
    EXPECT_FALSE(screen.isNull());
    if (const QString shots = qEnvironmentVariable("TAVORIN_RELIABILITY_SHOTS"); !shots.isEmpty())
        screen.save(shots + QStringLiteral("/flag-%1.png").arg(QLatin1String(GetParam().name)));

    for (const char* folder : {"tavorin/drapeaux/EUR.jpg", "tavorin/drapeaux/grands/EUR.jpg"})
        office.root.write(QLatin1String(folder), realPicture());
    board.refreshBoard();
    EXPECT_FALSE(office.marked()) << "the next clean refresh clears the mark";
    EXPECT_TRUE(form(QStringLiteral("IMG"), 1).pictureLoaded());
    const qsizetype journaled = office.journalLines().size();
    office.clock.advance(14000); // a whole cycle: the large flag is a picture now too
    EXPECT_FALSE(office.marked());
    EXPECT_EQ(office.journalLines().size(), journaled);
    EXPECT_FALSE(view.render(QSize(1280, 720)).isNull());
}

const NotAPicture kNotPictures[] = {
    {"Text", QByteArray("Ceci n'est pas une image.\r\n")},
    {"Empty", QByteArray()},
    {"Noise", noise(20000)},
    {"JpegHeaderAlone", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11)},
    {"GifHeaderThenNoise", QByteArray("GIF89a") + noise(500)},
    {"BitmapClaimingTenGigapixels", bitmapBomb()},
    // Refused from its header: decoded even at an eighth of its size, it would take gigabytes.
    {"ProgressiveJpegClaiming46000Squared", progressiveJpegClaiming(46000, 46000)},
};

INSTANTIATE_TEST_SUITE_P(Pictures, FlagThatIsNoPicture, testing::ValuesIn(kNotPictures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavorin::test
