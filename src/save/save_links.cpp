/*
 * Connects the core's late links to the save code; the lambdas look up their service at each call,
 * so linking creates no RQDataBase itself.
 */
#include "src/save/save_links.h"

#include "src/core/late_links.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

void linkSaveServicesIntoCore() {
    LateLinks& links = lateLinks();
    links.purgeSharedDataBase = &RQDataBase::purgeSharedDataBase;
    links.jsonParse = &RQDataBase::JsonParse;
    links.saveStoreWorkFilePath = [] { return RQUserDefault::getXMLFilePath(); };
    links.mapNumberOfLevel = [](int flatLevel) { return RQDataBase::sharedDataBase()->getMaxLevel(flatLevel); };
}
