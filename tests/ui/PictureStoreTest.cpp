// Whether a picture file is readable is checked more cheaply than it is drawn (a JPEG at an eighth of
// its size); the check must still say what a whole decode says, damaged files included.
#include "ui/PictureStore.h"

#include "support/ChildRun.h"
#include "support/ProgressiveJpeg.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace tavorin::test {
namespace {

QByteArray jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

bool wholeDecodeReads(const QString& path) {
    QImageReader reader(path);
    return !reader.read().isNull();
}

struct Damage {
    const char* name;
    double kept; // the part of the file left, from its start
    bool scrambled; // the bytes after the first 600 overwritten
};

class PictureCheck : public testing::TestWithParam<Damage> {};

TEST_P(PictureCheck, SaysWhatAWholeDecodeSays) {
    const Damage& damage = GetParam();
    QTemporaryDir dir;
    PictureStore store([](const QString& path) { return path; });
    for (const QSize size : {QSize(40, 30), QSize(190, 100), QSize(950, 500)}) {
        QByteArray bytes = jpeg(size.width(), size.height());
        bytes.truncate(qsizetype(double(bytes.size()) * damage.kept));
        if (damage.scrambled)
            for (qsizetype i = 600; i < bytes.size(); ++i)
                bytes[i] = char(i * 131 + 7);
        const QString path = dir.filePath(QStringLiteral("%1-%2.jpg").arg(damage.name).arg(size.width()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(store.readable(path), wholeDecodeReads(path)) << size.width() << "x" << size.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PictureCheck,
                         testing::Values(Damage{"whole", 1.0, false}, Damage{"half", 0.5, false},
                                         Damage{"header", 0.02, false}, Damage{"scrambled", 1.0, true}),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

QByteArray saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// What a reader given the bytes alone, with no name and no format, makes of them.
QImage readFromContent(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// A file is read by what its bytes are, whatever its name says: a PNG saved as .jpg, a bitmap without a
// suffix, a GIF, an SVG, a text. The check and the picture drawn are what a reader finding the format
// from the content alone makes of it (drawn at its own size: asked for a larger place).
TEST(PictureCheck, AFileIsReadAsItsBytesAreWhateverItsName) {
    QImage image(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 12, 200));
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c0000"
                                               "0000010001000002024401003b");
    enum class Is { Picture, NoPicture, Damaged }; // damaged: whatever the reader makes of it
    const struct {
        const char* what;
        QByteArray bytes;
        Is is;
    } contents[] = {
        {"jpeg", saved(image, "JPG"), Is::Picture},
        {"png", saved(image, "PNG"), Is::Picture},
        {"bmp", saved(image, "BMP"), Is::Picture},
        {"gif", gif, Is::Picture},
        {"svg", "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='8'><rect width='12' height='8'/></svg>",
         Is::Picture},
        {"truncated-jpeg", saved(image, "JPG").left(200), Is::Damaged},
        {"bitmap-header-alone", saved(image, "BMP").left(20), Is::Damaged},
        {"text", "not a picture at all\n", Is::NoPicture},
    };
    QTemporaryDir dir;
    PictureStore store([](const QString& path) { return path; });
    for (const auto& content : contents) {
        const QImage expected = readFromContent(content.bytes);
        if (content.is != Is::Damaged) {
            ASSERT_EQ(expected.isNull(), content.is == Is::NoPicture) << content.what << ": the fixture";
        }
        for (const char* suffix : {".jpg", ".png", ".bmp", ".gif", ""}) {
            SCOPED_TRACE(std::string(content.what) + " named *" + suffix);
            const QString path = dir.filePath(QLatin1String(content.what) + QLatin1String(suffix));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content.bytes);
            file.close();
            EXPECT_EQ(store.readable(path), !expected.isNull());
            EXPECT_EQ(store.image(path, QSize(1000, 1000)), expected);
        }
    }
}

// A flag checked and drawn loads the JPEG reader alone, not every image plugin there is to ask each
// which can read it (the SVG one with its library): looked at in a process of its own, which has loaded
// no image plugin before (the flag is written by this one: Qt's writer loads them all).
TEST(PictureCheck, AJpegIsCheckedAndDrawnWithTheJpegReaderAlone) {
    const QString path = qEnvironmentVariable("TAVORIN_FLAG_TO_READ");
    if (path.isEmpty()) {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("EUR.jpg")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg(190, 100));
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVORIN_FLAG_TO_READ"), file.fileName());
        runInChild(QStringLiteral("PictureCheck.AJpegIsCheckedAndDrawnWithTheJpegReaderAlone"), env);
        return;
    }
    PictureStore store([](const QString& local) { return local; });
    EXPECT_TRUE(store.readable(path));
    EXPECT_FALSE(store.image(path, QSize(95, 50)).isNull());

    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf('/') + 1));
    plugins.removeDuplicates();
    EXPECT_EQ(plugins.join(QLatin1Char(' ')).toStdString(), "libqjpeg.so");
}

