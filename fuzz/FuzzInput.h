#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace tavorin::fuzz {

// The fuzzer's bytes, with a few taken off the front to choose among a reader's options.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next byte, or 0 once none is left.
    std::uint8_t takeByte() {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }
    // The bytes not taken yet.
    QByteArray rest() const { return QByteArray(reinterpret_cast<const char*>(data_), qsizetype(size_)); }
    // The bytes not taken yet as UTF-16 code units, so a text may hold any character, lone surrogates
    // included, as a QString can.
    QString restAsUtf16() const {
        QString text(qsizetype(size_ / 2), Qt::Uninitialized);
        for (std::size_t i = 0; i + 1 < size_; i += 2)
            text[qsizetype(i / 2)] = QChar(char16_t(data_[i] | (data_[i + 1] << 8)));
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace tavorin::fuzz
