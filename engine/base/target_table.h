#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

// Per-target lists (a node's timers, a node's actions) that may change while a pass walks them.
// Entries keep the order their targets first came in. Removing only marks: a detached entry and
// the items isGone reports are dropped by the next compaction, which waits for the outermost
// pass to end. Targets are not retained, except while a pass visits them.
template <class Target, class Item, bool (*isGone)(const Item&)>
class TargetTable {
public:
    struct Entry {
        Target* target;  // null once detached
        bool paused;
        std::vector<Item> items;
    };

    Entry* find(const Target* target) const {
        auto it = byTarget_.find(target);
        return it == byTarget_.end() ? nullptr : it->second;
    }

    // The target's entry; a new one starts with the given paused flag.
    Entry& findOrAdd(Target* target, bool paused) {
        if (Entry* entry = find(target)) {
            return *entry;
        }
        entries_.push_back(std::make_unique<Entry>(Entry{target, paused, {}}));
        Entry* entry = entries_.back().get();
        byTarget_[target] = entry;
        return *entry;
    }

    // Unlinks the target from its entry (left for compaction, its items untouched); null if none.
    Entry* detach(const Target* target) {
        auto it = byTarget_.find(target);
        if (it == byTarget_.end()) {
            return nullptr;
        }
        Entry* entry = it->second;
        byTarget_.erase(it);
        entry->target = nullptr;
        needsCompaction_ = true;
        return entry;
    }

    void detachAll() {
        for (auto& entry : entries_) {
            entry->target = nullptr;
        }
        byTarget_.clear();
        needsCompaction_ = true;
    }

    // The attached targets, in entry order.
    std::vector<Target*> targets() const {
        std::vector<Target*> result;
        for (const auto& entry : entries_) {
            if (entry->target) {
                result.push_back(entry->target);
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

    // An item became gone: drops it now, or when the outermost pass ends.
    void markRemoved() { needsCompaction_ = true; }
    void compactUnlessPassing() {
        if (!passing_ && needsCompaction_) {
            compact();
        }
    }

    // Calls visit(entry) for each entry that existed when the pass began and is attached and
    // unpaused when its turn comes, with its target kept alive meanwhile. Entries added during
    // the pass wait for the next one. Passes may nest.
    template <class Visit>
    void forEachRunning(Visit&& visit) {
        const bool outer = !passing_;
        passing_ = true;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (!entry.target || entry.paused) {
                continue;
            }
            RefPtr<Target> keepAlive(entry.target);
            visit(entry);
        }
        if (outer) {
            passing_ = false;
            compactUnlessPassing();
        }
    }

private:
    void compact() {
        needsCompaction_ = false;
        for (auto& entry : entries_) {
            std::erase_if(entry->items, isGone);
        }
        std::erase_if(entries_, [this](const std::unique_ptr<Entry>& entry) {
            if (entry->target && !entry->items.empty()) {
                return false;
            }
            if (entry->target) {
                byTarget_.erase(entry->target);
            }
            return true;
        });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Target*, Entry*> byTarget_;
    bool passing_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
