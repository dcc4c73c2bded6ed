/*
 * Lays a report's HTML out with QTextDocument, then prints it on the default printer or, when
 * there is none, writes it as an A4 PDF at the job's local path. The printer lookup is injected at
 * construction, and render serves printing, the PDF and the preview alike. print returns Failed
 * with a French message when the printer ends in an error state, the PDF's folder cannot be made,
 * or the PDF is empty.
 */
#include "ui/QtReportOutput.h"

#include "ui/ReportPreview.h"

#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

namespace tavorin {

// An empty lookup becomes QPrinterInfo::defaultPrinter, so defaultPrinter_ can always be called.
QtReportOutput::QtReportOutput(QWidget* parent, PrinterLookup defaultPrinter)
    : parent_(parent), defaultPrinter_(defaultPrinter ? std::move(defaultPrinter)
                                                      : PrinterLookup(QPrinterInfo::defaultPrinter)) {}

void QtReportOutput::render(const QString& html, QPrinter& printer) {
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);
}

PrintOutcome QtReportOutput::print(const ReportJob& job) {
    const QPrinterInfo printerInfo = defaultPrinter_();
    if (!printerInfo.isNull()) {
        QPrinter printer(printerInfo, QPrinter::HighResolution);
        printer.setDocName(job.documentName);
        printer.setCopyCount(1);
        render(job.html, printer);
        // Printed only means the printer reported no error once rendering ended; no pages are
        // counted.
        if (printer.printerState() == QPrinter::Error)
            return {PrintOutcome::Kind::Failed,
                    QStringLiteral("l'imprimante %1 n'a pas accepté l'état").arg(printerInfo.printerName())};
        return {PrintOutcome::Kind::Printed, QString()};
    }
    const QString folder = QFileInfo(job.pdfLocalPath).path();
    if (!QDir().mkpath(folder))
        return {PrintOutcome::Kind::Failed, QStringLiteral("le dossier %1 n'a pas pu être créé").arg(folder)};
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(job.pdfLocalPath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(job.documentName);
    printer.setCreator(QStringLiteral("Tavorin"));
    render(job.html, printer);
    // A missing or empty file also counts as failure, even when the printer state shows no error.
    if (printer.printerState() == QPrinter::Error || QFileInfo(job.pdfLocalPath).size() == 0)
        return {PrintOutcome::Kind::Failed, QStringLiteral("le fichier %1 n'a pas pu être écrit")
                                                .arg(QDir::toNativeSeparators(job.pdfLocalPath))};
    return {PrintOutcome::Kind::SavedAsPdf, QString()};
}

void QtReportOutput::preview(const ReportJob& job, const QString& caption) {
    ReportPreview window(job, caption, parent_);
    window.exec();
}

} // namespace tavorin
