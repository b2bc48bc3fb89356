/*
 * Fills the shared ModelLinks table with small readers of a hero or a task; the hero readers
 * answer 0 for a null hero.
 */
#include "src/model/install_links.h"

#include "src/core/links/model_links.h"
#include "src/model/hero.h"
#include "src/model/task.h"

namespace {

// For a null task, out keeps what the caller put there, so its fields need defaults beforehand.
void describeTask(RQTask* task, TaskPanelData& out) {
    if (task == nullptr) return;
    out.kind = task->kind;
    out.level = task->level;
    out.accepted = task->accepted;
    out.done = task->done;
    out.keepProgress = task->keepProgress;
}

}  // namespace

void installModelLinks() {
    ModelLinks& links = modelLinks();
    links.heroProfession = [](RQHero* hero) { return hero ? hero->getProfession() : 0; };
    links.heroSex = [](RQHero* hero) { return hero ? hero->getSex() : 0; };
    links.heroItemCount = [](RQHero* hero, int itemId) { return hero ? hero->getItemNum(itemId) : 0; };
    links.describeTask = &describeTask;
}
