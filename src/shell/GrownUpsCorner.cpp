/*
 * Carries out what the buttons of the grown-ups' screen ask for by changing the progress store and
 * then loading the same scene again. The edits go to the child that ShownChild picks. That choice
 * sits in static members, so it carries over to the newly loaded scene. Choosing letters, starting
 * again and removing a child flush the store before the reload.
 */
#include "shell/GrownUpsCorner.h"

#include <vector>

#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Scenes.h"
#include "shell/Progress.h"

namespace lg {

ChildProfile GrownUpsCorner::ShownChild() {
    std::vector<ChildProfile> children = Progress::Store().Children();
    // The remembered id counts only with the store it was chosen in, as the same number in another
    // store may be a different child.
    for (const ChildProfile& child : children)
        if (child.id == shownChild && shownIn == &Progress::Store()) return child;
    for (const ChildProfile& child : children)
        if (child.id == Progress::Child().id) return child;
    // Reached when neither child is in the list; an empty store gives a default profile.
    return children.empty() ? ChildProfile{} : children.front();
}

glm::vec4 GrownUpsCorner::ColorOf(LetterStanding::Level level) {
    switch (level) {
        case LetterStanding::Level::Known:
            return {0.36f, 0.74f, 0.36f, 1.0f};
        case LetterStanding::Level::Begun:
            return {0.98f, 0.84f, 0.35f, 1.0f};
        case LetterStanding::Level::Practise:
            return {0.94f, 0.47f, 0.30f, 1.0f};
        case LetterStanding::Level::NotTried:
            break;
    }
    return {0.78f, 0.78f, 0.76f, 1.0f};
}

void GrownUpsCorner::ShowChild(int id) {
    shownChild = id;
    shownIn = &Progress::Store();
    Rebuild();
}

void GrownUpsCorner::AddChild() {
    ChildProfile added = Progress::Store().AddChild();
    // An id of 0 means no child was added, so the screen stays as it is.
    if (added.id != 0) ShowChild(added.id);
}

void GrownUpsCorner::ChooseLetters(int groups) {
    ChildProfile child = ShownChild();
    Progress::Store().SetLetterGroups(child.id, groups);
    Progress::Store().Flush();
    // The child playing takes the new letters from the next turn on.
    if (child.id == Progress::Child().id) Progress::Refresh();
    Rebuild();
}

void GrownUpsCorner::StartAgain() {
    Progress::Store().ResetChild(ShownChild().id);
    Progress::Store().Flush();
    Rebuild();
}

void GrownUpsCorner::RemoveChild() {
    ProgressStore& store = Progress::Store();
    if (store.Children().size() < 2) return;
    // Taken before the removal, since ShownChild would pick another child afterwards.
    const int removed = ShownChild().id;
    store.RemoveChild(removed);
    store.Flush();
    std::vector<ChildProfile> left = store.Children();
    // The child playing must move on first if it was the one removed, or it would name a child the
    // store no longer has.
    if (Progress::Child().id == removed) Progress::ChooseChild(left.front());
    ShowChild(left.front().id);
}

void GrownUpsCorner::GoHome() {
    if (audioSource) audioSource->PlayOneShot(click);
    SceneManager::LoadScene("MainMenu");
}

void GrownUpsCorner::Update() {
    if (Input::GetKeyDown(Key::Escape)) GoHome();
}

void GrownUpsCorner::Rebuild() {
    if (audioSource) audioSource->PlayOneShot(click);
    SceneManager::LoadScene("GrownUpsCorner");
}

}  // namespace lg
