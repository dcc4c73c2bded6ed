// Days and times read from text: the rate day the staff type for a loading, the time of a market
// quote, and a date-time column stored as text by another program.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "market/QuoteTime.h"
#include "platform/OfficeFormats.h"
#include "ratesheet/RateDayQuestion.h"
#include "store/FieldValue.h"

using namespace tavorin;

namespace {

void checkRateDay(const QString& answer) {
    const std::optional<QDate> day = dayOfAnswer(answer);
    if (!day) return;
    FUZZ_CHECK(day->isValid() && *day != QDate(1899, 12, 30));
    // The default answer the question offers names the day it was made from.
    if (day->year() >= 1000 && day->year() <= 9999) {
        FUZZ_CHECK(dayOfAnswer(OfficeFormats::date(*day)) == day);
        FUZZ_CHECK(dayOfAnswer(day->toString(Qt::ISODate)) == day);
    }
}

void checkQuoteTime(const QString& tm) {
    const QDateTime when = quoteTimeOf(tm);
    // The quick reading of the service's usual form agrees with the formatted parse.
    const QDateTime formatted = QDateTime::fromString(tm, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (formatted.isValid() && tm.size() == 19) FUZZ_CHECK(when == formatted);
    // A local time to the second reads back from the service's usual form.
    if (when.isValid() && when.timeSpec() == Qt::LocalTime && when.time().msec() == 0)
        FUZZ_CHECK(quoteTimeOf(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) == when);
}

void checkStoredDateTime(const QString& text) {
    const std::optional<QDateTime> when = FieldValue(text).toDateTime();
    if (!when) return;
    FUZZ_CHECK(when->isValid());
    // Once stored in its own form, the column reads the same each time.
    const QString stored = FieldValue(*when).toText();
    const std::optional<QDateTime> again = FieldValue(stored).toDateTime();
    if (when->date().year() >= 0 && when->date().year() <= 9999) {
        FUZZ_CHECK(again.has_value());
        FUZZ_CHECK(FieldValue(*again).toText() == stored);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const bool typed = input.takeByte() % 2;
    // Typed answers may hold any character; the service and the store send UTF-8.
    const QString text = typed ? input.restAsUtf16() : QString::fromUtf8(input.rest());
    checkRateDay(text);
    checkQuoteTime(text);
    checkStoredDateTime(text);
    return 0;
}
