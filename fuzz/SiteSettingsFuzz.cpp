// The site settings site.ini: its bytes as the start reads them (UTF-8, else Windows-1252), the
// values the program takes from them and the drives and shares they add to the drive map.
#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "platform/DriveMap.h"
#include "platform/Money.h"
#include "platform/TextFile.h"
#include "startup/SiteSettings.h"

#include <QHash>

using namespace tavorin;

namespace {

struct KeyLine {
    QString key; // as written
    QString value;
};

// The "key=value" lines of the text in order, comments and other lines left out.
QList<KeyLine> keyLines(const QString& text) {
    QList<KeyLine> found;
    for (const QString& raw : splitLines(text)) {
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('#')) || eq <= 0) continue;
        found.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return found;
}

void checkTypedValues(const SiteSettings& site) {
    // The staff see and type the separator, and amounts written with it read back as themselves.
    const QChar separator = site.decimalSeparator();
    FUZZ_CHECK(separator.isPrint() && !separator.isSpace());
    for (const Money amount : {Money::fromRaw(-12345678), Money::fromRaw(5000), Money::fromRaw(100000)}) {
        FUZZ_CHECK(Money::parse(amount.plainText(separator), separator) == amount);
        FUZZ_CHECK(Money::parse(amount.format(4, separator), separator) == amount);
    }
    FUZZ_CHECK(site.busyTimeoutMs() >= 0);
    FUZZ_CHECK(site.httpTimeoutSeconds() > 0);
    FUZZ_CHECK(!site.bctUrl().isEmpty() && !site.bamUrl().isEmpty());
    FUZZ_CHECK(!site.bamBanknoteBlock().isEmpty() && !site.bamReferenceKey().isEmpty());
    FUZZ_CHECK(!site.bamReferenceBlock().isEmpty());
    (void)site.timeFormat();
    (void)site.server();
}

} // namespace

// Qt warns of each path with a NUL in it; the checks are what matter.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = decodeText(fuzz::FuzzInput(data, size).rest(), TextEncoding::Utf8OrWindows1252);
    const SiteSettings site = SiteSettings::parse(text);

    // Keys are matched without regard to case and the last line of a key wins.
    const QList<KeyLine> lines = keyLines(text);
    QHash<QString, QString> last;
    for (const KeyLine& line : lines)
        last.insert(line.key.toLower(), line.value);
    for (const KeyLine& line : lines) {
        FUZZ_CHECK(site.contains(line.key.toLower()));
        FUZZ_CHECK(site.value(line.key) == last.value(line.key.toLower()));
    }
    checkTypedValues(site);

    DriveMap drives(QStringLiteral("/nonexistent-fuzz-root"));
    site.applyTo(drives);
    (void)drives.resolve(QStringLiteral("D:\\changes\\changes.mdb"));
    (void)drives.resolve(QStringLiteral("\\\\server\\changes\\changes.mdb"));
    return 0;
}
