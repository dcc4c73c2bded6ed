/*
 * Names up to ten details in the journal, each cut to length, and counts the rest. The count goes
 * on one closing line written by finish, or by the destructor.
 */
#include "ratesheet/LoadingJournal.h"

#include "platform/Journal.h"
#include "platform/ShortText.h"

namespace tavorin {

void LoadingJournal::add(const QString& what, const QString& why) {
    // Once ten are named, each later detail only raises the count.
    if (named_ >= kNamed) {
        ++unnamed_;
        return;
    }
    ++named_;
    journal_.append(shortText(what, 2 * kShortTextLength), shortText(why, 3 * kShortTextLength));
}

void LoadingJournal::finish() {
    if (unnamed_ == 0) return;
    journal_.append(what_,
                    QStringLiteral("%1 autres lignes ignorées ou non écrites, non détaillées").arg(unnamed_));
    // Reset so that the destructor, run after an explicit finish, writes nothing more.
    unnamed_ = 0;
}

} // namespace tavorin
