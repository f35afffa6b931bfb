/*
 * Builds the screen where a grown-up sees one child's progress and changes settings. The builder
 * creates the paper panel and the corner component first, asks which child is shown, then hands
 * panel, component and child to one helper for each section. The helpers read figures from the
 * progress store once, while building, and turn them into blocks and labels at fixed places on the
 * panel. Touches take the other direction: each listener holds the corner pointer and calls one of
 * its methods, so no helper here writes to the store itself.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/AssetPath.h"
#include "data/LetterSets.h"
#include "data/ProgressStore.h"
#include "platform/BoxCollider.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneKit.h"
#include "shell/GrownUpGate.h"
#include "shell/GrownUpsCorner.h"
#include "shell/Progress.h"

namespace lg {
namespace {

// Base of the drawing order: the paper lies at 10, blocks and loose text at 11, words and pictures
// on a block at 12, and the hold gates at 13. A new layer has to fit between these or it
// disappears behind its block.
constexpr int kPanelOrder = 10;
constexpr glm::vec4 kInk{0.18f, 0.16f, 0.22f, 1.0f};
constexpr glm::vec4 kChosen{0.42f, 0.27f, 0.66f, 1.0f};
constexpr glm::vec4 kButton{0.93f, 0.90f, 0.84f, 1.0f};
// The chart title spells this span out as "last two weeks", so the two change together.
constexpr int kDaysShown = 14;

// A flat coloured rectangle.
GameObject* AddBlock(World& world, const std::string& name, glm::vec3 at, glm::vec2 size, glm::vec4 color,
                     GameObject* parent, int order) {
    GameObject* block = AddSprite(world, name, "art/fade", at, parent, order, size);
    auto* sprite = block->GetComponent<SpriteRenderer>();
    // One picture serves every rectangle, from square tiles to the thin chart base, so it must
    // stretch to the given size instead of keeping its own proportions.
    sprite->preserveAspect = false;
    sprite->color = color;
    return block;
}

GameObject* AddLabel(World& world, const std::string& name, const std::string& text, glm::vec3 at,
                     float fontSize, glm::vec2 rect, GameObject* parent, int order,
                     TextAlign align = TextAlign::Left, glm::vec4 color = kInk) {
    GameObject* object = AddText(world, name, text, at, fontSize, rect, parent, order);
    auto* label = object->GetComponent<Text>();
    label->align = align;
    label->color = color;
    return object;
}

// A large flat button with a word on it.
Button* AddWordButton(World& world, const std::string& name, const std::string& word, glm::vec3 at,
                      glm::vec2 size, bool chosen, GameObject* parent) {
    GameObject* block = AddBlock(world, name, at, size, chosen ? kChosen : kButton, parent, kPanelOrder + 1);
    // The collider takes its size from the graphic, so it comes after the block has its sprite and
    // size.
    block->AddComponent<BoxCollider>()->FitToGraphic();
    GameObject* label = AddLabel(world, "Label", word, glm::vec3(0.0f), 30.0f, size * 0.9f, block,
                                 kPanelOrder + 2, TextAlign::Center, chosen ? glm::vec4(1.0f) : kInk);
    label->GetComponent<Text>()->bestFit = true;
    // The button comes back without a listener; the caller decides what a touch does.
    return block->AddComponent<Button>();
}

// Names a choice by what it adds: 0 is the whole alphabet, 1 lists the first group, and a higher
// number shows "+ " and only the newest group. So 3 reads Groups()[2], not all three groups. Zero
// must return before the index is taken, since groups - 1 would be -1.
std::string LetterGroupLabel(int groups) {
    if (groups == 0) return "all 26";
    std::string label = groups > 1 ? "+ " : "";
    for (const std::string& letter : LetterSets::Groups()[static_cast<size_t>(groups - 1)])
        label += letter + (letter == LetterSets::Groups()[static_cast<size_t>(groups - 1)].back() ? "" : " ");
    return label;
}

void AddChildren(World& world, GrownUpsCorner* corner, const ChildProfile& shown, GameObject* panel) {
    std::vector<ChildProfile> children = Progress::Store().Children();
    // x is the left edge of the next free slot. Tiles are 1.1 wide and slots 1.25 apart, so the
    // first is centred at -5.45 and the second at -4.2. After the loop x already points at the
    // place for the "+" button.
    float x = -6.0f;
    for (const ChildProfile& child : children) {
        bool isShown = child.id == shown.id;
        GameObject* tile = AddBlock(world, "Child_" + child.animal, glm::vec3(x + 0.55f, 3.2f, 0.0f),
                                    glm::vec2(1.1f), isShown ? kChosen : kButton, panel, kPanelOrder + 1);
        tile->AddComponent<BoxCollider>()->FitToGraphic();
        AddSprite(world, "Picture", AssetPath::Picture(child.animal.substr(0, 1), child.animal),
                  glm::vec3(0.0f), tile, kPanelOrder + 2, glm::vec2(0.95f));
        // The listener outlives this loop and the local list of children, so it keeps a copy of
        // the id, not the reference.
        int id = child.id;
        tile->AddComponent<Button>()->AddListener([corner, id] { corner->ShowChild(id); });
        x += 1.25f;
    }
    if (children.size() < static_cast<size_t>(ProgressStore::kMaxChildren)) {
        Button* add = AddWordButton(world, "AddChild", "+", glm::vec3(x + 0.55f, 3.2f, 0.0f), glm::vec2(1.1f),
                                    false, panel);
        add->AddListener([corner] { corner->AddChild(); });
    }
}

void AddLetterTiles(World& world, const ChildProfile& shown, GameObject* panel) {
    std::vector<LetterStanding> letters = Progress::Store().Letters(shown.id);
    const float pitch = 0.95f, tile = 0.85f;
    for (size_t i = 0; i < letters.size(); ++i) {
        // Thirteen tiles a row, with column 6 at the middle of the panel. Index 13 starts the
        // second row at x -5.7, y 0.8. There is room for two rows: a third would land at y -0.15,
        // on top of the colour key.
        int row = static_cast<int>(i) / 13, column = static_cast<int>(i) % 13;
        glm::vec3 at((static_cast<float>(column) - 6.0f) * pitch, 1.75f - static_cast<float>(row) * pitch,
                     0.0f);
        const LetterStanding& letter = letters[i];
        GameObject* block = AddBlock(world, "Tile_" + letter.letter, at, glm::vec2(tile),
                                     GrownUpsCorner::ColorOf(letter.Standing()), panel, kPanelOrder + 1);
        AddLabel(world, "Letter", letter.letter, glm::vec3(0.0f, 0.07f, 0.0f), 34.0f, glm::vec2(tile), block,
                 kPanelOrder + 2, TextAlign::Center);
        // Right answers come first, as in "3/5"; a letter without tries gets an empty text instead
        // of "0/0".
        std::string tries =
            letter.tries ? std::to_string(letter.right) + "/" + std::to_string(letter.tries) : "";
        AddLabel(world, "Tries", tries, glm::vec3(0.0f, -0.29f, 0.0f), 14.0f, glm::vec2(tile, 0.25f), block,
                 kPanelOrder + 2, TextAlign::Center);
    }
    struct Key {
        LetterStanding::Level level;
        const char* text;
    };
    float x = -5.7f;
    // The key takes its colours from the same ColorOf as the tiles, so the two cannot drift apart.
    for (Key key : {Key{LetterStanding::Level::Known, "known"}, Key{LetterStanding::Level::Begun, "begun"},
                    Key{LetterStanding::Level::Practise, "to practise"},
                    Key{LetterStanding::Level::NotTried, "not tried yet"}}) {
        AddBlock(world, "Key", glm::vec3(x, 0.0f, 0.0f), glm::vec2(0.3f), GrownUpsCorner::ColorOf(key.level),
                 panel, kPanelOrder + 1);
        AddLabel(world, "KeyText", key.text, glm::vec3(x + 1.35f, 0.0f, 0.0f), 22.0f, glm::vec2(2.3f, 0.4f),
                 panel, kPanelOrder + 1);
        x += 2.9f;
    }
}

void AddMissedWords(World& world, const ChildProfile& shown, GameObject* panel) {
    std::string missed;
    // The separator goes in front of each word but the first, giving for example "cat (3),  hat
    // (2)" with no comma left at the end.
    for (const MissedWord& word : Progress::Store().MostMissed(shown.id, 5))
        missed += (missed.empty() ? "" : ",  ") + word.word + " (" + std::to_string(word.misses) + ")";
    AddLabel(world, "MissedWords",
             "Words most missed:  " + (missed.empty() ? std::string("none yet") : missed),
             glm::vec3(0.0f, -0.6f, 0.0f), 24.0f, glm::vec2(12.4f, 0.45f), panel, kPanelOrder + 1)
        ->GetComponent<Text>()
        ->bestFit = true;
}

void AddMinutesChart(World& world, const ChildProfile& shown, GameObject* panel) {
    std::vector<DayMinutes> days = Progress::Store().MinutesByDay(shown.id, Progress::Now(), kDaysShown);
    // The scale never drops below ten minutes. This avoids dividing by zero when nothing was
    // played, and keeps a short day looking short: if the busiest day has 5 minutes, its bar is
    // half height, 0.9 of 1.8.
    double most = 10.0;
    for (const DayMinutes& day : days) most = std::max(most, day.minutes);
    AddLabel(world, "ChartTitle", "Minutes played a day, last two weeks", glm::vec3(-3.2f, -1.25f, 0.0f),
             22.0f, glm::vec2(5.6f, 0.45f), panel, kPanelOrder + 1);
    const float floor = -3.55f, height = 1.8f, pitch = 0.45f;
    AddBlock(world, "ChartBase", glm::vec3(-3.15f, floor, 0.0f), glm::vec2(pitch * kDaysShown, 0.04f), kInk,
             panel, kPanelOrder + 1);
    for (size_t i = 0; i < days.size(); ++i) {
        float x = -6.0f + pitch * (static_cast<float>(i) + 0.5f);
        float bar = static_cast<float>(days[i].minutes / most) * height;
        // A block is placed by its centre, so half the bar's height is added to stand it on the
        // base line. An empty day gets a sliver of height instead of zero, and the sprite is then
        // switched off.
        GameObject* column =
            AddBlock(world, "Day_" + days[i].day, glm::vec3(x, floor + bar / 2.0f, 0.0f),
                     glm::vec2(pitch * 0.7f, std::max(bar, 0.001f)), kChosen, panel, kPanelOrder + 1);
        column->GetComponent<SpriteRenderer>()->SetEnabled(bar > 0.0f);
        // The length test guards substr(8), which throws on a text shorter than 8 characters; what
        // remains is the last two characters of the day.
        if (days[i].day.size() == 10)
            AddLabel(world, "DayLabel", days[i].day.substr(8), glm::vec3(x, floor - 0.2f, 0.0f), 14.0f,
                     glm::vec2(pitch, 0.3f), panel, kPanelOrder + 1, TextAlign::Center);
    }
    char top[32];
    // Labels the full height of the scale, which is 10 when no day exceeds that.
    std::snprintf(top, sizeof top, "%.0f min", most);
    AddLabel(world, "ChartTop", top, glm::vec3(-5.2f, floor + height + 0.05f, 0.0f), 16.0f,
             glm::vec2(1.6f, 0.3f), panel, kPanelOrder + 1);
    char total[64];
    double sum = 0.0;
    for (const DayMinutes& day : days) sum += day.minutes;
    // Rounded once, after adding: fourteen days of 0.4 minutes give 5.6 and show as 6, where
    // rounding each day first would give 0.
    std::snprintf(total, sizeof total, "%.0f minutes in all", sum);
    AddLabel(world, "ChartTotal", total, glm::vec3(-3.0f, -4.1f, 0.0f), 20.0f, glm::vec2(6.4f, 0.4f), panel,
             kPanelOrder + 1);
}

void AddLetterChoice(World& world, GrownUpsCorner* corner, const ChildProfile& shown, GameObject* panel) {
    AddLabel(world, "LettersTitle", "Letters to practise", glm::vec3(3.1f, -1.25f, 0.0f), 24.0f,
             glm::vec2(6.2f, 0.45f), panel, kPanelOrder + 1);
    // A stored number that reaches the count of groups means the whole alphabet, the same as 0, so
    // both highlight "all 26". The loop below therefore stops one short of the full count.
    int chosen = shown.letterGroups >= static_cast<int>(LetterSets::Groups().size()) ? 0 : shown.letterGroups;
    for (int groups = 0; groups < static_cast<int>(LetterSets::Groups().size()); ++groups) {
        // Four choices a row: number 5 falls in column 1 of the second row, at x 2.5, y -2.6. A
        // ninth choice would open a third row that runs into the "hold to start" button.
        float x = 1.0f + static_cast<float>(groups % 4) * 1.5f;
        float y = -1.85f - static_cast<float>(groups / 4) * 0.75f;
        Button* button =
            AddWordButton(world, "Letters_" + std::to_string(groups), LetterGroupLabel(groups),
                          glm::vec3(x, y, 0.0f), glm::vec2(1.4f, 0.65f), groups == chosen, panel);
        button->AddListener([corner, groups] { corner->ChooseLetters(groups); });
    }
}

}  // namespace

// The grown-ups' corner: the chosen child's progress and the grown-up's choices, in plain words.
void BuildGrownUpsCorner(World& world) {
    AddCamera(world);
    AddBackground(world, "art/bg_menu");
    GameObject* panel = world.Create("CornerPanel");
    AddBlock(world, "Paper", glm::vec3(0.0f), glm::vec2(13.0f, 9.6f), glm::vec4(1.0f, 0.99f, 0.96f, 0.94f),
             panel, kPanelOrder);

    // Made before any section, because their listeners capture this pointer; its sound source must
    // also be set before the hold gates below receive it.
    auto* corner = world.Create("GrownUpsCorner")->AddComponent<GrownUpsCorner>();
    corner->audioSource = ClickSource(world);
    corner->click = world.GetResources().Clip("click");
    ChildProfile shown = GrownUpsCorner::ShownChild();

    AddLabel(world, "Title", "Grown-ups' corner", glm::vec3(-2.3f, 4.25f, 0.0f), 40.0f, glm::vec2(7.6f, 0.7f),
             panel, kPanelOrder + 1);
    Button* home = AddButton(world, "Home", "art/btn_home", glm::vec3(5.75f, 4.05f, 0.0f), glm::vec2(1.1f),
                             panel, kPanelOrder + 1);
    home->AddListener([corner] { corner->GoHome(); });

    AddChildren(world, corner, shown, panel);
    AddLetterTiles(world, shown, panel);
    AddMissedWords(world, shown, panel);
    AddMinutesChart(world, shown, panel);
    AddLetterChoice(world, corner, shown, panel);

    // Starting again forgets everything the child did: it takes a held press, not a tap.
    Button* again = AddWordButton(world, "StartAgain", "hold to start " + shown.animal + " again",
                                  glm::vec3(3.35f, -3.85f, 0.0f), glm::vec2(5.3f, 0.75f), false, panel);
    // The action hangs on what Attach returns, not on the word button, which gets no listener of
    // its own here.
    GrownUpGate::Attach(world, again->gameObject, kPanelOrder + 3, corner->audioSource)
        ->AddListener([corner] { corner->StartAgain(); });

    // So is removing a child, which only a family of two children or more can do.
    if (Progress::Store().Children().size() > 1) {
        // Shares the row of the children's tiles and starts at x 2.3. Six slots there end at 1.35,
        // but a seventh would reach 2.6 and overlap it.
        Button* remove = AddWordButton(world, "RemoveChild", "hold to remove " + shown.animal,
                                       glm::vec3(3.7f, 3.2f, 0.0f), glm::vec2(2.8f, 0.75f), false, panel);
        GrownUpGate::Attach(world, remove->gameObject, kPanelOrder + 3, corner->audioSource)
            ->AddListener([corner] { corner->RemoveChild(); });
    }
}

}  // namespace lg
