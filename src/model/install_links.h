#pragma once

// Fills every slot of ModelLinks (src/core/links/model_links.h) with the data model's heroes and
// tasks. Called by linkWholeGame().
void installModelLinks();
