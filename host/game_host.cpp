#include "host/game_host.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl/sdl_mixer_backend.h"
#include "engine/base/log.h"
#include "engine/director/application.h"
#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/image.h"
#include "engine/scene/text_field.h"
#include "host/demo_scene.h"
#include "host/java_vm.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_random.h"
#include "src/core/native_entry.h"

namespace host {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMouseTouchId = 0;

// The fixed clock the game reads: the start the command line gave, plus the run time.
std::time_t g_clockStart = 0;
const double* g_clockRunSeconds = nullptr;

GameTools::ClockReading fixedClock() {
    const double run = g_clockRunSeconds ? *g_clockRunSeconds : 0.0;
    const double whole = std::floor(run);
    return {g_clockStart + std::time_t(whole), long((run - whole) * 1e6)};
}

std::chrono::nanoseconds threadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

bool isWindowlessDriver(const char* driver) {
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

}  // namespace

GameHost::GameHost(HostOptions options) : options_(std::move(options)), script_(options_.script) {
    if (options_.headless && options_.frames == 0 && options_.scriptFile.empty()) {
        options_.frames = kDefaultHeadlessFrames;
    }
}

GameHost::~GameHost() {
    if (g_clockRunSeconds == &runSeconds_) {
        GameTools::setClock(nullptr);
        g_clockRunSeconds = nullptr;
    }
    destroyGameApplication();
    engine::AudioEngine::getInstance().setBackend(nullptr);
    engine::Director::shared()->setRenderer(nullptr);
    renderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    // SDL's video stays initialised: shutting it down unloads the X11 and GL driver libraries,
    // whose left-over allocations then show as leaks of unnamed code. The process ends next.
    if (javaMain_) {
        if (JNIEnv* env = engine::jni::getEnv()) env->DeleteGlobalRef(javaMain_);
    }
}

bool GameHost::start() {
    if (!options_.logFile.empty() && !engine::setLogFile(options_.logFile)) {
        engine::log("host: the log file %s cannot be opened", options_.logFile.c_str());
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(options_.assetDir.empty() ? std::string(RQ_DEFAULT_ASSET_DIR) : options_.assetDir);
    if (!options_.writableDir.empty()) {
        files.setWritablePath(options_.writableDir);
    }
    applyGameSettings();
    // The Java VM starts beside the surface and the game's launch, which need nothing of it; it is
    // ready before the first frame, whose Java queue and screens may call into it.
    std::thread java;
    if (options_.java) {
        java = std::thread([this] { startJava(); });
    } else {
        engine::log("host: no Java VM (--no-java): every Java call fails");
    }
    const bool opened = openSurface();
    if (opened) {
        startGame();
    }
    if (java.joinable()) {
        java.join();
    }
    return opened;
}

void GameHost::applyGameSettings() {
    isTestServer = options_.isTestServer;
    isTestMode = options_.isTestMode;
    isOpenAllLevel = options_.isOpenAllLevel;
    isShowTouchRect = options_.isShowTouchRect;
    isWinQuickly = options_.isWinQuickly;
    isFixRecordMode = options_.isFixRecordMode;
    if (!options_.serverHost.empty()) {
        sDefaultServerHost = options_.serverHost;
        sCurServerUrl = sDefaultServerHost + kServerScript;
    }
    if (!options_.testServerHost.empty()) {
        sTestServerHost = options_.testServerHost;
    }
    if (options_.seed) {
        GameTools::setFixedRandomSeed(*options_.seed);
        GameTools::resetRandomSeed();
    }
    if (options_.clockStart) {
        g_clockStart = *options_.clockStart;
        g_clockRunSeconds = &runSeconds_;
        GameTools::setClock(fixedClock);
    }
}

void GameHost::startJava() {
    JavaVMSettings settings;
    settings.classPath = options_.classPath.empty() ? std::string(RQ_JAVA_JAR) : options_.classPath;
    if (options_.classPath.empty()) {
        settings.classArchive = RQ_JAVA_CLASS_ARCHIVE;  // dumped from that jar
    }
    settings.libraryPath = RQ_GAME_LIBRARY_DIR;
    settings.properties.push_back("dunevar.purchase=" + options_.purchaseAnswer);
    if (!options_.deviceId.empty()) {
        settings.properties.push_back("dunevar.deviceId=" + options_.deviceId);
    }
    JavaVM* vm = startJavaVM(settings);
    if (!vm) {
        return;
    }
    // This thread made the VM (or, when a process starts a second host, attaches to the one VM it
    // can have) and ends next: the game's thread attaches at its first Java call.
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK &&
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        engine::log("host: the Java VM does not take the host's thread; Java calls will fail");
        return;
    }
    struct Detach {
        JavaVM* vm;
        ~Detach() { vm->DetachCurrentThread(); }
    } detach{vm};
    // The activity's start: Main.onCreate loads libdunevar (whose load hook hands the VM to the
    // engine) and reports the device details.
    jclass mainClass = env->FindClass("com/zandrikos/dunevar/Main");
    if (!mainClass) {
        engine::jni::clearException(env, "FindClass(Main)");
        engine::log("host: the Java classes are not in %s; Java calls will fail", settings.classPath.c_str());
        return;
    }
    javaMain_ = static_cast<jclass>(env->NewGlobalRef(mainClass));
    env->DeleteLocalRef(mainClass);
    drainQueue_ = env->GetStaticMethodID(javaMain_, "drainGLThreadQueue", "()I");
    takeTerminateRequest_ = env->GetStaticMethodID(javaMain_, "takeTerminateRequest", "()Z");
    jmethodID onCreate = env->GetStaticMethodID(javaMain_, "onCreate", "()V");
    if (!drainQueue_ || !takeTerminateRequest_ || !onCreate) {
        engine::jni::clearException(env, "GetStaticMethodID(Main)");
        engine::log("host: the Java class Main lacks its start methods");
        return;
    }
    env->CallStaticVoidMethod(javaMain_, onCreate);
    engine::jni::clearException(env, "Main.onCreate");
    if (!engine::jni::getJavaVM()) {
        // Java could not load the library (so its load hook did not run): calls out to Java
        // still work once the engine has the VM.
        engine::jni::setJavaVM(vm);
    }
}

bool GameHost::openSurface() {
    if (!options_.headless) {
        const char* driver = nullptr;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::log("host: no display (%s): running headless", SDL_GetError());
        } else if (driver = SDL_GetCurrentVideoDriver(); !driver || isWindowlessDriver(driver)) {
            // SDL falls back to drivers that show nothing when there is no display.
            engine::log("host: no display (SDL video driver %s): running headless", driver ? driver : "none");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        } else {
            window_ = SDL_CreateWindow("Dunevar", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                       options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (window_) {
                renderer_ = engine::SdlRenderer::createForWindow(window_, true);
            }
            if (!renderer_) {
                engine::log("host: no window (%s): running headless", SDL_GetError());
                if (window_) SDL_DestroyWindow(window_);
                window_ = nullptr;
            }
        }
    }
    if (!renderer_) {
        if (options_.frames == 0 && options_.scriptFile.empty()) {
            options_.frames = kDefaultHeadlessFrames;
        }
        renderer_ = engine::SdlRenderer::createOffscreen(options_.width, options_.height);
    }
    if (!renderer_) {
        return false;
    }
    engine::Director::shared()->setRenderer(renderer_.get());
    const engine::Size surface = renderer_->getOutputSize();
    engine::log("host: %s, %d x %d pixels, %s", window_ ? "window" : "headless (offscreen)", int(surface.width),
                int(surface.height),
                options_.frames               ? (std::to_string(options_.frames) + " frame(s)").c_str()
                : runsUntilTheScriptEnds() ? "until the script ends"
                                           : "until the game ends");
    return true;
}

void GameHost::startGame() {
    if (window_) {
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::SdlMixerBackend>());
    }
    // What the phone's renderer does once its surface exists.
    const engine::Size surface = renderer_->getOutputSize();
    nativeInit(int(surface.width), int(surface.height));
    if (engine::Director::shared()->getSceneCount() == 0) {
        // The game's launch ran no first screen (none is linked in yet): show the engine's
        // demonstration instead.
        engine::log("host: the game has no first scene yet; showing the engine demonstration");
        engine::Director::shared()->runWithScene(createDemoScene());
    }
}

