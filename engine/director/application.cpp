/*
 * Remembers the application constructed last and drives the director frame by frame until it ends
 * or the frame limit is reached.
 */
#include "engine/director/application.h"

#include <chrono>
#include <thread>

#include "engine/director/director.h"

namespace engine {

namespace {
Application* currentApplication = nullptr;
}  // namespace

Application::Application() { currentApplication = this; }

Application::~Application() {
    // Destroying an older application leaves a newer one registered.
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application* Application::shared() { return currentApplication; }

bool Application::start() {
    launched_ = setUpInstance() && launch();
    return launched_;
}

unsigned long long Application::runLoop(unsigned long long maxFrames, bool realTime) {
    using Clock = std::chrono::steady_clock;
    Director* director = Director::shared();
    unsigned long long frames = 0;
    auto last = Clock::now();
    while (!director->isEnded() && (maxFrames == 0 || frames < maxFrames)) {
        // Read anew for each frame, so a changed interval applies from the next one.
        const double interval = director->getAnimationInterval();
        float dt = static_cast<float>(interval);
        if (realTime) {
            // The deadline counts from the previous wake-up. A frame that overran it does not
            // sleep, and its real length is passed on: 50 ms gives a dt of 0.05.
            const auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
            std::this_thread::sleep_until(next);
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        director->step(dt);
        ++frames;
    }
    return frames;
}

}  // namespace engine
