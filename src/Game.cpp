#include "Game.h"

#include "platform/Scenes.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "shell/Progress.h"

namespace lg {

void RegisterScenes(World& world) {
    SceneList& scenes = world.Scenes();
    // Each scene with the background its first frame draws, made ahead while the screen before still shows.
    scenes.Add("InitializingScene", BuildInitializingScene, BackgroundAhead("art/bg_menu"));
    scenes.Add("MainMenu", BuildMainMenu, BackgroundAhead("art/bg_menu"));
    scenes.Add("Learn_DB", BuildLearnScene, BackgroundAhead("art/bg_learn"));
    scenes.Add("Guess_DB", BuildGuessScene, BackgroundAhead("art/bg_guess"));
    scenes.Add("MatchingStraightLine", BuildMatchingStraightLineScene, BackgroundAhead("art/bg_matching"));
    scenes.Add("MatchingFreeLine", BuildMatchingFreeLineScene, BackgroundAhead("art/bg_matching"));
    scenes.Add("ShelfSorting_1", BuildShelfSorting1Scene, BackgroundAhead("art/bg_shelf", kShelfOverscan));
    scenes.Add("ShelfSorting_2", BuildShelfSorting2Scene, BackgroundAhead("art/bg_shelf", kShelfOverscan));
    scenes.Add("VoiceSort", BuildVoiceSortScene, BackgroundAhead("art/bg_voicesort"));
    scenes.Add("LetterDrop", BuildLetterDropScene, BackgroundAhead("art/bg_letterdrop"));
    scenes.Add("ChooseChild", BuildChooseChild, BackgroundAhead("art/bg_menu"));
    scenes.Add("GrownUpsCorner", BuildGrownUpsCorner, BackgroundAhead("art/bg_menu"));
    // The matching activities' back key opens "menu".
    scenes.Alias("menu", "MainMenu");
    // Every activity's visit is recorded.
    Progress::Follow(world);
}

}  // namespace lg
