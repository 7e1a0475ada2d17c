// The program entry and the application's life: settings from gameInit, the window and
// renderer, the frame pacing and event pump of NextFrame, the html log, and boot and shutdown.
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "platform/internal.h"

namespace platform {

namespace {

// Runs the application's life around one shared state object that the functions here reach through
// core(). lunaRunProgram resets the settings, lets gameInit fill them, starts SDL, the window and
// the modules, hands control to gameMain and tears everything down when it returns. Settings such
// as the window size and the module set are read at start, so they have to be set before it. The
// game then calls NextFrame once a frame; a false result tells it to leave its loop. Closing the
// window, EndApplication and a frame hook that returns false all go through the same quit flag.
// The testing functions drive the same start and shutdown without gameInit and gameMain.
struct Core {
    Settings settings;
    bool headless = false;
    std::string programDir;  // explicit, or empty for SDL_GetBasePath
    std::string resolvedProgramDir;
    std::string argv0;
    bool sdlUp = false;
    bool started = false;
    uint32_t boots = 0;  // starts so far, the id of the current one
    bool quit = false;
    bool focused = true;
    bool dummyVideo = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    // Declared after the window because members are destroyed in reverse order: the renderer has
    // to go before the window it draws to.
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    std::string currentTitle;
    // Pacing and statistics.
    uint64_t nextDeadline = 0;
    uint64_t statsStart = 0;
    int32_t statsFrames = 0;
    int32_t framesRun = 0;
    std::function<bool(int32_t)> frameHook;
};

Core& core() {
    // Built on the first call, so code that runs during static initialisation can already use it.
    static Core c;
    return c;
}

FILE* g_logFile = nullptr;
std::vector<std::string> g_pendingLog;  // lines logged before the log file was opened

// Goes character by character, so the ampersand of an entity just written is not escaped again.
// Quotes stay as they are: the result fits element text, not an attribute value.
std::string htmlEscape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

void writeLogHtml(const std::string& line) {
    if (!g_logFile) return;
    std::fprintf(g_logFile, "<div>%s</div>\n", htmlEscape(line).c_str());
    // Flushed line by line so that the lines before a crash are in the file.
    std::fflush(g_logFile);
}

// An explicit directory is returned untouched. Otherwise SDL's base path is used, or the working
// directory if SDL has none, and trailing slashes are cut: "/game/" becomes "/game", while "/"
// alone stays.
std::string resolveProgramDir() {
    Core& c = core();
    if (!c.programDir.empty()) return c.programDir;
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    } else {
        char buffer[4096];
        dir = getcwd(buffer, sizeof buffer) ? buffer : ".";
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// The title is remembered even without a window. With frame statistics on it includes the fps
// text, so it can differ from settings.title.
void updateTitle(const std::string& title) {
    Core& c = core();
    c.currentTitle = title;
    if (c.window) SDL_SetWindowTitle(c.window.get(), title.c_str());
}

bool initSdl(uint32_t modules) {
    Core& c = core();
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (c.headless) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    uint32_t flags = SDL_INIT_VIDEO | SDL_INIT_TIMER;
    if (modules & Luna::MODULE_INPUT) flags |= SDL_INIT_JOYSTICK;
    if (SDL_Init(flags) != 0) {
        logLine("SDL could not start: %s", SDL_GetError());
        return false;
    }
    c.sdlUp = true;
    return true;
}

bool openWindow() {
    Core& c = core();
    const Settings& s = c.settings;
    uint32_t flags = SDL_WINDOW_SHOWN;
    if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    c.window.reset(SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                    s.height, flags));
    if (!c.window) {
        logLine("The window could not be made: %s", SDL_GetError());
        return false;
    }
    // The dummy video driver has only the software renderer, and never sends focus events.
    const char* driver = SDL_GetCurrentVideoDriver();
    c.dummyVideo = c.headless || (driver && std::strcmp(driver, "dummy") == 0);
    SDL_Renderer* r = nullptr;
    // A failed accelerated renderer is not fatal: r stays null and the software renderer below is
    // tried.
    if (!c.dummyVideo) {
        r = SDL_CreateRenderer(c.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) logLine("No accelerated renderer (%s); drawing in software", SDL_GetError());
    }
    if (!r) r = SDL_CreateRenderer(c.window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        logLine("The renderer could not be made: %s", SDL_GetError());
        c.window.reset();
        return false;
    }
    c.renderer.reset(r);
    // The game keeps drawing in its own coordinates; SDL scales them to the real window, which
    // matters in desktop fullscreen, where the window takes the desktop's size.
    SDL_RenderSetLogicalSize(r, s.width, s.height);
    SDL_ShowCursor(s.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
    updateTitle(s.title);
    // Assumed until an event says otherwise; starting at false would make NextFrame wait for a
    // focus event that the dummy driver never sends.
    c.focused = true;
    return true;
}

// Waits out the rest of the frame period measured from the previous frame's deadline.
void pace() {
    // At 60 fps and a counter of 1,000,000,000 ticks a second the period is 16,666,666 ticks. A
    // frame 10 ms late does not wait and the deadline still moves by one period, so the next frame
    // makes up the loss. A frame 20 ms late is over one period behind, and the schedule restarts
    // from now.
    Core& c = core();
    if (c.headless || c.settings.targetFps <= 0) return;
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / static_cast<uint64_t>(c.settings.targetFps);
    uint64_t now = SDL_GetPerformanceCounter();
    if (c.nextDeadline == 0 || now > c.nextDeadline + period) {
        c.nextDeadline = now + period;  // first frame, or too far behind to catch up
        return;
    }
    while (now < c.nextDeadline) {
        const uint64_t leftMs = (c.nextDeadline - now) * 1000 / freq;
        // SDL_Delay may sleep longer than asked, so it stops a millisecond early (5 ms left sleeps
        // 4) and the loop spins through the rest.
        if (leftMs > 1) SDL_Delay(static_cast<uint32_t>(leftMs - 1));
        now = SDL_GetPerformanceCounter();
    }
    // Advanced from the old deadline, not from now, so small overshoots do not add up.
    c.nextDeadline += period;
}

// Averages over windows of at least one second: 60 frames in 1.02 s show as 58.8 fps. The window
// restarts even when nothing is shown.
void countFrameForStats() {
    Core& c = core();
    const uint64_t now = SDL_GetPerformanceCounter();
    const uint64_t freq = SDL_GetPerformanceFrequency();
    if (c.statsStart == 0) c.statsStart = now;
    ++c.statsFrames;
    if (now - c.statsStart >= freq) {
        if (c.settings.showFrameStats) {
            const double fps = static_cast<double>(c.statsFrames) * static_cast<double>(freq) /
                               static_cast<double>(now - c.statsStart);
            char text[64];
            std::snprintf(text, sizeof text, " - %.1f fps", fps);
            // Built from the plain settings title; using currentTitle would append another fps
            // text every second.
            updateTitle(c.settings.title + text);
        }
        c.statsStart = now;
        c.statsFrames = 0;
    }
}

// Takes every pending event; false once the window was closed.
void pumpEvents() {
    Core& c = core();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) c.quit = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) c.quit = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) c.focused = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !c.dummyVideo) c.focused = false;
        }
        // Both hooks also get the events that set quit or change the focus, and the queue is
        // emptied even after a quit.
        gameMessageHook(event.type, 0, 0);
        inputHandleEvent(event);
    }
}

