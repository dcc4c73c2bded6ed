#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace tavorin {

// Decoded pictures by the name the forms give them: a system path (resolved by the caller's function)
// or "res:..." for the pictures stored in the forms. A file is decoded again only when it changed on
// disk; the cache is bounded, so a board that runs for months does not grow.
class PictureStore {
public:
    using Resolver = std::function<QString(const QString& systemPath)>;
    explicit PictureStore(Resolver resolve, qsizetype maxBytes = 24 * 1024 * 1024);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // A null image when the picture cannot be read. `size` is the size it will be drawn at (stretched):
    // a file larger than that is decoded at that size, and drawn-in pictures are made for it.
    QImage image(const QString& name, QSize size);

    // Starts decoding, on one other thread, the files of `wanted` (name and size as image() will be
    // asked) that are not decoded yet; image() then takes each result, waiting for it if need be. A
    // frame's pictures are so decoded while its captions are laid out.
    void prepare(const std::vector<std::pair<QString, QSize>>& wanted);

    // Whether the picture, decoded already at `size`, is opaque: drawn stretched into its control, it
    // then covers every pixel of it. False for one not decoded yet.
    bool coversWhole(const QString& name, QSize size) const;

    // Whether a file (a local path) decodes to a picture. Remembered per version of the file, so a
    // board that checks its flags at every reload decodes each of them once.
    bool readable(const QString& localPath);

    // Begins checking files readable() is about to be asked about, on one other thread, from the last
    // to the first, while readable() takes them from the first: each file is checked once, by whichever
    // thread comes to it first, and the other takes its answer. A board's flags are so checked on two
    // cores while its rows are read.
    void checkAhead(const QStringList& localPaths);

private:
    // The cache key of a file picture at `size` and its local path; empty when it is no file.
    std::pair<QString, QString> fileKey(const QString& name, QSize size) const;
    void finishPreparing();
    void finishCheckingAhead();

    struct AheadCheck; // one file, claimed by the first thread to come to it

    Resolver resolve_;
    QCache<QString, QImage> cache_;
    QHash<QString, bool> checked_;
    // The checks of the last batch, owned here and borrowed by its thread; those not asked about yet
    // by the file's version.
    std::vector<std::unique_ptr<AheadCheck>> aheadChecks_;
    QHash<QString, AheadCheck*> ahead_;
    std::thread checkingAhead_;
    // The last batch's decodings, owned here and borrowed by its thread; those not taken yet by key.
    std::vector<std::promise<QImage>> decodings_;
    std::thread decoding_;
    QHash<QString, std::shared_future<QImage>> pending_;
};

// The most pixels a picture may declare: a phone's photograph passes, a header claiming a frame whose
// decoding would take gigabytes (a progressive JPEG is held whole while it decodes) does not.
constexpr qint64 kMaxPicturePixels = 50'000'000;

// What a progressive JPEG's decoder holds whatever the size it is drawn at: every coefficient of the
// whole frame, two bytes each. Beyond this a picture is not decoded (a flag of 7071 x 7071 pixels in
// CMYK would take 400 MB, for a place on the board of a few hundred pixels).
constexpr qint64 kMaxDecoderBytes = 64 * 1024 * 1024;

// Whether the size the picture's header declares (read without decoding anything) is within the bound,
// and, for a progressive JPEG, what its decoder must hold (read from its frame header) within
// kMaxDecoderBytes. A header that gives no size is left to the decoder, which then fails on it or reads
// it.
bool declaredSizeAllowed(QImageReader& reader);

// Has the reader read its device in the format the first bytes announce, among those an office's
// pictures come in (JPEG, PNG, BMP, GIF); any other content is left to the reader to recognise. A file
// opened through the one opener reaches the reader by its handle, without a name to go by, and a
// reader left to find the format, even one told it, loads every image plugin there is (the SVG one with
// its library) to ask each whether it can.
void readAsAnnounced(QImageReader& reader);

// The pictures stored in the forms ("res:form19/Image2", ...), drawn at the asked size.
QImage builtinPicture(const QString& name, QSize size);

} // namespace tavorin
