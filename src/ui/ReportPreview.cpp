#include "ui/ReportPreview.h"

#include "ui/QtReportOutput.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QScreen>
#include <QVBoxLayout>

namespace tavorin {

ReportPreview::ReportPreview(const ReportJob& job, const QString& caption, QWidget* parent)
    : QDialog(parent), printer_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setDocName(job.documentName);

    // The preview, with its own toolbar, as the whole content of this window rather than a window of
    // its own.
    preview_ = new QPrintPreviewDialog(&printer_, this);
    preview_->setWindowFlags(Qt::Widget); // a dialog made with no window type would still be a window
    const QString html = job.html;
    connect(preview_, &QPrintPreviewDialog::paintRequested, this,
            [html](QPrinter* printer) { QtReportOutput::render(html, *printer); });
    // Esc in the preview, or its own closing, closes the window.
    connect(preview_, &QDialog::finished, this, &QDialog::done);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_);
    preview_->show();

    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

} // namespace tavorin
