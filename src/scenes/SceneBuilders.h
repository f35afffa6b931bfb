#pragma once

namespace lg {

class World;

// The end of a shelf-sorting turn shakes the camera by up to half a unit; the wall reaches that far past the
// screen.
constexpr float kShelfOverscan = 0.5f;

// One builder per scene: it makes the scene's objects, places them and wires their components' fields.
void BuildInitializingScene(World& world);
void BuildMainMenu(World& world);
void BuildLearnScene(World& world);
void BuildGuessScene(World& world);
void BuildMatchingStraightLineScene(World& world);
void BuildMatchingFreeLineScene(World& world);
void BuildShelfSorting1Scene(World& world);
void BuildShelfSorting2Scene(World& world);
void BuildVoiceSortScene(World& world);
void BuildLetterDropScene(World& world);
void BuildChooseChild(World& world);
void BuildGrownUpsCorner(World& world);

}  // namespace lg
