#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/Assets.h"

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
    // Forgets every asset no object holds any more (called between scenes, so each scene loads what it
    // needs).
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
    std::set<std::string> reported;
};

// The last element of a path: "b/ball" gives "ball".
std::string AssetName(const std::string& path);

}  // namespace lg
