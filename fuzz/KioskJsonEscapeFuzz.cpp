// Texts of the rate rows written into the kiosk page's JSON: the string literal JsonEscape makes is
// valid JSON, cannot end the page's script block, and decodes to the text (line breaks as LF).
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "kiosk/KioskText.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = fuzz::FuzzInput(data, size).restAsUtf16();
    const QString escaped = JsonEscape(text);

    FUZZ_CHECK(!escaped.contains(QLatin1Char('<')));
    for (const QChar c : escaped)
        FUZZ_CHECK(c.unicode() >= 0x20);

    const QByteArray page = (QStringLiteral("{\"v\":\"") + escaped + QStringLiteral("\"}")).toUtf8();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(page, &error);
    if (doc.isNull()) fuzz::show("escaped", escaped);
    FUZZ_CHECK(error.error == QJsonParseError::NoError && doc.isObject());

    QString expected = text;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString decoded = doc.object().value(QLatin1String("v")).toString();
    if (decoded != expected) {
        fuzz::show("expected", expected);
        fuzz::show("decoded", decoded);
    }
    FUZZ_CHECK(decoded == expected);
    return 0;
}
