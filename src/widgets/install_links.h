#pragma once

// Fills every slot of WidgetLinks (src/core/links/widget_links.h): the rich-text flow panel and
// the notice panel's link counters and address list, which the core's coloured text and equipment
// panel build on. Called by linkWholeGame().
void installWidgetLinks();
