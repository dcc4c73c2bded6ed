/*
 * Each helper adds one control of its kind through Form::add, sets its geometry from a Box and
 * then its font or colours, and returns the control so a layout can keep configuring it. font only
 * packs its arguments into a FontSpec, with bold and italic off unless asked. Labels, pictures and
 * shapes take an index; labels and pictures can also go into a container. statusMark returns
 * nothing, because the control is found later by its name, StatusMark.
 */
#pragma once

#include "platform/Form.h"

namespace tavorin::design {

// Small helpers that make a design table read like one.
struct Box {
    // The field order matches setGeometry's arguments, so a design can write a box as {left, top,
    // width, height}, e.g. {0, 0, d.width, 915} for the band.
    int left, top, width, height;
};

inline FontSpec font(const char* name, double size, bool bold = false, bool italic = false) {
    return FontSpec{QLatin1String(name), size, bold, italic};
}

// Unless told otherwise, text is left-aligned and the label sits on the form itself rather than in
// a container.
inline Control& label(Form& form, const QString& name, int index, Box box, const FontSpec& f, Color fore,
                      Alignment align = Alignment::Left, Control* container = nullptr) {
    Control& c = form.add(ControlKind::Label, name, index, container);
    c.setGeometry(box.left, box.top, box.width, box.height).setFont(f).setForeColor(fore).setAlignment(align);
    return c;
}

inline Control& picture(Form& form, const QString& name, int index, Box box, Control* container = nullptr) {
    Control& c = form.add(ControlKind::Picture, name, index, container);
    c.setGeometry(box.left, box.top, box.width, box.height);
    return c;
}

// Shapes, like frames, are set opaque here explicitly.
inline Control& shape(Form& form, const QString& name, int index, Box box, Color back, Color border) {
    Control& c = form.add(ControlKind::Shape, name, index);
    c.setGeometry(box.left, box.top, box.width, box.height).setBackColor(back).setBorderColor(border);
    c.setTransparent(false);
    return c;
}

// A frame takes no index or container, so each name is added once, directly on the form.
inline Control& frame(Form& form, const QString& name, Box box, Color back) {
    Control& c = form.add(ControlKind::Frame, name);
    c.setGeometry(box.left, box.top, box.width, box.height).setBackColor(back).setTransparent(false);
    return c;
}

// A horizontal line from (left, top), `width` long.
inline Control& hline(Form& form, const QString& name, int index, int left, int top, int width, Color color) {
    Control& c = form.add(ControlKind::Line, name, index);
    // A height of 0 keeps the line horizontal, and its colour is the border colour.
    c.setGeometry(left, top, width, 0).setBorderColor(color);
    return c;
}

// The failure mark every board carries: a small red disc that the board shows while a step fails.
inline void statusMark(Form& form, Box box) {
    Control& c = form.add(ControlKind::Shape, QStringLiteral("StatusMark"));
    c.setGeometry(box.left, box.top, box.width, box.height).setBackColor(colors::Red).setBorderColor(colors::White);
    c.setTransparent(false);
    // It is added hidden.
    c.setVisible(false);
}

} // namespace tavorin::design
