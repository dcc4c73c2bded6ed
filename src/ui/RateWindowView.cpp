#include "ui/RateWindowView.h"

#include "ratesheet/KeyFilter.h"

#include "platform/RegularFile.h"
#include "ui/Colors.h"
#include "ui/StaffScale.h"
#include "ui/TransferStrip.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace tavorin {

namespace {

constexpr int kTwipsPerPixel = 15;
// The grid's own column width where the window sets none.
constexpr int kGridDefaultTwips = 960;

constexpr int kGridRowPixels = 18;

} // namespace

bool RateWindowView::canShowPicture(const QString& localPath) {
    // Through the one opener: a pipe in the picture's place is no picture, and is not waited on.
    RegularFile opened = RegularFile::open(localPath);
    QFile file;
    if (!opened.handTo(file)) return false;
    QImageReader reader(&file);
    readAsAnnounced(reader);
    return reader.canRead() && declaredSizeAllowed(reader);
}

RateWindowView::RateWindowView(RateWindow& window, PictureStore& pictures, QWidget* parent,
                               Actions ownButtons)
    : QDialog(parent), window_(window), pictures_(pictures), reports_(this), buttons_(std::move(ownButtons)),
      scale_(staffScaleNear(parent)) {
    buttons_[QStringLiteral("Command1")] = [this] { window_.applyRates(); };
    buttons_[QStringLiteral("Command7")] = [this] { window_.save(); };
    buttons_[QStringLiteral("Command10")] = [this] { window_.sendToBoardAndSay(); };
    buttons_[QStringLiteral("Command3")] = [this] { window_.print(reports_); };
    buttons_[QStringLiteral("Command13")] = [this] { window_.copyGrid(); };
    buttons_[QStringLiteral("Command2")] = [this] { window_.ok(); };
    const CoursgmDesign& design = window_.design();
    setObjectName(window_.formName());
    setWindowTitle(design.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(design.clientWidth()), px(design.clientHeight()));
    setFont(scaledFont(QFont(QStringLiteral("MS Sans Serif"), 8), scale_));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(design.backColor));
    setPalette(palette);
    setAutoFillBackground(true);
    build();
    transferStrip_ = new TransferStrip(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    window_.setOnChanged([this] { showWindow(); });
    window_.setOnClose([this] { accept(); });
    showWindow();
}

RateWindowView::~RateWindowView() {
    window_.setOnChanged({});
    window_.setOnClose({});
}

void RateWindowView::build() {
    for (const CoursgmControl& c : window_.design().controls) {
        QWidget* parent = this;
        if (!c.frame.isEmpty()) parent = widgets_.at(c.frame); // frames come before what they hold
        QWidget* w = create(c, parent);
        w->setObjectName(c.name);
        w->setGeometry(px(c.left), px(c.top), px(c.width), px(c.height));
        w->setVisible(c.visible);
        w->setEnabled(c.enabled);
        widgets_[c.name] = w;
    }
    // A control the design places beyond the window's edge (the full build's loading and output
    // buttons, pressed by their access keys) is no stop of Tab: the focus would go where no one sees it.
    for (const auto& [name, w] : widgets_) {
        const QPoint centre = w->mapTo(this, w->rect().center());
        if (!rect().contains(centre)) w->setFocusPolicy(Qt::NoFocus);
    }
    // The picture is chosen now and then; after the currency Tab goes to its prices, and the picture
    // comes once the typed fields are done.
    QWidget* lastField = nullptr;
    for (const CoursgmControl& c : window_.design().controls)
        if (c.kind == CoursgmControlKind::TextBox && c.visible && c.enabled &&
            widgets_.at(c.name)->focusPolicy() != Qt::NoFocus)
            lastField = widgets_.at(c.name);
    if (lastField && picture_) setTabOrder(lastField, picture_);
}

QWidget* RateWindowView::create(const CoursgmControl& c, QWidget* parent) {
    switch (c.kind) {
    case CoursgmControlKind::Frame:
        return new QGroupBox(c.caption, parent);
    case CoursgmControlKind::Label:
        return new QLabel(c.caption, parent);
    case CoursgmControlKind::Value: {
        auto* value = new QLabel(parent);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setAutoFillBackground(true);
        QPalette palette = value->palette();
        palette.setColor(QPalette::Window, Qt::white);
        value->setPalette(palette);
        value->setIndent(3);
        return value;
    }
    case CoursgmControlKind::TextBox: {
        auto* edit = new QLineEdit(parent);
        if (window_.numberField(c.name)) edit->setMaxLength(kMaxNumberFieldLength);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this, name = c.name](const QString& text) {
            if (!showing_) window_.setText(name, text);
        });
        return edit;
    }
    case CoursgmControlKind::ComboBox: {
        combo_ = new QComboBox(parent);
        connect(combo_, &QComboBox::activated, this,
                [this](int index) { window_.select(combo_->itemText(index)); });
        return combo_;
    }
    case CoursgmControlKind::Picture: {
        picture_ = new QLabel(parent);
        picture_->setScaledContents(true);
        picture_->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Chosen by keyboard too: reached by Tab, Space or Enter opens the file dialog as a double click
        // does; a thicker frame shows the focus.
        picture_->setFocusPolicy(Qt::StrongFocus);
        picture_->installEventFilter(this);
        return picture_;
    }
    case CoursgmControlKind::Button: {
        auto* button = new QPushButton(c.caption, parent);
        // Enter in a field does not press a button.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, name = c.name] { buttonClicked(name); });
        return button;
    }
    case CoursgmControlKind::Grid:
        return createGrid(parent);
    }
    return new QWidget(parent);
}