bool startApplication() {
    Core& c = core();
    if (c.started) return true;
    // Opened before SDL starts, so that a failure of SDL or the window reaches the file.
    if (!c.settings.logFile.empty()) openLog(programDirectory() + "/" + c.settings.logFile);
    if (!initSdl(c.settings.modules)) return false;
    if (!openWindow()) {
        // Undone here because started is still false and Boot does not call shutdownAll after a
        // failure. Clearing sdlUp keeps a later shutdownAll from quitting SDL twice.
        SDL_Quit();
        c.sdlUp = false;
        return false;
    }
    startDraw();
    startInput();
    if (c.settings.modules & Luna::MODULE_SOUND) startSound();
    c.started = true;
    // Not reset by shutdownAll, so a later start gets a different id.
    ++c.boots;
    c.quit = false;
    c.nextDeadline = 0;
    c.statsStart = 0;
    c.statsFrames = 0;
    c.framesRun = 0;
    return true;
}

// Also runs after a failed gameInit or start, so the module shutdowns must cope with never having
// been started. They come before the renderer and window are destroyed, and SDL_Quit follows
// those. The log closes last so that messages from the steps above can still be written.
void shutdownAll() {
    Core& c = core();
    shutdownFonts();
    shutdownDraw();
    shutdownSound();
    shutdownInput();
    shutdownFiles();
    c.renderer.reset();
    c.window.reset();
    if (c.sdlUp) SDL_Quit();
    c.sdlUp = false;
    c.started = false;
    c.quit = false;
    c.frameHook = nullptr;
    closeLog();
}

}  // namespace

void logLine(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fprintf(stderr, "[platform] %s\n", buffer);
    if (g_logFile) {
        writeLogHtml(buffer);
    } else if (g_pendingLog.size() < 256) {
        g_pendingLog.emplace_back(buffer);
    }
}

// Replaces an existing file. If it cannot be opened, the program goes on with stderr alone.
void openLog(const std::string& path) {
    closeLog();
    g_logFile = std::fopen(path.c_str(), "w");
    if (!g_logFile) {
        std::fprintf(stderr, "[platform] The log %s could not be opened\n", path.c_str());
        return;
    }
    std::time_t now = std::time(nullptr);
    char when[64];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    std::fprintf(g_logFile,
                 "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s log</title></head>\n"
                 "<body style=\"font-family: monospace\">\n<h1>%s</h1>\n<p>%s</p>\n",
                 htmlEscape(core().settings.title).c_str(), htmlEscape(core().settings.title).c_str(), when);
    for (const std::string& line : g_pendingLog) writeLogHtml(line);
    g_pendingLog.clear();
}

