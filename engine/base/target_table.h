#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/inline_vector.h"
#include "engine/base/ref.h"

namespace engine {

// Per-target lists (a node's timers, a node's actions) that may change while a pass walks them.
// Entries are stored flat, in the order their targets first came in, and found through an index
// by target. Every removal costs constant time: a detached entry stays behind as a hole and an
// item isGone reports stays in its list until the table is tidied, which waits for the outermost
// pass to end and then visits only the entries that lost items. Holes are squeezed out once they
// make up half the table, so that a scene's clean-up, which drops its nodes one at a time, costs
// time linear in its nodes rather than a sweep of the whole table per node.
// Targets are not retained, except while a pass visits them.
template <class Target, class Item, bool (*isGone)(const Item&)>
class TargetTable {
public:
    // Most targets have one item: it stays inside the entry.
    using Items = InlineVector<Item, 1>;
    struct Entry {
        Target* target;  // null once detached
        bool paused;
        bool losesItems;  // waits for the tidy to drop its gone items
        Items items;
    };

    // Entry pointers and references stay valid until the next findOrAdd or tidy: code that may
    // add entries (an action's step, a callback) must look its entry up again by index.
    Entry* find(const Target* target) {
        auto it = byTarget_.find(target);
        return it == byTarget_.end() ? nullptr : &entries_[it->second];
    }
    const Entry* find(const Target* target) const { return const_cast<TargetTable*>(this)->find(target); }
    Entry& at(std::size_t index) { return entries_[index]; }
    // Entries, holes included: the indices at() takes.
    std::size_t size() const { return entries_.size(); }

    // The target's entry; a new one starts with the given paused flag.
    Entry& findOrAdd(Target* target, bool paused) {
        auto [it, added] = byTarget_.try_emplace(target, entries_.size());
        if (added) {
            entries_.push_back(Entry{target, paused, false, {}});
        }
        return entries_[it->second];
    }

    // Unlinks the target from its entry (left as a hole, its items untouched); null if none.
    Entry* detach(const Target* target) {
        auto it = byTarget_.find(target);
        if (it == byTarget_.end()) {
            return nullptr;
        }
        Entry* entry = &entries_[it->second];
        byTarget_.erase(it);
        entry->target = nullptr;
        ++holes_;
        return entry;
    }

    void detachAll() {
        for (Entry& entry : entries_) {
            entry.target = nullptr;
        }
        byTarget_.clear();
        holes_ = entries_.size();
    }

    // The attached targets, in entry order.
    std::vector<Target*> targets() const {
        std::vector<Target*> result;
        for (const Entry& entry : entries_) {
            if (entry.target) {
                result.push_back(entry.target);
            }
        }
        return result;
    }

    void setPaused(const Target* target, bool paused) {
        if (Entry* entry = find(target)) {
            entry->paused = paused;
        }
    }
    bool isPaused(const Target* target) const {
        const Entry* entry = find(target);
        return entry && entry->paused;
    }

    // One of the entry's items became gone: dropped by the next tidy.
    void markRemoved(Entry& entry) {
        if (!entry.losesItems) {
            entry.losesItems = true;
            losingItems_.push_back(static_cast<std::size_t>(&entry - entries_.data()));
        }
    }
    void compactUnlessPassing() {
        if (!passing_) {
            tidy();
        }
    }
    bool passing() const { return passing_; }

    // Calls visit(index) for each entry that existed when the pass began and is attached and
    // unpaused when its turn comes, with its target kept alive meanwhile. Entries added during
    // the pass wait for the next one. Passes may nest.
    template <class Visit>
    void forEachRunning(Visit&& visit) {
        const bool outer = !passing_;
        passing_ = true;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (!entry.target || entry.paused) {
                continue;
            }
            RefPtr<Target> keepAlive(entry.target);
            visit(i);
        }
        if (outer) {
            passing_ = false;
            tidy();
        }
    }

private:
    void tidy() {
        for (std::size_t index : losingItems_) {
            Entry& entry = entries_[index];
            entry.losesItems = false;
            entry.items.eraseIf(isGone);
            if (entry.target && entry.items.empty()) {
                byTarget_.erase(entry.target);
                entry.target = nullptr;
                ++holes_;
            }
        }
        losingItems_.clear();
        if (holes_ * 2 > entries_.size()) {
            squeezeHoles();
        }
    }

    void squeezeHoles() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i].target) {
                continue;
            }
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
                byTarget_[entries_[kept].target] = kept;
            }
            ++kept;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
        holes_ = 0;
    }

    std::vector<Entry> entries_;
    std::unordered_map<const Target*, std::size_t> byTarget_;  // index into entries_
    std::vector<std::size_t> losingItems_;                     // entries marked by markRemoved
    std::size_t holes_ = 0;
    bool passing_ = false;
};

}  // namespace engine
