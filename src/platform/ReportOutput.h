#pragma once

#include <QString>

namespace tavorin {

// A report laid out as HTML, on its way to paper or to the screen.
struct ReportJob {
    QString html;
    QString documentName; // the name the print queue and the PDF give it
    QString pdfLocalPath; // where the report goes when the machine has no printer
};

struct PrintOutcome {
    enum class Kind {
        Printed,    // handed to the system's default printer
        SavedAsPdf, // no printer: written to the job's PDF path
        Failed,
    };
    Kind kind = Kind::Failed;
    QString reason; // Failed: why
};

// Where the rate windows' reports go: the printer or a preview window. Qt in the program; scripted
// in tests.
class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // One copy on the system's default printer; with none, a PDF at the job's path.
    virtual PrintOutcome print(const ReportJob& job) = 0;
    // The report in a modal preview window with this caption, until the staff close it.
    virtual void preview(const ReportJob& job, const QString& caption) = 0;
};

} // namespace tavorin
