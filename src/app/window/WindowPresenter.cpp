#include "window/WindowPresenter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <thread>

#include "ClientBattles.h"
#include "ClientInterface.h"
#include "platform/engine/EventSystem.h"
#include "contexts/BattleContext.h"
#include "contexts/BattleEntity.h"
#include "contexts/BattleMatcher.h"
#include "game/base/Log.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/contexts/root/EntityObjectLookup.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/FontService.h"
#include "game/root/Contexts.h"
#include "game/views/battle/BattleUnitView.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/UIControls.h"
#include "platform/window/WindowBackend.h"

namespace App {

namespace {

using Clock = std::chrono::steady_clock;

// World units of the field per canvas unit of a stand-in.
constexpr float kStandInScale = 0.01f;

Engine::SceneObject& AddChild(Engine::SceneObject& parent, const char* name) {
    return parent.AddChild(std::make_unique<Engine::SceneObject>(name));
}

Engine::Image& AddImage(Engine::SceneObject& o, Engine::Color color) {
    auto& img = o.AddComponent<Engine::Image>();
    img.color = color;
    return img;
}

// A unit's stand-in: a world-space canvas with the body's box and an HP bar over it (the bar only
// while the unit has no HP bar of its own from the battle's pool).
struct UnitStandIn {
    Engine::SceneObject* object = nullptr;
    Engine::Image* body = nullptr;
    Engine::RectTransform* bodyRect = nullptr;
    Engine::SceneObject* bar = nullptr;
    Engine::Image* hp = nullptr;
    Engine::RectTransform* rect = nullptr;
    // A portal's frame of two posts and a lintel, round the portal's own view where one is drawn.
    Engine::SceneObject* gate = nullptr;
    bool seen = false;
};

}  // namespace

struct WindowPresenter::Impl {
    WindowOptions o;
    std::map<std::int32_t, std::shared_ptr<const Meta::Font>> fonts;
    std::shared_ptr<const Meta::Font> hangul;
    Meta::FontService* fontService = nullptr;
    Meta::IEngineAssetService* assets = nullptr;
    ZRWindow::Backend backend;
    Engine::InputState input;
    Engine::DrawFrame frame;
    Engine::DrawSettings settings;
    Engine::Scene overlay;
    Engine::SceneObject* standIns = nullptr;
    Engine::SceneObject* missiles = nullptr;
    Engine::Text* status = nullptr;
    std::map<std::uint32_t, UnitStandIn> units;
    std::vector<Engine::SceneObject*> missilePool;
    Clock::time_point start = Clock::now(), lastDraw{};
    bool started = false;
    bool screenshotDone = false;
    std::string lastScreen;
    int screenshotIndex = 0;
    std::uint64_t drawn = 0;

    static ZRWindow::BackendOptions BackendOptionsFor(const WindowOptions& o, Impl* self) {
        ZRWindow::BackendOptions b;
        b.width = o.width;
        b.height = o.height;
        b.offscreen = o.offscreen;
        b.title = "zr_client";
        b.fontBytes = [self](std::int32_t kind) -> const std::string* { return self->FontBytes(kind); };
        b.spriteBytes = [self](const std::string& name) { return self->SpriteBytes(name); };
        b.fallbackFonts = [self]() -> std::vector<const std::string*> {
            std::vector<const std::string*> out;
            if (const std::string* main = self->FontBytes(0)) out.push_back(main);
            if (const std::string* ko = self->HangulBytes()) out.push_back(ko);
            return out;
        };
        return b;
    }

    explicit Impl(WindowOptions options) : o(std::move(options)), backend(BackendOptionsFor(o, this)) {
        settings.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
        BuildOverlay();
    }

    const std::string* FontBytes(std::int32_t kind) {
        if (!fontService) return nullptr;
        auto font = fontService->Get(static_cast<Meta::FontService::FontTypes>(kind));
        if (!font || font->bytes.empty()) return nullptr;
        fonts[kind] = font;  // kept alive while drawn with
        return &font->bytes;
    }

