#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFeed.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "support/GameTest.h"

namespace lg {
namespace {

const char* kScenes[] = {"MainMenu",         "Learn_DB",       "Guess_DB",       "MatchingStraightLine",
                         "MatchingFreeLine", "ShelfSorting_1", "ShelfSorting_2", "VoiceSort",
                         "LetterDrop"};

// Lines that would mean something broke; the game's own progress notes are fine.
bool IsFault(const std::string& line) {
    for (const char* mark : {"Missing ", "Unreadable ", "A routine failed",
                             "DAL:", "is not in the scene list", "failed", "error"})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}

// A letter pool holds distinct lower-case letters, never more than 26.
bool PoolIsSound(const std::vector<std::string>& pool) {
    std::set<std::string> seen(pool.begin(), pool.end());
    if (seen.size() != pool.size() || pool.size() > 26) return false;
    return std::all_of(pool.begin(), pool.end(),
                       [](const std::string& l) { return l.size() == 1 && l[0] >= 'a' && l[0] <= 'z'; });
}

// A seeded random child: taps, drags, several fingers at once, the back key, settings and music (by tapping
// whatever can be tapped), and moving between every screen.
class Monkey {
  public:
    Monkey(HeadlessGame& game, uint64_t seed) : game(game), random(seed) {}

    void Act() {
        int roll = random.Next(0, 100);
        if (roll < 35)
            TapSomething();
        else if (roll < 45)
            game.Tap(RandomPoint());
        else if (roll < 65)
            DragSomething(0);
        else if (roll < 72)
            TwoFingers();
        else if (roll < 77)
            game.Escape();
        else if (roll < 87)
            SceneManager::LoadScene(kScenes[random.Next(0, 9)]);
        else if (roll < 92)
            SceneManager::LoadScene("MainMenu");
    }

    double Pause() { return 0.05 + random.NextDouble() * 0.8; }

  private:
    glm::vec2 RandomPoint() {
        glm::ivec2 size = game.GetWorld().ScreenSize();
        return {static_cast<float>(random.NextDouble() * size.x),
                static_cast<float>(random.NextDouble() * size.y)};
    }
    std::vector<GameObject*> Touchable() {
        std::vector<GameObject*> found;
        for (GameObject* o : game.GetWorld().Traverse(true))
            if (auto* box = o->GetComponent<BoxCollider>(); box && box->Enabled()) found.push_back(o);
        return found;
    }
    glm::vec2 SomewhereTouchable() {
        auto list = Touchable();
        if (list.empty()) return RandomPoint();
        return game.ScreenOf(list[static_cast<size_t>(random.Next(0, static_cast<int>(list.size())))]);
    }
    void TapSomething() { game.Tap(SomewhereTouchable()); }
    void DragSomething(int pointer) {
        glm::vec2 from = SomewhereTouchable();
        glm::vec2 to = random.Next(0, 2) ? SomewhereTouchable() : RandomPoint();
        game.Drag(from, to, random.Next(3, 15), pointer);
    }
    void TwoFingers() {
        glm::vec2 a = SomewhereTouchable(), b = SomewhereTouchable();
        glm::vec2 a2 = SomewhereTouchable(), b2 = RandomPoint();
        game.Down(a, 1);
        game.Down(b, 2);
        game.Step();
        for (int i = 1; i <= 8; ++i) {
            float t = static_cast<float>(i) / 8.0f;
            game.Move(a + (a2 - a) * t, 1);
            game.Move(b + (b2 - b) * t, 2);
            game.Step();
        }
        game.Up(a2, 1);
        game.Up(b2, 2);
        game.Step();
    }

