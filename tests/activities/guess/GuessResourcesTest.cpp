#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/guess/GuessTestSupport.h"
#include "platform/ParticleSystem.h"
#include "platform/Scenes.h"

namespace lg {
namespace {

// What the Guess screen loads for a turn is let go when the next scene comes: back at the menu, nothing holds
// the turn's pictures and sounds any more, and a second visit does not keep the first one's.
class GuessResourcesTest : public GuessTest {
  protected:
    struct Kept {
        std::string path;
        std::weak_ptr<const Sprite> sprite;
        std::weak_ptr<const AudioClip> clip;
    };

    // Every picture the scene's drawers show and the turn's three sounds, held weakly.
    std::vector<Kept> KeepWeakly() {
        std::vector<Kept> kept;
        for (const SpriteRef& sprite : ShownSprites()) kept.push_back({sprite->path, sprite, {}});
        for (const ClipRef& clip :
             {Controller()->questionClip, Controller()->phonicSound, Controller()->ObjectSound})
            if (clip) kept.push_back({clip->path, {}, clip});
        return kept;
    }

    std::vector<SpriteRef> ShownSprites() {
        std::vector<SpriteRef> sprites;
        for (GameObject* o : GetWorld().Traverse(false)) {
            for (SpriteRenderer* r : o->GetComponents<SpriteRenderer>())
                if (r->sprite) sprites.push_back(r->sprite);
            for (ParticleSystem* p : o->GetComponents<ParticleSystem>())
                if (p->sprite) sprites.push_back(p->sprite);
        }
        return sprites;
    }

    // The assets of an earlier scene that are still alive; each must be one the present scene uses.
    std::vector<std::string> StillHeldButUnused(const std::vector<Kept>& kept,
                                                const std::vector<ClipRef>& inUse) {
        std::vector<SpriteRef> shown = ShownSprites();
        std::vector<std::string> stray;
        for (const Kept& k : kept) {
            if (SpriteRef sprite = k.sprite.lock()) {
                if (std::find(shown.begin(), shown.end(), sprite) == shown.end()) stray.push_back(k.path);
            } else if (ClipRef clip = k.clip.lock()) {
                if (std::find(inUse.begin(), inUse.end(), clip) == inUse.end()) stray.push_back(k.path);
            }
        }
        return stray;
    }
};

TEST_F(GuessResourcesTest, GuessThenMenuThenGuessKeepsOnlyWhatTheScreenShows) {
    OpenFromMenu("Guess_DB");
    Settle();
    const std::vector<Kept> first = KeepWeakly();
    ASSERT_FALSE(first.empty());

    // The way the home button and the menu's boards go, through a load at the end of a frame.
    SceneManager::LoadScene("MainMenu");
    Game().Step();
    // Sounds still playing are the mixer's until they end; the menu's own pictures may be the same files.
    Game().Advance(3.0);
    std::vector<std::string> strayPictures;
    for (const std::string& path : StillHeldButUnused(first, {}))
        if (path.rfind("words/", 0) != 0) strayPictures.push_back(path);
    EXPECT_EQ(strayPictures, std::vector<std::string>{}) << "after the menu";

    SceneManager::LoadScene("Guess_DB");
    Game().Step();
    Settle();
    std::vector<ClipRef> inUse = {Controller()->questionClip, Controller()->phonicSound,
                                  Controller()->ObjectSound};
    EXPECT_EQ(StillHeldButUnused(first, inUse), std::vector<std::string>{}) << "after the second Guess";
}

}  // namespace
}  // namespace lg
