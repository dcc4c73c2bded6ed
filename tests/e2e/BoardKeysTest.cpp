// Every board of both programs, started as a person starts it (the program itself, on a demo office),
// with the keys a person presses: F5, F6 in every database mode, F7, Esc and the window's close.

#include "ProgramDrive.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <string>
#include <vector>

namespace tavorin::test {
namespace {

const QString kRefusal = QStringLiteral("Vous êtes lié au cours d'une base de données");

enum class Expect {
    Window,  // the window named opens over the board, which runs on
    Refusal, // the refusal message, no window
    Nothing, // no window, no message, the board runs on
    Ended,   // the program ends there, with status 0
};

struct KeyCase {
    const Program* program;
    int layout;
    QString mode;
    QString key;
    Expect expect;
    QString window; // for Expect::Window
};

std::string nameOf(const KeyCase& c) {
    return QStringLiteral("%1_layout%2_%3_%4")
        .arg(QLatin1String(c.program->name))
        .arg(c.layout)
        .arg(c.key == QLatin1String("close") ? QStringLiteral("Close") : c.key)
        .arg(c.mode)
        .toStdString();
}

// Where the F6 of each board opens its rate window, as the office sees it: the modes in which the
// prices are the office's own.
QStringList ownModes(const Program& program, int layout) {
    if (&program == &velmora() && (layout == 1 || layout == 3 || layout == 8))
        return {QStringLiteral("N"), QStringLiteral("M")};
    return {QStringLiteral("N")};
}

std::vector<KeyCase> keyCases() {
    std::vector<KeyCase> cases;
    struct Boards {
        const Program* program;
        std::vector<int> layouts;
    };
    for (const Boards& b : {Boards{&velmora(), {1, 2, 3, 4, 5, 6, 7, 8}}, Boards{&quenlo(), {1, 2, 3, 5, 6, 7}}}) {
        for (int layout : b.layouts) {
            const QString rateWindow = layout == 5 || layout == 6 ? QStringLiteral("coursgtnd") : QStringLiteral("coursgm");
            const QString N = QStringLiteral("N");
            cases.push_back({b.program, layout, N, QStringLiteral("F5"), Expect::Window, QStringLiteral("Form2")});
            cases.push_back({b.program, layout, N, QStringLiteral("F7"), Expect::Nothing, {}});
            cases.push_back({b.program, layout, N, QStringLiteral("Esc"), Expect::Ended, {}});
            cases.push_back({b.program, layout, N, QStringLiteral("close"), Expect::Ended, {}});
            QStringList modes{QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("F")};
            if (b.program == &velmora()) modes << QStringLiteral("M");
            if (layout == 7) modes << QStringLiteral("A");
            for (const QString& mode : modes) {
                if (layout == 7) // the classic board loads itself again on F6: no window, no message
                    cases.push_back({b.program, layout, mode, QStringLiteral("F6"), Expect::Nothing, {}});
                else if (ownModes(*b.program, layout).contains(mode))
                    cases.push_back({b.program, layout, mode, QStringLiteral("F6"), Expect::Window, rateWindow});
                else
                    cases.push_back({b.program, layout, mode, QStringLiteral("F6"), Expect::Refusal, {}});
            }
        }
    }
    return cases;
}

class BoardKeys : public ::testing::TestWithParam<KeyCase> {};

// The office set up for a database mode: the back office on a share for "R", the market service
// refusing at once for "M" (the refresh fails, which F6 does not depend on), the back-office folder
// for "A"; no rate file for the dinar boards, whose demo file holds dirham prices.
void setMode(const DemoOffice& office, const KeyCase& c) {
    office.setConfigLine(6, c.mode);
    if (c.layout == 5 || c.layout == 6) office.setConfigLine(2, QString());
    if (c.mode == QLatin1String("R"))
        office.appendSite(QStringLiteral("server=SRV01\nshare.SRV01.changes=%1")
                              .arg(office.file(QStringLiteral("Program Files/changes"))));
    if (c.mode == QLatin1String("M")) office.appendSite(QStringLiteral("market_url=http://127.0.0.1:9\nhttp_timeout_s=2"));
    if (c.mode == QLatin1String("A")) office.setConfigLine(2, QStringLiteral("C:\\Program Files\\changes\\"));
    // The demo names no rate file; mode F imports the one it leaves beside.
    if (c.mode == QLatin1String("F")) office.setConfigLine(2, QStringLiteral("C:\\tavorin\\cours.txt"));
}

TEST_P(BoardKeys, WhatThePersonSees) {
    const KeyCase& c = GetParam();
    DemoOffice office(*c.program, c.layout);
    setMode(office, c);
    const RunResult run = office.drive(QStringLiteral("1000:%1").arg(c.key), 3000);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    switch (c.expect) {
    case Expect::Window:
        EXPECT_EQ(run.windowNames(), QStringList{c.window}) << run.err.toStdString();
        EXPECT_TRUE(run.window(c.window).value(QStringLiteral("active")).toBool()) << "the window has the focus";
        EXPECT_EQ(run.endedBy(), "script") << "the board runs on under its window";
        break;
    case Expect::Refusal:
        EXPECT_TRUE(run.err.contains(kRefusal)) << run.err.toStdString();
        EXPECT_TRUE(run.windowNames().isEmpty());
        EXPECT_EQ(run.endedBy(), "script");
        break;
    case Expect::Nothing:
        EXPECT_TRUE(run.windowNames().isEmpty());
        EXPECT_FALSE(run.err.contains(kRefusal)) << run.err.toStdString();
        EXPECT_EQ(run.endedBy(), "script");
        break;
    case Expect::Ended:
        EXPECT_EQ(run.endedBy(), "program") << run.err.toStdString();
        EXPECT_EQ(run.endedAtMs(), 1000) << "the program ends at the key, not at the end of the run";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, BoardKeys, ::testing::ValuesIn(keyCases()),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return nameOf(info.param); });

// Keys that find nothing to act on are named with the window, and the run fails.
TEST(ScriptedKeys, AKeyThatFindsNothingNamesTheWindowAndTheControl) {
    DemoOffice office(velmora());
    office.setConfigLine(6, QStringLiteral("N"));
    const RunResult missing = office.drive(QStringLiteral("500:F6,800:click:Command99"), 2000);
    EXPECT_EQ(missing.status, 3);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Command99"))) << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains(QStringLiteral("coursgm"))) << missing.err.toStdString();
    EXPECT_EQ(missing.endedAtMs(), 800);

    // The full build keeps its loading buttons below the window's edge: no person can click them.
    const RunResult hidden = office.drive(QStringLiteral("500:F6,800:click:Command12"), 2000);
    EXPECT_EQ(hidden.status, 3);
    EXPECT_TRUE(hidden.err.contains(QStringLiteral("n'est pas visible"))) << hidden.err.toStdString();

    const RunResult unreadable = office.drive(QStringLiteral("500:F99"), 2000);
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_TRUE(unreadable.err.contains(QStringLiteral("F99"))) << unreadable.err.toStdString();
}

// The screen as the person sees it: the rate window drawn over the board, not the board alone.
TEST(ScriptedKeys, TheScreenshotShowsTheOpenWindowOverTheBoard) {
    DemoOffice office(velmora());
    office.setConfigLine(6, QStringLiteral("N"));
    const QString before = office.file(QStringLiteral("before.png"));
    const QString after = office.file(QStringLiteral("after.png"));
    const RunResult run = office.run({QStringLiteral("--after"), QStringLiteral("2000"), QStringLiteral("--keys"),
                                      QStringLiteral("1000:F6"), QStringLiteral("--screenshot-at"),
                                      QStringLiteral("900:") + before, QStringLiteral("--screenshot-at"),
                                      QStringLiteral("1000:") + after});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QImage board(before), window(after);
    ASSERT_EQ(board.size(), QSize(1920, 1080));
    ASSERT_EQ(window.size(), QSize(1920, 1080));
    // The window's own background (teal) covers the middle of the screen only once it is open.
    const auto tealPixels = [&](const QImage& image) {
        int n = 0;
        for (int y = 300; y < 780; y += 4)
            for (int x = 600; x < 1320; x += 4) {
                const QColor c = image.pixelColor(x, y);
                n += c.red() < 24 && std::abs(c.green() - 0x80) < 24 && std::abs(c.blue() - 0x80) < 24;
            }
        return n;
    };
    EXPECT_EQ(tealPixels(board), 0);
    EXPECT_GT(tealPixels(window), 5000);
}

} // namespace
} // namespace tavorin::test
