/*
 * Works on the rate sheet's field texts: recomputeCentral derives the central rate text from the
 * bank fields, and applyMargins writes the three prices from it and the percentages. Each reads
 * through its own FieldReader, which parses with the given separator and collects, once each, the
 * names of fields that hold no number.
 */
#include "ratesheet/SheetMargins.h"

#include "platform/Money.h"
#include "ratesheet/CentralRate.h"
#include "ratesheet/ClientPrices.h"

#include <optional>

namespace tavorin {

namespace {

// Reads one field, noting its name when it holds no number.
class FieldReader {
public:
    explicit FieldReader(QChar decimalSeparator) : separator_(decimalSeparator) {}

    std::optional<Money> read(const QString& text, const QString& name) {
        std::optional<Money> amount = Money::parse(text, separator_);
        if (!amount && !unreadable_.contains(name)) unreadable_.append(name);
        return amount;
    }
    QStringList unreadable() const { return unreadable_; }

private:
    QChar separator_;
    QStringList unreadable_;
};

} // namespace

QStringList recomputeCentral(SheetTexts& sheet, SheetWindow window, QChar decimalSeparator) {
    FieldReader reader(decimalSeparator);
    std::optional<Money> rate;
    if (window == SheetWindow::Dinar) {
        // The dinar rate comes from tvbank alone; tabank is not read, so it is never listed as
        // unreadable.
        if (const auto single = reader.read(sheet.tvbank, QStringLiteral("tvbank"))) rate = central(*single);
    } else {
        const auto buy = reader.read(sheet.tabank, QStringLiteral("tabank"));
        const auto sell = reader.read(sheet.tvbank, QStringLiteral("tvbank"));
        if (buy && sell) rate = central(*buy, *sell);
    }
    if (rate) sheet.ccentre = rate->plainText(decimalSeparator);
    return reader.unreadable();
}

QStringList applyMargins(SheetTexts& sheet, QChar decimalSeparator) {
    FieldReader reader(decimalSeparator);
    const auto rate = reader.read(sheet.ccentre, QStringLiteral("ccentre"));
    const auto buyMargin = reader.read(sheet.tach, QStringLiteral("tach"));
    const auto sellMargin = reader.read(sheet.tvent, QStringLiteral("tvent"));
    const auto cessionRate = reader.read(sheet.tauxbq, QStringLiteral("tauxbq"));
    // Without a central rate none of the prices is written, yet the percentages were already read,
    // so their own problems are still listed.
    if (rate) {
        if (buyMargin) sheet.tac = clientBuy(*rate, *buyMargin, decimalSeparator);
        if (sellMargin) sheet.tvc = clientSell(*rate, *sellMargin, decimalSeparator);
        if (cessionRate) sheet.PRIXC = cession(*rate, *cessionRate, decimalSeparator);
    }
    return reader.unreadable();
}

} // namespace tavorin
