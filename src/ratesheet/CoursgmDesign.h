#pragma once

#include "platform/Form.h"
#include "startup/Edition.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace tavorin {

enum class CoursgmControlKind {
    Frame,    // a group of controls; the others are placed relative to it
    Label,    // a caption
    Value,    // a read-only value shown like a field (`ccentre`)
    TextBox,  // an editable field
    ComboBox, // `Combo1`
    Picture,  // `Image1`, stretched
    Button,
    Grid, // `Gri1`
};

// One control of the dirham rate management window as its build designs it.
struct CoursgmControl {
    QString name;
    CoursgmControlKind kind;
    QString caption;                              // labels, buttons and frames
    QString frame;                                // the frame it lies in; empty for the window itself
    int left = 0, top = 0, width = 0, height = 0; // twips, relative to its frame
    bool visible = true;
    bool enabled = true;
};

// The window `coursgm` of one build: caption, size, colour and controls.
struct CoursgmDesign {
    // A fixed single border and a title bar take this much of the window's outer size.
    static constexpr int kBorderTwips = 120;
    static constexpr int kTitleBarTwips = 390;

    QString caption;
    int width = 0; // outer size in twips, border and title bar included
    int height = 0;
    Color backColor = 0x00808000;
    std::vector<CoursgmControl> controls; // in tab order

    int clientWidth() const { return width - kBorderTwips; }
    int clientHeight() const { return height - kBorderTwips - kTitleBarTwips; }
    // Throws std::out_of_range for a control the window does not have: a design fault.
    const CoursgmControl& control(QStringView name) const;
    const CoursgmControl* find(QStringView name) const;
    // Visible and inside a visible frame.
    bool shown(QStringView name) const;
    // The caption beside a field, without its closing colon ("Achat Client", "Réserve"); the name
    // of the field when it has none. Messages to the staff name fields this way.
    QString fieldCaption(QStringView field) const;
};

// The full build shows the sheet frame only, with the client prices (and the margins in database
// mode "M"); the compact build shows every field, the grid and the buttons.
CoursgmDesign coursgmDesign(Edition edition, const QString& databaseMode);

// The name of the label that holds a field's caption ("tac" -> "tacCaption").
QString captionLabelOf(QStringView field);

} // namespace tavorin
