#pragma once
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace lg {

// What a frame drew, one entry per draw call, for tests: the kind, the sprite or text, where and in which
// colour.
struct DrawRecord {
    enum class Kind { Sprite, Text, Line, Screen };
    Kind kind = Kind::Sprite;
    std::string what;  // sprite name, text, or empty
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
};

// The headless renderer: no window and no pixels; it keeps the draw calls of the last frame.
class RecordingRenderer : public Renderer {
  public:
    explicit RecordingRenderer(glm::ivec2 size = {1280, 720}) : size(size) {}

    glm::ivec2 Size() const override { return size; }
    void Resize(glm::ivec2 newSize) { size = newSize; }
    std::shared_ptr<TextureData> LoadTexture(const std::string& file, glm::ivec2& pixels) override;
    void Begin(const glm::vec4& clear) override;
    void Draw(const SpriteDraw& draw) override;
    void Draw(const TextDraw& draw) override;
    void Draw(const LineDraw& draw) override;
    void Draw(const ScreenDraw& draw) override;
    void End() override;
    bool SaveScreenshot(const std::string&) override { return false; }

    // The draw calls of the last finished frame, in the order they were made.
    const std::vector<DrawRecord>& LastFrame() const { return last; }

  private:
    glm::ivec2 size;
    std::vector<DrawRecord> current;
    std::vector<DrawRecord> last;
};

}  // namespace lg
