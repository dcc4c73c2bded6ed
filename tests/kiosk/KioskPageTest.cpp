// Writing the kiosk page from its template.
#include "kiosk/KioskPage.h"

#include "KioskTestSupport.h"
#include "kiosk/KioskError.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace tavorin::test {
namespace {

// An office whose kiosk starts no browser and reads its rates from one small database.
class KioskPage : public ::testing::Test {
protected:
    // Builds a rates file holding one row with the lower-case code 'eur' and installs it as the
    // context's back-office database, so GenerateKioskPage reads its rates from this file and not
    // from the office's own data.
    void SetUp() override {
        office.writeSite(QStringLiteral("kiosk_browser=none\n"));
        // Creates the context that ctx() returns, which must exist before the rates database can
        // be put into its handles.
        office.newContext();
        auto rates = createDatabase(office.root.file(QStringLiteral("rates.mdb")));
        // The insert and update below need the tables that schema::ensure creates, cours and
        // cours_source among them.
        schema::ensure(*rates);
        // The code is stored in lower case while eurJson expects "EUR", so every test that
        // compares against eurJson also shows the code being upper-cased.
        rates->execute(
            QStringLiteral("insert into cours (devise, nom_dev, Prix_Achat, Prix_Vente, id) values "
                           "('eur', 'EURO', ?, ?, 1)"),
            {Money::fromDouble(10.9), Money::fromDouble(11.2)});
        // The page's "updated" time is the rates' time, not the clock's.
        rates->execute(QStringLiteral("update cours_source set time='2026-12-13T17:30:00'"));
        // replaceBackOffice takes the unique_ptr by move, so `rates` is empty after this line and
        // must not be used.
        ctx().handles.replaceBackOffice(std::move(rates));
    }
    AppContext& ctx() { return office.ctx(); }

