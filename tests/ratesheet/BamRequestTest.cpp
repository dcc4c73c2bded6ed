// The settings of Bank Al-Maghrib's exports: keys and blocks become part of the address, so only
// 32 hexadecimal digits are taken.
#include "RateTestSupport.h"

#include "ratesheet/BamRequest.h"
#include "startup/SiteSettings.h"

namespace tavorin {
namespace {

// Pairs the text of a site.ini with the name of the setting that the problem message must cite.
struct KeyCase {
    const char* site;
    const char* problemNames; // the setting the staff are sent to; empty when there is none
};

// The cases cover a missing key, an empty key and an exact 32-digit key of mixed case. They also
// cover keys of 31 and 33 digits, a non-hex "G", and a path-like "/../" of the right length. The
// last case is a valid key with a block carrying "?date=", which is reported under the block's
// name.
TEST(BamRequest, KeysAndBlocksAreThirtyTwoHexadecimalDigits) {
    const KeyCase cases[] = {
        {"", "bam_banknote_key"}, // the banknote key has no default
        {"bam_banknote_key=", "bam_banknote_key"},
        {"bam_banknote_key=0123456789abcdef0123456789ABCDEF", ""},
        {"bam_banknote_key=0123456789abcdef0123456789ABCDE", "bam_banknote_key"},
        {"bam_banknote_key=0123456789abcdef0123456789ABCDEF0", "bam_banknote_key"},
        {"bam_banknote_key=0123456789abcdef0123456789ABCDEG", "bam_banknote_key"},
        {"bam_banknote_key=0123456789abcdef/../456789ABCDEF", "bam_banknote_key"},
        {"bam_banknote_key=0123456789abcdef0123456789ABCDEF\nbam_banknote_block=x?date=1",
         "bam_banknote_block"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.site);
        const std::optional<QString> problem =
            bamExportProblem(bamBanknoteExport(SiteSettings::parse(QString::fromUtf8(c.site))));
        // An empty problemNames (its first character is '\0') means the settings must give no
        // problem at all.
        if (!*c.problemNames) {
            EXPECT_EQ(problem, std::nullopt);
            continue;
        }
        // This is ASSERT rather than EXPECT because the next lines dereference the optional.
        ASSERT_TRUE(problem.has_value());
        EXPECT_TRUE(problem->contains(QLatin1String(c.problemNames))) << problem->toStdString();
        // Every rejection must also point the staff to site.ini, besides naming the setting.
        EXPECT_TRUE(problem->contains(QLatin1String("site.ini"))) << problem->toStdString();
    }
}

// Settings parsed from a null QString still give a valid reference export. In the address, the key
// and block follow the site as path segments. The date is dd/MM/yyyy with each slash encoded as
// %2F, and the block is repeated as the query's block value.
TEST(BamRequest, TheReferenceExportHasItsKeyAndBlockByDefault) {
    const BamExport reference = bamReferenceExport(SiteSettings::parse(QString()));
    EXPECT_EQ(bamExportProblem(reference), std::nullopt);
    EXPECT_EQ(bamUrl(QStringLiteral("http://www.bkam.ma/"), reference, QDate(2024, 3, 5)),
              QStringLiteral("http://www.bkam.ma/export/blockcsv/4550/5312b6def4ad0a94c5a992522868ac0a/"
                             "cc51b5ce6878a3dc655dae26c47fddf8?date=05%2F03%2F2024&block="
                             "cc51b5ce6878a3dc655dae26c47fddf8"));
}

// The folder depends on the edition: C:\QVAD for Velmora, C:\tavorin for Quenlo. The name is CBBET
// followed by ddMMyyyy, so 5 March 2024 gives CBBET05032024.csv.
TEST(BamRequest, EachBuildDownloadsIntoItsOwnFolder) {
    EXPECT_EQ(bamFilePath(Edition::Velmora, QDate(2024, 3, 15)),
              QStringLiteral("C:\\QVAD\\CBBET15032024.csv"));
    EXPECT_EQ(bamFilePath(Edition::Quenlo, QDate(2024, 3, 5)),
              QStringLiteral("C:\\tavorin\\CBBET05032024.csv"));
}

} // namespace
} // namespace tavorin
