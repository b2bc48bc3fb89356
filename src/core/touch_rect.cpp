/*
 * Fills and edits lists of touch records, from nodes, tag paths or script entries, and decodes
 * their callback specs into codes. Each list links itself into one global chain when constructed
 * and leaves it when destroyed, which is how forEachLive reaches it. A record built from a node
 * stores the node's rectangle as it was at that moment, so a node that moves later needs
 * setTouchRect or a rebuilt list.
 */
#include "src/core/touch_rect.h"

#include "engine/base/dictionary.h"
#include "engine/resources/plist_reader.h"
#include "engine/scene/node.h"
#include "src/core/game_tools_frames.h"
#include "src/core/game_tools_text.h"
#include "src/core/game_tools_values.h"
#include "src/core/utility_nodes.h"

namespace {
// Head of the chain, null when no list is alive. It has no lock, so lists must be made, destroyed
// and walked on one thread.
TouchRectList* newestList = nullptr;
}  // namespace

// Pushes this list in front of the chain. The copy and move constructors call it too: they take
// over the records but not the other list's place.
void TouchRectList::link() {
    older_ = newestList;
    if (older_ != nullptr) older_->newer_ = this;
    newestList = this;
}

void TouchRectList::unlink() {
    if (newer_ != nullptr) newer_->older_ = older_;
    if (older_ != nullptr) older_->newer_ = newer_;
    if (newestList == this) newestList = older_;
}

void TouchRectList::forEachLive(const std::function<void(const TouchRectList&)>& visit) {
    // older_ is read after visit returns, so the visitor must not destroy the list it is given.
    for (const TouchRectList* list = newestList; list != nullptr; list = list->older_) visit(*list);
}

// For "close:;script:a.plist,1" the codes are 1 and 4 and nextScriptPath becomes "a.plist". An
// item without a colon still yields 0, which keeps codes and items aligned by index; with several
// script items the last path stays.
std::vector<int> TouchRect::getCallBackType() {
    std::vector<int> codes;
    for (const std::string& item : GameTools::splitArgString(callBack, ";")) {
        const std::size_t colon = item.find(':');
        if (colon == std::string::npos) {
            codes.push_back(0);
            continue;
        }
        const std::string verb = item.substr(0, colon);
        const std::string arguments = item.substr(colon + 1);
        if (verb == "close") {
            codes.push_back(1);
        } else if (verb == "pass") {
            codes.push_back(arguments == "0" ? 5 : 2);
        } else if (verb == "script") {
            // Unlike the items, the arguments split at every ",", braces or not.
            const std::vector<std::string> pieces = GameTools::splitString(arguments, ",");
            nextScriptPath = pieces.empty() ? std::string() : pieces[0];
            const std::string flag = pieces.size() > 1 ? pieces[1] : std::string();
            codes.push_back(flag == "0" ? 3 : flag == "1" ? 4 : 0);
        } else {
            codes.push_back(0);
        }
    }
    return codes;
}

namespace Utility {

void addTouchRect(engine::Rect rect, int tag, engine::Node* node, TouchRectList& list) {
    list.emplace_back(rect, tag, node, "");
}

void addTouchRect(int tag, engine::Node* node, TouchRectList& list) {
    addTouchRect(getNodeTouchRect(node), tag, node, list);
}

void addTouchRect(int tag, engine::Node* root, const std::string& tagPath, TouchRectList& list) {
    engine::Node* node = getNodeByTag(root, tagPath, 0);
    if (node != nullptr) addTouchRect(tag, node, list);
}

void setTouchRect(engine::Rect rect, int tag, TouchRectList& list) {
    for (TouchRect& record : list) {
        if (record.tag == tag) {
            record.rect = rect;
            return;
        }
    }
}

void removeTouchRect(int tag, TouchRectList& list) {
    std::erase_if(list, [tag](const TouchRect& record) { return record.tag == tag; });
}

// Record i takes tag baseTag + i, so other children of the node must not use the tags from baseTag
// to baseTag + size - 1, or they are removed here.
void showTouchRect(engine::Node* node, const TouchRectList& list, int z, int baseTag) {
    if (node == nullptr) return;
    for (std::size_t i = 0; i < list.size(); ++i) node->removeChildByTag(baseTag + static_cast<int>(i), true);
    for (std::size_t i = 0; i < list.size(); ++i) {
        GameTools::addColorLayer(node, {255, 255, 255, 128}, list[i].rect, z, baseTag + static_cast<int>(i));
    }
}

void addTouchRectFromScript(const std::string& scriptPath, engine::Node* root, TouchRectList& list) {
    engine::Dictionary* script = engine::plist::dictionaryWithContentsOfFile(scriptPath);
    if (script == nullptr) return;
    for (const std::string& key : script->allKeys()) {
        engine::Dictionary* entry = script->dictionaryForKey(key);
        if (entry == nullptr || GameTools::valueForKey("type", entry) != "Touch") continue;
        const int tag = GameTools::intForKey("touch_tag", entry);
        const std::string path = GameTools::valueForKey("tagArray", entry);
        engine::Rect rect;
        engine::Node* node = nullptr;
        if (!path.empty()) {
            node = getNodeByTag(root, path, 0);
            if (node == nullptr) continue;
            rect = getNodeRectInScreen(root, engine::Point{}, path, 0);
            if (!GameTools::valueForKey("touchRect", entry).empty()) {
                const engine::Rect local =
                    GameTools::RQ_RECT_PIXELS_TO_POINTS(GameTools::ccRectForKey("touchRect", entry));
                // "touchRect" is an offset from the node's corner and its size replaces the
                // node's: a node rectangle at (100, 50) with local {10, 5, 40, 20} gives {110, 55,
                // 40, 20}.
                rect = {rect.origin.x + local.origin.x, rect.origin.y + local.origin.y, local.size.width,
                        local.size.height};
            }
        } else if (!GameTools::valueForKey("rect", entry).empty()) {
            rect = GameTools::RQ_RECT_PIXELS_TO_POINTS(GameTools::ccRectForKey("rect", entry));
        }
        // An entry with neither "tagArray" nor "rect" text still gets a record, with the default
        // rectangle and a null node.
        list.emplace_back(rect, tag, node, GameTools::valueForKey("call_back", entry));
    }
}

}  // namespace Utility
