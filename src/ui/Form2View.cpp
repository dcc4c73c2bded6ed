/*
 * Builds the settings dialog over the Form2 presenter: number fields, a message box, a hidden
 * message head and colour swatches in three groups. showPresenter copies the presenter's texts and
 * colours into the widgets once all exist. Saving copies the texts back with takeTexts and then
 * calls applyAndSave. Swatches go through the event filter, which asks the presenter to pick a
 * colour and repaints that swatch at once.
 */
#include "ui/Form2View.h"

#include "settings/Form2.h"
#include "ui/Colors.h"
#include "ui/StaffScale.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavorin {

namespace {

// The box's width is bounded in scaled pixels, 80 to 120 at scale 1.
QLineEdit* numberBox(const char* name, double scale) {
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(scaledPixels(80, scale)); // room for a count of milliseconds
    box->setMaximumWidth(scaledPixels(120, scale));
    return box;
}

} // namespace

Form2View::Form2View(Form2& presenter, bool fullBuild, QWidget* parent) : QDialog(parent), presenter_(presenter) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Form2::caption());
    // A fixed single border: no minimise or maximise box, no resizing.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The texts follow the application's font, already at the screen's scale; sizes in pixels are scaled here.
    const double scale = staffScaleNear(parent);

    auto* values = new QGroupBox(QStringLiteral("Valeurs paramétrables "));
    auto* form = new QFormLayout(values);
    t1_ = numberBox("T1", scale);
    t2_ = numberBox("T2", scale);
    t3_ = numberBox("T3", scale);
    t5_ = numberBox("T5", scale);
    t44_ = new QPlainTextEdit;
    t44_->setObjectName(QStringLiteral("T44"));
    t44_->setFixedHeight(scaledPixels(90, scale));
    // Tab leaves the message as it leaves every other field; a message needs no tab character.
    t44_->setTabChangesFocus(true);
    // Only a full build gives the message its own scaled face; otherwise it keeps the
    // application's font.
    if (fullBuild) t44_->setFont(scaledFont(QFont(QStringLiteral("Georgia"), 11), scale));
    // Parented to the group box, so it is owned there though no layout holds it.
    t4_ = new QLineEdit(values); // the head of the message, kept aside, never shown
    t4_->setObjectName(QStringLiteral("T4"));
    t4_->hide();
    form->addRow(QStringLiteral("Nombre des premiers devises à défiler :"), t1_);
    form->addRow(QStringLiteral("Défilement des devises en m-seconde :"), t2_);
    form->addRow(QStringLiteral("Affichage de tableau complet des cours pendant (m-sec):"), t3_);
    // The message takes the frame's whole width under its caption: beside the long caption it was a
    // column a few letters wide.
    form->addRow(new QLabel(QStringLiteral("Message d'information à afficher pour la clientèle :")));
    form->addRow(t44_);
    auto* factorLabel = new QLabel(
        QStringLiteral("Affichage de message aprés les devise pendant (X) fois la durée de défilement des devises :"));
    factorLabel->setWordWrap(true);
    form->addRow(factorLabel);
    // The empty label keeps the field in the field column, under the wrapped caption above.
    form->addRow(QString(), t5_);

    // Indexed by swatch index; swatch i is named L(7 + i), so index 0 is L7 and index 8 is L15.
    static const char* const captions[] = {
        "Couleur du fond de tableau de change :", "Couleur du titre des colonnes du tableau :",
        "Couleur du texte de contenu du tableau :", "Couleur du nom du RC et du grand titre :",
        "Couleur du fond de petite ecran :",       "Couleur du message à transferer aux clients :",
        "Couleur du Fond d'entete et de pied de tableau :", "Couleur de texte des devises :",
        "Couleur de l horloge en haut à droite :"};
    for (int i = 0; i < Form2::kSwatches; ++i) {
        auto* swatch = new QLabel;
        swatch->setObjectName(QStringLiteral("L%1").arg(7 + i));
        swatch->setFixedSize(scaledPixels(48, scale), scaledPixels(20, scale));
        swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
        swatch->setAutoFillBackground(true);
        swatch->setCursor(Qt::PointingHandCursor);
        // Reached by Tab and chosen with Space or Enter, as with the mouse; a thicker frame shows the focus.
        swatch->setFocusPolicy(Qt::StrongFocus);
        // Clicks, keys and focus on each swatch reach eventFilter below.
        swatch->installEventFilter(this);
        swatches_[std::size_t(i)] = swatch;
    }
    // Rows follow the order of the list given, not index order: the header group shows swatches 6,
    // 3, then 8.
    const auto group = [&](const QString& title, std::initializer_list<int> members) {
        auto* box = new QGroupBox(title);
        auto* rows = new QFormLayout(box);
        for (int m : members) rows->addRow(QString::fromUtf8(captions[m]), swatches_[std::size_t(m)]);
        return box;
    };
    auto* colours = new QGroupBox(QStringLiteral("Gestion des couleurs"));
    auto* colourRows = new QVBoxLayout(colours);
    colourRows->addWidget(group(QStringLiteral("Tableau de change"), {0, 1, 2}));
    colourRows->addWidget(group(QStringLiteral("En tête et pied de tableau :"), {6, 3, 8}));
    colourRows->addWidget(group(QStringLiteral("Petite ecran"), {4, 7, 5}));

    auto* save = new QPushButton(QStringLiteral("Appliquer et Enregistrer paramétres"));
    save->setObjectName(QStringLiteral("Command2"));
    auto* cancel = new QPushButton(QStringLiteral("&Annuler"));
    cancel->setObjectName(QStringLiteral("Command1"));
    // The texts are copied back before applyAndSave, so it sees the edits; colours are already in
    // the presenter from pick.
    connect(save, &QPushButton::clicked, this, [this] {
        takeTexts();
        presenter_.applyAndSave();
    });
    // Cancel copies no text back; colours picked earlier stay as pick left them in the presenter.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* columns = new QHBoxLayout;
    // The values column gets three parts of the width and the colours two, and the values keep to
    // the top.
    columns->addWidget(values, 3, Qt::AlignTop);
    columns->addWidget(colours, 2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addLayout(buttons);

    showPresenter();
}

