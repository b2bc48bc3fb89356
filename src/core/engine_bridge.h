#pragma once

// The few engine values the core's plain helpers read, in one place.

// The director's content scale factor (pixels per point).
float contentScaleFactor();
