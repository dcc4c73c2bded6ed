#include "boards/BilingualTable.h"

#include <array>

namespace tavorin::bilingual {

namespace {

const std::array<const char*, 4> kColumns = {"DEV", "DESC", "ACHAT", "VENTE"};
constexpr int kRows = 15;
// A name column this wide (twips) holds both names of its currency side by side.
constexpr int kSideBySideWidth = 7000;
// A heading this tall (twips) holds its two words one above the other.
constexpr int kStackedHeight = 800;
// The French name keeps this share of the column; the Arabic takes the rest, after a small gap.
constexpr double kFrenchShare = 0.56;
constexpr int kGap = 120;
// Arabic letters of the same size look smaller than Latin capitals: a little larger keeps them even.
constexpr double kArabicScale = 1.15;

QString frenchHeading(const QString& column, const QString& designed) {
    // The full build's English headings; a French or blank one stays as designed.
    if (designed == QLatin1String("BYING")) return QStringLiteral("ACHAT");
    if (designed == QLatin1String("SELLING")) return QStringLiteral("VENTE");
    if (designed == QLatin1String("CURRENCY DENOMINATION"))
        return column == QLatin1String("DEV") ? QStringLiteral("DEVISE") : QStringLiteral("DESIGNATION");
    return designed;
}

Control& addPartner(Form& form, const Control& french, int index) {
    Control& ar = form.addAbove(french, ControlKind::Label, partnerName(french.name()), index);
    FontSpec font = french.font();
    font.name = arabicFace;
    font.size = french.font().size * kArabicScale;
    font.italic = false;
    ar.setGeometry(french.left(), french.top(), french.width(), french.height())
        .setFont(font)
        .setForeColor(french.foreColor())
        .setAlignment(Alignment::Right);
    ar.setVisible(french.visible());
    return ar;
}

} // namespace

QString partnerName(const QString& frenchName) { return frenchName + QStringLiteral("AR"); }

QString arabicHeading(const QString& column) {
    if (column == QLatin1String("DEV")) return QStringLiteral("العملة");
    if (column == QLatin1String("DESC")) return QStringLiteral("التسمية");
    if (column == QLatin1String("ACHAT")) return QStringLiteral("الشراء");
    if (column == QLatin1String("VENTE")) return QStringLiteral("البيع");
    return {};
}

Fit addArabicPartners(Form& form) {
    Fit fit;
    const Control& name1 = form(QStringLiteral("DESC"), 1);
    fit.namesSideBySide = name1.width() >= kSideBySideWidth;
    fit.headingsStacked = form(QStringLiteral("DESC"), 0).height() >= kStackedHeight;

    for (int row = 1; row <= kRows; ++row) {
        Control& fr = form(QStringLiteral("DESC"), row);
        Control& ar = addPartner(form, fr, row);
        if (fit.namesSideBySide) {
            const int frenchWidth = int(fr.width() * kFrenchShare);
            ar.setGeometry(fr.left() + frenchWidth + kGap, fr.top(), fr.width() - frenchWidth - kGap, fr.height());
            fr.setWidth(frenchWidth);
        } else {
            // Right-aligned, it would touch the buying price that follows the column.
            ar.setWidth(fr.width() - kGap * 2);
        }
    }

    for (const char* column : kColumns) {
        const QString name = QLatin1String(column);
        Control& fr = form(name, 0);
        fr.setCaption(frenchHeading(name, fr.caption()));
        Control* shadow = form.find(name, 16);
        if (shadow) shadow->setCaption(fr.caption());
        // A blank heading (the portrait boards' code column) stays blank in both languages.
        const QString arabic = fr.caption().trimmed().isEmpty() ? QString() : arabicHeading(name);
        const auto dress = [&](Control& french, int index) {
            Control& ar = addPartner(form, french, index);
            ar.setCaption(arabic).setAlignment(french.alignment() == Alignment::Left ? Alignment::Right
                                                                                    : french.alignment());
            if (fit.headingsStacked) {
                // French in the upper half, Arabic in the lower, both a little smaller.
                const int half = french.height() / 2;
                FontSpec small = french.font();
                small.size *= 0.8;
                french.setGeometry(french.left(), french.top(), french.width(), half).setFont(small);
                FontSpec arabicFont = ar.font();
                arabicFont.size *= 0.8;
                ar.setGeometry(french.left(), french.top() + half, french.width(), half).setFont(arabicFont);
            } else {
                ar.setVisible(false);
            }
            return &ar;
        };
        // The shadow first, so that the heading lies above it.
        if (shadow) dress(*shadow, 16)->setVisible(shadow->visible() && (fit.headingsStacked));
        dress(fr, 0);
    }
    return fit;
}

void alternate(Form& form, const Fit& fit, bool arabic) {
    if (!fit.namesSideBySide)
        for (int row = 1; row <= kRows; ++row) {
            Control& ar = form(partnerName(QStringLiteral("DESC")), row);
            const bool showArabic = arabic && !ar.caption().trimmed().isEmpty();
            ar.setVisible(showArabic);
            form(QStringLiteral("DESC"), row).setVisible(!showArabic);
        }
    if (!fit.headingsStacked)
        for (const char* column : kColumns) {
            const QString name = QLatin1String(column);
            Control& ar = form(partnerName(name), 0);
            const bool showArabic = arabic && !ar.caption().isEmpty();
            ar.setVisible(showArabic);
            form(name, 0).setVisible(!showArabic);
            // A shadow takes turns with its heading, where the design shows one.
            Control* frShadow = form.find(name, 16);
            Control* arShadow = form.find(partnerName(name), 16);
            if (frShadow && arShadow && (frShadow->visible() || arShadow->visible())) {
                arShadow->setVisible(showArabic);
                frShadow->setVisible(!showArabic);
            }
        }
}

} // namespace tavorin::bilingual
