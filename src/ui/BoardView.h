#pragma once

#include "platform/Form.h"
#include "ui/CaptionFit.h"
#include "ui/GlyphImages.h"
#include "ui/PictureStore.h"

#include <QWidget>

#include <functional>

namespace tavorin {

// Paints a form scaled to the widget, its aspect kept and centred, and repaints only the controls
// that change. Keys go to the form's handler with the codes the form runtime uses.
class BoardView final : public QWidget, private Form::Listener {
public:
    BoardView(Form& form, PictureStore& pictures, QWidget* parent = nullptr);
    ~BoardView() override;

    void setKeyHandler(std::function<void(int keyCode)> handler) { keyHandler_ = std::move(handler); }
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    // Told after each paint of the window, with the region painted.
    void setPaintedHandler(std::function<void(const QRegion&)> handler) {
        paintedHandler_ = std::move(handler);
    }
    // The board as a picture of the given size (a screenshot, on any platform).
    QImage render(QSize size);
    const CaptionFonts& captionFonts() const { return captionFonts_; }
    const GlyphImages& glyphImages() const { return glyphImages_; }
    // Where a label's caption lies when the board is drawn at `size`, in the face as fitted to its box.
    QRectF captionBounds(const Control& label, QSize size) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void controlChanged(const Control& control) override;
    void layoutChanged() override { update(); }

    struct Placement {
        double scale;
        QPointF origin;
    };
    Placement placement(QSize size) const;
    QRect screenRect(const Control& control, const Placement& at) const;
    void paintForm(QPainter& painter, QSize size, const QRegion& dirty);
    // `fill`: what of the control's background is to be filled (what nothing painted later covers).
    void paintControl(QPainter& painter, const Control& control, const Placement& at, const QRegion& fill);
    // Its rectangle on the screen within its containers'.
    QRect visibleRect(const Control& control, const Placement& at) const;
    CaptionLook captionLook(const Control& label, const Placement& at) const;

    Form& form_;
    PictureStore& pictures_;
    CaptionFonts captionFonts_;
    GlyphImages glyphImages_;
    std::function<void(int)> keyHandler_;
    std::function<void()> closeHandler_;
    std::function<void(const QRegion&)> paintedHandler_;
};

// Key codes of the form runtime for the keys the boards handle; 0 for others.
int formKeyCode(int qtKey);

} // namespace tavorin
