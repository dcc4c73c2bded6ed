/*
 * Checks the text helpers: Windows-1252 decoding and encoding, splitting text into lines, reading
 * a file under a chosen encoding, and replacing a file's content in one step. readTextFile returns
 * an optional text with an error string, and a failed read never passes as empty text.
 * writeTextFileAtomic returns an empty string on success and an error message otherwise.
 */
#include "platform/TextFile.h"

#include "support/TempRoot.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavorin {
namespace {

// All 256 bytes decode to one character each and encode back unchanged, so bytes the code page
// leaves undefined, such as 0x81, survive as the matching control character.
TEST(Windows1252, EveryByteSurvivesDecodeAndEncode) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeWindows1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeWindows1252(text), all);
}

// Bytes 0x80 to 0x9F follow the code page (0x80 is €, 0x93 a curly quote), except the undefined
// ones, which decode to the control character of the same number; from 0xA0 up, bytes equal
// Latin-1.
TEST(Windows1252, DecodesTheCodePageNotLatin1) {
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {{0x80, u'€'},   {0x81, 0x0081}, {0x8A, u'Š'}, {0x8D, 0x008D}, {0x8F, 0x008F},
                          {0x90, 0x0090}, {0x93, u'“'},   {0x96, u'–'}, {0x99, u'™'},   {0x9D, 0x009D},
                          {0x9F, u'Ÿ'},   {0xA0, 0x00A0}, {0xE9, u'é'}, {0xFF, u'ÿ'}};
    for (const Case& c : cases)
        EXPECT_EQ(decodeWindows1252(QByteArray(1, char(c.byte))), QString(QChar(c.character))) << int(c.byte);
}

TEST(Windows1252, UnmappableCharactersBecomeOneQuestionMark) {
    // U+0080 is no character of the code page even though its number is a byte; the emoji is one
    // character in two UTF-16 units.
    EXPECT_EQ(encodeWindows1252(QStringLiteral("1 € = ₽ Ж \u0080 😀!")),
              QByteArray("1 \x80 = ? ? ? ?!"));
}

// A named text and the lines it should split into.
struct LinesCase {
    const char* name;
    QString text;
    QStringList lines;
};

void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class SplitLines : public testing::TestWithParam<LinesCase> {};

// splitLines and forEachLine must agree: CR LF, a lone CR and a lone LF each end a line, LF
// followed by CR is two endings, and a final ending adds no empty line.
TEST_P(SplitLines, EndsLinesAsTheLineReaderDoes) {
    EXPECT_EQ(splitLines(GetParam().text), GetParam().lines);
    QStringList seen;
    forEachLine(GetParam().text, [&](QStringView line) {
        seen << line.toString();
        return true;
    });
    EXPECT_EQ(seen, GetParam().lines);
    // Asked to stop, the walk stops: a long text is split no further than its reader needs.
    const QStringList lines = GetParam().lines;
    if (!lines.isEmpty()) {
        // The second argument caps the number of lines returned, and a callback returning false
        // stops the walk after that call.
        EXPECT_EQ(splitLines(GetParam().text, 1), lines.mid(0, 1));
        int calls = 0;
        forEachLine(GetParam().text, [&](QStringView) { return ++calls < 1; });
        EXPECT_EQ(calls, 1);
    }
}

// An empty text gives no lines, while a lone ending gives one empty line.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitLines,
    testing::Values(LinesCase{"crlf", QStringLiteral("a\r\nb\r\n"), {"a", "b"}},
                    LinesCase{"cr", QStringLiteral("a\rb\r"), {"a", "b"}},
                    LinesCase{"lf", QStringLiteral("a\nb\n"), {"a", "b"}},
                    LinesCase{"mixed", QStringLiteral("a\r\nb\rc\nd"), {"a", "b", "c", "d"}},
                    LinesCase{"lf cr is two endings", QStringLiteral("a\n\rb"), {"a", "", "b"}},
                    LinesCase{"empty lines kept", QStringLiteral("\r\n\r\nx\n\n"), {"", "", "x", ""}},
                    LinesCase{"no final ending", QStringLiteral("only"), {"only"}},
                    LinesCase{"lone ending", QStringLiteral("\r\n"), {""}},
                    LinesCase{"empty text", QString(), {}}));

// A missing file must come back as an error with no text, so callers can tell it from an empty
// file.
TEST(ReadTextFile, MissingFileIsAnErrorNotEmptyText) {
    const test::TempRoot root;
    const TextFileResult result = readTextFile(root.file("absent.txt"), TextEncoding::Utf8);
    EXPECT_FALSE(result.text);
    EXPECT_FALSE(result.error.isEmpty());
}

