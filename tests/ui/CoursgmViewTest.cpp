// The rate management window on screen, offscreen: its widgets by the names of the controls, typing
// through the key filter, saving, and what each build shows.
#include "ui/CoursgmView.h"
#include "ratesheet/KeyFilter.h"
#include "startup/StartProcedure.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"
#include "ui/Colors.h"
#include "ui/FontSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "ratesheet/KeyFilter.h"

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// The window of a build, loaded on the fixture's office and shown.
struct ShownWindow {
    // The order matters: font substitutes, then a layout-1 config in the given mode. `prepare` can
    // change the office's files before the context and startUp read them. Then the window is
    // built, loaded and shown.
    explicit ShownWindow(Edition edition, const char* mode = "N",
                         std::function<void(OfficeFixture&)> prepare = {})
        : office(edition) {
        installFontSubstitutes();
        office.writeStandardConfig(1, QLatin1String(mode));
        if (prepare) prepare(office);
        AppContext& ctx = office.newContext();
        startUp(ctx);
        window = std::make_unique<Coursgm>(ctx, CoursgmView::canShowPicture);
        window->load();
        view = std::make_unique<CoursgmView>(*window, pictures);
        view->show();
    }

    // A missing widget is recorded as a failure and comes back as null.
    template <class W> W* widget(const char* name) const {
        W* w = view->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // isVisibleTo judges against the view only, so the result does not depend on whether an
    // offscreen window counts as shown.
    bool visible(const char* name) const { return widget<QWidget>(name)->isVisibleTo(view.get()); }

    std::optional<Money> stored(const char* devise, const char* column) const {
        // A fresh database and snapshot on every call read what is stored now. The result is
        // nullopt when no row has that currency.
        auto db = office.openParam();
        auto rs = db->openRecordset(QStringLiteral("select * from cours where devise=?"),
                                    {QString::fromLatin1(devise)}, RecordsetKind::Snapshot);
        return rs->eof() ? std::nullopt : rs->value(QString::fromLatin1(column)).toMoney();
    }

    // Chooses a currency in Combo1 with the keyboard, as the staff would; returns its code.
    QString chooseWithKeys(int downPresses) {
        // Each Down key moves the keyboard selection one item. Whatever the combo box then shows
        // is returned, empty if nothing is chosen.
        auto* combo = widget<QComboBox>("Combo1");
        for (int i = 0; i < downPresses; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        return combo->currentText();
    }

    OfficeFixture office;
    PictureStore pictures{[this](const QString& p) { return office.drives.resolve(p); }};
    std::unique_ptr<Coursgm> window;
    std::unique_ptr<CoursgmView> view;
};

class CoursgmViewBuilds : public testing::TestWithParam<Edition> {};

// Typing on and on into a price field (10,000 and 30,000 characters, a key held down): the field stops
// taking characters at its bound, so each key costs the same, and the price typed first is kept whole.
TEST_P(CoursgmViewBuilds, APriceFieldTakesNoMoreThanItsBoundHoweverLongOneTypes) {
    ShownWindow s(GetParam());
    ASSERT_FALSE(s.chooseWithKeys(2).isEmpty());
    auto* tac = s.widget<QLineEdit>("tac");
    for (const int typed : {10'000, 30'000}) {
        SCOPED_TRACE(typed);
        // Ctrl+A then Delete empties the field through the keyboard, so the key filter sees each
        // change.
        QTest::keyClick(tac, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(tac, Qt::Key_Delete);
        QTest::keyClicks(tac, QStringLiteral("10.85") + QString(typed, QLatin1Char('7')));
        // The dot typed becomes a decimal comma, and the field ends at kMaxNumberFieldLength
        // characters. The five characters of "10,85" leave room for kMaxNumberFieldLength − 5
        // sevens.
        const QString expected = QStringLiteral("10,85") + QString(kMaxNumberFieldLength - 5, QLatin1Char('7'));
        EXPECT_EQ(tac->text(), expected);
        // The window's own text matches the widget, so each accepted key reaches the model.
        EXPECT_EQ(s.window->text(u"tac"), expected);
    }
}


TEST_P(CoursgmViewBuilds, SelectTypeAPriceThroughTheFilterAndSave) {
    ShownWindow s(GetParam());
    const QString code = s.chooseWithKeys(2);
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(s.window->combo1Text(), code);
    EXPECT_EQ(s.widget<QPushButton>("Command7")->text(), QStringLiteral("&Modifier le cours de ") + code);
    auto* tac = s.widget<QLineEdit>("tac");
    EXPECT_EQ(tac->text(),
              s.office.ctx().formats.plain(*s.stored(code.toLatin1().constData(), "Prix_Achat")));

    QTest::keyClick(tac, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(tac, Qt::Key_Delete);
    // Under the currency's selling price: a buying price above it is refused.
    QTest::keyClicks(tac, QStringLiteral("9.2x.5"));
    // Traced: "9", ".", "2" give "9,2". The "x" is refused, the second "." is refused because
    // there is already a comma, and "5" gives "9,25".
    EXPECT_EQ(tac->text(), "9,25");
    QTest::keyClick(tac, Qt::Key_Backspace);
    EXPECT_EQ(tac->text(), "9,25") << "Backspace is no key of a number";
    EXPECT_EQ(s.window->text(u"tac"), "9,25");

    QTest::mouseClick(s.widget<QPushButton>("Command7"), Qt::LeftButton);
    const QByteArray devise = code.toLatin1();
    // 9,25 is stored as raw 92500, so a raw unit is one ten-thousandth.
    EXPECT_EQ(s.stored(devise.constData(), "Prix_Achat"), Money::fromRaw(92500));
    ASSERT_FALSE(s.office.dialogs.messages().empty());
    EXPECT_EQ(s.office.dialogs.messages().back().text, "Cours modifié avec succès");

    // The refresh shows on screen: cleared fields, no currency chosen, the grid with the new price.
    EXPECT_EQ(tac->text(), "0");
    // An index of -1 means no currency is chosen after the save.
    EXPECT_EQ(s.widget<QComboBox>("Combo1")->currentIndex(), -1);
    auto* grid = s.widget<QTableWidget>("Gri1");
    const QList<QTableWidgetItem*> found = grid->findItems(code, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty());
    // Column 0 is hidden and column 1 holds the code, so column 2 is the client buying price.
    EXPECT_EQ(grid->item(found.first()->row(), 2)->text(), "9,25");
}

// By keyboard alone: Tab from the currency goes round every field, the grid and every button the window
// shows and comes back to the currency; the grid never keeps the focus. What lies beyond the window's
// edge is no stop: the focus would go where no one sees it (access keys press those buttons).
TEST_P(CoursgmViewBuilds, TabGoesRoundTheWholeWindowAndLeavesTheGrid) {
    ShownWindow s(GetParam());
    // The window must be active for offscreen key presses to move the focus; the wait allows up to
    // 2000 ms.
    QApplication::setActiveWindow(s.view.get());
    auto* combo = s.widget<QComboBox>("Combo1");
    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->hasFocus(); }, 2000));
    QStringList visited;
    // Sixty steps stop the walk if Tab never comes back to the currency.
    for (int step = 0; step < 60; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no focus after " << step << " Tabs";
        if (step > 0 && focus == combo) break;
        // A focused child (the combo box's line) stands for its named control.
        while (focus->objectName().isEmpty() && focus->parentWidget()) focus = focus->parentWidget();
        visited << focus->objectName();
        // The key goes to whatever really has the focus, which may be the combo box's line rather
        // than its named parent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::string walk = visited.join(u' ').toStdString();
    EXPECT_TRUE(combo->hasFocus()) << "Tab did not come back to the currency: " << walk;
    EXPECT_LE(visited.count(QStringLiteral("Gri1")), 1) << walk;
    for (const CoursgmControl& c : s.window->design().controls) {
        // Only buttons, text boxes and the grid can be reached, and only when the design enables
        // them and shows them for this build.
        const bool reachable = (c.kind == CoursgmControlKind::Button || c.kind == CoursgmControlKind::TextBox ||
                                c.kind == CoursgmControlKind::Grid) &&
                               c.enabled && s.window->design().shown(c.name);
        const QWidget* w = s.view->findChild<QWidget*>(c.name);
        if (!reachable || !w || !w->isEnabled()) continue;
        // A control is in sight when its centre, mapped into the view, lies within the view's
        // rectangle. Controls in sight must be visited; those beyond the edge must not be.
        const bool inSight = s.view->rect().contains(w->mapTo(s.view.get(), w->rect().center()));
        EXPECT_EQ(visited.contains(c.name), inSight)
            << c.name.toStdString() << (inSight ? " never reached: " : " out of sight, reached: ") << walk;
    }
}

TEST_P(CoursgmViewBuilds, WindowSizeCaptionAndTheControlsItShows) {
    ShownWindow s(GetParam());
    const CoursgmDesign& d = s.window->design();
    // Design sizes are in twips, at 15 twips to a pixel.
    EXPECT_EQ(s.view->size(), QSize(d.clientWidth() / 15, d.clientHeight() / 15));
    EXPECT_EQ(s.view->windowTitle(), d.caption);
    for (const CoursgmControl& c : d.controls) {
        const QByteArray name = c.name.toLatin1();
        EXPECT_EQ(s.visible(name.constData()), d.shown(c.name)) << name.constData();
    }
    auto* grid = s.widget<QTableWidget>("Gri1");
    ASSERT_EQ(grid->columnCount(), int(s.window->gridColumns().size()));
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Devise");
    // 1200 twips / 15 = 80 pixels.
    EXPECT_EQ(grid->columnWidth(1), 80) << "1200 twips";
    EXPECT_EQ(grid->rowCount(), int(s.window->gridRows().size()));
    EXPECT_EQ(s.widget<QLabel>("tacCaption")->text(), "Achat Client");
    // Pixel (2,2) of the grab lies on the bare window, away from any control.
    EXPECT_EQ(toQColor(d.backColor), s.view->grab().toImage().pixelColor(2, 2)) << "the window's own colour";
}

// The generator names each instance after its edition.
INSTANTIATE_TEST_SUITE_P(BothBuilds, CoursgmViewBuilds, testing::Values(Edition::Velmora, Edition::Quenlo),
                         [](const auto& info) { return editionName(info.param).toStdString(); });

TEST(CoursgmViewFull, TheButtonFrameIsOutOfSightButItsAccessKeysWork) {
    ShownWindow s(Edition::Velmora);
    auto* frame = s.widget<QGroupBox>("Frame3");
    // The frame's geometry lies wholly outside the view's rectangle.
    EXPECT_FALSE(s.view->rect().intersects(frame->geometry()));
    auto* print = s.widget<QPushButton>("Command3");
    EXPECT_TRUE(print->isVisibleTo(s.view.get()));
    EXPECT_FALSE(print->focusPolicy() & Qt::TabFocus) << "Tab would take the focus out of sight";

    s.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.view.get()));
    QSignalSpy pressed(print, &QAbstractButton::pressed);
    QTest::keyClick(s.view.get(), Qt::Key_I, Qt::AltModifier);
    EXPECT_FALSE(pressed.isEmpty()) << "Alt+I presses \"&Imprimer\"";
}

