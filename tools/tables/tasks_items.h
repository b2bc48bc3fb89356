// Items ("ujoad.sprite") and tavern tasks ("uwner.sprite").
#pragma once

#include "tools/tables/table_writer.h"

namespace tables {

Json makeItemTable();
Json makeTaskTable();

}  // namespace tables