    HeadlessGame& game;
    RandomGenerator random;
};

class MonkeyTest : public GameTest, public ::testing::WithParamInterface<uint64_t> {};

// Thirty minutes of a child hammering on the game: nothing breaks, and the game's promises hold throughout.
TEST_P(MonkeyTest, ThirtyMinutesOfPlayKeepEveryPromise) {
    Random::Seed(GetParam());
    Launch();
    Log::Clear();
    Monkey monkey(Game(), GetParam());
    size_t menuObjects = 0;
    std::set<std::string> visited;
    std::string lastScene = GetWorld().Scenes().ActiveName();
    double sceneSince = 0;
    // Every load starts the clock of the showing scene again, reloads of the same scene too.
    GetWorld().AddListener([&](const std::string& kind, const std::string& name) {
        if (kind != "scene") return;
        visited.insert(name);
        lastScene = name;
        sceneSince = Game().Now();
    });
    std::vector<std::string> faults;
    auto check = [&] {
        World& world = GetWorld();
        const std::string& scene = lastScene;
        double shown = Game().Now() - sceneSince;
        if (scene == "Guess_DB" && shown > 0.1) {
            int correct = 0;
            for (GameObject* o : world.Traverse(true)) correct += o->name == "correct";
            if (correct != 1)
                faults.push_back("Guess shows " + std::to_string(correct) + " boards named correct");
        }
        if (scene == "MainMenu" && shown > 0.05 && shown < 0.1) {
            if (menuObjects == 0)
                menuObjects = world.ObjectCount();
            else if (world.ObjectCount() != menuObjects)
                faults.push_back("the menu holds " + std::to_string(world.ObjectCount()) + " objects, not " +
                                 std::to_string(menuObjects));
        }
        if (!PoolIsSound(DataFeed::guessList) || !PoolIsSound(DataFeed::sortingList) ||
            !PoolIsSound(DataFeed::matchingList))
            faults.push_back("a letter pool went wrong");
        return !faults.empty();
    };
    const double end = Game().Now() + 30 * 60;
    while (Game().Now() < end && faults.empty()) {
        monkey.Act();
        if (Game().AdvanceUntil(check, monkey.Pause())) break;
        check();
    }
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault << " at " << Game().Now() << " s in " << lastScene;
    for (const std::string& line : Log::Lines()) EXPECT_FALSE(IsFault(line)) << line;
    // The child went everywhere, so every screen was hammered.
    for (const char* scene : kScenes) EXPECT_TRUE(visited.count(scene)) << scene << " was never opened";
}

// The seeds to play: 1, 2 and 3, then those in LG_MONKEY_SEEDS, a list of seeds and ranges such as "4-23" or
// "7,40-49", for a longer run without a change to the code. False when the list is malformed (nothing of it
// is taken then).
bool MonkeySeeds(std::vector<uint64_t>& seeds) {
    seeds = {1, 2, 3};
    const char* list = std::getenv("LG_MONKEY_SEEDS");
    if (!list || !*list) return true;
    std::vector<uint64_t> extra;
    std::string_view rest(list);
    while (!rest.empty()) {
        std::string_view item = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(rest.size(), item.size() + 1));
        uint64_t first = 0, last = 0;
        size_t dash = item.find('-');
        std::string_view a = item.substr(0, dash),
                         b = dash == std::string_view::npos ? a : item.substr(dash + 1);
        auto [endA, errorA] = std::from_chars(a.data(), a.data() + a.size(), first);
        auto [endB, errorB] = std::from_chars(b.data(), b.data() + b.size(), last);
        // A thousand seeds at the most: a typing slip should not start a run of days.
        if (a.empty() || b.empty() || errorA != std::errc() || errorB != std::errc() ||
            endA != a.data() + a.size() || endB != b.data() + b.size() || last < first ||
            last - first >= 1000 || extra.size() > 1000)
            return false;
        for (uint64_t seed = first; seed <= last; ++seed)
            if (std::find(seeds.begin(), seeds.end(), seed) == seeds.end() &&
                std::find(extra.begin(), extra.end(), seed) == extra.end())
                extra.push_back(seed);
    }
    seeds.insert(seeds.end(), extra.begin(), extra.end());
    return true;
}

std::vector<uint64_t> Seeds() {
    std::vector<uint64_t> seeds;
    if (!MonkeySeeds(seeds)) seeds = {1, 2, 3};
    return seeds;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(Seeds()));

// A seed list that cannot be read fails the run rather than quietly playing only the three seeds.
TEST(MonkeySeeds, TheEnvironmentsListIsWellFormed) {
    std::vector<uint64_t> seeds;
    EXPECT_TRUE(MonkeySeeds(seeds)) << "LG_MONKEY_SEEDS=" << std::getenv("LG_MONKEY_SEEDS")
                                    << " is not a list of seeds and ranges such as 4-23 or 7,40-49";
}

}  // namespace
}  // namespace lg
