/*
 * Tests the free-hand matching activity: how a stroke is gathered from finger positions, which
 * sounds answer a press, a join or a miss, and how the timed ending leads to the next board. The
 * tests play with simulated input, then read the controller's public state and the record of clips
 * played, sorted by source object and start time. A moment noted before an action separates its
 * sounds from earlier ones, so the order of noting and acting matters. A changed size of the
 * shared letter pool is taken as the sign that a new board was dealt.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "activities/matching/MatchingObjectScript.h"
#include "activities/matching/MatchingTestSupport.h"
#include "data/DataFeed.h"
#include "platform/AudioSource.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "shell/AudioObjectScript.h"

namespace lg {
namespace {

class MatchingControllerFreeLineTest : public MatchingTest<FreeLine> {
  protected:
    // Waits until the shared voice is quiet, so that encouragement and praise are not held back by it.
    void WaitForQuietVoice() {
        // A failed ASSERT leaves only the function it stands in, and that function must return
        // void. A test calling this helper therefore carries on after a failure here.
        AudioObjectScript* voice = AudioObjectScript::Find();
        ASSERT_NE(voice, nullptr) << "start-up makes \"AudioObject\"";
        Game().AdvanceUntil([&] { return !voice->Source()->IsPlaying(); }, 10.0);
    }
    bool Heard(const std::string& prefix, double since) {
        // Only the beginning of the path is compared, so "encourage/" accepts whichever clip of
        // that folder was chosen.
        for (const std::string& path : Game().PlayedSince(since))
            if (path.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // The letter slot whose letter begins a picture slot's word.
    GameObject* LetterOf(const GameObject* picture) {
        for (GameObject* l : Board()->leftObjects)
            if (SameFirstLetter(SpriteNameOf(l), SpriteNameOf(picture))) return l;
        return nullptr;
    }
    // Draws a stroke of a number of moves 0.3 apart from a letter into the empty middle, and lets go there.
    void LongMiss(int moves) {
        // Starts in the middle row and moves right in steps of 0.3. That is more than the spacing
        // between kept points, so each move adds exactly one: 11 moves give 11 points and end 3.3
        // units from the letter.
        glm::vec3 from = Board()->leftObjects[1]->Position();
        Press(from);
        for (int i = 1; i <= moves; ++i) MoveFinger(from + glm::vec3(0.3f * i, 0.0f, 0.0f));
        ASSERT_EQ(Board()->pointsList.size(), static_cast<size_t>(moves));
        // Lets go where the last move ended, so the release brings no new position to the stroke.
        Release(from + glm::vec3(0.3f * moves, 0.0f, 0.0f));
    }
};

TEST_F(MatchingControllerFreeLineTest, LettersFollowTheLetterCaseInThreeDifferentColours) {
    struct Case {
        bool upper;
        const char* folder;
    } cases[] = {{true, "alphabets/"}, {false, "lower/"}};
    LaunchOnce();
    for (const Case& k : cases) {
        // Chosen before the board is opened, because it decides which folder the letter sprites
        // are loaded from.
        DataFeed::isUpperCase = k.upper;
        for (int board = 0; board < 4; ++board) {
            OpenBoard();
            MatchingControllerFreeLine* c = Board();
            std::vector<glm::vec4> tints;
            for (size_t i = 0; i < 3; ++i) {
                auto* sprite = c->leftObjects[i]->GetComponent<SpriteRenderer>();
                EXPECT_EQ(sprite->sprite->path, k.folder + c->phonics[i]);
                // The sprite's name is the same in both cases and only its folder differs, so
                // pairing by name does not depend on the letter case.
                EXPECT_EQ(sprite->SpriteName(), c->phonics[i]);
                EXPECT_EQ(std::count(DataFeed::colors.begin(), DataFeed::colors.end(), sprite->color), 1);
                // Must run before this colour is added to tints, or every letter would find its
                // own colour there.
                EXPECT_EQ(std::count(tints.begin(), tints.end(), sprite->color), 0);
                tints.push_back(sprite->color);
                // The sounds ignore the letter case. Each letter has two clips, one under
                // "alphabets/" and one under "words/", where the pictures' words are found as
                // well.
                EXPECT_EQ(c->alphabetClips[i]->path, "alphabets/" + c->phonics[i]);
                EXPECT_EQ(c->phonicClips[i]->path, "words/" + c->phonics[i]);
                EXPECT_EQ(c->objectClips[i]->path, "words/" + SpriteNameOf(c->rightObjects[i]));
            }
        }
    }
}

TEST_F(MatchingControllerFreeLineTest, ColumnsSlideInAndAnEntryClipPlays) {
    LaunchOnce();
    // Read before the scene opens, so that a clip played during the opening still counts.
    const double opened = Game().Now();
    Game().Open(FreeLine::kScene);
    MatchingControllerFreeLine* c = Board();
    std::vector<glm::vec3> first;
    // Left slots fill entries 0 to 2 and right slots 3 to 5; the loop further down relies on this
    // order when it takes slot i - 3 for the right column.
    for (GameObject* slot : c->leftObjects) first.push_back(slot->Position());
    for (GameObject* slot : c->rightObjects) first.push_back(slot->Position());
    std::vector<std::string> entry = PlayedOn("Main Camera", opened);
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_TRUE(entry[0] == "matching/intro_01" || entry[0] == "matching/intro_02" ||
                entry[0] == "matching/intro_03")
        << entry[0];

    // Half a second later every slot stands still in its place, 5 units in from where it set off.
    Game().Advance(0.5);
    for (size_t i = 0; i < 6; ++i) {
        GameObject* slot = i < 3 ? c->leftObjects[i] : c->rightObjects[i - 3];
        // No tween may be left on the slot, which proves that the slide has ended and is not just
        // passing through this spot.
        EXPECT_EQ(GetWorld().GetTweener().Count(slot->Id()), 0u);
        // The left column moves towards larger x and the right one towards smaller x, so the
        // subtraction is turned round to make inward travel positive for both.
        float inwards = i < 3 ? slot->Position().x - first[i].x : first[i].x - slot->Position().x;
        EXPECT_GT(inwards, 4.0f);  // the first frame already took the spring a little way
        EXPECT_LE(inwards, 5.0f);
        EXPECT_EQ(slot->Position().y, first[i].y);
    }
}

TEST_F(MatchingControllerFreeLineTest, FreeHandPathKeepsOnlyFingerPointsFartherThanTheSpacing) {
    OpenBoard();
    MatchingControllerFreeLine* c = Board();
    const glm::vec3 letter = c->leftObjects[1]->Position();
    Press(letter);
    ASSERT_NE(c->lineRenderer, nullptr);
    // The press alone adds no point; the path grows only as the finger moves.
    EXPECT_EQ(c->lineRenderer->PositionCount(), 0);
    // The press stores the slot's centre at depth 5, and the finished line starts from this same
    // point.
    EXPECT_EQ(c->pos1, glm::vec3(glm::vec2(letter), 5.0f));
    // Distance is measured from the last kept point, not from the last finger position. With the
    // point at 0.10 kept, 0.25 and 0.29 lie 0.15 and 0.19 away and are dropped, while 0.31 lies
    // 0.21 away and is kept. The slanted move covers 0.15 both ways, about 0.212 in all, so it
    // counts too.
    struct Move {
        glm::vec2 offset;  // from the letter's centre
        size_t points;     // kept after this move
    } moves[] = {
        {{0.05f, 0.0f}, 1},                        // the first two positions are always kept
        {{0.10f, 0.0f}, 2},  {{0.25f, 0.0f}, 2},   // 0.15 from the last kept point
        {{0.29f, 0.0f}, 2},                        // 0.19
        {{0.31f, 0.0f}, 3},                        // 0.21
        {{0.31f, 0.0f}, 3},                        // the finger rests
        {{0.55f, 0.0f}, 4},  {{0.70f, 0.15f}, 5},  // 0.21 on a slant
        {{0.70f, 0.30f}, 5},                       // 0.15
    };
    for (const Move& m : moves) {
        glm::vec3 finger = letter + glm::vec3(m.offset, 0.0f);
        MoveFinger(finger);
        ASSERT_EQ(c->pointsList.size(), m.points) << m.offset.x << "," << m.offset.y;
        ASSERT_EQ(c->lineRenderer->PositionCount(), static_cast<int>(m.points));
        // The drawn line has to match the list point by point, so that what the child sees is what
        // the controller counts.
        for (size_t i = 0; i < m.points; ++i)
            EXPECT_EQ(c->lineRenderer->GetPosition(int(i)), c->pointsList[i]);
        EXPECT_EQ(c->currentTouchPos.z, 5.0f);
        // Compared with a tolerance, because the position has been through screen coordinates and
        // back.
        EXPECT_NEAR(c->currentTouchPos.x, finger.x, 1e-4f);
    }
    // The path begins where the finger first was, not at the letter's centre.
    EXPECT_NEAR(c->pointsList[0].x, letter.x + 0.05f, 1e-4f);

    // Released on the partner, the path becomes one straight line between the two centres.
    glm::vec3 partner = PartnerOf(c->leftObjects[1])->Position();
    MoveFinger(partner);
    Release(partner);
    ASSERT_EQ(c->lines.size(), 1u);
    // However many points the stroke had gathered, only the two ends remain once the pair is made.
    EXPECT_EQ(c->lines[0]->PositionCount(), 2);
    EXPECT_EQ(c->lines[0]->GetPosition(0), glm::vec3(glm::vec2(letter), 5.0f));
    EXPECT_EQ(c->lines[0]->GetPosition(1), glm::vec3(glm::vec2(partner), 5.0f));
}

TEST_F(MatchingControllerFreeLineTest, MissAfterMoreThanTenPointsIsEncouraged) {
    struct Case {
        int points;
        bool encouraged;
    } cases[] = {{3, false}, {10, false}, {11, true}, {16, true}};
    // The limit lies between 10 and 11 points: a stroke of 10 is still silent, and one of 11 is
    // encouraged. Each case gets a new board, so no points carry over.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.points);
        OpenBoard();
        WaitForQuietVoice();
        // Noted only after the voice has fallen quiet, so that nothing it said earlier is counted.
        const double before = Game().Now();
        LongMiss(k.points);
        EXPECT_EQ(Heard("encourage/", before), k.encouraged);
        EXPECT_TRUE(LineObjects().empty());
        EXPECT_EQ(Board()->objectList.size(), 6u);
    }
}

TEST_F(MatchingControllerFreeLineTest, WithoutTheSharedVoiceMissesAreSilentAndTheEndHasNoPraise) {
    LaunchOnce();
    // The voice has to be gone, and a frame run, before the board under test is opened, so that
    // its controller finds none when it looks.
    if (GameObject* voice = GetWorld().Find("AudioObject")) GetWorld().Destroy(voice);
    Game().Step();
    OpenAgain(FreeLine::kScene);
    ASSERT_EQ(Board()->audioScript, nullptr);
    const double before = Game().Now();
    // Sixteen points are well past the limit of ten, so with the voice present this miss would be
    // encouraged.
    LongMiss(16);
    JoinAllPairs();
    // The first board leaves 26 - 3 = 23 letters. Any other size means the next board has been
    // dealt, so the whole ending has been heard by then.
    Game().AdvanceUntil([&] { return DataFeed::matchingList.size() != 23u; }, 15.0);
    EXPECT_FALSE(Heard("encourage/", before));
    EXPECT_FALSE(Heard("praise/", before));
    // The sparkle sound and the pairs' sounds are the activity's own.
    EXPECT_TRUE(Heard("sfx/sparkle", before));
    EXPECT_TRUE(Heard("alphabets/", before) || Heard("words/", before));
}

TEST_F(MatchingControllerFreeLineTest, SlotsSpeakWhenPressedAndThePartnerSpeaksWhenJoined) {
    enum class Act { TapLetter, TapPicture, LetterToPicture, PictureToLetter };
    for (Act act : {Act::TapLetter, Act::TapPicture, Act::LetterToPicture, Act::PictureToLetter}) {
        SCOPED_TRACE(static_cast<int>(act));
        OpenBoard();
        MatchingControllerFreeLine* c = Board();
        GameObject* letter = c->leftObjects[2];
        GameObject* picture = PartnerOf(letter);
        const std::string sound = "words/" + SpriteNameOf(letter);
        const std::string name = "alphabets/" + SpriteNameOf(letter);
        const std::string word = "words/" + SpriteNameOf(picture);
        // Taken after the board is open, which keeps the entry clip out of the comparison.
        const double before = Game().Now();
        std::vector<std::string> expected;
        switch (act) {
            case Act::TapLetter:
                Game().Tap(letter);
                expected = {sound};
                break;
            case Act::TapPicture:
                Game().Tap(picture);
                expected = {word};
                break;
            // The pressed slot speaks first, then the one the line is let go on. A letter that is
            // pressed plays its "words/" clip, but a letter that is reached plays its "alphabets/"
            // clip, so the two directions differ in more than order.
            case Act::LetterToPicture:
                DrawLine(letter->Position(), picture->Position());
                expected = {sound, word};
                break;
            case Act::PictureToLetter:
                DrawLine(picture->Position(), letter->Position());
                expected = {word, name};
                break;
        }
        // The whole list is compared, so an extra clip or a wrong order fails as well as a missing
        // one.
        EXPECT_EQ(PlayedOn("Main Camera", before), expected);
    }
}

TEST_F(MatchingControllerFreeLineTest, JoiningCutsOffTheSoundOfThePress) {
    OpenBoard();
    MatchingControllerFreeLine* c = Board();
    GameObject* letter = c->leftObjects[0];
    auto* voice = Game().Find("Main Camera")->GetComponent<AudioSource>();
    Press(letter->Position());
    ASSERT_TRUE(voice->IsPlaying());
    const double pressed = Game().Now();
    Release(PartnerOf(letter)->Position());
    // Only the word is heard now: it plays alone, so the source falls silent when the word ends.
    ClipRef wordClip = c->objectClips[size_t(SlotNumberOf(PartnerOf(letter)->name) - 1)];
    // Slot names count from 1 and the clip list from 0, hence the minus one above. A clip without
    // length would leave no playing time to measure.
    ASSERT_GT(wordClip->length, 0.0) << "needs the built content";
    const double released = Game().Now();
    ASSERT_TRUE(Game().AdvanceUntil([&] { return !voice->IsPlaying(); }, 5.0));
    // One and a half frames at 60 a second are allowed, because the end of a clip is only noticed
    // on a frame. A press sound still running could keep the source busy beyond the word's own
    // length.
    EXPECT_NEAR(Game().Now() - released, wordClip->length, 1.5 / 60);
    EXPECT_GT(Game().Now() - pressed, 0.0);
}

TEST_F(MatchingControllerFreeLineTest, AfterTheThirdPairPressesStartNoLineAndSlotsStayQuiet) {
    OpenBoard();
    MatchingControllerFreeLine* c = Board();
    JoinPair(c->leftObjects[0]);
    JoinPair(c->leftObjects[1]);
    EXPECT_FALSE(c->gameEnded);
    JoinPair(c->leftObjects[2]);
    // The flag changes with the third pair itself, not when the presentation begins, so the taps
    // that follow are already ignored.
    EXPECT_TRUE(c->gameEnded);
    const double ended = Game().Now();
    Game().Tap(c->leftObjects[0]);
    Game().Tap(c->rightObjects[1]);
    DrawLine(c->rightObjects[2]->Position(), c->leftObjects[1]->Position(), 4);
    // Only the third pair's own word was heard; the presentation starts at 2.2 s.
    EXPECT_LT(Game().Now() - ended, 1.0);
    // The third pair's word can carry the very time stored in ended; the extra millisecond leaves
    // it out.
    EXPECT_TRUE(PlayedOn("Main Camera", ended + 1e-3).empty());
    // These are the lines of the three pairs; the attempt to draw a fourth added none.
    EXPECT_EQ(LineObjects().size(), 3u);
    EXPECT_FALSE(c->isMousePressed);
    EXPECT_EQ(c->finalLeftList.size(), 3u);
}

TEST_F(MatchingControllerFreeLineTest, FinalPresentationSaysEachPairInTurnThenReloads) {
    OpenBoard();
    WaitForQuietVoice();
    MatchingControllerFreeLine* c = Board();
    // Completion order differs from slot order.
    for (int slot : {1, 2, 0}) JoinPair(c->leftObjects[size_t(slot)]);
    // Noted right after the last join, and all later times in this test are measured from it.
    const double done = Game().Now();
    EXPECT_EQ(PlayedOn("Sparkle", done), std::vector<std::string>{"sfx/sparkle"});
    // Looked up with FindAny because the button exists but is still inactive.
    GameObject* next = Game().FindAny("NextButton");
    EXPECT_FALSE(next->ActiveSelf());

    Game().Advance(0.5);
    EXPECT_TRUE(Heard("praise/", done));
    ASSERT_TRUE(Game().AdvanceUntil([&] { return next->ActiveSelf(); }, 2.0));
    // Half a second has already passed and up to two more are allowed, which leaves room around
    // the expected 2.2 seconds.
    EXPECT_NEAR(Game().Now() - done, 2.2, 1.5 / 60);
    for (size_t i = 0; i < 3; ++i) {
        // By the time the button shows, the lines are hidden and the sparkles have stopped, so the
        // pairs can move without them.
        EXPECT_FALSE(c->lines[i]->gameObject->ActiveSelf());
        EXPECT_FALSE(c->sparklesPs[i]->IsEmitting());
    }

    // The presentation follows the order in which pairs were made: slots 1, 2, 0, each with its
    // letter's sound and then the picture's word, six clips in all.
    std::vector<std::string> expected;
    for (size_t i = 0; i < 3; ++i) {
        expected.push_back("words/" + SpriteNameOf(c->finalLeftList[i]));
        expected.push_back("words/" + SpriteNameOf(c->finalRightList[i]));
    }
    EXPECT_EQ(c->finalLeftList[0], c->leftObjects[1]);
    size_t pool = DataFeed::matchingList.size();
    std::vector<glm::vec3> firstPair;
    // When the third pair begins, the first stands together: the picture at x = 0 beside its letter at -2.
    ASSERT_TRUE(Game().AdvanceUntil([&] { return PlayedOn("Main Camera", done + 2.1).size() >= 5; }, 10.0));
    // Every pair says two clips, so the fifth is the third pair's letter, and the first pair has
    // long reached its place by then.
    EXPECT_FLOAT_EQ(c->finalLeftList[0]->Position().x, -2.0f);
    EXPECT_FLOAT_EQ(c->finalRightList[0]->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(c->finalRightList[0]->Position().y, c->finalLeftList[0]->Position().y);

    std::vector<PlayRecord> heard;
    ASSERT_TRUE(Game().AdvanceUntil(
        [&] {
            // The condition is tested again and again while time advances, so the list is rebuilt
            // each time; otherwise every clip would be collected many times over. Starting after
            // 2.1 seconds leaves out the word of the last join.
            heard.clear();
            for (const PlayRecord& r : Game().Plays())
                if (r.source == "Main Camera" && r.time > done + 2.1) heard.push_back(r);
            return DataFeed::matchingList.size() != pool;
        },
        10.0));
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].path, expected[i]);
    // Each clip waits for the one before it; the reload follows the last word.
    auto length = [&](const std::string& path) { return GetWorld().GetResources().Clip(path)->length; };
    // A clip may start no earlier than the start of the one before plus its length. The tiny slack
    // only absorbs rounding.
    for (size_t i = 1; i < heard.size(); ++i)
        EXPECT_GE(heard[i].time + 1e-9, heard[i - 1].time + length(heard[i - 1].path));
    EXPECT_NEAR(Game().Now(), heard.back().time + length(heard.back().path), 2.5 / 60);
    // The active scene keeps its name, so it is the changed pool size above that shows the reload.
    EXPECT_EQ(GetWorld().Scenes().ActiveName(), FreeLine::kScene);
}

TEST_F(MatchingControllerFreeLineTest, NextButtonStartsANewBoardDuringThePresentation) {
    OpenBoard();
    JoinAllPairs();
    // The button appears at 2.2 seconds, so at 2.3 it can be tapped while the presentation is
    // still running.
    Game().Advance(2.3);
    size_t pool = DataFeed::matchingList.size();
    GameObject* next = Game().Find("NextButton");
    ASSERT_NE(next, nullptr);
    Game().Tap(next);
    // A drop of exactly three means that one board was dealt, and that the pool was not refilled
    // on the way.
    EXPECT_EQ(DataFeed::matchingList.size(), pool - 3);
    // The controller is fetched anew, because the one from before the tap belongs to the finished
    // board.
    EXPECT_FALSE(Board()->gameEnded);
}

TEST_F(MatchingControllerFreeLineTest, EverySlotKnowsItsSideAndNumberFromItsName) {
    OpenBoard();
    MatchingControllerFreeLine* c = Board();
    for (size_t i = 0; i < 3; ++i) {
        auto* left = c->leftObjects[i]->GetComponent<MatchingObjectScript>();
        auto* right = c->rightObjects[i]->GetComponent<MatchingObjectScript>();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(left->controller, c);
        EXPECT_TRUE(left->isLeftObject);
        EXPECT_FALSE(right->isLeftObject);
        // Slot numbers start at 1 on both sides, so index - 1 is the slot's place in its list.
        EXPECT_EQ(left->index, int(i) + 1);
        EXPECT_EQ(right->index, int(i) + 1);
    }
}

}  // namespace
}  // namespace lg