QWidget* RateWindowView::createGrid(QWidget* parent) {
    const std::vector<CoursgmGridColumn>& columns = window_.gridColumns();
    grid_ = new QTableWidget(0, int(columns.size()), parent);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid for the next control, as from any field; the arrows move within it.
    grid_->setTabKeyNavigation(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(scaledPixels(kGridRowPixels, scale_));
    QStringList headers;
    for (int i = 0; i < int(columns.size()); ++i) {
        headers << columns[i].header;
        const int twips = columns[i].width.value_or(kGridDefaultTwips);
        if (twips == 0)
            grid_->setColumnHidden(i, true);
        else
            grid_->setColumnWidth(i, px(twips));
    }
    grid_->setHorizontalHeaderLabels(headers);
    // A column is at least as wide as its heading: the designed widths cut the longer ones
    // ("Achat Intérmédiaire" showed as "…it Intérméd").
    const QFontMetrics metrics(grid_->horizontalHeader()->font());
    const int margins = 2 * grid_->style()->pixelMetric(QStyle::PM_HeaderMargin) + scaledPixels(8, scale_);
    for (int i = 0; i < int(columns.size()); ++i)
        if (!grid_->isColumnHidden(i))
            grid_->setColumnWidth(i, std::max(grid_->columnWidth(i), metrics.horizontalAdvance(headers[i]) + margins));
    return grid_;
}

// The design's twips at the screen's scale: 15 twips a pixel on the designed screen.
int RateWindowView::px(int twips) const {
    return int(twips * scale_ / kTwipsPerPixel);
}

void RateWindowView::buttonClicked(const QString& name) {
    const auto action = buttons_.find(name);
    if (action == buttons_.end()) return;
    // The window's loop goes on while a loading waits on the bank: a second click, or another button,
    // must not start a second loading inside the first.
    if (busy_) return;
    busy_ = true;
    transferStrip_->follow();
    action->second();
    transferStrip_->stop();
    busy_ = false;
}

bool RateWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_) return pictureEvent(event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        window_.validate(watched->objectName());
        return false;
    default:
        return false;
    }
}

bool RateWindowView::pictureEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: picture_->setLineWidth(3); return false;
    case QEvent::FocusOut: picture_->setLineWidth(1); return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        if (key->key() != Qt::Key_Space && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        window_.choosePicture();
        return true;
    }
    case QEvent::MouseButtonDblClick: window_.choosePicture(); return true;
    default: return false;
    }
}

// Keys that type a character go through the field's filter: a key it keeps as it is reaches the field
// as usual, one it changes is inserted changed, one it discards goes nowhere. Moving keys (Tab and
// Shift+Tab among them, though a keyboard sends them with a text), Delete, Esc and shortcuts keep their
// usual meaning.
bool RateWindowView::filterKey(QObject* watched, QKeyEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const QString typed = event->text();
    if (!edit || typed.isEmpty()) return false;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    default: break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (typed.size() == 1 && window_.keyPress(edit->objectName(), typed[0]) == typed[0]) return false;
    for (QChar key : typed) {
        if (const std::optional<QChar> kept = window_.keyPress(edit->objectName(), key))
            edit->insert(QString(*kept));
    }
    return true;
}

void RateWindowView::showWindow() {
    showing_ = true;
    for (const auto& [name, widget] : widgets_) {
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const QString text = window_.text(name);
            if (edit->text() != text) edit->setText(text);
        }
    }
    static_cast<QLabel*>(widgets_.at(QStringLiteral("ccentre")))->setText(window_.text(u"ccentre"));
    static_cast<QLabel*>(widgets_.at(QStringLiteral("chem")))->setText(window_.text(u"chem"));
    static_cast<QPushButton*>(widgets_.at(QStringLiteral("Command7")))->setText(window_.command7Caption());
    showCombo();
    showGrid();
    showPicture();
    showing_ = false;
}

void RateWindowView::showCombo() {
    QStringList items;
    for (int i = 0; i < combo_->count(); ++i)
        items << combo_->itemText(i);
    if (items != window_.combo1Items()) {
        combo_->clear();
        combo_->addItems(window_.combo1Items());
    }
    combo_->setCurrentIndex(window_.combo1Text().isEmpty() ? -1 : combo_->findText(window_.combo1Text()));
}

void RateWindowView::showGrid() {
    const std::vector<QStringList>& rows = window_.gridRows();
    grid_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            const QString text = c < rows[r].size() ? rows[r][c] : QString();
            if (QTableWidgetItem* item = grid_->item(r, c))
                item->setText(text);
            else
                grid_->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}

void RateWindowView::showPicture() {
    const RateWindow::Picture& shown = window_.image1();
    const QImage image = shown.loaded ? pictures_.image(shown.path, picture_->size()) : QImage();
    if (image.isNull())
        picture_->clear();
    else
        picture_->setPixmap(QPixmap::fromImage(image));
}

} // namespace tavorin