// A picture whose header declares more pixels than the bound is neither checked nor drawn by decoding
// it: refused from the header alone, whatever the decoder would make of it.
TEST(PictureCheck, APictureDeclaringTooManyPixelsIsRefusedUndecoded) {
    QTemporaryDir dir;
    PictureStore store([](const QString& path) { return path; });
    struct Case {
        const char* name;
        QByteArray bytes;
        bool allowed;
    };
    const Case cases[] = {
        {"bomb.jpg", progressiveJpegClaiming(46000, 46000), false},
        {"wide.jpg", progressiveJpegClaiming(60000, 1000), false},
        {"small.jpg", progressiveJpegClaiming(16, 16), true},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.isEmpty()) << "the writer made no progressive frame";
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        QImageReader reader(path);
        EXPECT_EQ(declaredSizeAllowed(reader), c.allowed) << c.name;
        EXPECT_EQ(store.readable(path), c.allowed) << c.name;
        EXPECT_EQ(store.image(path, QSize(96, 64)).isNull(), !c.allowed) << c.name;
    }
}

// A flag of 7071 x 7071 pixels, progressive and in CMYK: under the pixel bound, 400 KB on disk, but its
// decoder would hold 400 MB whatever the size it is drawn at. Refused from its frame header; the same
// picture at a size its decoder holds in a few megabytes is drawn at the size of its place.
TEST(PictureCheck, AProgressiveJpegIsDecodedOnlyWhereItsDecoderHoldsLittle) {
    QTemporaryDir dir;
    PictureStore store([](const QString& path) { return path; });
    struct Case {
        const char* name;
        quint16 side;
        bool allowed;
    };
    const Case cases[] = {{"huge-cmyk.jpg", 7071, false}, {"flag-cmyk.jpg", 700, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(progressiveCmykJpeg(c.side, c.side));
        file.close();
        QImageReader reader(path);
        EXPECT_EQ(reader.size(), QSize(c.side, c.side));
        EXPECT_EQ(declaredSizeAllowed(reader), c.allowed);
        EXPECT_EQ(store.readable(path), c.allowed);
        const QImage drawn = store.image(path, QSize(96, 64));
        EXPECT_EQ(drawn.isNull(), !c.allowed);
        if (c.allowed) {
            EXPECT_EQ(drawn.size(), QSize(96, 64)) << "decoded at the size of its place";
        }
    }
}

TEST(PictureCheck, AFileChangedOnDiskIsCheckedAgain) {
    QTemporaryDir dir;
    PictureStore store([](const QString& path) { return path; });
    const QString path = dir.filePath(QStringLiteral("flag.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_FALSE(store.readable(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(jpeg(190, 100));
    file.close();
    EXPECT_TRUE(store.readable(path));
}

// Files checked ahead, on a second thread from the last while readable() takes them from the first,
// are answered as a check on the spot answers them: asked in the order given, in the reverse order, or
// in part before the next batch; a file rewritten after it was named is answered as it is now; a pipe,
// a folder and a missing file are never waited on.
TEST(PictureCheck, FilesCheckedAheadAreAnsweredAsOnTheSpot) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return file.fileName();
    };
    QStringList files;
    for (int i = 0; i < 12; ++i) {
        const QByteArray flag = jpeg(60 + i * 20, 40 + i * 10);
        files << write(QStringLiteral("flag%1.jpg").arg(i), i % 4 == 3 ? flag.left(flag.size() / 3) : flag);
    }
    files << write(QStringLiteral("text.jpg"), "a text saved as a flag")
          << dir.filePath(QStringLiteral("missing.jpg")) << dir.path();
    const QString pipe = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    files.insert(5, pipe);

    const auto identity = [](const QString& path) { return path; };
    const auto onTheSpot = [&](const QString& path) { return PictureStore(identity).readable(path); };
    std::vector<bool> expected;
    for (const QString& path : files)
        expected.push_back(onTheSpot(path));
    ASSERT_NE(std::count(expected.begin(), expected.end(), true), 0);
    ASSERT_NE(std::count(expected.begin(), expected.end(), false), 0);

    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "asked from the last" : "asked from the first");
        PictureStore store(identity);
        store.checkAhead(files);
        for (qsizetype k = 0; k < files.size(); ++k) {
            const qsizetype i = reversed ? files.size() - 1 - k : k;
            EXPECT_EQ(store.readable(files[i]), expected[std::size_t(i)]) << qPrintable(files[i]);
        }
    }

    PictureStore store(identity);
    store.checkAhead(files);
    EXPECT_EQ(store.readable(files[0]), expected[0]);
    write(QStringLiteral("flag1.jpg"), "no longer a picture"); // rewritten once named
    write(QStringLiteral("flag3.jpg"), jpeg(90, 60));          // repaired once named
    EXPECT_FALSE(store.readable(files[1]));
    EXPECT_TRUE(store.readable(files[3]));
    store.checkAhead(files.mid(6)); // a reload names the rest again before they were asked about
    for (qsizetype i = files.size() - 1; i >= 6; --i)
        EXPECT_EQ(store.readable(files[i]), expected[std::size_t(i)]) << qPrintable(files[i]);
    store.checkAhead(files); // and a last batch nobody asks about: the store ends with its thread
}

