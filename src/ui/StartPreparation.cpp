#include "ui/StartPreparation.h"

#include "ui/FontConfigurationRead.h"
#include "ui/FontSetup.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace tavorin {

namespace {

// The JPEG reader asked for by name: the plugin list is read, the JPEG plugin and its library loaded
// (both bound at load), here rather than at the office's first flag. Asked for by name and given
// nothing to read: a writer, or a reader left to guess the format, would load every image plugin
// there is (the SVG one with its library) to ask each which can, holding the plugin list's lock, which
// the office's first flag check waits for.
void prepareJpegReader() {
    QBuffer nothing;
    QImageReader reader(&nothing, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.canRead();
}

} // namespace

FontConfiguration::FontConfiguration()
    : setAside_(setAsideFontConfigurationPipe()),
      read_(std::async(std::launch::async, installFontConfiguration).share()) {}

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