void Form2View::showPresenter() {
    t1_->setText(presenter_.T1);
    t2_->setText(presenter_.T2);
    t3_->setText(presenter_.T3);
    t5_->setText(presenter_.T5);
    t4_->setText(presenter_.T4);
    t44_->setPlainText(presenter_.T44);
    for (int i = 0; i < Form2::kSwatches; ++i) paintSwatch(i);
}

void Form2View::takeTexts() {
    presenter_.T1 = t1_->text();
    presenter_.T2 = t2_->text();
    presenter_.T3 = t3_->text();
    presenter_.T5 = t5_->text();
    presenter_.T4 = t4_->text();
    // The edit box writes line breaks as LF; the message keeps the CR LF of the office's texts.
    QString message = t44_->toPlainText();
    // CR LF first becomes LF so existing pairs are not doubled, then every LF becomes CR LF:
    // "a\r\nb\nc" ends as "a\r\nb\r\nc".
    message.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // A stored "\nHi" is shown as "\nHi", read back as "\r\nHi", and cut again to "\nHi", so it
    // comes back unchanged.
    if (presenter_.T44.startsWith(QLatin1Char('\n')) && message.startsWith(QLatin1String("\r\n")))
        message.remove(0, 1); // the head already holds the CR of the first break
    presenter_.T44 = message;
}

void Form2View::paintSwatch(int index) {
    QLabel* swatch = swatches_[std::size_t(index)];
    QPalette palette = swatch->palette();
    // With autoFillBackground set, the Window colour fills the label; toQColor reads the
    // presenter's 00BBGGRR value.
    palette.setColor(QPalette::Window, toQColor(presenter_.swatches[std::size_t(index)]));
    swatch->setPalette(palette);
}

bool Form2View::eventFilter(QObject* watched, QEvent* event) {
    // Only an event on a swatch is handled; any other object goes on to the base filter.
    for (int i = 0; i < Form2::kSwatches; ++i) {
        QLabel* swatch = swatches_[std::size_t(i)];
        if (watched != swatch) continue;
        switch (event->type()) {
        // The focus frames break rather than return, so the base filter still sees the event.
        case QEvent::FocusIn: swatch->setLineWidth(3); break;
        case QEvent::FocusOut: swatch->setLineWidth(1); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Other keys fall to the base filter; Space and the two Enter keys act like a click.
            if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) break;
            [[fallthrough]];
        }
        // A release of any mouse button picks.
        case QEvent::MouseButtonRelease:
            presenter_.pick(i);
            paintSwatch(i);
            // Returning true keeps the label from handling the event further.
            return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tavorin
