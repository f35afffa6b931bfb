/*
 * Owns the game objects and runs the game one frame at a time. Step moves the clock, handles
 * input, runs starts, updates, scheduled work, tweens and particles, draws, and only then frees
 * what was destroyed and swaps scenes. Creation and destruction are both put off: objects built
 * under a waking hold get Awake when the outermost hold ends, and Destroy only marks and queues.
 * Object pointers so stay valid until the frame is drawn, while Traverse and FromId already leave
 * marked objects out. The latest world made is the current one, on which the free functions work.
 */
#include "platform/World.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Guard.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"

namespace lg {
namespace {
World* currentWorld = nullptr;
}

// The subsystems are built before this world becomes current, so their constructors have to use
// the world they are passed, not Current.
World::World(WorldSetup setup)
    : renderer(std::move(setup.renderer)),
      audioOut(std::move(setup.audio)),
      device(setup.device ? std::move(setup.device) : std::make_unique<Device>()),
      scheduler(std::make_unique<Scheduler>()),
      tweener(std::make_unique<Tweener>()),
      input(std::make_unique<InputState>()),
      events(std::make_unique<EventSystem>(*this)),
      audio(std::make_unique<AudioSystem>()),
      resources(std::make_unique<Resources>(*this, setup.contentRoot)),
      scenes(std::make_unique<SceneList>(*this)) {
    previous = currentWorld;
    currentWorld = this;
    input->touchDevice = device->IsTouchDevice();
}

World::~World() {
    // Components go before the subsystems they may talk to.
    for (GameObject* root : std::vector<GameObject*>(roots)) Destroy(root);
    // Destroy has only marked the objects; this runs their last callbacks while the scheduler,
    // tweener and audio still exist.
    DestroyPending();
    scheduler.reset();
    objects.clear();
    if (currentWorld == this) currentWorld = previous;
}

// A world must exist; code that may run without one asks HasCurrent first.
World& World::Current() {
    return *currentWorld;
}
bool World::HasCurrent() {
    return currentWorld != nullptr;
}

glm::ivec2 World::ScreenSize() const {
    return renderer ? renderer->Size() : glm::ivec2(1280, 720);
}

void World::Register(GameObject* object) {
    byId[object->Id()] = object;
    // During a build the object is only noted, and ResumeWaking wakes it when its components and
    // parent are in place.
    if (wakeHold > 0) unwoken.push_back(object);
}

GameObject* World::Create(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, nextId++, std::move(name));
    GameObject* object = owned.get();
    objects.push_back(std::move(owned));
    object->parent = parent;
    (parent ? parent->children : roots).push_back(object);
    Register(object);
    return object;
}

GameObject* World::Instantiate(const Template& make, GameObject* parent) {
    // The hold lasts until the object has its parent, so Awake sees it in its final place and not
    // at the root.
    SuspendWaking();
    GameObject* object = make();
    if (object && parent) object->SetParent(parent, false);
    ResumeWaking();
    return object;
}

GameObject* World::Instantiate(const Template& make, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
    SuspendWaking();
    GameObject* object = make();
    if (object) {
        if (parent) object->SetParent(parent, false);
        object->SetPosition(position);
        object->SetRotation(rotation);
    }
    ResumeWaking();
    return object;
}

void World::SuspendWaking() {
    ++wakeHold;
}

void World::ResumeWaking() {
    // Holds are counted: a template that instantiates another one wakes nothing until the outer
    // build ends.
    if (--wakeHold > 0) return;
    std::vector<GameObject*> made;
    // Taken out first, since Awake may build more objects under a hold of its own, which fills the
    // list again.
    made.swap(unwoken);
    for (GameObject* o : made)
        if (!o->destroyed) WakeTree(o, false);
}

// With activation true, components that were awake already get OnEnable again; with false they are
// passed over, so a child listed by itself and also reached through its parent is enabled once.
void World::WakeTree(GameObject* object, bool activation) {
    if (object->destroyed || !object->ActiveInHierarchy()) return;
    if (wakeHold > 0) {
        // Shown while a scene or template is being built: it wakes with the rest when the build is done.
        unwoken.push_back(object);
        return;
    }
    // Copy: Awake may add components.
    std::vector<Component*> list;
    for (auto& c : object->components) list.push_back(c.get());
    for (Component* c : list) {
        if (c->removed) continue;
        if (!c->awake) {
            c->awake = true;
            Guarded("Awake", object->name, [&] { c->Awake(); });
        } else if (!activation) {
            continue;  // already woken along with an earlier object of the same build
        }
        // Checked again, because Awake may have disabled or removed the component or hidden the
        // object.
        if (c->enabled && !c->removed && object->ActiveInHierarchy()) EnableComponent(c);
    }
    for (GameObject* child : std::vector<GameObject*>(object->children))
        if (child->activeSelf) WakeTree(child, activation);
}

