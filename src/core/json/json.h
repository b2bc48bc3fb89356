#pragma once

// The JSON layer in one include: elements, reader and writer.
#include "src/core/json/elements.h"
#include "src/core/json/reader.h"
#include "src/core/json/writer.h"
