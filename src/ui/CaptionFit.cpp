#include "ui/CaptionFit.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tavorin {

CaptionLines layOutCaption(const CaptionLook& look, const QFont& font) {
    const bool oneLine = look.fit == CaptionFit::OneLine;
    const int flags = oneLine ? int(Qt::AlignCenter) : look.alignment;
    QString text = look.text;
    text.replace(QLatin1Char('\n'), oneLine ? QChar(QLatin1Char(' ')) : QChar(QChar::LineSeparator));
    auto layout = std::make_shared<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft); // each line is placed below, as drawText places it
    option.setWrapMode(oneLine ? QTextOption::NoWrap : QTextOption::WordWrap);
    if (oneLine) option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    // Lines on whole pixels, one leading apart; a wrapped caption is as wide as its label.
    const double lineWidth = oneLine ? double(0x01000000) : std::max(0, look.size.width());
    const double leading = QFontMetricsF(font).leading();
    double height = -leading, width = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout->endLayout();
    if (text.isEmpty()) height = QFontMetricsF(font).height();
    const double top = flags & Qt::AlignBottom    ? look.size.height() - height
                       : flags & Qt::AlignVCenter ? (look.size.height() - height) / 2
                                                  : 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        const double advance = line.horizontalAdvance();
        double left = 0;
        if (flags & Qt::AlignRight) {
            // Spaces a line starts with stand out to the left of the right edge, as they do in drawText.
            int first = line.textStart();
            while (first < line.textStart() + line.textLength() && text.at(first).isSpace()) ++first;
            left = look.size.width() - advance - (line.cursorToX(first) - line.cursorToX(line.textStart()));
        } else if (flags & Qt::AlignHCenter) {
            left = (look.size.width() - advance) / 2;
        }
        line.setPosition(QPointF(left, top + line.position().y()));
    }
    return {font, std::move(layout), QSizeF(width, height)};
}

void drawCaptionLines(QPainter& painter, const CaptionLines& lines, const QColor& color) {
    if (!lines.layout) return;
    painter.setPen(color);
    painter.setFont(lines.font);
    lines.layout->draw(&painter, QPointF(0, 0));
}

namespace {

// A caption whose every character its face has is laid out in that face alone: Qt then neither looks
// for the faces it could borrow a missing character from (a fontconfig sort per family, the dearest
// step of loading a face) nor splits the text by face, and draws the very same glyphs. One with a
// character its face lacks borrows it from another face as before.
QFont aloneWhereWhole(const QFont& designed, const QString& text) {
    QFont alone = designed;
    alone.setStyleStrategy(QFont::StyleStrategy(designed.styleStrategy() | QFont::NoFontMerging));
    const QFontMetricsF metrics(alone);
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Separator_Space:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format:
            continue; // laid out without a glyph of their own
        default:
            if (!metrics.inFontUcs4(c)) return designed;
        }
    }
    return alone;
}

} // namespace

CaptionLines fitCaption(const CaptionLook& look) {
    QFont font = aloneWhereWhole(look.font, look.text);
    if (look.fit == CaptionFit::OneLine) {
        const int lineHeight = QFontMetrics(font).height();
        const int height = look.size.height();
        if (lineHeight > height && height > 0) font.setPixelSize(std::max(1, font.pixelSize() * height / lineHeight));
        return layOutCaption(look, font);
    }
    CaptionLines lines = layOutCaption(look, font);
    for (int i = 0; i < 12 && font.pixelSize() > 6; ++i) {
        // Measured as a whole-pixel rectangle, as the font metrics would give it.
        const QSize needed(int(std::ceil(lines.needed.width())), int(std::ceil(lines.needed.height())));
        if (needed.height() <= look.size.height() && needed.width() <= look.size.width()) break;
        font.setPixelSize(std::max(6, font.pixelSize() * 9 / 10));
        lines = layOutCaption(look, font);
    }
    return lines;
}

void drawCaption(QPainter& painter, const CaptionLook& look, const QFont& font) {
    drawCaptionLines(painter, layOutCaption(look, font), look.color);
}

const CaptionLines& CaptionFonts::lines(const void* label, const CaptionLook& look) {
    const QChar separator(0x1f);
    // The colour is not the layout's: a blink does not lay the caption out again.
    // The face by what makes it (QFont::key() formats every attribute: a tenth of a frame at rest).
    const QFont& face = look.font;
    const QString key = face.family() + separator + QString::number(face.pixelSize()) + separator +
                        QString::number(face.weight()) + separator + QString::number(int(face.style())) +
                        separator + QString::number(int(look.fit)) + separator +
                        QString::number(look.size.width()) + separator + QString::number(look.size.height()) +
                        separator + QString::number(look.alignment) + separator + look.text;
    Entry& entry = entries_[label];
    if (entry.key != key || entry.key.isEmpty()) {
        entry.key = key;
        entry.lines = fitCaption(look);
        ++fitted_;
    }
    return entry.lines;
}

} // namespace tavorin