void World::EnableComponent(Component* c) {
    Guarded("OnEnable", c->gameObject->name, [&] { c->OnEnable(); });
    QueueStart(c);
}

void World::QueueStart(Component* c) {
    if (c->started || c->startQueued) return;
    c->startQueued = true;
    pendingStarts.push_back(c);
}

void World::RunPendingStarts() {
    // Starts queued while starting also run now, before any update of this frame.
    for (size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* c = pendingStarts[i];
        // Cleared before the tests, so a component that is skipped because it is disabled can be
        // queued again when it is enabled.
        c->startQueued = false;
        if (c->started || c->removed || c->gameObject->destroyed || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        Guarded("Start", c->gameObject->name, [&] { c->Start(); });
    }
    pendingStarts.clear();
}

void World::RunUpdates() {
    // Works on a snapshot: objects made by an Update are not updated before the next frame, and
    // ones destroyed meanwhile are caught by the test on o->destroyed.
    for (GameObject* o : Traverse(true)) {
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c->started && !o->destroyed && c->IsActiveAndEnabled())
                Guarded("Update", o->name, [&] { c->Update(); });
        }
    }
}

void World::StepParticles(float dt) {
    for (GameObject* o : Traverse(true))
        for (ParticleSystem* p : o->GetComponents<ParticleSystem>())
            if (p->Enabled()) p->Simulate(dt);
}

// Walks depth first, parents before children. Both roots and children are pushed in reverse
// because the stack gives back the last one first: root A with children B and C, then root D,
// comes out as A, B, C, D.
std::vector<GameObject*> World::Traverse(bool activeOnly) const {
    std::vector<GameObject*> out;
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A skipped object's children are not pushed, so an inactive parent hides its whole
        // branch.
        if (o->destroyed || (activeOnly && !o->activeSelf)) continue;
        out.push_back(o);
        for (auto it = o->children.rbegin(); it != o->children.rend(); ++it) stack.push_back(*it);
    }
    return out;
}

GameObject* World::Find(std::string_view name) const {
    for (GameObject* o : Traverse(true))
        if (o->name == name) return o;
    return nullptr;
}

GameObject* World::FromId(ObjectId id) const {
    auto it = byId.find(id);
    if (it == byId.end() || it->second->destroyed) return nullptr;
    return it->second;
}

size_t World::ObjectCount() const {
    // Queued objects keep their id until DestroyPending: with 10 registered and 3 queued the count
    // is 7.
    return byId.size() - destroyQueue.size();
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed) return;
    object->destroyed = true;
    destroyQueue.push_back(object);
    for (GameObject* child : object->children) Destroy(child);
}

void World::Destroy(Component* component) {
    if (!component || component->removed) return;
    // OnDisable runs now, OnDestroy only when DestroyPending empties the queue.
    if (component->awake && component->enabled && component->gameObject->ActiveInHierarchy())
        component->OnDisable();
    component->removed = true;
    removeQueue.push_back({component->gameObject, component});
}

void World::RemoveComponentNow(GameObject* object, Component* component) {
    if (component->awake) component->OnDestroy();
    scheduler->StopOwner(component);
    auto& list = object->components;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; }),
               list.end());
}

void World::DestroyNow(GameObject* object) {
    for (auto& c : object->components) {
        if (c->awake && !c->removed) {
            if (c->enabled && object->ActiveInHierarchy()) c->OnDisable();
            c->OnDestroy();
        }
        scheduler->StopOwner(c.get());
    }
}

void World::DestroyPending() {
    for (auto& [object, component] : removeQueue)
        if (!object->destroyed) RemoveComponentNow(object, component);
    removeQueue.clear();
    if (destroyQueue.empty()) return;
    std::vector<GameObject*> dying;
    dying.swap(destroyQueue);
    // The callbacks of the whole batch run before any of it is unlinked, so they can still reach
    // the other dying objects.
    for (GameObject* o : dying) DestroyNow(o);
    for (GameObject* o : dying) {
        tweener->Kill(o->Id());
        byId.erase(o->Id());
        if (o->parent && !o->parent->destroyed) {
            auto& list = o->parent->children;
            list.erase(std::remove(list.begin(), list.end(), o), list.end());
        } else if (!o->parent) {
            roots.erase(std::remove(roots.begin(), roots.end(), o), roots.end());
        }
    }
    // These lists hold plain pointers, so dead entries go before the objects are freed.
    pendingStarts.erase(std::remove_if(pendingStarts.begin(), pendingStarts.end(),
                                       [](Component* c) { return c->gameObject->destroyed; }),
                        pendingStarts.end());
    std::erase_if(unwoken, [](GameObject* o) { return o->destroyed; });
    scheduler->Collect();
    std::erase_if(objects, [](auto& o) { return o->destroyed; });
}

