/*
 * Turns draw calls into plain records. Begin empties the list being built, each Draw appends to it
 * and End makes it the finished one, so LastFrame shows a whole frame even while the next is being
 * drawn.
 */
#include "platform/headless/RecordingRenderer.h"

#include "platform/AssetInfo.h"

namespace lg {

std::shared_ptr<TextureData> RecordingRenderer::LoadTexture(const std::string& file, glm::ivec2& pixels) {
    // The loader has read the size already; read it only when it could not.
    if ((pixels.x <= 0 || pixels.y <= 0) && !ReadImageSize(file, pixels)) return nullptr;
    // An empty texture stands for a loaded one; null is left to mean that the size could not be
    // read.
    return std::make_shared<TextureData>();
}

void RecordingRenderer::Begin(const glm::vec4&) {
    current.clear();
}

void RecordingRenderer::Draw(const SpriteDraw& d) {
    current.push_back({DrawRecord::Kind::Sprite, d.sprite ? d.sprite->name : "", d.center, d.size, d.color});
}

void RecordingRenderer::Draw(const TextDraw& d) {
    current.push_back({DrawRecord::Kind::Text, d.text, d.center, d.size, d.color});
}

void RecordingRenderer::Draw(const LineDraw& d) {
    // A line is recorded by its first point and start colour only.
    glm::vec2 c = d.points.empty() ? glm::vec2(0.0f) : d.points.front();
    current.push_back({DrawRecord::Kind::Line, "", c, glm::vec2(0.0f), d.startColor});
}

void RecordingRenderer::Draw(const ScreenDraw& d) {
    // The rectangle is corner and size, the record centre and size: (10, 20, 100, 40) gives centre
    // (60, 40).
    current.push_back({DrawRecord::Kind::Screen, d.sprite ? d.sprite->name : "",
                       glm::vec2(d.rect.x + d.rect.z / 2, d.rect.y + d.rect.w / 2),
                       glm::vec2(d.rect.z, d.rect.w), d.color});
}

void RecordingRenderer::End() {
    last.swap(current);
}

}  // namespace lg
