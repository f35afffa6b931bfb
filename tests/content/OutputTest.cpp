// The content build's override folder: a parent's own pictures and recordings are taken as they are, and
// one the game could not take is refused, named, and left to the built file.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Output.h"
#include "support/AssetBytes.h"

namespace lg::content {
namespace {

namespace fs = std::filesystem;

// One second of 16-bit mono silence at 22050 Hz.
std::string SecondOfSilence() {
    return Wav(1, 1, 22050, 16, 44100, 44100);
}

class OverrideFolder : public ::testing::Test {
  protected:
    OverrideFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("lg-override-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "override" / "a");
        fs::create_directories(dir / "override" / "words");
        fs::create_directories(dir / "out");
    }
    ~OverrideFolder() override { fs::remove_all(dir); }

    void Put(const std::string& relative, const std::string& bytes) {
        std::ofstream(dir / "override" / relative, std::ios::binary) << bytes;
    }
    // Writes a file the way the builder writes a generated one.
    bool Build(Output& output, const std::string& relative) {
        return output.Write(relative, [](const std::string& to) {
            std::ofstream(to, std::ios::binary) << "built";
            return true;
        });
    }
    // The first bytes of a file in the content built (all of a small one).
    std::string Out(const std::string& relative, size_t most = 1 << 20) {
        std::ifstream in(dir / "out" / relative, std::ios::binary);
        std::string head(most, '\0');
        in.read(head.data(), static_cast<std::streamsize>(most));
        head.resize(static_cast<size_t>(in.gcount()));
        return head;
    }

    fs::path dir;
};

TEST_F(OverrideFolder, FilesTheGameCannotTakeAreRefusedAndTheBuiltOnesUsed) {
    const std::string good = PngHeader(256, 256);
    Put("a/apple.png", good);
    Put("a/ant.png", PngHeader(30000, 30000));
    Put("words/ant.wav", SecondOfSilence());
    Put("words/apple.wav", "RIFF, but nothing more");
    Output output(dir / "out", dir / "override");
    for (const char* file : {"a/apple.png", "a/ant.png", "words/ant.wav", "words/apple.wav"})
        ASSERT_TRUE(Build(output, file)) << file;
    EXPECT_EQ(output.Kept(), 2);
    EXPECT_EQ(output.Written(), 2);
    EXPECT_EQ(output.CopyOverrides(), 2);
    EXPECT_TRUE(output.Errors().empty());

    EXPECT_EQ(Out("a/apple.png"), good);
    EXPECT_EQ(Out("words/ant.wav"), SecondOfSilence());
    EXPECT_EQ(Out("a/ant.png"), "built");
    EXPECT_EQ(Out("words/apple.wav"), "built");
    ASSERT_EQ(output.Refused().size(), 2u);
    EXPECT_NE(output.Refused()[0].find("a/ant.png refused (30000x30000 pixels"), std::string::npos)
        << output.Refused()[0];
    EXPECT_NE(output.Refused()[1].find("words/apple.wav refused (not a WAV file)"), std::string::npos)
        << output.Refused()[1];
}

// A recording with a long empty tail (a sparse file) takes no more room in the content than in the
// override folder.
TEST_F(OverrideFolder, SparseFilesStaySparse) {
    fs::path file = dir / "override" / "words" / "ant.wav";
    Put("words/ant.wav", SecondOfSilence());
    fs::resize_file(file, 256u << 20);
    struct stat source {};
    ASSERT_EQ(::stat(file.c_str(), &source), 0);
    // Some filesystems keep no holes; then there is nothing to keep.
    if (source.st_blocks * 512 > (8 << 20)) GTEST_SKIP() << "the temporary folder keeps no holes";

    Output output(dir / "out", dir / "override");
    EXPECT_EQ(output.CopyOverrides(), 1);
    struct stat copy {};
    ASSERT_EQ(::stat((dir / "out" / "words" / "ant.wav").c_str(), &copy), 0);
    EXPECT_EQ(copy.st_size, source.st_size);
    EXPECT_LT(copy.st_blocks * 512, 8 << 20);
    EXPECT_EQ(Out("words/ant.wav", SecondOfSilence().size()), SecondOfSilence());
}

}  // namespace
}  // namespace lg::content
