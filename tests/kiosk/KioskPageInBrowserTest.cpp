// The written page as the customers see it: headless Chromium renders it, runs its script and dumps
// the document, which must hold every rate row with its prices.
#include "KioskTestSupport.h"
#include "kiosk/KioskFiles.h"
#include "kiosk/KioskStart.h"
#include "startup/StartProcedure.h"
#include "store/Database.h"
#include "store/Recordset.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace tavorin::test {
namespace {

struct ShownRow {
    QString devise, libelle, achat, vente;
    bool operator==(const ShownRow&) const = default;
};

void PrintTo(const ShownRow& r, std::ostream* os) {
    *os << '[' << r.devise.toStdString() << " | " << r.libelle.toStdString() << " | " << r.achat.toStdString()
        << " | " << r.vente.toStdString() << ']';
}

// Text content as the serialized document writes it.
QString decodeText(QString html) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    html.remove(tags);
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    html.replace(QStringLiteral("&nbsp;"), QString(QChar(0xA0)));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

// The text of the first element whose start tag matches `startTag`, which has no nested element of its
// own kind.
QString elementText(const QString& dom, const QString& startTag, const QString& element) {
    const QRegularExpression re(QRegularExpression::escape(startTag) + QStringLiteral("(.*?)</") + element +
                                    QLatin1Char('>'),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(dom);
    return m.hasMatch() ? decodeText(m.captured(1)) : QStringLiteral("<absent>");
}

std::vector<ShownRow> shownRows(const QString& dom) {
    static const QRegularExpression rowRe(QStringLiteral("<tr class=\"rate\"[^>]*>(.*?)</tr>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    std::vector<ShownRow> rows;
    for (auto it = rowRe.globalMatch(dom); it.hasNext();) {
        const QString row = it.next().captured(1);
        auto cell = [&row](const char* cls) {
            return elementText(row, QStringLiteral("<td class=\"%1\">").arg(QString::fromLatin1(cls)),
                               QStringLiteral("td"));
        };
        rows.push_back({cell("code"), cell("libelle"), cell("achat"), cell("vente")});
    }
    return rows;
}

// The rows the customers must see, read from the rates database on its own connection: in the order
// of id, without the currencies the office never shows, prices as the boards print them.
std::vector<ShownRow> expectedRows(Database& db) {
    const QStringList hidden = {QStringLiteral("NOK"), QStringLiteral("SEK"), QStringLiteral("DKK"),
                                QStringLiteral("TPE"), QStringLiteral("MAD"), QStringLiteral("GIP")};
    std::vector<ShownRow> rows;
    auto rs = db.openRecordset(
        QStringLiteral("select devise, nom_dev, Prix_Achat, Prix_Vente from cours order by id"));
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = rs->value(0).toText().trimmed().toUpper();
        if (code.isEmpty() || hidden.contains(code)) continue;
        auto price = [&](int i) {
            return rs->value(i).toMoney().value_or(Money()).format(3, QLatin1Char(','));
        };
        rows.push_back({code, rs->value(1).toText(), price(2), price(3)});
    }
    return rows;
}

class PageInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsSet("TAVORIN_NO_BROWSER")) GTEST_SKIP() << "TAVORIN_NO_BROWSER is set";
        for (const char* name : {"chromium", "chromium-browser"}) {
            chromium = QStandardPaths::findExecutable(QString::fromLatin1(name));
            if (!chromium.isEmpty()) break;
        }
        // Not a skip: without the browser the page would go unchecked.
        ASSERT_FALSE(chromium.isEmpty())
            << "chromium is not installed (scripts/install-packages installs it)";
        office.writeStandardConfig(9, QStringLiteral("N"));
        office.writeSite(QStringLiteral("kiosk_browser=none\n"));
    }

    // Starts the kiosk as the program does; true when the page was written.
    bool startKiosk() {
        AppContext& ctx = office.newContext();
        if (startUp(ctx).kind != StartDecision::Kind::Kiosk) return false;
        return runKioskStart(ctx, [] {}) == 0;
    }

    // The document of the written page once its script has run for `ms` of virtual time.
    QString renderedPage(int ms = 5000) {
        QTemporaryDir profile;
        QProcess browser;
        browser.setStandardErrorFile(QProcess::nullDevice());
        browser.start(chromium,
                      {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                       QStringLiteral("--disable-gpu"), QStringLiteral("--disable-background-networking"),
                       QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                       QStringLiteral("--no-first-run"), QStringLiteral("--user-data-dir=") + profile.path(),
                       QStringLiteral("--virtual-time-budget=%1").arg(ms), QStringLiteral("--dump-dom"),
                       QUrl::fromLocalFile(kioskFile(office, QStringLiteral("index.html"))).toString()});
        if (!browser.waitForFinished(120000)) {
            browser.kill();
            browser.waitForFinished();
            ADD_FAILURE() << "chromium did not finish";
            return {};
        }
        EXPECT_EQ(browser.exitCode(), 0);
        return QString::fromUtf8(browser.readAllStandardOutput());
    }

