/*
 * Turns replay text into a list of timed input events and later plays that list into an input
 * queue. LoadReplay reads the file under a size limit and passes the text to ParseReplay, which
 * cuts it into lines, splits each into words and has ParseLine build one event from them. The
 * first bad line stops the parse, and its message gains the line number and file name on the way
 * back up. Since no accepted time is earlier than the one before, the list is in time order, and
 * Feed relies on that to walk it with a single index.
 */
#include "platform/Replay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/FileRead.h"

namespace lg {
namespace {

// A replay is typed by hand or written by a tool; anything larger is not one.
constexpr size_t kMaxReplayBytes = 16 * 1024 * 1024;
constexpr int kMaxPointer = 255;

// The words are views into the given line, so the text behind it must outlive them. A carriage
// return counts as a blank, so lines ending in CR LF split the same way as lines ending in LF.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave i equal to start at the end of the line, and this test keeps them
        // from adding an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word has to be used up, so "1.5x" is refused although its start is a number. The
// finite test is needed because from_chars also accepts "inf" and "nan".
bool ReadNumber(std::string_view word, double& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// "2.5" stops at the point and fails the end test; a number too large for int fails through ec.
bool ReadWhole(std::string_view word, int& value) {
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

// The most of an offending word a message repeats.
constexpr size_t kMaxQuoted = 40;
// Positions are window pixels; beyond this no window reaches, and the numbers would not fit the game's.
constexpr double kMaxCoordinate = 1e6;

// A word as a message shows it: short, and with bytes that are not plain printable text written as \xNN, so
// that a binary file cannot fill or upset the terminal.
std::string Quoted(std::string_view word) {
    std::string shown = "'";
    for (size_t i = 0; i < word.size() && i < kMaxQuoted; ++i) {
        // Made unsigned first: where char is signed, the byte 0xFF would turn negative and print
        // as a run of F digits instead of \xFF.
        unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        }
    }
    // The limit counts bytes of the word, not characters shown: forty unprintable bytes still take
    // 160 characters.
    if (word.size() > kMaxQuoted) shown += "...";
    return shown + "'";
}

// Reads one line with something on it; an empty message means it is fine.
std::string ParseLine(const std::vector<std::string_view>& words, Ticks lastTime, ReplayEvent& out) {
    // The words must not be empty, which ParseReplay sees to. The time is stored in out before the
    // rest of the line is checked, so out means nothing when a message comes back.
    double seconds = 0.0;
    if (!ReadNumber(words[0], seconds)) return "expected a time in seconds, got " + Quoted(words[0]);
    if (seconds < 0.0) return "time " + Quoted(words[0]) + " is negative";
    if (seconds > 1e9) return "time " + Quoted(words[0]) + " is too large";
    out.time = SecondsToTicks(seconds);
    // Compared in ticks, and equal times pass, so several events can share one moment and keep the
    // order of their lines.
    if (out.time < lastTime) return "time " + Quoted(words[0]) + " is earlier than the line before";
    if (words.size() < 2) return "expected an event after the time (down, move, up or key)";

    std::string_view kind = words[1];
    if (kind == "key") {
        if (words.size() < 3) return "'key' needs a key name (escape)";
        if (words[2] != "escape") return "unknown key " + Quoted(words[2]) + " (expected escape)";
        if (words.size() > 3) return "unexpected " + Quoted(words[3]) + " after the key";
        // A key has no place on the screen; the zero position also stays zero whatever scale Feed
        // applies.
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
    // Tested while the values are still doubles, before they are narrowed to float. Negative
    // positions are allowed, down to the same limit.
    if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate)
        return "X and Y must be within 1000000 pixels of the window, got " + Quoted(words[2]) + " " +
               Quoted(words[3]);
    int pointer = 0;
    // The size test comes first because the fifth word may not exist; without it the pointer stays
    // 0.
    if (words.size() >= 5 && (!ReadWhole(words[4], pointer) || pointer < 0 || pointer > kMaxPointer))
        return "pointer id must be a whole number from 0 to " + std::to_string(kMaxPointer) + ", got " +
               Quoted(words[4]);
    if (words.size() > 5) return "unexpected " + Quoted(words[5]) + " after the pointer id";
    out.event =
        InputEvent{type, pointer, glm::vec2(static_cast<float>(x), static_cast<float>(y)), Key::Other};
    return {};
}

}  // namespace

// On failure, events still holds the lines before the bad one. Text with nothing but comments and
// blank lines succeeds with an empty list.
bool ParseReplay(std::string_view text, std::vector<ReplayEvent>& events, ReplayError& error) {
    events.clear();
    // Some editors start a text file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    Ticks lastTime = 0;
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a newline. For "a\nb" the second pass gets end 3, start becomes
        // 4, and the loop ends.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so the number in an error matches what a text
        // editor shows.
        ++lineNumber;
        // Cut before the split into words, so a "#" needs no blank before it: "1 down 10 20#tap"
        // reads as four words.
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

// The message is written only on failure, and events is left alone until the file has been read
// and its size accepted.
bool LoadReplay(const std::string& file, std::vector<ReplayEvent>& events, std::string& message) {
    std::string text;
    bool more = false;
    int errorNumber = 0;
    switch (ReadSmallFile(file, kMaxReplayBytes, text, more, errorNumber)) {
        case ReadResult::Read:
            break;
        case ReadResult::NotRegular:
            message = file + ": not a regular file";
            return false;
        case ReadResult::Missing:
        case ReadResult::Failed:
            message = file + ": cannot be read (" + std::strerror(errorNumber) + ")";
            return false;
    }
    // Settled before parsing, because text cut off at the limit could pass as a complete, shorter
    // replay.
    if (more) {
        message = file + ": larger than " + std::to_string(kMaxReplayBytes / (1024 * 1024)) + " MB";
        return false;
    }
    ReplayError error;
    if (!ParseReplay(text, events, error)) {
        message = file + ":" + std::to_string(error.line) + ": " + error.message;
        return false;
    }
    return true;
}

// The limit is inclusive: with events at 10, 20 and 30, a first call up to 20 queues two and
// leaves next at 2. An index that never goes back means each event is queued once, even if a later
// call gives an earlier time.
void ReplayPlayer::Feed(InputState& input, Ticks upTo, glm::vec2 pixelScale) {
    while (next < events.size() && events[next].time <= upTo) {
        // Works on a copy, so scaling leaves the stored event unchanged.
        InputEvent e = events[next++].event;
        e.position *= pixelScale;
        input.Push(e);
    }
}

}  // namespace lg
