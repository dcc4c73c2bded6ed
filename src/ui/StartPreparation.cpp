#include "ui/StartPreparation.h"

#include "ui/FontSetup.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <fontconfig/fontconfig.h>

namespace tavorin {

namespace {

// A picture written and read back as JPEG: the plugin list is read, the JPEG plugin and its library
// loaded and bound, here rather than at the office's first flag.
void prepareJpegReader() {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QImage tiny(8, 8, QImage::Format_RGB32);
    tiny.fill(Qt::white);
    if (!QImageWriter(&buffer, "jpeg").write(tiny)) return;
    buffer.seek(0);
    QImageReader(&buffer).read();
}

} // namespace

FontConfiguration::FontConfiguration() : read_(std::async(std::launch::async, [] { FcInit(); }).share()) {}

StartPreparation::StartPreparation(const FontConfiguration& configuration)
    : reading_([configured = configuration.read()] {
          configured.wait();
          QFontDatabase::families();
      }),
      // Beside the fonts, so as to be done before the office's first flag is checked.
      pictureReader_(prepareJpegReader) {}

StartPreparation::~StartPreparation() {
    if (reading_.joinable()) reading_.join();
    if (pictureReader_.joinable()) pictureReader_.join();
}

void StartPreparation::finish() {
    if (finished_) return;
    finished_ = true;
    if (reading_.joinable()) reading_.join();
    if (pictureReader_.joinable()) pictureReader_.join();
    // Substitutions are not guarded like lookups: installed by this thread once the reading is done.
    installFontSubstitutes();
}

} // namespace tavorin
