#include "platform/Replay.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace lg {
namespace {

// A replay is typed by hand or written by a tool; anything larger is not one.
constexpr size_t kMaxReplayBytes = 16 * 1024 * 1024;
constexpr int kMaxPointer = 255;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ReadNumber(std::string_view word, double& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

bool ReadWhole(std::string_view word, int& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

std::string Quoted(std::string_view word) {
    return "'" + std::string(word) + "'";
}

// Reads one line with something on it; an empty message means it is fine.
std::string ParseLine(const std::vector<std::string_view>& words, Ticks lastTime, ReplayEvent& out) {
    double seconds = 0.0;
    if (!ReadNumber(words[0], seconds)) return "expected a time in seconds, got " + Quoted(words[0]);
    if (seconds < 0.0) return "time " + std::string(words[0]) + " is negative";
    if (seconds > 1e9) return "time " + std::string(words[0]) + " is too large";
    out.time = SecondsToTicks(seconds);
    if (out.time < lastTime) return "time " + std::string(words[0]) + " is earlier than the line before";
    if (words.size() < 2) return "expected an event after the time (down, move, up or key)";

    std::string_view kind = words[1];
    if (kind == "key") {
        if (words.size() < 3) return "'key' needs a key name (escape)";
        if (words[2] != "escape") return "unknown key " + Quoted(words[2]) + " (expected escape)";
        if (words.size() > 3) return "unexpected " + Quoted(words[3]) + " after the key";
        out.event = InputEvent{InputEvent::Type::KeyDown, 0, glm::vec2(0.0f), Key::Escape};
        return {};
    }
    InputEvent::Type type;
    if (kind == "down")
        type = InputEvent::Type::Down;
    else if (kind == "move")
        type = InputEvent::Type::Move;
    else if (kind == "up")
        type = InputEvent::Type::Up;
    else
        return "unknown event " + Quoted(kind) + " (expected down, move, up or key)";

    std::string name(kind);
    if (words.size() < 4) return "'" + name + "' needs X and Y";
    double x = 0.0, y = 0.0;
    if (!ReadNumber(words[2], x)) return "X must be a number, got " + Quoted(words[2]);
    if (!ReadNumber(words[3], y)) return "Y must be a number, got " + Quoted(words[3]);
    int pointer = 0;
    if (words.size() >= 5 && (!ReadWhole(words[4], pointer) || pointer < 0 || pointer > kMaxPointer))
        return "pointer id must be a whole number from 0 to " + std::to_string(kMaxPointer) + ", got " +
               Quoted(words[4]);
    if (words.size() > 5) return "unexpected " + Quoted(words[5]) + " after the pointer id";
    out.event =
        InputEvent{type, pointer, glm::vec2(static_cast<float>(x), static_cast<float>(y)), Key::Other};
    return {};
}

}  // namespace

bool ParseReplay(std::string_view text, std::vector<ReplayEvent>& events, ReplayError& error) {
    events.clear();
    Ticks lastTime = 0;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        ReplayEvent event;
        std::string message = ParseLine(words, lastTime, event);
        if (!message.empty()) {
            error = {lineNumber, message};
            return false;
        }
        lastTime = event.time;
        events.push_back(event);
    }
    return true;
}

bool LoadReplay(const std::string& file, std::vector<ReplayEvent>& events, std::string& message) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        message = file + ": cannot be read";
        return false;
    }
    std::error_code ec;
    auto bytes = std::filesystem::file_size(file, ec);
    if (!ec && bytes > kMaxReplayBytes) {
        message = file + ": larger than " + std::to_string(kMaxReplayBytes / (1024 * 1024)) + " MB";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReplayError error;
    if (!ParseReplay(text, events, error)) {
        message = file + ":" + std::to_string(error.line) + ": " + error.message;
        return false;
    }
    return true;
}

void ReplayPlayer::Feed(InputState& input, Ticks upTo, glm::vec2 pixelScale) {
    while (next < events.size() && events[next].time <= upTo) {
        InputEvent e = events[next++].event;
        e.position *= pixelScale;
        input.Push(e);
    }
}

}  // namespace lg
