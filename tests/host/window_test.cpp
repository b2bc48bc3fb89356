// The host program in a real window on a virtual X server: real mouse clicks (XTest) through the
// first screens, and the window's picture.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/ref.h"
#include "engine/resources/image.h"
#include "tests/host/child_process.h"
#include "tests/host/host_log.h"
#include "tests/support/ci_environment.h"
#include "tests/support/test_game_server.h"

// Xlib's macros (None, Status, Bool) last: they would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using host_test::ChildProcess;
using host_test::scenesLogged;

constexpr int kDesignWidth = 960;
constexpr int kDesignHeight = 640;

// The display number a virtual X server picked and wrote to `fd`; nothing after `limit`.
std::optional<int> readDisplayNumber(int fd, std::chrono::milliseconds limit) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 50) <= 0) continue;
        char buffer[32];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) return std::nullopt;  // it ended without a display
        text.append(buffer, std::size_t(got));
        if (text.find('\n') != std::string::npos) return std::atoi(text.c_str());
    }
    return std::nullopt;
}

// The top-level window with that title, or 0.
Window findWindow(Display* display, const char* title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            if (std::string(name) == title) found = children[i];
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

class WindowedHost : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(testing::TempDir()) / ("window_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);

        // The server picks a free display itself and writes its number to the pipe.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
        std::string error;
        const bool started = xserver.start({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                                            "1024x768x24", "-nolisten", "tcp"},
                                           (folder / "xvfb.out").string(), {}, error);
        ::close(pipeEnds[1]);
        const std::optional<int> number = started ? readDisplayNumber(pipeEnds[0], 10s) : std::nullopt;
        ::close(pipeEnds[0]);
        if (!number) RQ_SKIP_OR_FAIL_ON_CI("Xvfb cannot start: " << (started ? "it gave no display within 10 s" : error));
        displayName = ":" + std::to_string(*number);
        display = XOpenDisplay(displayName.c_str());
        ASSERT_NE(display, nullptr) << "Xvfb started on " << displayName << " but takes no client";
        int event = 0, error_ = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(display, &event, &error_, &major, &minor)) << "no XTest on " << displayName;
    }
    void TearDown() override {
        host.kill(SIGKILL);
        if (display != nullptr) XCloseDisplay(display);
        xserver.kill(SIGTERM);
        if (!xserver.waitForExit(5s)) xserver.kill(SIGKILL);
        fs::remove_all(folder);
    }

    // Runs until the log names that screen as the stage's first; false after `limit`.
    bool waitForScene(const std::string& screen, std::chrono::milliseconds limit = 60s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end && host.running()) {
            const std::vector<std::string> scenes = scenesLogged(folder / "host.log");
            if (!scenes.empty() && scenes.back().rfind(screen, 0) == 0) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // Clicks until the stage leaves that screen: a busy machine may show a screen a little before
    // its buttons take clicks. At most three clicks, five seconds apart.
    bool clickToLeave(Window window, float x, float y, const std::string& screen) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            click(window, x, y);
            const auto end = std::chrono::steady_clock::now() + 5s;
            while (std::chrono::steady_clock::now() < end && host.running()) {
                const std::vector<std::string> scenes = scenesLogged(folder / "host.log");
                if (!scenes.empty() && scenes.back().rfind(screen, 0) != 0) return true;
                std::this_thread::sleep_for(50ms);
            }
        }
        return false;
    }

    // A left click, pressed and released by the X server itself, at a design point of the window.
    void click(Window window, float x, float y) {
        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(display, window, &attributes), 0);
        int rootX = 0, rootY = 0;
        Window child = 0;
        const int windowX = int(x * float(attributes.width) / kDesignWidth);
        const int windowY = int((kDesignHeight - y) * float(attributes.height) / kDesignHeight);  // X counts down
        XTranslateCoordinates(display, window, DefaultRootWindow(display), windowX, windowY, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(100ms);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
    }

    // The window's pixels as the X server holds them, RGBA rows top to bottom.
    std::vector<unsigned char> grab(Window window, int& width, int& height) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        width = attributes.width;
        height = attributes.height;
        std::vector<unsigned char> pixels;
        XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (image == nullptr) return pixels;
        pixels.reserve(std::size_t(width) * std::size_t(height) * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                pixels.push_back((unsigned char)((pixel & image->red_mask) >> 16));
                pixels.push_back((unsigned char)((pixel & image->green_mask) >> 8));
                pixels.push_back((unsigned char)(pixel & image->blue_mask));
                pixels.push_back(255);
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    fs::path folder;
    ChildProcess xserver;
    ChildProcess host;
    std::string displayName;
    Display* display = nullptr;
};

