#include "ui/PictureStore.h"

#include <QFileInfo>
#include <QImageReader>

namespace tavorin {

PictureStore::PictureStore(Resolver resolve, qsizetype maxBytes) : resolve_(std::move(resolve)) {
    cache_.setMaxCost(maxBytes);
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
        key = local + QStringLiteral("@%1:%2").arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
    }
    if (QImage* cached = cache_.object(key)) return *cached;
    QImage decoded;
    if (local.isEmpty()) {
        decoded = builtinPicture(name, size);
    } else {
        QImageReader reader(local);
        reader.setAutoTransform(true);
        decoded = reader.read();
    }
    if (decoded.isNull()) return {};
    cache_.insert(key, new QImage(decoded), qMax<qsizetype>(1, decoded.sizeInBytes()));
    return decoded;
}

} // namespace tavorin