// What stands at a text file's place may be hostile: a pipe no one writes to, a link to an endless
// device, a folder, a file larger than any the office writes. Each is refused at once, unread.
TEST(ReadTextFile, OnlyRegularFilesWithinTheBoundAreRead) {
    // Each place must fail with an error and no text; the size bound is kMaxTextFileBytes, so one
    // byte over is already refused.
    const test::TempRoot root;
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.file("pipe.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), root.file("zero.txt")));
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("folder.txt")));
    root.write("huge.txt", "EUR:10:11\r\n");
    QFile huge(root.file("huge.txt"));
    // resize extends the file with a hole, so only the size check, not the content, can refuse it.
    ASSERT_TRUE(huge.resize(kMaxTextFileBytes + 1)); // sparse: no time spent writing it
    root.write("fits.txt", "EUR:10:11\r\n");
    for (const char* name : {"pipe.txt", "zero.txt", "folder.txt", "huge.txt"}) {
        const TextFileResult result = readTextFile(root.file(name), TextEncoding::Windows1252);
        EXPECT_FALSE(result.text) << name;
        EXPECT_FALSE(result.error.isEmpty()) << name;
    }
    // A small regular file reads back byte for byte, CR LF kept.
    EXPECT_EQ(readTextFile(root.file("fits.txt"), TextEncoding::Windows1252).text, QStringLiteral("EUR:10:11\r\n"));
    // An empty path gives no text either.
    EXPECT_FALSE(readTextFile(QString(), TextEncoding::Windows1252).text) << "a path naming nothing";
}

// Utf8 drops a leading byte order mark, and Windows1252 maps 0xE9 and 0x80 to é and €.
// Utf8OrWindows1252 uses UTF-8 when the bytes are valid UTF-8 and the code page otherwise, so both
// N\xC2\xB0 1 and N\xB0 1 read as N° 1.
TEST(ReadTextFile, DecodesByEncoding) {
    const test::TempRoot root;
    root.write("bom.txt", "\xEF\xBB\xBF"
                          "caf\xC3\xA9\r\n");
    root.write("cp.txt", "caf\xE9 \x80");
    EXPECT_EQ(readTextFile(root.file("bom.txt"), TextEncoding::Utf8).text, QStringLiteral("café\r\n"));
    EXPECT_EQ(readTextFile(root.file("cp.txt"), TextEncoding::Windows1252).text, QStringLiteral("café €"));
    // A file edited by hand: UTF-8 (with or without its mark) when it is valid UTF-8, else the code page.
    root.write("utf8.txt", "N\xC2\xB0 1");
    root.write("ansi.txt", "N\xB0 1");
    for (const char* name : {"bom.txt", "utf8.txt", "ansi.txt", "cp.txt"}) {
        const auto hand = readTextFile(root.file(name), TextEncoding::Utf8OrWindows1252).text;
        const auto expected = QLatin1String(name) == QLatin1String("cp.txt")     ? QStringLiteral("café €")
                              : QLatin1String(name) == QLatin1String("bom.txt") ? QStringLiteral("café\r\n")
                                                                                 : QStringLiteral("N° 1");
        EXPECT_EQ(hand, expected) << name;
    }
}

// Reads a file's raw bytes; an unopenable file yields a marker that no expectation matches.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A longer old content is fully replaced, and no temporary file is left behind; hidden entries are
// listed too, so a leftover dot-file would show.
TEST(WriteTextFileAtomic, ReplacesTheContentAndLeavesNoTemporaryFile) {
    const test::TempRoot root;
    root.write("out.txt", "an older and much longer content\r\n");
    EXPECT_EQ(writeTextFileAtomic(root.file("out.txt"), QStringLiteral("€ 1\r\n"), TextEncoding::Windows1252),
              QString());
    EXPECT_EQ(contents(root.file("out.txt")), QByteArray("\x80 1\r\n"));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"out.txt"});

    EXPECT_EQ(writeTextFileAtomic(root.file("out.txt"), QStringLiteral("é"), TextEncoding::Utf8), QString());
    EXPECT_EQ(contents(root.file("out.txt")), QByteArray("\xC3\xA9")); // no byte order mark
}

// A path inside a missing folder returns an error and leaves the root entirely empty: no folder,
// no temporary file.
TEST(WriteTextFileAtomic, MissingFolderIsReportedAndNotCreated) {
    const test::TempRoot root;
    const QString error =
        writeTextFileAtomic(root.file("nowhere/out.txt"), QStringLiteral("x"), TextEncoding::Utf8);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QDir(root.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
} // namespace tavorin
