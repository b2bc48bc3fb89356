#pragma once

// Hands the core's display builders (the coloured text, the equipment panel) the widgets they
// build on: the rich-text flow panel and the notice panel's link counters and address list.
// Called once at start by whoever links the whole game; tests call it too.
void installWidgetDisplayLinks();
