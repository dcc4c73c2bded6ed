/*
 * Turns a form's controls and timers into one JSON object. Each control is keyed by its key(), and
 * each timer by its name, with a chosen set of properties. A control inside a frame names the
 * frame by its key. Colours go in as qint64, so each 00BBGGRR value stays a non-negative whole
 * number.
 */
#include "platform/FormJson.h"

#include "platform/Form.h"

#include <QJsonArray>

namespace tavorin {

static QJsonObject fontJson(const FontSpec& f) {
    return {{QStringLiteral("name"), f.name},
            {QStringLiteral("size"), f.size},
            {QStringLiteral("bold"), f.bold},
            {QStringLiteral("italic"), f.italic}};
}

// Kind names are written in lower case, as readers of the JSON expect to match them.
static QString kindName(ControlKind k) {
    switch (k) {
    case ControlKind::Label: return QStringLiteral("label");
    case ControlKind::Picture: return QStringLiteral("picture");
    case ControlKind::Line: return QStringLiteral("line");
    case ControlKind::Shape: return QStringLiteral("shape");
    case ControlKind::Frame: return QStringLiteral("frame");
    }
    // Reached only by a value outside the enumerators, which then gets an empty kind.
    return {};
}

QJsonObject formControlsToJson(const Form& form) {
    QJsonObject controls;
    for (const auto& c : form.controls()) {
        QJsonObject o{{QStringLiteral("kind"), kindName(c->kind())},
                      {QStringLiteral("caption"), c->caption()},
                      {QStringLiteral("visible"), c->visible()},
                      {QStringLiteral("foreColor"), qint64(c->foreColor())},
                      {QStringLiteral("backColor"), qint64(c->backColor())},
                      {QStringLiteral("borderColor"), qint64(c->borderColor())},
                      {QStringLiteral("left"), c->left()},
                      {QStringLiteral("top"), c->top()},
                      {QStringLiteral("width"), c->width()},
                      {QStringLiteral("height"), c->height()},
                      {QStringLiteral("font"), fontJson(c->font())},
                      {QStringLiteral("picture"), c->picture()},
                      {QStringLiteral("pictureLoaded"), c->pictureLoaded()}};
        // The container is written only when there is one; top-level controls carry no container
        // entry.
        if (c->container()) o.insert(QStringLiteral("container"), c->container()->key());
        controls.insert(c->key(), o);
    }
    // Timers share the object with the controls, so a timer named like a control's key overwrites
    // that control's entry.
    for (const auto& t : form.timers())
        controls.insert(t->name(), QJsonObject{{QStringLiteral("enabled"), t->enabled()},
                                               {QStringLiteral("interval"), t->interval()}});
    return controls;
}

} // namespace tavorin
