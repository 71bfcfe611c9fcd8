// The console's snapshots: named copies of the whole account and of single units kept by the
// server, saved, listed, loaded and deleted. The account snapshots answer in popups; loading
// one replaces the account on the server, so the client stops its server clients and asks the
// tester to restart. The unit snapshots answer in the console's log only.
#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include "game/debug/console/DebugConsole.h"
#include "game/debug/console/SessionCall.h"
#include "game/protocol/Catalogue.h"
#include "game/protocol/SocialReplies.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldTestCalls.h"
#include "platform/engine/AppHelper.h"

namespace Debug::Console {

namespace {

constexpr const char* kTitle = "Snapshot";
constexpr const char* kDuplicate = "SSNAME_DUPL";
constexpr const char* kInvalidName = "INVALID_SNAPSHOT_NAME";

void Popup(const std::string& title, const std::string& message, std::function<void()> onOK = {}) {
    // With no popup hook the message is dropped and onOK never runs, so whatever must happen
    // regardless can't be put in onOK.
    if (Env().popup) Env().popup(title, message, std::move(onOK));
}

// An empty string is blank too, since the search finds nothing in it. A name such as " a" is not
// blank, and SaveSnapshot sends it with its space.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::string SnapshotTimeText(double epochSeconds) {
    // The cast drops fractions of a second. The result is in the device's own time zone, and
    // localtime_r fills the local struct instead of a shared one.
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // The format gives six date digits, a space and eight characters of time: 15 characters plus
    // the terminator, well within the buffer.
    char text[32];
    std::strftime(text, sizeof text, "%y%m%d %H:%M:%S", &local);
    return text;
}

void DebugConsole::SaveSnapshot(std::string ssname) {
    // Stops before any call is made; this case is told in the popup only, not in the log.
    if (Blank(ssname)) {
        Popup(kTitle, "Plase input snapshot name.");
        return;
    }
    ZR::Param::SnapshotSaveSnapshot prm;
    prm.ssname = ssname;
    // The flag only says whether the call could be sent; the outcome comes through the callback.
    // Success and a duplicate name get a popup, other refusals only the log line, which prints the
    // reply's code in every case.
    const bool sent =
        SendSession<ZR::Endpoint::SnapshotSaveSnapshot>(prm, [say = Say(), ssname](const ZR::FuncResBase& reply) {
            if (reply.IsOK()) Popup(kTitle, "Snapshot " + ssname + " saved.");
            else if (reply.fec == kDuplicate) Popup(kTitle, "ERROR: Snapshot name " + ssname + " already exists.");
            say("snap-save " + ssname + ": " + reply.fec);
        });
    if (!sent) Answer("snap-save: no game server to call");
}

void DebugConsole::ListSnapshots() {
    const bool sent = SendSession<ZR::Endpoint::SnapshotListSnapshots>(
        ZR::Param::SnapshotListSnapshot{}, [say = Say()](const ZR::Res::SnapshotListSnapshot& reply) {
            // A refused reply ends here, so its list is neither printed nor counted.
            if (!reply.IsOK()) {
                say("snap-list: refused (" + reply.fec + ")");
                return;
            }
            for (const auto& s : reply.snapshots) say("- " + s.name + " " + SnapshotTimeText(s.createDate));
            say("snap-list: " + std::to_string(reply.snapshots.size()) + " snapshot(s)");
        });
    if (!sent) Answer("snap-list: no game server to call");
}

// The server clients stop once the server has loaded the snapshot: the account the client holds
// is not the server's any more. A refused load leaves the account as it was, and the clients
// go on.
void DebugConsole::LoadSnapshot(std::string ssname) {
    // Loading and deleting go through the world's sequenced calls and so need a world, while
    // saving and listing use the session hook.
    auto* f = World("snap-load");
    if (f == nullptr) return;
    ZR::Param::SnapshotLoadSnapshot prm;
    prm.ssname = ssname;
    ::World::ReplySteps<ZR::Endpoint::SnapshotLoadSnapshot> steps;
    // Change lists in this reply are not applied to the account held here, which the loaded
    // snapshot has replaced on the server.
    steps.applyChanges = false;
    steps.onSuccess = [say = Say(), ssname](const ZR::FuncResBase&) {
        // Stopped before the popup opens, because the popup waits for the tester and the clients
        // must not go on working meanwhile. The app quits only when OK is pressed.
        if (Env().stopBackends) Env().stopBackends();
        Popup("Snapshot Loaded", "Snapshot loaded. Please restart the app.", [] { Engine::AppHelper::Quit(); });
        say("snap-load " + ssname + ": loaded; restart the app");
    };
    steps.onNotOK = [say = Say(), ssname](const ZR::FuncResBase& reply) {
        // Only an invalid name gets a popup; every refusal is written to the log.
        if (reply.fec == kInvalidName) Popup(kTitle, "ERROR: Invalid snapshot name: " + ssname);
        say("snap-load " + ssname + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::SnapshotLoadSnapshot>(prm, std::move(steps));
}

void DebugConsole::DeleteSnapshot(std::string ssname) {
    auto* f = World("snap-del");
    if (f == nullptr) return;
    ZR::Param::SnapshotDeleteSnapshot prm;
    prm.ssname = ssname;
    ::World::ReplySteps<ZR::Endpoint::SnapshotDeleteSnapshot> steps;
    // As with loading, the reply's change lists are left unapplied. Here the server clients go on,
    // since the account itself is not replaced.
    steps.applyChanges = false;
    steps.onSuccess = [say = Say(), ssname](const ZR::FuncResBase&) {
        Popup(kTitle, "Snapshot " + ssname + " deleted");
        say("snap-del " + ssname + ": deleted");
    };
    steps.onNotOK = [say = Say(), ssname](const ZR::FuncResBase& reply) {
        if (reply.fec == kInvalidName) Popup(kTitle, "ERROR: Invalid snapshot name: " + ssname);
        say("snap-del " + ssname + ": refused (" + reply.fec + ")");
    };
    f->SendSeq<ZR::Endpoint::SnapshotDeleteSnapshot>(prm, std::move(steps));
}

void DebugConsole::SaveUnitSnap(std::string ssname, std::string unitGuid) {
    ZR::Param::SnapshotSaveUnitSnap prm;
    prm.ssname = ssname;
    prm.unitGuid = unitGuid;
    // A single log line serves both outcomes by printing the reply's code, so a refusal shows up
    // only as a different code.
    const bool sent = SendSession<ZR::Endpoint::SnapshotSaveUnitSnap>(
        prm, [say = Say(), ssname](const ZR::FuncResBase& reply) { say("usnap-save " + ssname + ": " + reply.fec); });
    if (!sent) Answer("usnap-save: no game server to call");
}

void DebugConsole::ListUnitSnaps() {
    const bool sent = SendSession<ZR::Endpoint::SnapshotListUnitSnaps>(
        ZR::Param::SnapshotListUnitSnap{}, [say = Say()](const ZR::Res::SnapshotListUnitSnap& reply) {
            if (!reply.IsOK()) {
                say("usnap-list: refused (" + reply.fec + ")");
                return;
            }
            // Unit snapshots print in the same form as account snapshots, with the creation time
            // from SnapshotTimeText.
            for (const auto& s : reply.unitSnaps) say("- " + s.name + " " + SnapshotTimeText(s.createDate));
            say("usnap-list: " + std::to_string(reply.unitSnaps.size()) + " unit snapshot(s)");
        });
    if (!sent) Answer("usnap-list: no game server to call");
}

void DebugConsole::LoadUnitSnap(std::string ssname) {
    // Needs a world, like LoadSnapshot, but neither stops the server clients nor asks for a
    // restart.
    auto* f = World("usnap-load");
    if (f == nullptr) return;
    ::World::CallLoadUnitSnap(*f, ssname, [say = Say(), ssname](const ZR::FuncResBase& reply) {
        say("usnap-load " + ssname + (reply.IsOK() ? std::string(": loaded") : ": refused (" + reply.fec + ")"));
    });
}

void DebugConsole::DeleteUnitSnap(std::string ssname) {
    // The answer prints the reply's code whatever the outcome, whereas loading tells the two
    // outcomes apart in words.
    auto* f = World("usnap-del");
    if (f == nullptr) return;
    ::World::CallDeleteUnitSnap(*f, ssname, [say = Say(), ssname](const ZR::FuncResBase& reply) {
        say("usnap-del " + ssname + ": " + reply.fec);
    });
}

}  // namespace Debug::Console
