// A bilingual office as its owner sets it up: `demo` gives both offices their Arabic names, `names`
// lists and changes them, and the board started with board_languages=fr,ar and screen care shows them.

#include "ProgramDrive.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTime>
#include <QTemporaryDir>

namespace tavorin::test {
namespace {

// Runs velmora's `names` on the office at root, with the operands before --root: with none it
// lists, and with a code and a text it sets the name.
RunResult names(const QString& root, const QStringList& operands = {}) {
    return runCommand(velmora().path, QStringList{QStringLiteral("names")} + operands +
                                          QStringList{QStringLiteral("--root"), root});
}

// Appends bytes as given, so callers supply the CRLF endings; the ASSERT returns from this
// function only, not from the test.
void appendSite(const QString& root, const QByteArray& lines) {
    QFile site(root + QStringLiteral("/tavorin/site.ini"));
    ASSERT_TRUE(site.open(QIODevice::Append));
    site.write(lines);
}

TEST(BilingualOffice, DemoNamesEveryCurrencyAndTheStaffChangeOne) {
    QTemporaryDir root;
    ASSERT_EQ(runCommand(velmora().path, {QStringLiteral("demo"), QStringLiteral("--root"), root.path()}).status, 0);
    const RunResult listed = names(root.path());
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    // Each line holds the code, the French name and the Arabic name separated by tabs; a line that
    // ends in a tab is a currency whose Arabic name is empty.
    EXPECT_TRUE(listed.out.contains(QStringLiteral("EUR\t1 EURO\tيورو\n")));
    EXPECT_TRUE(listed.out.contains(QStringLiteral("USD\t1 DOLLAR U.S.A.\tدولار أمريكي\n")));
    for (const QString& line : listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_FALSE(line.endsWith(QLatin1Char('\t'))) << "a standard currency without its Arabic name: "
                                                         << line.toStdString();

    // Lowercase "eur" is accepted. An unknown code gives status 1, and a code without its text
    // gives status 2.
    EXPECT_EQ(names(root.path(), {QStringLiteral("eur"), QStringLiteral("اليورو")}).status, 0);
    const RunResult unknown = names(root.path(), {QStringLiteral("XYZ"), QStringLiteral("شيء")});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("devise inconnue du bureau : XYZ")));
    EXPECT_EQ(names(root.path(), {QStringLiteral("EUR")}).status, 2) << "a code without its text";

    // A dim window from 00:00 to 23:59 covers almost the whole day, so a board started now runs
    // dimmed.
    appendSite(root.path(), "board_languages=fr,ar\r\nscreen_care=yes\r\ndim_from=00:00\r\ndim_to=23:59\r\n");
    const QString dump = root.path() + QStringLiteral("/d.json");
    // Runs the board for 1000 ms and reads back its dumped controls and state.
    const RunResult board = runCommand(velmora().path,
                                       {QStringLiteral("--root"), root.path(), QStringLiteral("--after"),
                                        QStringLiteral("1000"), QStringLiteral("--dump"), dump},
                                       dump);
    ASSERT_EQ(board.status, 0) << board.err.toStdString();
    const QJsonObject controls = board.dump.value(QStringLiteral("controls")).toObject();
    // Row 1's Arabic description shows the name set above, while the French one keeps the demo's.
    EXPECT_EQ(controls.value(QStringLiteral("DESCAR(1)")).toObject().value(QStringLiteral("caption")).toString(),
              QStringLiteral("اليورو"));
    EXPECT_EQ(controls.value(QStringLiteral("DESC(1)")).toObject().value(QStringLiteral("caption")).toString(),
              QStringLiteral("1 EURO"));
    const QJsonObject state = board.dump.value(QStringLiteral("state")).toObject();
    // The window leaves out the day's last minute, the one a run at 23:59 would meet.
    if (QTime::currentTime() < QTime(23, 58)) {
        EXPECT_EQ(state.value(QStringLiteral("dimPercent")).toInt(), 50);
    }
    EXPECT_FALSE(state.value(QStringLiteral("failure")).toBool());
}

} // namespace
} // namespace tavorin::test
