#include "src/screens/hero/role_info_layer.h"

#include "src/model/hero.h"
#include "src/save/rq_data_base.h"

RoleInfoLayer* RoleInfoLayer::shared_ = nullptr;
int RoleInfoLayer::enterScene_ = 0;

RoleInfoLayer* RoleInfoLayer::sharedRoleInfoLayer() {
    if (shared_ == nullptr) {
        RQHero* hero = RQDataBase::sharedDataBase()->getHero();
        shared_ = make<RoleInfoLayer>(hero ? hero->getRoleName() : std::string(), 0);
        if (shared_) shared_->retain();
    }
    return shared_;
}

void RoleInfoLayer::purgeSharedRoleInfoLayer() {
    if (shared_ == nullptr) return;
    if (shared_->getParent()) shared_->removeFromParent(true);
    shared_->release();
    shared_ = nullptr;
}
