#pragma once

#include "startup/Edition.h"

namespace tavorin {

// main() of both programs.
int runProgram(Edition edition, int argc, char** argv);

} // namespace tavorin
