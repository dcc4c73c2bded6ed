// Each rate window's access keys are its own: Alt and a letter act on one control only, so that a clerk
// who never touches the mouse gets what the letter says (two buttons on one letter only move the focus).
#include "ratesheet/CoursgmDesign.h"
#include "ratesheet/CoursgtndDesign.h"

#include <gtest/gtest.h>

#include <map>

namespace tavorin {
namespace {

// The letter after a single '&' ("&&" is a plain ampersand), lower-cased; none when there is none.
QChar accessKey(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

TEST(AccessKeys, EachLetterActsOnOneControlOfItsWindow) {
    const struct {
        const char* window;
        CoursgmDesign design;
    } windows[] = {
        {"velmora coursgm N", coursgmDesign(Edition::Velmora, QStringLiteral("N"))},
        {"velmora coursgm M", coursgmDesign(Edition::Velmora, QStringLiteral("M"))},
        {"quenlo coursgm N", coursgmDesign(Edition::Quenlo, QStringLiteral("N"))},
        {"quenlo coursgm M", coursgmDesign(Edition::Quenlo, QStringLiteral("M"))},
        {"coursgtnd", coursgtndDesign()},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        std::map<QChar, QString> owners;
        int buttonsWithKeys = 0;
        for (const CoursgmControl& c : w.design.controls) {
            const QChar key = accessKey(c.caption);
            if (key.isNull()) continue;
            if (c.kind == CoursgmControlKind::Button) ++buttonsWithKeys;
            const auto [at, fresh] = owners.emplace(key, c.name);
            EXPECT_TRUE(fresh) << "Alt+" << QString(key).toStdString() << ": " << at->second.toStdString()
                               << " and " << c.name.toStdString();
        }
        // Every button of the window has a letter of its own.
        for (const CoursgmControl& c : w.design.controls) {
            if (c.kind != CoursgmControlKind::Button) continue;
            EXPECT_FALSE(accessKey(c.caption).isNull())
                << c.name.toStdString() << " \"" << c.caption.toStdString() << "\" has no access key";
        }
        EXPECT_GT(buttonsWithKeys, 0);
    }
}

} // namespace
} // namespace tavorin
