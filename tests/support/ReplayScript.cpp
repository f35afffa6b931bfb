/*
 * Collects timed pointer events as lines of replay text and plays them into a running game. Calls
 * may add lines in any order of time, since sorting waits until the text is asked for. Playing
 * parses that text with the game's own replay parser.
 */
#include "support/ReplayScript.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Replay.h"

namespace lg {

ReplayScript& ReplayScript::Line(double time, const char* kind, glm::vec2 at, int pointer) {
    char line[96];
    std::snprintf(line, sizeof line, "%.4f %s %.1f %.1f %d\n", time, kind, static_cast<double>(at.x),
                  static_cast<double>(at.y), pointer);
    lines.emplace_back(time, line);
    if (time > last) last = time;
    return *this;
}

ReplayScript& ReplayScript::Down(double time, glm::vec2 at, int pointer) {
    return Line(time, "down", at, pointer);
}
ReplayScript& ReplayScript::Move(double time, glm::vec2 at, int pointer) {
    return Line(time, "move", at, pointer);
}
ReplayScript& ReplayScript::Up(double time, glm::vec2 at, int pointer) {
    return Line(time, "up", at, pointer);
}

ReplayScript& ReplayScript::Glide(double from, double to, glm::vec2 start, glm::vec2 end, int pointer,
                                  int steps) {
    // Starts at 1 because the pointer is already at the start. From 1 s to 2 s in 4 steps, the
    // moves fall at 1.25, 1.5, 1.75 and 2 s, the last exactly on the end.
    for (int i = 1; i <= steps; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * f, start + (end - start) * f, pointer);
    }
    return *this;
}

ReplayScript& ReplayScript::Stroke(double from, double to, glm::vec2 start, glm::vec2 end, int pointer,
                                   int steps) {
    Down(from, start, pointer);
    Glide(from, to, start, end, pointer, steps);
    return Up(to + 1.0 / 60.0, end, pointer);
}

std::string ReplayScript::Text() const {
    std::vector<std::pair<double, std::string>> sorted = lines;
    // Stable, so events sharing a time keep the order they were added in.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::string text;
    for (auto& [time, line] : sorted) text += line;
    return text;
}

void ReplayScript::Play(HeadlessGame& game, double after) const {
    std::vector<ReplayEvent> events;
    ReplayError error;
    ASSERT_TRUE(ParseReplay(Text(), events, error)) << "line " << error.line << ": " << error.message;
    Ticks start = game.GetWorld().NowTicks();
    // Script times count from zero; adding the present tick lets a script start in the middle of a
    // run.
    for (ReplayEvent& e : events) e.time += start;
    ReplayPlayer player(std::move(events));
    double end = game.Now() + last + after;
    while (game.Now() < end) {
        // Feeds events up to the end of the coming frame before stepping, so the step finds them
        // in the input.
        player.Feed(game.GetWorld().GetInput(), game.GetWorld().NowTicks() + HeadlessGame::kFrame);
        game.Step();
    }
}

}  // namespace lg
