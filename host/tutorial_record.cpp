#include "host/tutorial_record.h"

#include "src/save/rq_data_base.h"

namespace host {

int tutorialRecord() { return RQDataBase::sharedDataBase()->getTeachRecord(); }

std::string describeTutorialRecord() { return "the tutorial record is " + std::to_string(tutorialRecord()); }

}  // namespace host
