/*
 * Shares one changeable set of screen calls, built on first use.
 */
#include "src/widgets/widget_screen_links.h"

WidgetScreenLinks& widgetScreenLinks() {
    static WidgetScreenLinks links;
    return links;
}
