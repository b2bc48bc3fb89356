// The records beside the hero save that the game data keeps: the server record with its
// interface flags, and the hero-name record.
#include "src/core/configuration.h"
#include "src/save/record.h"
#include "src/save/rq_data_base.h"
#include "src/save/rq_user_default.h"

// The record is created on the first call and then kept in serverRecord, so the flag accessors
// below share one object. Callers get a borrowed pointer and must not delete it.
Record* RQDataBase::getServerRecord() {
    if (!serverRecord) serverRecord = new Record("a_server_android", true);
    return serverRecord;
}

// Names are keyed by the record name in sCurRecordFile, so each save has its own entry in the one
// "name_android" record. sCurRecordFile must already name the wanted save.
std::string RQDataBase::readHeroName() {
    Record names("name_android", false);
    return names.getStringForKey(sCurRecordFile.c_str());
}

void RQDataBase::saveHeroName(const std::string& name) {
    // The hero save's own "heroName" key is blanked, leaving the names record as the place where
    // readHeroName finds the name.
    RQUserDefault::sharedUserDefault()->setStringForKey("heroName", "");
    Record names("name_android", false);
    names.setStringForKey(sCurRecordFile.c_str(), name);
}

// Each pair of flag accessors uses one key text in the server record. The key is the stored
// format: changing it in one of the two, or after flags were saved, makes the getter miss the
// stored value.
void RQDataBase::setIsCheckVip(bool b) { getServerRecord()->setBoolForKey("IsCheckVip", b); }
bool RQDataBase::getIsCheckVip() { return getServerRecord()->getBoolForKey("IsCheckVip"); }
void RQDataBase::setIsCheckNotice(bool b) { getServerRecord()->setBoolForKey("IsCheckNotice", b); }
bool RQDataBase::getIsCheckNotice() { return getServerRecord()->getBoolForKey("IsCheckNotice"); }
void RQDataBase::setIsCheckBBS(bool b) { getServerRecord()->setBoolForKey("IsCheckBBS", b); }
bool RQDataBase::getIsCheckBBS() { return getServerRecord()->getBoolForKey("IsCheckBBS"); }
void RQDataBase::setIsCheckShortCutBar(bool b) { getServerRecord()->setBoolForKey("IsCheckShortCutBar", b); }
bool RQDataBase::getIsCheckShortCutBar() { return getServerRecord()->getBoolForKey("IsCheckShortCutBar"); }
void RQDataBase::setIsCheckPhysical(bool b) { getServerRecord()->setBoolForKey("IsCheckPhysical", b); }
bool RQDataBase::getIsCheckPhysical() { return getServerRecord()->getBoolForKey("IsCheckPhysical"); }
void RQDataBase::setIsCheckCharge(bool b) { getServerRecord()->setBoolForKey("IsCheckCharge", b); }
bool RQDataBase::getIsCheckCharge() { return getServerRecord()->getBoolForKey("IsCheckCharge"); }
