#include "src/save/save_links.h"

#include "src/core/late_links.h"
#include "src/save/rq_user_default.h"

void linkSaveServicesIntoCore() {
    lateLinks().saveStoreWorkFilePath = [] { return RQUserDefault::getXMLFilePath(); };
}
