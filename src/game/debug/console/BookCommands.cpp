// The console's story books: one that may be unlocked begun, and the next chapter's mission of
// one in play claimed once its mission is done. The claimed number moves at once and goes back
// on a refusal (unless something else has moved it since); the book moves on when the server
// says OK.
#include <fmt/format.h>

#include <string>

#include "contexts/WorldEntity.h"
#include "game/base/gamedata/AsmtRecords.h"
#include "game/base/gamedata/IGameData.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/debug/console/DebugConsole.h"
#include "game/world/LibraryCalls.h"
#include "game/world/WorldEnums.h"
#include "game/world/WorldFacade.h"
#include "game/world/WorldQuests.h"

namespace Debug::Console {

namespace {

// A book with no entity, or with an entity that has no state yet, reads as LOCKED. Both commands
// below ask for one exact state, so such a book is turned down without a separate null check.
GameEnums::StoryBookState BookState(::World::WorldFacade& f, const std::string& storyBookID) {
    WorldEntity* e = ::World::GetStoryBookEntity(f, storyBookID);
    return e != nullptr && e->hasWorldStoryBookState() ? e->worldStoryBookState().Value
                                                       : GameEnums::StoryBookState::LOCKED;
}

}  // namespace

// Checks the book's row and state locally, so nothing is sent for a book that could not begin. The
// state changes only in the reply, once the server has accepted.
void DebugConsole::UnlockStoryBook(std::string storyBookID) {
    auto* f = World("book-unlock");
    if (f == nullptr) return;
    const auto* gd = f->GameData();
    // The null test on the game data must stay first, since the row lookup after it goes through
    // that pointer.
    if (gd == nullptr || gd->Get<GameData::JsonObject::StoryBook>(std::string_view(storyBookID)) == nullptr ||
        BookState(*f, storyBookID) != GameEnums::StoryBookState::UNLOCKABLE) {
        Answer("book-unlock: " + storyBookID + " is not a book that may be unlocked");
        return;
    }
    ::World::CallBeginStoryBook(*f, storyBookID, [f, say = Say(), storyBookID](bool ok, std::int32_t startVal) {
        if (!ok) {
            say("book-unlock " + storyBookID + ": refused");
            return;
        }
        // The entity is looked up when the reply comes, not held from before the call, because the
        // world may have changed in between.
        if (WorldEntity* e = ::World::GetStoryBookEntity(*f, storyBookID)) {
            e->ReplaceWorldStoryBookStartVal(startVal);
            e->ReplaceWorldStoryBookState(GameEnums::StoryBookState::PLAYING);
        }
        say("book-unlock " + storyBookID + ": in play");
    });
}

void DebugConsole::FinishStoryBookChapter(std::string storyBookID) {
    auto* f = World("book-finish");
    if (f == nullptr) return;
    const auto* gd = f->GameData();
    WorldEntity* achieve = ::World::GetAchieveCompleteEntity(*f, storyBookID);
    // A book with no claim on record counts as 0, so its first chapter is number 1.
    const std::int32_t claimed =
        achieve != nullptr && achieve->hasWorldAchieveLastRewardNo() ? achieve->worldAchieveLastRewardNo().Value : 0;
    // Chapter missions are keyed by book and number: with 2 claimed, book "b1" looks for "b1_3".
    // After the last chapter no such row is found, and the check below refuses the claim.
    const std::string asmtID = fmt::format("{}_{}", storyBookID, claimed + 1);
    const bool done = achieve != nullptr && achieve->hasWorldAchieveAsmtState() &&
                      achieve->worldAchieveAsmtState().AsmtState == GameEnums::AsmtState::done;
    // Passing this check also proves that achieve is not null, because done can only be true with
    // an entity. The write after it relies on that.
    if (gd == nullptr || gd->Get<GameData::JsonObject::StoryBook>(std::string_view(storyBookID)) == nullptr ||
        BookState(*f, storyBookID) != GameEnums::StoryBookState::PLAYING ||
        gd->Get<GameData::JsonObject::Asmt>(std::string_view(asmtID)) == nullptr || !done) {
        Answer("book-finish: " + storyBookID + " has no done chapter mission to claim");
        return;
    }
    achieve->ReplaceWorldAchieveLastRewardNo(claimed + 1);
    ::World::CallFinishStoryAsmt(*f, asmtID,
                                 [f, say = Say(), storyBookID, asmtID, claimed](bool ok, const auto& reply) {
                                     WorldEntity* g = ::World::GetAchieveCompleteEntity(*f, storyBookID);
                                     if (!ok) {
                                         // Undoes the early step only if it still stands. With 2
                                         // claimed the number went to 3: a refusal puts 2 back if
                                         // it still reads 3, but leaves a 4 written meanwhile
                                         // alone.
                                         if (g != nullptr && g->hasWorldAchieveLastRewardNo() &&
                                             g->worldAchieveLastRewardNo().Value == claimed + 1)
                                             g->ReplaceWorldAchieveLastRewardNo(claimed);
                                         say("book-finish " + asmtID + ": refused");
                                         return;
                                     }
                                     // The reply carries no achievement state: the claimed step's
                                     // "done" would otherwise stand for the next, unmet step.
                                     if (g != nullptr)
                                         g->ReplaceWorldAchieveAsmtState(GameEnums::AsmtState::doing, 0, 0);
                                     if (WorldEntity* e = ::World::GetStoryBookEntity(*f, storyBookID))
                                         e->ReplaceWorldStoryBookStartVal(reply.startVal);
                                     say("book-finish " + asmtID + ": claimed");
                                 });
}

}  // namespace Debug::Console
