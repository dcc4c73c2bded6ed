#pragma once

#include "platform/ReportOutput.h"

#include <QPrinterInfo>

#include <functional>

class QPrinter;
class QWidget;

namespace tavorin {

// The rate windows' reports with Qt: laid out by QTextDocument, printed on the system's default
// printer (or, where there is none, written as a PDF) and previewed in a modal window.
class QtReportOutput final : public ReportOutput {
public:
    // Which printer is the default one; the system's unless a test says otherwise.
    using PrinterLookup = std::function<QPrinterInfo()>;

    explicit QtReportOutput(QWidget* parent = nullptr, PrinterLookup defaultPrinter = {});

    PrintOutcome print(const ReportJob& job) override;
    void preview(const ReportJob& job, const QString& caption) override;

    // The report laid out on the printer's pages.
    static void render(const QString& html, QPrinter& printer);

private:
    QWidget* parent_;
    PrinterLookup defaultPrinter_;
};

} // namespace tavorin
