#pragma once

#include "startup/OfficeSetup.h"

namespace tavorin {

class DriveMap;

// The page template shipped with the program, written to C:\tavorin\AffichageCours\modele_cours.html
// when there is none (an office's own template is kept), and the empty media folder. The program
// folder C:\tavorin must exist.
SetupReport installKioskFiles(const DriveMap& drives);

// installKioskFiles, plus the demo office's pictures in the media folder (files already there are
// kept).
SetupReport installKioskDemoFiles(const DriveMap& drives);

} // namespace tavorin
