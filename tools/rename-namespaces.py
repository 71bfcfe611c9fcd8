#!/usr/bin/env python3
"""rename-namespaces: puts the interface layer's code into the namespaces of its folders and gives
the functions that register a folder's template types one name pattern.

Usage:
  tools/rename-namespaces.py [--root REPO] [--steps register[,namespaces]]

The namespaces step is unfinished: forward declarations of a moved type in its old namespace are
not moved with it yet, the hero card grid cannot join UI::UnitCard (both have a UnitCardSlot),
and the story's forward declaration of the views layer's UnitSpineControl moves with the story's
block; the tree does not build after it.

Every step is a rewrite that finds nothing left to do once it has run, so the tool can run again
over a tree that changed since: it touches only what still has the old names. Code is rewritten
outside comments, string literals and preprocessor lines; qualified names are rewritten in comments
and documents too. Prints the files it changed.
"""

import argparse
import pathlib
import re
import sys

UI_DIR = "src/game/ui"
CODE_DIRS = ("src", "tests", "tools", "bench", "fuzz")
DOC_GLOBS = ("docs/*.md", "README.md", "src/**/README.md")
CODE_SUFFIXES = (".h", ".cpp", ".inc")
SELF = "tools/rename-namespaces.py"

# --- masking -------------------------------------------------------------------------------------


def mask(text, keep_comments=False):
    """The text with string and character literals, preprocessor lines and (unless keep_comments)
    comments blanked to spaces; newlines and offsets are kept."""
    out = list(text)
    i, n = 0, len(text)
    line_start = True

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if line_start and c in " \t":
            i += 1
            continue
        if line_start and c == "#":
            j = i
            while True:
                e = text.find("\n", j)
                e = n if e < 0 else e
                if e > 0 and text[e - 1] == "\\" and e < n:
                    j = e + 1
                    continue
                break
            blank(i, e)
            i = e
            continue
        line_start = False
        if text.startswith("//", i):
            e = text.find("\n", i)
            e = n if e < 0 else e
            if not keep_comments:
                blank(i, e)
            i = e
        elif text.startswith("/*", i):
            e = text.find("*/", i + 2)
            e = n if e < 0 else e + 2
            if not keep_comments:
                blank(i, e)
            i = e
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = ")" + m.group(1) + '"'
                e = text.find(end, i)
                e = n if e < 0 else e + len(end)
                blank(i, e)
                i = e
            else:
                i += 1
        elif c == '"' or (c == "'" and not (i > 0 and (text[i - 1].isalnum()))):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i, min(j + 1, n))
            i = j + 1
        else:
            if c == "\n":
                line_start = True
            i += 1
    return "".join(out)


def sub_masked(text, masked, pattern, repl):
    """pattern.sub over the spans of text that the mask keeps."""
    pieces, last = [], 0
    for m in pattern.finditer(masked):
        if text[m.start():m.end()] != m.group(0):
            continue
        pieces.append(text[last:m.start()])
        pieces.append(m.expand(repl) if isinstance(repl, str) else repl(m))
        last = m.end()
    if not pieces:
        return text
    pieces.append(text[last:])
    return "".join(pieces)


# --- namespace scopes ----------------------------------------------------------------------------

SCOPE_TOKEN = re.compile(r"\bnamespace\s+([A-Za-z_][\w:]*)?\s*\{|[{}]")


def scopes(masked):
    """[(start, end, full name or None for anonymous or non-namespace braces)] of every brace
    block; a namespace block inside an anonymous one counts as anonymous."""
    stack, spans = [], []
    for m in SCOPE_TOKEN.finditer(masked):
        t = m.group(0)
        if t == "}":
            if stack:
                start, kind, name = stack.pop()
                spans.append((start, m.end(), kind, name))
            continue
        if t == "{":
            stack.append((m.start(), "block", None))
            continue
        outer = [s for s in stack if s[1] != "block"]
        parent = outer[-1] if outer else None
        if m.group(1) is None or (parent and parent[2] is None):
            stack.append((m.start(), "ns", None))
        else:
            full = (parent[2] + "::" if parent else "") + m.group(1)
            stack.append((m.start(), "ns", full))
    return spans


def namespace_at(spans, pos):
    """The innermost namespace around pos: its full name, "" for the global one, None inside an
    anonymous namespace at global scope."""
    best = None
    for start, end, kind, name in spans:
        if kind == "ns" and start < pos < end and (best is None or start > best[0]):
            best = (start, name)
    return "" if best is None else best[1]