    // The interface sprites the templates name: PNG files of the "ui_image" package
    // ("UIImage/Sprite/<name>.png"), kept alive while drawn with.
    std::map<std::string, std::shared_ptr<const Meta::BytesAsset>> spriteAssets;
    const std::string* SpriteBytes(const std::string& name) {
        if (!assets || name.empty()) return nullptr;
        auto& held = spriteAssets[name];
        if (!held) held = assets->LoadAsset<Meta::BytesAsset>("TypeB/UIImage/Sprite/" + name, ".png");
        return held && !held->bytes.empty() ? &held->bytes : nullptr;
    }

    // The Hangul font: the Korean main font of the packed fonts.
    const std::string* HangulBytes() {
        if (!hangul && assets) {
            using Utilities::EngineResourceHelper;
            const std::string path = EngineResourceHelper::CreateResourcePath(
                EngineResourceHelper::FolderNameOf(EngineResourceHelper::Fonts),
                Meta::FontService::GetFontFileName(Meta::FontService::FontTypes::main, "ko"));
            hangul = assets->LoadAsset<Meta::Font>(path, ".ttf");
        }
        return hangul && !hangul->bytes.empty() ? &hangul->bytes : nullptr;
    }

    void BuildOverlay() {
        standIns = &overlay.Add(std::make_unique<Engine::SceneObject>("FieldStandIns"));
        missiles = &overlay.Add(std::make_unique<Engine::SceneObject>("FieldMissiles"));
        auto& hud = overlay.Add(std::make_unique<Engine::SceneObject>("StatusCanvas"));
        hud.AddComponent<Engine::Canvas>().sortingOrder = 100;
        hud.AddComponent<Engine::CanvasScaler>();
        hud.AddComponent<Engine::RectTransform>();
        auto& line = AddChild(hud, "Status");
        auto& rt = line.AddComponent<Engine::RectTransform>();
        // A small line in the bottom right corner, clear of the currency strip and the screens.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 0};
        rt.pivot = {0.5f, 0};
        rt.sizeDelta = {-20, 20};
        rt.anchoredPosition = {0, 2};
        status = &line.AddComponent<Engine::Text>();
        status->fontSize = 13;
        status->alignment = Engine::TextAnchor::LowerRight;
        status->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    }

    UnitStandIn MakeUnit() {
        UnitStandIn u;
        auto& root = AddChild(*standIns, "Unit");
        auto& canvas = root.AddComponent<Engine::Canvas>();
        canvas.renderMode = Engine::RenderMode::WorldSpace;
        canvas.worldScale = kStandInScale;
        auto& rt = root.AddComponent<Engine::RectTransform>();
        rt.sizeDelta = {60, 90};
        rt.pivot = {0.5f, 0};
        u.rect = &rt;
        auto& body = AddChild(root, "Body");
        u.bodyRect = &body.AddComponent<Engine::RectTransform>();
        u.body = &AddImage(body, {1, 1, 1, 0.55f});
        auto& bar = AddChild(root, "HPBar");
        auto& brt = bar.AddComponent<Engine::RectTransform>();
        brt.anchorMin = {0, 1};
        brt.anchorMax = {1, 1};
        brt.pivot = {0.5f, 0};
        brt.sizeDelta = {10, 9};
        brt.anchoredPosition = {0, 6};
        AddImage(bar, {0.1f, 0.1f, 0.1f, 0.85f});
        auto& fill = AddChild(bar, "Fill");
        auto& frt = fill.AddComponent<Engine::RectTransform>();
        frt.Stretch();
        frt.sizeDelta = {-2, -2};
        u.hp = &AddImage(fill, {0.2f, 0.85f, 0.3f, 1});
        u.hp->type = Engine::ImageType::Filled;
        u.bar = &bar;
        auto& gate = AddChild(root, "Gate");
        gate.AddComponent<Engine::RectTransform>().Stretch();
        const Engine::Color stone{0.65f, 0.35f, 0.9f, 1};
        auto part = [&](const char* name, Engine::Vector2 min, Engine::Vector2 max, Engine::Vector2 size) {
            auto& o = AddChild(gate, name);
            auto& r = o.AddComponent<Engine::RectTransform>();
            r.anchorMin = min;
            r.anchorMax = max;
            r.pivot = {(min.x + max.x) / 2, (min.y + max.y) / 2};
            r.sizeDelta = size;
            AddImage(o, stone);
        };
        part("LeftPost", {0, 0}, {0, 1}, {8, 0});
        part("RightPost", {1, 0}, {1, 1}, {8, 0});
        part("Lintel", {0, 1}, {1, 1}, {8, 10});
        gate.SetActive(false);
        u.gate = &gate;
        u.object = &root;
        return u;
    }

