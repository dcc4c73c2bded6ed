#include "ratesheet/KeyFilter.h"

#include <array>

namespace tavorin {

std::optional<QChar> filterKey(QChar key, QStringView currentText, bool allowMinus, QChar decimalSeparator) {
    const QChar minus = QLatin1Char('-');
    const QChar point = QLatin1Char('.');
    if (allowMinus && key == minus) {
        if (currentText.contains(minus)) return std::nullopt;
        return key;
    }
    // The comma key is where a person in a comma office reaches for the decimals: dropping it turned
    // "10,85" into 1085.
    if (key == point || key == QLatin1Char(',') || key == decimalSeparator) {
        if (currentText.contains(decimalSeparator)) return std::nullopt;
        return decimalSeparator;
    }
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) return key;
    return std::nullopt;
}

FieldFilter fieldFilter(QStringView control, SheetWindow window, Edition edition) {
    static constexpr std::array<QStringView, 8> kWithoutMinus = {u"tac",  u"tvc",   u"tabank", u"tvbank",
                                                                 u"tach", u"PRIXC", u"TPR",    u"tres"};
    for (QStringView name : kWithoutMinus) {
        if (control.compare(name, Qt::CaseInsensitive) == 0) return FieldFilter::Digits;
    }
    // Only the full build's dirham window lets the selling margin and the cession rate go below zero.
    if (control.compare(u"tvent", Qt::CaseInsensitive) == 0 ||
        control.compare(u"tauxbq", Qt::CaseInsensitive) == 0) {
        const bool minus = window == SheetWindow::Dirham && edition == Edition::Velmora;
        return minus ? FieldFilter::DigitsAndMinus : FieldFilter::Digits;
    }
    if (control.compare(u"Text1", Qt::CaseInsensitive) == 0 && window == SheetWindow::Dinar)
        return FieldFilter::Digits;
    return FieldFilter::None;
}

std::optional<QChar> filterFieldKey(FieldFilter filter, QChar key, QStringView currentText,
                                    QChar decimalSeparator) {
    if (filter == FieldFilter::None) return key;
    return filterKey(key, currentText, filter == FieldFilter::DigitsAndMinus, decimalSeparator);
}

} // namespace tavorin
