#include "store/Database.h"

namespace tavorin {

Transaction::~Transaction() {
    if (done_) return;
    // Never throw from a destructor: it may run while another error unwinds the stack.
    try {
        db_.rollback();
    } catch (...) {
    }
}

void Transaction::commit() {
    db_.commit();
    done_ = true;
}

} // namespace tavorin