TEST(CoursgmViewFull, TheMarginsShowAndTakeAMinusInMarketMode) {
    ShownWindow s(Edition::Velmora, "M");
    EXPECT_TRUE(s.visible("tach"));
    EXPECT_TRUE(s.visible("tventCaption"));
    EXPECT_EQ(s.widget<QLabel>("tachCaption")->text(), "Marge a l'achat en Centimes :");
    auto* tvent = s.widget<QLineEdit>("tvent");
    tvent->clear();
    // The second minus is refused and the dot becomes a comma: "--0.5" becomes "-0,5".
    QTest::keyClicks(tvent, QStringLiteral("--0.5"));
    EXPECT_EQ(tvent->text(), "-0,5");
}

TEST(CoursgmViewCompact, LeavingACentralBankRateShowsTheNewCentralRate) {
    ShownWindow s(Edition::Quenlo);
    s.chooseWithKeys(1);
    s.view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.view.get()));
    auto* tabank = s.widget<QLineEdit>("tabank");
    auto* tvbank = s.widget<QLineEdit>("tvbank");
    tabank->setFocus();
    tabank->clear();
    QTest::keyClicks(tabank, QStringLiteral("10"));
    tvbank->setFocus(); // leaving tabank validates it
    tvbank->clear();
    QTest::keyClicks(tvbank, QStringLiteral("11"));
    // Leaving tvbank validates it too. The central rate is then 10,5, halfway between 10 and 11.
    s.widget<QLineEdit>("tac")->setFocus();
    EXPECT_EQ(s.widget<QLabel>("ccentre")->text(), "10,5");
    EXPECT_FALSE(s.widget<QLineEdit>("tres")->isEnabled());
}

