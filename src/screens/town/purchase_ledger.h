#pragma once

// The purchases the diamond shop has started and Java has not answered yet. The exported purchase
// entry points can be called by anything in the process, so a result is credited only when it
// answers one of these: same tag, and the diamonds the product table asked for.
//
// Java answers every "buyItem" exactly once and in order; a failure carries no tag, so it answers
// the oldest purchase still open.

#include <deque>

namespace purchase_ledger {

struct Purchase {
    int tag = 0;
    int diamonds = 0;
};

void started(int tag, int diamonds);
// Forgets the newest purchase of the tag: its Java call never went out.
void withdrawn(int tag);
// Takes the oldest open purchase of the tag; false when none is open.
bool takeAnswered(int tag, Purchase& purchase);
// Takes the oldest open purchase; false when none is open.
bool takeFailed();
bool isOpen(int tag);
const std::deque<Purchase>& open();
void clear();

}  // namespace purchase_ledger