    OfficeFixture office;
    QString chromium;
};

TEST_F(PageInBrowser, TheDemoPageShowsEveryRateRowWithItsPrices) {
    ASSERT_TRUE(installKioskDemoFiles(office.drives).error.isEmpty());
    {
        // A name that would break a careless page, and prices that round at the third decimal.
        auto param = office.openParam();
        param->execute(QStringLiteral("update cours set nom_dev=? where devise='EUR'"),
                       {QStringLiteral("EURO <b>\"zone\"</b>\t& </script> l'été")});
        param->execute(QStringLiteral("update cours set Prix_Achat=?, Prix_Vente=? where devise='USD'"),
                       {Money::fromRaw(92105), Money::fromRaw(5)});
        param->execute(QStringLiteral("update cours set Prix_Achat=NULL where devise='CHF'"));
        // The page's "updated" time is the time of the oldest rate.
        param->execute(QStringLiteral("update cours_source set time='2026-12-13T17:30:00'"));
        param->execute(QStringLiteral("update cours_source set time='2026-12-12T08:05:00' where devise='USD'"));
    }
    ASSERT_TRUE(startKiosk()) << office.dialogs.log().join(QLatin1Char('\n')).toStdString();

    const QString dom = renderedPage();
    const std::vector<ShownRow> expected = expectedRows(*office.openParam());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(shownRows(dom), expected);

    EXPECT_EQ(elementText(dom, QStringLiteral("<title>"), QStringLiteral("title")),
              QStringLiteral("BUREAU TEST"));
    EXPECT_EQ(elementText(dom, QStringLiteral("<h1 id=\"office\">"), QStringLiteral("h1")),
              QStringLiteral("BUREAU TEST"));
    EXPECT_EQ(elementText(dom, QStringLiteral("<strong id=\"generated\">"), QStringLiteral("strong")),
              QStringLiteral("12/12/2026 08:05:00"));
    EXPECT_TRUE(dom.contains(QStringLiteral("<section class=\"media\" id=\"media\"><img")))
        << "the playlist shows its first picture";
}

TEST_F(PageInBrowser, ThePlaylistMovesToTheNextPictureAfterAFewSeconds) {
    ASSERT_TRUE(installKioskDemoFiles(office.drives).error.isEmpty());
    const QStringList pictures =
        QDir(kioskFile(office, QStringLiteral("media"))).entryList(QDir::Files, QDir::Name);
    ASSERT_GE(pictures.size(), 2);
    ASSERT_TRUE(startKiosk()) << office.dialogs.log().join(QLatin1Char('\n')).toStdString();
    const QString shown =
        QStringLiteral("<section class=\"media\" id=\"media\"><img alt=\"\" src=\"media/%1\">");
    EXPECT_TRUE(renderedPage(1000).contains(shown.arg(pictures[0])));
    EXPECT_TRUE(renderedPage(9000).contains(shown.arg(pictures[1])));
}

// A bilingual office's page: each name beside its Arabic, marked as Arabic written right to left, and
// the headings likewise; the French stays first.
TEST_F(PageInBrowser, ABilingualOfficeShowsTheArabicNamesMarkedRightToLeft) {
    ASSERT_TRUE(installKioskDemoFiles(office.drives).error.isEmpty());
    office.writeSite(QStringLiteral("kiosk_browser=none\nboard_languages=fr,ar\n"));
    ASSERT_TRUE(startKiosk()) << office.dialogs.log().join(QLatin1Char('\n')).toStdString();
    const QString dom = renderedPage();
    const QString arabic = QStringLiteral("<span class=\"ar\" lang=\"ar\" dir=\"rtl\">%1</span>");
    const QRegularExpression eur(QStringLiteral("<tr class=\"rate\" data-devise=\"EUR\">.*?<td class=\"libelle\">"
                                                "([^<]*)(<span[^>]*>[^<]*</span>)</td>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = eur.match(dom);
    QFile written(kioskFile(office, QStringLiteral("index.html")));
    written.open(QIODevice::ReadOnly);
    const QByteArray page = written.readAll();
    ASSERT_TRUE(m.hasMatch()) << page.mid(page.indexOf("rates-data"), 600).toStdString();
    EXPECT_FALSE(m.captured(1).isEmpty()) << "the French name first";
    EXPECT_EQ(m.captured(2), arabic.arg(QStringLiteral("يورو")));
    EXPECT_TRUE(dom.contains(arabic.arg(QStringLiteral("الشراء")))) << "the buying heading in Arabic";
    EXPECT_TRUE(dom.contains(QStringLiteral("<html lang=\"fr\">"))) << "the page itself stays French";
}

} // namespace
} // namespace tavorin::test
