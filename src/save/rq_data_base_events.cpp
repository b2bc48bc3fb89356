// The built-in board-event table: what each of the 17 event types does, as the board reads it.
#include <string>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "src/save/rq_data_base.h"

namespace {

constexpr int kEventTypeCount = 17;
constexpr int kRandomEventType = 13;

// The position is the event type, so entries must not be moved. Type 13 stays empty here because
// initEventData gives it the array instead.
constexpr const char* kEventContent[kEventTypeCount] = {
    "",
    "start",
    "0",
    "return",
    "hp:-10",
    "hp:+80,mp:+80",
    "{0,45,5},{1,30,10},{2,15,15},{3,10,30},{4,5,30}",
    "{10,45,2},{50,35,3},{100,15,4},{500,3,5},{1000,2,5}",
    "{0,0,20},{0,0,30},{0,0,40},{0,0,80},{0,0,80}",
    "{4,35,2},{1,15,3},{6,20,4},{5,20,5},{3,5,5},{7,5,5}",
    "{drop_treasure,money,exp},{1,1,1},{20,40,40}",
    "1",
    "",
    "",  // the random events are an array (below)
    "hp:-10",
    "{0,0,5},{0,0,10},{0,0,15},{0,0,30},{0,0,30}",
    "hp:-10",
};

// Copied into the content array in this order, with the "percent:" text first; keep it there,
// since readers receive the entries by position.
constexpr const char* kRandomEvents[] = {
    "percent:45,5,5,20,15,10",
    "max_hp:+(5,10)",
    "max_hp:-(5,10)",
    "att:+(5,10)",
    "att:-(5,10)",
    "speed:+(1,5)",
    "speed:-(1,5)",
    "def:+(10,50)",
    "def:-(10,50)",
    "break_def:+(10,50)",
    "break_def:-(10,50)",
    "crit:+(10,50)",
    "crit:-(10,50)",
    "toughness:+(10,50)",
    "toughness:-(10,50)",
    "dodge:+(10,50)",
    "dodge:-(10,50)",
    "hit:+(10,50)",
    "hit:-(10,50)",
    "shop:",
    "diamond:({1,50,2},{2,30,3},{3,16,4},{10,3,5},{30,1,5})",
    "monster:",
    "tool:({4,35,2},{1,10,2},{6,10,3},{5,30,4},{2,3,5},{3,7,5},{7,5,5})",
    "money:({50,80,2},{200,10,3},{500,5,4},{1000,4,5},{5000,1,5})",
};

}  // namespace

// Builds the table anew on each call. The old one is released first and the new one retained, so
// this object holds one reference at a time.
void RQDataBase::initEventData() {
    if (eventTable) eventTable->release();
    eventTable = engine::Dictionary::create();
    eventTable->retain();
    for (int type = 0; type < kEventTypeCount; ++type) {
        engine::Dictionary* entry = engine::Dictionary::create();
        // The type is stored as text, matching the text key used for the entry in the table.
        addObjToDict("event_type", std::to_string(type), entry);
        // Readers must expect two shapes of "content": an array of texts for type 13, a single
        // text for the others.
        if (type == kRandomEventType) {
            engine::Array* events = engine::Array::create();
            for (const char* text : kRandomEvents) addObjToArray(text, events);
            entry->setObject("content", events);
        } else {
            addObjToDict("content", kEventContent[type], entry);
        }
        eventTable->setObject(std::to_string(type), entry);
    }
}
