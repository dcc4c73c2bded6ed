#pragma once

#include "platform/Timer.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavorin {

// Colours as the controls hold them: 32-bit 00BBGGRR.
using Color = std::uint32_t;
namespace colors {
constexpr Color White = 0x00FFFFFF;
constexpr Color Black = 0x00000000;
constexpr Color Red = 0x000000FF;
constexpr Color Green = 0x0000FF00;
constexpr Color Blue = 0x00FF0000;
constexpr Color Yellow = 0x0000FFFF;
} // namespace colors

enum class ControlKind { Label, Picture, Line, Shape, Frame };
// Borderless: the maximised, borderless board; TitleBar: a maximised window with a title bar.
enum class WindowStyle { Borderless, TitleBar };
enum class Alignment { Left, Center, Right };

struct FontSpec {
    QString name = QStringLiteral("MS Sans Serif");
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

class Form;

// One control of a form with the properties the boards set. Positions and sizes are twips; a control
// inside a frame is placed relative to the frame. A line runs from (left, top) to (left + width,
// top + height). Setters tell the form's listener only when a value really changes.
class Control {
public:
    Control(Form& form, ControlKind kind, QString name, int index, Control* container);

    ControlKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    int index() const { return index_; } // -1 outside a control array
    QString key() const;                 // "DEV(3)" or "ld"
    Control* container() const { return container_; }

    const QString& caption() const { return caption_; }
    bool visible() const { return visible_; }
    // Visible and inside visible frames: what the screen shows.
    bool shown() const;
    Color foreColor() const { return foreColor_; }
    Color backColor() const { return backColor_; }
    Color borderColor() const { return borderColor_; }
    bool transparent() const { return transparent_; }
    int borderWidth() const { return borderWidth_; }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const FontSpec& font() const { return font_; }
    Alignment alignment() const { return alignment_; }
    const QString& picture() const { return picture_; }
    bool pictureLoaded() const { return pictureLoaded_; }
    // A label whose text is taller than the label: drawn on one line, centred, no taller than the label.
    bool fitsHeight() const { return fitsHeight_; }
    // Form coordinates of the top-left corner (adds the frames' offsets).
    int absoluteLeft() const;
    int absoluteTop() const;

    Control& setCaption(const QString& text);
    Control& setVisible(bool on);
    Control& setForeColor(Color c);
    Control& setBackColor(Color c);
    Control& setBorderColor(Color c);
    Control& setTransparent(bool on);
    Control& setBorderWidth(int px);
    Control& setGeometry(int left, int top, int width, int height);
    Control& setWidth(int width);
    Control& setFont(const FontSpec& font);
    Control& setAlignment(Alignment a);
    // The picture as the system names it (a Windows path) and whether it could be loaded.
    Control& setPicture(const QString& path, bool loaded);
    Control& clearPicture() { return setPicture({}, false); }
    Control& setFitsHeight(bool on);

private:
    void changed(bool geometry = false);

    Form& form_;
    ControlKind kind_;
    QString name_;
    int index_;
    Control* container_;
    QString caption_;
    bool visible_ = true;
    Color foreColor_ = colors::Black;
    Color backColor_ = colors::White;
    Color borderColor_ = colors::Black;
    bool transparent_ = true;
    int borderWidth_ = 1;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    FontSpec font_;
    Alignment alignment_ = Alignment::Left;
    QString picture_;
    bool pictureLoaded_ = false;
    bool fitsHeight_ = false;
};

// A window of the system: its controls in stacking order (later ones lie above earlier ones; frames
// above everything else, as the runtime draws them) and its timers.
class Form {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void controlChanged(const Control& control) = 0;
        virtual void layoutChanged() = 0; // geometry or form-wide properties: repaint everything
    };

    Form(QString name, int designWidth, int designHeight);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& name() const { return name_; }
    int designWidth() const { return designWidth_; }
    int designHeight() const { return designHeight_; }
    const QString& caption() const { return caption_; }
    Color backColor() const { return backColor_; }
    WindowStyle windowStyle() const { return windowStyle_; }
    void setCaption(const QString& text);
    void setBackColor(Color c);
    void setWindowStyle(WindowStyle style) { windowStyle_ = style; }
    // Screen care: the whole form drawn this far (twips) from its place, and darkened by this percentage.
    int shiftX() const { return shiftX_; }
    int shiftY() const { return shiftY_; }
    int dimPercent() const { return dimPercent_; }
    void setShift(int dx, int dy);
    void setDimPercent(int percent);

    Control& add(ControlKind kind, const QString& name, int index = -1, Control* container = nullptr);
    // A control added to a designed form that must lie right above `below` (and under whatever the
    // design puts over it).
    Control& addAbove(const Control& below, ControlKind kind, const QString& name, int index = -1);
    Timer& addTimer(const QString& name, int intervalMs, bool enabled);

    // Throws std::out_of_range for a control the form does not have: a design fault.
    Control& operator()(const QString& name, int index = -1) const;
    Control* find(const QString& name, int index = -1) const;
    Timer& timer(const QString& name) const;
    Timer* findTimer(const QString& name) const;

    // Controls in painting order: other controls first, then each frame followed by its children.
    std::vector<const Control*> paintOrder() const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

    void setListener(Listener* listener) { listener_ = listener; }
    void notify(const Control& control, bool geometry);

private:
    QString name_;
    int designWidth_;
    int designHeight_;
    QString caption_;
    Color backColor_ = colors::White;
    WindowStyle windowStyle_ = WindowStyle::Borderless;
    int shiftX_ = 0, shiftY_ = 0;
    int dimPercent_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
    Listener* listener_ = nullptr;
};

} // namespace tavorin
