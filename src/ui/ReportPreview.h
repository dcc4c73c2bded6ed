#pragma once

#include "platform/ReportOutput.h"

#include <QDialog>
#include <QPrinter>

class QPrintPreviewDialog;

namespace tavorin {

// The modal window in which a rate window shows a report: its caption, and the report in a
// print preview that fills it.
class ReportPreview final : public QDialog {
public:
    ReportPreview(const ReportJob& job, const QString& caption, QWidget* parent = nullptr);

    QPrintPreviewDialog* previewDialog() const { return preview_; }

private:
    QPrinter printer_;
    QPrintPreviewDialog* preview_;
};

} // namespace tavorin
