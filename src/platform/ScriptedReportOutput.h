#pragma once

#include "platform/ReportOutput.h"

#include <deque>
#include <vector>

namespace tavorin {

// Reports kept instead of printed or shown. Each print takes the next queued outcome, or "printed".
class ScriptedReportOutput final : public ReportOutput {
public:
    struct Shown {
        enum class Way { Printed, Previewed };
        Way way;
        ReportJob job;
        QString caption; // of a preview
    };

    void queueOutcome(PrintOutcome outcome) { outcomes_.push_back(std::move(outcome)); }
    const std::vector<Shown>& shown() const { return shown_; }

    PrintOutcome print(const ReportJob& job) override;
    void preview(const ReportJob& job, const QString& caption) override;

private:
    std::deque<PrintOutcome> outcomes_;
    std::vector<Shown> shown_;
};

} // namespace tavorin
