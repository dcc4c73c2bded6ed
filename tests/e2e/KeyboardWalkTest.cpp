// Every staff window walked by keyboard alone, as a clerk who never touches the mouse: opened from the
// board, Tab round the whole window and back to where it started, Shift+Tab round it the other way,
// Esc to close it, and the next key for the board. The dump's focus trail says where the focus was
// after each key.

#include "ProgramDrive.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>

namespace tavorin::test {
namespace {

struct FocusAt {
    QString after; // the key, as --keys wrote it
    QString window;
    QString focus;
};

std::vector<FocusAt> focusTrail(const RunResult& run) {
    std::vector<FocusAt> trail;
    for (const auto& entry :
         run.dump.value(QStringLiteral("run")).toObject().value(QStringLiteral("focus")).toArray()) {
        const QJsonObject e = entry.toObject();
        trail.push_back({e.value(QStringLiteral("after")).toString(),
                         e.value(QStringLiteral("window")).toString(),
                         e.value(QStringLiteral("focus")).toString()});
    }
    return trail;
}

struct Walk {
    const char* name;
    const Program* program;
    int layout;
    QString open;      // the board's key that opens the window
    QString window;    // its name
    QStringList order; // the stops of Tab, from the one that has the focus when the window opens
};

void PrintTo(const Walk& w, std::ostream* os) {
    *os << w.name;
}

const QStringList kSettings = {
    QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T44"),
    QStringLiteral("T5"),
    // The swatches as they stand on screen: the table's three, the bands' three, the small screen's three.
    QStringLiteral("L7"), QStringLiteral("L8"), QStringLiteral("L9"), QStringLiteral("L13"),
    QStringLiteral("L10"), QStringLiteral("L15"), QStringLiteral("L11"), QStringLiteral("L14"),
    QStringLiteral("L12"), QStringLiteral("Command2"), QStringLiteral("Command1")};

// The full build's dirham window shows the client prices and two buttons; its loadings and outputs lie
// beyond its edge and are pressed by their access keys, never reached by Tab.
const QStringList kDirhamFull = {QStringLiteral("Combo1"),   QStringLiteral("tac"),
                                 QStringLiteral("tvc"),      QStringLiteral("Image1"),
                                 QStringLiteral("Command7"), QStringLiteral("Command2")};

const QStringList kDirhamCompact = {
    QStringLiteral("Combo1"),    QStringLiteral("tabank"),   QStringLiteral("tvbank"),
    QStringLiteral("TPR"),       QStringLiteral("tach"),     QStringLiteral("tvent"),
    QStringLiteral("tauxbq"),    QStringLiteral("tac"),      QStringLiteral("tvc"),
    QStringLiteral("PRIXC"),     QStringLiteral("coupu"),    QStringLiteral("Image1"),
    QStringLiteral("Command1"),  QStringLiteral("Command7"), QStringLiteral("Gri1"),
    QStringLiteral("Command12"), QStringLiteral("Command5"), QStringLiteral("Command3"),
    QStringLiteral("Command13"), QStringLiteral("Command2")};

const QStringList kDinar = {
    QStringLiteral("Combo1"),    QStringLiteral("tabank"),    QStringLiteral("tvbank"),
    QStringLiteral("Text1"),     QStringLiteral("TPR"),       QStringLiteral("tach"),
    QStringLiteral("tvent"),     QStringLiteral("tauxbq"),    QStringLiteral("tac"),
    QStringLiteral("tvc"),       QStringLiteral("PRIXC"),     QStringLiteral("coupu"),
    QStringLiteral("Image1"),    QStringLiteral("Command1"),  QStringLiteral("Command7"),
    QStringLiteral("Gri1"),      QStringLiteral("Command12"), QStringLiteral("Command5"),
    QStringLiteral("Command10"), QStringLiteral("Command3"),  QStringLiteral("Command13"),
    QStringLiteral("Command2")};

class KeyboardWalk : public ::testing::TestWithParam<Walk> {};

TEST_P(KeyboardWalk, TabAndShiftTabGoRoundTheWindowAndTheBoardHasTheNextKey) {
    const Walk& w = GetParam();
    DemoOffice office(*w.program, w.layout);
    office.setConfigLine(6, QStringLiteral("N"));
    const int n = int(w.order.size());
    QStringList keys{QStringLiteral("500:") + w.open};
    int at = 600;
    for (int i = 0; i < n; ++i)
        keys << QStringLiteral("%1:Tab").arg(at++);
    for (int i = 0; i < n; ++i)
        keys << QStringLiteral("%1:Shift+Tab").arg(at++);
    keys << QStringLiteral("%1:Esc").arg(at) << QStringLiteral("%1:Esc").arg(at + 100);
    const RunResult run = office.drive(keys.join(QLatin1Char(',')), at + 1000);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    const std::vector<FocusAt> trail = focusTrail(run);
    ASSERT_EQ(int(trail.size()), 2 * n + 3) << "a focus noted after every key";
    QStringList walked;
    for (const FocusAt& f : trail)
        walked << f.window + QLatin1Char('/') + f.focus;
    SCOPED_TRACE(walked.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(trail[0].window, w.window);
    EXPECT_EQ(trail[0].focus, w.order[0]) << "the first stop has the focus when the window opens";
    for (int i = 1; i <= n; ++i) {
        // Forward through every stop, and round to the first: nothing keeps the focus.
        EXPECT_EQ(trail[i].window, w.window) << i;
        EXPECT_EQ(trail[i].focus, w.order[i % n]) << "Tab " << i;
        EXPECT_NE(trail[i].focus, trail[i - 1].focus) << "Tab " << i << " stuck";
    }
    for (int i = 1; i <= n; ++i) {
        const FocusAt& f = trail[n + i];
        EXPECT_EQ(f.window, w.window) << i;
        EXPECT_EQ(f.focus, w.order[(n - i) % n]) << "Shift+Tab " << i;
    }
    EXPECT_EQ(trail[2 * n + 1].window, QStringLiteral("board"))
        << "Esc closed the window, the board has the keys";
    EXPECT_TRUE(run.windowNames().isEmpty());
    EXPECT_EQ(run.endedBy(), QStringLiteral("program")) << "the next Esc reached the board and ended it";
    EXPECT_LT(run.endedAtMs(), at + 1000);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStaffWindow, KeyboardWalk,
    ::testing::Values(
        Walk{"velmora_settings", &velmora(), 1, QStringLiteral("F5"), QStringLiteral("Form2"), kSettings},
        Walk{"quenlo_settings", &quenlo(), 1, QStringLiteral("F5"), QStringLiteral("Form2"), kSettings},
        Walk{"velmora_dirham", &velmora(), 1, QStringLiteral("F6"), QStringLiteral("coursgm"), kDirhamFull},
        Walk{"quenlo_dirham", &quenlo(), 1, QStringLiteral("F6"), QStringLiteral("coursgm"), kDirhamCompact},
        Walk{"velmora_dinar", &velmora(), 5, QStringLiteral("F6"), QStringLiteral("coursgtnd"), kDinar},
        Walk{"quenlo_dinar", &quenlo(), 5, QStringLiteral("F6"), QStringLiteral("coursgtnd"), kDinar}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The currency's picture, chosen by keyboard -----------------------------------------------------------

struct PictureChoice {
    const char* name;
    const Program* program;
    int layout;
    QString window;
    int tabs;    // from the currency to the picture
    QString key; // that chooses
};

void PrintTo(const PictureChoice& c, std::ostream* os) {
    *os << c.name;
}

class PictureByKeyboard : public ::testing::TestWithParam<PictureChoice> {};

// Tab to the picture, Space or Enter: the file dialog opens as for a double click, and the picture
// it takes becomes the currency's.
TEST_P(PictureByKeyboard, SpaceOrEnterOnThePictureOpensTheFileDialog) {
    const PictureChoice& c = GetParam();
    DemoOffice office(*c.program, c.layout);
    office.setConfigLine(6, QStringLiteral("N"));
    const QString flag = office.file(QStringLiteral("tavorin/drapeaux/USD.jpg"));
    ASSERT_TRUE(QFile::exists(flag));
    QStringList keys{QStringLiteral("500:F6"), QStringLiteral("600:click:Combo1:EUR")};
    for (int i = 0; i < c.tabs; ++i)
        keys << QStringLiteral("%1:Tab").arg(700 + i);
    keys << QStringLiteral("800:") + c.key;
    const RunResult run = office.drive(keys.join(QLatin1Char(',')), 1000, {}, {flag});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.window(c.window).value(QStringLiteral("focus")).toString(), QStringLiteral("Image1"));
    EXPECT_EQ(run.text(c.window, QStringLiteral("chem")), flag) << "the chosen picture is the currency's";
}

INSTANTIATE_TEST_SUITE_P(
    RateWindows, PictureByKeyboard,
    ::testing::Values(PictureChoice{"velmora_dirham_space", &velmora(), 1, QStringLiteral("coursgm"), 3,
                                    QStringLiteral("Space")},
                      PictureChoice{"quenlo_dirham_enter", &quenlo(), 1, QStringLiteral("coursgm"), 11,
                                    QStringLiteral("Enter")},
                      PictureChoice{"quenlo_dinar_space", &quenlo(), 5, QStringLiteral("coursgtnd"), 12,
                                    QStringLiteral("Space")}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a key that chooses, Tab passes over the picture and opens nothing.
TEST(PictureByKeyboard, TabAloneOpensNoFileDialog) {
    DemoOffice office(velmora());
    office.setConfigLine(6, QStringLiteral("N"));
    const RunResult run =
        office.drive(QStringLiteral("500:F6,600:click:Combo1:EUR,700:Tab,701:Tab,702:Tab,703:Tab"), 1000, {},
                     {office.file(QStringLiteral("tavorin/drapeaux/USD.jpg"))});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.window(QStringLiteral("coursgm")).value(QStringLiteral("focus")).toString(),
              QStringLiteral("Command7"));
    EXPECT_FALSE(
        run.text(QStringLiteral("coursgm"), QStringLiteral("chem")).endsWith(QLatin1String("USD.jpg")));
}

} // namespace
} // namespace tavorin::test