void World::Step(Ticks frameTicks) {
    deltaTicks = frameTicks;
    nowTicks += frameTicks;
    ++frame;
    const std::vector<InputEvent>& arrived = input->BeginFrame();
    bool inputThisFrame = !arrived.empty();
    for (const InputEvent& e : arrived) {
        // The input state is updated before the event is handled, so handlers see it as it is
        // after the event.
        input->Apply(e);
        events->Handle(e);
    }
    RunPendingStarts();
    RunUpdates();
    scheduler->RunPass();
    // A frame in which a tween runs (its last step too) or input came is shown at once.
    urgentFrame = inputThisFrame || tweener->Count() > 0;
    tweener->Step(frameTicks);
    // Counted again for tweens that a completion call added during the step.
    urgentFrame = urgentFrame || tweener->Count() > 0;
    StepParticles(static_cast<float>(TicksToSeconds(frameTicks)));
    scheduler->RunEndOfFrame();
    Draw();
    if (renderer && scenes->Loads() != firstFrameDrawn) {
        // A scene's first frame: what it had to make is made ahead for its next load.
        firstFrameDrawn = scenes->Loads();
        resources->RememberFirstFrame(scenes->ActiveName(), ScreenSize(), renderer->LastFrameMade());
    }
    // Comes after drawing, when none of the loops above holds a pointer to an object any more.
    DestroyPending();
    scheduler->Collect();
    // A scene asked for during the frame is loaded here, outside the loops over the old scene's
    // objects.
    if (scenes->LoadPending()) {
        scenes->PerformPending();
        events->Reset();
        resources->ReleaseUnused();
        // While the first frame waits for its beat: what it will write into is made, and then what it
        // made the last time is made ahead (after the old scene's pictures are let go, which the threads
        // making them would otherwise wait on).
        if (renderer) renderer->SceneBuilt();
        resources->PrefetchRemembered(scenes->ActiveName(), ScreenSize());
    }
}

void World::Draw() {
    if (!renderer) return;
    // Without a camera the frame is still begun and ended, on black and with nothing drawn in it,
    // overlays included.
    Camera* camera = Camera::Main();
    renderer->Begin(camera ? camera->background : glm::vec4(0, 0, 0, 1));
    // What answers a touch and what a tween moves is shown at once; only ambient motion may wait.
    if (urgentFrame) renderer->MarkUrgent();
    std::vector<Component*> overlays;
    if (camera) {
        std::vector<Graphic*> graphics;
        for (GameObject* o : Traverse(true))
            for (auto& c : o->components) {
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics.push_back(g);
                if (c->HasOverlay()) overlays.push_back(c.get());
            }
        // Lower orders draw first, beneath the rest; the stable sort keeps equal ones in hierarchy
        // order.
        std::stable_sort(graphics.begin(), graphics.end(),
                         [](Graphic* a, Graphic* b) { return a->order < b->order; });
        for (Graphic* g : graphics) g->Draw(*renderer, *camera);
    }
    // Overlays with lower depths draw later, over the others.
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Component* a, Component* b) { return a->OverlayDepth() > b->OverlayDepth(); });
    // Of depths 5, 0 and -1 the last one ends up on top.
    for (Component* c : overlays) c->OnOverlay(*renderer);
    renderer->End();
}

void World::OpenURL(const std::string& url) {
    // Told first, so listeners have the address before the device acts on it.
    Notify("open", url);
    device->OpenURL(url);
}

void World::Notify(const std::string& kind, const std::string& text) {
    for (auto& listener : listeners) listener(kind, text);
}

GameObject* Find(std::string_view name) {
    return World::Current().Find(name);
}
void Destroy(GameObject* object) {
    World::Current().Destroy(object);
}
void Destroy(Component* component) {
    World::Current().Destroy(component);
}
GameObject* Instantiate(const Template& make, GameObject* parent) {
    return World::Current().Instantiate(make, parent);
}
GameObject* Instantiate(const Template& make, const glm::vec3& position, const glm::quat& rotation) {
    return World::Current().Instantiate(make, position, rotation);
}

}  // namespace lg
