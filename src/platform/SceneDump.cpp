#include "platform/SceneDump.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Graphic.h"
#include "platform/OutputFile.h"
#include "platform/Scenes.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace lg {
namespace {

using json = nlohmann::ordered_json;

// Four decimals keep the dump readable and free of float noise (0.3 rather than 0.30000001192092896).
double Round(double v) {
    double r = std::round(v * 10000.0) / 10000.0;
    return r == 0.0 ? 0.0 : r;
}

template <int N>
json Array(const glm::vec<N, float>& v) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(Round(v[i]));
    return a;
}

// The screen rectangle of a hit area: its world box seen by the camera.
glm::vec4 ColliderRect(const BoxCollider& box, const Camera& camera) {
    glm::vec3 min, max;
    box.WorldBounds(min, max);
    glm::vec2 a = camera.WorldToScreen(min), b = camera.WorldToScreen(max);
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return glm::vec4(lo, hi - lo);
}

json Entry(const GameObject& o, const Camera* camera) {
    json e;
    e["path"] = o.Path();
    e["name"] = o.name;
    e["active"] = o.ActiveInHierarchy();
    e["position"] = Array(o.Position());
    e["scale"] = Array(o.LossyScale());
    e["rotation"] = Round(o.AngleZ());

    Graphic* graphic = o.GetComponent<Graphic>();
    json screen = nullptr;
    if (camera) {
        glm::vec4 rect;
        if (graphic && graphic->ScreenRect(*camera, rect)) {
            screen = Array(rect);
        } else if (BoxCollider* box = o.GetComponent<BoxCollider>()) {
            screen = Array(ColliderRect(*box, *camera));
        }
    }
    e["screen"] = screen;

    auto* sprite = o.GetComponent<SpriteRenderer>();
    e["sprite"] = sprite && sprite->sprite ? json(sprite->sprite->name) : json(nullptr);
    auto* text = o.GetComponent<Text>();
    e["text"] = text ? json(text->text) : json(nullptr);
    e["tint"] = graphic ? Array(graphic->color) : json(nullptr);
    e["order"] = graphic ? graphic->order : 0;
    return e;
}

}  // namespace

std::string DumpScene(World& world) {
    const Camera* camera = Camera::Main();
    json head;
    head["scene"] = world.Scenes().ActiveName();
    head["time"] = std::round(TicksToSeconds(world.NowTicks()) * 1000.0) / 1000.0;
    // One object a line: easy to read, to grep and to compare between runs. Text that is not valid UTF-8 is
    // written with replacement characters rather than failing the dump.
    auto compact = [](const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); };
    std::string out = compact(head);
    out.pop_back();
    out += ",\"objects\":[";
    bool first = true;
    for (const GameObject* o : world.Traverse(false)) {
        out += first ? "\n " : ",\n ";
        out += compact(Entry(*o, camera));
        first = false;
    }
    out += "\n]}\n";
    return out;
}

bool WriteSceneDump(World& world, const std::string& file) {
    std::string why;
    return WriteWholeFile(file, DumpScene(world), why);
}

}  // namespace lg
