#pragma once

#include <QDateTime>
#include <QString>

namespace tavorin {

struct AppContext;

// The generation time as the page shows it: 05/09/2025 14:03:07.
QString generationText(const QDateTime& at);

// Writes C:\tavorin\AffichageCours\index.html from modele_cours.html beside it and opens it in the
// browser. The placeholders are replaced at every occurrence, in this order, each over the whole text:
//   __BUREAU_TITRE__, __BUREAU_HTML__   the office name (configuration line 1), HTML-escaped
//   __GENERATION_HTML__                 the time of generation, HTML-escaped
//   __COURSES_JSON__                    the rates of the back-office handle (BuildRatesJson)
//   __MEDIA_JSON__                      the media folder's playlist (BuildMediaJson)
// Creates the kiosk folder and its media folder first. Throws KioskError (no template, folders or page
// that cannot be made, no rates database open, a browser that cannot start) or DbError.
void GenerateKioskPage(AppContext& ctx);

} // namespace tavorin
