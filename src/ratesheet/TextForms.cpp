/*
 * Writes amounts in the three text forms and gives what a money column holds once that text is
 * stored: the raw ten-thousandths rounded half away from zero to the form's last decimal, so
 * 10,8755 in three decimals becomes 10,876.
 */
#include "ratesheet/TextForms.h"

#include "ratesheet/ExactRatio.h"

namespace tavorin {

namespace {

// Ten-thousandths in one step of the form's last decimal.
std::int64_t stepOf(TextForm form) {
    return form == TextForm::ThreeDecimals ? 10 : 1;
}

} // namespace

QString textOf(Money amount, TextForm form, QChar decimalSeparator) {
    switch (form) {
    case TextForm::Plain:
        return amount.plainText(decimalSeparator);
    case TextForm::ThreeDecimals:
        return amount.format(3, decimalSeparator);
    case TextForm::FourDecimals:
        return amount.format(4, decimalSeparator);
    }
    return amount.plainText(decimalSeparator);
}

Money storedAs(Money amount, TextForm form) {
    const std::int64_t step = stepOf(form);
    return exact::amountOfSteps(exact::divideRounded(amount.raw(), step, exact::Tie::AwayFromZero), step);
}

} // namespace tavorin
