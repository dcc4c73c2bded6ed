#pragma once

#include "platform/Form.h"

namespace tavorin {

// The Arabic beside the French on a board's table (site key board_languages=fr,ar). Every name label
// DESC(1..15) gets a partner DESCAR(row), every heading X(0) a partner XAR(0) (and XAR(16), its shadow,
// where the French heading shows one), drawn in an Arabic face, right-aligned: shaped and ordered right
// to left by the view.
//
// Where the name column is wide (the landscape boards), each row shows both names at once, the French
// on the left of the column and the Arabic on its right; headings that are tall enough show the French
// over the Arabic. Elsewhere the two share one box and take turns (alternate()).
namespace bilingual {

// The Arabic face of the partners (Debian's fonts-hosny-amiri).
inline const QString arabicFace = QStringLiteral("Amiri");

struct Fit {
    bool namesSideBySide = false;   // rows: both names at once
    bool headingsStacked = false;   // headings: French over Arabic
    bool alternates() const { return !namesSideBySide || !headingsStacked; }
};

// The partner's name: "DESC" -> "DESCAR".
QString partnerName(const QString& frenchName);

// Adds the partners to a designed form, turns English headings into French and returns how the two
// languages share the table.
Fit addArabicPartners(Form& form);

// The Arabic heading of a column ("DEV", "DESC", "ACHAT", "VENTE").
QString arabicHeading(const QString& column);

// Where the languages take turns, shows the Arabic (true) or the French. A row whose Arabic name is
// empty keeps its French.
void alternate(Form& form, const Fit& fit, bool arabic);

} // namespace bilingual

} // namespace tavorin
