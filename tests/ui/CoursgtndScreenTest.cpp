// The dinar rate management window on screen, offscreen: its widgets by the names of the controls,
// what it shows, typing through the key filter, and a picture of it.
#include "startup/StartProcedure.h"
#include "startup/SystemPaths.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"
#include "ui/Colors.h"
#include "ui/CoursgtndView.h"
#include "ui/FontSetup.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

// A dinar office (layout 5, mode N) with a red flag for EUR, its window loaded and shown.
struct ShownDinarWindow {
    // The flag file and the database changes are made before the context exists, so load() reads
    // them.
    explicit ShownDinarWindow(Edition edition) : office(edition) {
        installFontSubstitutes();
        office.writeStandardConfig(5, QStringLiteral("N"));
        QImage flag(60, 40, QImage::Format_RGB32);
        flag.fill(QColor(200, 0, 0));
        flag.save(office.root.file(QStringLiteral("tavorin/drapeaux/EUR.jpg")), "JPG");
        // The dinar parameter file is changed directly. Both prices are set to raw 32150, shown
        // later as 3,215.
        openDatabase(office.drives.resolve(paths::paramDinar))
            ->execute(QStringLiteral("update cours set signe=?, Prix_A=?, Prix_V=? where devise='EUR'"),
                      {QStringLiteral("C:\\tavorin\\drapeaux\\EUR.jpg"), Money::fromRaw(32150),
                       Money::fromRaw(32150)});
        AppContext& ctx = office.newContext();
        startUp(ctx);
        window = std::make_unique<Coursgtnd>(ctx);
        window->load();
        view = std::make_unique<CoursgtndView>(*window, pictures);
        view->show();
    }

    template <class W> W* widget(const char* name) const {
        W* w = view->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted by hand to run the window's reaction.
    void choose(const char* code) {
        auto* combo = widget<QComboBox>("Combo1");
        const int index = combo->findText(QLatin1String(code));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    OfficeFixture office;
    // Declared after `office`, so the drives exist when the store resolves a path.
    PictureStore pictures{[this](const QString& p) { return office.drives.resolve(p); }};
    std::unique_ptr<Coursgtnd> window;
    std::unique_ptr<CoursgtndView> view;
};

TEST(CoursgtndScreen, ShowsEveryControlOfItsDesignAndTheChosenCurrency) {
    ShownDinarWindow s(Edition::Quenlo);
    const CoursgmDesign& d = s.window->design();
    EXPECT_EQ(s.view->windowTitle(), "OBRAVEN - Cours de change");
    // Twips again: the design's client size divided by 15.
    EXPECT_EQ(s.view->size(), QSize(d.clientWidth() / 15, d.clientHeight() / 15));
    for (const CoursgmControl& c : d.controls) {
        const QByteArray name = c.name.toLatin1();
        EXPECT_EQ(s.widget<QWidget>(name.constData())->isVisibleTo(s.view.get()), d.shown(c.name))
            << name.constData();
    }
    EXPECT_EQ(s.widget<QLabel>("tabankCaption")->text(), "Unite");
    EXPECT_EQ(s.widget<QLabel>("tvbankCaption")->text(), "Cours Central");
    EXPECT_EQ(s.widget<QLabel>("Text1Caption")->text(), "Classement");
    auto* grid = s.widget<QTableWidget>("Gri1");
    ASSERT_EQ(grid->columnCount(), 10);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->horizontalHeaderItem(9)->text(), "Réserve");
    // 1500 twips / 15 = 100 pixels.
    EXPECT_EQ(grid->columnWidth(9), 100) << "1500 twips";
    EXPECT_EQ(grid->rowCount(), int(s.window->gridRows().size()));

    s.choose("EUR");
    // Raw 32150 is 3,215 at ten thousand raw units to one.
    EXPECT_EQ(s.widget<QLineEdit>("tvbank")->text(), "3,215");
    EXPECT_EQ(s.widget<QPushButton>("Command7")->text(), "&Modifier le cours de EUR");
    auto* image = s.widget<QLabel>("Image1");
    EXPECT_GT(image->grab().toImage().pixelColor(image->width() / 2, image->height() / 2).red(), 150);

    auto* rank = s.widget<QLineEdit>("Text1");
    rank->clear();
    // The rank field takes digits only: the "x" and the "-" are refused, which leaves "12".
    QTest::keyClicks(rank, QStringLiteral("1x2-"));
    EXPECT_EQ(rank->text(), "12");
    EXPECT_EQ(s.window->text(u"Text1"), "12");
    auto* sell = s.widget<QLineEdit>("tvent");
    sell->clear();
    // The minus is refused and the dot becomes a comma, giving "1,5".
    QTest::keyClicks(sell, QStringLiteral("-1.5"));
    EXPECT_EQ(sell->text(), "1,5") << "no minus in the dinar window";

    const QImage shot = s.view->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), toQColor(d.backColor)) << "the window's own colour";
    // A picture for a person to look at: COURSGTND_SCREENSHOT=folder.
    const QString folder = qEnvironmentVariable("COURSGTND_SCREENSHOT");
    // Without the variable, no picture is written.
    if (folder.isEmpty()) return;
    const QString file = QDir(folder).filePath(QStringLiteral("coursgtnd.png"));
    EXPECT_TRUE(shot.save(file, "PNG")) << file.toStdString();
}

} // namespace
} // namespace tavorin::test