# --- the renames ---------------------------------------------------------------------------------

# Registration functions of template types: Register<X>Components and Register<X>Types become
# Register<X>TemplateTypes (the records' and the component set's own names stay).
REGISTER_KEEP = {"RegisterAllRecordTypes", "RegisteredComponentTypes"}
REGISTER_SPECIAL = {
    # the side menu's own screens beside the folder's function of the same family name
    "RegisterSideMenuTypes": "RegisterSideMenuScreenTemplateTypes",
}
REGISTER = re.compile(r"\bRegister(\w*?)(Components|TemplateTypes|Types)\b")


def register_name(m):
    name = m.group(0)
    if name in REGISTER_KEEP or name.endswith("TemplateTypes"):
        return name
    if name in REGISTER_SPECIAL:
        return REGISTER_SPECIAL[name]
    return f"Register{m.group(1)}TemplateTypes"


def words(*names):
    return "(" + "|".join(names) + r")\b"


# Types that move from one namespace to another: (old qualified prefix, relative prefix used inside
# UI, new qualified prefix, new relative prefix, names).
MOVES = [
    # the story screens: in the views layer's namespace, now their family's
    ("Views::Story::", None, "UI::Story::", None, ["ChatNameTag", "ChatText", "ChattingBubble"]),
    ("Views::", None, "UI::Story::", None,
     ["StoryPlayer", "StoryController", "DialogueBehavior", "DialogueControl", "FinishStoryBehavior",
      "StoryBookCover", "StoryChatConfig", "StoryChatUI", "StoryDialogue", "StoryEnv", "StoryStateMachine",
      "UnitInStory", "UnitSpineControl", "RegisterStoryComponents", "RegisterStoryTemplateTypes"]),
    # the lobby's day-night switch
    ("Views::Village::", None, "UI::MainLobby::", None, ["DayNightSwitch"]),
    # the scene controllers: in the scene helper's namespace of the services layer, now the interface's
    ("ZRScene::", None, "UI::", None,
     ["LoadingSceneController", "CharTestSetup", "FadeMask", "Launch2SceneController", "Launch3SceneController",
      "LaunchSceneController", "SceneController", "Spinner", "TestMainSceneController", "TestMainSceneUI"]),
    # the lobby's zone events, the bottom menu's bus events
    ("Events::", None, "UI::", None,
     ["EnterZoneEventArgs", "OpenAreaInfoPopupEventArgs", "OpenClashBattleLobbyEventArgs",
      "OpenEclipseBattleLobbyEventArgs", "UnlockAreaEventArgs"]),
    ("ZR::Events::", "Events::", "UI::", "UI::", ["IBottomMenuEventHandler"]),
    # the framework's holder and ports
    ("ZR::", None, "UI::", None, ["GameInst", "IStoryPlayer", "IBackButtonBlockableObject"]),
    ("UI::Tooltip::", "Tooltip::", "UI::", "", ["ITooltipManager"]),
    ("UI::EffectLayer::", "EffectLayer::", "UI::", "", ["IIdleRewardFlyIn", "ITakeIdleRewardUIEffectHandler", "TargetLoc"]),
    ("UI::Rewards::", "Rewards::", "UI::", "", ["IFlyInContent", "IRewardHub", "IValuCardFactory", "IValuSlotGrid"]),
    # the interface's enums that sat in the base layer's namespace
    ("GameEnums::", None, "UI::", None, ["EAdventureType", "EUnlockOpenableState", "EValuBoardCurrencyType"]),
    # types of one folder that sat in another folder's namespace
    ("UI::Unit::", "Unit::", "UI::Tooltip::", "Tooltip::",
     ["UnitDetailInfoPassiveSkillTooltip", "UnitTooltipEnv", "RegionTooltip", "RoleTooltip", "SkillTooltip",
      "UnitTooltipBase", "unit_tooltips"]),
    ("UI::CollectBook::", "CollectBook::", "UI::Tooltip::", "Tooltip::", ["UICollectBookPassiveSkillTooltip"]),
    ("UI::Guide::", "Guide::", "UI::Hall::", "Hall::", ["GuideButton"]),
    ("UI::IconGrids::", "IconGrids::", "UI::IconInfos::", "IconInfos::", ["BadgeIDsToTurnOff", "CurrencyIconInfo"]),
    ("UI::Boutique::", "Boutique::", "UI::UnitCard::", "UnitCard::",
     ["Padding", "SortMenu", "SortOrderType", "SortType", "UnitCardSlot", "UnitCardSlotGrid",
      "RegisterUnitCardSlotGridComponents", "RegisterUnitCardSlotGridTemplateTypes"]),
]

