#pragma once

#include <thread>

namespace tavorin {

// The board's faces are Windows fonts; where they are missing, the nearest installed face stands in
// (metric-compatible where one exists), the same on every machine.
void installFontSubstitutes();

// Reading the installed fonts takes milliseconds the office's own start can use: it runs on a second
// thread from construction, while the office is read (a font looked up meanwhile, by a message box,
// waits for it: Qt's font database is thread-safe). finish() waits for it and installs the
// substitutes; the destructor waits too, so the thread never outlives the application object made
// before it.
class FontPreparation {
public:
    FontPreparation();
    ~FontPreparation();
    FontPreparation(const FontPreparation&) = delete;
    FontPreparation& operator=(const FontPreparation&) = delete;

    void finish();

private:
    std::thread reading_;
    bool finished_ = false;
};

} // namespace tavorin
