#include "Game.h"

#include "platform/Scenes.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "shell/Progress.h"

namespace lg {

void RegisterScenes(World& world) {
    SceneList& scenes = world.Scenes();
    scenes.Add("InitializingScene", BuildInitializingScene);
    scenes.Add("MainMenu", BuildMainMenu);
    scenes.Add("Learn_DB", BuildLearnScene);
    scenes.Add("Guess_DB", BuildGuessScene);
    scenes.Add("MatchingStraightLine", BuildMatchingStraightLineScene);
    scenes.Add("MatchingFreeLine", BuildMatchingFreeLineScene);
    scenes.Add("ShelfSorting_1", BuildShelfSorting1Scene);
    scenes.Add("ShelfSorting_2", BuildShelfSorting2Scene);
    scenes.Add("VoiceSort", BuildVoiceSortScene);
    scenes.Add("LetterDrop", BuildLetterDropScene);
    scenes.Add("ChooseChild", BuildChooseChild);
    scenes.Add("GrownUpsCorner", BuildGrownUpsCorner);
    // The matching activities' back key opens "menu".
    scenes.Alias("menu", "MainMenu");
    // Every activity's visit is recorded.
    Progress::Follow(world);
}

}  // namespace lg
