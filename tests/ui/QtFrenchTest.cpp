/*
 * Checks that once installQtFrench has loaded Qt's French translations, the buttons and dialogs
 * that Qt builds itself come out in French, and that calling it twice still succeeds.
 */
#include "ui/QtFrench.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tavorin {
namespace {

// Qt's own buttons and dialogs speak French once the translations are loaded, as the program does at
// its start (scripts/install-packages installs them, the package depends on them).
TEST(QtFrench, QtsOwnButtonsAndDialogsSpeakFrench) {
    ASSERT_TRUE(installQtFrench()) << "Qt's French translations are not installed";
    EXPECT_TRUE(installQtFrench()) << "a second call must keep the first translator";

    // Each standard button paired with Qt's English text for it, so a button left untranslated
    // shows up as an exact match.
    const struct {
        QMessageBox::StandardButton button;
        const char* english;
    } buttons[] = {{QMessageBox::Yes, "&Yes"}, {QMessageBox::No, "&No"}, {QMessageBox::Cancel, "Cancel"},
                   {QMessageBox::Retry, "Retry"}};
    QMessageBox box;
    for (const auto& b : buttons) {
        // addButton with a standard button makes the push button whose text Qt takes from the
        // loaded translation.
        const QString text = box.addButton(b.button)->text();
        EXPECT_NE(text, QLatin1String(b.english)) << b.english << " stays English";
        EXPECT_FALSE(text.isEmpty());
    }
    // The mnemonic marker is stripped so the check holds wherever the translation puts it, e.g.
    // "&Oui" compares as "Oui".
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Oui"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Non"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Annuler"));

    QColorDialog colors;
    // Asks for Qt's own widget dialog rather than the platform's, so its title comes from Qt's
    // translation.
    colors.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_NE(colors.windowTitle(), QStringLiteral("Select Color"));
    QDialogButtonBox dialogButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(dialogButtons.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Annuler"));
}

} // namespace
} // namespace tavorin
