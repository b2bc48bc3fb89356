/*
 * Builds the process's link table on first use, slots still null.
 */
#include "src/core/late_links.h"

LateLinks& lateLinks() {
    static LateLinks links;
    return links;
}
