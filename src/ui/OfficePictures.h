#pragma once

#include <QStringList>

namespace tavorin {

class DriveMap;

// Draws a new office's pictures that do not exist yet: a small and a large flag for every
// currency (from the national flags stored in the program), the large folder's BACK00.jpg and the
// office logo. Returns the system paths written; `error` gets the first failure.
QStringList drawOfficePictures(const DriveMap& drives, QString* error);

} // namespace tavorin
