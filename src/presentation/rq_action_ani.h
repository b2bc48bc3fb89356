#pragma once

// RQActionAni: a named, ordered list of node scripts with a duration; running it runs each script
// on the node. RQActionAniCache keeps the animations of animation files by base name;
// RQActionScriptCache keeps every script read from a file as base name + "_" + entry key, so that
// callers can find the child an entry addresses (by its tag).
//
// Animation file: under "animationScript/" (anywhere in the full path) a JSON file, anywhere
// else a property list, whatever the extension. The top level is a dictionary:
//   "param"     optional { "time": duration in seconds (0), "bolResetData": 0/1 (1 when absent) }
//   any key     one node-script dictionary (RQActionScript); entries run in ascending byte order
//               of their keys ("1" < "10" < "2").

#include <set>
#include <string>

#include "engine/base/array.h"
#include "engine/base/dictionary.h"
#include "engine/base/ref.h"

namespace engine {
class Node;
}
class RQActionScript;

class RQActionAni : public engine::Ref {
public:
    // Both constructors hand the new animation to the autorelease pool. The array is shared with
    // whoever built it, not copied.
    RQActionAni(const std::string& name, engine::Array* scripts, float duration);
    // A nameless animation of one script (or none).
    RQActionAni(RQActionScript* script, float duration);
    ~RQActionAni() override;

    // Runs each script, in order, on the node.
    void runAnimationBy(engine::Node* node);

    const std::string& getName() const { return name_; }
    float getDuration() const { return duration_; }
    engine::Array* getScripts() const { return scripts_; }

private:
    std::string name_;
    float duration_;
    engine::Array* scripts_;  // of RQActionScript, retained
};

class RQActionAniCache : public engine::Ref {
public:
    static RQActionAniCache* sharedActionAniCache();
    static void purgeSharedActionAniCache();

    // The animation of the file, read and cached on first use. Null when the path resolves to
    // nothing. A file that cannot be read gives an empty animation of duration 0, cached likewise.
    RQActionAni* addActionAniWithFile(const std::string& file);
    // Builds the animation of a read file and stores it under the name (a taken name keeps its
    // entry); returns the new animation either way.
    RQActionAni* addActionAniWithDictionary(const engine::Dictionary* dictionary, const std::string& name);
    void addActionAni(RQActionAni* animation, const std::string& name);
    RQActionAni* getActionAniByName(const std::string& name) const;  // null when absent
    void removeActionAniByName(const std::string& name);
    void removeAll();

private:
    RQActionAniCache();
    ~RQActionAniCache() override;

    static RQActionAniCache* s_shared;
    engine::Dictionary* animations_;  // retained
    std::set<std::string> loading_;   // files being read, so that a file naming itself ends
};

class RQActionScriptCache : public engine::Ref {
public:
    static RQActionScriptCache* sharedActionScriptCache();
    static void purgeSharedActionScriptCache();

    // Stores and retains the script when the name is new; a taken name keeps its script.
    void addActionScript(RQActionScript* script, const std::string& name);
    RQActionScript* getActionScriptByName(const std::string& name) const;  // null when absent
    // The script's tag; 0 when no script has the name.
    int getActionScriptTagByName(const std::string& name) const;
    void removeActionScriptByName(const std::string& name);

private:
    RQActionScriptCache();
    ~RQActionScriptCache() override;

    static RQActionScriptCache* s_shared;
    engine::Dictionary* scripts_;  // retained
};
