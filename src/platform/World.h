#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Backend.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace lg {

class Component;
class Scheduler;
class Tweener;
class InputState;
class EventSystem;
class AudioSystem;
class Resources;
class SceneList;

// A template is a function that builds an object (and its children) and returns it.
using Template = std::function<GameObject*()>;

// What a world is made with: the backend halves (any may be null: then nothing is drawn or heard).
struct WorldSetup {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AudioOut> audio;
    std::unique_ptr<Device> device;
    std::string contentRoot;
};

// The running game: every scene object, the scene list and the subsystems of one frame.
// One frame, in order: input, pending starts, updates, routines, tweens and particles, end-of-frame routines,
// drawing, destroys, scene loads.
class World {
  public:
    explicit World(WorldSetup setup);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running (the last one made and not yet gone).
    static World& Current();
    static bool HasCurrent();

    // Makes an empty object (at the root, or under a parent).
    GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Builds an object from a template; its components wake when the template has returned.
    GameObject* Instantiate(const Template& make, GameObject* parent = nullptr);
    // Builds an object from a template at a world position and rotation.
    GameObject* Instantiate(const Template& make, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    // Destroys an object and its children at the end of the frame.
    void Destroy(GameObject* object);
    // Removes a component at the end of the frame.
    void Destroy(Component* component);
    // The first active object of that name, searched depth first from the roots in order.
    GameObject* Find(std::string_view name) const;
    // The object of that id, or null once it has gone (destroyed objects count as gone).
    GameObject* FromId(ObjectId id) const;
    // The root objects in order.
    const std::vector<GameObject*>& Roots() const { return roots; }
    // Number of objects alive (not destroyed).
    size_t ObjectCount() const;
    // Every live object, depth first from the roots (the order in which they draw among equal draw orders).
    std::vector<GameObject*> Traverse(bool activeOnly) const;

    // Advances the world by one frame of the given length.
    void Step(Ticks frameTicks);
    // Runs the drawing part of a frame again (for screenshots).
    void Draw();

    // Holds the waking of new components until the matching ResumeWaking (scene builders run inside such a
    // pair).
    void SuspendWaking();
    void ResumeWaking();

    Ticks NowTicks() const { return nowTicks; }
    Ticks DeltaTicks() const { return deltaTicks; }
    int64_t Frame() const { return frame; }

    Scheduler& GetScheduler() { return *scheduler; }
    Tweener& GetTweener() { return *tweener; }
    InputState& GetInput() { return *input; }
    EventSystem& GetEvents() { return *events; }
    AudioSystem& GetAudio() { return *audio; }
    Resources& GetResources() { return *resources; }
    SceneList& Scenes() { return *scenes; }
    Renderer* GetRenderer() { return renderer.get(); }
    AudioOut* GetAudioOut() { return audioOut.get(); }
    Device& GetDevice() { return *device; }
    // Screen size in pixels (1280x720 when nothing draws).
    glm::ivec2 ScreenSize() const;

    // Asks the program to end after this frame.
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Opens a web address through the device.
    void OpenURL(const std::string& url);

    // Listeners for what the trace records: "scene" with the scene name, "play" with a clip path, "open" with
    // a URL.
    using Listener = std::function<void(const std::string& kind, const std::string& text)>;
    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    void Notify(const std::string& kind, const std::string& text);

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneList;

    void Register(GameObject* object);
    void WakeTree(GameObject* object, bool activation);
    void EnableComponent(Component* component);
    void QueueStart(Component* component);
    void RunPendingStarts();
    void RunUpdates();
    void StepParticles(float dt);
    void DestroyPending();
    void DestroyNow(GameObject* object);
    void RemoveComponentNow(GameObject* object, Component* component);

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AudioOut> audioOut;
    std::unique_ptr<Device> device;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<Tweener> tweener;
    std::unique_ptr<InputState> input;
    std::unique_ptr<EventSystem> events;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<SceneList> scenes;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::unordered_map<ObjectId, GameObject*> byId;
    std::vector<GameObject*> roots;
    std::vector<GameObject*> destroyQueue;
    bool urgentFrame = false;  // input came or a tween ran in the frame being stepped
    std::vector<std::pair<GameObject*, Component*>> removeQueue;
    std::vector<Component*> pendingStarts;
    std::vector<GameObject*> unwoken;  // objects made while waking was held
    std::vector<Listener> listeners;
    ObjectId nextId = 1;
    int wakeHold = 0;
    Ticks nowTicks = 0;
    Ticks deltaTicks = 0;
    int64_t frame = 0;
    uint64_t firstFrameDrawn = 0;  // the scene load whose first frame was drawn last
    bool quitRequested = false;
    World* previous = nullptr;
};

// Shorthands for the running world, as the game's components use them.
GameObject* Find(std::string_view name);
void Destroy(GameObject* object);
void Destroy(Component* component);
GameObject* Instantiate(const Template& make, GameObject* parent = nullptr);
GameObject* Instantiate(const Template& make, const glm::vec3& position, const glm::quat& rotation);

}  // namespace lg
