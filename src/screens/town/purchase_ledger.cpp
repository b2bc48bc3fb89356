/*
 * Keeps the open purchases in one queue shared by the whole process, oldest at the front. A start
 * appends at the back; a tagged answer takes the first match from the front, a failure takes the
 * front itself, and a withdrawal takes the last match.
 */
#include "src/screens/town/purchase_ledger.h"

#include <algorithm>

namespace purchase_ledger {
namespace {

// Built on first use, so it exists whenever a caller reaches it.
std::deque<Purchase>& ledger() {
    static std::deque<Purchase> purchases;
    return purchases;
}

}  // namespace

void started(int tag, int diamonds) { ledger().push_back({tag, diamonds}); }

void withdrawn(int tag) {
    auto& purchases = ledger();
    auto newest = std::find_if(purchases.rbegin(), purchases.rend(), [tag](const Purchase& p) { return p.tag == tag; });
    // erase needs a forward iterator, and base() points one past the reverse one, hence the step.
    // With tags 5, 7, 5, withdrawing 5 removes the third.
    if (newest != purchases.rend()) purchases.erase(std::next(newest).base());
}

bool takeAnswered(int tag, Purchase& purchase) {
    auto& purchases = ledger();
    auto oldest = std::find_if(purchases.begin(), purchases.end(), [tag](const Purchase& p) { return p.tag == tag; });
    if (oldest == purchases.end()) return false;
    // Copied out before the erase ends the iterator; when nothing matches, the caller's purchase
    // stays untouched.
    purchase = *oldest;
    purchases.erase(oldest);
    return true;
}

bool takeFailed() {
    auto& purchases = ledger();
    if (purchases.empty()) return false;
    purchases.pop_front();
    return true;
}

bool isOpen(int tag) {
    const auto& purchases = ledger();
    return std::any_of(purchases.begin(), purchases.end(), [tag](const Purchase& p) { return p.tag == tag; });
}

const std::deque<Purchase>& open() { return ledger(); }

void clear() { ledger().clear(); }

}  // namespace purchase_ledger