# Types declared at global scope in the interface's files, now in namespace UI.
GLOBAL_TO_UI = ["UIBattle", "FlexibleUIData", "FlexibleUI", "FlexibleUIButton", "UnlockContentsType",
                "kUnlockContentsTypeCount", "UnlockContentID", "EMarketType", "ERequestRerollState", "ERarityStarState",
                "UIRarityStar", "GoldLevelUpButton", "RequireRegionPiecePanel", "RequireResourcePanel"]

# Namespace blocks renamed in the files that define their types: (file glob, old, new). The closing
# comments follow.
BLOCKS = [
    ("src/game/ui/story/*", "Views", "UI::Story"),
    ("src/game/ui/lobby/DayNightSwitch.*", "Views::Village", "UI::MainLobby"),
    ("src/game/ui/scene/*", "ZRScene", "UI"),
    ("src/game/ui/controls/SmallWidgets.h", "Events", "UI"),
    ("src/game/ui/menu/BottomMenus.h", "ZR::Events", "UI"),
    ("src/game/ui/controls/ContentUnlock.h", "GameEnums", "UI"),
    ("src/game/ui/framework/RewardPorts.h", "UI::Rewards", "UI"),
    ("src/game/ui/framework/HubPorts.h", "UI::EffectLayer", "UI"),
    ("src/game/ui/tooltip/*", "UI::Unit", "UI::Tooltip"),
    ("src/game/ui/tooltip/*", "UI::CollectBook", "UI::Tooltip"),
    ("src/game/ui/hall/ProbabilityPopups.*", "UI::Guide", "UI::Hall"),
    ("src/game/ui/icons/IconInfos.h", "UI::IconGrids", "UI::IconInfos"),
    ("src/game/ui/cards/*", "UI::Boutique", "UI::UnitCard"),
]

# Exact edits of single files, each applied while its old text is there.
EDITS = [
    # the story's chat parts: one namespace with the rest of the story
    ("src/game/ui/story/StoryViews.h", "\nnamespace Story {\n", "\n"),
    ("src/game/ui/story/StoryViews.h", "\n}  // namespace Story\n", "\n"),
    ("src/game/ui/story/StoryViews.cpp", "\nnamespace Story {\n", "\n"),
    ("src/game/ui/story/StoryViews.cpp", "\n}  // namespace Story\n", "\n"),
    # the holder of the shared objects
    ("src/game/ui/framework/GameInst.h",
     "namespace ZR {\n\nclass IStoryPlayer;\nnamespace PlayBot {\nclass BotManager;\n}\n",
     "namespace ZR::PlayBot {\nclass BotManager;\n}\n\nnamespace UI {\n\nclass IStoryPlayer;\n"),
    ("src/game/ui/framework/GameInst.h", "static inline PlayBot::BotManager*", "static inline ZR::PlayBot::BotManager*"),
    ("src/game/ui/framework/GameInst.h", "\n}  // namespace ZR\n", "\n}  // namespace UI\n"),
    # the hub's ports: the tooltip manager's port beside the others
    ("src/game/ui/framework/HubPorts.h", "namespace Tooltip {\nclass ITooltipData;\n// The tooltip",
     "namespace Tooltip {\nclass ITooltipData;\n}\n\n// The tooltip"),
    ("src/game/ui/framework/HubPorts.h", "};\n}  // namespace Tooltip\n", "};\n"),
    ("src/game/ui/framework/HubPorts.h", "void SetData(const ITooltipData*", "void SetData(const Tooltip::ITooltipData*"),
    ("src/game/ui/framework/HubPorts.h", "virtual const ITooltipData* Data()", "virtual const Tooltip::ITooltipData* Data()"),
    ("src/game/ui/framework/HubPorts.h", "namespace ZR {\n\n// The scene's story player",
     "namespace UI {\n\n// The scene's story player"),
    ("src/game/ui/framework/HubPorts.h", "    virtual bool IsBlockingBackButton() const = 0;\n};\n\n}  // namespace ZR\n",
     "    virtual bool IsBlockingBackButton() const = 0;\n};\n\n}  // namespace UI\n"),
    # the board kinds are the interface's own: no alias in the base layer's namespace
    ("src/game/ui/boards/ValuBoard.h", "namespace GameEnums {\nusing EValuBoardCurrencyType = UI::EValuBoardCurrencyType;\n}\n\n", ""),
]


