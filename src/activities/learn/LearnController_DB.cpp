/*
 * Presents one letter with three pictures and lets the child tap them. Awake loads the letter, its
 * words and its clips and starts the introduction; Start records the resting layout that the later
 * movements return to. A tap on a picture runs two routines side by side: ZoomInActions moves the
 * picture, while PlayPhonicAndObjectSound speaks and finally starts the way back. Both find the
 * picture through objId, which must not change meanwhile, so isAnimating turns further taps away
 * until the way back has ended.
 */
#include "activities/learn/LearnController_DB.h"

#include <cctype>
#include <cmath>

#include "data/AssetPath.h"
#include "data/Column.h"
#include "data/DAL.h"
#include "data/LetterCase.h"
#include "platform/Camera.h"
#include "platform/Graphic.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "shell/Fading.h"

namespace lg {
namespace {

// The cast keeps the argument in the range toupper accepts; a negative char would be undefined.
std::string Upper(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Red(const std::string& text) {
    return "<color='red'>" + text + "</color>";
}

// The word with its letter in red. Every word starts with its letter except "box", which ends with x.
std::string CaptionOf(const std::string& word, const std::string& letter) {
    // For "box" and "x" this gives b in the shown case, a small o and a red x.
    if (word == "box") return InShownCase(word.substr(0, 1)) + Lower(word.substr(1, 1)) + Red(Lower(letter));
    // Cuts one character off the word, so the letter must be a single character: "apple" with "a"
    // gives a red a followed by "pple".
    return Red(InShownCase(letter)) + word.substr(1);
}

void SetOverlayAlpha(GameObject* overlay, float alpha) {
    if (auto* image = overlay->GetComponent<Graphic>()) image->SetAlpha(alpha);
}

}  // namespace

void LearnController_DB::Awake() {
    if (fadeObj)
        if (auto* fading = fadeObj->GetComponent<Fading>()) fading->SetEnabled(DataFeed::enableFading);
    LoadScene();
}

void LearnController_DB::LoadScene() {
    // White is the last colour and is left out: a white letter would vanish against the sky.
    int r = Random::Range(0, static_cast<int>(DataFeed::colors.size()) - 1);
    currentColor = DataFeed::colors[static_cast<size_t>(r)];

    // The same index picks the letter here and filters the words below, so the two belong
    // together.
    letter = DataFeed::PHONIC_LETTERS[static_cast<size_t>(DataFeed::phonicLetterIndex)];
    gameObject->name = letter;

    phonicImages = DAL::getData_ssr(ColumnName(Column::PhonicLetterIndex) + "=" +
                                    std::to_string(DataFeed::phonicLetterIndex));
    // The introduction reads the first three entries, so the query has to give at least three
    // words. If it gives more, this shuffle decides which three are shown.
    RandomizeObjects(phonicImages);

    // The big letter reads capital then small whatever the case setting: the child sees both shapes.
    learnObject->localScale = glm::vec3(0.0f);
    auto* letterText = learnObject->GetComponent<Text>();
    letterText->text = Upper(letter) + letter;
    letterText->color = currentColor;

    phonicSound = Resources::LoadClip(AssetPath::Spoken(letter));
    alphabet = Resources::LoadClip(AssetPath::LetterName(letter));

    // The routine uses the audio source, scale and position that Start stores. Its opening wait of
    // 0.4 seconds comes before it touches them.
    StartRoutine(EnableColorObjectsRoutine());

    learnObject->name = letter;
    learnObject->SetActive(true);
}

void LearnController_DB::Start() {
    // The scale has to be read before the loop below sets the pictures to zero; each picture later
    // grows back to this value.
    learnObjScale = learnObjects[0]->localScale;
    colorObjPos = learnObject->Position();
    for (size_t i = 0; i < 3; ++i) {
        restingPicturePositions[i] = learnObjects[i]->Position();
        restingTextPositions[i] = learnObjectsText[i]->gameObject->Position();
        learnObjects[i]->localScale = glm::vec3(0.0f);
        learnObjectsText[i]->gameObject->localScale = glm::vec3(0.0f);
    }
    // Both buttons stay hidden until the introduction ends with EnableButtons.
    nextButton->SetActive(false);
    prevButton->SetActive(false);
    audioSource = Camera::Main()->gameObject->GetComponent<AudioSource>();
    dummyObjectZoomPosition = dummyObject->Position();
    dummyPhonicPosition = dummyPhonic->Position();
    // The text itself stays hidden; its object only marks where a zoomed caption goes.
    objectName->SetEnabled(false);
}

// Shuffles in place by drawing from a copy and removing what was drawn, so each word appears as
// often as before.
void LearnController_DB::RandomizeObjects(std::vector<std::string>& objects) {
    std::vector<std::string> pool = objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        int r = Random::Range(0, static_cast<int>(pool.size()));
        objects[i] = pool[static_cast<size_t>(r)];
        pool.erase(pool.begin() + r);
    }
}

void LearnController_DB::EnableButtons() {
    nextButton->SetActive(true);
    prevButton->SetActive(true);
}

Routine LearnController_DB::EnableColorObjectsRoutine() {
    co_await Wait(0.4);
    ScaleTo(learnObject, glm::vec3(0.55f), 1.0);
    audioSource->clip = phonicSound;
    audioSource->Play();
    co_await Wait(phonicSound->length);

    // The pictures grow out of the letter and fly to their places one second apart, each saying its word.
    for (int i = 0; i < 3; ++i) {
        size_t k = static_cast<size_t>(i);
        const std::string& word = phonicImages[k];
        GameObject* picture = learnObjects[k];
        picture->name = word;
        picture->GetComponent<SpriteRenderer>()->sprite =
            Resources::LoadSprite(AssetPath::Picture(letter, word));
        learnObjectsText[k]->text = CaptionOf(word, letter);
        objectSounds[k] = Resources::LoadClip(AssetPath::Spoken(word));

        // The flight takes two seconds but the loop moves on after one, so two pictures can be in
        // the air at once, and the last still has a second to fly when the loop ends.
        MoveFrom(picture, colorObjPos, 2.0);
        ScaleTo(picture, learnObjScale, 1.0);
        ScaleTo(learnObjectsText[k]->gameObject, glm::vec3(0.5f), 1.0);
        audioSource->PlayOneShot(objectSounds[k]);
        co_await Wait(1.0);
    }

    isAnimating = false;
    // The letter's one-second growth is over by now, so this stores its settled size of 0.55 for
    // the zoom to return to.
    alphabetScale = learnObject->localScale;
    alphabetPosition = learnObject->Position();
    EnableButtons();
}

// Refuses a tap while the source is playing or something moves. objId is set before the routines
// start because both read it.
void LearnController_DB::PlayOnClick(int j) {
    if (audioSource->IsPlaying() || isAnimating) return;
    objId = j;
    StartRoutine(PlayPhonicAndObjectSound());
    StartRoutine(ZoomInActions());
    isAnimating = true;
}

Routine LearnController_DB::ZoomInActions() {
    GameObject* picture = learnObjects[static_cast<size_t>(objId)];
    GameObject* caption = learnObjectsText[static_cast<size_t>(objId)]->gameObject;
    // The way back uses the places stored by Start, not the present position, because the last
    // picture may still be flying in when it is tapped.
    currenObjectPosition = restingPicturePositions[static_cast<size_t>(objId)];
    currenTextPosition = restingTextPositions[static_cast<size_t>(objId)];

    // The overlay goes over every other element of the screen, and the picture, the letter and the caption
    // over the overlay.
    fadeImage->SetActive(true);
    fadeImage->SetSiblingIndex(14);
    picture->SetSiblingIndex(15);
    learnObject->SetSiblingIndex(16);
    caption->SetSiblingIndex(17);

    MoveTo(picture, dummyObjectZoomPosition, 0.5);
    ScaleTo(picture, learnObjScale * 1.7f, 0.5);
    MoveTo(caption, objectName->gameObject->Position(), 0.5);
    ScaleTo(caption, glm::vec3(0.75f), 0.4);
    MoveTo(learnObject, dummyPhonicPosition, 0.5);
    ScaleTo(learnObject, alphabetScale * 1.1f, 0.5);

    // Eleven steps of 0.03 seconds take about 0.33 seconds and bring the overlay from clear to
    // opaque. With the 0.2 seconds after them the half-second moves are over.
    for (int step = 0; step <= 10; ++step) {
        SetOverlayAlpha(fadeImage, 0.1f * static_cast<float>(step));
        co_await Wait(0.03);
    }
    co_await Wait(0.2);

    // Read after the zoom has settled, so this is 1.7 times the resting scale. The hop and the
    // zoom animation return to it.
    currenObjectScale = picture->localScale;
    objectName->SetEnabled(false);
    StartRoutine(ObjectAnimate());
    co_await Wait(1.0);
    ObjectRandomAnimation();
}

// Sets the length of the whole zoom: 0.6 seconds, the phonic clip, then 1.8 seconds for the word.
// With a half-second phonic clip the way back starts after 2.9 seconds.
Routine LearnController_DB::PlayPhonicAndObjectSound() {
    co_await Wait(0.6);
    if (audioSource->IsPlaying()) {
        // Something else is speaking on the narration source: stay quiet rather than talk over it, but keep
        // the timeline of the narration so that the zoomed picture still goes back and taps work again.
        co_await Wait(phonicSound->length);
        co_await Wait(1.8);
        StartRoutine(DisableFadingScreenRoutine());
        co_return;
    }
    audioSource->clip = phonicSound;
    audioSource->Play();
    co_await Wait(phonicSound->length);
    audioSource->clip = objectSounds[static_cast<size_t>(objId)];
    audioSource->Play();
    co_await Wait(1.8);
    StartRoutine(DisableFadingScreenRoutine());
}

// Undoes ZoomInActions using the positions it stored, while the overlay goes from opaque to clear.
Routine LearnController_DB::DisableFadingScreenRoutine() {
    GameObject* picture = learnObjects[static_cast<size_t>(objId)];
    GameObject* caption = learnObjectsText[static_cast<size_t>(objId)]->gameObject;
    MoveTo(picture, currenObjectPosition, 0.4);
    ScaleTo(picture, learnObjScale, 0.4);
    MoveTo(caption, currenTextPosition, 0.4);
    ScaleTo(caption, glm::vec3(0.5f), 0.4);
    MoveTo(learnObject, alphabetPosition, 0.4);
    ScaleTo(learnObject, alphabetScale, 0.4);
    objectName->SetEnabled(false);

    for (int step = 0; step <= 10; ++step) {
        SetOverlayAlpha(fadeImage, 1.0f - 0.1f * static_cast<float>(step));
        co_await Wait(0.03);
    }

    fadeImage->SetActive(false);
    picture->SetSiblingIndex(12);
    caption->SetSiblingIndex(13);
    // Taps open again here. ObjectAnimate sets the flag and leaves it set, so a zoom depends on
    // this line to release it.
    isAnimating = false;
}

Routine LearnController_DB::ObjectAnimate() {
    isAnimating = true;
    GameObject* picture = learnObjects[static_cast<size_t>(objId)];
    glm::vec3 scale = currenObjectScale;
    glm::vec3 pos = picture->Position();
    float timeFactor = 3.5f;
    float time = 1.0f;
    // A little hop with a stretch, thirteen times a twentieth of a second.
    float hop = CanvasLength(glm::vec3(0.0f, 8.0f, 0.0f)).y;
    // The time left falls by 0.08 a pass: 0.04 remains after twelve passes and the thirteenth ends
    // the loop, after about 0.65 seconds.
    do {
        // The phase comes from the running clock, so the hop can begin at any height. The value
        // stays between 0 and 1, which limits the stretch to 0.125.
        float s = std::abs(std::sin(static_cast<float>(Time::Now()) * timeFactor));
        picture->localScale = glm::vec3(scale.x, scale.y + 0.125f * s, scale.z);
        picture->SetPosition(glm::vec3(picture->Position().x, pos.y + hop * s, pos.z));
        time -= 0.08f;
        co_await Wait(0.05);
    } while (time > 0.0f);
    // The loop can stop in mid-hop, so the picture is eased back to where it began. Together that
    // is about 0.95 seconds, just inside the second ZoomInActions waits before the next animation.
    ScaleTo(picture, scale, 0.3);
    MoveTo(picture, pos, 0.3);
}

void LearnController_DB::ObjectRandomAnimation() {
    // Range gives 1 to 5 here, so each animation has one chance in five and the default case
    // stands for 5.
    switch (Random::Range(1, 6)) {
        case 1:
            StartRoutine(ObjectZoom());
            break;
        case 2:
            ObjectRotate(1.0f);
            break;
        case 3:
            ObjectRotate(-1.0f);
            break;
        case 4:
            ObjectShake();
            break;
        default:
            StartRoutine(ObjectAnimate());
            break;
    }
}

// The wait matches the half-second growth, so shrinking starts as it ends.
Routine LearnController_DB::ObjectZoom() {
    ZoomOut();
    co_await Wait(0.5);
    ZoomIn();
}

// Despite the name this enlarges the picture: from 1.7 times the resting scale to 2.04 times.
// ZoomIn brings it back.
void LearnController_DB::ZoomOut() {
    ScaleTo(learnObjects[static_cast<size_t>(objId)], currenObjectScale * 1.2f, 0.5).Ease(Ease::InElastic);
}

void LearnController_DB::ZoomIn() {
    ScaleTo(learnObjects[static_cast<size_t>(objId)], currenObjectScale, 0.5).Ease(Ease::OutElastic);
}

// Range gives 1 or 2, so about half of the turns are elastic. A full 360 degrees leaves the
// picture upright again.
void LearnController_DB::ObjectRotate(float rotateDir) {
    int r = Random::Range(1, 3);
    TweenHandle turn = RotateBy(learnObjects[static_cast<size_t>(objId)], 360.0f * rotateDir, 1.0);
    if (r == 2) turn.Ease(Ease::OutElastic);
}

void LearnController_DB::ObjectShake() {
    ShakePosition(learnObjects[static_cast<size_t>(objId)], CanvasLength(glm::vec3(7.0f, 7.0f, 0.0f)), 1.0);
}

// The letter still zooms when the source is busy; only its name is left unsaid.
void LearnController_DB::PlayPhonicName() {
    if (isAnimating) return;
    if (!audioSource->IsPlaying()) audioSource->PlayOneShot(alphabet);
    StartRoutine(PhonicLetterZoom());
}

Routine LearnController_DB::PhonicLetterZoom() {
    isAnimating = true;
    // Remembered before the growth, because the return starts at 0.7 seconds, when the 0.8-second
    // growth has not finished.
    glm::vec3 currentScale = learnObject->localScale;
    ScaleTo(learnObject, currentScale * 1.4f, 0.8).Ease(Ease::InElastic);
    co_await Wait(0.7);
    ScaleTo(learnObject, currentScale, 0.8).Ease(Ease::OutElastic);
    // Taps open again as the return ends, about 1.5 seconds after the start.
    Invoke("EnableIsAnimating", 0.8, [this] { EnableIsAnimating(); });
}

void LearnController_DB::EnableIsAnimating() {
    isAnimating = false;
}

// Turns a length in canvas units into world units, so hops and shakes keep their proportion to the
// canvas. At a canvas scale of 0.5 a hop of 8 becomes 4; without a parent the amount is used as it
// is.
glm::vec3 LearnController_DB::CanvasLength(glm::vec3 amount) const {
    GameObject* canvas = learnObjects[0]->Parent();
    return canvas ? amount * canvas->LossyScale() : amount;
}

}  // namespace lg
