/*
 * Replaces the display services with in-memory fakes that a test fills beforehand and inspects
 * afterwards. install() points the links at lambdas without captures, which find their data
 * through the static pointer current(), so one instance is in effect at a time and it must stay at
 * its address while installed. Builders then obtain sprites, panels and balances from it, and
 * whatever a panel is told to show ends up in panelCalls.
 */
#pragma once

// Stand-ins for the services the display builders reach through their links (src/core/links/): the
// sprite-file cache (every "clipN" of any file is a picture; gongyong1's "clip1" is the 100 x 50
// button), the rich-text panel (it records each call and counts link lines per series as the notice
// box does) and the game data's balances. Install them with install(); the destructor clears the
// links.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/label_ttf.h"
#include "engine/scene/sprite.h"
#include "src/core/links/links.h"

namespace coretest {

struct DisplayDoubles {
    struct SpriteFile {
        std::string name;
    };

    // The sprite-file cache.
    std::map<std::string, std::unique_ptr<SpriteFile>> cache;
    // Counts load attempts, including the one that fails for "missing.sprite", so a cache hit
    // shows as an unchanged number.
    int loads = 0;
    // The link registry.
    std::map<int, int> linkCounts;
    std::vector<std::pair<std::string, int>> addresses;
    // Every panel call, one text per call: "text:Hello", "tag:1000:Mail", "enter", ...
    std::vector<std::string> panelCalls;
    // The game data.
    int gold = 0;
    int diamonds = 0;
    int stamina = 0;
    RoleDisplayData hero;

    // A function-local static lets the header define the shared pointer without a separate source
    // file. It is null until install() and again after the destructor.
    static DisplayDoubles*& current() {
        static DisplayDoubles* doubles = nullptr;
        return doubles;
    }

    class Panel : public LabelFlowPanel {
    public:
        // The anchor {0, 1} makes the node's position its top left corner, so text grows downwards
        // from there. The panel keeps a raw pointer to the node and does not release it.
        Panel(DisplayDoubles& owner, int width) : owner_(owner), width_(width) {
            node_ = engine::Sprite::create();
            node_->setAnchorPoint({0, 1});
        }
        engine::Sprite* node() override { return node_; }
        void addLabelTTF(const std::string& text, int, engine::Color3B, int, bool) override {
            record("text:" + text);
        }
        void addLabelTTF2(const std::string& text, int, engine::Color3B, int, bool) override {
            record("plain:" + text);
        }
        void addLabelTTFWithTag(const std::string& text, int, engine::Color3B, int, int firstTag, bool) override {
            record("tag:" + std::to_string(firstTag) + ":" + text);
            // Tags above 999 count towards series 1000 and other non-zero tags towards 900: 1003
            // adds to the first, 905 to the second, and 0 is plain text that adds to neither.
            if (firstTag != 0) ++owner_.linkCounts[firstTag > 999 ? 1000 : 900];
        }
        // The label really joins the node, so tests can inspect its text and colour, but x and y
        // go into the log alone and do not move it.
        void addLabelTTFWithLabel(engine::LabelTTF* label, int x, int y, bool) override {
            record("label:" + label->getString() + "@" + std::to_string(x) + "," + std::to_string(y));
            node_->addChild(label);
        }
        void addSpriteWithSprite(engine::Sprite* sprite, int x, int y) override {
            record("sprite@" + std::to_string(x) + "," + std::to_string(y));
            node_->addChild(sprite);
        }
        void addSpace(int pixels) override { record("space:" + std::to_string(pixels)); }
        void addEnter() override {
            record("enter");
            height_ += 20;
        }
        void addLine() override {
            record("line");
            height_ += 20;
        }
        int getWidth() const override { return width_; }
        // The line being written counts as well: no breaks give 20, four breaks give 4 * 20 + 20 =
        // 100.
        int getHeight() const override { return height_ + 20; }

    private:
        void record(std::string call) { owner_.panelCalls.push_back(std::move(call)); }
        DisplayDoubles& owner_;
        int width_;
        int height_ = 0;
        engine::Sprite* node_;
    };

    void install() {
        current() = this;
        presentationLinks().spriteFileByName = [](const std::string& name) -> RQSprite* {
            auto found = current()->cache.find(name);
            // RQSprite is just an opaque handle here. The pointer really addresses a SpriteFile
            // and has to be cast back before it is read.
            return found == current()->cache.end() ? nullptr : reinterpret_cast<RQSprite*>(found->second.get());
        };
        presentationLinks().loadSpriteFile = [](const std::string& name) -> RQSprite* {
            ++current()->loads;
            if (name == "missing.sprite") return nullptr;
            // The new file has no owner until addSpriteFile puts it into the cache.
            return reinterpret_cast<RQSprite*>(new SpriteFile{name});
        };
        presentationLinks().addSpriteFile = [](RQSprite* file, const std::string& name) {
            // The cache takes ownership, and a second file under the same name destroys the first
            // one.
            current()->cache[name].reset(reinterpret_cast<SpriteFile*>(file));
        };
        // Does nothing because the cache's unique_ptr deletes the file; deleting it here too would
        // free it twice.
        presentationLinks().releaseSpriteFile = [](RQSprite*) {};
        presentationLinks().createSpriteWithName = [](RQSprite* file, const std::string& name) -> engine::Sprite* {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // prefix test.
            if (name.rfind("clip", 0) != 0) return nullptr;
            const bool button = reinterpret_cast<SpriteFile*>(file)->name == "gongyong1.sprite" && name == "clip1";
            engine::Sprite* sprite = engine::Sprite::create(button ? "UIImages/button.png" : "UIImages/box.png");
            return sprite;
        };
        widgetLinks().createLabelPanel = [](int width, int) -> std::unique_ptr<LabelFlowPanel> {
            return std::make_unique<Panel>(*current(), width);
        };
        // The map's operator[] creates a missing entry with 0, so a series without links reads as
        // 0.
        widgetLinks().linkCount = [](int series) { return current()->linkCounts[series]; };
        widgetLinks().setLinkAddress = [](const std::string& address, int tag) { current()->addresses.emplace_back(address, tag); };
        saveLinks().goldNum = [] { return current()->gold; };
        saveLinks().diaNum = [] { return current()->diamonds; };
        saveLinks().addGoldNum = [](int amount) { current()->gold += amount; };
        saveLinks().addDiaNum = [](int amount) { current()->diamonds += amount; };
        saveLinks().stamina = [] { return current()->stamina; };
        saveLinks().describeHero = [](RQHero*, RoleDisplayData& out) { out = current()->hero; };
    }

    ~DisplayDoubles() {
        // The links go first, because their lambdas dereference current() and must not be
        // reachable once it is null.
        clearLinks();
        current() = nullptr;
    }
};

}  // namespace coretest