    OfficeFixture office;
    // The rates array expected for the single row from SetUp: the code is upper-cased, and 10.9
    // and 11.2 are printed with four decimals and a point.
    const QString eurJson =
        QStringLiteral("[{\"devise\":\"EUR\",\"libelle\":\"EURO\",\"achat\":10.9000,\"vente\":11.2000}]");
};

// On a first run the kiosk folder does not exist. Generation creates it and its media subfolder,
// then throws for the missing template, and it never writes index.html.
TEST_F(KioskPage, AFirstRunMakesTheFoldersThenReportsTheMissingTemplate) {
    ASSERT_FALSE(QFileInfo::exists(kioskFile(office, QString())));
    try {
        GenerateKioskPage(ctx());
        FAIL() << "no error";
    } catch (const KioskError& e) {
        // The error number is compared as an unsigned 32-bit value, so the test does not depend on
        // the signed type that number() returns.
        EXPECT_EQ(std::uint32_t(e.number()), 0x80040834u);
        // The message names the office's configured Windows-style path, not the real path below
        // the temporary root.
        EXPECT_EQ(
            e.description(),
            QStringLiteral("Le modèle est introuvable : C:\\tavorin\\AffichageCours\\modele_cours.html"));
    }
    EXPECT_TRUE(QFileInfo(kioskFile(office, QString())).isDir());
    const QDir media(kioskFile(office, QStringLiteral("media")));
    EXPECT_TRUE(media.exists());
    EXPECT_TRUE(media.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(kioskFile(office, QStringLiteral("index.html"))));
}

// Removing the program folder leaves the kiosk folder with no parent. Generation must then throw
// PathNotFound rather than create the whole chain, and nothing may be left behind.
TEST_F(KioskPage, WithoutTheProgramFolderNothingIsMade) {
    ASSERT_TRUE(QDir(office.root.file(QStringLiteral("tavorin"))).removeRecursively());
    try {
        GenerateKioskPage(ctx());
        FAIL() << "no error";
    } catch (const KioskError& e) {
        EXPECT_EQ(e.number(), kioskerr::PathNotFound);
        EXPECT_TRUE(e.description().endsWith(QStringLiteral("C:\\tavorin\\AffichageCours")));
    }
    EXPECT_FALSE(QFileInfo::exists(office.root.file(QStringLiteral("tavorin"))));
}

// The template uses placeholders in text, in an attribute and in a script, and repeats two of
// them. It also holds a lower-case form and a truncated form that must stay literally, so
// placeholders match only exactly and with their case.
TEST_F(KioskPage, EveryPlaceholderIsReplacedAtEveryOccurrence) {
    // One file in media gives the media array exactly one image entry, whose path is relative to
    // the page.
    office.root.write(QStringLiteral("tavorin/AffichageCours/media/a.png"), "png");
    writeKioskTemplate(office,
                       "<title>__BUREAU_TITRE__</title><h1 title=\"__BUREAU_HTML__\">__BUREAU_HTML__</h1>"
                       "<p>__GENERATION_HTML__</p><script>var c=__COURSES_JSON__;var m=__MEDIA_JSON__;"
                       "var n=__MEDIA_JSON__;</script>__bureau_html__ __MEDIA_JSON_");
    // The name holds &, a double quote and an apostrophe, so each escaped form shows in the title,
    // the attribute and the text alike.
    ctx().settings.officeName = QStringLiteral("A & B \"l'Atlas\"");
    GenerateKioskPage(ctx());

    // Worked example: A & B "l'Atlas" becomes A &amp; B &quot;l&#39;Atlas&quot;.
    const QString office_ = QStringLiteral("A &amp; B &quot;l&#39;Atlas&quot;");
    const QString media = QStringLiteral("[{\"src\":\"media/a.png\",\"type\":\"image\"}]");
    // __GENERATION_HTML__ is filled from the time SetUp wrote into cours_source, as day/month/year
    // on a 24-hour clock, and not from the current clock.
    const QString expected = QStringLiteral("<title>") + office_ + QStringLiteral("</title><h1 title=\"") +
                             office_ + QStringLiteral("\">") + office_ +
                             QStringLiteral("</h1><p>13/12/2026 17:30:00</p><script>var c=") + eurJson +
                             QStringLiteral(";var m=") + media + QStringLiteral(";var n=") + media +
                             QStringLiteral(";</script>__bureau_html__ __MEDIA_JSON_");
    // Every written page starts with one UTF-8 byte-order mark.
    EXPECT_EQ(writtenPage(office), kUtf8Mark + expected.toUtf8());
}

TEST_F(KioskPage, ATemplateWithoutPlaceholdersIsWrittenBackUnchanged) {
    // Mixed CRLF and LF line ends and non-ASCII letters must come back byte for byte after the
    // mark, which rules out any line-end or encoding conversion.
    const QByteArray text = "<!DOCTYPE html>\r\n<p>Cours : voir au guichet. Café, été, €.</p>\n";
    writeKioskTemplate(office, text);
    GenerateKioskPage(ctx());
    EXPECT_EQ(writtenPage(office), kUtf8Mark + text);
}

TEST_F(KioskPage, ATemplateWithItsOwnMarkGivesAPageWithOneMark) {
    // A template that already begins with the mark still gives a page with a single mark.
    writeKioskTemplate(office, kUtf8Mark + "<p>__BUREAU_HTML__</p>");
    ctx().settings.officeName = QStringLiteral("Bureau Élysée");
    GenerateKioskPage(ctx());
    EXPECT_EQ(writtenPage(office), kUtf8Mark + QStringLiteral("<p>Bureau Élysée</p>").toUtf8());
}

TEST_F(KioskPage, PlaceholdersAreFilledInTheirOrderOverTheWholeText) {
    // A value that holds a later placeholder is filled again by the later step; an earlier one is not.
    writeKioskTemplate(office, "__BUREAU_HTML__|__GENERATION_HTML__");
    // Worked example: __BUREAU_HTML__ is filled with this name. The later rates step then replaces
    // the __COURSES_JSON__ inside it, while __BUREAU_TITRE__, whose step came earlier, stays as
    // plain text.
    ctx().settings.officeName = QStringLiteral("__COURSES_JSON__ __BUREAU_TITRE__");
    GenerateKioskPage(ctx());
    EXPECT_EQ(writtenPage(office),
              kUtf8Mark + (eurJson + QStringLiteral(" __BUREAU_TITRE__|13/12/2026 17:30:00")).toUtf8());
}

// The template needs no rates, yet a missing back-office handle still makes generation throw
// ObjectNotSet before anything is written.
TEST_F(KioskPage, WithoutARatesDatabaseNothingIsWritten) {
    writeKioskTemplate(office, "<p>no placeholder</p>");
    ctx().handles.backOffice.reset();
    try {
        GenerateKioskPage(ctx());
        FAIL() << "no error";
    } catch (const KioskError& e) {
        EXPECT_EQ(e.number(), kioskerr::ObjectNotSet);
    }
    EXPECT_FALSE(QFileInfo::exists(kioskFile(office, QStringLiteral("index.html"))));
}

TEST_F(KioskPage, AReaderOfTheOldPageNeverSeesHalfTheNewOne) {
    // The reader opens the old page before generation runs. A page rewritten in place could then
    // hand it a mix of old and new bytes.
    writeKioskTemplate(office, "<p>__COURSES_JSON__</p>");
    const QByteArray oldPage = "<p>the page of the last run, still shown</p>";
    office.root.write(QStringLiteral("tavorin/AffichageCours/index.html"), oldPage);
    QFile reader(kioskFile(office, QStringLiteral("index.html")));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));

    GenerateKioskPage(ctx());
    // The new page replaced the old file as a whole: the open reader still has all of the old one.
    EXPECT_EQ(reader.readAll(), oldPage);
    EXPECT_EQ(writtenPage(office),
              kUtf8Mark + (QStringLiteral("<p>") + eurJson + QStringLiteral("</p>")).toUtf8());
}

TEST_F(KioskPage, APageThatCannotBeWrittenIsAnError) {
    writeKioskTemplate(office, "<p>x</p>");
    // A folder sitting at the page's path makes the final write fail, and generation must report
    // this as StreamWriteFailed.
    QDir().mkpath(kioskFile(office, QStringLiteral("index.html/blocked"))); // a folder where the page goes
    try {
        GenerateKioskPage(ctx());
        FAIL() << "no error";
    } catch (const KioskError& e) {
        EXPECT_EQ(e.number(), kioskerr::StreamWriteFailed);
    }
}

// The single-digit day, month, minute and second show that every field is padded to two digits.
// Midnight shows that the hour reads 00.
TEST(GenerationText, DayMonthYearAndTwentyFourHourClock) {
    EXPECT_EQ(generationText(QDateTime(QDate(2025, 9, 5), QTime(14, 3, 7))),
              QStringLiteral("05/09/2025 14:03:07"));
    EXPECT_EQ(generationText(QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0))),
              QStringLiteral("31/12/2026 00:00:00"));
}

} // namespace
} // namespace tavorin::test
