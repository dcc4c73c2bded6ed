/*
 * Registers the staff windows' views with the dialogs: the two rate views through their own
 * registration, and Form2 under its name, opened as a modal Form2View that is told whether the
 * edition is Velmora.
 */
#include "ui/StaffViews.h"

#include "settings/Form2.h"
#include "startup/AppContext.h"
#include "ui/CoursgmView.h"
#include "ui/CoursgtndView.h"
#include "ui/Form2View.h"
#include "ui/QtDialogs.h"

namespace tavorin {

void registerStaffViews(QtDialogs& dialogs, PictureStore& pictures, const AppContext& ctx) {
    registerCoursgmView(dialogs, pictures);
    registerCoursgtndView(dialogs, pictures);
    const bool fullBuild = ctx.edition == Edition::Velmora;
    dialogs.registerView(QStringLiteral("Form2"), [fullBuild](ModalWindow& window, QWidget* parent) {
        Form2View view(static_cast<Form2&>(window), fullBuild, parent);
        view.exec();
    });
}

} // namespace tavorin