TEST_F(WindowedHost, RealClicksGoFromTheMainMenuThroughRoleCreationToTheMainMapAndItsPictureIsTaken) {
    rqtest::TestGameServer server;
    const fs::path log = folder / "host.log";
    const fs::path shot = folder / "window.png";
    std::string error;
    ASSERT_TRUE(host.start({RQ_HOST_PROGRAM, "--no-java", "--writable", (folder / "writable").string(), "--log",
                            log.string(), "--screenshot", shot.string(), "--seed", "7", "--server",
                            "127.0.0.1:" + std::to_string(server.port())},
                           (folder / "host.out").string(), {"DISPLAY=" + displayName, "SDL_AUDIODRIVER=dummy"}, error))
        << error;

    ASSERT_TRUE(waitForScene("MainMenuLayer")) << "no main menu; see " << folder / "host.out";
    Window window = 0;
    for (int i = 0; i < 100 && window == 0; ++i, std::this_thread::sleep_for(50ms)) window = findWindow(display, "Dunevar");
    ASSERT_NE(window, 0u) << "no window titled Dunevar on " << displayName;
    const std::vector<std::string> seen = scenesLogged(log);
    EXPECT_EQ(seen.front(), "PlayFakeScreen") << "the logo comes first";

    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(clickToLeave(window, 480, 130, "MainMenuLayer")) << "the clicks on start did not land";
    ASSERT_TRUE(waitForScene("CreateRoleLayer", 30s));
    std::this_thread::sleep_for(800ms);
    click(window, 429, 393);  // the first profession's slot
    std::this_thread::sleep_for(800ms);
    ASSERT_TRUE(clickToLeave(window, 820, 60, "CreateRoleLayer")) << "the clicks on confirm did not land";
    ASSERT_TRUE(waitForScene("MainMapLayer", 30s));
    std::this_thread::sleep_for(1s);

    int grabWidth = 0, grabHeight = 0;
    const std::vector<unsigned char> grabbed = grab(window, grabWidth, grabHeight);

    // Closing the window ends the run; the host draws its last frame once more for the picture.
    host.kill(SIGTERM);
    const std::optional<int> status = host.waitForExit(30s);
    ASSERT_TRUE(status) << "the host did not end on SIGTERM";
    EXPECT_EQ(*status, 0) << "see " << folder / "host.out";
    EXPECT_EQ(scenesLogged(log).back().rfind("MainMapLayer", 0), 0u);

    engine::RefPtr<engine::Image> picture = engine::adopt(new engine::Image());  // no director drains here
    ASSERT_TRUE(picture->initWithImageFile(shot.string()));
    ASSERT_EQ(picture->getWidth(), kDesignWidth);
    ASSERT_EQ(picture->getHeight(), kDesignHeight);
    const unsigned char* pixels = picture->getData();
    const std::size_t count = std::size_t(kDesignWidth) * kDesignHeight;
    std::size_t lit = 0;
    for (std::size_t i = 0; i < count; ++i) lit += (pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2]) > 96;
    EXPECT_GT(lit, count / 2) << "the main map fills the window: the picture is not black";

    // The picture is the window's: the X server's copy of the window shows the same (the map's
    // animations aside).
    ASSERT_EQ(grabWidth, kDesignWidth);
    ASSERT_EQ(grabHeight, kDesignHeight);
    ASSERT_EQ(grabbed.size(), count * 4);
    double difference = 0;
    for (std::size_t i = 0; i < count * 4; i += 4) {
        for (int c = 0; c < 3; ++c) difference += std::abs(int(grabbed[i + c]) - int(pixels[i + c]));
    }
    EXPECT_LT(difference / double(count * 3), 4.0) << "mean difference per channel";
}

}  // namespace
