#pragma once
// The players of the chapters with readiness rules of their own: each knows when its chapter may
// start (IsReady, asked every frame while the chapter is next in line) and whether it may still
// play at all (IsPlayable, asked once at start-up; false records it as done without playing).
// The rules read the account through the World facade and the screen and the main battle through
// the toolkit; they hold no state, every answer is computed afresh.
#include <memory>
#include <string>

#include "game/tutorial/TutorialPlayers.h"

namespace ZR::Tutorial {

// One row of the rule table: the chapter's id, whether the rule asks the calm lobby first, and
// the two answers beyond it (none: true).
struct ChapterRule {
    const char* tutorialID;
    bool calmLobby;
    bool (*ready)(ITutorialToolkit&);
    bool (*playable)(ITutorialToolkit&);
};

// The rule of a chapter id; none for chapters whose players are not ruled here.
const ChapterRule* FindChapterRule(const std::string& tutorialID);

class ChapterTutorialPlayer final : public M3TutorialPlayer {
public:
    ChapterTutorialPlayer(const ChapterRule& rule, std::string tutorialChapterPath)
        : M3TutorialPlayer(rule.tutorialID, std::move(tutorialChapterPath)), rule_(rule) {}
    // A conjunction from left to right: the calm lobby (where the rule asks it), then the rule.
    bool IsReady() override;
    bool IsPlayable() override;

private:
    const ChapterRule& rule_;
};

// The player of a chapter with a rule here, or none.
std::unique_ptr<TutorialPlayer> CreateChapterPlayer(const std::string& tutorialID);

}  // namespace ZR::Tutorial
