/*
 * Turns animation files into lists of node scripts, runs such a list on a node and caches the
 * results by name. A file request resolves the path, looks in the cache, parses JSON or a property
 * list and passes the dictionary on to be built; each script goes into both the new animation and
 * the script cache. The two caches are separate shared objects: purging one leaves the other
 * filled, and the next access after a purge creates an empty one.
 */
#include "src/presentation/rq_action_ani.h"

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/plist_reader.h"
#include "src/core/game_tools_values.h"
#include "src/presentation/file_names.h"
#include "src/presentation/rq_action_script.h"
#include "src/save/rq_data_base.h"

// --- RQActionAni ---------------------------------------------------------------------------------

RQActionAni::RQActionAni(const std::string& name, engine::Array* scripts, float duration)
    : name_(name), duration_(duration), scripts_(scripts ? scripts : engine::Array::create()) {
    // The list is retained for the destructor to release. The animation itself is autoreleased, so
    // whoever wants to keep it must retain it, as the cache does by storing it.
    scripts_->retain();
    autorelease();
}

// Wraps a single script; the name stays empty, and a null script gives an animation that does
// nothing.
RQActionAni::RQActionAni(RQActionScript* script, float duration) : duration_(duration), scripts_(engine::Array::create()) {
    scripts_->retain();
    if (script) scripts_->addObject(script);
    autorelease();
}

RQActionAni::~RQActionAni() { scripts_->release(); }

void RQActionAni::runAnimationBy(engine::Node* node) {
    // A script may run another animation file; the list must not move under the walk.
    engine::RefPtr<engine::Array> scripts(scripts_);
    for (const auto& script : *scripts) {
        // Objects in the list that are not scripts are skipped.
        if (auto* nodeScript = dynamic_cast<RQActionScript*>(script.get())) nodeScript->runScriptBy(node);
    }
}

// --- RQActionAniCache ----------------------------------------------------------------------------

RQActionAniCache* RQActionAniCache::s_shared = nullptr;

RQActionAniCache* RQActionAniCache::sharedActionAniCache() {
    if (!s_shared) s_shared = new RQActionAniCache();
    return s_shared;
}

void RQActionAniCache::purgeSharedActionAniCache() {
    if (s_shared) {
        s_shared->release();
        // Cleared so that the next access builds a new cache instead of using the released one.
        s_shared = nullptr;
    }
}

RQActionAniCache::RQActionAniCache() : animations_(engine::Dictionary::create()) { animations_->retain(); }

RQActionAniCache::~RQActionAniCache() { animations_->release(); }

RQActionAni* RQActionAniCache::addActionAniWithFile(const std::string& file) {
    auto& files = engine::FileUtils::getInstance();
    const std::string fullPath = files.fullPathFromRelativePath(file);
    if (fullPath.empty()) return nullptr;
    // The key has neither folder nor extension: after "a/fire.plist" is loaded, a request for
    // "b/fire.plist" returns that same animation. Files in different folders therefore need
    // different base names.
    const std::string name = presentation::baseNameOfPath(fullPath);
    if (RQActionAni* cached = getActionAniByName(name)) return cached;
    // The insertion fails while the same name is still being loaded further up the call stack.
    // Returning null there ends the recursion of a file that leads back to itself, so callers must
    // expect null.
    if (!loading_.insert(name).second) return nullptr;

    engine::Dictionary* dictionary = nullptr;
    // The folder in the path, not the file's extension, decides which parser is used.
    if (fullPath.find("animationScript/") != std::string::npos) {
        engine::log("tobrenk animation use json %s", file.c_str());
        dictionary = RQDataBase::JsonParse(file);
    } else {
        // The notify setting is shared, so it is switched on for this read only and then put back
        // as it was.
        const bool notify = files.isPopupNotify();
        files.setPopupNotify(true);
        dictionary = engine::plist::dictionaryWithContentsOfFile(fullPath);
        files.setPopupNotify(notify);
    }
    // An unreadable property list reads as an empty file, as a missing JSON file does: callers run
    // what they get at once.
    RQActionAni* animation = addActionAniWithDictionary(dictionary ? dictionary : engine::Dictionary::create(), name);
    // Erased only once the animation is in the cache; from then on the lookup above answers, and
    // the name can be loaded again after a removal.
    loading_.erase(name);
    return animation;
}