void GameHost::resizeSurface() {
    engine::GLView* view = engine::Director::shared()->getGLView();
    if (view) {
        view->setFrameSize(renderer_->getOutputSize());
    }
}

void GameHost::handle(const HostEvent& event) {
    engine::Director* director = engine::Director::shared();
    engine::GLView* view = director->getGLView();
    using Kind = HostEvent::Kind;
    switch (event.kind) {
    case Kind::TouchBegan:
    case Kind::TouchMoved:
    case Kind::TouchEnded: {
        if (!view) return;
        const engine::Point at = view->surfaceToView(event.surfacePixel);
        const auto phase = event.kind == Kind::TouchBegan   ? engine::TouchPhase::Began
                           : event.kind == Kind::TouchMoved ? engine::TouchPhase::Moved
                                                            : engine::TouchPhase::Ended;
        director->queueTouch(phase, kMouseTouchId, at);
        return;
    }
    case Kind::Back:
        director->queueKey(engine::KeypadKey::Back);
        return;
    case Kind::Menu:
        director->queueKey(engine::KeypadKey::Menu);
        return;
    case Kind::EnterBackground:
        if (!inBackground_ && engine::Application::shared()) {
            inBackground_ = true;
            engine::Application::shared()->enterBackground();
        }
        return;
    case Kind::EnterForeground:
        // The window gains focus once when it opens; only a return from the background counts.
        if (inBackground_ && engine::Application::shared()) {
            inBackground_ = false;
            engine::Application::shared()->enterForeground();
        }
        return;
    case Kind::TextInput:
        engine::ImeDispatcher::shared().insertText(event.text);
        return;
    case Kind::DeleteBackward:
        engine::ImeDispatcher::shared().deleteBackward();
        return;
    case Kind::Resized:
        resizeSurface();
        return;
    case Kind::GraphicsReset: {
        // As on a phone whose GL context came back: the renderer uploads again, and the game's
        // native initialisation, seeing its view, reloads the texture cache.
        renderer_->deviceReset();
        const engine::Size surface = renderer_->getOutputSize();
        nativeInit(int(surface.width), int(surface.height));
        return;
    }
    case Kind::Quit:
        quit_ = true;
        return;
    }
}

