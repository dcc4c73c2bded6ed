// Texts the office edits by hand, swollen with line endings or with lines that say nothing (a quarter of
// the 64 MB bound here, so that the suite stays quick under the sanitizers): each is read line by line
// without a list of its lines, and reads as its lines say.
#include "boards/SyncSteps.h"
#include "startup/StartProcedure.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

constexpr qsizetype kSwollen = 16 * 1024 * 1024;

QByteArray swollen(const QByteArray& head, const QByteArray& filler) {
    QByteArray text = head;
    text.reserve(kSwollen + filler.size());
    while (text.size() + filler.size() <= kSwollen)
        text += filler;
    return text;
}

struct Filler {
    const char* name;
    QByteArray bytes;
};

const Filler kFillers[] = {{"line feeds", "\n"}, {"carriage returns", "\r"}, {"lines of two colons", "::\n"}};

TEST(HostileLineFiles, ASwollenConfigAndSiteReadAsTheirFirstLinesSay) {
    for (const Filler& f : kFillers) {
        SCOPED_TRACE(f.name);
        OfficeFixture office;
        office.root.write(QStringLiteral("tavorin/config.ini"),
                          swollen("BUREAU GONFLE\r\nC:\\tavorin\\cours.txt\r\n\r\nModele 3\r\n\r\nN\r\n\r\n0\r\n"
                                  "m\r\nLIBRE\r\n0\r\n0\r\n0\r\nAL\r\n",
                                  f.bytes));
        office.root.write(QStringLiteral("tavorin/site.ini"), swollen("history_days=33\n", f.bytes));
        AppContext& ctx = office.newContext();
        startUp(ctx);
        EXPECT_EQ(ctx.settings.layout, 3);
        EXPECT_EQ(ctx.site.historyDays(), 33);
    }
}

TEST(HostileLineFiles, ASwollenRateFileImportsItsLinesAndCountsTheBadOnes) {
    for (const Filler& f : kFillers) {
        SCOPED_TRACE(f.name);
        OfficeFixture office;
        startUp(office.ctx());
        const QByteArray text = swollen("EUR:10.9:11.1\r\n", f.bytes);
        office.root.write(QStringLiteral("tavorin/cours.txt"), text);
        const StepFailures result =
            importRateFile(office.param(), office.drives.resolve(QStringLiteral("C:\\tavorin\\cours.txt")),
                           QStringLiteral("C:\\tavorin\\cours.txt"), office.ctx().priceStamp(QStringLiteral("fichier")));
        auto eur = office.param().openRecordset(QStringLiteral("select * from cours where devise='EUR'"), {},
                                                RecordsetKind::Snapshot);
        EXPECT_EQ(eur->value(QStringLiteral("Prix_Achat")).toMoney(), Money::fromDouble(10.9));
        if (f.bytes.startsWith(':')) {
            // Ten named, the rest counted on one line.
            const qsizetype bad = (text.size() - 15) / f.bytes.size();
            ASSERT_EQ(result.reasons.size(), 11);
            EXPECT_EQ(result.reasons.last(),
                      QStringLiteral("C:\\tavorin\\cours.txt : %1 autres lignes illisibles ignorées").arg(bad - 10));
        } else {
            EXPECT_TRUE(result.ok()) << result.reasons.join(QLatin1Char('\n')).toStdString();
        }
    }
}

} // namespace
} // namespace tavorin::test
