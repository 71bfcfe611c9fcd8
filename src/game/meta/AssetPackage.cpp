/*
 * Turns asset packages, object templates and data assets into bytes or JSON and back. A package is
 * a binary list of named entries; ReadEntries walks it for both ReadAssetPackage and the
 * AssetPackage constructor. LoadAsset then decodes one entry on demand: a template goes through
 * SceneObjectFromTemplateText, a data asset through ParseAssetJson and DecodeDataAsset, and the
 * outcome is cached in loaded_ even when it failed. Writers and readers share key names and
 * enumeration lists, so a field changed in one must change in the other. Extra decoders must be
 * registered before assets of their types are loaded.
 */
#include "game/meta/AssetPackage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

#include "game/base/EnumNames.h"
#include "game/base/GameEnumConvert.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/json/Document.h"
#include "game/meta/ComponentRegistry.h"
#include "game/base/json/ParseNlohmann.h"
#include "game/meta/FontService.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/BoneFollower.h"
#include "platform/engine/Effects.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/MeshCopier.h"
#include "platform/engine/Renderers.h"
#include "platform/engine/Skeleton.h"
#include "platform/engine/UIControls.h"

namespace Meta {

using nlohmann::json;

namespace {

// Four raw characters without a terminating zero, so a string made from them must be given the
// length, as both the writer and ReadEntries do with sizeof.
constexpr char kMagic[4] = {'Z', 'R', 'A', 'P'};
// ReadEntries accepts exactly this number. Raising it makes packages written with the old number
// unreadable unless the check there is widened as well.
constexpr std::uint16_t kFormatVersion = 1;
// Sorting orders are 16-bit; font sizes above this draw nothing a screen can show.
constexpr std::int32_t kMinSortingOrder = -32768, kMaxSortingOrder = 32767;
constexpr std::int32_t kMaxFontSize = 1000;
// Points of one line renderer.
constexpr std::size_t kMaxLinePoints = 1024;

void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
// Writes the low byte first whatever the byte order of the machine: 0x1234 goes out as 34 12.
// Reader::Uint puts the bytes together in the same order.
void PutU16(std::string& out, std::uint16_t v) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads little-endian fields and fails on the first read past the end.
class Reader {
public:
    // Keeps a view and copies nothing, so the bytes must outlive the reader and the views it hands
    // out.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // Width is a byte count of 1, 2 or 4; more than 4 would shift past the 32-bit result. The
    // bytes 01 02 give 0x01 | 0x02 << 8 = 0x0201 = 513.
    std::uint32_t Uint(int width) {
        Need(static_cast<std::size_t>(width));
        std::uint32_t v = 0;
        // The step through unsigned char matters where char is signed: a byte 0xFF would otherwise
        // widen to -1 and set the high bits of the result too.
        for (int i = 0; i < width; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += static_cast<std::size_t>(width);
        return v;
    }
    // An owning copy, for names and types that must outlive the package bytes.
    std::string Bytes(std::size_t n) { return std::string(View(n)); }
    // Moves on by n bytes and returns them without copying. The length is checked first, so a
    // failed read leaves the position where it was.
    std::string_view View(std::size_t n) {
        Need(n);
        const std::string_view s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    // The position never passes the end, so the subtraction cannot wrap, while at_ + n could for a
    // huge n. With 10 bytes, position 8 and n = 4, two bytes are left and the read fails.
    void Need(std::size_t n) const {
        if (bytes_.size() - at_ < n) throw ZRException("Asset package is truncated");
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// Treats Bytes as the highest kind. An enumerator added after it is refused by both the writer and
// the reader until this bound moves.
bool KnownKind(std::uint8_t kind) { return kind <= static_cast<std::uint8_t>(PackageEntryKind::Bytes); }

// A value outside the enumeration is written as "Normal", so writing does not fail here.
// ParseUpdateMode is the strict side and throws on a name it does not know.
const char* UpdateModeName(Engine::AnimatorUpdateMode mode) {
    switch (mode) {
        case Engine::AnimatorUpdateMode::Normal: return "Normal";
        case Engine::AnimatorUpdateMode::AnimatePhysics: return "AnimatePhysics";
        case Engine::AnimatorUpdateMode::UnscaledTime: return "UnscaledTime";
    }
    return "Normal";
}

Engine::AnimatorUpdateMode ParseUpdateMode(const std::string& text) {
    if (text == "Normal") return Engine::AnimatorUpdateMode::Normal;
    if (text == "AnimatePhysics") return Engine::AnimatorUpdateMode::AnimatePhysics;
    if (text == "UnscaledTime") return Engine::AnimatorUpdateMode::UnscaledTime;
    throw ZRException("Unknown animator update mode: " + text);
}

// Declared ahead because ComponentToJson asks it first, while its definition stands next to
// AddVisualComponent, whose name lists it repeats.
bool VisualComponentToJson(const Engine::Component& c, json& out);

// A body's skeleton data as the document of a skeleton data asset ("Engine.SkeletonData").
json SkeletonDataToJson(const Engine::SkeletonData& d) {
    // The name is part of the document, so that AddComponentFromJson can give the decoded asset
    // this name instead of falling back to the name of the scene object.
    json out{{"name", d.name}};
    json animations = json::array();
    for (const auto& a : d.animations) {
        json events = json::array();
        for (const auto& e : a.events) events.push_back({{"name", e.name}, {"time", e.time}});
        animations.push_back({{"name", a.name}, {"duration", a.duration}, {"events", std::move(events)}});
    }
    json bones = json::array();
    for (const auto& b : d.bones)
        bones.push_back({{"name", b.name},
                         {"x", b.x},
                         {"y", b.y},
                         {"rotation", b.rotation},
                         {"scaleX", b.scaleX},
                         {"scaleY", b.scaleY}});
    json boxes = json::array();
    // Boxes are stored by centre and half extents: a box 4 wide and 2 high around (1, 3) becomes
    // center [1, 3] and halfExtents [2, 1].
    for (const auto& b : d.boxes)
        boxes.push_back(
            {{"name", b.name}, {"center", {b.centerX, b.centerY}}, {"halfExtents", {b.halfWidth, b.halfHeight}}});
    json skins = json::array();
    for (const auto& s : d.skins) skins.push_back({{"name", s.name}, {"entries", s.entries}});
    out["animations"] = std::move(animations);
    out["bones"] = std::move(bones);
    out["boxes"] = std::move(boxes);
    out["skins"] = std::move(skins);
    return out;
}

// Tries one type after another and returns at the first match. Since dynamic_cast also matches
// derived classes, a derived type must be tested before its base or it is written under the name
// of the base and loses its own fields. A type that no test knows throws, which stops the writing
// of the whole object tree.
json ComponentToJson(const Engine::Component& c) {
    // The visual types are asked first; the variable lives only in this if, and a false result
    // means that it was left untouched.
    if (json visual; VisualComponentToJson(c, visual)) return visual;
    if (auto* m = dynamic_cast<const Engine::ParticleSystemRenderer*>(&c))
        return {{"type", "ParticleSystemRenderer"},
                {"sortingLayer", m->sortingLayerName},
                {"sortingOrder", m->sortingOrder},
                {"material", m->sharedMaterial},
                {"sortingFudge", m->sortingFudge}};
    if (auto* r = dynamic_cast<const Engine::SpriteRenderer*>(&c))
        return {{"type", "SpriteRenderer"},
                {"sortingLayer", r->sortingLayerName},
                {"sortingOrder", r->sortingOrder},
                {"color", {r->color.r, r->color.g, r->color.b, r->color.a}}};
    if (auto* l = dynamic_cast<const Engine::LineRenderer*>(&c)) {
        json points = json::array();
        for (const Engine::Vector3& p : l->positions) points.push_back({p.x, p.y, p.z});
        return {{"type", "LineRenderer"},
                {"sortingLayer", l->sortingLayerName},
                {"sortingOrder", l->sortingOrder},
                {"material", l->sharedMaterial},
                {"positions", std::move(points)}};
    }
    if (auto* b = dynamic_cast<const Engine::BoneFollower*>(&c))
        return {{"type", "BoneFollower"}, {"boneName", b->boneName}};
    if (auto* m = dynamic_cast<const Engine::MeshRenderer*>(&c))
        return {{"type", "MeshRenderer"}, {"sortingLayer", m->sortingLayerName}, {"sortingOrder", m->sortingOrder},
                {"material", m->sharedMaterial}};
    if (auto* k = dynamic_cast<const Engine::MeshCopier*>(&c)) return {{"type", "MeshCopier"}, {"CopyOn", k->CopyOn}};
    if (auto* f = dynamic_cast<const Engine::MeshFilter*>(&c)) {
        json j = {{"type", "MeshFilter"}};
        // Just the name of the mesh is written, and the key is left out when there is no mesh. The
        // reader tells the two cases apart by whether the key is there.
        if (f->sharedMesh) j["mesh"] = f->sharedMesh->name;
        return j;
    }
    // The plain renderer is tested after the more specific renderers above. Moved up, it would
    // catch any of them that derives from Renderer and drop fields such as the material.
    if (auto* r = dynamic_cast<const Engine::Renderer*>(&c))
        return {{"type", "Renderer"}, {"sortingLayer", r->sortingLayerName}, {"sortingOrder", r->sortingOrder}};
    if (auto* a = dynamic_cast<const Engine::Animator*>(&c))
        return {{"type", "Animator"}, {"updateMode", UpdateModeName(a->updateMode)}};
    // Written under the same type name as the plain animator; the "controller" key is what makes
    // the reader choose ControllerAnimator. Without a controller the test does not match and the
    // component goes on to the tests below.
    if (auto* a = dynamic_cast<const Engine::ControllerAnimator*>(&c); a && a->controller())
        return {{"type", "Animator"}, {"updateMode", UpdateModeName(a->updateMode)}, {"controller", WriteAnimatorController(*a->controller())}};
    if (auto* p = dynamic_cast<const Engine::ParticleEffect*>(&c))
        return {{"type", "ParticleSystem"}, {"useUnscaledTime", p->useUnscaledTime}};
    if (auto* s = dynamic_cast<const Engine::SkeletonGraphic*>(&c)) {
        json out{{"type", "SkeletonGraphic"}, {"unscaledTime", s->unscaledTime}};
        if (s->skeletonData) out["skeletonData"] = SkeletonDataToJson(*s->skeletonData);
        // A skin name goes out only when the skeleton data really has that skin. A name the data
        // does not know is left out, and so is any skin of a body without data.
        if (s->skeletonData && !s->skin.name.empty() && s->skeletonData->FindSkin(s->skin.name) != nullptr)
            out["initialSkinName"] = s->skin.name;
        return out;
    }
    if (dynamic_cast<const Engine::WorldRendererComp*>(&c)) return {{"type", "WorldRendererComp"}};
    if (dynamic_cast<const Engine::NonUnscaledUIComponent*>(&c)) return {{"type", "UI.NonUnscaledUIComponent"}};
    // Types registered by other code come after the built-in tests. One without a write function
    // still gets a document, made of its type name alone.
    if (const ComponentType* registered = ComponentTypeOf(c)) {
        json j = {{"type", registered->name}};
        if (registered->write) registered->write(c, j);
        return j;
    }
    throw ZRException("A component of this type cannot be written to an asset package");
}

// Marked noreturn because the checkers below go straight on to convert the value after calling it;
// each fault must leave by the exception.
[[noreturn]] void FieldFault(const char* key, const std::string& what) {
    throw ZRException(std::string("Object template field ") + key + " " + what);
}

// A real-valued field: a finite number within the template limit, read as float only then.
float CheckedFloat(const json& v, const char* key) {
    if (!v.is_number()) FieldFault(key, "is not a number");
    // Checked as a double, because narrowing first could turn a value too large for float into
    // something the limit no longer describes. Whole numbers pass as well, so 3 and 3.0 are both
    // accepted, and a value equal to the limit is still in range.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > TemplateLimits::kMaxNumber) FieldFault(key, "is out of range: " + v.dump());
    return static_cast<float>(d);
}

// A whole-number field within [min, max].
std::int64_t CheckedInt(const json& v, const char* key, std::int64_t min, std::int64_t max) {
    // Goes by the JSON form of the number and not by its value: 3 passes, 3.0 is a floating-point
    // number and is refused.
    if (!v.is_number_integer()) FieldFault(key, "is not a whole number");
    // An unsigned value above the signed maximum would wrap when read as int64:
    // 18446744073709551615 would become -1 and could pass a range that includes -1. It is refused
    // before the conversion.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        FieldFault(key, "is out of range: " + v.dump());
    const auto i = v.get<std::int64_t>();
    if (i < min || i > max) FieldFault(key, "is out of range: " + v.dump());
    return i;
}

std::string CheckedString(const json& v, const char* key) {
    if (!v.is_string()) FieldFault(key, "is not a string");
    const auto& s = v.get_ref<const std::string&>();
    // The limit counts bytes and not characters, so text outside ASCII reaches it with fewer
    // characters. A text of exactly the limit passes.
    if (s.size() > TemplateLimits::kMaxTextBytes)
        FieldFault(key, "is longer than " + std::to_string(TemplateLimits::kMaxTextBytes) + " bytes");
    return s;
}

// A field of the given kind, or the fallback when it is missing. Numbers and texts are checked
// against the template limits before they are converted.
template <class T>
T Field(const json& j, const char* key, T fallback) {
    // In nlohmann, find on a value that is not an object returns end(), so such a value yields the
    // fallback and no fault. A key that is present with null is not missing: it goes to the type
    // check and fails.
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // The bool case must stand before the integral one, because bool is an integral type to the
    // compiler too and would otherwise be read as a number.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) FieldFault(key, "is not true or false");
        return it->get<bool>();
    } else if constexpr (std::is_same_v<T, float>) {
        return CheckedFloat(*it, key);
    } else if constexpr (std::is_integral_v<T>) {
        // The limits of T itself are the range, so the cast back to T cannot lose anything: for a
        // 16-bit signed field 32767 passes and 32768 throws.
        return static_cast<T>(CheckedInt(*it, key, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return CheckedString(*it, key);
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        if (!it->is_array()) FieldFault(key, "is not a list of strings");
        T out;
        for (const json& v : *it) out.push_back(CheckedString(v, key));
        return out;
    } else if constexpr (std::is_same_v<T, std::vector<float>>) {
        if (!it->is_array()) FieldFault(key, "is not a list of numbers");
        T out;
        for (const json& v : *it) out.push_back(CheckedFloat(v, key));
        return out;
    } else {
        // The condition depends on T, so it fails the build only when Field is used with a type
        // that has no branch above.
        static_assert(sizeof(T) == 0, "no checked reader for this field type");
    }
}

// A field that must be there.
template <class T>
T Need(const json& j, const char* key) {
    // Tests for an object first, so that a list or a number in place of the object gives the same
    // "is missing" fault. Field then finds the key, which means that the T{} given as its fallback
    // is never returned.
    if (!j.is_object() || !j.contains(key)) FieldFault(key, "is missing");
    return Field<T>(j, key, T{});
}

// A whole-number field within [min, max], or the fallback when it is missing.
std::int32_t RangedInt(const json& j, const char* key, std::int32_t fallback, std::int32_t min, std::int32_t max) {
    // Only a value from the document is checked; the fallback is returned as it is, so the caller
    // answers for its being in range. Both bounds are 32-bit, which makes the narrowing cast
    // exact.
    auto it = j.find(key);
    return it == j.end() ? fallback : static_cast<std::int32_t>(CheckedInt(*it, key, min, max));
}

// The visual model's components: [x, y] pairs, [r, g, b, a] colours, enumerations by name.
Engine::Vector2 Pair(const json& j, const char* key, Engine::Vector2 fallback) {
    // Looked up here to tell a missing key, which keeps the fallback, from an empty list, which
    // has the wrong length and throws.
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    const auto v = Field<std::vector<float>>(j, key, {});
    if (v.size() != 2) throw ZRException(std::string("Object template ") + key + " needs two numbers");
    return {v[0], v[1]};
}

// A list from the document has exactly count numbers, but the fallback is not measured. Callers
// index the result without a check, so the fallback they pass must itself be count long.
std::vector<float> Numbers(const json& j, const char* key, std::size_t count, std::vector<float> fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    auto v = Field<std::vector<float>>(j, key, {});
    if (v.size() != count) throw ZRException(std::string("Object template ") + key + " needs " + std::to_string(count) + " numbers");
    return v;
}

// The present colour is the fallback as a whole: a document gives all four numbers or none. [1, 0,
// 0] throws instead of keeping the old alpha.
Engine::Color ColorField(const json& j, Engine::Color fallback) {
    const auto v = Numbers(j, "color", 4, {fallback.r, fallback.g, fallback.b, fallback.a});
    return {v[0], v[1], v[2], v[3]};
}

// The position of the name in the list becomes the enumeration value, so a list must follow the
// enumerators in order, from 0 and without gaps. With the canvas modes below, "WorldSpace" is at
// index 2 and becomes the value 2. The comparison is case-sensitive, and an unknown name throws
// instead of taking the fallback.
template <class E, std::size_t N>
E NamedField(const json& j, const char* key, const char* const (&names)[N], E fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    const std::string name = CheckedString(*it, key);
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<E>(i);
    throw ZRException(std::string("Unknown ") + key + " in object template: " + name);
}

// The fields that Image, RawImage and Text have in common. A missing "enabled" means true, while
// colour and raycast target keep what the new component was built with.
void ReadGraphic(Engine::Graphic& g, const json& j) {
    g.enabled = Field<bool>(j, "enabled", true);
    g.color = ColorField(j, g.color);
    g.raycastTarget = Field<bool>(j, "raycastTarget", g.raycastTarget);
}

// Returns false before anything is added when the type is not one of its own, so the caller can go
// on to try other readers. On a match the component is added first and filled afterwards; a bad
// field then throws with the component already on the object, and the whole tree is given up.
// Where a field passes its own value as the fallback, the default comes from the component class.
bool AddVisualComponent(Engine::SceneObject& o, const std::string& type, const json& j) {
    if (type == "RectTransform") {
        auto& r = o.AddComponent<Engine::RectTransform>();
        r.anchorMin = Pair(j, "anchorMin", r.anchorMin);
        r.anchorMax = Pair(j, "anchorMax", r.anchorMax);
        r.pivot = Pair(j, "pivot", r.pivot);
        r.anchoredPosition = Pair(j, "anchoredPosition", r.anchoredPosition);
        r.sizeDelta = Pair(j, "sizeDelta", r.sizeDelta);
        r.localScale = Pair(j, "scale", r.localScale);
    } else if (type == "Canvas") {
        static const char* const modes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
        auto& c = o.AddComponent<Engine::Canvas>();
        c.enabled = Field<bool>(j, "enabled", true);
        c.renderMode = NamedField(j, "renderMode", modes, c.renderMode);
        // A missing order means 0 and an order outside 16 bits throws; it is not clamped.
        c.sortingOrder = RangedInt(j, "sortingOrder", 0, kMinSortingOrder, kMaxSortingOrder);
        c.overrideSorting = Field<bool>(j, "overrideSorting", false);
        c.worldScale = Field<float>(j, "worldScale", c.worldScale);
    } else if (type == "CanvasScaler") {
        static const char* const modes[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
        auto& c = o.AddComponent<Engine::CanvasScaler>();
        c.uiScaleMode = NamedField(j, "uiScaleMode", modes, c.uiScaleMode);
        c.scaleFactor = Field<float>(j, "scaleFactor", c.scaleFactor);
        c.referenceResolution = Pair(j, "referenceResolution", c.referenceResolution);
        c.matchWidthOrHeight = Field<float>(j, "matchWidthOrHeight", c.matchWidthOrHeight);
    } else if (type == "CanvasGroup") {
        auto& g = o.AddComponent<Engine::CanvasGroup>();
        g.alpha = Field<float>(j, "alpha", 1.0f);
        g.interactable = Field<bool>(j, "interactable", true);
        g.blocksRaycasts = Field<bool>(j, "blocksRaycasts", true);
        g.ignoreParentGroups = Field<bool>(j, "ignoreParentGroups", false);
    } else if (type == "Image") {
        static const char* const types[] = {"Simple", "Sliced", "Filled"};
        static const char* const methods[] = {"Horizontal", "Vertical"};
        auto& i = o.AddComponent<Engine::Image>();
        ReadGraphic(i, j);
        // The sprite made here is a description with name, size and borders. Without a name no
        // sprite is made, and "spriteSize" and "border" are then not even looked at.
        if (std::string spriteName = Field<std::string>(j, "sprite", ""); !spriteName.empty()) {
            Engine::Sprite sprite;
            sprite.name = std::move(spriteName);
            const auto size = Numbers(j, "spriteSize", 2, {0, 0});
            sprite.width = size[0];
            sprite.height = size[1];
            // The order is left, bottom, right, top: [4, 8, 6, 2] gives a bottom border of 8 and a
            // top border of 2. VisualComponentToJson writes the same order.
            const auto border = Numbers(j, "border", 4, {0, 0, 0, 0});
            sprite.borderLeft = border[0];
            sprite.borderBottom = border[1];
            sprite.borderRight = border[2];
            sprite.borderTop = border[3];
            i.sprite = std::make_shared<const Engine::Sprite>(std::move(sprite));
        }
        i.type = NamedField(j, "imageType", types, i.type);
        i.fillMethod = NamedField(j, "fillMethod", methods, i.fillMethod);
        i.fillOrigin = RangedInt(j, "fillOrigin", 0, 0, 3);
        i.fillAmount = Field<float>(j, "fillAmount", 1.0f);
        i.preserveAspect = Field<bool>(j, "preserveAspect", false);
    } else if (type == "RawImage") {
        auto& r = o.AddComponent<Engine::RawImage>();
        ReadGraphic(r, j);
        // The four numbers are x, y, width and height; a missing rectangle means the unit square,
        // from (0, 0) with size 1 by 1.
        const auto uv = Numbers(j, "uvRect", 4, {0, 0, 1, 1});
        r.uvRect = {uv[0], uv[1], uv[2], uv[3]};
    } else if (type == "Text") {
        static const char* const anchors[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
        static const char* const wraps[] = {"Wrap", "Overflow"};
        static const char* const vwraps[] = {"Truncate", "Overflow"};
        static const char* const kinds[] = {"main", "number", "number2", "number3", "title", "body"};
        auto& t = o.AddComponent<Engine::Text>();
        ReadGraphic(t, j);
        t.text = Field<std::string>(j, "text", "");
        // The component stores the font as a plain number, so the name is looked up as a FontTypes
        // value and then cast: "number2" is at index 2 and is stored as 2.
        t.fontKind = static_cast<std::int32_t>(NamedField(j, "font", kinds, Meta::FontService::FontTypes::main));
        t.fontSize = RangedInt(j, "fontSize", t.fontSize, 0, kMaxFontSize);
        t.alignment = NamedField(j, "alignment", anchors, t.alignment);
        t.horizontalOverflow = NamedField(j, "horizontalOverflow", wraps, t.horizontalOverflow);
        t.verticalOverflow = NamedField(j, "verticalOverflow", vwraps, t.verticalOverflow);
        t.richText = Field<bool>(j, "richText", true);
        t.lineSpacing = Field<float>(j, "lineSpacing", 1.0f);
    } else if (type == "RectMask2D") {
        o.AddComponent<Engine::RectMask2D>().enabled = Field<bool>(j, "enabled", true);
    } else {
        return false;
    }
    return true;
}

// The fields AddVisualComponent reads, written back (the name lists are the same, in value order).
bool VisualComponentToJson(const Engine::Component& c, json& out) {
    static const char* const modes[] = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};
    static const char* const scaleModes[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    static const char* const types[] = {"Simple", "Sliced", "Filled"};
    static const char* const methods[] = {"Horizontal", "Vertical"};
    static const char* const anchors[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    static const char* const wraps[] = {"Wrap", "Overflow"};
    static const char* const vwraps[] = {"Truncate", "Overflow"};
    static const char* const kinds[] = {"main", "number", "number2", "number3", "title", "body"};
    // A value past the end of the list is written as the first name, so the reader will find a
    // name it knows. A negative one becomes a huge size_t in the cast and ends the same way: a
    // font kind of -1 is written as "main".
    const auto name = [](const auto& names, auto value) -> const char* {
        const auto i = static_cast<std::size_t>(value);
        return i < std::size(names) ? names[i] : names[0];
    };
    const auto pair = [](Engine::Vector2 v) { return json{v.x, v.y}; };
    const auto graphic = [](const Engine::Graphic& g, json& j) {
        j["enabled"] = g.enabled;
        j["color"] = {g.color.r, g.color.g, g.color.b, g.color.a};
        j["raycastTarget"] = g.raycastTarget;
    };
    if (auto* r = dynamic_cast<const Engine::RectTransform*>(&c)) {
        out = {{"type", "RectTransform"}, {"anchorMin", pair(r->anchorMin)}, {"anchorMax", pair(r->anchorMax)}, {"pivot", pair(r->pivot)},
               {"anchoredPosition", pair(r->anchoredPosition)}, {"sizeDelta", pair(r->sizeDelta)}, {"scale", pair(r->localScale)}};
    } else if (auto* k = dynamic_cast<const Engine::Canvas*>(&c)) {
        out = {{"type", "Canvas"}, {"enabled", k->enabled}, {"renderMode", name(modes, k->renderMode)}, {"sortingOrder", k->sortingOrder},
               {"overrideSorting", k->overrideSorting}, {"worldScale", k->worldScale}};
    } else if (auto* s = dynamic_cast<const Engine::CanvasScaler*>(&c)) {
        out = {{"type", "CanvasScaler"}, {"uiScaleMode", name(scaleModes, s->uiScaleMode)}, {"scaleFactor", s->scaleFactor},
               {"referenceResolution", pair(s->referenceResolution)}, {"matchWidthOrHeight", s->matchWidthOrHeight}};
    } else if (auto* g = dynamic_cast<const Engine::CanvasGroup*>(&c)) {
        out = {{"type", "CanvasGroup"}, {"alpha", g->alpha}, {"interactable", g->interactable}, {"blocksRaycasts", g->blocksRaycasts},
               {"ignoreParentGroups", g->ignoreParentGroups}};
    } else if (auto* i = dynamic_cast<const Engine::Image*>(&c)) {
        out = {{"type", "Image"}};
        graphic(*i, out);
        // All three sprite keys go out together or not at all. An image without a sprite reads
        // back without one, since the reader takes a missing "sprite" as an empty name.
        if (i->sprite) {
            out["sprite"] = i->sprite->name;
            out["spriteSize"] = {i->sprite->width, i->sprite->height};
            out["border"] = {i->sprite->borderLeft, i->sprite->borderBottom, i->sprite->borderRight, i->sprite->borderTop};
        }
        out["imageType"] = name(types, i->type);
        out["fillMethod"] = name(methods, i->fillMethod);
        out["fillOrigin"] = i->fillOrigin;
        out["fillAmount"] = i->fillAmount;
        out["preserveAspect"] = i->preserveAspect;
    } else if (auto* w = dynamic_cast<const Engine::RawImage*>(&c)) {
        out = {{"type", "RawImage"}};
        graphic(*w, out);
        out["uvRect"] = {w->uvRect.x, w->uvRect.y, w->uvRect.width, w->uvRect.height};
    } else if (auto* t = dynamic_cast<const Engine::Text*>(&c)) {
        out = {{"type", "Text"}};
        graphic(*t, out);
        out["text"] = t->text;
        out["font"] = name(kinds, t->fontKind);
        out["fontSize"] = t->fontSize;
        out["alignment"] = name(anchors, t->alignment);
        out["horizontalOverflow"] = name(wraps, t->horizontalOverflow);
        out["verticalOverflow"] = name(vwraps, t->verticalOverflow);
        out["richText"] = t->richText;
        out["lineSpacing"] = t->lineSpacing;
    } else if (auto* m = dynamic_cast<const Engine::RectMask2D*>(&c)) {
        out = {{"type", "RectMask2D"}, {"enabled", m->enabled}};
    } else {
        return false;
    }
    return true;
}

// Picks the component class by the "type" text, adds it to the object and fills it from the
// document. The built-in names come first, then AddVisualComponent, then the registry, so a
// registered type cannot replace a built-in one. Object paths found in fields are collected in
// references and not resolved here, because the tree is still being built.
void AddComponentFromJson(Engine::SceneObject& o, const json& j, std::vector<PendingReference>& references) {
    if (!j.is_object()) throw ZRException("A component of " + o.Path() + " is not an object");
    const auto typeField = j.find("type");
    if (typeField == j.end()) throw ZRException("A component of " + o.Path() + " has no type");
    // The type text goes through the same length check as other texts, which also bounds the
    // message that repeats an unknown type.
    const std::string type = CheckedString(*typeField, "type");
    if (type == "Renderer") {
        auto& r = o.AddComponent<Engine::Renderer>();
        r.sortingLayerName = Field<std::string>(j, "sortingLayer", r.sortingLayerName);
        r.sortingOrder = RangedInt(j, "sortingOrder", 0, kMinSortingOrder, kMaxSortingOrder);
    } else if (type == "MeshRenderer") {
        auto& m = o.AddComponent<Engine::MeshRenderer>();
        m.sortingLayerName = Field<std::string>(j, "sortingLayer", m.sortingLayerName);
        m.sortingOrder = RangedInt(j, "sortingOrder", 0, kMinSortingOrder, kMaxSortingOrder);
        m.sharedMaterial = Field<std::string>(j, "material", "");
    } else if (type == "ParticleSystemRenderer") {
        auto& m = o.AddComponent<Engine::ParticleSystemRenderer>();
        m.sortingLayerName = Field<std::string>(j, "sortingLayer", m.sortingLayerName);
        m.sortingOrder = RangedInt(j, "sortingOrder", 0, kMinSortingOrder, kMaxSortingOrder);
        m.sharedMaterial = Field<std::string>(j, "material", "");
        m.sortingFudge = Field<float>(j, "sortingFudge", 0.0f);
    } else if (type == "SpriteRenderer") {
        auto& r = o.AddComponent<Engine::SpriteRenderer>();
        r.sortingLayerName = Field<std::string>(j, "sortingLayer", r.sortingLayerName);
        r.sortingOrder = RangedInt(j, "sortingOrder", 0, kMinSortingOrder, kMaxSortingOrder);
        r.color = ColorField(j, r.color);
    } else if (type == "LineRenderer") {
        auto& l = o.AddComponent<Engine::LineRenderer>();
        l.sortingLayerName = Field<std::string>(j, "sortingLayer", l.sortingLayerName);
        l.sortingOrder = RangedInt(j, "sortingOrder", 0, kMinSortingOrder, kMaxSortingOrder);
        l.sharedMaterial = Field<std::string>(j, "material", "");
        if (auto points = j.find("positions"); points != j.end()) {
            // The number of points is checked before one of them is read. A list of 1024 points
            // passes and one of 1025 throws.
            if (!points->is_array() || points->size() > kMaxLinePoints)
                throw ZRException("LineRenderer on " + o.Path() + ": positions are not a list of at most " +
                                  std::to_string(kMaxLinePoints) + " points");
            // The list in the document replaces the points that the component was built with. An
            // empty list therefore gives a line without points, while a missing list keeps the
            // component's own.
            l.positions.clear();
            for (const json& p : *points) {
                const bool numbers = p.is_array() && p.size() == 3 &&
                                     std::all_of(p.begin(), p.end(), [](const json& n) { return n.is_number(); });
                if (!numbers) throw ZRException("LineRenderer on " + o.Path() + ": a position is not three numbers");
                const Engine::Vector3 v{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
                if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                    throw ZRException("LineRenderer on " + o.Path() + ": a position is not finite");
                l.positions.push_back(v);
            }
        }
    } else if (type == "BoneFollower") {
        o.AddComponent<Engine::BoneFollower>().boneName = Field<std::string>(j, "boneName", "");
    } else if (type == "MeshFilter") {
        auto& f = o.AddComponent<Engine::MeshFilter>();
        // The mesh made here is a holder for the name. A "mesh" key with an empty text still makes
        // a mesh, unlike a missing key.
        if (j.contains("mesh")) f.sharedMesh = std::make_shared<Engine::Mesh>(Engine::Mesh{Field<std::string>(j, "mesh", "")});
    } else if (type == "MeshCopier") {
        // The object to copy from is given by code (an object reference has no template form).
        o.AddComponent<Engine::MeshCopier>().CopyOn = Field<bool>(j, "CopyOn", false);
    } else if (type == "Animator") {
        // Read before the branch, since both forms of animator have an update mode, and before a
        // component is added, so an unknown mode leaves the object without one.
        const Engine::AnimatorUpdateMode mode = ParseUpdateMode(Field<std::string>(j, "updateMode", "Normal"));
        if (auto c = j.find("controller"); c != j.end()) {
            // An animator with its states: the stand-in that runs them.
            std::shared_ptr<const Engine::AnimatorController> controller;
            try {
                controller = ReadAnimatorController(*c);
            } catch (const ZRException& e) {
                // Thrown again with the object in front, because the controller reader knows
                // states and curves but not where in the tree the animator sits.
                throw ZRException("Animator on " + o.Path() + ": " + e.what());
            }
            // Each object path that a state keys is noted, once for every key or curve, so a path
            // used by three curves is checked three times. The stored pointer to the object stays
            // good while the tree grows, since objects are held by unique_ptr and do not move in
            // memory.
            for (const Engine::AnimatorState& state : controller->states) {
                for (const Engine::AnimatorActiveKey& key : state.activeKeys)
                    references.push_back({&o, "Animator", "controller state " + state.name, key.path});
                for (const Engine::AnimatorCurve& curve : state.curves)
                    references.push_back({&o, "Animator", "controller state " + state.name, curve.path});
            }
            // The controller is handed over with std::move, so the loop over its states has to
            // come first.
            auto& animator = o.AddComponent<Engine::ControllerAnimator>();
            animator.updateMode = mode;
            animator.SetController(std::move(controller));
        } else {
            o.AddComponent<Engine::Animator>().updateMode = mode;
        }
    } else if (type == "ParticleSystem") {
        o.AddComponent<Engine::ParticleEffect>().useUnscaledTime = Field<bool>(j, "useUnscaledTime", false);
    } else if (type == "SkeletonGraphic") {
        auto& graphic = o.AddComponent<Engine::SkeletonGraphic>();
        graphic.unscaledTime = Field<bool>(j, "unscaledTime", false);
        // The body's skeleton data, written in the template as a skeleton data asset's document.
        if (auto data = j.find("skeletonData"); data != j.end() && !data->is_null()) {
            const std::string name = data->is_object() ? Field<std::string>(*data, "name", o.name()) : o.name();
            // "Engine.SkeletonData" is not among the types that DecodeDataAsset handles itself. It
            // comes from a decoder given to RegisterDataAssetDecoder, and until that is done a
            // template with skeleton data throws as an unknown type.
            const AssetPtr asset = DecodeDataAsset("Engine.SkeletonData", name, *data);
            // A registered decoder may return any asset, so the type is tested and not assumed. A
            // null asset ends in the same fault, because a dynamic_cast of null gives null.
            const auto* skeleton = dynamic_cast<const DataAsset<Engine::SkeletonData>*>(asset.get());
            if (skeleton == nullptr)
                throw ZRException("SkeletonGraphic: the skeleton data of " + o.name() + " is no skeleton data");
            // Points at the value inside the asset but shares ownership of the asset itself, so
            // the skeleton data stays alive as long as the component holds it, and nothing is
            // copied.
            graphic.skeletonData = std::shared_ptr<const Engine::SkeletonData>(asset, &skeleton->value);
        }
        // The skin the body starts with, by its name in the skeleton data.
        if (const std::string initial = Field<std::string>(j, "initialSkinName", std::string()); !initial.empty()) {
            // Needs the skeleton data set just above. When there is none, or it has no skin of
            // that name, the component gets a skin with the wanted name and no entries instead of
            // a fault.
            const Engine::SkeletonSkin* found =
                graphic.skeletonData ? graphic.skeletonData->FindSkin(initial) : nullptr;
            graphic.skin = found != nullptr ? *found : Engine::SkeletonSkin{initial, {}};
        }
    } else if (type == "WorldRendererComp") {
        o.AddComponent<Engine::WorldRendererComp>();
    } else if (type == "UI.NonUnscaledUIComponent") {
        o.AddComponent<Engine::NonUnscaledUIComponent>();
    } else if (AddVisualComponent(o, type, j)) {
    } else if (const ComponentType* registered = FindComponentType(type); registered && registered->read) {
        // The reader of a registered type gets the references list as well, so object paths in its
        // fields can join the check that SceneObjectFromJson makes at the end.
        ComponentFields fields(o, registered->name, j, references);
        registered->read(fields);
    } else if (!IsTypeKnownElsewhere(type)) {
        // A type that IsTypeKnownElsewhere accepts is passed over: the object is made without that
        // component and without an error. Other unknown names stop the load.
        throw ZRException("Unknown component type in object template: " + type);
    }
}

// `objects` counts the objects of the whole tree read so far.
std::unique_ptr<Engine::SceneObject> ObjectFromJson(const json& j, int depth, std::vector<PendingReference>& references,
                                                    std::size_t& objects) {
    // The root has depth 0 and 256 still passes, so a chain of 257 objects is the longest
    // accepted.
    if (depth > 256) throw ZRException("Object template is nested too deeply");
    if (!j.is_object()) throw ZRException("Object template node is not an object");
    // Counted before the object is made. The counter is shared by reference between all the calls;
    // a copy for each branch would let a wide tree pass the limit.
    if (++objects > TemplateLimits::kMaxObjects)
        throw ZRException("Object template has more than " + std::to_string(TemplateLimits::kMaxObjects) + " objects");
    const auto name = j.find("name");
    if (name == j.end()) throw ZRException("Object template node has no name");
    // The name must be there and be a text, but an empty one is accepted.
    auto o = std::make_unique<Engine::SceneObject>(CheckedString(*name, "name"));
    o->SetActive(Field<bool>(j, "active", true));
    if (j.contains("position")) {
        const auto v = Field<std::vector<float>>(j, "position", {});
        if (v.size() != 3) throw ZRException("Object template position needs three numbers");
        o->SetLocalPosition({v[0], v[1], v[2]});
    }
    if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array()) throw ZRException("The components of " + o->Path() + " are not a list");
        if (cs->size() > TemplateLimits::kMaxComponents)
            throw ZRException(o->Path() + " has more than " + std::to_string(TemplateLimits::kMaxComponents) + " components");
        // The components of an object are added in document order, and before its children are
        // read.
        for (const json& c : *cs) AddComponentFromJson(*o, c, references);
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) throw ZRException("The children of " + o->Path() + " are not a list");
        for (const json& c : *ch) o->AddChild(ObjectFromJson(c, depth + 1, references, objects));
    }
    return o;
}

// Data assets write a colour as an object with the keys r, g, b and a, while object templates use
// a list of four numbers. The two forms are not interchangeable.
json ColorToJson(const ResInfo::Color& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
// Each channel may be left out alone: {"g": 1} reads as opaque green, since red and blue default
// to 0 and alpha to 1.
ResInfo::Color ColorFromJson(const json& j) {
    return {Field<float>(j, "r", 0), Field<float>(j, "g", 0), Field<float>(j, "b", 0), Field<float>(j, "a", 1)};
}

// Two parallel lists of one motion-length kind must pair up.
void CheckParallel(const std::vector<std::string>& keys, const std::vector<float>& values, const char* kind) {
    if (keys.size() != values.size())
        throw ZRException(std::string("UnitMotionLengthSO: ") + kind + " keys and values differ in length");
}

}  // namespace

// Reads a whole controller, then lets Finish check it. Its own faults are ZRExceptions, but a
// missing "states" or a value of the wrong kind can leave as a json::exception; DecodeDataAsset
// and SceneObjectFromJson, through which the calls here come, turn that into a ZRException.
std::shared_ptr<const Engine::AnimatorController> ReadAnimatorController(const json& j) {
    if (!j.is_object()) throw ZRException("AnimatorController: the document is not an object");
    auto c = std::make_shared<Engine::AnimatorController>();
    // The name is required, while an absent default state is left as an empty text for Finish to
    // deal with.
    c->name = Need<std::string>(j, "name");
    c->defaultState = Field<std::string>(j, "defaultState", "");
    for (const json& s : j.at("states")) {
        Engine::AnimatorState state;
        state.name = Need<std::string>(s, "name");
        state.clipLength = Need<float>(s, "clipLength");
        state.loop = Field<bool>(s, "loop", false);
        state.speed = Field<float>(s, "speed", 1.0f);
        state.ignoredParameters = Field<std::vector<std::string>>(s, "ignore", {});
        if (auto keys = s.find("objects"); keys != s.end())
            for (const json& k : *keys) {
                // [path, active]
                if (!k.is_array() || k.size() != 2 || !k[0].is_string() || !k[1].is_boolean())
                    throw ZRException("AnimatorController: an object key of state " + state.name + " is not [path, active]");
                state.activeKeys.push_back({k[0].get<std::string>(), k[1].get<bool>()});
            }
        if (auto curves = s.find("curves"); curves != s.end()) {
            if (!curves->is_array())
                throw ZRException("AnimatorController: the curves of state " + state.name + " are not a list");
            for (const json& c : *curves) {
                // {"path": object, "property": value name, "keys": [[time, value(, in, out)], ...]}
                Engine::AnimatorCurve curve;
                curve.path = Need<std::string>(c, "path");
                const std::string property = Need<std::string>(c, "property");
                if (!Engine::ParseAnimatorProperty(property, curve.property))
                    throw ZRException("AnimatorController: state " + state.name + " keys an unknown value " + property);
                const auto keys = c.find("keys");
                if (keys == c.end() || !keys->is_array())
                    throw ZRException("AnimatorController: the curve of " + curve.path + " in state " + state.name +
                                      " has no keys");
                std::vector<Engine::CurveKey> points;
                for (const json& k : *keys) {
                    const bool numbers =
                        k.is_array() && std::all_of(k.begin(), k.end(), [](const json& n) { return n.is_number(); });
                    // An empty list passes the test for numbers, since all_of is true for no
                    // elements, so it is the length test that refuses it. Three numbers are
                    // refused too: the tangents come as a pair or not at all.
                    if (!numbers || (k.size() != 2 && k.size() != 4))
                        throw ZRException("AnimatorController: a key of " + curve.path + " in state " + state.name +
                                          " is not [time, value] or [time, value, in, out]");
                    // A key of two numbers keeps the tangents that CurveKey starts with. The
                    // writer uses this short form when both tangents are 0.
                    Engine::CurveKey key{k[0].get<float>(), k[1].get<float>()};
                    if (k.size() == 4) {
                        key.inTangent = k[2].get<float>();
                        key.outTangent = k[3].get<float>();
                    }
                    points.push_back(key);
                }
                // Built from the complete list of keys, in document order, once every key has been
                // checked.
                curve.curve = Engine::AnimationCurve(std::move(points));
                state.curves.push_back(std::move(curve));
            }
        }
        if (auto events = s.find("events"); events != s.end())
            for (const json& e : *events)
                state.events.push_back({Need<float>(e, "time"), Need<std::string>(e, "function"), Field<std::string>(e, "string", "")});
        c->states.push_back(std::move(state));
    }
    if (auto ts = j.find("transitions"); ts != j.end())
        for (const json& t : *ts) {
            Engine::AnimatorTransition transition;
            // A transition may leave out "from", which is kept as an empty text, but it must say
            // where it goes.
            transition.from = Field<std::string>(t, "from", "");
            transition.to = Need<std::string>(t, "to");
            transition.hasExitTime = Field<bool>(t, "exitTime", false);
            if (auto cs = t.find("conditions"); cs != t.end())
                for (const json& cond : *cs) {
                    // One key a condition: {"trigger": name}, {"if": bool name} or {"ifNot": bool name}.
                    if (!cond.is_object() || cond.size() != 1) throw ZRException("AnimatorController: a condition needs exactly one key");
                    const auto first = cond.begin();
                    const std::string key = first.key();
                    const json& value = first.value();
                    Engine::AnimatorCondition::Kind kind;
                    if (key == "trigger") kind = Engine::AnimatorCondition::Kind::Trigger;
                    else if (key == "if") kind = Engine::AnimatorCondition::Kind::If;
                    else if (key == "ifNot") kind = Engine::AnimatorCondition::Kind::IfNot;
                    else throw ZRException("AnimatorController: unknown condition " + key);
                    transition.conditions.push_back({kind, value.get<std::string>()});
                }
            c->transitions.push_back(std::move(transition));
        }
    // Must come after all states and transitions are in. An empty text from Finish means that the
    // controller is good; otherwise the text is the fault, and the controller is dropped.
    if (std::string fault = c->Finish(); !fault.empty()) throw ZRException("AnimatorController: " + fault);
    return c;
}

// Leaves out what ReadAnimatorController fills in by itself, such as loop = false, speed = 1 or an
// empty list of curves. A fallback changed in the reader would alter the meaning of documents
// already written, so both sides must change together. "states" goes out even when empty, because
// the reader requires it.
json WriteAnimatorController(const Engine::AnimatorController& c) {
    json states = json::array();
    for (const Engine::AnimatorState& s : c.states) {
        json state = {{"name", s.name}, {"clipLength", s.clipLength}};
        if (s.loop) state["loop"] = true;
        if (s.speed != 1.0f) state["speed"] = s.speed;
        if (!s.events.empty()) {
            json events = json::array();
            for (const Engine::AnimationEvent& e : s.events)
                events.push_back({{"time", e.time}, {"function", e.function}, {"string", e.stringParameter}});
            state["events"] = std::move(events);
        }
        if (!s.ignoredParameters.empty()) state["ignore"] = s.ignoredParameters;
        if (!s.activeKeys.empty()) {
            json keys = json::array();
            // json::array says outright that this is a list. Nlohmann may read nested braced pairs
            // that begin with a string as the members of an object, and the reader expects [path,
            // active].
            for (const Engine::AnimatorActiveKey& k : s.activeKeys) keys.push_back(json::array({k.path, k.active}));
            state["objects"] = std::move(keys);
        }
        if (!s.curves.empty()) {
            json curves = json::array();
            for (const Engine::AnimatorCurve& c : s.curves) {
                json keys = json::array();
                for (const Engine::CurveKey& k : c.curve.keys()) {
                    // Both tangents must be 0 for the short form. With an in tangent of 0 and an
                    // out tangent of 2 all four numbers are written, as [time, value, 0, 2].
                    if (k.inTangent == 0 && k.outTangent == 0) keys.push_back(json::array({k.time, k.value}));
                    else keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
                }
                curves.push_back({{"path", c.path},
                                  {"property", Engine::AnimatorPropertyName(c.property)},
                                  {"keys", std::move(keys)}});
            }
            state["curves"] = std::move(curves);
        }
        states.push_back(std::move(state));
    }
    json transitions = json::array();
    for (const Engine::AnimatorTransition& t : c.transitions) {
        json transition = {{"to", t.to}};
        if (!t.from.empty()) transition["from"] = t.from;
        if (t.hasExitTime) transition["exitTime"] = true;
        if (!t.conditions.empty()) {
            json conditions = json::array();
            for (const Engine::AnimatorCondition& cond : t.conditions) {
                const char* key = cond.kind == Engine::AnimatorCondition::Kind::Trigger ? "trigger"
                                  : cond.kind == Engine::AnimatorCondition::Kind::If    ? "if"
                                                                                        : "ifNot";
                // The double braces make an object with one member, for instance {"ifNot":
                // "grounded"}, which is the one-key form the reader asks for.
                conditions.push_back({{key, cond.parameter}});
            }
            transition["conditions"] = std::move(conditions);
        }
        transitions.push_back(std::move(transition));
    }
    json out = {{"name", c.name}, {"states", std::move(states)}, {"transitions", std::move(transitions)}};
    if (!c.defaultState.empty()) out["defaultState"] = c.defaultState;
    return out;
}

// Writes a header of 10 bytes (magic 4, version 2, count 4) and then, for each entry, kind 1, name
// length 2, name, type length 2, type, payload length 4 and payload. An entry "a" without a type
// and with 3 payload bytes takes 1 + 2 + 1 + 2 + 0 + 4 + 3 = 13 bytes, so that package has 23.
// ReadEntries reads the fields in this very order.
std::string WriteAssetPackage(const std::vector<PackageEntry>& entries) {
    std::string out(kMagic, sizeof kMagic);
    PutU16(out, kFormatVersion);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    std::set<std::string> names;
    for (const PackageEntry& e : entries) {
        // The empty test comes first, so an empty name is not entered in the set. Names must be
        // unique because AssetPackage finds an entry by its name alone.
        if (e.name.empty() || !names.insert(e.name).second) throw ZRException("Asset package entry name is empty or twice: " + e.name);
        if (!KnownKind(static_cast<std::uint8_t>(e.kind))) throw ZRException("Asset package entry of unknown kind: " + e.name);
        // The lengths are stored in 16 and 32 bits. Without this test a name of 65536 bytes would
        // be written with length 0, and the reader would take its text for the fields that follow.
        if (e.name.size() > 0xFFFF || e.type.size() > 0xFFFF || e.payload.size() > std::numeric_limits<std::uint32_t>::max())
            throw ZRException("Asset package entry too large: " + e.name);
        PutU8(out, static_cast<std::uint8_t>(e.kind));
        PutU16(out, static_cast<std::uint16_t>(e.name.size()));
        out += e.name;
        PutU16(out, static_cast<std::uint16_t>(e.type.size()));
        out += e.type;
        PutU32(out, static_cast<std::uint32_t>(e.payload.size()));
        out += e.payload;
    }
    return out;
}

namespace {
// Walks the entries of a package file; `entry` gets each one with its payload as a view into
// `bytes`. Fails with ZRException as ReadAssetPackage does.
template <class Entry>
void ReadEntries(std::string_view bytes, Entry&& entry) {
    // Tested before a single byte is read, so the cost of walking a package is bounded from the
    // start.
    if (bytes.size() > PackageLimits::kMaxBytes)
        throw ZRException("Asset package is larger than " + std::to_string(PackageLimits::kMaxBytes) + " bytes");
    Reader in(bytes);
    if (in.Bytes(4) != std::string(kMagic, sizeof kMagic)) throw ZRException("Not an asset package file");
    // Stands directly after the magic, because the layout of everything behind it depends on the
    // version.
    if (const auto version = in.Uint(2); version != kFormatVersion)
        throw ZRException("Asset package format version " + std::to_string(version) + " is not supported");
    const std::uint32_t count = in.Uint(4);
    // The count comes from the file, so it is bounded before the loop. A count larger than the
    // entries present is caught later, when the reader runs out of bytes.
    if (count > PackageLimits::kMaxEntries)
        throw ZRException("Asset package has more than " + std::to_string(PackageLimits::kMaxEntries) + " entries");
    std::set<std::string> names;
    for (std::uint32_t i = 0; i < count; ++i) {
        PackageEntry e;
        const std::uint8_t kind = static_cast<std::uint8_t>(in.Uint(1));
        if (!KnownKind(kind)) throw ZRException("Asset package entry of unknown kind " + std::to_string(kind));
        e.kind = static_cast<PackageEntryKind>(kind);
        // The inner call reads the length and must run first; it does, since an argument is
        // evaluated before the function is entered. Two separate reads in another order would
        // shift all later fields.
        e.name = in.Bytes(in.Uint(2));
        e.type = in.Bytes(in.Uint(2));
        // Kept as a view, so the callback decides whether the payload is copied. The payload of e
        // itself is still empty when the callback gets it.
        const std::string_view payload = in.View(in.Uint(4));
        if (e.name.empty() || !names.insert(e.name).second) throw ZRException("Asset package entry name is empty or twice: " + e.name);
        // Runs while later entries are still unread, so a fault further on comes after some
        // callbacks. Both callers lose their partial result then: the vector is destroyed with its
        // function, and the AssetPackage is never completed.
        entry(std::move(e), payload);
    }
    // Leftover bytes mean that the count and the content disagree, so the package is refused as a
    // whole.
    if (!in.AtEnd()) throw ZRException("Asset package has bytes after its last entry");
}
}  // namespace

// Returns entries that own their payloads, so the caller may release bytes afterwards. Unlike
// AssetPackage, it copies every payload, however large a document is.
std::vector<PackageEntry> ReadAssetPackage(std::string_view bytes) {
    std::vector<PackageEntry> entries;
    ReadEntries(bytes, [&entries](PackageEntry e, std::string_view payload) {
        e.payload = std::string(payload);
        entries.push_back(std::move(e));
    });
    return entries;
}

// Writes an object and its subtree. What equals the reader's default is left out: an active object
// has no "active" key, one at the origin has no "position", and empty lists do not appear. A
// single component that cannot be written throws and ends the whole call.
json SceneObjectToJson(const Engine::SceneObject& o) {
    json j = {{"name", o.name()}};
    if (!o.activeSelf()) j["active"] = false;
    const auto& p = o.localPosition();
    if (!(p == Engine::Vector3{})) j["position"] = {p.x, p.y, p.z};
    if (!o.components().empty()) {
        json cs = json::array();
        for (const auto& c : o.components()) cs.push_back(ComponentToJson(*c));
        j["components"] = std::move(cs);
    }
    if (o.childCount() > 0) {
        json ch = json::array();
        for (const auto& c : o.children()) ch.push_back(SceneObjectToJson(*c));
        j["children"] = std::move(ch);
    }
    return j;
}

std::unique_ptr<Engine::SceneObject> SceneObjectFromJson(const json& j) {
    try {
        std::vector<PendingReference> references;
        std::size_t objects = 0;
        // Starts with depth 0 and a count of 0; both limits therefore apply to each template by
        // itself.
        auto root = ObjectFromJson(j, 0, references, objects);
        // References may point forward in the tree: they are checked once it is whole.
        for (const PendingReference& r : references)
            if (!Engine::FindRelative(*r.object, r.path))
                throw ZRException("Component " + r.type + " on " + r.object->Path() + ": reference " + r.field + " names no object: " + r.path);
        return root;
    } catch (const json::exception& e) {
        throw ZRException(std::string("Object template does not read: ") + e.what());
    }
}

namespace {
// The '{' of a JSON text outside its strings: the most objects a parse of it can make.
std::size_t CountJsonObjects(std::string_view text) {
    std::size_t objects = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++objects;
        }
    }
    return objects;
}
}  // namespace

// The tests run from cheap to costly: the size is known at once, nesting and object count each
// need a pass over the text, and parsing builds the document. A syntax error comes out as a
// ZRException like the limit faults, so callers have one kind to handle.
json ParseAssetJson(std::string_view text) {
    if (text.size() > TemplateLimits::kMaxJsonBytes)
        throw ZRException("Asset document is larger than " + std::to_string(TemplateLimits::kMaxJsonBytes) + " bytes");
    if (ZR::JsonLayer::NestingDepth(text) > ZR::JsonLayer::kMaxDepth) throw ZRException("Asset document is nested too deeply");
    // The objects the text opens are counted before it is parsed, so a text of many small
    // objects never grows a document past the limit.
    if (CountJsonObjects(text) > TemplateLimits::kMaxJsonObjects)
        throw ZRException("Asset document has more than " + std::to_string(TemplateLimits::kMaxJsonObjects) + " JSON objects");
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw ZRException(std::string("Asset document does not read: ") + e.what());
    }
}

// The path for text from outside: the limits of ParseAssetJson apply here, whereas
// SceneObjectFromJson takes a document that is already parsed and checks just the limits of the
// tree.
std::unique_ptr<Engine::SceneObject> SceneObjectFromTemplateText(std::string_view text) {
    return SceneObjectFromJson(ParseAssetJson(text));
}

// Writes the whole component and keeps just its type, so the name is the one a template would hold
// and the cost is that of a full write. A caught exception, such as that for a component with no
// written form, gives an empty text.
std::string ComponentTypeName(const Engine::Component& component) {
    try {
        return ComponentToJson(component).at("type").get<std::string>();
    } catch (const std::exception&) {
        return {};
    }
}

// Grades are written by name and not by number, and DecodeDataAsset turns the names back with
// ParseGradeName.
json EncodeGradeColorList(const ResInfo::GradeColorList& list) {
    json colors = json::array();
    for (const auto& g : list.GradeColors) colors.push_back({{"Name", ZR::EnumToString(g.Name)}, {"Color", ColorToJson(g.color)}});
    return {{"GradeColors", std::move(colors)}};
}

// Writes the lists as they are. Whether keys and values have equal length is checked by
// CheckParallel when the asset is decoded.
json EncodeUnitMotionLengths(const ZRGameBase::GameData::UnitMotionLengthSO& m) {
    return {{"UnitAtkMotionLengthKeys", m.UnitAtkMotionLengthKeys},
            {"UnitAtkMotionLengthValues", m.UnitAtkMotionLengthValues},
            {"UnitSkillMotionLengthKeys", m.UnitSkillMotionLengthKeys},
            {"UnitSkillMotionLengthValues", m.UnitSkillMotionLengthValues}};
}

namespace {
// The map is made on the first call, so code that registers a decoder during static initialisation
// finds it ready, whatever order the source files are initialised in.
std::unordered_map<std::string, DataAssetDecoder>& RegisteredDecoders() {
    static std::unordered_map<std::string, DataAssetDecoder> decoders;
    return decoders;
}
}  // namespace

// Tries the built-in types first and the registered decoders last, so a decoder registered under a
// built-in name is not reached. Errors of the JSON library are thrown again with the asset's name
// and type, including those from a registered decoder.
AssetPtr DecodeDataAsset(const std::string& type, const std::string& name, const json& j) {
    try {
        if (type == "ResInfo.GradeColorList") {
            ResInfo::GradeColorList list;
            for (const json& g : j.at("GradeColors")) {
                const std::string grade = g.at("Name").get<std::string>();
                const GameEnums::GradeName parsed = GameEnums::GradeConvert::ParseGradeName(grade);
                // NULL_VAL is also what an unknown name is taken to parse to, so the text decides:
                // "NULL_VAL" written in the document is accepted, while a misspelt grade with the
                // same result throws.
                if (parsed == GameEnums::GradeName::NULL_VAL && grade != "NULL_VAL")
                    throw ZRException("GradeColorList: unknown grade name " + grade);
                list.GradeColors.push_back({parsed, ColorFromJson(g.at("Color"))});
            }
            return std::make_shared<GradeColorListAsset>(name, std::move(list));
        }
        if (type == "ResInfo.SolidColor") return std::make_shared<SolidColorAsset>(name, ResInfo::SolidColor{ColorFromJson(j.at("Color"))});
        if (type == "ResInfo.StoryInfo")
            return std::make_shared<StoryInfoAsset>(name, ResInfo::StoryInfo{j.at("StoryIDs").get<std::vector<std::string>>()});
        if (type == "ZRGameBase.GameData.UnitMotionLengthSO") {
            ZRGameBase::GameData::UnitMotionLengthSO m;
            // A missing list reads as empty. If only the keys are given, the lengths differ and
            // CheckParallel below refuses the asset.
            m.UnitAtkMotionLengthKeys = Field<std::vector<std::string>>(j, "UnitAtkMotionLengthKeys", {});
            m.UnitAtkMotionLengthValues = Field<std::vector<float>>(j, "UnitAtkMotionLengthValues", {});
            m.UnitSkillMotionLengthKeys = Field<std::vector<std::string>>(j, "UnitSkillMotionLengthKeys", {});
            m.UnitSkillMotionLengthValues = Field<std::vector<float>>(j, "UnitSkillMotionLengthValues", {});
            CheckParallel(m.UnitAtkMotionLengthKeys, m.UnitAtkMotionLengthValues, "attack");
            CheckParallel(m.UnitSkillMotionLengthKeys, m.UnitSkillMotionLengthValues, "skill");
            return std::make_shared<UnitMotionLengthAsset>(name, std::move(m));
        }
        if (type == "AnimatorController") return std::make_shared<AnimatorControllerAsset>(name, ReadAnimatorController(j));
        if (auto it = RegisteredDecoders().find(type); it != RegisteredDecoders().end()) return it->second(name, j);
    } catch (const json::exception& e) {
        throw ZRException("Data asset " + name + " of type " + type + " does not read: " + e.what());
    }
    // Reached when no built-in type matched and no decoder is registered, since each branch above
    // returns or throws.
    throw ZRException("Unknown data asset type " + type + " of " + name);
}

// A second decoder for the same type replaces the first without notice. Assets already cached by a
// package keep the result of the earlier one.
void RegisterDataAssetDecoder(const std::string& type, DataAssetDecoder decoder) {
    RegisteredDecoders()[type] = std::move(decoder);
}

// Copies the entries but decodes none of them; that waits for LoadAsset. A damaged package throws
// from here, while a single bad document shows up only when it is loaded.
AssetPackage::AssetPackage(std::string name, std::string_view bytes) : name_(std::move(name)) {
    ReadEntries(bytes, [this](PackageEntry e, std::string_view payload) {
        // A document past the limit is never decoded: its bytes are not kept, only the fault.
        const bool document = e.kind == PackageEntryKind::ObjectTemplate || e.kind == PackageEntryKind::DataAsset;
        if (document && payload.size() > TemplateLimits::kMaxJsonBytes)
            oversized_.insert(e.name);
        else
            e.payload = std::string(payload);
        // The key is copied before e is moved, so it does not depend on what the move leaves
        // behind. ReadEntries has already refused duplicate names, so the emplace finds no earlier
        // entry.
        std::string key = e.name;
        entries_.emplace(std::move(key), std::move(e));
    });
}

// A use count of 1 means that the cache is the last owner. Templates like that are dropped and
// decoded again from entries_ when next asked for. Other assets stay cached even when unused, and
// so do the null entries of failed loads, which keeps the failures remembered. The result is the
// number dropped.
std::size_t AssetPackage::UnloadUnusedTemplates() {
    return std::erase_if(loaded_, [](const auto& entry) {
        return entry.second != nullptr && entry.second.use_count() == 1 &&
               dynamic_cast<const SceneObjectAsset*>(entry.second.get()) != nullptr;
    });
}

// Returns the cached asset, or decodes the entry and caches it. Null stands for both an unknown
// name and a failed load; a document that does not read is logged and does not throw out of here.
AssetPtr AssetPackage::LoadAsset(const std::string& assetName) {
    // A failed load is found here too, as a null entry, so a broken asset is neither decoded nor
    // logged a second time.
    if (auto it = loaded_.find(assetName); it != loaded_.end()) return it->second;
    auto entry = entries_.find(assetName);
    // An unknown name is not cached and writes no warning, unlike an entry that exists but fails.
    if (entry == entries_.end()) return nullptr;
    const PackageEntry& e = entry->second;
    AssetPtr asset;
    try {
        // Thrown inside the try so that an oversized document takes the same way as any other
        // failed load. Its payload was not kept, and without this test the parser would complain
        // about an empty text instead.
        if (oversized_.count(assetName) != 0)
            throw ZRException("Asset document is larger than " + std::to_string(TemplateLimits::kMaxJsonBytes) + " bytes");
        switch (e.kind) {
            case PackageEntryKind::ObjectTemplate:
                asset = std::make_shared<SceneObjectAsset>(e.name, SceneObjectFromTemplateText(e.payload));
                break;
            case PackageEntryKind::DataAsset: asset = DecodeDataAsset(e.type, e.name, ParseAssetJson(e.payload)); break;
            case PackageEntryKind::Bytes:
                // For this kind the type text chooses the class: none gives the plain bytes,
                // "Font" a font, and any other text is a failed load.
                if (e.type.empty()) {
                    asset = std::make_shared<BytesAsset>(e.name, e.payload);
                } else if (e.type == "Font") {
                    asset = std::make_shared<Font>(e.name, e.payload);
                } else {
                    throw ZRException("Unknown bytes asset type " + e.type);
                }
                break;
        }
    } catch (const std::exception& ex) {
        ZR::Log::Warning("Asset " + assetName + " of package " + name_ + " does not load: " + ex.what());
        asset = nullptr;
    }
    // Stored whether the load worked or not. The name is not in the map yet, since the lookup at
    // the top would have returned.
    loaded_.emplace(assetName, asset);
    return asset;
}

// Counts the templates that are usable after the call, including those cached before it, so a
// second call gives the same number. A broken one is logged by LoadAsset and left out of the
// count, and the loop goes on. LoadAsset adds to loaded_ and not to entries_, so the map being
// walked does not change.
int32_t AssetPackage::LoadAllObjectTemplates() {
    int32_t count = 0;
    for (const auto& [assetName, entry] : entries_) {
        if (entry.kind != PackageEntryKind::ObjectTemplate) continue;
        if (LoadAsset(assetName)) ++count;
    }
    return count;
}

}  // namespace Meta
