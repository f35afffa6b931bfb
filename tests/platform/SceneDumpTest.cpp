/*
 * Builds one small scene, dumps it with DumpScene and checks the JSON that comes out. The fixture
 * registers the scene, loads it, steps one frame and parses the dump; the tests then read dump for
 * the document as a whole, or byPath for a single object. The expected numbers follow from the
 * placements in the scene's builder, so the two have to be changed together.
 */
#include "platform/SceneDump.h"

#include <map>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessGame.h"

namespace lg {
namespace {

using nlohmann::json;

// A small scene at 1280x720: the camera shows 10 units of height, so one unit is 72 pixels and the world
// origin is the screen's centre (640, 360).
class SceneDumpTest : public ::testing::Test {
  protected:
    SceneDumpTest() {
        Log::SetEcho(false);
        world.Scenes().Add("Garden", [](World& w) {
            w.Create("Main Camera")->AddComponent<Camera>();

            GameObject* board = w.Create("Board");
            board->localPosition = {1.0f, 0.0f, 0.0f};
            board->localScale = glm::vec3(2.0f);
            auto* picture = board->AddComponent<SpriteRenderer>(w.GetResources().Sprite("b/ball"));
            picture->order = 3;
            picture->color = {1.0f, 0.5f, 0.25f, 0.75f};

            GameObject* letter = w.Create("Letter", board);
            letter->localPosition = {0.5f, 1.0f, 0.0f};
            letter->localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
            auto* label = letter->AddComponent<Text>("<color='red'>A</color>pple");
            label->rectSize = {4.0f, 1.0f};

            GameObject* hit = w.Create("Hit");
            hit->localPosition = {-3.0f, 0.0f, 0.0f};
            hit->AddComponent<BoxCollider>()->size = {2.0f, 1.0f, 1.0f};

            w.Create("Hidden", board)->SetActive(false);
        });
        // Garden is the only scene added here, hence index 0. The step that follows gives the dump
        // its time of one frame.
        world.Scenes().LoadNow(0);
        game.Step();
        dump = json::parse(DumpScene(world));
        // Paths serve as keys, so two siblings with the same name would leave only the later one
        // in the map.
        for (const json& o : dump["objects"]) byPath[o["path"].get<std::string>()] = o;
    }

    // A failed ASSERT leaves this helper only; the test that called it carries on.
    static void ExpectNear(const json& values, std::initializer_list<double> expected, double tolerance) {
        ASSERT_TRUE(values.is_array());
        ASSERT_EQ(values.size(), expected.size());
        size_t i = 0;
        for (double e : expected) EXPECT_NEAR(values[i++].get<double>(), e, tolerance) << values;
    }

    HeadlessGame game;
    // Bound from game, which therefore has to be declared before it: members are initialized in
    // the order of declaration.
    World& world = game.GetWorld();
    json dump;
    std::map<std::string, json> byPath;
};

TEST_F(SceneDumpTest, NamesTheSceneAndListsEveryObjectInHierarchyOrder) {
    EXPECT_EQ(dump["scene"], "Garden");
    EXPECT_NEAR(dump["time"].get<double>(), 1.0 / 60.0, 0.001);
    std::vector<std::string> paths;
    for (const json& o : dump["objects"]) paths.push_back(o["path"]);
    // Children follow their parent before the next root does: Hidden was created last, yet comes
    // before Hit. Being inactive does not keep it off the list.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Main Camera", "Board", "Board/Letter", "Board/Hidden", "Hit"}));
}

TEST_F(SceneDumpTest, ChildGivesWorldPlacement) {
    const json& letter = byPath.at("Board/Letter");
    EXPECT_EQ(letter["name"], "Letter");
    EXPECT_EQ(letter["active"], true);
    // The board stands at (1, 0) with scale 2, so the local (0.5, 1) lands at 1 + 2 * 0.5 = 2
    // across and 2 * 1 = 2 up.
    ExpectNear(letter["position"], {2.0, 2.0, 0.0}, 1e-4);
    ExpectNear(letter["scale"], {2.0, 2.0, 2.0}, 1e-4);
    EXPECT_NEAR(letter["rotation"].get<double>(), 30.0, 1e-3);
    EXPECT_EQ(letter["text"], "<color='red'>A</color>pple");
    EXPECT_TRUE(letter["sprite"].is_null());
}

TEST_F(SceneDumpTest, SpriteGivesItsNameTintOrderAndScreenRectangle) {
    const json& board = byPath.at("Board");
    // The sprite was asked for as "b/ball"; only the last part of that path is its name in the
    // dump.
    EXPECT_EQ(board["sprite"], "ball");
    EXPECT_TRUE(board["text"].is_null());
    ExpectNear(board["tint"], {1.0, 0.5, 0.25, 0.75}, 1e-4);
    EXPECT_EQ(board["order"], 3);
    // A missing picture is a 1x1 unit placeholder; at scale 2 it covers 144 pixels around (712, 360).
    ExpectNear(board["screen"], {640.0, 288.0, 144.0, 144.0}, 0.01);
}

TEST_F(SceneDumpTest, HitAreaGivesTheScreenRectangleWhenNothingDraws) {
    const json& hit = byPath.at("Hit");
    // The rectangle is left, top, width and height. The centre lies 3 units left of the origin, at
    // 640 - 216 = 424, and 2 by 1 units are 144 by 72 pixels, so the corner is at (352, 324).
    ExpectNear(hit["screen"], {352.0, 324.0, 144.0, 72.0}, 0.01);
    EXPECT_TRUE(hit["tint"].is_null());
    EXPECT_EQ(hit["order"], 0);
}

TEST_F(SceneDumpTest, ObjectsWithoutPictureOrHitAreaHaveNulls) {
    const json& camera = byPath.at("Main Camera");
    // The keys have to be there with null as their value, because operator[] on a const json must
    // not be asked for a key that the object lacks.
    for (const char* key : {"screen", "sprite", "text", "tint"}) EXPECT_TRUE(camera[key].is_null()) << key;
    EXPECT_EQ(byPath.at("Board/Hidden")["active"], false);
}

}  // namespace
}  // namespace lg
