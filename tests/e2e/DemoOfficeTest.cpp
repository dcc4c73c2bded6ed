// `demo --layout N`: an office that suits the layout, as a newcomer trying the layouts sees it.

#include "ProgramDrive.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavorin::test {
namespace {

// Runs `demo --root ROOT --layout N` with the given program.
RunResult demo(const Program& program, const QString& root, int layout) {
    return runCommand(program.path, {QStringLiteral("demo"), QStringLiteral("--root"), root,
                                     QStringLiteral("--layout"), QString::number(layout)});
}

// Splits config.ini on CRLF, with index 0 as the first line; a missing file gives an empty list.
QStringList configLines(const QString& root) {
    QFile f(root + QStringLiteral("/tavorin/config.ini"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

// Starts the board on the office, lets it run for `ms` milliseconds and returns the dump it wrote
// to d.json.
RunResult runAfter(const Program& program, const QString& root, qint64 ms) {
    const QString dump = root + QStringLiteral("/d.json");
    return runCommand(program.path,
                      {QStringLiteral("--root"), root, QStringLiteral("--after"), QString::number(ms),
                       QStringLiteral("--dump"), dump},
                      dump);
}

// One control's object from the dump; an absent name gives an empty object.
QJsonObject control(const RunResult& r, const QString& name) {
    return r.dump.value(QStringLiteral("controls")).toObject().value(name).toObject();
}

// The dinar boards get the dinar database's prices, not the dirham rate file's.
TEST(DemoForALayout, TheDinarBoardsShowDinarPrices) {
    for (const Program* program : {&velmora(), &quenlo()}) {
        QTemporaryDir root;
        ASSERT_EQ(demo(*program, root.path(), 5).status, 0);
        const QStringList lines = configLines(root.path());
        ASSERT_GE(lines.size(), 6);
        // Index 3 is the fourth line, the one naming the layout; index 1, the rate file's line,
        // must be empty.
        EXPECT_EQ(lines[3], "Modele 5");
        EXPECT_EQ(lines[1], "") << "no dirham rate file for a dinar board";
        const RunResult run = runAfter(*program, root.path(), 1000);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.dump.value(QStringLiteral("form")).toString(), "formtnd");
        // The dump's captions must not hold the EUR price from the dirham rate file.
        EXPECT_FALSE(run.boardCaptions().contains(QStringLiteral("10,820"))) << "the dirham price of EUR";
    }
}

// The classic board's demo: a dark clock on the white panel, a light table under the black walk.
TEST(DemoForALayout, TheClassicBoardIsReadable) {
    QTemporaryDir root;
    ASSERT_EQ(demo(velmora(), root.path(), 7).status, 0);
    const RunResult run = runAfter(velmora(), root.path(), 2500);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Colors are integers in BGR order: red in the low byte, then green, then blue. The weights
    // are per thousand, so white (0xFFFFFF) gives 255 and black gives 0.
    const auto luminance = [](qint64 bgr) {
        const int r = bgr & 0xff, g = (bgr >> 8) & 0xff, b = (bgr >> 16) & 0xff;
        return (299 * r + 587 * g + 114 * b) / 1000;
    };
    EXPECT_LT(luminance(control(run, QStringLiteral("ltime1")).value(QStringLiteral("foreColor")).toInteger()), 100)
        << "the clock on the white panel";
    EXPECT_GT(luminance(run.dump.value(QStringLiteral("backColor")).toInteger()), 180) << "the table under the walk";
}

// A person trying the rate window on a demo office keeps the price they saved: through F7, through the
// automatic reload of the boards that reload (every 5 minutes, line 8) and through the next start.
struct KeptSave {
    const char* name;
    const Program* program;
    int layout;
};

void PrintTo(const KeptSave& k, std::ostream* os) {
    *os << k.name;
}

class DemoKeepsTheSave : public ::testing::TestWithParam<KeptSave> {};

TEST_P(DemoKeepsTheSave, ThroughF7TheAutomaticReloadAndTheNextStart) {
    const KeptSave& k = GetParam();
    QTemporaryDir root;
    ASSERT_EQ(demo(*k.program, root.path(), k.layout).status, 0);
    // Index 5 is the sixth line, the database mode, which the demo sets to N.
    EXPECT_EQ(configLines(root.path()).value(5), "N");
    const QString dump = root.filePath(QStringLiteral("d.json"));
    // 330000 ms runs past the first 5-minute reload at 300000 ms, and Yes answers the
    // confirmation. The keys open the rate window at 500 ms, choose EUR, type 10.85 into tac and
    // 11.2 into tvc, click Command7 and Command2, and press F7 at 1100 ms.
    const RunResult saved = runCommand(
        k.program->path,
        {QStringLiteral("--root"), root.path(), QStringLiteral("--dump"), dump, QStringLiteral("--after"),
         QStringLiteral("330000"), QStringLiteral("--answers"), QStringLiteral("Yes"), QStringLiteral("--keys"),
         QStringLiteral("500:F6,600:click:Combo1:EUR,700:click:tac,710:Ctrl+A,720:\"10.85\",800:click:tvc,"
                        "810:Ctrl+A,820:\"11.2\",900:click:Command7,1000:click:Command2,1100:F7")},
        dump);
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    ASSERT_TRUE(saved.err.contains(QStringLiteral("Cours modifié avec succès"))) << saved.err.toStdString();
    // The board shows the saved buying price with three decimals and a comma, 10,850, at the end
    // of the run.
    EXPECT_TRUE(saved.boardCaptions().contains(QStringLiteral("10,850"))) << "after F7 and the reloads";
    EXPECT_FALSE(saved.boardCaptions().contains(QStringLiteral("10,820"))) << "the demo's price came back";
    // A second start on the same folder must read the saved price again.
    const RunResult again = runAfter(*k.program, root.path(), 2000);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.boardCaptions().contains(QStringLiteral("10,850"))) << "at the next start";
}

// Layouts 3, 8 and 1 of velmora and layout 3 of quenlo.
INSTANTIATE_TEST_SUITE_P(ReloadingLayouts, DemoKeepsTheSave,
                         ::testing::Values(KeptSave{"velmora_layout3", &velmora(), 3},
                                           KeptSave{"velmora_layout8", &velmora(), 8},
                                           KeptSave{"quenlo_layout3", &quenlo(), 3},
                                           KeptSave{"velmora_layout1", &velmora(), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DemoForALayout, ALayoutTheProgramHasNotIsRefusedAndAnOfficeIsNeverOverwritten) {
    QTemporaryDir root;
    // quenlo has no layout 8: status 2, and no config.ini is written.
    const RunResult refused = demo(quenlo(), root.path(), 8);
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE((refused.out + refused.err).contains(QStringLiteral("n'est pas disponible"))) << (refused.out + refused.err).toStdString();
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("tavorin/config.ini"))));

    ASSERT_EQ(demo(velmora(), root.path(), 3).status, 0);
    // A second demo on the same root with another layout succeeds but keeps the existing
    // config.ini, which still names Modele 3.
    const RunResult again = demo(velmora(), root.path(), 6);
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.out.contains(QStringLiteral("conservé  C:\\tavorin\\config.ini"))) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("reste celui de l'office"))) << again.out.toStdString();
    EXPECT_EQ(configLines(root.path()).value(3), "Modele 3");
}

} // namespace
} // namespace tavorin::test