def rel(root, path):
    return path.relative_to(root).as_posix()


def apply_blocks(relpath, text):
    for glob, old, new in BLOCKS:
        if not pathlib.PurePosixPath(relpath).match(glob):
            continue
        o = re.escape(old)
        text = sub_masked(text, mask(text), re.compile(r"\bnamespace " + o + r"(\s*\{)"), "namespace " + new + r"\1")
        text = re.sub(r"^\}(\s*)// namespace " + o + r"$", "}\\1// namespace " + new, text, flags=re.M)
    return text


def apply_moves(text):
    keep = mask(text, keep_comments=True)
    for old, old_rel, new, new_rel, names in MOVES:
        names_re = words(*names)
        # qualified from the global scope or from a name of no namespace above
        pat = re.compile(r"(?<![\w:])(::)?" + re.escape(old) + names_re)
        text = sub_masked(text, keep, pat, lambda m, new=new: (m.group(1) or "") + new + m.group(2))
        keep = mask(text, keep_comments=True)
        if old_rel is not None:
            pat = re.compile(r"(?<![\w:])" + re.escape(old_rel) + names_re)
            text = sub_masked(text, keep, pat, lambda m, r=new_rel: r + m.group(1))
            keep = mask(text, keep_comments=True)
    return text


def wrap_global_code(text):
    """Puts the interface file's code at global scope into namespace UI: every run of top-level
    declarations that are not forward declarations, namespace blocks or preprocessor lines."""
    masked = mask(text)
    spans = scopes(masked)
    top = [(s, e) for s, e, kind, name in spans if not any(s2 < s and e <= e2 for s2, e2, _, _ in spans)]
    # top-level statements: split the global text at ';' and at the end of top-level blocks
    items, i, n = [], 0, len(masked)
    tops = sorted(top)
    k = 0
    while i < n:
        while i < n and masked[i].isspace():
            i += 1
        if i >= n:
            break
        start = i
        while i < n:
            if k < len(tops) and tops[k][0] == i:
                end = tops[k][1]
                k += 1
                i = end
                # a block ends a statement unless a declarator or ';' follows on the same statement
                j = i
                while j < n and masked[j] in " \t":
                    j += 1
                if j < n and masked[j] == ";":
                    i = j + 1
                    break
                head = masked[start:i]
                if re.match(r"\s*(class|struct|enum|union)\b", head) and not re.search(r"\)\s*(const\s*)?\{", head):
                    continue
                break
            if masked[i] == ";":
                i += 1
                break
            i += 1
        while k < len(tops) and tops[k][0] < i:
            k += 1
        items.append((start, i))
    def is_kept(a, b):
        s = masked[a:b].strip()
        if re.match(r"namespace\b", s):
            return True
        if re.fullmatch(r"(template\s*<[^;{}]*>\s*)?(class|struct)\s+[\w:]+\s*;", s):
            return True
        if re.fullmatch(r"enum\s+(class|struct)\s+\w+(\s*:\s*[\w:]+)?\s*;", s):
            return True
        if re.fullmatch(r"[A-Z][A-Z0-9_]*\s*\(.*\)\s*;?", s, re.S):
            return True  # a macro that expands where it stands
        return False
    runs, cur = [], None
    for a, b in items:
        if is_kept(a, b):
            if cur:
                runs.append(cur)
                cur = None
            continue
        # a preprocessor line between two items ends a run
        if cur and re.search(r"^[ \t]*#", text[cur[1]:a], re.M):
            runs.append(cur)
            cur = None
        cur = (cur[0], b) if cur else (a, b)
    if cur:
        runs.append(cur)
    for a, b in reversed(runs):
        # keep the comment lines just above the run with it
        line_start = text.rfind("\n", 0, a) + 1
        while True:
            prev_end = line_start - 1
            if prev_end <= 0:
                break
            prev_start = text.rfind("\n", 0, prev_end) + 1
            if text[prev_start:prev_end].lstrip().startswith("//"):
                line_start = prev_start
            else:
                break
        before, after = text[:line_start], text[b:]
        opener, closer = "namespace UI {\n\n", "\n\n}  // namespace UI"
        # next to a block of namespace UI, the run joins it
        m = re.search(r"\n\}  // namespace UI\n\s*$", before)
        if m:
            before, opener = before[:m.start() + 1], ""
        m = re.match(r"\s*\nnamespace UI \{\n", after)
        if m:
            after, closer = "\n" + after[m.end():], ""
        text = before + opener + text[line_start:b] + closer + after
    return text


