#pragma once

// What the core calls of the data model (src/model/). Filled by installModelLinks()
// (src/model/install_links.h). See links.h for the rule.

#include "src/core/links/display_data.h"
#include "src/core/links/stand_in.h"

class RQHero;
class RQTask;

struct ModelLinks {
    // The hero's profession, sex, and count of an item. Default 0.
    int (*heroProfession)(RQHero* hero) = StandIn<"ModelLinks.heroProfession">{};
    int (*heroSex)(RQHero* hero) = StandIn<"ModelLinks.heroSex">{};
    int (*heroItemCount)(RQHero* hero, int itemId) = StandIn<"ModelLinks.heroItemCount">{};
    // The task row's view of a task (null: out is left as it is).
    void (*describeTask)(RQTask* task, TaskPanelData& out) = StandIn<"ModelLinks.describeTask">{};
};

ModelLinks& modelLinks();