// A null or empty dictionary still gives a cached animation, with no scripts and duration 0. If
// the name is already taken the cache keeps its older animation, while the caller receives the new
// one.
RQActionAni* RQActionAniCache::addActionAniWithDictionary(const engine::Dictionary* dictionary, const std::string& name) {
    engine::log("RQActionAniCache:: name = %s", name.c_str());
    float duration = 0;
    bool resetAll = true;
    if (const engine::Dictionary* param = dictionary ? dictionary->dictionaryForKey("param") : nullptr) {
        duration = GameTools::floatForKey("time", param);
        // Tested for presence first, so that a missing key leaves the default of true.
        if (param->containsKey("bolResetData")) resetAll = GameTools::boolForKey("bolResetData", param);
    }
    engine::Array* scripts = engine::Array::create();
    if (dictionary) {
        RQActionScriptCache* scriptCache = RQActionScriptCache::sharedActionScriptCache();
        for (const auto& [key, value] : *dictionary) {
            const auto* entry = dynamic_cast<const engine::Dictionary*>(value.get());
            if (key == "param" || !entry) continue;  // an entry that is no dictionary describes no node
            auto* script = new RQActionScript(entry, resetAll);
            // The entry "body" of the file "fire" is stored as "fire_body". If that name is taken,
            // the script cache keeps the older script, but this animation runs the new one.
            scriptCache->addActionScript(script, name + "_" + key);
            scripts->addObject(script);
        }
    }
    auto* animation = new RQActionAni(name, scripts, duration);
    addActionAni(animation, name);
    return animation;
}

void RQActionAniCache::addActionAni(RQActionAni* animation, const std::string& name) {
    if (animation) animations_->addObjectIfAbsent(name, animation);
}

RQActionAni* RQActionAniCache::getActionAniByName(const std::string& name) const {
    return animations_->objectAs<RQActionAni>(name);
}

// The scripts of the removed animation remain in the script cache under their own names.
void RQActionAniCache::removeActionAniByName(const std::string& name) { animations_->removeObjectForKey(name); }

void RQActionAniCache::removeAll() { animations_->removeAllObjects(); }

// --- RQActionScriptCache -------------------------------------------------------------------------

RQActionScriptCache* RQActionScriptCache::s_shared = nullptr;

RQActionScriptCache* RQActionScriptCache::sharedActionScriptCache() {
    if (!s_shared) s_shared = new RQActionScriptCache();
    return s_shared;
}

void RQActionScriptCache::purgeSharedActionScriptCache() {
    if (s_shared) {
        s_shared->release();
        s_shared = nullptr;
    }
}

RQActionScriptCache::RQActionScriptCache() : scripts_(engine::Dictionary::create()) { scripts_->retain(); }

RQActionScriptCache::~RQActionScriptCache() { scripts_->release(); }

// The first script under a name wins; a later one is ignored until the name is removed.
void RQActionScriptCache::addActionScript(RQActionScript* script, const std::string& name) {
    if (script) scripts_->addObjectIfAbsent(name, script);
}

RQActionScript* RQActionScriptCache::getActionScriptByName(const std::string& name) const {
    return scripts_->objectAs<RQActionScript>(name);
}

// An unknown name gives 0, which looks the same as a script whose tag is 0.
int RQActionScriptCache::getActionScriptTagByName(const std::string& name) const {
    const RQActionScript* script = getActionScriptByName(name);
    return script ? script->getTag() : 0;
}

// Animations that contain the script hold it in their own lists and go on running it.
void RQActionScriptCache::removeActionScriptByName(const std::string& name) { scripts_->removeObjectForKey(name); }
