#include "ui/PictureStore.h"

#include "platform/RegularFile.h"
#include "ui/JpegFrame.h"

#include <QFile>
#include <QImageReader>

#include <chrono>
#include <sys/stat.h>
#include <tuple>

namespace tavorin {

PictureStore::PictureStore(Resolver resolve, qsizetype maxBytes) : resolve_(std::move(resolve)) {
    cache_.setMaxCost(maxBytes);
}

namespace {

// The same file decodes the same until it changes on disk: its path, modification time and size, or
// an empty key when it is no regular file. Read with stat alone: a board asks at every paint of a
// picture, and a modification time in local time would read the time zone file each time.
QString versionKey(const QString& local) {
    struct stat info {};
    if (::stat(QFile::encodeName(local).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return local + QStringLiteral("@%1.%2:%3")
                       .arg(qint64(info.st_mtim.tv_sec))
                       .arg(qint64(info.st_mtim.tv_nsec))
                       .arg(qint64(info.st_size));
}

// Through the one opener: a pipe or a device in a picture's place counts as a missing picture, where a
// reader given its name would wait on it for ever.
bool openPictureFile(QFile& file, const QString& localPath) {
    RegularFile opened = RegularFile::open(localPath);
    return opened.handTo(file);
}

} // namespace

void readAsAnnounced(QImageReader& reader) {
    if (!reader.device()) return;
    const QByteArray head = reader.device()->peek(8);
    const char* format = head.startsWith("\xFF\xD8\xFF")                          ? "jpeg"
                         : head == QByteArrayLiteral("\x89PNG\r\n\x1A\n")            ? "png"
                         : head.startsWith("GIF87a") || head.startsWith("GIF89a") ? "gif"
                         : head.startsWith("BM")                                  ? "bmp"
                                                                                  : nullptr;
    if (!format) return;
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
}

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

namespace {

// The reader refuses a header that claims a picture too large for its memory limit. The whole file is
// decoded, but a JPEG at an eighth of its size: its decoder then skips most of the work and still reads
// every byte, so a broken file is found as surely. Safe on any thread.
bool decodesToPicture(const QString& localPath) {
    QFile file;
    if (!openPictureFile(file, localPath)) return false;
    QImageReader reader(&file);
    readAsAnnounced(reader);
    const QSize own = reader.size();
    if (reader.format() == "jpeg" && own.width() >= 64 && own.height() >= 64) reader.setScaledSize(own / 8);
    return declaredSizeAllowed(reader) && !reader.read().isNull();
}

} // namespace

struct PictureStore::AheadCheck {
    explicit AheadCheck(QString path) : localPath(std::move(path)) {}
    // True for the first thread to come to the file, which then checks it and gives the answer.
    bool claim() { return !claimed.test_and_set(); }

    const QString localPath;
    std::atomic_flag claimed = ATOMIC_FLAG_INIT;
    std::promise<bool> answer;
    std::shared_future<bool> answered = answer.get_future().share();
};

bool PictureStore::readable(const QString& localPath) {
    const QString key = versionKey(localPath);
    if (key.isEmpty()) return false;
    if (const auto it = checked_.constFind(key); it != checked_.constEnd()) return *it;
    bool ok = false;
    if (AheadCheck* const ahead = ahead_.take(key)) {
        if (ahead->claim()) {
            ok = decodesToPicture(localPath);
            ahead->answer.set_value(ok);
        } else {
            ok = ahead->answered.get();
        }
    } else {
        ok = decodesToPicture(localPath);
    }
    if (checked_.size() >= 1024) checked_.clear(); // files that keep changing must not grow it
    checked_.insert(key, ok);
    return ok;
}

void PictureStore::checkAhead(const QStringList& localPaths) {
    finishCheckingAhead(); // the last batch's thread has ended or soon will: one at a time
    ahead_.clear();        // what it was not asked about: checked again when asked, if ever
    aheadChecks_.clear();
    for (const QString& path : localPaths) {
        const QString key = versionKey(path);
        if (key.isEmpty() || checked_.contains(key) || ahead_.contains(key)) continue;
        aheadChecks_.push_back(std::make_unique<AheadCheck>(path));
        ahead_.insert(key, aheadChecks_.back().get());
    }
    if (aheadChecks_.size() < 2) return; // one file is checked as soon on this thread
    // The thread only borrows the checks: they are let go on this thread, once it has been joined.
    std::vector<AheadCheck*> checks;
    for (const auto& check : aheadChecks_)
        checks.push_back(check.get());
    checkingAhead_ = std::thread([checks = std::move(checks)] {
        for (auto it = checks.rbegin(); it != checks.rend(); ++it)
            if ((*it)->claim()) (*it)->answer.set_value(decodesToPicture((*it)->localPath));
    });
}

void PictureStore::finishCheckingAhead() {
    if (checkingAhead_.joinable()) checkingAhead_.join();
}

namespace {

// A file decoded for a place of `size` on the screen; null when it cannot be read. Safe on any thread.
QImage decodeFile(const QString& local, QSize size) {
    QFile file;
    if (!openPictureFile(file, local)) return {};
    QImageReader reader(&file);
    readAsAnnounced(reader);
    reader.setAutoTransform(true);
    // Every picture is stretched into its control: one larger than its control is decoded at the
    // control's size, so it keeps less memory and is drawn without scaling at each paint. A smaller one
    // keeps its own size, so the cache does not fill with enlarged copies.
    const QSize own = reader.size();
    if (!size.isEmpty() && own.isValid() && own.width() >= size.width() && own.height() >= size.height())
        reader.setScaledSize(size);
    return declaredSizeAllowed(reader) ? reader.read() : QImage();
}

} // namespace

PictureStore::~PictureStore() {
    finishPreparing();
    finishCheckingAhead();
}

void PictureStore::finishPreparing() {
    if (decoding_.joinable()) decoding_.join();
}

std::pair<QString, QString> PictureStore::fileKey(const QString& name, QSize size) const {
    const QString local = resolve_(name);
    const QString version = versionKey(local);
    if (version.isEmpty()) return {};
    return {version + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height()), local};
}

void PictureStore::prepare(const std::vector<std::pair<QString, QSize>>& wanted) {
    // Decoded ones nobody asked for (a picture hidden before its paint) go to the bounded cache.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        if (const QImage decoded = it->get(); !decoded.isNull())
            cache_.insert(it.key(), new QImage(decoded), qMax<qsizetype>(1, decoded.sizeInBytes()));
        it = pending_.erase(it);
    }
    std::vector<std::pair<QString, QSize>> files; // local path, size
    std::vector<std::promise<QImage>> results;
    for (const auto& [name, size] : wanted) {
        if (name.isEmpty() || name.startsWith(QLatin1String("res:"))) continue;
        const auto [key, local] = fileKey(name, size);
        if (key.isEmpty() || cache_.contains(key) || pending_.contains(key)) continue;
        results.emplace_back();
        pending_.insert(key, results.back().get_future().share());
        files.emplace_back(local, size);
    }
    if (files.empty()) return;
    finishPreparing(); // the last batch is decoded by now or soon: one thread at a time
    // The thread only borrows the promises: they are let go on this thread, once it has been joined.
    decodings_ = std::move(results);
    decoding_ = std::thread([files = std::move(files), results = decodings_.data()] {
        for (std::size_t i = 0; i < files.size(); ++i)
            results[i].set_value(decodeFile(files[i].first, files[i].second));
    });
}

bool PictureStore::coversWhole(const QString& name, QSize size) const {
    if (name.isEmpty() || name.startsWith(QLatin1String("res:"))) return false;
    const QString key = fileKey(name, size).first;
    const QImage* cached = key.isEmpty() ? nullptr : cache_.object(key);
    return cached && !cached->hasAlphaChannel();
}

QImage PictureStore::image(const QString& name, QSize size) {
    if (name.isEmpty()) return {};
    QString key;
    QString local;
    if (name.startsWith(QLatin1String("res:"))) {
        key = name + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
    } else {
        std::tie(key, local) = fileKey(name, size);
        if (key.isEmpty()) return {};
    }
    if (QImage* cached = cache_.object(key)) return *cached;
    QImage decoded;
    if (const auto prepared = pending_.constFind(key); prepared != pending_.constEnd()) {
        decoded = prepared->get();
        pending_.erase(prepared);
    } else {
        decoded = local.isEmpty() ? builtinPicture(name, size) : decodeFile(local, size);
    }
    if (decoded.isNull()) return {};
    cache_.insert(key, new QImage(decoded), qMax<qsizetype>(1, decoded.sizeInBytes()));
    return decoded;
}

} // namespace tavorin
