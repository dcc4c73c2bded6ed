// The rate windows' reports on paper and on screen, offscreen: a print without a printer becomes a PDF
// that holds every currency, and the preview window shows the report in its own caption.
#include "ratesheet/OutputsTestSupport.h"

#include "ratesheet/RatePrint.h"
#include "startup/OfficeSetup.h"
#include "startup/ReportFiles.h"
#include "startup/StandardCurrencies.h"
#include "ui/FontSetup.h"
#include "ui/QtReportOutput.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// An office with the shipped report files, on a machine without a printer.
struct ReportOffice : OutputOffice {
    explicit ReportOffice(SheetWindow window) : OutputOffice(Edition::Velmora, window) {
        installFontSubstitutes();
        SetupReport installed;
        installReportFiles(office.drives, installed);
        EXPECT_TRUE(installed.error.isEmpty()) << installed.error.toStdString();
    }
    QtReportOutput output{nullptr, [] { return QPrinterInfo(); }};
};

// Where REPORT_SCREENSHOTS asks for them, the pictures of what the staff see.
void keep(const QString& name, const std::function<bool(const QString&)>& save) {
    const QString folder = qEnvironmentVariable("REPORT_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(save(folder + QLatin1Char('/') + name)) << name.toStdString();
    }
}

QString pdfText(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000)) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

TEST(ReportPrinting, WithoutAPrinterTheClientsPrintIsAPdfWithEveryCurrency) {
    ReportOffice o(SheetWindow::Dirham);
    o.office.dialogs.queueAnswer(Answer::Yes);
    printRates(o.ctx(), SheetWindow::Dirham, o.output);

    const QString pdf = QStringLiteral("C:\\tavorin\\etats\\courschange-20261214-090000.pdf");
    ASSERT_EQ(o.office.dialogs.messages().size(), 2u)
        << o.office.dialogs.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        o.office.dialogs.messages()[1].text,
        QStringLiteral("Aucune imprimante n'est installée : l'état a été enregistré dans le fichier %1.")
            .arg(pdf));
    QFile file(o.local(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    keep(QStringLiteral("courschange.pdf"), [&](const QString& to) {
        QFile::remove(to);
        return file.copy(to);
    });

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString text = pdfText(o.local(pdf));
    EXPECT_TRUE(text.contains(QLatin1String("BUREAU TEST"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("14/12/2026"))) << text.toStdString();
    const OfficeFormats& formats = o.ctx().formats;
    for (const CurrencySeed& c : dirhamCurrencies()) {
        if (c.devise == QLatin1String("MAD")) continue;
        const QString label = quotedPerHundred(c.devise) ? QStringLiteral("100 ") + c.devise : c.devise;
        // One line of the table: the label, then the client's buying and selling prices.
        const QRegularExpression line(QStringLiteral("(^|\\n)\\s*%1\\s+%2\\s+%3\\s*(\\n|$)")
                                          .arg(QRegularExpression::escape(label),
                                               QRegularExpression::escape(formats.money3(c.buy)),
                                               QRegularExpression::escape(formats.money3(c.sell))));
        EXPECT_TRUE(line.match(text).hasMatch()) << label.toStdString() << " in\n" << text.toStdString();
    }
}

// The previews: the dirham window's office view (answer No) and the dinar window's purchase slip, each
// in its captioned window, maximised, with the report's pages in it.
TEST(ReportPrinting, ThePreviewsShowTheReportInTheirCaptionedWindows) {
    const struct {
        SheetWindow window;
        QString caption;
        const char* picture;
    } cases[] = {
        {SheetWindow::Dirham, QStringLiteral("OBRAVEN / Visualisation de l'état/ cours de change"),
         "courschanged-preview.png"},
        {SheetWindow::Dinar, QStringLiteral("OBRAVEN / Visualisation de l'état/ Bordereau d'Achat "),
         "bordereau-preview.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        ReportOffice o(c.window);
        o.office.dialogs.queueAnswer(Answer::No);
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (auto* window = dynamic_cast<ReportPreview*>(shown)) {
                inspected = true;
                EXPECT_EQ(window->windowTitle(), c.caption);
                EXPECT_TRUE(window->isModal());
                EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
                auto* pages = window->findChild<QPrintPreviewWidget*>();
                EXPECT_TRUE(pages && pages->isVisible());
                EXPECT_GE(pages ? pages->pageCount() : 0, 1);
                keep(QString::fromLatin1(c.picture),
                     [&](const QString& to) { return window->grab().save(to, "PNG"); });
            }
            if (shown) shown->close(); // whatever it is, the test goes on
        });
        printRates(o.ctx(), c.window, o.output);
        EXPECT_TRUE(inspected) << "no preview window";
        EXPECT_EQ(o.office.dialogs.messages().size(), c.window == SheetWindow::Dirham ? 1u : 0u)
            << "only the dirham window asks";
    }
}

} // namespace
} // namespace tavorin::test