TEST(CoursgmViewCompact, TheLastBanknoteTakesEveryKeyAsAnyFieldDoes) {
    ShownWindow s(Edition::Quenlo);
    auto* coupu = s.widget<QLineEdit>("coupu");
    coupu->clear();
    // This field takes letters and spaces. Backspace removes the "H", and Return neither closes
    // the window nor applies the rates.
    QTest::keyClicks(coupu, QStringLiteral("200 DH"));
    QTest::keyClick(coupu, Qt::Key_Backspace);
    QTest::keyClick(coupu, Qt::Key_Return);
    EXPECT_EQ(coupu->text(), "200 D");
    EXPECT_EQ(s.window->text(u"coupu"), "200 D");
    EXPECT_TRUE(s.view->isVisible()) << "Enter presses no button";
    EXPECT_EQ(s.window->text(u"tac"), "0") << "Enter applies no rates either";
}

// A red picture as the flag of EUR.
void withFlag(OfficeFixture& office) {
    // A plain red picture; the later check for red above 150 leaves room for JPEG loss.
    QImage flag(60, 40, QImage::Format_RGB32);
    flag.fill(QColor(200, 0, 0));
    ASSERT_TRUE(flag.save(office.root.file(QStringLiteral("tavorin/drapeaux/EUR.jpg")), "JPG"));
    auto db = office.openParam();
    // The signe column keeps the Windows path, which the picture store resolves through the
    // drives.
    db->execute(QStringLiteral("update cours set signe=? where devise='EUR'"),
                {QStringLiteral("C:\\tavorin\\drapeaux\\EUR.jpg")});
}

