#include "ui/PictureStore.h"

#include "platform/RegularFile.h"
#include "ui/JpegFrame.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace tavorin {

PictureStore::PictureStore(Resolver resolve, qsizetype maxBytes) : resolve_(std::move(resolve)) {
    cache_.setMaxCost(maxBytes);
}

namespace {

// The same file decodes the same until it changes on disk.
QString versionKey(const QString& local, const QFileInfo& info) {
    return local + QStringLiteral("@%1:%2").arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}

// Through the one opener: a pipe or a device in a picture's place counts as a missing picture, where a
// reader given its name would wait on it for ever.
bool openPictureFile(QFile& file, const QString& localPath) {
    RegularFile opened = RegularFile::open(localPath);
    return opened.handTo(file);
}

} // namespace

bool declaredSizeAllowed(QImageReader& reader) {
    const QSize declared = reader.size();
    if (declared.isValid() && qint64(declared.width()) * qint64(declared.height()) > kMaxPicturePixels)
        return false;
    // A scaled decoding costs what the picture's place costs, but for a progressive JPEG, whose decoder
    // holds the whole frame first.
    if (reader.format() == "jpeg" && reader.device())
        if (const std::optional<JpegFrame> frame = readJpegFrame(*reader.device()))
            return !frame->progressive || frame->coefficientBytes <= kMaxDecoderBytes;
    return true;
}

bool PictureStore::readable(const QString& localPath) {
    const QFileInfo info(localPath);
    if (!info.isFile()) return false;
    const QString key = versionKey(localPath, info);
    if (const auto it = checked_.constFind(key); it != checked_.constEnd()) return *it;
    // The reader refuses a header that claims a picture too large for its memory limit. The whole file
    // is decoded, but a JPEG at an eighth of its size: its decoder then skips most of the work and
    // still reads every byte, so a broken file is found as surely.
    QFile file;
    bool ok = false;
    if (openPictureFile(file, localPath)) {
        QImageReader reader(&file);
        const QSize own = reader.size();
        if (reader.format() == "jpeg" && own.width() >= 64 && own.height() >= 64)
            reader.setScaledSize(own / 8);
        ok = declaredSizeAllowed(reader) && !reader.read().isNull();
    }
    if (checked_.size() >= 1024) checked_.clear(); // files that keep changing must not grow it
    checked_.insert(key, ok);
    return ok;
}

QImage PictureStore::image(const QString& name, QSize size) {
    if (name.isEmpty()) return {};
    QString key;
    QString local;
    if (name.startsWith(QLatin1String("res:"))) {
        key = name + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    } else {
        local = resolve_(name);
        const QFileInfo info(local);
        if (!info.isFile()) return {};
        key = versionKey(local, info) + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    }
    if (QImage* cached = cache_.object(key)) return *cached;
    QImage decoded;
    if (local.isEmpty()) {
        decoded = builtinPicture(name, size);
    } else {
        QFile file;
        if (!openPictureFile(file, local)) return {};
        QImageReader reader(&file);
        reader.setAutoTransform(true);
        // Every picture is stretched into its control: one larger than its control is decoded at the
        // control's size, so it keeps less memory and is drawn without scaling at each paint. A
        // smaller one keeps its own size, so the cache does not fill with enlarged copies.
        const QSize own = reader.size();
        if (!size.isEmpty() && own.isValid() && own.width() >= size.width() && own.height() >= size.height())
            reader.setScaledSize(size);
        if (declaredSizeAllowed(reader)) decoded = reader.read();
    }
    if (decoded.isNull()) return {};
    cache_.insert(key, new QImage(decoded), qMax<qsizetype>(1, decoded.sizeInBytes()));
    return decoded;
}

} // namespace tavorin
