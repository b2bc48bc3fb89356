// Role creation killed at every point where it changes the disk: each restart must either
// continue the new hero or offer its slot as new, and a slot offered as new must take a hero.

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "src/net/curl_net_manager.h"
#include "src/save/save_file_io.h"
#include "src/model/hero.h"
#include "src/screens/front/create_role_layer.h"
#include "src/screens/front/scene_codes.h"
#include "src/screens/hub/main_map_layer.h"
#include "src/widgets/confirm_layer.h"
#include "tests/screens/front/front_test_support.h"

namespace {

// Renames left before this process kills itself; 0: never. Files change on disk only where a
// new file takes its name (every write goes through a rename), so killing right after the k-th
// rename, for every k, leaves every state that a kill at any moment could leave.
long renamesBeforeKill = 0;

}  // namespace

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const int result = real(from, to);
    if (result == 0 && renamesBeforeKill > 0 && --renamesBeforeKill == 0) ::kill(::getpid(), SIGKILL);
    return result;
}

namespace {

using front_test::screenOnStage;

// How a restart after the kill went.
enum Outcome : int {
    kSurvived = 0,        // the creation ran to the main map: k lies beyond its writes
    kOfferedAsNew = 10,   // the slot led to role creation, and a hero could be made there
    kContinued = 11,      // the slot led to the main map with the hero that was made
    kRefused = 20,        // the menu stayed with a box
    kStuck = 21,          // neither screen nor a box
    kNoHeroAgain = 22,    // role creation came, but no hero could be made there
};

class RoleCreationKill : public front_test::FrontTest {
protected:
    // The start-up (where the splash leads) and the menu, then a start on the first slot.
    int startFirstSlot() {
        harness->runScene(LoadingLayer::scene(code(SceneCode::StartUp), nullptr));
        MainMenuLayer* menu = until<MainMenuLayer>();
        if (menu == nullptr) return kStuck;
        harness->advance(0.1f);
        harness->tap({480, 130});
        bool refused = false;
        stepUntil(
            [&] {
                refused = screenOnStage<MainMenuLayer>() == menu && hasBox(menu);
                return refused || screenOnStage<CreateRoleLayer>() || screenOnStage<MainMapLayer>();
            },
            std::chrono::seconds(10));
        if (refused) return kRefused;
        if (screenOnStage<MainMapLayer>()) return kContinued;
        return screenOnStage<CreateRoleLayer>() ? kOfferedAsNew : kStuck;
    }
    // On role creation: slot 8 (profession 0, female), confirm, the main map's first ticks.
    bool createHero() {
        harness->tap({429, 393});
        harness->advance(0.5f);
        harness->tap({820, 60});
        if (until<MainMapLayer>() == nullptr) return false;
        harness->advance(1);
        return true;
    }
    static bool hasBox(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<ConfirmLayer*>(child)) return true;
        }
        return false;
    }
    static bool heroIsTheNewOne() {
        RQHero* hero = RQDataBase::sharedDataBase()->getHero();
        return hero && hero->getProfession() == 0 && hero->getSex() == 1;
    }
    // The children play offline, so the server goes first: a fork copies only the thread that
    // calls it, and a lock another thread held then (the sanitizer's allocator takes some) stays
    // held in the child for ever. True once this thread is the process's only one.
    bool dropServerAndWaitAlone() {
        rqtest::waitForRequestsInFlight();
        server.reset();
        for (int wait = 0; wait < 1000; ++wait) {
            const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                               std::filesystem::directory_iterator());
            if (threads == 1) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Runs `body` in a child process; its exit code, or -signal when it died of one.
    template <class Body>
    int inChild(Body body) {
        const pid_t child = fork();
        if (child == 0) {
            // Threads do not survive a fork, and one that held a lock then leaves it held: the
            // child plays offline, every request failing at once without a worker.
            RQNet::CurlNetManager::hooks().createHandle = [] { return static_cast<void*>(nullptr); };
            // A kill loses nothing the page cache holds; only a power loss would need the flushes.
            save_io::setFlushingToDisk(false);
            _exit(body());
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child) return -1000;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
};

TEST_F(RoleCreationKill, EveryRestartContinuesTheHeroOrOffersTheSlotAsNew) {
    const std::filesystem::path folder = harness->writableFolder();
    ASSERT_TRUE(dropServerAndWaitAlone()) << "other threads are still running";
    constexpr long kMostKills = 60;
    std::vector<int> outcomes;
    bool survived = false;
    for (long k = 1; k <= kMostKills && !survived; ++k) {
        SCOPED_TRACE("killed after rename " + std::to_string(k) + " of the creation");
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
        const int created = inChild([&] {
            if (startFirstSlot() != kOfferedAsNew) return int(kStuck);
            renamesBeforeKill = k;
            return createHero() ? int(kSurvived) : int(kStuck);
        });
        ASSERT_TRUE(created == -SIGKILL || created == kSurvived) << "the creation ended with " << created;
        survived = created == kSurvived;
        const int restart = inChild([&] {
            const int start = startFirstSlot();
            if (start == kContinued) return heroIsTheNewOne() ? start : int(kStuck);
            if (start != kOfferedAsNew) return start;
            return createHero() && heroIsTheNewOne() ? start : int(kNoHeroAgain);
        });
        EXPECT_TRUE(restart == kOfferedAsNew || restart == kContinued) << "the restart ended with " << restart;
        outcomes.push_back(restart);
    }
    std::string seen;
    for (const int outcome : outcomes) seen += std::to_string(outcome) + " ";
    EXPECT_TRUE(survived) << "role creation wrote more than " << kMostKills << " files";
    RecordProperty("restarts", seen);
    EXPECT_EQ(outcomes.back(), kContinued) << "a finished creation continues";
}

}  // namespace

namespace {

TEST_F(RoleCreationKill, AFirstStartKilledAtAnyWriteStartsAsANewDeviceAgain) {
    const std::filesystem::path folder = harness->writableFolder();
    ASSERT_TRUE(dropServerAndWaitAlone()) << "other threads are still running";
    constexpr long kMostKills = 30;
    bool survived = false;
    for (long k = 1; k <= kMostKills && !survived; ++k) {
        SCOPED_TRACE("killed after rename " + std::to_string(k) + " of the first start");
        for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
        const int first = inChild([&] {
            renamesBeforeKill = k;
            harness->runScene(LoadingLayer::scene(code(SceneCode::StartUp), nullptr));
            if (until<MainMenuLayer>() == nullptr) return int(kStuck);
            harness->advance(1);
            return int(kSurvived);
        });
        ASSERT_TRUE(first == -SIGKILL || first == kSurvived) << "the first start ended with " << first;
        survived = first == kSurvived;
        // A device that never saved: no box, the first slot is new.
        EXPECT_EQ(inChild([&] { return startFirstSlot(); }), kOfferedAsNew);
    }
    EXPECT_TRUE(survived) << "the first start wrote more than " << kMostKills << " files";
}

}  // namespace