TEST(CoursgmViewCompact, ThePictureAndItsDoubleClickChooser) {
    // withFlag runs as the prepare hook, before the context reads the database.
    ShownWindow s(Edition::Quenlo, "N", withFlag);
    s.chooseWithKeys(1);
    ASSERT_EQ(s.window->combo1Text(), "EUR");
    auto* image = s.widget<QLabel>("Image1");
    ASSERT_FALSE(image->pixmap().isNull());
    EXPECT_GT(image->grab().toImage().pixelColor(image->width() / 2, image->height() / 2).red(), 150);

    // The fixture's other flags are no pictures: the old one stays, the new path is kept.
    s.office.dialogs.queueFile(QStringLiteral("C:\\tavorin\\drapeaux\\USD.jpg"));
    // The queued file answers the chooser that the double-click opens.
    QTest::mouseDClick(image, Qt::LeftButton);
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(s.widget<QLabel>("chem")->text(), "C:\\tavorin\\drapeaux\\USD.jpg");
}

// Pictures of both builds' windows for a person to look at: COURSGM_SCREENSHOTS=folder.
TEST(CoursgmViewScreens, WriteScreenshotsWhenAsked) {
    const QString folder = qEnvironmentVariable("COURSGM_SCREENSHOTS");
    // Without the variable, the test is skipped rather than failed.
    if (folder.isEmpty()) GTEST_SKIP() << "set COURSGM_SCREENSHOTS to a folder";
    for (const auto& [edition, mode] : {std::pair{Edition::Velmora, "N"}, std::pair{Edition::Velmora, "M"},
                                        std::pair{Edition::Quenlo, "N"}}) {
        ShownWindow s(edition, mode, withFlag);
        s.chooseWithKeys(1);
        const QString file = QDir(folder).filePath(
            QStringLiteral("coursgm-%1-%2.png").arg(editionName(edition), QLatin1String(mode)));
        EXPECT_TRUE(s.view->grab().save(file, "PNG")) << file.toStdString();
    }
}

} // namespace
} // namespace tavorin::test
