#pragma once

namespace tavorin {

struct AppContext;
class PictureStore;
class QtDialogs;

// The views of every window the staff can open (the display settings, both rate management windows),
// registered in one place so that each way into the program finds them all.
void registerStaffViews(QtDialogs& dialogs, PictureStore& pictures, const AppContext& ctx);

} // namespace tavorin
