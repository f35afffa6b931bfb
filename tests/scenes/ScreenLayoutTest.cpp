#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/Camera.h"
#include "platform/SceneDump.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "shell/Progress.h"
#include "support/GameTest.h"

namespace lg {
namespace {

using Rect = glm::vec4;  // x, y, w, h in screen pixels, top-left origin

// What covers the whole screen behind or over the activity.
bool IsBackdrop(const std::string& name) {
    return name == "Background" || name == "Veil" || name == "Fade";
}

// Drawings that hang from above the screen: the menu's boards and ropes, the letter-drop hangers.
bool HangsFromAbove(const std::string& path) {
    return path.rfind("Board", 0) == 0 || path.rfind("Canvas/Hanger", 0) == 0;
}

// The menu and the screens around it (who is playing, the grown-ups' corner) have corner buttons of their own
// instead of the activities' options bar.
bool HasOptionsBar(const std::string& scene) {
    return scene != "MainMenu" && scene != "ChooseChild" && scene != "GrownUpsCorner";
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

std::string Describe(const std::string& path, const Rect& r) {
    return path + " at [" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.z)) + ", " + std::to_string(int(r.w)) + "]";
}

class ScreenLayoutTest : public GameTest,
                         public ::testing::WithParamInterface<std::tuple<const char*, glm::ivec2>> {};

// Once a screen has settled, everything it shows lies wholly on the screen (or wholly off it, waiting to
// come in), and nothing of the activity lies under the options bar's buttons, at every shape the game meets.
TEST_P(ScreenLayoutTest, EverythingShownIsOnScreenAndClearOfTheOptionsBar) {
    const auto& [scene, shape] = GetParam();
    Game().Recorder()->Resize(shape);
    Launch();
    // The child chooser and the grown-ups' corner at their fullest: six children.
    for (int i = 0; i < 5; ++i) Progress::Store().AddChild();
    ASSERT_EQ(Progress::Store().Children().size(), 6u);
    SceneManager::LoadScene(scene);
    Game().Step();
    Game().Advance(6.0);
    nlohmann::json dump = nlohmann::json::parse(DumpScene(GetWorld()));

    struct Shown {
        std::string path;
        std::string name;
        Rect rect;
    };
    std::vector<Shown> shown;
    std::vector<Shown> bar;
    for (const auto& object : dump["objects"]) {
        if (!object["active"].get<bool>() || object["screen"].is_null()) continue;
        if (!object["tint"].is_null() && object["tint"][3].get<float>() <= 0.0f) continue;
        const auto& s = object["screen"];
        Shown item{object["path"], object["name"], Rect(s[0], s[1], s[2], s[3])};
        if (item.rect.z <= 0.0f || item.rect.w <= 0.0f) continue;
        std::string path = item.path;
        if (path.rfind("OptionsBar/Buttons/", 0) == 0 && path.find('/', 19) == std::string::npos)
            bar.push_back(item);
        else if (path.rfind("OptionsBar", 0) != 0)
            shown.push_back(item);
    }

    const Rect screen(0.0f, 0.0f, float(shape.x), float(shape.y));
    constexpr float kSlack = 2.0f;  // pixels of rounding
    for (const Shown& item : shown) {
        if (IsBackdrop(item.name) || !Overlaps(item.rect, screen)) continue;
        const Rect& r = item.rect;
        float top = HangsFromAbove(item.path) ? -screen.w : -kSlack;
        EXPECT_TRUE(r.x >= -kSlack && r.y >= top && r.x + r.z <= screen.z + kSlack &&
                    r.y + r.w <= screen.w + kSlack)
            << Describe(item.path, r) << " is cut by the screen's edge";
        for (const Shown& button : bar)
            EXPECT_FALSE(Overlaps(r, button.rect))
                << Describe(item.path, r) << " lies under the options bar's " << button.name;
    }
    if (HasOptionsBar(scene)) {
        EXPECT_EQ(bar.size(), 3u) << "the options bar shows its buttons";
    } else {
        EXPECT_TRUE(bar.empty()) << "a screen without the options bar shows none of its buttons";
    }
}

// Round things stay round: every upright picture on the settled screen is drawn within 3 % of its own
// width-to-height ratio, at every shape. Only pictures of one flat colour (veils) and the line that ropes and
// strokes are cut from may take any shape.
TEST_P(ScreenLayoutTest, NoPictureIsStretchedOutOfItsShape) {
    const auto& [scene, shape] = GetParam();
    Game().Recorder()->Resize(shape);
    Launch();
    SceneManager::LoadScene(scene);
    Game().Step();
    Game().Advance(6.0);
    int looked = 0;
    for (GameObject* object : GetWorld().Traverse(true)) {
        auto* picture = object->GetComponent<SpriteRenderer>();
        if (!picture || !picture->IsActiveAndEnabled() || !picture->sprite) continue;
        const Sprite& sprite = *picture->sprite;
        if (sprite.pixels.x <= 16 || sprite.pixels.y <= 16 || sprite.name == "line") continue;
        if (std::abs(object->Rotation().z) > 1e-4f) continue;  // a turned picture's box is wider
        glm::vec4 rect;
        if (!picture->ScreenRect(*Camera::Main(), rect) || rect.z < 1.0f || rect.w < 1.0f) continue;
        float drawn = rect.z / rect.w, own = float(sprite.pixels.x) / float(sprite.pixels.y);
        EXPECT_NEAR(drawn / own, 1.0f, 0.03f) << object->name << " (" << sprite.name << ")";
        ++looked;
    }
    EXPECT_GT(looked, 0);
}

INSTANTIATE_TEST_SUITE_P(ScenesAndShapes, ScreenLayoutTest,
                         ::testing::Combine(::testing::Values("MainMenu", "Learn_DB", "Guess_DB",
                                                              "MatchingStraightLine", "MatchingFreeLine",
                                                              "ShelfSorting_1", "ShelfSorting_2", "VoiceSort",
                                                              "LetterDrop", "ChooseChild", "GrownUpsCorner"),
                                            ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768),
                                                              glm::ivec2(2560, 1080), glm::ivec2(800, 480))),
                         [](const auto& info) {
                             const glm::ivec2 shape = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param)) + "_" + std::to_string(shape.x) +
                                    "x" + std::to_string(shape.y);
                         });

}  // namespace
}  // namespace lg
