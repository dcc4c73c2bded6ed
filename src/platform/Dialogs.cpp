/*
 * Maps a button's position within a message box's button set, counting from 0, to its answer.
 */
#include "platform/Dialogs.h"

namespace tavorin {

// A position past the set, or a negative one, gives the first button's answer: YesNoCancel with 3
// gives Yes.
Answer buttonAnswer(MessageButtons buttons, int position) {
    switch (buttons) {
    case MessageButtons::Ok: return Answer::Ok;
    case MessageButtons::OkCancel: return position == 1 ? Answer::Cancel : Answer::Ok;
    case MessageButtons::YesNo: return position == 1 ? Answer::No : Answer::Yes;
    case MessageButtons::YesNoCancel:
        return position == 2 ? Answer::Cancel : position == 1 ? Answer::No : Answer::Yes;
    case MessageButtons::RetryCancel: return position == 1 ? Answer::Cancel : Answer::Retry;
    }
    return Answer::Ok;
}

} // namespace tavorin
