// The display settings dialog on screen, offscreen: its controls by name, typing and saving.
#include "settings/Form2.h"
#include "startup/StartProcedure.h"
#include "store/Database.h"
#include "store/Recordset.h"
#include "support/OfficeFixture.h"
#include "ui/Form2View.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tavorin::test {
namespace {

TEST(Form2View, TypedValuesAndAPickedColourAreSaved) {
    OfficeFixture office;
    AppContext& ctx = office.newContext();
    startUp(ctx);
    Form2 presenter(ctx, {});
    presenter.load();
    Form2View view(presenter, true);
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

} // namespace
} // namespace tavorin::test
