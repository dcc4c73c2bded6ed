#pragma once

#include <QJsonObject>

namespace tavorin {

class Form;

// The form model as JSON: every control under its key ("DEV(1)") with its properties, and every
// timer with its interval and enabled flag, in one "controls" object.
QJsonObject formControlsToJson(const Form& form);

} // namespace tavorin
