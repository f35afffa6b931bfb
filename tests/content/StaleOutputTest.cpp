// The content folder drops what the builder no longer makes, and never anything a person put there.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Clip.h"
#include "Output.h"

namespace lg::content {
namespace {

namespace fs = std::filesystem;

class OutputFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        base = fs::temp_directory_path() / ("lg-stale-output-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "override" / "words");
    }
    void TearDown() override { fs::remove_all(base); }

    // One builder run that makes exactly these files, then tidies up.
    int Run(const std::vector<std::string>& files) {
        Output output(base / "out", base / "override");
        for (const std::string& file : files)
            output.Write(file, [](const std::string& to) { return bool(std::ofstream(to) << "made"); });
        output.CopyOverrides();
        return output.RemoveStale();
    }

    static void Put(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "by hand";
    }

    // A recording a parent could drop in: a tenth of a second of a soft tone.
    static void PutRecording(const fs::path& file) {
        fs::create_directories(file.parent_path());
        Clip clip;
        for (int i = 0; i < kSampleRate / 10; ++i) clip.samples.push_back(0.2f * float(i % 50) / 50.0f);
        ASSERT_TRUE(WriteWav(clip, file.string()));
    }

    fs::path base;
};

TEST_F(OutputFolder, RemovesOnlyWhatAnEarlierRunMadeAndThisOneDidNot) {
    EXPECT_EQ(Run({"words/ant.wav", "words/apple.wav", "a/ant.png"}), 0);
    Put(base / "out" / "words" / "mine.wav");  // put into the output by someone, not made by the builder
    EXPECT_EQ(Run({"words/apple.wav", "a/apple.png"}), 2);
    EXPECT_FALSE(fs::exists(base / "out" / "words" / "ant.wav"));
    EXPECT_FALSE(fs::exists(base / "out" / "a" / "ant.png"));
    EXPECT_TRUE(fs::exists(base / "out" / "words" / "apple.wav"));
    EXPECT_TRUE(fs::exists(base / "out" / "a" / "apple.png"));
    EXPECT_TRUE(fs::exists(base / "out" / "words" / "mine.wav"));
}

TEST_F(OutputFolder, AnOverrideIsKeptAndItsCopyGoesOnlyWhenTheOverrideGoes) {
    PutRecording(base / "override" / "words" / "ant.wav");
    Run({"words/ant.wav"});
    EXPECT_EQ(Run({"words/apple.wav"}), 0);  // the override still provides words/ant.wav
    EXPECT_TRUE(fs::exists(base / "out" / "words" / "ant.wav"));
    fs::remove(base / "override" / "words" / "ant.wav");
    PutRecording(base / "override" / "words" / "zoo.wav");
    EXPECT_EQ(Run({"words/apple.wav"}), 1);
    EXPECT_FALSE(fs::exists(base / "out" / "words" / "ant.wav"));
    EXPECT_TRUE(fs::exists(base / "override" / "words" / "zoo.wav"));
}

// A damaged record naming paths outside the folder, or the override folder itself, removes nothing there.
TEST_F(OutputFolder, ARecordPointingOutsideTheFolderRemovesNothing) {
    Put(base / "outside.txt");
    Put(base / "override" / "words" / "cat.wav");
    fs::create_directories(base / "out");
    std::ofstream(base / "out" / Output::kRecordName)
        << "../outside.txt\n"
        << (base / "outside.txt").string() << "\n../override/words/cat.wav\n";
    EXPECT_EQ(Run({}), 0);
    EXPECT_TRUE(fs::exists(base / "outside.txt"));
    EXPECT_TRUE(fs::exists(base / "override" / "words" / "cat.wav"));
}

}  // namespace
}  // namespace lg::content