void closeLog() {
    if (g_logFile) {
        std::fprintf(g_logFile, "</body></html>\n");
        std::fclose(g_logFile);
    }
    g_logFile = nullptr;
    g_pendingLog.clear();
}

Settings& settings() { return core().settings; }
bool headless() { return core().headless; }
bool started() { return core().started; }
SDL_Renderer* renderer() { return core().renderer.get(); }
const char* argv0() { return core().argv0.empty() ? nullptr : core().argv0.c_str(); }

const std::string& programDirectory() {
    Core& c = core();
    // The detected directory is cached, so a later chdir does not change it. An explicit one is
    // copied again on every call.
    if (c.resolvedProgramDir.empty() || !c.programDir.empty()) c.resolvedProgramDir = resolveProgramDir();
    return c.resolvedProgramDir;
}

}  // namespace platform

using namespace platform;

int lunaRunProgram(int argc, char** argv) {
    Core& c = core();
    c.settings = Settings{};
    c.argv0 = argc > 0 && argv && argv[0] ? argv[0] : "";
    const std::string dir = programDirectory();
    if (chdir(dir.c_str()) != 0) logLine("Could not enter the program's directory %s", dir.c_str());
    if (!gameInit()) {
        shutdownAll();
        return 1;
    }
    if (!startApplication()) {
        logLine("The application could not start");
        shutdownAll();
        return 1;
    }
    gameMain(argc, argv);
    shutdownAll();
    return 0;
}

namespace Luna {

// Null counts as an empty title. Before the window exists the title is just stored, and openWindow
// applies it.
void SetTitle(const char* title) {
    settings().title = title ? title : "";
    if (core().window) updateTitle(settings().title);
}

// A width or height of zero or less keeps the current value. An open window is not resized here.
void SetScreenMode(int32_t width, int32_t height, bool windowed) {
    if (width > 0) settings().width = width;
    if (height > 0) settings().height = height;
    settings().windowed = windowed;
}

// Zero or less turns pacing off.
void SetTargetFps(int32_t fps) { settings().targetFps = fps; }
void ShowFrameStats() { settings().showFrameStats = true; }

void KeepCursorVisible() {
    settings().cursorVisible = true;
    if (core().sdlUp) SDL_ShowCursor(SDL_ENABLE);
}

// "log" with "html" or ".html" gives "log.html". If both parts are empty or null, startApplication
// opens no log.
void SetLogFileName(const char* name, const char* extension) {
    std::string file = name ? name : "";
    if (extension && *extension) file += std::string(".") + (extension[0] == '.' ? extension + 1 : extension);
    settings().logFile = file;
}

void SelectModules(uint32_t modules) { settings().modules = modules; }

bool StartApplication() { return startApplication(); }

bool NextFrame(bool fullSpeed) {
    Core& c = core();
    if (!c.started) return false;
    pumpEvents();
    // Without focus the game stands still inside this call, and framesRun does not advance. The
    // null argument leaves the event in the queue for pumpEvents; the 100 ms limit bounds one
    // wait.
    while (!c.quit && !c.focused) {
        SDL_WaitEventTimeout(nullptr, 100);
        pumpEvents();
    }
    if (c.quit) return false;
    // The hook gets the number of frames completed since the start, 0 on the first call.
    if (c.frameHook && !c.frameHook(c.framesRun)) {
        c.quit = true;
        return false;
    }
    if (!fullSpeed) pace();
    countFrameForStats();
    // Sampled after the pacing wait, just before the game gets its frame.
    sampleInput();
    ++c.framesRun;
    return true;
}

// Nothing is torn down here: the next NextFrame returns false, and lunaRunProgram shuts down once
// gameMain returns.
void EndApplication() { core().quit = true; }

}  // namespace Luna

namespace LunaTesting {

void UseHeadless() {
    core().headless = true;
    // SDL reads these variables when it starts, so this has to be called before Boot or the
    // program's start.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

void SetProgramDirectory(const std::string& directory) {
    core().programDir = directory;
    core().resolvedProgramDir.clear();
}

bool Boot() {
    Core& c = core();
    // Shutdown also drops the frame hook, so a hook for the new run has to be set after Boot.
    // Headless mode and an explicit program directory live outside Settings and survive.
    if (c.started) Shutdown();
    settings() = Settings{};
    settings().modules = Luna::MODULE_INPUT | Luna::MODULE_SOUND;
    return startApplication();
}

void Shutdown() { shutdownAll(); }

uint32_t BootId() { return core().started ? core().boots : 0; }

void SetFrameHook(std::function<bool(int32_t framesRun)> hook) { core().frameHook = std::move(hook); }

std::string WindowTitle() { return core().window ? core().currentTitle : settings().title; }

}  // namespace LunaTesting
