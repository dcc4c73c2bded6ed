/*
 * Records every print and preview in shown_, in call order. print answers with the next queued
 * outcome, or Printed once none are left.
 */
#include "platform/ScriptedReportOutput.h"

namespace tavorin {

PrintOutcome ScriptedReportOutput::print(const ReportJob& job) {
    shown_.push_back({Shown::Way::Printed, job, QString()});
    if (outcomes_.empty()) return {PrintOutcome::Kind::Printed, QString()};
    PrintOutcome next = std::move(outcomes_.front());
    outcomes_.pop_front();
    return next;
}

void ScriptedReportOutput::preview(const ReportJob& job, const QString& caption) {
    shown_.push_back({Shown::Way::Previewed, job, caption});
}

} // namespace tavorin
