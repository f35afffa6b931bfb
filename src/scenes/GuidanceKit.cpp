#include "scenes/GuidanceKit.h"

#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "shell/SpokenGuide.h"

namespace lg {

SpokenGuide* AddSpokenGuide(World& world, const std::string& activity, const std::string& instructionPath) {
    if (!DataFeed::spokenHelp) return nullptr;
    GameObject* object = world.Create("SpokenGuide");
    auto* guide = object->AddComponent<SpokenGuide>();
    guide->activity = activity;
    guide->voice = object->AddComponent<AudioSource>();
    if (GameObject* camera = world.Find("Main Camera"))
        guide->listenTo.push_back(camera->GetComponent<AudioSource>());
    // The praise of the last turn may still be speaking as the next one opens.
    if (GameObject* shared = world.Find("AudioObject"))
        guide->listenTo.push_back(shared->GetComponent<AudioSource>());
    // The quit dialog and the letter chooser lie over the activity: nothing is said while they show.
    guide->paused = [] { return lg::Find("QuitCanvas") != nullptr || lg::Find("lettersScreen") != nullptr; };
    ClipRef clip = world.GetResources().Clip(instructionPath);
    guide->instruction = [clip] { return clip; };
    return guide;
}

}  // namespace lg
