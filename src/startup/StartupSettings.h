#pragma once

#include "startup/Edition.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace tavorin {

// The values of the positional configuration file, read once at start and only read afterwards.
struct StartupSettings {
    QString officeName;      // line 1
    QString rateFile;        // line 2 (also the back-office folder of mode "A")
    QString flagFolder;      // line 3, a prefix to which the code and ".jpg" are appended
    std::uint8_t layout = 1; // line 4, its eighth character
    QString largeFlagFolder; // line 5
    QString databaseMode = QStringLiteral("L"); // line 6, compared exactly
    // Lines 7 to 14: the full build only.
    QString marketKey;             // line 7
    std::int16_t refreshPeriod = 0; // line 8, minutes between automatic reloads
    QString marketPriceChoice;     // line 9, its first character
    QString basketMode;            // line 10
    QString pricePercent;          // line 11
    QString buyPercent;            // line 12
    QString sellPercent;           // line 13
    QString logoSwitch;            // line 14
};

// A start-up failure as the runtime reports it: number and description.
class StartupError : public std::runtime_error {
public:
    StartupError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

namespace runtime_error {
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
} // namespace runtime_error

// The lines of config.ini that mean anything; the ones after them are never looked at.
constexpr qsizetype kConfigLinesRead = 14;

// Fills the settings from the lines of the configuration file: an empty line keeps the default;
// Quenlo reads lines 1 to 6 only. Throws StartupError for a line 4 or 8 that does not convert.
StartupSettings parseStartupSettings(const QStringList& lines, Edition edition, QChar decimalSeparator);

} // namespace tavorin
