#pragma once

namespace engine {

// Device pixels per point, as the director reports it; the one place resources convert units.
float contentScaleFactor();

}  // namespace engine