def qualify_global_moves(text):
    """Uses of the types moved from global scope into UI, outside namespace UI, are qualified;
    forward declarations of them at global scope go into namespace UI."""
    masked = mask(text)
    spans = scopes(masked)
    fwd = re.compile(r"^(?P<i>[ \t]*)(class|struct) " + words(*GLOBAL_TO_UI) + r";[ \t]*$", re.M)

    def fwd_repl(m):
        where = namespace_at(spans, m.start())
        if where:  # inside a namespace: not the global type's declaration
            return m.group(0)
        return f"{m.group('i')}namespace UI {{\n{m.group(2)} {m.group(3)};\n}}"
    text = sub_masked(text, masked, fwd, fwd_repl)
    masked = mask(text)
    spans = scopes(masked)
    use = re.compile(r"(?<![\w:])(::)?" + words(*GLOBAL_TO_UI))

    def use_repl(m):
        where = namespace_at(spans, m.start())
        if m.group(1):
            return "::UI::" + m.group(2)
        if where is not None and (where == "UI" or where.startswith("UI::")):
            return m.group(0)
        return "UI::" + m.group(2)
    return sub_masked(text, masked, use, use_repl)


def rewrite_code(root, path, steps):
    r = rel(root, path)
    text = path.read_text()
    orig = text
    if "register" in steps:
        text = sub_masked(text, mask(text, keep_comments=True), REGISTER, register_name)
    if "namespaces" not in steps:
        if text != orig:
            path.write_text(text)
            return True
        return False
    # the lower-case namespace of some widgets is the interface's
    text = sub_masked(text, mask(text), re.compile(r"\bnamespace ui\b"), "namespace UI")
    text = re.sub(r"^\}(\s*)// namespace ui$", r"}\1// namespace UI", text, flags=re.M)
    text = sub_masked(text, mask(text, keep_comments=True), re.compile(r"(?<![\w:])(::)?ui::"), r"\1UI::")
    for f, old, new in EDITS:
        if r == f and old in text:
            text = text.replace(old, new)
    text = apply_blocks(r, text)
    text = apply_moves(text)
    if r.startswith(UI_DIR + "/"):
        text = wrap_global_code(text)
    text = qualify_global_moves(text)
    if text != orig:
        path.write_text(text)
        return True
    return False


def rewrite_doc(path, steps):
    text = path.read_text()
    orig = text
    if "register" in steps:
        text = REGISTER.sub(register_name, text)
    if "namespaces" not in steps:
        if text != orig:
            path.write_text(text)
            return True
        return False
    text = re.sub(r"(?<![\w:])ui::", "UI::", text)
    for old, old_rel, new, new_rel, names in MOVES:
        text = re.sub(r"(?<![\w:])" + re.escape(old) + words(*names), lambda m, new=new: new + m.group(1), text)
    if text != orig:
        path.write_text(text)
        return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parents[1]))
    parser.add_argument("--steps", default="register",
                        help="which renames: register (the registration functions; the default), namespaces "
                             "(unfinished: the tree does not build after it yet)")
    args = parser.parse_args()
    root = pathlib.Path(args.root)
    steps = set(args.steps.split(","))
    changed = []
    for d in CODE_DIRS:
        for path in sorted((root / d).rglob("*")):
            if path.is_file() and path.suffix in CODE_SUFFIXES and rel(root, path) != SELF:
                if rewrite_code(root, path, steps):
                    changed.append(rel(root, path))
    docs = set()
    for g in DOC_GLOBS:
        docs.update(p for p in root.glob(g) if p.is_file())
    for path in sorted(docs):
        if rewrite_doc(path, steps):
            changed.append(rel(root, path))
    for c in changed:
        print(c)
    print(f"rename-namespaces: {len(changed)} file(s) changed", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
