/*
 * Hands the host the tutorial record held by the game's shared save data.
 */
#include "host/tutorial_record.h"

#include "src/save/rq_data_base.h"

namespace host {

int tutorialRecord() { return RQDataBase::sharedDataBase()->getTeachRecord(); }

}  // namespace host
