#pragma once

namespace tavorin {

// Qt's own words (the buttons Oui/Non/Annuler, the colour and file dialogs) in French, as the rest of
// the program, from Qt's translations on this machine. Returns false when they are not installed: the
// program then goes on with Qt's English.
bool installQtFrench();

} // namespace tavorin
