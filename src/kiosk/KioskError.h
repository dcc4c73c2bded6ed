#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace tavorin {

// A failure of the kiosk page or its launch, as the runtime reports it: number and description. The
// kiosk start shows the description to the staff.
class KioskError : public std::runtime_error {
public:
    KioskError(std::int32_t number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}
    std::int32_t number() const { return number_; }
    const QString& description() const { return description_; }

private:
    std::int32_t number_;
    QString description_;
};

namespace kioskerr {
// Application errors count up from hex 80040000, a negative 32-bit number.
constexpr std::int32_t kApplicationBase = std::int32_t(0x80040000u);
constexpr std::int32_t TemplateMissing = kApplicationBase + 2100; // hex 80040834
constexpr std::int32_t ObjectNotSet = 91;                         // no rates database open
constexpr std::int32_t FileNotFound = 53;
constexpr std::int32_t PathFileAccess = 75;
constexpr std::int32_t PathNotFound = 76;
constexpr std::int32_t StreamCannotOpen = 3002;
constexpr std::int32_t StreamWriteFailed = 3004;
} // namespace kioskerr

} // namespace tavorin
