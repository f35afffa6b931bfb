/*
 * Finds pictures and sounds under the content root, loads them on first request and answers later
 * requests from a cache keyed by path. Shared ownership decides how long an asset stays: a use
 * count of 1 means the cache alone holds it, so it can be dropped. Prefetch fills the same cache
 * before a scene is built and keeps its own references until they are let go. Separately, the
 * pictures of a scene's first frame are remembered by scene and screen size, so that they can be
 * prepared on its next load.
 */
#include "platform/Resources.h"

#include <filesystem>

#include "platform/AssetInfo.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace lg {

// A path ending in a slash gives an empty name.
std::string AssetName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The endings are tried in order and the first file found wins, so b/ball.png hides b/ball.svg.
// Any ".." is refused, even inside a name such as "a..b".
std::string Resources::FindFile(const std::string& path, std::initializer_list<const char*> endings) const {
    // Paths come from the game's own tables; still, nothing may climb out of the content root.
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return {};
    for (const char* ending : endings) {
        std::string file = root + "/" + path + ending;
        // With an error code, a failing file system query counts as not found instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

// Tells only that a file exists, without loading or logging; Sprite can still give a placeholder
// if the file turns out unreadable.
bool Resources::HasSprite(const std::string& path) const {
    return !FindFile(path, {".png", ".svg"}).empty();
}
bool Resources::HasClip(const std::string& path) const {
    return !FindFile(path, {".wav", ".ogg"}).empty();
}

SpriteRef Resources::Sprite(const std::string& path) {
    // Placeholders are cached as well, so a file added later is not noticed until the entry has
    // been dropped.
    if (auto it = sprites.find(path); it != sprites.end()) return it->second;
    auto sprite = std::make_shared<lg::Sprite>();
    sprite->path = path;
    sprite->name = AssetName(path);
    sprite->file = FindFile(path, {".png", ".svg"});
    if (sprite->file.empty()) {
        // The set of reported paths is not cleared with the cache, so a picture missing in several
        // scenes is logged once.
        if (reported.insert(path).second) Log::Write("Missing picture: " + path);
        sprite->pixels = {100, 100};
    } else if (std::string problem = PictureProblem(sprite->file, sprite->pixels); !problem.empty()) {
        // Checked before anything decodes it: a picture too large to draw would take gigabytes.
        if (reported.insert(path).second)
            Log::Write("Unreadable picture: " + sprite->file + " (" + problem + ")");
        sprite->file.clear();
        sprite->pixels = {100, 100};
    } else {
        if (Renderer* r = world.GetRenderer()) {
            // The renderer gets a copy of the size, so a result of zero cannot replace the size
            // already stored in the sprite.
            glm::ivec2 pixels = sprite->pixels;
            sprite->texture = r->LoadTexture(sprite->file, pixels);
            if (!sprite->texture && reported.insert(path).second)
                Log::Write("Unreadable picture: " + sprite->file);
            if (pixels.x > 0 && pixels.y > 0) sprite->pixels = pixels;
        }
    }
    sprites[path] = sprite;
    return sprite;
}

ClipRef Resources::Clip(const std::string& path) {
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = AssetName(path);
    clip->file = FindFile(path, {".wav", ".ogg"});
    if (clip->file.empty()) {
        if (reported.insert(path).second) Log::Write("Missing sound: " + path);
    } else if (std::string problem = ClipProblem(clip->file, clip->length); !problem.empty()) {
        // Checked before anything decodes it; a silent clip of length 0 takes its place.
        if (reported.insert(path).second)
            Log::Write("Unreadable sound: " + clip->file + " (" + problem + ")");
        clip->file.clear();
        clip->length = 0.0;
    } else {
        if (AudioOut* out = world.GetAudioOut()) {
            // A copy again: a length of 0 from the mixer leaves the clip's earlier length in
            // place.
            double length = clip->length;
            clip->sound = out->LoadSound(clip->file, length);
            if (!clip->sound && reported.insert(path).second)
                Log::Write("Unreadable sound: " + clip->file + " (the mixer cannot decode it)");
            if (length > 0) clip->length = length;
        }
    }
    clips[path] = clip;
    return clip;
}

// Does nothing without a renderer. A path not yet cached is checked before Sprite is called, since
// Sprite would log the problem and cache a placeholder.
void Resources::Prefetch(const std::string& path, const DrawnSizes& sizes) {
    Renderer* renderer = world.GetRenderer();
    if (!renderer) return;
    if (!sprites.count(path)) {
        std::string file = FindFile(path, {".png", ".svg"});
        glm::ivec2 pixels{0};
        if (file.empty() || !PictureProblem(file, pixels).empty()) return;
    }
    SpriteRef sprite = Sprite(path);
    if (sizes)
        for (glm::vec2 size : sizes(*sprite)) renderer->Prepare(*sprite, size);
    // This extra reference raises the use count above 1, which keeps the picture cached until the
    // list is cleared.
    prefetched.push_back(std::move(sprite));
}

void Resources::LetGoPrefetched() {
    std::vector<SpriteRef> held = std::move(prefetched);
    prefetched.clear();
    for (SpriteRef& sprite : held) {
        auto it = sprites.find(sprite->path);
        // Dropped before the count is read, or the count could never be 1. A picture prefetched
        // twice and held by nothing else goes from 3 to 2, then to 1 on the second pass, and is
        // erased there. The lookup comes earlier because it needs the sprite's path.
        sprite.reset();
        if (it != sprites.end() && it->second.use_count() == 1) sprites.erase(it);
    }
}

void Resources::RememberFirstFrame(const std::string& scene, glm::ivec2 screen,
                                   std::vector<MadePicture> made) {
    // An empty list removes the old record, so the next load does not prepare pictures from an
    // earlier one.
    if (made.empty()) {
        firstFrames.erase(scene);
        return;
    }
    firstFrames[scene] = {screen, std::move(made)};
}

// The pointer leads into firstFrames and is good only until that scene's record is replaced or
// erased. A record for another screen size counts as none.
const std::vector<MadePicture>* Resources::Remembered(const std::string& scene, glm::ivec2 screen) const {
    auto it = firstFrames.find(scene);
    return it == firstFrames.end() || it->second.screen != screen ? nullptr : &it->second.made;
}

std::vector<MadePicture> Resources::RememberedFirstFrame(const std::string& scene, glm::ivec2 screen) const {
    const std::vector<MadePicture>* made = Remembered(scene, screen);
    return made ? *made : std::vector<MadePicture>{};
}

// Meant to run after the scene is built: until its objects hold their sprites, the use count test
// below skips them.
void Resources::PrefetchRemembered(const std::string& scene, glm::ivec2 screen) {
    Renderer* renderer = world.GetRenderer();
    const std::vector<MadePicture>* made = Remembered(scene, screen);
    if (!renderer || !made) return;
    for (const MadePicture& picture : *made) {
        // Only what the scene holds: the cache alone holding it means this load does not draw it.
        auto held = sprites.find(picture.path);
        if (held != sprites.end() && held->second.use_count() > 1)
            renderer->Prepare(*held->second, glm::vec2(picture.size));
    }
}

void Resources::ReleaseUnused() {
    // Cleared first, so that pictures held only for a load fall to a count of 1 and go in the next
    // step.
    prefetched.clear();
    std::erase_if(sprites, [](auto& entry) { return entry.second.use_count() == 1; });
    std::erase_if(clips, [](auto& entry) { return entry.second.use_count() == 1; });
}

SpriteRef Resources::LoadSprite(const std::string& path) {
    return World::Current().GetResources().Sprite(path);
}
ClipRef Resources::LoadClip(const std::string& path) {
    return World::Current().GetResources().Clip(path);
}

}  // namespace lg