bool GameHost::runsUntilTheScriptEnds() const {
    return !window_ && options_.frames == 0 && !options_.scriptFile.empty();
}

// The window takes text (and may show an input method) only while a field of the game listens.
void GameHost::syncTextInput() {
    const bool wanted = engine::ImeDispatcher::shared().attachedField() != nullptr;
    if (wanted && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!wanted && SDL_IsTextInputActive()) SDL_StopTextInput();
}

void GameHost::drainJavaQueue() {
    if (!javaMain_ || !drainQueue_) return;
    JNIEnv* env = engine::jni::getEnv();
    if (!env) return;
    env->CallStaticIntMethod(javaMain_, drainQueue_);
    engine::jni::clearException(env, "Main.drainGLThreadQueue");
    if (takeTerminateRequest_) {
        const bool requested = env->CallStaticBooleanMethod(javaMain_, takeTerminateRequest_);
        if (!engine::jni::clearException(env, "Main.takeTerminateRequest") && requested) {
            engine::log("host: the game asked to end the process");
            quit_ = true;
        }
    }
}

int GameHost::run() {
    using Clock = std::chrono::steady_clock;
    engine::Director* director = engine::Director::shared();
    const bool fixedStep = options_.fixedStep || !window_;
    const bool untilTheScriptEnds = runsUntilTheScriptEnds();
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto lastStep = Clock::now();
    auto nextFrame = lastStep + interval;
    bool ok = true;
    bool scriptEnded = false;
    bool sceneCame = false;

    while (!quit_ && !director->isEnded() && !scriptEnded &&
           (options_.frames == 0 || long(frames_) < options_.frames)) {
        if (window_) {
            WindowMetrics metrics;
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            metrics.windowSize = {float(w), float(h)};
            metrics.drawableSize = renderer_->getOutputSize();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (auto translated = translateEvent(event, metrics)) handle(*translated);
            }
            syncTextInput();
        }
        stage_.update();
        if (!options_.untilScene.empty() && isOnStage(options_.untilScene)) {
            engine::log("host: %s is on the stage after %llu frame(s)", options_.untilScene.c_str(), frames_);
            sceneCame = true;
            break;
        }
        script_.beforeFrame(runSeconds_);
        drainJavaQueue();

        const long frameNumber = long(frames_) + 1;
        std::vector<std::string> shots;
        if (std::string file = script_.takeScreenshotRequest(); !file.empty()) shots.push_back(file);
        scriptEnded = untilTheScriptEnds && script_.isFinished();
        const bool lastFrame = (options_.frames != 0 && frameNumber == options_.frames) || scriptEnded;
        if (!options_.screenshotPath.empty() && !screenshotTaken_ &&
            (options_.screenshotFrame ? frameNumber == options_.screenshotFrame : lastFrame)) {
            shots.push_back(options_.screenshotPath);
            screenshotTaken_ = true;
        }
        if (!shots.empty()) renderer_->requestCapture();

        double dt = kFrameSeconds;
        const auto now = Clock::now();
        if (!fixedStep) {
            // A long stall (a dragged window, a debugger) counts as a quarter second at most.
            dt = std::min(std::chrono::duration<double>(now - lastStep).count(), 0.25);
        }
        lastStep = now;
        const std::chrono::nanoseconds cpuBefore = frameObserver_ ? threadCpuTime() : std::chrono::nanoseconds{0};
        director->step(float(dt));
        if (frameObserver_) frameObserver_({Clock::now() - now, threadCpuTime() - cpuBefore});
        ++frames_;
        runSeconds_ += fixedStep ? kFrameSeconds : dt;
        if (!shots.empty() && !saveCapture(frameNumber, shots)) {
            ok = false;
            quit_ = true;
        }
        if (window_) {
            // 60 frames a second, whether or not the driver waits for the screen's refresh.
            std::this_thread::sleep_until(nextFrame);
            nextFrame = std::max(nextFrame + interval, Clock::now());
        } else if (script_.isWaitingForScene()) {
            // Headless frames outrun the clock: a reply the screen waits for gets real time to come.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    if (!options_.screenshotPath.empty() && !screenshotTaken_) {
        ok = writeLastScreenshot() && ok;
    }
    if (script_.hasFailed()) ok = false;
    if (!options_.untilScene.empty() && !sceneCame) {
        engine::log("host: no %s came on the stage", options_.untilScene.c_str());
        ok = false;
    }
    engine::log("host: ran %llu frame(s), %.2f s of game time", frames_, runSeconds_);
    return ok ? 0 : 1;
}

