/*
 * Holds the one set of links, created on first use with empty slots.
 */
#include "src/core/display_links.h"

DisplayLinks& displayLinks() {
    static DisplayLinks links;
    return links;
}
