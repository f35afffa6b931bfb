// Letter Garden's command line: starts the game in a window, or headless for tests and tools, and writes
// what tools ask for (trace, screenshot, scene dump) on the way out.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "data/ProgressReport.h"
#include "data/ProgressStore.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/OutputFile.h"
#include "platform/Random.h"
#include "platform/Replay.h"
#include "platform/SceneDump.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/Trace.h"
#include "platform/World.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlRenderer.h"
#include "shell/Progress.h"

#ifndef LG_INSTALLED_CONTENT
// Used only when the build does not define its own folder; ContentRoot falls back on it last.
#define LG_INSTALLED_CONTENT "/usr/local/share/lettergarden/content"
#endif

namespace lg {
namespace {

// Printed both by --help and after a bad argument. It is written by hand, so an option added in
// main has to be added here too.
constexpr const char* kUsage =
    "usage: lettergarden [--headless] [--size WxH] [--seed N] [--scene NAME] [--seconds S]\n"
    "                    [--screenshot FILE] [--dump-scene FILE] [--replay FILE] [--trace FILE]\n"
    "                    [--content DIR] [--settings FILE] [--mute] [--progress FILE]\n"
    "       lettergarden [--progress FILE] (--report | --report-csv FILE) [--child NAME]\n";

constexpr const char* kFormats =
    R"(Replay files hold one event a line, TIME in seconds of game time, X and Y in window pixels
from the top-left, ID the pointer (0, the mouse, when left out); '#' starts a comment:
  TIME down X Y [ID]
  TIME move X Y [ID]
  TIME up X Y [ID]
  TIME key escape

Trace files get one line per event, TIME in seconds of game time with three decimals:
  TIME scene NAME     a scene has loaded
  TIME play PATH      a clip started (its resource path)
  TIME log TEXT       a line of the debug log
  TIME open URL       a web address was opened

Headless runs step 1/60 s of game time a frame as fast as the machine goes; with the same arguments
they write the same trace, byte for byte. They run until --seconds have passed or the game quits.
Setting LG_TOUCH_DEVICE=1 makes the game behave as on a tablet.
Exit status: 0 when all went well, 1 when a file could not be written, 2 for bad arguments.)";

// Filled in by the parser in main. An empty string stands for an option that was not given; seed
// and seconds are optional values instead, because 0 is a proper value for both.
struct Arguments {
    bool headless = false;
    std::string size = "1280x720";
    std::optional<uint64_t> seed;
    std::string scene;
    std::optional<double> seconds;
    std::string screenshot;
    std::string dumpScene;
    std::string replay;
    std::string trace;
    std::string content;
    std::string settings;
    bool mute = false;
    std::string progress;
    bool report = false;
    std::string reportCsv;
    std::string child;
};

// Help shows the same usage lines as a bad argument does.
class HelpFormatter : public CLI::Formatter {
  public:
    // The parser would otherwise build a usage line of its own from the options; the option list
    // and the footer keep their usual place.
    std::string make_usage(const CLI::App*, std::string) const override { return kUsage; }
};

// Returns the exit status, so that callers can report and leave in one statement.
int BadArgument(const std::string& message) {
    std::fprintf(stderr, "lettergarden: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool ParseSize(const std::string& text, glm::ivec2& size) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // Exactly three conversions must succeed: "1280x720" gives 3, "1280" gives 1, and "1280x720p"
    // gives 4 because the last %c catches the trailing letter. On failure size is left untouched.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    size = {w, h};
    return true;
}

std::string ExecutableDir(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the real program file, even when it was started through PATH or a
    // symbolic link. Where it cannot be read, argv0 is resolved against the current folder.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path().string();
}

// The content root: the one asked for, else the content built next to the program, else the installed one.
std::string ContentRoot(const Arguments& args, const char* argv0) {
    if (!args.content.empty()) return args.content;
    std::error_code ec;
    std::string built = ExecutableDir(argv0) + "/content";
    // With the error code passed in, a folder that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::is_directory(built, ec)) return built;
    return LG_INSTALLED_CONTENT;
}

std::string SceneNames() {
    // A throwaway world filled by the same RegisterScenes that Run uses, so the names in the
    // message match the scenes that can be opened, and no window is needed.
    World probe{WorldSetup{}};
    RegisterScenes(probe);
    std::string names;
    // The parentheses make the separator come before each name but the first.
    for (int i = 0; i < probe.Scenes().Count(); ++i) names += (i ? ", " : "") + probe.Scenes().NameAt(i);
    return names;
}

bool SceneExists(const std::string& name) {
    World probe{WorldSetup{}};
    RegisterScenes(probe);
    return probe.Scenes().IndexOf(name) >= 0;
}

// An output that could not be written whole: says so, and leaves no half-written file behind. The exit
// status.
int OutputFailed(const char* option, const std::string& file, const std::string& why) {
    std::fprintf(stderr, "lettergarden: %s: cannot write %s%s\n", option, file.c_str(),
                 why.empty() ? "" : (" (" + why + ")").c_str());
    RemovePartialFile(file);
    return 1;
}

// --report and --report-csv: what the children have learned, from the progress file, without starting the
// game.
int Report(const Arguments& args) {
    std::string file = args.progress.empty() ? ProgressStore::DefaultPath(kGameFolder) : args.progress;
    // Checked before the store is built, since opening a ProgressStore creates a missing file, and
    // a report should not leave one behind. Having nothing to report is no error, so the status is
    // 0.
    if (file.empty() || !std::filesystem::is_regular_file(file)) {
        std::printf("No progress has been recorded yet (%s).\n", file.c_str());
        return 0;
    }
    // This is the ordinary opening, so a file with an older schema is migrated by a report as
    // well.
    ProgressStore store(file);
    std::string text;
    bool found = ProgressReport::Text(store, args.child, text);
    if (!found) {
        std::string names;
        // A child is named by its animal, so the message lists the animals that --child can be
        // given.
        for (const ChildProfile& child : store.Children())
            names += (names.empty() ? "" : ", ") + child.animal;
        return BadArgument("--child: no child named '" + args.child + "' (children: " + names + ")");
    }
    // Both report options may be given together: the text is printed first, then the CSV file is
    // written.
    if (args.report) std::printf("%s", text.c_str());
    std::string why;
    if (!args.reportCsv.empty() && !ProgressReport::WriteCsv(store, args.child, args.reportCsv, why))
        return OutputFailed("--report-csv", args.reportCsv, why);
    return 0;
}

int Run(const Arguments& args, glm::ivec2 size, std::vector<ReplayEvent> replayEvents, const char* argv0) {
    Log::SetEcho(true);
    // Done before the world is built and its scenes are registered, so that random choices made
    // there follow the seed too.
    if (args.seed) Random::Seed(*args.seed);

    Trace trace;
    // Opened before the window, so a trace file that cannot be written ends the run at once and
    // not after the game.
    if (!args.trace.empty() && !trace.Open(args.trace)) {
        std::fprintf(stderr, "lettergarden: --trace: cannot write %s\n", args.trace.c_str());
        return 1;
    }
    std::string settingsFile = args.settings.empty() ? Settings::DefaultPath(kGameFolder) : args.settings;
    if (!settingsFile.empty())
        Settings::Open(settingsFile);
    else
        Log::Write(
            "Settings: neither XDG_CONFIG_HOME nor HOME is set and no --settings was given; the choices "
            "last for this run only");
    // Headless runs are tests and tools: their answers stay in memory unless a file is named.
    Progress::Open(!args.progress.empty() ? args.progress
                   : args.headless        ? ""
                                          : ProgressStore::DefaultPath(kGameFolder));
    // Headless frames follow each other without waiting, so the time of day would not keep step
    // with the game's own time.
    if (args.headless) Progress::UseGameClock();

    SdlApp::Options options;
    options.title = kGameTitle;
    options.size = size;
    options.headless = args.headless;
    // Headless runs are silent even without --mute.
    options.mute = args.mute || args.headless;
    options.touch = SdlDevice::TouchFromEnvironment() || SdlDevice::IsPhoneOrTablet();
    // Asked for only when a screenshot will be saved from that frame on exit.
    options.keepLastFrame = !args.screenshot.empty();
    std::string error;
    std::unique_ptr<SdlApp> app = SdlApp::Start(options, error);
    if (!app) {
        std::fprintf(stderr, "lettergarden: %s\n", error.c_str());
        return 1;
    }
    SdlRenderer* renderer = app->Renderer();
    auto world = std::make_unique<World>(app->TakeSetup(ContentRoot(args, argv0)));
    RegisterScenes(*world);
    trace.Attach(*world);

    ReplayPlayer replay(std::move(replayEvents));
    std::optional<Ticks> end;
    // Kept in ticks, the unit of the world's clock, so the loop compares whole values. Without
    // --seconds, end stays unset and only a quit ends the loop.
    if (args.seconds) end = SecondsToTicks(*args.seconds);
    // --scene opens its scene the way the menu would: once start-up has reached the menu.
    std::string sceneToOpen = args.scene;
    // Start-up gets to the menu by itself, so asking for the menu needs no second load.
    if (!sceneToOpen.empty() && world->Scenes().IndexOf(sceneToOpen) == world->Scenes().IndexOf("MainMenu"))
        sceneToOpen.clear();

    world->Scenes().LoadNow(0);
    while (!world->QuitRequested()) {
        // Tested before the step, so --seconds 0 leaves without playing a single frame.
        if (end && world->NowTicks() >= *end) break;
        Ticks frame = kTicksPerSecond / 60;
        // Headless runs skip this call, so their step stays at 1/60 s. In a window, a false result
        // ends the loop and the outputs below are still written.
        if (!args.headless && !app->NextFrame(*world, frame)) break;
        // Input goes in before the step and is given the time at which this frame will end, so
        // events that fall within the frame reach it and not the next one.
        replay.Feed(world->GetInput(), world->NowTicks() + frame, app->PixelScale());
        world->Step(frame);
        // Waits until the menu is showing and no other load is under way, then asks for the scene.
        // Clearing the name makes this happen once, so a later return to the menu stays there.
        if (!sceneToOpen.empty() && world->Scenes().ActiveName() == "MainMenu" &&
            !world->Scenes().LoadPending()) {
            SceneManager::LoadScene(sceneToOpen);
            sceneToOpen.clear();
        }
    }

    int status = 0;
    // Records the failure without leaving, so one file that cannot be written does not keep the
    // others from being tried.
    auto failed = [&](const char* option, const std::string& file, const std::string& why) {
        status = OutputFailed(option, file, why);
    };
    if (!args.screenshot.empty()) {
        // With no frame drawn yet, as after --seconds 0, there would be no picture to save, so one
        // is drawn now.
        if (renderer->FramesDrawn() == 0) world->Draw();
        if (!renderer->SaveScreenshot(args.screenshot)) failed("--screenshot", args.screenshot, "");
    }
    if (!args.dumpScene.empty() && !WriteSceneDump(*world, args.dumpScene))
        failed("--dump-scene", args.dumpScene, "");
    Progress::Close();
    // Closing is where a trace that was not written whole shows itself. It happens while the world
    // that the trace is attached to still exists.
    if (std::string why; !trace.Close(&why)) failed("--trace", args.trace, why);
    // The world was built from the app's setup, so it is destroyed before the app.
    world.reset();
    app.reset();
    return status;
}

}  // namespace
}  // namespace lg