// Pictures prepared for a frame are decoded on another thread; what the frame then draws is what a
// decode on the spot gives, for a picture, a damaged file, a missing one and a pipe in a picture's place
// (never waited on). A file changed on disk after it was prepared is drawn as it is now.
TEST(PicturePreparation, WhatIsDrawnIsWhatADecodeOnTheSpotGives) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray flag = jpeg(400, 240);
    const QString large = write("large.jpg", flag);
    const QString small = write("small.jpg", jpeg(40, 24));
    const QString damaged = write("damaged.jpg", flag.left(300));
    const QString missing = dir.filePath(QStringLiteral("missing.jpg"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QSize place(96, 64);
    const std::vector<std::pair<QString, QSize>> wanted{
        {large, place}, {small, place}, {damaged, place}, {missing, place}, {pipe, place}};

    const auto identity = [](const QString& path) { return path; };
    PictureStore prepared(identity), onTheSpot(identity);
    prepared.prepare(wanted);
    for (const auto& [name, size] : wanted) {
        const QImage a = prepared.image(name, size), b = onTheSpot.image(name, size);
        EXPECT_EQ(a.isNull(), b.isNull()) << qPrintable(name);
        EXPECT_EQ(a, b) << qPrintable(name);
    }
    EXPECT_EQ(prepared.image(large, place).size(), place);

    prepared.prepare({{small, QSize(20, 12)}});
    write("small.jpg", jpeg(60, 36)); // changed before it is drawn
    EXPECT_EQ(prepared.image(small, QSize(20, 12)), onTheSpot.image(small, QSize(20, 12)));
}

// A picture covers its place whole only once it is decoded and has no transparency: the frame then
// leaves the pixels under it unfilled.
TEST(PicturePreparation, APictureCoversItsPlaceOnlyWhenDecodedAndOpaque) {
    QTemporaryDir dir;
    const QString opaque = dir.filePath(QStringLiteral("opaque.jpg"));
    const QString clear = dir.filePath(QStringLiteral("clear.png"));
    {
        QFile file(opaque);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg(120, 80));
    }
    QImage withAlpha(120, 80, QImage::Format_ARGB32);
    withAlpha.fill(QColor(255, 0, 0, 128));
    ASSERT_TRUE(withAlpha.save(clear, "PNG"));
    PictureStore store([](const QString& path) { return path; });
    const QSize place(60, 40);
    EXPECT_FALSE(store.coversWhole(opaque, place)) << "not decoded yet";
    ASSERT_FALSE(store.image(opaque, place).isNull());
    EXPECT_TRUE(store.coversWhole(opaque, place));
    EXPECT_FALSE(store.coversWhole(opaque, QSize(30, 20))) << "decoded at another size only";
    ASSERT_FALSE(store.image(clear, place).isNull());
    EXPECT_FALSE(store.coversWhole(clear, place));
}

} // namespace
} // namespace tavorin::test
