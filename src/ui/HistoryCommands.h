#pragma once

#include "startup/Edition.h"

namespace tavorin {

class DriveMap;
struct CommandLine;

// `history [--from dd/MM/yyyy] [--to dd/MM/yyyy] [--csv FILE]`: the price changes of the office's
// parameter database on standard output, or as CSV in FILE.
// `print --date dd/MM/yyyy`: the customers' rate sheet of that day as a PDF, whose path goes to
// standard output. Both return the exit status.
int runHistoryCommand(Edition edition, const CommandLine& cl, const DriveMap& drives);

} // namespace tavorin
