/*
 * Spreads the speaking of lines over forked child processes and gathers the clips through WAV
 * files in a temporary folder. Start makes the folder and forks; each child starts its own Speech,
 * says its share and writes each clip under its line's index. Finish waits for the children, reads
 * the files back into line order and removes the folder, so it has to follow Start. The destructor
 * does the waiting and removing when Finish was not called.
 */
#include "SpokenLines.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "ContentCheck.h"

namespace lg::content {

namespace fs = std::filesystem;

namespace {

// A clip longer than its line allows is said again this much faster, a few times at most.
constexpr double kFasterStep = 0.1;
constexpr int kAttempts = 6;

Clip SayOne(Speech& speech, const SpokenLine& line) {
    Clip clip;
    VoiceSettings voice = line.voice;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        speech.Use(voice);
        clip = line.before.empty() ? speech.Say(line.text) : speech.SayWithin(line.before, line.text, "!");
        TrimSilence(clip);
        // Measured after trimming, so quiet at the ends does not count. A rate of 0.97 reaches
        // 1.47 on the sixth try; a clip still too long then is kept as it is.
        if (clip.Seconds() <= line.longest) break;
        voice.rate += kFasterStep;
    }
    if (!clip.samples.empty()) Normalise(clip, kVoiceRms, kVoiceCeiling);
    return clip;
}

fs::path ClipFile(const fs::path& dir, std::size_t index) {
    return dir / (std::to_string(index) + ".wav");
}

// One worker's share: every line whose index leaves `worker` over when divided by `workers`. Runs in a
// child process and never returns.
[[noreturn]] void Work(const std::vector<SpokenLine>& lines, int worker, int workers, const fs::path& dir) {
    Speech speech;
    std::string error;
    if (!speech.Start(error)) _exit(1);
    for (std::size_t i = std::size_t(worker); i < lines.size(); i += std::size_t(workers)) {
        Clip clip = SayOne(speech, lines[i]);
        if (!clip.samples.empty()) WriteWav(clip, ClipFile(dir, i).string());
    }
    // _exit skips the exit handlers and unflushed stdio buffers the child copied from its parent,
    // which belong to the parent alone.
    _exit(0);
}

}  // namespace

bool LineSpeakers::Start(const std::vector<SpokenLine>& lines, int workers, std::string& error) {
    count = lines.size();
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "contentgen-voice-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a folder for the spoken clips under " + fs::temp_directory_path(ec).string();
        return false;
    }
    dir = pattern;
    for (int worker = 0; worker < workers; ++worker) {
        pid_t pid = fork();
        if (pid == 0) Work(lines, worker, workers, dir);
        if (pid > 0) children.push_back(pid);
    }
    // A worker that could not be started leaves its lines unsaid; Finish reports each one.
    if (children.empty()) error = "cannot start a process to speak the clips";
    return !children.empty();
}

bool LineSpeakers::Finish(std::vector<Clip>& clips, std::string& error) {
    bool ok = !children.empty();
    for (pid_t child : children) {
        int status = 0;
        // Each child is waited for before any clip is read, so no half-written file is picked up.
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    children.clear();
    if (!ok) error = "Festival did not start its voice (is festvox-us-slt-hts installed?)";
    clips.assign(count, Clip{});
    for (std::size_t i = 0; i < count && !dir.empty(); ++i) {
        auto wav = ReadWav(ClipFile(dir, i).string());
        if (!wav) continue;
        clips[i].sampleRate = wav->sampleRate;
        clips[i].samples = std::move(wav->samples);
    }
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
    dir.clear();
    return ok;
}

LineSpeakers::~LineSpeakers() {
    for (pid_t child : children) waitpid(child, nullptr, 0);
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}

}  // namespace lg::content
