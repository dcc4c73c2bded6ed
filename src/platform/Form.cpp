/*
 * Holds the model of a form. Form owns its controls and timers through unique_ptr vectors, and the
 * order of the control vector is the stacking order. Each Control keeps a reference to its form
 * and a raw pointer to its containing frame. Setters go through assign, so only a real change
 * calls changed, which goes through Form::notify to the listener. A geometry change there becomes
 * layoutChanged, and any other change becomes controlChanged. Lookups by name and index are linear
 * scans.
 */
#include "platform/Form.h"

#include <algorithm>

#include <stdexcept>

namespace tavorin {

Control::Control(Form& form, ControlKind kind, QString name, int index, Control* container)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), container_(container) {}

// For example, name DEV with index 3 gives "DEV(3)", and index -1 gives just the name.
QString Control::key() const {
    return index_ < 0 ? name_ : QStringLiteral("%1(%2)").arg(name_).arg(index_);
}

// Walks up the container chain: one hidden frame anywhere above hides the control.
bool Control::shown() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->visible_) return false;
    return true;
}

// Sums offsets up the frames: a label at left 100 inside a frame at left 500 gives 600. The form's
// shift is not included.
int Control::absoluteLeft() const { return left_ + (container_ ? container_->absoluteLeft() : 0); }
int Control::absoluteTop() const { return top_ + (container_ ? container_->absoluteTop() : 0); }

// Returns whether the field changed, so a caller notifies only when something really differs.
template <typename T> static bool assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}

Control& Control::setCaption(const QString& text) {
    if (assign(caption_, text)) changed();
    return *this;
}
Control& Control::setVisible(bool on) {
    if (assign(visible_, on)) changed();
    return *this;
}
Control& Control::setForeColor(Color c) {
    if (assign(foreColor_, c)) changed();
    return *this;
}
Control& Control::setBackColor(Color c) {
    if (assign(backColor_, c)) changed();
    return *this;
}
Control& Control::setBorderColor(Color c) {
    if (assign(borderColor_, c)) changed();
    return *this;
}
Control& Control::setTransparent(bool on) {
    if (assign(transparent_, on)) changed();
    return *this;
}
Control& Control::setBorderWidth(int px) {
    if (assign(borderWidth_, px)) changed();
    return *this;
}
Control& Control::setGeometry(int left, int top, int width, int height) {
    // Uses |= rather than ||, so all four fields are assigned even after the first one has
    // changed. Any change then counts as a layout change.
    bool moved = assign(left_, left);
    moved |= assign(top_, top);
    moved |= assign(width_, width);
    moved |= assign(height_, height);
    if (moved) changed(true);
    return *this;
}
// Goes through setGeometry, so a new width is reported as a layout change like any other move.
Control& Control::setWidth(int width) { return setGeometry(left_, top_, width, height_); }
Control& Control::setFont(const FontSpec& font) {
    if (assign(font_, font)) changed();
    return *this;
}
Control& Control::setAlignment(Alignment a) {
    if (assign(alignment_, a)) changed();
    return *this;
}
Control& Control::setPicture(const QString& path, bool loaded) {
    // The path and the loaded flag are both assigned first, so a call that changes both notifies
    // once.
    bool any = assign(picture_, path);
    any |= assign(pictureLoaded_, loaded);
    if (any) changed();
    return *this;
}

Control& Control::setFitsHeight(bool on) {
    if (assign(fitsHeight_, on)) changed();
    return *this;
}

// The reference to the form is valid only while the form that owns this control lives.
void Control::changed(bool geometry) { form_.notify(*this, geometry); }

Form::Form(QString name, int designWidth, int designHeight)
    : name_(std::move(name)), designWidth_(designWidth), designHeight_(designHeight) {}

// Unlike the other form setters, a caption change notifies no listener.
void Form::setCaption(const QString& text) { caption_ = text; }

void Form::setBackColor(Color c) {
    if (backColor_ == c) return;
    backColor_ = c;
    if (listener_) listener_->layoutChanged();
}

void Form::setShift(int dx, int dy) {
    if (shiftX_ == dx && shiftY_ == dy) return;
    shiftX_ = dx;
    shiftY_ = dy;
    if (listener_) listener_->layoutChanged();
}

void Form::setDimPercent(int percent) {
    if (dimPercent_ == percent) return;
    dimPercent_ = percent;
    if (listener_) listener_->layoutChanged();
}

Control& Form::add(ControlKind kind, const QString& name, int index, Control* container) {
    // Only the pair of name and index must be unique: DEV(1) and DEV(2) may coexist. The returned
    // reference stays valid as the vector grows, because each control lives behind its own
    // unique_ptr.
    if (find(name, index)) throw std::logic_error("duplicate control " + name.toStdString());
    controls_.push_back(std::make_unique<Control>(*this, kind, name, index, container));
    return *controls_.back();
}

Control& Form::addAbove(const Control& below, ControlKind kind, const QString& name, int index) {
    if (find(name, index)) throw std::logic_error("duplicate control " + name.toStdString());
    // The new control is inserted right after `below`, so it paints just above it, and it shares
    // below's container. A `below` from another form throws.
    auto at = std::find_if(controls_.begin(), controls_.end(), [&](const auto& c) { return c.get() == &below; });
    if (at == controls_.end()) throw std::logic_error("no control " + below.name().toStdString());
    auto control = std::make_unique<Control>(*this, kind, name, index, below.container());
    return **controls_.insert(at + 1, std::move(control));
}

Timer& Form::addTimer(const QString& name, int intervalMs, bool enabled) {
    // Names of timers are not checked for duplicates; findTimer returns the first timer with a
    // given name.
    timers_.push_back(std::make_unique<Timer>(name, intervalMs, enabled));
    return *timers_.back();
}

Control* Form::find(const QString& name, int index) const {
    // Name matching is exact and case-sensitive.
    for (const auto& c : controls_)
        if (c->index() == index && c->name() == name) return c.get();
    return nullptr;
}

Control& Form::operator()(const QString& name, int index) const {
    if (Control* c = find(name, index)) return *c;
    throw std::out_of_range("no control " + name.toStdString() + "(" + std::to_string(index) + ")");
}

Timer* Form::findTimer(const QString& name) const {
    for (const auto& t : timers_)
        if (t->name() == name) return t.get();
    return nullptr;
}

Timer& Form::timer(const QString& name) const {
    if (Timer* t = findTimer(name)) return *t;
    throw std::out_of_range("no timer " + name.toStdString());
}

std::vector<const Control*> Form::paintOrder() const {
    std::vector<const Control*> order;
    order.reserve(controls_.size());
    // For example, controls [F frame, A label, B in F] come out as A, F, B. Top-level non-frames
    // come first in stacking order, then each top-level frame with its direct children.
    for (const auto& c : controls_)
        if (!c->container() && c->kind() != ControlKind::Frame) order.push_back(c.get());
    for (const auto& frame : controls_) {
        if (frame->container() || frame->kind() != ControlKind::Frame) continue;
        order.push_back(frame.get());
        for (const auto& c : controls_)
            if (c->container() == frame.get()) order.push_back(c.get());
    }
    return order;
}

void Form::notify(const Control& control, bool geometry) {
    // With no listener set, changes are dropped without a trace.
    if (!listener_) return;
    if (geometry) listener_->layoutChanged();
    else listener_->controlChanged(control);
}

} // namespace tavorin
