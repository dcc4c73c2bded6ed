// The dinar window's outputs reach the dinar office's own: its board file, its preview, its grid.
#include "CoursgtndTestSupport.h"

#include "platform/ScriptedReportOutput.h"
#include "ratesheet/RatePrint.h"
#include "startup/OfficeSetup.h"
#include "startup/ReportFiles.h"

#include <QFile>

namespace tavorin::test {
namespace {

// The prices are set before start() so the window loads them.
TEST(CoursgtndOutputs, BoardFilePreviewAndCopyAreTheDinarOnes) {
    CoursgtndOffice o(Edition::Velmora);
    o.setColumn("EUR", "Prix_Achat", amount("3,402"));
    o.setColumn("EUR", "Prix_Vente", amount("3,468"));
    o.start();

    // sendToBoard writes one line per currency except the dinar, 17 in all, each as code:buy:sell
    // with a dot as the decimal sign.
    o.w().sendToBoard();
    QFile board(o.office.drives.resolve(QStringLiteral("C:\\cours.ini")));
    ASSERT_TRUE(board.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLatin1(board.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 17) << "every currency but the dinar";
    EXPECT_TRUE(lines.contains(QStringLiteral("EUR:3.402:3.468")));

    SetupReport installed;
    // The report files are installed on the test drives first so that print finds them.
    installReportFiles(o.office.drives, installed);
    ScriptedReportOutput output;
    o.w().print(output);
    ASSERT_EQ(output.shown().size(), 1u);
    // Printing goes straight to the preview, under the dinar sheet's caption.
    EXPECT_EQ(output.shown()[0].way, ScriptedReportOutput::Shown::Way::Previewed) << "asked nothing first";
    EXPECT_EQ(output.shown()[0].caption, previewCaption(SheetWindow::Dinar));

    o.w().copyGrid();
    const QStringList copied = o.office.dialogs.clipboardText().split(QStringLiteral("\r\n"));
    ASSERT_FALSE(copied.isEmpty());
    EXPECT_TRUE(copied[0].startsWith(QStringLiteral("Devise\tAchat Client\t")));
    EXPECT_TRUE(copied[0].endsWith(QStringLiteral("Vente intermédiaire\tRéserve\t")));
    // The clipboard text ends in CRLF, so splitting without skipping empty parts leaves a last
    // empty piece: 1 header line + 17 rows + 1.
    EXPECT_EQ(copied.size(), 1 + 17 + 1) << "the headers, each currency, the empty end";
}

} // namespace
} // namespace tavorin::test
