// The display settings dialog on screen, offscreen: its controls by name, typing and saving.
#include "settings/Form2.h"
#include "startup/StartProcedure.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"
#include "ui/Form2View.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tavorin::test {
namespace {

// The settings dialog of a started office, loaded from its parameter database.
class Form2View : public ::testing::Test {
protected:
    static AppContext& started(OfficeFixture& office) {
        AppContext& ctx = office.newContext();
        startUp(ctx);
        return ctx;
    }
    static std::unique_ptr<tavorin::Form2View> shownFor(Form2& presenter) {
        presenter.load();
        return std::make_unique<tavorin::Form2View>(presenter, true);
    }

    OfficeFixture office;
    AppContext& ctx = started(office);
    Form2 presenter{ctx, {}};
    std::unique_ptr<tavorin::Form2View> made = shownFor(presenter);
    tavorin::Form2View& view = *made;
};

TEST_F(Form2View, TypedValuesAndAPickedColourAreSaved) {
    view.resize(view.sizeHint());
    // TAVORIN_SCREENSHOT_DIR keeps a picture of the dialog to look at.
    if (const QString dir = qEnvironmentVariable("TAVORIN_SCREENSHOT_DIR"); !dir.isEmpty())
        view.grab().save(dir + QStringLiteral("/Form2.png"));

    auto* t1 = view.findChild<QLineEdit*>(QStringLiteral("T1"));
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1->text(), "5");
    EXPECT_FALSE(view.findChild<QLineEdit*>(QStringLiteral("T4"))->isVisibleTo(&view));
    t1->clear();
    QTest::keyClicks(t1, QStringLiteral("8"));
    office.dialogs.queueColor(0x000000C0);
    QTest::mouseClick(view.findChild<QLabel*>(QStringLiteral("L15")), Qt::LeftButton);
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);

    auto rs = office.openParam()->openRecordset(QStringLiteral("select * from param"));
    EXPECT_EQ(rs->value(1).toInteger(), 8);
    EXPECT_EQ(rs->value(14).toInteger(), 0x000000C0);
    EXPECT_EQ(rs->value(4).toText(), SettingsRecord{}.message) << "the two-line message comes back unchanged";
    EXPECT_EQ(view.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), "&Annuler");
}

// By keyboard alone: Tab leaves the customer message without typing into it, reaches every swatch and
// every button and comes back round; Space on a focused swatch chooses its colour as a click does.
TEST_F(Form2View, TabWalksEveryControlAndSpacePicksAColour) {
    view.show();
    QApplication::setActiveWindow(&view);
    auto* t1 = view.findChild<QLineEdit*>(QStringLiteral("T1"));
    t1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t1->hasFocus(); }, 2000));

    auto* t44 = view.findChild<QPlainTextEdit*>(QStringLiteral("T44"));
    const QString message = t44->toPlainText();
    QStringList visited;
    for (int step = 0; step < 40; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no focus after " << step << " Tabs";
        if (step > 0 && focus == t1) break;
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), t1) << "Tab did not come back round: " << visited.join(u' ').toStdString();
    EXPECT_EQ(t44->toPlainText(), message) << "Tab typed into the message";
    for (const char* name : {"T1", "T2", "T3", "T44", "T5", "L7", "L15", "Command1", "Command2"})
        EXPECT_TRUE(visited.contains(QLatin1String(name))) << name << " never reached: " << visited.join(u' ').toStdString();

    auto* swatch = view.findChild<QLabel*>(QStringLiteral("L9"));
    swatch->setFocus();
    office.dialogs.queueColor(0x00123456);
    QTest::keyClick(swatch, Qt::Key_Space);
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(0x56, 0x34, 0x12)) << "Space did not pick a colour";
}

} // namespace
} // namespace tavorin::test
