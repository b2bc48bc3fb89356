/*
 * Moves mercenaries, items and stored pieces in and out of the hero and keeps the team's order.
 * The storage and the mercenary list hold references, so a removal goes through releaseLater
 * before the entry is erased; the lists handed out are copies made of plain pointers and hold
 * none. A team look-up goes from a position through teamOrder_ to an entry of team_.
 */
#include <algorithm>

#include "src/model/hero.h"
#include "src/core/links/save_links.h"

namespace {

// Drops the holder's reference but keeps the object alive until the pool drains, so the caller that
// took it out can still retain it.
template <class T>
void releaseLater(engine::RefPtr<T>& held) {
    // The retain must come first: resetting a sole reference would destroy the object before the
    // pool could take it over.
    held->retain();
    held->autorelease();
    held.reset();
}

}  // namespace

// --- team ---

void RQHero::setMember1(Teammate member) {
    team_[1] = member;
    // Clearing member 1 moves member 2 up: the order {0, 2, 1} puts it at position 1 and the empty
    // entry at position 2.
    teamOrder_ = member.hero ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{0, 2, 1};
}

void RQHero::setMember2(Teammate member) {
    team_[2] = member;
    // A new member 2 goes to position 1, ahead of member 1.
    teamOrder_ = member.hero ? std::array<int, 3>{0, 2, 1} : std::array<int, 3>{0, 1, 2};
}

RQHero* RQHero::getTeamMember(int position) {
    if (position < 0 || position > 2) return nullptr;
    const int entry = teamOrder_[position];
    return entry >= 0 && entry <= 2 ? team_[entry].hero : nullptr;
}

int RQHero::getTeamMemberIndex(int position) {
    RQHero* member = getTeamMember(position);
    for (std::size_t i = 0; i < mercenaries_.size(); ++i) {
        // An empty team slot gives a null member, which must not match anything.
        if (member && mercenaries_[i].get() == member) return static_cast<int>(i);
    }
    return -1;
}

// --- mercenaries ---

bool RQHero::addMercenary(RQHero* hero) {
    mercenaries_.emplace_back(hero);
    isChanged = true;
    return true;
}

void RQHero::insertMercenary(RQHero* hero, int position) {
    // With three mercenaries, position 9 becomes 3 and appends; a negative position inserts at the
    // front.
    const int at = std::clamp(position, 0, static_cast<int>(mercenaries_.size()));
    mercenaries_.insert(mercenaries_.begin() + at, engine::RefPtr<RQHero>(hero));
    isChanged = true;
}

bool RQHero::delMercenary(RQHero* hero) {
    auto found = std::find_if(mercenaries_.begin(), mercenaries_.end(),
                              [hero](const engine::RefPtr<RQHero>& held) { return held.get() == hero; });
    if (found != mercenaries_.end()) {
        releaseLater(*found);
        mercenaries_.erase(found);
    }
    isChanged = true;
    return true;
}

std::vector<RQHero*> RQHero::getMercenaryList() const {
    std::vector<RQHero*> list;
    for (const auto& hero : mercenaries_) list.push_back(hero.get());
    return list;
}

// --- items ---

RQItem* RQHero::getItem(int id) const {
    return id >= 0 && id < static_cast<int>(items_.size()) ? items_[id].get() : nullptr;
}

int RQHero::getItemNum(int id) const {
    RQItem* item = getItem(id);
    return item ? item->count : 0;
}

void RQHero::addItem(int id, int n) {
    RQItem* item = getItem(id);
    if (!item) return;
    saveLinks().runInSaveBatch([&] {
        item->count += n;
        isChanged = true;
    });
}

bool RQHero::useItem(int id) {
    RQItem* item = getItem(id);
    // Refusing a count below 1 here keeps the decrement from going under zero.
    if (!item || item->count < 1) return false;
    saveLinks().runInSaveBatch([&] {
        --item->count;
        isChanged = true;
    });
    return true;
}

// --- storage ---

bool RQHero::addEquipToStorage(RQEquipment* piece, int position) {
    if (!piece) return false;
    if (position == -1) {
        storage_.emplace_back(piece);
    } else {
        // Only -1 appends; another negative position such as -5 becomes 0 and inserts at the
        // front.
        const int at = std::clamp(position, 0, static_cast<int>(storage_.size()));
        storage_.insert(storage_.begin() + at, engine::RefPtr<RQEquipment>(piece));
    }
    isChanged = true;
    return true;
}

void RQHero::removeEquipFromStorage(RQEquipment* piece) {
    auto found = std::find_if(storage_.begin(), storage_.end(),
                              [piece](const engine::RefPtr<RQEquipment>& held) { return held.get() == piece; });
    // loadEquipment relies on this for a piece that was never in the storage.
    if (found == storage_.end()) return;
    releaseLater(*found);
    storage_.erase(found);
}

std::vector<RQEquipment*> RQHero::getStorage() const {
    std::vector<RQEquipment*> list;
    for (const auto& piece : storage_) list.push_back(piece.get());
    return list;
}

// --- plain values ---

void RQHero::setName(const std::string& text) {
    name_ = text;
    isChanged = true;
}