    // The battle the window shows: the main battle while it runs, else the idle battle.
    std::string ShownBattle(const FrameView& view) const {
        if (!view.battles || !view.battles->IsSetUp()) return {};
        if (view.battles->IsActive("MainBattle")) return "MainBattle";
        for (const std::string& name : view.battles->BattleNames())
            if (view.battles->IsActive(name)) return name;
        return {};
    }

    std::size_t SyncStandIns(const FrameView& view, const std::string& battleName) {
        for (auto& [id, u] : units) u.seen = false;
        BattleContext* battle = battleName.empty() ? nullptr : view.contexts.battle(battleName);
        std::size_t shown = 0;
        if (battle) {
            const bool lookup = battle->hasBattleObjectLookupService();
            for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleUnit())) {
                if (!e->hasPosition() || e->isBattleDestroyed()) continue;
                const std::uint32_t key = static_cast<std::uint32_t>(e->creationIndex());
                auto it = units.find(key);
                if (it == units.end()) it = units.emplace(key, MakeUnit()).first;
                UnitStandIn& u = it->second;
                u.seen = true;
                const auto pos = e->position().Value;
                u.object->SetLocalPosition({pos.x, pos.y, 0});
                const bool enemy = e->hasBattleTeam() && static_cast<int>(e->battleTeam().Value) != 0;
                const bool dead = e->isBattleUnitStateDead();
                // A portal is no hero: a narrow violet gate that the party defends, its bar its
                // portal HP (narrow: it stands near the field's left edge, and is whole in view
                // there). The gold incident's boss stands taller than the units around it.
                const bool portal = e->isBattlePortal();
                const bool boss = e->isBattleUnitIncidentDpsBoss();
                // A unit whose view the battle field's camera draws has its body there: its
                // stand-in keeps the HP bar and a plate of its team's colour under its feet, so
                // units standing close (rows of one column) do not stack into one tall box. A
                // portal's view stands inside the gate's frame, as tall as the view.
                Engine::SceneObject* viewObject =
                    lookup && e->hasId() ? battle->ObjLookup()->GetGameObject(e->id().Value) : nullptr;
                const bool viewDrawn = viewObject != nullptr;
                u.rect->sizeDelta = portal ? (viewDrawn ? Engine::Vector2{48, 118} : Engine::Vector2{36, 80})
                                    : boss ? Engine::Vector2{90, 135}
                                           : Engine::Vector2{60, 90};
                u.gate->SetActive(portal && viewDrawn);
                // A unit view with its HP bar from the battle's pool shows that bar (hidden at full HP,
                // for a boss and in the idle battle, as the view has it).
                const auto* unitView =
                    viewObject != nullptr ? viewObject->GetComponent<Views::Battle::BattleUnitView>() : nullptr;
                u.bar->SetActive(unitView == nullptr || unitView->unitUI() == nullptr);
                if (viewDrawn) {
                    u.bodyRect->anchorMin = {0, 0};
                    u.bodyRect->anchorMax = {1, 0};
                    u.bodyRect->pivot = {0.5f, 0};
                    u.bodyRect->sizeDelta = {0, 8};
                } else {
                    u.bodyRect->Stretch();
                }
                u.body->color = portal  ? Engine::Color{0.65f, 0.35f, 0.9f, dead ? 0.2f : 0.8f}
                                : enemy ? Engine::Color{0.9f, 0.35f, 0.3f, dead ? 0.2f : 0.6f}
                                        : Engine::Color{0.3f, 0.55f, 0.95f, dead ? 0.2f : 0.6f};
                double maxHp = e->hasBattleFinalStatHP() ? static_cast<double>(e->battleFinalStatHP().Value) : 0.0;
                double hp = e->hasBattleCurHP() ? static_cast<double>(e->battleCurHP().Value) : 0.0;
                if (portal && e->hasBattleUnitPortalHP() && e->hasBattleUnitPortalMaxHP()) {
                    maxHp = e->battleUnitPortalMaxHP().Value;
                    hp = e->battleUnitPortalHP().Value;
                }
                u.hp->fillAmount = maxHp > 0 ? static_cast<float>(std::clamp(hp / maxHp, 0.0, 1.0)) : 0.0f;
                u.hp->color = enemy ? Engine::Color{0.95f, 0.3f, 0.25f, 1} : Engine::Color{0.2f, 0.85f, 0.3f, 1};
                ++shown;
            }
        }
        for (auto& [id, u] : units) u.object->SetActive(u.seen);
        // Missiles that no view shows (their template is not packed): one small square each; a
        // missile with a view is drawn by the battle field's camera where its art flies.
        std::size_t m = 0;
        if (battle) {
            const bool lookup = battle->hasBattleObjectLookupService();
            for (BattleEntity* e : battle->GetGroup(BattleMatcher::BattleFiredMissile())) {
                if (!e->hasPosition()) continue;
                if (lookup && e->hasId() && battle->ObjLookup()->GetGameObject(e->id().Value) != nullptr) continue;
                if (m == missilePool.size()) {
                    auto& obj = AddChild(*missiles, "Missile");
                    auto& canvas = obj.AddComponent<Engine::Canvas>();
                    canvas.renderMode = Engine::RenderMode::WorldSpace;
                    canvas.worldScale = kStandInScale;
                    obj.AddComponent<Engine::RectTransform>().sizeDelta = {16, 16};
                    AddImage(obj, {1, 0.85f, 0.2f, 1});
                    missilePool.push_back(&obj);
                }
                const auto pos = e->position().Value;
                missilePool[m]->SetLocalPosition({pos.x, pos.y + 0.4f, 0});
                missilePool[m]->SetActive(true);
                ++m;
            }
        }
        for (std::size_t i = m; i < missilePool.size(); ++i) missilePool[i]->SetActive(false);
        return shown;
    }

    bool inputWasOff = false;  // the window's input was off for a flood at the last frame

    bool Present(const FrameView& view) {
        fontService = view.fonts;
        assets = view.assets;
        const auto events = backend.PollInput(input);
        if (events.quit) return false;
        if (events.inputOff && !inputWasOff)
            ZR::Log::Warning("window: the display floods the window with input (flood " + std::to_string(backend.inputFloods()) +
                             "); the window takes no input for a moment");
        inputWasOff = events.inputOff;
        // The interface takes the window's input (clicks, drags, the back key), or the scripted
        // player's while it plays.
        // A window has no two-finger touches: a step of the mouse wheel zooms as a pinch of
        // 40 pixels would.
        if (view.ui) view.ui->Events().wheelPinchPixels = 40.0f;
        if (view.ui) view.ui->ProcessInput(view.playerInput ? *view.playerInput : input, settings.screenSize);
        // The battle cameras drag with what the interface does not take.
        if (view.battles && view.battles->IsSetUp() && !view.playerInput) {
            ClientInterface* ui = view.ui;
            view.battles->TakePointerInput(input, settings.screenSize.x, settings.screenSize.y,
                                           [ui](int) { return ui != nullptr && ui->IsPointerOverUI(); });
        }
        const auto now = Clock::now();
        if (!started) {
            started = true;
            start = now;
        }
        const double elapsed = std::chrono::duration<double>(now - start).count();
        const bool screenshotDue = o.screenshotAfterSeconds && !screenshotDone && elapsed >= *o.screenshotAfterSeconds;
        const std::string battle = ShownBattle(view);
        const std::string screen = std::string(view.launchState) + (battle.empty() ? "" : "-" + battle);
        const bool screenChanged = !o.screenshotsDir.empty() && o.screenChangeShots && screen != lastScreen;
        const bool stepShot = !o.screenshotsDir.empty() && view.screenshot != nullptr;
        const bool shot = screenshotDue || screenChanged || stepShot;
        // A window draws every frame it paces. Offscreen the game runs on between drawn frames:
        // only screenshots are drawn, or at most 60 frames a second for a caller that looks.
        const bool skip = o.offscreen && !shot &&
                          (o.drawOnlyScreenshots || now - lastDraw < std::chrono::milliseconds(16));
        if (skip) {
            input.EndFrame();
            return true;
        }
        lastDraw = now;
        const std::size_t shown = SyncStandIns(view, battle);
        status->gameObject()->SetActive(o.statusLine);
        if (o.statusLine)
            status->text = std::string("launch state ") + view.launchState + (battle.empty() ? "" : "  |  " + battle) + "  |  units " +
                       std::to_string(shown);
        std::vector<const Engine::SceneObject*> roots;
        if (view.battles)
            for (const auto& r : view.battles->Scene().roots()) roots.push_back(r.get());
        if (view.ui)
            for (const auto& r : view.ui->Scene().roots()) roots.push_back(r.get());
        for (const auto& r : overlay.roots()) roots.push_back(r.get());
        Engine::BuildDrawFrame(roots, backend.measurer(), settings, frame);
        backend.Render(frame);
        ++drawn;
        if (screenChanged) {
            lastScreen = screen;
            char name[32];
            std::snprintf(name, sizeof name, "%03d-", ++screenshotIndex);
            Write((std::filesystem::path(o.screenshotsDir) / (name + screen + ".png")).string());
        }
        if (stepShot) {
            const ZRWindow::PixelImage image = backend.ReadPixels();
            Write((std::filesystem::path(o.screenshotsDir) / (*view.screenshot + ".png")).string(), image);
            const Engine::DrawPass* screenPass = frame.ScreenPass();
            if (view.checkShot != nullptr && *view.checkShot && screenPass != nullptr)
                (*view.checkShot)(
                    *view.screenshot, screenPass->list,
                    [this](const std::string& name) { return SpriteBytes(name) != nullptr; },
                    ScreenCheck::Pixels{image.rgba.empty() ? nullptr : image.rgba.data(), image.width, image.height});
        }
        if (screenshotDue) {
            screenshotDone = true;
            Write(o.screenshotFile);
        }
        input.EndFrame();
        if (!o.offscreen) Pace();
        return true;
    }

    // Sleeps until the next frame is due at the target frame rate. After a frame that ran late
    // the count starts again from now, rather than hurrying the frames that follow.
    Clock::time_point nextFrame{};
    void Pace() {
        const int rate = Engine::AppSettings::TargetFrameRate();
        if (rate <= 0) return;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const auto now = Clock::now();
        nextFrame += period;
        if (nextFrame < now) nextFrame = now;
        else std::this_thread::sleep_until(nextFrame);
    }

    void Write(const std::string& path) { Write(path, backend.ReadPixels()); }
    void Write(const std::string& path, const ZRWindow::PixelImage& image) {
        std::error_code ec;
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        std::string error;
        if (ZRWindow::WritePng(image, path, &error)) {
            if (o.print) o.print("screenshot: " + path);
        } else if (o.print) {
            o.print("screenshot failed: " + path + ": " + error);
        }
    }
};

WindowPresenter::WindowPresenter(WindowOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
WindowPresenter::~WindowPresenter() = default;
bool WindowPresenter::Present(const FrameView& view) { return impl_->Present(view); }
const Engine::InputState& WindowPresenter::input() const { return impl_->input; }
std::uint64_t WindowPresenter::DrawnFrames() const { return impl_->drawn; }
const Engine::DrawFrame& WindowPresenter::LastFrame() const { return impl_->frame; }
bool WindowPresenter::WriteShown(const std::string& path, std::string* error) {
    return ZRWindow::WritePng(impl_->backend.ReadPixels(), path, error);
}

}  // namespace App
