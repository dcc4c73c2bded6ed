/*
 * Writes the pictures a new office needs and never replaces a file already there. Each code from
 * the dirham and dinar lists appears once, through the set. Its stored SVG flag is drawn at 190 ×
 * 100 and at 950 × 500 and saved as JPEG in the small and large flag folders. The background, side
 * picture and logo follow, drawn from built-in pictures. The paths are system paths that the drive
 * map resolves; the returned list holds only the files written.
 */
#include "ui/OfficePictures.h"

#include "platform/DriveMap.h"
#include "platform/StoredData.h"
#include "startup/StandardCurrencies.h"
#include "startup/SystemPaths.h"
#include "ui/PictureStore.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QImageReader>

#include <set>

namespace tavorin {

namespace {

// Backslashed system paths, turned into local ones by DriveMap::resolve in saveNew.
const QString kSmallFlags = QStringLiteral("C:\\tavorin\\drapeaux\\");
const QString kLargeFlags = QStringLiteral("C:\\tavorin\\drapeaux\\grands\\");

// A flag drawn stretched to the picture control's proportions, as the boards show it; null when the
// drawing cannot be read. Through Qt's SVG image plugin, loaded when an office is made: a board's start
// does not load the SVG library.
QImage drawFlag(const QString& svgPath, QSize size) {
    QImageReader reader(svgPath, "svg");
    // Rendering the SVG at the target size stretches it to the control's proportions instead of
    // scaling a bitmap.
    reader.setScaledSize(size);
    const QImage drawn = reader.read();
    if (drawn.isNull()) return {};
    // RGB32 has no alpha channel, so the drawing ends up on opaque white.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white); // the flags have faint seams where shapes meet
    QPainter(&img).drawImage(0, 0, drawn);
    return img;
}

bool saveNew(const DriveMap& drives, const QString& systemPath, const QImage& image, const char* format,
             QStringList& written, QString* error) {
    const QString local = drives.resolve(systemPath);
    // A file already present counts as success but is left out of `written`.
    if (QFileInfo::exists(local)) return true;
    QDir().mkpath(QFileInfo(local).path());
    if (!image.save(local, format, 90)) {
        // Only the first failure is kept in `error`; later ones still return false.
        if (error && error->isEmpty()) *error = QStringLiteral("image impossible à écrire : ") + systemPath;
        return false;
    }
    written << systemPath;
    return true;
}

} // namespace

QStringList drawOfficePictures(const DriveMap& drives, QString* error) {
    QStringList written;
    std::set<QString> codes;
    for (const auto* list : {&dirhamCurrencies(), &dinarCurrencies()})
        for (const CurrencySeed& c : *list) codes.insert(c.devise);
    for (const QString& code : codes) {
        const QString drawing = storedDataPath(QStringLiteral("flags/") + code + QStringLiteral(".svg"));
        const QImage small = drawFlag(drawing, {190, 100});
        const QImage large = drawFlag(drawing, {950, 500});
        // A flag that fails at either size skips the code entirely, so neither of its files is
        // written.
        if (small.isNull() || large.isNull()) {
            if (error && error->isEmpty()) *error = QStringLiteral("drapeau absent du programme : ") + code;
            continue;
        }
        saveNew(drives, kSmallFlags + code + QStringLiteral(".jpg"), small, "JPG", written, error);
        saveNew(drives, kLargeFlags + code + QStringLiteral(".jpg"), large, "JPG", written, error);
    }
    saveNew(drives, kLargeFlags + QStringLiteral("BACK00.jpg"), builtinPicture(QStringLiteral("res:BACK00"), {780, 1000}),
            "JPG", written, error);
    saveNew(drives, paths::sidePicture, builtinPicture(QStringLiteral("res:form3/Image1"), {279, 400}), "JPG",
            written, error);
    // The logo is 400 × 240 on navy, with the 240-pixel square drawn from x = 100, which leaves
    // 100 pixels on the left and 60 on the right.
    QImage logo(400, 240, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 128));
    {
        // The painter lives in its own scope so that it finishes drawing before the image is
        // saved.
        QPainter p(&logo);
        p.drawImage(QRect(100, 0, 240, 240), builtinPicture(QStringLiteral("res:logo"), {240, 240}));
    }
    // The logo alone is saved as BMP.
    saveNew(drives, paths::logo, logo, "BMP", written, error);
    return written;
}

} // namespace tavorin
