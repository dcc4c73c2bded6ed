#pragma once

#include <QString>

#include <functional>

namespace tavorin {

class Journal;

// The rate windows run their handlers step by step: a step that fails is journaled as
// "`what`" with its reason and the handler goes on with the next. Returns whether the step ran to its
// end; `failure`, when given, receives the reason.
bool runStep(const Journal& journal, const QString& what, const std::function<void()>& body,
             QString* failure = nullptr);

// The reason of the exception being handled, as the journal and the staff read it.
QString currentFailure();

} // namespace tavorin
