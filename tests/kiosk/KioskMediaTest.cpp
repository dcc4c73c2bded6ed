// The media playlist: which files of the media folder the page plays, and how it names them.
#include "kiosk/KioskMedia.h"

#include "KioskTestSupport.h"
#include "support/TempRoot.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace tavorin::test {
namespace {

// src -> type, as the page reads the array; fails the test on anything that is not that shape.
std::map<QString, QString> readPlaylist(const QString& json) {
    // The EXPECTs only record failures, and parsing carries on. Invalid JSON leaves doc empty, so
    // doc.array() gives an empty map. keys() is sorted, so comparing it to {src, type} also
    // rejects any object with extra keys.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    std::map<QString, QString> items;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        EXPECT_EQ(o.keys(), (QStringList{QStringLiteral("src"), QStringLiteral("type")}));
        items[o.value(QStringLiteral("src")).toString()] = o.value(QStringLiteral("type")).toString();
    }
    return items;
}

// The type comes from the text after the last dot, compared without case. "photo.jpg.txt" is not
// media while "clip.txt.mp4" is a video. "png." has an empty extension, and ".jpg" counts as an
// image.
TEST(MediaType, ByTheTextAfterTheLastDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.JPG", "image"},
        {"b.jpeg", "image"},
        {"c.Png", "image"},
        {"d.gif", "image"},
        {"e.webp", "image"},
        {"f.mp4", "video"},
        {"g.WebM", "video"},
        {"notes.txt", ""},
        {"README", ""},
        {"photo.jpg.txt", ""},
        {"clip.txt.mp4", "video"},
        {"mp4", "video"}, // a name without a dot is its own extension
        {"png.", ""},
        {".jpg", "image"},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(mediaType(QString::fromUtf8(name)), QString::fromUtf8(type)) << name;
}

TEST(BuildMediaJson, OnlyPicturesAndVideosAmongTheOrdinaryFiles) {
    TempRoot root;
    // ".cache.png" is a hidden file and "folder.png" is a directory. Neither must reach the
    // playlist despite its picture extension, and neither must the text files.
    for (const char* name : {"a.JPG", "b.mp4", "notes.txt", "README", ".cache.png"})
        root.write(QStringLiteral("media/") + QString::fromUtf8(name), "x");
    root.write(QStringLiteral("media/folder.png/inside.jpg"), "x"); // a folder named like a picture
    const QString json = BuildMediaJson(root.file(QStringLiteral("media")));
    // Each src is expected as "media/" followed by the file name.
    const std::map<QString, QString> expected = {{QStringLiteral("media/a.JPG"), QStringLiteral("image")},
                                                 {QStringLiteral("media/b.mp4"), QStringLiteral("video")}};
    EXPECT_EQ(readPlaylist(json), expected) << json.toStdString();
    EXPECT_FALSE(json.contains(QLatin1Char(' '))) << "no white space in the array";
}

TEST(BuildMediaJson, OneFileIsExactlyOneObject) {
    TempRoot root;
    root.write(QStringLiteral("media/accueil.webm"), "x");
    // Pins the exact text: src before type, with no spaces or trailing comma.
    EXPECT_EQ(BuildMediaJson(root.file(QStringLiteral("media"))),
              QStringLiteral("[{\"src\":\"media/accueil.webm\",\"type\":\"video\"}]"));
}

// The name holds an apostrophe, accents, double quotes, '#' and '<'. The raw '<' must not appear
// in the JSON, yet parsing returns the name unchanged, so it is JSON-escaped rather than
// percent-encoded.
TEST(BuildMediaJson, NamesAreEscapedNotEncoded) {
    TempRoot root;
    const QString name = QStringLiteral("l'été \"2026\" #1 <b>.png");
    root.write(QStringLiteral("media/") + name, "x");
    const QString json = BuildMediaJson(root.file(QStringLiteral("media")));
    EXPECT_FALSE(json.contains(QLatin1Char('<')));
    EXPECT_EQ(readPlaylist(json),
              (std::map<QString, QString>{{QStringLiteral("media/") + name, QStringLiteral("image")}}));
}

// An existing empty folder and a folder that does not exist both give the same "[]", so the page
// always gets a valid array.
TEST(BuildMediaJson, EmptyOrMissingFolderGivesAnEmptyArray) {
    TempRoot root;
    QDir().mkpath(root.file(QStringLiteral("media")));
    EXPECT_EQ(BuildMediaJson(root.file(QStringLiteral("media"))), QStringLiteral("[]"));
    EXPECT_EQ(BuildMediaJson(root.file(QStringLiteral("nowhere"))), QStringLiteral("[]"));
}

} // namespace
} // namespace tavorin::test
