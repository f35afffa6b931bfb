// The real window path: the built game on SDL's X11 driver, in a virtual X server the test starts itself.
// The game opens its window, draws the menu, takes a tap on the Guess board and opens Guess. Skipped where
// Xvfb is not installed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GameBinary.h"

#include "platform/AssetInfo.h"

extern char** environ;

namespace lg {
namespace {

namespace fs = std::filesystem;

// A program on PATH, or empty.
fs::path OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        fs::path candidate = fs::path(folder) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Starts a program with extra environment variables and its output in a file; -1 when it cannot start.
pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const fs::path& output) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const std::string& extra : extraEnv)
            replaced |= entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// Waits for a program to end: its exit status, or -1 when it was killed or took longer than the limit
// (then it is stopped).
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A virtual X server on a display it picks itself (-displayfd), stopped when the object goes.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const fs::path& xvfb, const fs::path& log) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {xvfb.string(), "-displayfd", fd,    "-screen", "0",
                                         "1280x720x24", "-nolisten",  "tcp", "-noreset"};
        // The write end stays open in the server (spawned programs inherit descriptors).
        pid = Start(args, {}, log);
        ::close(fds[1]);
        if (pid > 0) {
            // The server writes its display number once it accepts connections.
            std::string number;
            pollfd wait{fds[0], POLLIN, 0};
            while (::poll(&wait, 1, 15000) > 0) {
                char c;
                if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
                number += c;
            }
            if (!number.empty()) display = ":" + number;
        }
        ::close(fds[0]);
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            if (WaitFor(pid, std::chrono::seconds(5)) == -1) ::kill(pid, SIGKILL);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start.
    const std::string& Display() const { return display; }

  private:
    pid_t pid = -1;
    std::string display;
};

class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        dir = fs::temp_directory_path() / ("lg-window-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~WindowTest() override { fs::remove_all(dir); }

    void SetUp() override {
        xvfb = OnPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb xauth)";
        ASSERT_TRUE(fs::is_regular_file(GamePath())) << "the game is not built at " << GamePath();
    }

    // Runs the game with a settings file of its own; its exit status, or -1 when it did not end in time.
    int RunGame(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& log) {
        args.insert(args.begin(), {GamePath().string(), "--settings", (dir / "settings").string(),
                                   "--progress", (dir / "progress.db").string()});
        pid_t pid = Start(args, env, dir / log);
        if (pid < 0) return -1;
        return WaitFor(pid, std::chrono::seconds(90));
    }

    // The centre of an object's drawing in the menu, in window pixels, from a headless dump of the menu at a
    // time.
    bool MenuPointOf(const std::string& path, double seconds, float& x, float& y) {
        fs::path dump = dir / "menu.json";
        if (RunGame({"--headless", "--size", "1280x720", "--seconds", std::to_string(seconds), "--dump-scene",
                     dump.string()},
                    {}, "dump.log") != 0)
            return false;
        nlohmann::json scene = nlohmann::json::parse(ReadWholeFile(dump), nullptr, false);
        if (!scene.is_object() || scene.value("scene", "") != "MainMenu") return false;
        for (const auto& object : scene["objects"]) {
            if (object.value("path", "") != path || !object["screen"].is_array()) continue;
            const auto& r = object["screen"];
            x = r[0].get<float>() + r[2].get<float>() * 0.5f;
            y = r[1].get<float>() + r[3].get<float>() * 0.5f;
            return true;
        }
        return false;
    }

    fs::path dir;
    fs::path xvfb;
};

TEST_F(WindowTest, WindowShowsTheMenuAndATapOnTheGuessBoardOpensGuess) {
    // The boards have swung in and stand still by then.
    constexpr double kTapAt = 2.5;
    float x = 0, y = 0;
    ASSERT_TRUE(MenuPointOf("BoardGuess/Face", kTapAt, x, y)) << ReadWholeFile(dir / "dump.log");

    std::ofstream(dir / "tap.txt") << "# a tap on the Guess board\n"
                                   << kTapAt << " down " << x << " " << y << "\n"
                                   << kTapAt + 0.1 << " up " << x << " " << y << "\n";
    VirtualDisplay display(xvfb, dir / "xvfb.log");
    ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start: " << ReadWholeFile(dir / "xvfb.log");

    int status =
        RunGame({"--size", "1280x720", "--seconds", "5", "--replay", (dir / "tap.txt").string(), "--trace",
                 (dir / "trace.txt").string(), "--screenshot", (dir / "last.png").string()},
                {"DISPLAY=" + display.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, "game.log");
    std::string log = ReadWholeFile(dir / "game.log");
    ASSERT_EQ(status, 0) << log;

    // The trace: start-up, the menu, then Guess once the tap has landed.
    std::string trace = ReadWholeFile(dir / "trace.txt");
    size_t menu = trace.find(" scene MainMenu\n");
    size_t guess = trace.find(" scene Guess_DB\n");
    ASSERT_NE(menu, std::string::npos) << trace << log;
    ASSERT_NE(guess, std::string::npos) << trace << log;
    EXPECT_LT(menu, guess);
    double guessAt = std::stod(trace.substr(trace.rfind('\n', guess) + 1));
    EXPECT_GE(guessAt, kTapAt) << trace;

    // The window drew: its last frame, Guess, read back at the window's size.
    glm::ivec2 pixels{0};
    ASSERT_TRUE(ReadImageSize((dir / "last.png").string(), pixels)) << log;
    EXPECT_EQ(pixels, glm::ivec2(1280, 720));
}

}  // namespace
}  // namespace lg
