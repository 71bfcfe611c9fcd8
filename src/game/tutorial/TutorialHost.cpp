#include "game/tutorial/TutorialHost.h"

#include <algorithm>

#include "game/backend/gamelog/AdjustLog.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/tutorial/EventBus.h"
#include "game/tutorial/TutorialPlayers.h"
#include "game/tutorial/TutorialToolkit.h"
#include "game/tutorial/chapters/ChapterPlayers.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/Controls.h"

namespace ZR::Tutorial {

namespace {

template <class T>
T* FindInterface(const Engine::SceneObject* o) {
    if (!o) return nullptr;
    for (const auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

// The chapters in order of creation, with the kind of player each has. The template path is
// always ChapterTemplatePath(id). A chapter gets the player of its own rule once its template is
// authored; until then it never starts (a missing template would end it at once as failed, with
// an error popup, and record it as done).
enum class Kind { M2, Ruled, Unruled };

// The chapter whose finish is reported to the attribution service, and the event's token.
constexpr const char* kFirstChapterFinishedTutorialID = "TUT_001_G";
constexpr const char* kFirstChapterFinishedEventToken = "t7u1gd";
struct ChapterRow {
    const char* id;
    Kind kind;
};
constexpr ChapterRow kChapters[] = {
    {"TUT_001_A", Kind::Ruled}, {"TUT_001_B", Kind::Ruled}, {"TUT_001_C", Kind::Ruled}, {"TUT_001_D", Kind::Ruled},
    {"TUT_001_E", Kind::Ruled}, {"TUT_001_F", Kind::M2},    {"TUT_001_G", Kind::Ruled}, {"TUT_001_H", Kind::Ruled},
    {"TUT_001_I", Kind::Ruled}, {"TUT_001_J", Kind::Ruled}, {"TUT_001_K", Kind::Ruled}, {"TUT_002", Kind::Ruled},
    {"TUT_050", Kind::Ruled},   {"TUT_026", Kind::M2},      {"TUT_010", Kind::Ruled},   {"TUT_011", Kind::M2},
    {"TUT_004", Kind::Ruled},   {"TUT_020", Kind::Ruled},   {"TUT_005", Kind::Ruled},   {"TUT_027", Kind::M2},
    {"TUT_012", Kind::Ruled},   {"TUT_013", Kind::Ruled},   {"TUT_015", Kind::Ruled},   {"TUT_039", Kind::Ruled},
    {"TUT_028", Kind::Ruled},   {"TUT_040", Kind::Ruled},   {"TUT_022", Kind::Ruled},   {"TUT_029", Kind::Ruled},
    {"TUT_024", Kind::Ruled},   {"TUT_031", Kind::Ruled},   {"TUT_007", Kind::Ruled},   {"TUT_021", Kind::Ruled},
    {"TUT_049", Kind::Ruled},   {"TUT_051", Kind::Ruled},   {"TUT_052", Kind::Ruled},
};

}  // namespace

std::vector<std::unique_ptr<TutorialPlayer>> CreateTutorialPlayers() {
    std::vector<std::unique_ptr<TutorialPlayer>> out;
    out.push_back(std::make_unique<OpeningTutorialPlayer>());
    for (const ChapterRow& row : kChapters) {
        if (row.kind == Kind::M2)
            out.push_back(std::make_unique<M2TutorialPlayer>(row.id, ChapterTemplatePath(row.id)));
        else if (auto ruled = row.kind == Kind::Ruled ? CreateChapterPlayer(row.id) : nullptr)
            out.push_back(std::move(ruled));
        else
            out.push_back(std::make_unique<UnruledTutorialPlayer>(row.id, ChapterTemplatePath(row.id)));
    }
    return out;
}

void TutorialHost::AddTutorialPlayer(std::unique_ptr<TutorialPlayer> player) { tutorialPlayers_.push_back(std::move(player)); }

Engine::SceneObject* TutorialHost::ChapterBoard() const {
    return gameObject() ? TutorialChapterBoard.Resolve(*gameObject()) : nullptr;
}

TutorialHost* M1TutorialHost::Instance = nullptr;

M1TutorialHost::~M1TutorialHost() {
    if (Instance == this) Instance = nullptr;
}

void M1TutorialHost::SetIsStartedTutorialPlayerExist(bool value) {
    started_ = value;
    if (testBuild_ && gameObject())
        if (Engine::SceneObject* panel = TutorialSkipButtonPanel.Resolve(*gameObject())) panel->SetActive(value);
}

void M1TutorialHost::Init(ITutorialToolkit& toolkit, const GameData::JsonObject::IGameData* gameData, bool testBuild) {
    toolkit_ = &toolkit;
    testBuild_ = testBuild;
    Instance = this;
    // Outside test builds the skip panel stays hidden for good.
    if (gameObject())
        if (Engine::SceneObject* panel = TutorialSkipButtonPanel.Resolve(*gameObject())) panel->SetActive(false);
    priorTutorialIDsByTutorialID_.clear();
    if (!gameData) return;
    for (const auto* row : gameData->GetList<GameData::JsonObject::PriorTutorial>()) {
        auto& list = priorTutorialIDsByTutorialID_[row->tutorialID];
        if (std::find(list.begin(), list.end(), row->priorTutorialID) == list.end()) list.push_back(row->priorTutorialID);
    }
}

bool M1TutorialHost::IsTutorialCleared(const std::string& tutorialID) {
    World::WorldFacade* world = toolkit_ ? toolkit_->GetWorldContext() : nullptr;
    return world && world->IsTutoDone(tutorialID);
}

bool M1TutorialHost::IsPriorTutorialCleared(const std::string& tutorialID) {
    const auto it = priorTutorialIDsByTutorialID_.find(tutorialID);
    if (it == priorTutorialIDsByTutorialID_.end()) return true;
    for (const std::string& prior : it->second)
        if (!IsTutorialCleared(prior)) return false;
    return true;
}

TutorialPlayer* M1TutorialHost::GetPlayableTutorialPlayer() {
    for (const auto& p : tutorialPlayers_) {
        const std::string id = p->GetTutorialID();
        if (!IsTutorialCleared(id) && IsPriorTutorialCleared(id) && p->IsReady()) return p.get();
    }
    return nullptr;
}

void M1TutorialHost::Tick() {
    finished_.clear();
    if (started_) return;
    TutorialPlayer* player = GetPlayableTutorialPlayer();
    if (!player) return;
    SetIsStartedTutorialPlayerExist(true);
    player->PlayerFinishedEvent.AddListener([this, player](const void*, bool) { OnPlayerFinished(player); });
    player->Start();
}

void M1TutorialHost::OnPlayerFinished(TutorialPlayer* player) {
    SetIsStartedTutorialPlayerExist(false);
    const std::string id = player->GetTutorialID();
    const auto it = std::find_if(tutorialPlayers_.begin(), tutorialPlayers_.end(), [player](const auto& p) { return p.get() == player; });
    if (it != tutorialPlayers_.end()) {
        finished_.push_back(std::move(*it));
        tutorialPlayers_.erase(it);
    }
    // A chapter that aborted counts as finished too (its reason has had its popup): it is
    // recorded as done and never offered again, so a step that cannot go on cannot hold every
    // later start-up in the same abort.
    if (toolkit_) toolkit_->GetEventBus().TriggerTutorialFinishedEvent(this, TutorialEventFinishedArgs{id});
}

M1TutorialHost* TutorialHostStarter::RunStartUp(std::vector<std::unique_ptr<TutorialPlayer>> candidates) {
    if (ran_ || !env_.toolkit || !gameObject()) return nullptr;
    ran_ = true;
    Engine::SceneObject* hostObject = TutorialHost.Resolve(*gameObject());
    auto* host = hostObject ? hostObject->GetComponent<M1TutorialHost>() : nullptr;
    const auto startIdle = [this] {
        if (env_.startIdleBattle) env_.startIdleBattle();
    };
    // 1. The tutorial switched off: no host, the idle battle at once.
    if (!host || (env_.settingInt && env_.settingInt(kIgnoreTutorialKey) >= 1)) {
        if (hostObject) hostObject->SetActive(false);
        gameObject()->SetActive(false);
        startIdle();
        return nullptr;
    }
    ITutorialToolkit& toolkit = *env_.toolkit;
    IEventBus& bus = toolkit.GetEventBus();
    // 2. The done flag and the error popup.
    bus.SubscribeTutorialFinishedEvent([&toolkit](const void*, const TutorialEventFinishedArgs& a) {
        World::WorldFacade* world = toolkit.GetWorldContext();
        if (world && !world->IsTutoDone(a.TutorialID)) world->SetTutoDoneCallPre(a.TutorialID);
    });
    // The marketing milestone of the first chapter's end.
    bus.SubscribeTutorialFinishedEvent([](const void*, const TutorialEventFinishedArgs& a) {
        if (a.TutorialID == kFirstChapterFinishedTutorialID) ZR::GameLog::AdjustLog::Log(kFirstChapterFinishedEventToken);
    });
    bus.SubscribeExceptionOccuredEvent([&toolkit](const void*, const ExceptionOccuredEventArgs& a) {
        toolkit.OpenErrorPopup(a.Message + "\n" + a.FileName + "\n" + std::to_string(a.LineNumber));
    });
    // 4.
    const GameData::JsonObject::IGameData* gameData = env_.gameData ? env_.gameData() : nullptr;
    host->Init(toolkit, gameData, env_.testBuild);
    // 6, 7. The play order: the Tutorial rows by order number (stable), each taking the first
    // candidate of its id.
    std::vector<const GameData::JsonObject::Tutorial*> rows;
    if (gameData) rows = gameData->GetList<GameData::JsonObject::Tutorial>();
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->orderNumber < b->orderNumber; });
    std::vector<std::unique_ptr<TutorialPlayer>> order;
    TutorialPlayer* opening = nullptr;
    for (const auto* row : rows)
        for (auto& c : candidates)
            if (c && c->GetTutorialID() == row->id) {
                if (c->GetTutorialID() == "Opening") opening = c.get();
                order.push_back(std::move(c));
                break;
            }
    // 8.
    World::WorldFacade* world = toolkit.GetWorldContext();
    bool openingPlays = false;
    for (auto& p : order) {
        p->Init(toolkit, host->ChapterBoard());
        if (p->IsFinishedTutorialPlayer()) continue;
        if (!p->IsPlayable()) {
            if (world) world->SetTutoDoneCallPre(p->GetTutorialID());
            continue;
        }
        if (p.get() == opening) openingPlays = true;
        host->AddTutorialPlayer(std::move(p));
    }
    // 9, 11.
    if (env_.registerLevelUpTarget) env_.registerLevelUpTarget(host);
    if (env_.addBackButtonBlocker) env_.addBackButtonBlocker(host);
    // 10. The idle battle starts after the opening chapter when it plays, at once otherwise (also
    // when the game data has no opening row, so the lobby never stays without its battle).
    if (openingPlays && opening)
        opening->PlayerFinishedEvent.AddListener([startIdle](const void*, bool) { startIdle(); });
    else
        startIdle();
    // The skip button of test builds.
    if (env_.testBuild && hostObject)
        for (auto* skip : hostObject->GetComponentsInChildren<TutorialSkipEventHandler>(true)) skip->SetEnv(&env_);
    // 12. The start-up's work is done.
    enabled = false;
    return host;
}

void TutorialHostStarter::Start() { RunStartUp(CreateTutorialPlayers()); }

void TutorialHostPump::Update() {
    if (!gameObject()) return;
    Engine::SceneObject* hostObject = TutorialHost.Resolve(*gameObject());
    auto* host = hostObject && hostObject->activeInHierarchy() ? hostObject->GetComponent<ZR::Tutorial::TutorialHost>() : nullptr;
    Engine::SceneObject* guideObject = GuideHost.Resolve(*gameObject());
    auto* guides = guideObject && guideObject->activeInHierarchy() ? FindInterface<IGuideHost>(guideObject) : nullptr;
    if (host) host->enabled = false;
    if (auto* b = guides ? dynamic_cast<Engine::Behaviour*>(guides) : nullptr) b->enabled = false;
    if (host && !(guides && guides->IsPlayingGuideExists())) host->Tick();
    if (guides && !(host && host->IsStartedTutorialPlayerExist())) guides->Tick();
}

void TutorialSkipEventHandler::Awake() {
    // The button and this handler live on one object, so the listener never outlives the handler.
    if (auto* button = gameObject() ? gameObject()->GetComponent<Engine::Button>() : nullptr)
        button->onClick.AddListener([this] { OnTutorialSkipEvent(); });
}

void TutorialSkipEventHandler::OnTutorialSkipEvent() {
    if (!env_) return;
    if (env_->setSettingInt) env_->setSettingInt(TutorialHostStarter::kIgnoreTutorialKey, 1);
    if (env_->rebootGame) env_->rebootGame();
}

}  // namespace ZR::Tutorial
