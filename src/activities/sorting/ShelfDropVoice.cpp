/*
 * Polls the pictures for a switched-off hit area, which it takes as the sign of a right drop, and
 * remembers their ids so that a word is spoken once.
 */
#include "activities/sorting/ShelfDropVoice.h"

#include "activities/sorting/SortingController.h"
#include "data/AssetPath.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace lg {

void ShelfDropVoice::Update() {
    if (!controller || !audioSource) return;
    for (GameObject* picture : controller->targetObjetcs) {
        if (!picture || sorted.count(picture->Id())) continue;
        auto* hits = picture->GetComponent<BoxCollider>();
        if (!hits || hits->Enabled()) continue;
        // Noted before the sprite check, so a picture without a sprite is passed over from then
        // on.
        sorted.insert(picture->Id());
        auto* sprite = picture->GetComponent<SpriteRenderer>();
        if (!sprite || sprite->SpriteName().empty()) continue;
        audioSource->PlayOneShot(chime, 0.6f);
        audioSource->PlayOneShot(Resources::LoadClip(AssetPath::Spoken(sprite->SpriteName())));
    }
}

}  // namespace lg
