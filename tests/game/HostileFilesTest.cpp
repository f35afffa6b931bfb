// Files a parent dropped into the content folder, or a damaged disk left there: each is refused before
// anything decodes it, with one line in the log, and the game plays on.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "activities/learn/LearnController_DB.h"
#include "data/DataFeed.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "support/AssetBytes.h"
#include "support/GameTest.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

// The first page of an Ogg Vorbis stream (its identification header) and a last page whose granule
// position is the number of samples.
std::string Ogg(const char* codec, int channels, uint32_t rate, uint64_t samples) {
    std::string first = "OggS" + std::string(22, '\0') + '\x01' + '\x1e' + '\x01' + codec + Little(0, 4) +
                        static_cast<char>(channels) + Little(rate, 4) + std::string(14, '\0');
    std::string last = "OggS" + std::string(2, '\0') + Little(static_cast<uint32_t>(samples), 4) +
                       Little(static_cast<uint32_t>(samples >> 32), 4) + std::string(17, '\0');
    return first + std::string(1000, '\x55') + last;
}

struct HostileCase {
    const char* label;
    const char* path;  // in the content folder
    std::function<std::string()> bytes;
    const char* logged;      // the log line's text after the file name; null: nothing is logged
    double clipLength = -1;  // for a clip the game still takes, its length in seconds
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.label;
}

// The built content, seen through links, with one file replaced: the game reads its usual folder, and the
// test writes nowhere near it.
class HostileFiles : public GameTest, public ::testing::WithParamInterface<HostileCase> {
  protected:
    HostileFiles() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::to_string(::getpid()) + "-" + info->name();
        for (char& c : name) c = c == '/' ? '_' : c;
        root = fs::temp_directory_path() / ("lg-hostile-" + name);
        fs::remove_all(root);
        for (const auto& entry : fs::recursive_directory_iterator(LG_TEST_CONTENT)) {
            fs::path to = root / fs::relative(entry.path(), LG_TEST_CONTENT);
            if (entry.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(entry.path(), to);
        }
        GetWorld().GetResources().SetRoot(root.string());
    }
    ~HostileFiles() override { fs::remove_all(root); }

    // Puts the file in place of the one of the same name, whatever its ending.
    void Plant(const std::string& path, const std::string& bytes) {
        fs::path file = root / path;
        for (const char* ending : {".png", ".svg", ".wav", ".ogg"})
            fs::remove(fs::path(file).replace_extension(ending));
        std::ofstream(file, std::ios::binary) << bytes;
    }
    LearnController_DB* Controller() {
        for (GameObject* o : GetWorld().Traverse(false))
            if (auto* c = o->GetComponent<LearnController_DB>()) return c;
        return nullptr;
    }

    fs::path root;
};

TEST_P(HostileFiles, AreLoggedOnceAndLearnStillPlays) {
    const HostileCase& c = GetParam();
    Plant(c.path, c.bytes());
    Launch();
    Log::Clear();
    // Learn on the letter a: its three pictures, its phonic sound and its name.
    DataFeed::phonicLetterIndex = 0;
    Game().Open("Learn_DB");
    Game().Step(2);
    ASSERT_NE(Controller(), nullptr);
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !Controller()->IsAnimating(); }, 20.0))
        << "the presentation never ended";
    // A tap on a picture is answered: its word is said.
    Game().Advance(1.05);
    Game().ClearPlays();
    GameObject* picture = Controller()->learnObjects[0];
    Game().Tap(picture);
    Game().Advance(3.0);
    bool said = false;
    for (const PlayRecord& play : Game().Plays()) said = said || play.path == "words/" + picture->name;
    EXPECT_TRUE(said) << "a tap on " << picture->name << " went unanswered";

    std::string file = (root / c.path).string();
    int lines = 0;
    for (const std::string& line : Log::Lines())
        if (line.find(file) != std::string::npos) {
            ++lines;
            if (c.logged) {
                EXPECT_NE(line.find(c.logged), std::string::npos) << line;
            }
        }
    EXPECT_EQ(lines, c.logged ? 1 : 0);
    if (c.clipLength >= 0) {
        std::string path = std::string(c.path).substr(0, std::string(c.path).rfind('.'));
        EXPECT_NEAR(GetWorld().GetResources().Clip(path)->length, c.clipLength, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Content, HostileFiles,
    ::testing::Values(
        HostileCase{"hugePng", "a/ant.png", [] { return PngHeader(30000, 30000); },
                    "a/ant.png (30000x30000 pixels, larger than the most the game draws (4096x4096))"},
        HostileCase{"wideSvg", "art/bg_learn.svg",
                    [] { return std::string(R"(<svg width="100000" height="10"></svg>)"); },
                    "(100000x10 pixels, larger than the most the game draws"},
        HostileCase{"svgWithoutSize", "art/bg_learn.svg", [] { return std::string("<svg><rect/></svg>"); },
                    "(no width, height or viewBox)"},
        HostileCase{"nanSvg", "art/bg_learn.svg",
                    [] { return std::string(R"(<svg width="nan" height="1e999"></svg>)"); },
                    "(no width, height or viewBox)"},
        HostileCase{"hugeSvgFile", "art/bg_learn.svg",
                    [] { return "<svg width='10' height='10'>" + std::string(9 << 20, ' ') + "</svg>"; },
                    "(9.0 MB, larger than the most the game reads (8.0 MB))"},
        HostileCase{"textAsPng", "a/apple.png", [] { return std::string("not a picture\n"); },
                    "(not a PNG file)"},
        HostileCase{"interruptedRecording", "words/a.wav",
                    [] { return Wav(1, 1, 22050, 16, 0xfffffff0u, 22050); }, nullptr, 0.5},
        HostileCase{"zeroRate", "words/a.wav", [] { return Wav(1, 1, 0, 16, 100, 100); }, "(a rate of 0 Hz)"},
        HostileCase{"garbageWav", "alphabets/a.wav", [] { return std::string(3000, '\x7f'); },
                    "(not a WAV file)"},
        HostileCase{"compressedWav", "words/a.wav", [] { return Wav(2, 1, 22050, 4, 100, 100); },
                    "(not PCM (format 2))"},
        HostileCase{"headerOnlyWav", "words/a.wav", [] { return Wav(1, 1, 22050, 16, 0, 0); },
                    "(no samples)"},
        HostileCase{"oggSecond", "words/a.ogg", [] { return Ogg("vorbis", 1, 22050, 22050); }, nullptr, 1.0},
        HostileCase{"oggNotVorbis", "words/a.ogg", [] { return Ogg("theora", 1, 22050, 22050); },
                    "(not Ogg Vorbis)"},
        HostileCase{"oggWithoutLength", "words/a.ogg", [] { return Ogg("vorbis", 2, 44100, 0); },
                    "(its length cannot be read)"},
        HostileCase{"oggElevenMinutes", "words/a.ogg", [] { return Ogg("vorbis", 1, 8000, 8000 * 660); },
                    "(660 s of samples, longer than the most the game plays (600 s))"},
        HostileCase{"elevenMinutes", "words/a.wav", [] { return Wav(1, 1, 1000, 8, 660000, 660000); },
                    "(660 s of samples, longer than the most the game plays (600 s))"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace lg