// Parses the arguments, checks them all, and only then reports or starts the game, so a bad
// argument ends with status 2 before a window opens or a settings or progress file is created.
int main(int argc, char** argv) {
    using namespace lg;
    Arguments args;
    CLI::App cli{"Letter Garden: letters, their sounds and 90 picture words, for children of three to six.",
                 "lettergarden"};
    cli.footer(kFormats);
    auto formatter = std::make_shared<HelpFormatter>();
    formatter->column_width(24);
    cli.formatter(formatter);
    cli.add_flag("--headless", args.headless, "No window and no sound: 1/60 s a frame, drawn on the CPU");
    cli.add_option("--size", args.size, "Window size in pixels (default 1280x720)")->type_name("WxH");
    cli.add_option("--seed", args.seed, "Seed every random source with N")->type_name("N");
    cli.add_option("--scene", args.scene, "After start-up, open this scene as the menu would")
        ->type_name("NAME");
    cli.add_option("--seconds", args.seconds, "Quit after S seconds of game time")->type_name("S");
    cli.add_option("--screenshot", args.screenshot, "On exit, write the last frame as PNG")
        ->type_name("FILE");
    cli.add_option("--dump-scene", args.dumpScene, "On exit, write the showing scene as JSON")
        ->type_name("FILE");
    cli.add_option("--replay", args.replay, "Play pointer and key input from a file")->type_name("FILE");
    cli.add_option("--trace", args.trace, "Write scene loads, clips, log lines and links to a file")
        ->type_name("FILE");
    cli.add_option("--content", args.content, "Content folder (default: built, then installed)")
        ->type_name("DIR");
    cli.add_option("--settings", args.settings,
                   "Settings file (default: $XDG_CONFIG_HOME/lettergarden/settings)")
        ->type_name("FILE");
    cli.add_flag("--mute", args.mute, "No sound output");
    cli.add_option("--progress", args.progress,
                   "Progress database (default: $XDG_DATA_HOME/lettergarden/progress.db; headless: memory)")
        ->type_name("FILE");
    cli.add_flag("--report", args.report, "Print what each child has learned, then exit");
    cli.add_option("--report-csv", args.reportCsv, "Write every answer as CSV, then exit")->type_name("FILE");
    cli.add_option("--child", args.child, "With --report or --report-csv: one child only")->type_name("NAME");
    try {
        // A request for help is also a ParseError in CLI11, so its handler has to come first, or
        // --help would end as a bad argument.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        return BadArgument(e.what());
    }

    glm::ivec2 size;
    if (!ParseSize(args.size, size))
        return BadArgument("--size: expected WxH from 64x64 to 16384x16384, got '" + args.size + "'");
    // An empty value leaves the number unset; it would otherwise run for ever.
    if ((cli.count("--seconds") > 0 && !args.seconds) ||
        (args.seconds && (!std::isfinite(*args.seconds) || *args.seconds < 0 || *args.seconds > 1e7)))
        return BadArgument("--seconds: expected a number of seconds from 0 to 10000000");
    // An empty name counts as not given and is not looked up.
    if (!args.scene.empty() && !SceneExists(args.scene))
        return BadArgument("--scene: no scene named '" + args.scene + "' (scenes: " + SceneNames() + ")");
    if (!args.content.empty() && !std::filesystem::is_directory(args.content))
        return BadArgument("--content: no folder " + args.content);
    // The settings and progress files are created when missing; anything else in their place is refused.
    for (auto [option, file] :
         {std::pair{"--settings", &args.settings}, std::pair{"--progress", &args.progress}})
        if (std::error_code ec; !file->empty() && std::filesystem::exists(*file, ec) &&
                                !std::filesystem::is_regular_file(*file, ec))
            return BadArgument(std::string(option) + ": " + *file + " is not a regular file");
    // Read in full before the game starts, so a faulty replay file is refused as an argument and
    // cannot stop a run half-way.
    std::vector<ReplayEvent> replay;
    if (!args.replay.empty()) {
        std::string message;
        if (!LoadReplay(args.replay, replay, message)) return BadArgument("--replay: " + message);
    }
    // Reporting takes precedence: options such as --scene or --replay have been checked above but
    // have no effect then.
    if (args.report || !args.reportCsv.empty()) return Report(args);
    // The replay events are moved, as they are not needed here again; argv[0] goes along for
    // finding the content folder next to the program.
    return Run(args, size, std::move(replay), argv[0]);
}
