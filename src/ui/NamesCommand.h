#pragma once

#include "startup/Edition.h"

namespace tavorin {

class DriveMap;
struct CommandLine;

// `names`: every currency of the office's parameter database (that of the configured layout) with its
// French and Arabic names, one line each: CODE, TAB, French, TAB, Arabic.
// `names CODE TEXT`: sets the Arabic name a bilingual board shows for CODE (an empty TEXT shows none).
// Returns the exit status: 0 done, 1 the office or the code not found, 2 a bad command line.
int runNamesCommand(Edition edition, const CommandLine& cl, const DriveMap& drives);

} // namespace tavorin
