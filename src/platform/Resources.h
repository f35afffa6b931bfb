#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Backend.h"

namespace lg {

class World;

// Loads pictures and sounds by path without ending, from the content root ("b/ball" finds b/ball.png or .svg;
// "words/ball" finds words/ball.wav). A missing asset is logged once and gives a neutral placeholder that
// draws and sounds like nothing, so the child never sees a failure.
class Resources {
  public:
    explicit Resources(World& world, std::string contentRoot) : world(world), root(std::move(contentRoot)) {}

    // The folder assets are read from.
    const std::string& Root() const { return root; }
    void SetRoot(std::string folder) { root = std::move(folder); }

    // A picture by path; a placeholder when it is missing.
    SpriteRef Sprite(const std::string& path);
    // A sound by path; a silent clip of length 0 when it is missing.
    ClipRef Clip(const std::string& path);
    // True when a file exists for the path.
    bool HasSprite(const std::string& path) const;
    bool HasClip(const std::string& path) const;
    // Sizes in pixels a picture will be drawn at, worked out from the picture.
    using DrawnSizes = std::function<std::vector<glm::vec2>(const lg::Sprite&)>;
    // Loads a picture that a scene about to load will draw and has the renderer start making it, at the sizes
    // it will be drawn, ahead of the scene's first frame; the scene then takes it from here. Held until the
    // next scene load, which lets go of whatever it did not take. A path without a usable file is left for
    // the scene to report.
    void Prefetch(const std::string& path, const DrawnSizes& sizes);
    // Pictures held for a scene about to load.
    size_t PrefetchedCount() const { return prefetched.size(); }
    // Lets go at once of the pictures held for a load that nothing else holds (the load did not come).
    void LetGoPrefetched();
    // Remembers the pictures a scene's first frame had to make at a screen size (one screen size a scene),
    // so that the scene's next load at that size has them made ahead.
    void RememberFirstFrame(const std::string& scene, glm::ivec2 screen, std::vector<MadePicture> made);
    // Has the renderer start making, for a scene just built, what its first frame made the last time it
    // loaded at this screen size: of those pictures, the ones the scene holds now (a scene that draws other
    // words this time makes theirs in its frame), each at the size it was made at.
    void PrefetchRemembered(const std::string& scene, glm::ivec2 screen);
    // The pictures remembered for a scene's first frame at a screen size (none when not remembered).
    std::vector<MadePicture> RememberedFirstFrame(const std::string& scene, glm::ivec2 screen) const;
    // Forgets what every scene's first frame made.
    void ForgetFirstFrames() { firstFrames.clear(); }
    // Forgets every asset no object holds any more (called between scenes, so each scene loads what it
    // needs), and every picture held for a load.
    void ReleaseUnused();
    // Number of assets held in the cache.
    size_t CachedCount() const { return sprites.size() + clips.size(); }

    // Shorthands on the running world.
    static SpriteRef LoadSprite(const std::string& path);
    static ClipRef LoadClip(const std::string& path);

  private:
    std::string FindFile(const std::string& path, std::initializer_list<const char*> endings) const;
    World& world;
    std::string root;
    std::map<std::string, std::shared_ptr<lg::Sprite>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::vector<SpriteRef> prefetched;
    struct FirstFrame {
        glm::ivec2 screen{0};
        std::vector<MadePicture> made;
    };
    std::map<std::string, FirstFrame> firstFrames;  // by scene
    // What a scene's first frame made at that screen size, or null.
    const std::vector<MadePicture>* Remembered(const std::string& scene, glm::ivec2 screen) const;
    std::set<std::string> reported;
};

// The last element of a path: "b/ball" gives "ball".
std::string AssetName(const std::string& path);

}  // namespace lg
