#pragma once

#include <thread>

namespace tavorin {

// The board's faces are Windows fonts; where they are missing, the nearest installed face stands in
// (metric-compatible where one exists), the same on every machine.
void installFontSubstitutes();

// Reading the installed fonts takes milliseconds the office's own start can use: it runs on a second
// thread from construction, while the office is read (font lookups of this class's users are
// thread-safe and wait for it). finish() waits for it and installs the substitutes; the destructor
// waits too, so the thread never outlives the application object made before it.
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
