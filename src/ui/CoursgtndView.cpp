/*
 * Ties two of the dinar rate window's buttons, by control name, to Coursgtnd's load and import
 * calls, and registers the view under "coursgtnd".
 */
#include "ui/CoursgtndView.h"

namespace tavorin {

CoursgtndView::CoursgtndView(Coursgtnd& window, PictureStore& pictures, QWidget* parent)
    : RateWindowView(window, pictures, parent,
                     {{QStringLiteral("Command12"), [&window] { window.loadBct(); }},
                      {QStringLiteral("Command5"), [&window] { window.importBct(); }}}) {}

void registerCoursgtndView(QtDialogs& dialogs, PictureStore& pictures) {
    registerRateWindowView<CoursgtndView, Coursgtnd>(dialogs, pictures, QStringLiteral("coursgtnd"));
}

} // namespace tavorin
