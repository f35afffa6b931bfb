/*
 * Keeps the list of scenes and changes between them in two steps. Load and Reload only note the
 * wanted scene as pending; PerformPending later carries it out through LoadNow, which clears the
 * old objects, runs the scene's builder and sends a notification. Between the two, LookAhead can
 * run the scene's own hook to prepare its pictures. SceneManager passes its static calls on to the
 * current world's list.
 */
#include "platform/Scenes.h"

#include "platform/Guard.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace lg {

void SceneList::Add(std::string name, Builder builder, Ahead ahead) {
    scenes.push_back({std::move(name), std::move(builder), std::move(ahead)});
}

void SceneList::Alias(std::string alias, std::string sceneName) {
    aliases[std::move(alias)] = std::move(sceneName);
}

std::string SceneList::NameAt(int index) const {
    if (index < 0 || index >= Count()) return {};
    return scenes[static_cast<size_t>(index)].name;
}

// Scene names win over aliases. An alias may lead to another alias; a chain ending in an unknown
// name gives -1.
int SceneList::IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (scenes[static_cast<size_t>(i)].name == name) return i;
    if (auto it = aliases.find(name); it != aliases.end()) return IndexOf(it->second);
    return -1;
}

// Only a request is stored, so the last valid one before PerformPending wins. An unknown name
// leaves an earlier request standing.
void SceneList::Load(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Write("Scene '" + std::string(name) + "' is not in the scene list");
        return;
    }
    pending = index;
    LookAhead(index);
}

void SceneList::Load(int index) {
    if (index < 0 || index >= Count()) {
        Log::Write("Scene position " + std::to_string(index) + " is not in the scene list");
        return;
    }
    pending = index;
    LookAhead(index);
}

// Prepares without asking for a load; an unknown name is ignored without a log entry.
void SceneList::Anticipate(std::string_view name) {
    if (int index = IndexOf(name); index >= 0) LookAhead(index);
}

void SceneList::LookAhead(int index) {
    // A press and then the tap's release ask for the same pictures once.
    if (index == ahead) return;
    // The target has changed, so pictures held for the former one are released before the new hook
    // adds its own.
    world.GetResources().LetGoPrefetched();
    ahead = index;
    const Entry& entry = scenes[static_cast<size_t>(index)];
    if (entry.ahead) Guarded("Looking ahead", entry.name, [&] { entry.ahead(world); });
}

// Does nothing while no scene is active, and skips the look ahead.
void SceneList::Reload() {
    if (activeIndex >= 0) pending = activeIndex;
}

void SceneList::PerformPending() {
    if (pending < 0) return;
    int index = pending;
    // Cleared before the load, so a Load called from the builder stays pending for the next call
    // instead of being wiped.
    pending = -1;
    LoadNow(index);
}

void SceneList::LoadNow(int index) {
    if (index < 0 || index >= Count()) return;
    // What was made ahead is taken by the builder or let go after the load.
    ahead = -1;
    // Everything of the old scene goes, with its routines, tweens and delayed calls; kept objects stay.
    for (GameObject* root : std::vector<GameObject*>(world.Roots()))
        if (!root->KeptAcrossLoads()) world.Destroy(root);
    // Done before the builder runs, so that old objects are not mixed with the new scene's.
    world.DestroyPending();
    // Index and name change before the builder runs, so code it calls already sees the new scene
    // as active.
    activeIndex = index;
    activeName = scenes[static_cast<size_t>(index)].name;
    world.SuspendWaking();
    Guarded("Building the scene", activeName, [&] { scenes[static_cast<size_t>(index)].builder(world); });
    world.ResumeWaking();
    ++loads;
    world.Notify("scene", activeName);
}

void SceneManager::LoadScene(std::string_view name) {
    World::Current().Scenes().Load(name);
}
void SceneManager::LoadScene(int index) {
    World::Current().Scenes().Load(index);
}
const std::string& SceneManager::ActiveSceneName() {
    return World::Current().Scenes().ActiveName();
}
int SceneManager::ActiveSceneIndex() {
    return World::Current().Scenes().ActiveIndex();
}

}  // namespace lg
