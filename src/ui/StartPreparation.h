#pragma once

#include <future>
#include <string>
#include <thread>

namespace tavorin {

// What a process that shows a board reads once before its first frame, read on a second thread while
// the main one makes the application object and reads the office. The board's first frame waits for
// whichever of the two ends last, so neither should wait for the other's share.

// fontconfig's own configuration (its XML files, the longest part of reading the fonts), which needs
// no Qt: begun before the application object is made, on a thread of its own.
class FontConfiguration {
public:
    FontConfiguration();
    std::shared_future<void> read() const { return read_; }
    // The FONTCONFIG_FILE set aside as a pipe before the reading began; empty when none was.
    const std::string& setAside() const { return setAside_; }

private:
    std::string setAside_;
    std::shared_future<void> read_; // its last copy waits for the reading as it goes
};

// Then, once the application object exists: Qt's font database (after the configuration: read first,
// Qt would read it a second time) and, on a thread of its own, the picture readers the flags are
// decoded with (Qt's image plugins found, loaded and bound). A font or picture looked up meanwhile waits for them: both are thread-safe. finish() waits
// and installs the font substitutes; the destructor waits too, so the thread never outlives the
// application object made before this.
class StartPreparation {
public:
    explicit StartPreparation(const FontConfiguration& configuration);
    ~StartPreparation();
    StartPreparation(const StartPreparation&) = delete;
    StartPreparation& operator=(const StartPreparation&) = delete;

    void finish();

private:
    std::thread reading_;
    std::thread pictureReader_;
    bool finished_ = false;
};

} // namespace tavorin
