#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

class World;

// The fixed list of scenes. A scene is a builder function that makes its objects; a load asked for during a
// frame happens after the frame, destroys every object not kept across loads, and runs the builder.
class SceneList {
  public:
    using Builder = std::function<void(World&)>;
    // Runs when the scene is asked for, before it loads: starts making ahead what its first frame will draw
    // (Resources::Prefetch).
    using Ahead = std::function<void(World&)>;

    explicit SceneList(World& world) : world(world) {}

    // Adds a scene at the next position of the list, with what to make ahead when it is asked for.
    void Add(std::string name, Builder builder, Ahead ahead = {});
    // Makes another name open a scene of the list ("menu" opens "MainMenu").
    void Alias(std::string alias, std::string sceneName);
    // Number of scenes in the list.
    int Count() const { return static_cast<int>(scenes.size()); }
    // The name of the scene at a position, or empty.
    std::string NameAt(int index) const;
    // The position of a scene by name or alias, or -1.
    int IndexOf(std::string_view name) const;

    // Asks for a scene by name; a name that is not in the list is logged and changes nothing.
    void Load(std::string_view name);
    // Asks for the scene at a position of the list.
    void Load(int index);
    // Starts making ahead what a scene will draw before it is asked for (a press on what opens it, whose
    // release asks); what was made ahead for another scene and not taken is let go.
    void Anticipate(std::string_view name);
    // Asks for the showing scene again.
    void Reload();
    // The showing scene's name (empty before the first load).
    const std::string& ActiveName() const { return activeName; }
    // The showing scene's position in the list (-1 before the first load).
    int ActiveIndex() const { return activeIndex; }
    // Scenes loaded so far.
    uint64_t Loads() const { return loads; }
    // True when a load waits for the end of the frame.
    bool LoadPending() const { return pending >= 0; }

    // Performs a load that was asked for (the world calls it at the end of the frame).
    void PerformPending();
    // Loads a scene at once, outside a frame (start-up and tests).
    void LoadNow(int index);

  private:
    struct Entry {
        std::string name;
        Builder builder;
        Ahead ahead;
    };
    void LookAhead(int index);
    World& world;
    std::vector<Entry> scenes;
    std::map<std::string, std::string, std::less<>> aliases;
    std::string activeName;
    int activeIndex = -1;
    int pending = -1;
    int ahead = -1;  // the scene whose pictures are being made ahead
    uint64_t loads = 0;
};

// Shorthands for the running world's scene list.
class SceneManager {
  public:
    // Asks for a scene by name (after the current frame).
    static void LoadScene(std::string_view name);
    // Asks for a scene by its position in the list.
    static void LoadScene(int index);
    // The showing scene's name.
    static const std::string& ActiveSceneName();
    // The showing scene's position in the list.
    static int ActiveSceneIndex();
};

}  // namespace lg