bool GameHost::saveCapture(long frameNumber, const std::vector<std::string>& files) {
    engine::RefPtr<engine::Image> capture = renderer_->takeCapture();
    bool saved = true;
    for (const std::string& file : files) {
        const bool written = capture && capture->saveToPNG(file);
        engine::log(written ? "host: screenshot of frame %ld written to %s"
                            : "host: the screenshot of frame %ld cannot be written to %s",
                    frameNumber, file.c_str());
        saved = saved && written;
    }
    return saved;
}

bool GameHost::writeLastScreenshot() {
    // The run ended before the frame asked for. Offscreen the last frame is still there; a window
    // has shown its frame, so the stage is drawn once more (a step of no time) for the picture.
    engine::RefPtr<engine::Image> image;
    engine::Director* director = engine::Director::shared();
    if (!window_) {
        image = renderer_->readPixels();
    } else if (!director->isEnded()) {
        renderer_->requestCapture();
        director->step(0);
        image = renderer_->takeCapture();
    }
    screenshotTaken_ = image && image->saveToPNG(options_.screenshotPath);
    engine::log(screenshotTaken_ ? "host: screenshot of the last frame written to %s"
                                 : "host: no screenshot written to %s",
                options_.screenshotPath.c_str());
    return screenshotTaken_;
}

}  // namespace host
