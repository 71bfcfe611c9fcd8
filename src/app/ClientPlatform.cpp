/*
 * Joins the sign-in, push, notification and image-cache services behind one object that owns them
 * through a private Impl. Construction settles the sign-in subject first, since the SDK bindings
 * are built with it, then creates the reminders and, given web requests, the image cache. The
 * reminders get callbacks instead of values, so launch state, push consent and stack times are
 * read from the contexts, world and game data when asked. The public methods forward to the Impl.
 */
#include "ClientPlatform.h"

#include "contexts/StartContext.h"
#include "game/backend/gamelog/SignIn.h"
#include "game/base/Log.h"
#include "game/base/gamedata/Records.h"
#include "game/contexts/ContextRecords.h"
#include "game/meta/TextService.h"
#include "game/root/Contexts.h"
#include "game/services/LocalNotiController.h"
#include "game/services/WebImageCache.h"
#include "game/ui/assembly/PlatformBindings.h"
#include "game/ui/framework/GameInst.h"
#include "game/world/WorldFacade.h"
#include "platform/engine/SettingsStore.h"

#include <exception>
#include <random>

namespace App {

namespace {

// The loopback sign-ins' subject: the one asked for, else this install's own (a random id made
// once and kept in the settings store), so that one install's sign-in is not another's.
std::string SignInSubject(const ClientPlatform::Env& env) {
    // A requested subject is used as given: it is neither checked for format nor written to the
    // store.
    if (!env.signInSubject.empty()) return env.signInSubject;
    static constexpr const char* kKey = "loopback_signin_subject";
    if (env.settings != nullptr) {
        const std::string kept = env.settings->GetString(kKey);
        // Only 32 lowercase hex digits count as a kept id; a missing, 31-character or uppercase
        // value falls through and is replaced by a new one.
        if (kept.size() == 32 && kept.find_first_not_of("0123456789abcdef") == std::string::npos) return kept;
    }
    std::random_device random;
    std::string subject;
    static constexpr char kHex[] = "0123456789abcdef";
    // Each draw picks one digit, for example 43 % 16 = 11 gives 'b', so 32 draws make the length
    // the check above accepts.
    for (int i = 0; i < 32; ++i) subject += kHex[random() % 16];
    if (env.settings != nullptr) {
        env.settings->SetString(kKey, subject);
        // A failed save costs only persistence: the new id still serves this run.
        try {
            env.settings->Save();
        } catch (const std::exception& e) {
            ZR::Log::Warning(std::string("The sign-in id was not saved: ") + e.what());
        }
    }
    return subject;
}

}  // namespace

struct ClientPlatform::Impl {
    // Declared before sdks because members initialise in declaration order and sdks is built from
    // env.
    Env env;
    // The sign-in and push stand-ins bound to the SDK glue, as the screen tests bind them too.
    UI::Assembly::PlatformBindings sdks;
    ZR::RecordingNotificationManager notifications;
    std::unique_ptr<ZR::LocalNotiController> reminders;
    std::unique_ptr<Utilities::WebImageCache> images;

    // The initialisers read the member env, as the parameter e has already been moved from.
    explicit Impl(Env e) : env(std::move(e)), sdks({SignInSubject(env), env.signInKey, env.hub}) {
        reminders = std::make_unique<ZR::LocalNotiController>(notifications, ReminderInputs());
        if (env.web) {
            try {
                images = std::make_unique<Utilities::WebImageCache>(env.dataFolder, *env.web);
                UI::GameInst::WebImageCache = images.get();
            } catch (const std::exception& ex) {
                // A data folder the cache cannot read leaves the mails without their images.
                ZR::Log::Warning(std::string("The web image cache could not start: ") + ex.what());
            }
        }
    }

    ~Impl() {
        // Clears the global pointer before the members are destroyed, and only if it still points
        // at this cache, so another instance's registration survives.
        if (UI::GameInst::WebImageCache == images.get()) UI::GameInst::WebImageCache = nullptr;
    }

    StartContext* Start() const { return env.contexts ? &env.contexts->start() : nullptr; }

    ZR::LocalNotiController::Inputs ReminderInputs() {
        ZR::LocalNotiController::Inputs in;
        in.launchState = [this]() -> std::optional<std::int32_t> {
            StartContext* s = Start();
            if (!s || !s->hasStartLaunchState()) return std::nullopt;
            return static_cast<std::int32_t>(s->startLaunchState().Value);
        };
        // Missing account data or a missing agreement record counts as no consent.
        auto agreed = [this](bool night) {
            StartContext* s = Start();
            if (!s || !s->hasStartAccountAgrees() || !s->startAccountAgrees().Agrees) return false;
            const auto& a = *s->startAccountAgrees().Agrees;
            return night ? a.pushnight : a.push;
        };
        in.pushAgreed = [agreed] { return agreed(false); };
        in.pushNightAgreed = [agreed] { return agreed(true); };
        in.idleStackMaxTime = [this] {
            // Read only from Play on, with the World built; a World that cannot tell gives no
            // time, so the full-stack reminder comes at once rather than never.
            try {
                return env.world ? static_cast<float>(env.world->GetIdleStackMaxTimeForCurrArea()) : 0.0f;
            } catch (const std::exception& ex) {
                ZR::Log::Warning(std::string("The idle stack's time could not be read: ") + ex.what());
                return 0.0f;
            }
        };
        // Gives 0 when there is no game data getter or it returns null.
        in.offlineMaxStackTime = [this] {
            const auto* gd = env.gameData ? env.gameData() : nullptr;
            return gd ? GameData::JsonObject::GetConstant<float>(*gd, "OFFLINE_MAX_STACK_TIME") : 0.0f;
        };
        // Without a text service the id itself becomes the text.
        in.text = [this](const std::string& id) { return env.texts ? env.texts->Get(id) : id; };
        in.isTestBuild = [test = env.isTestBuild] { return test; };
        return in;
    }
};

ClientPlatform::ClientPlatform(Env env) : impl_(std::make_unique<Impl>(std::move(env))) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
ClientPlatform::~ClientPlatform() = default;

void ClientPlatform::Step() { impl_->sdks.Step(); }

void ClientPlatform::OnApplicationPause(bool paused) { impl_->reminders->OnApplicationPause(paused); }

Controllers::LoopbackSignInProvider& ClientPlatform::SignIn(const std::string& connType) { return impl_->sdks.SignIn(connType); }
Controllers::RecordingPushMessaging& ClientPlatform::Push() { return impl_->sdks.Push(); }
ZR::RecordingNotificationManager& ClientPlatform::Notifications() { return impl_->notifications; }
// Null when no web requests were given or the cache failed to start.
Utilities::WebImageCache* ClientPlatform::ImageCache() { return impl_->images.get(); }

}  // namespace App
