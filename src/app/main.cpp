// The client program: boots the client against the game server of the local configuration,
// printing each launch state as it passes, until it is logged in and its world is built; then it
// plays: the idle battle for a stretch of game time at the test game speed (a line per wave and
// a summary), then the scripted player plays zone after zone through the screens (a line per
// step: lobby, zone entry, battle, result, home, progress map; each main battle's result as the
// finish reply records it), and the idle battle once more.
//   zr_client [--resources DIR] [--data DIR] [--timeout SECONDS] [--zones N]
//             [--idle-seconds S] [--game-speed X] [--no-main-battle] [--no-fight]
//             [--window [--autoplay] | --headless] [--screenshot-after SECONDS FILE]
//             [--screenshots DIR] [--tour DIR]
// With the window backend built, the client opens a window when a display is present (or with
// --window) and draws every frame at the start-up's frame rate, sleeping between frames; there
// a person plays with the mouse until the window is closed, unless --autoplay lets the scripted
// player play in the window. --headless opens none: the client's clocks then run virtual, a
// frame's worth each frame, as fast as the machine goes, and only the frames of screenshots are
// rendered (offscreen). --tour DIR plays the screen tour (headless unless --window --autoplay):
// every screen a player reaches by clicks from the lobby, then one zone, a screenshot of each
// into DIR named after its template, and the list.
// Exit status: 0 when logged in and every battle went through (the main battle finished by the
// server, won or lost); 1 when the start-up or the fight stopped (the reason is printed); 2 for
// bad arguments; 3 when the main battle's finish failed or was refused (the error is printed;
// after a plain refusal the account is unchanged, after a call whose result is unknown the line
// says so and whether the account was reloaded; the idle battle is back); 4 when the screen
// check (--screen-allow) found a fault on a screenshot that its allow list does not take.
//   zr_client check FOLDER   checks the object templates of the asset packages in FOLDER
//                            against the registered component types and binding contracts
//                            (exit status 0 when every one holds, 1 otherwise).
//   zr_client component-types  prints each registered component type of the templates and the
//                            mangled name of its class, a line each (for tools/reach-check).
#include "ClientApp.h"
#include "TemplateCheck.h"

#include "platform/engine/AppFiles.h"
#if ZR_WINDOW
#include "platform/window/MixerAudio.h"
#include "platform/window/WindowBackend.h"
#include "window/WindowPresenter.h"
#endif

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: zr_client [--resources DIR] [--data DIR] [--timeout SECONDS] [--zones N] [--idle-seconds S]\n"
    "                 [--game-speed X] [--no-main-battle] [--no-fight] [--window [--autoplay] | --headless]\n"
    "                 [--screenshot-after SECONDS FILE] [--screenshots DIR] [--tour DIR] [--new-account]\n"
    "                 [--screen-allow FILE] [--status-line]\n"
    "       zr_client check PACKAGE_FOLDER\n"
    "       zr_client component-types\n"
    "  --timeout       real seconds the run may take (default 120; 600 for the tour)\n"
    "  --idle-seconds  game seconds the idle battle fights before the main battle (default 60)\n"
    "  --game-speed    game seconds per real second, above 0 and at most 100 (default 20)\n"
    "  --zones         main battles the scripted player fights, one a zone, 1 to 1000 (default 3)\n"
    "  --window        draw in a window and play with the mouse (default when a display is present)\n"
    "  --autoplay      with a window: the scripted player plays in it\n"
    "  --headless      draw nothing; the scripted player plays (default without a display)\n"
    "  --screenshot-after  write a PNG of the frame shown after SECONDS of real time\n"
    "  --screenshots   write a PNG into DIR whenever the screen changes\n"
    "  --tour          open every screen reachable from the lobby, then play one zone; a PNG of\n"
    "                  each screen into DIR, named after its template\n"
    "  --new-account   the account has no tutorial progress: the scripted player also reads the\n"
    "                  tutorial's pages as they come up, with a PNG of each\n"
    "  --screen-allow  the screen check's allow list (JSON): the scripted player's screenshots are\n"
    "                  checked, DIR/report.json lists the findings, and one off the list ends the\n"
    "                  run with status 4\n"
    "  --status-line   draw a status line (launch state, battle, units) in the bottom right corner\n";

// A finite number within [min, max] (min itself only when `minIncluded`); none otherwise.
std::optional<double> NumberIn(const char* text, double min, double max, bool minIncluded) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(v) || v > max || v < min || (!minIncluded && v == min)) return std::nullopt;
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "check") {
        if (argc != 3) {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
        return App::RunTemplateCheck(argv[2], [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    }
    if (argc == 2 && std::string(argv[1]) == "component-types") {
        App::PrintComponentTypes([](const std::string& line) { std::printf("%s\n", line.c_str()); });
        return 0;
    }
#if ZR_WINDOW
    // Images downloaded at run time (mail pictures) load through SDL2_image, window or not.
    Engine::SetImageDecoder(ZRWindow::DecodeImageBytes);
#endif
    App::ClientOptions options;
    options.resources = Engine::PackedFiles().Root();
    options.dataFolder = Engine::AppDataFolder::DefaultPath();
    App::FightOptions fight;
    bool fights = true;
    enum class Face { Default, Window, Headless } face = Face::Default;
    std::optional<double> screenshotAfter;
    std::string screenshotFile, screenshotsDir, tourDir;
    bool autoplay = false;
    bool timeoutGiven = false;
    bool statusLine = false;
    std::string screenAllow;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::optional<double> number;
        if (i + 1 < argc && arg == "--resources") {
            options.resources = argv[++i];
        } else if (i + 1 < argc && arg == "--data") {
            options.dataFolder = argv[++i];
        } else if (i + 1 < argc && arg == "--timeout" && (number = NumberIn(argv[i + 1], 0, 86400, false))) {
            options.timeoutSeconds = *number;
            timeoutGiven = true;
            ++i;
        } else if (i + 1 < argc && arg == "--idle-seconds" && (number = NumberIn(argv[i + 1], 0, 86400, true))) {
            fight.idleSeconds = *number;
            ++i;
        } else if (i + 1 < argc && arg == "--game-speed" && (number = NumberIn(argv[i + 1], 0, 100, false))) {
            fight.gameSpeed = static_cast<float>(*number);
            ++i;
        } else if (i + 1 < argc && arg == "--zones" && (number = NumberIn(argv[i + 1], 1, 1000, true)) &&
                   *number == std::floor(*number)) {
            fight.zones = static_cast<int>(*number);
            ++i;
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--no-main-battle") {
            fight.mainBattle = false;
        } else if (arg == "--new-account") {
            fight.tutorial = true;
        } else if (arg == "--no-fight") {
            fights = false;
        } else if (arg == "--window") {
            face = Face::Window;
        } else if (arg == "--headless") {
            face = Face::Headless;
        } else if (i + 2 < argc && arg == "--screenshot-after" && (number = NumberIn(argv[i + 1], 0, 86400, true)) &&
                   argv[i + 2][0] != '\0') {
            screenshotAfter = *number;
            screenshotFile = argv[i + 2];
            i += 2;
        } else if (i + 1 < argc && arg == "--screenshots" && argv[i + 1][0] != '\0') {
            screenshotsDir = argv[++i];
        } else if (i + 1 < argc && arg == "--tour" && argv[i + 1][0] != '\0') {
            tourDir = argv[++i];
        } else if (i + 1 < argc && arg == "--screen-allow" && argv[i + 1][0] != '\0') {
            screenAllow = argv[++i];
        } else if (arg == "--status-line") {
            statusLine = true;
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    if (!tourDir.empty()) {
        if (!screenshotsDir.empty()) {
            std::fprintf(stderr, "zr_client: --tour writes its screenshots into its own DIR; --screenshots is not taken with it\n");
            return 2;
        }
        // The tour is the scripted player's: headless unless it is asked to play in a window.
        screenshotsDir = tourDir;
        fight.tour = true;
        fight.zones = 1;
        // The tour opens about a hundred screens before its zone: a sanitizer build on a busy
        // machine needs minutes for that, so its run is given ten unless --timeout says otherwise.
        if (!timeoutGiven) options.timeoutSeconds = std::max(options.timeoutSeconds, 600.0);
        // On a new account the tutorial's road comes first (the tour waits for its chapters).
        if (!timeoutGiven && fight.tutorial) options.timeoutSeconds = std::max(options.timeoutSeconds, 1200.0);
        if (face == Face::Default) face = Face::Headless;
        if (face == Face::Window && !autoplay) {
            std::fprintf(stderr, "zr_client: --tour in a window needs --autoplay\n");
            return 2;
        }
    }
    if (!screenAllow.empty()) {
        if (screenshotsDir.empty()) {
            std::fprintf(stderr, "zr_client: --screen-allow checks the screenshots: it needs --screenshots DIR or --tour DIR\n");
            return 2;
        }
        fight.screenCheck = true;
        fight.screenAllowList = screenAllow;
        fight.screenReport = screenshotsDir + "/report.json";
    }
    if (autoplay && face == Face::Headless) {
        std::fprintf(stderr, "zr_client: --autoplay plays in a window; headless the scripted player always plays\n");
        return 2;
    }
    options.print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    std::printf("zr_client %s\n", ZR_VERSION);
    try {
#if ZR_WINDOW
        const char* display = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const bool hasDisplay = (display && *display) || (wayland && *wayland);
        const bool screenshots = screenshotAfter || !screenshotsDir.empty();
        std::unique_ptr<App::WindowPresenter> presenter;
        if (face == Face::Window && !hasDisplay) {
            std::fprintf(stderr, "zr_client: --window needs a display (DISPLAY is not set)\n");
            return 2;
        }
        // In a window a person plays, unless the scripted player is asked to.
        const bool windowed = face == Face::Window || (face == Face::Default && hasDisplay);
        fight.scripted = !windowed || autoplay;
        if (!fight.scripted) App::LeaveStartToPlayer(options, timeoutGiven);
        // Headless nobody watches the clock: it runs virtual, as fast as the machine goes.
        options.virtualClock = !windowed;
        // A step of the scripted player may take as long as the run was given: on a busy machine a
        // step's real time says little, and the run's own limit still stops one that is stuck.
        fight.stepRealSeconds = std::max(fight.stepRealSeconds, options.timeoutSeconds);
        if (face == Face::Window || screenshots || (face == Face::Default && hasDisplay)) {
            App::WindowOptions w;
            // Headless or without a display, screenshots are rendered offscreen.
            w.offscreen = face == Face::Headless || (face == Face::Default && !hasDisplay);
            w.drawOnlyScreenshots = w.offscreen;
            w.screenshotAfterSeconds = screenshotAfter;
            w.screenshotFile = screenshotFile;
            w.screenshotsDir = screenshotsDir;
            w.screenChangeShots = !fight.tour;
            w.print = options.print;
            w.statusLine = statusLine;
            presenter = std::make_unique<App::WindowPresenter>(w);
            options.onFrameEnd = [p = presenter.get()](const App::FrameView& view) { return p->Present(view); };
            // A window plays the interface's and the battle's sounds through SDL2_mixer (silent
            // where no audio device opens).
            if (!w.offscreen)
                options.makeSound = [] {
                    auto mixer = std::make_unique<ZRWindow::MixerSoundManager>();
                    App::ClientSound s;
                    s.musicA = mixer->MusicSource(0);
                    s.musicB = mixer->MusicSource(1);
                    s.manager = std::move(mixer);
                    return s;
                };
        }
#else
        if (face == Face::Window || autoplay || screenshotAfter || !screenshotsDir.empty()) {
            std::fprintf(stderr, "zr_client: built without the window backend (ZR_WINDOW=OFF)\n");
            return 2;
        }
        options.virtualClock = true;
#endif
        // A client that plays itself answers the server's alerts as a person would, twice (one
        // before the login, one in play); a further alert ends the run with its text.
        if (options.answerPreLoginPopups) options.answerAlerts = 2;
        if (fights) options.fight = fight;
        App::Client client(options);
        const auto result = client.Run();
        if (!result.loggedIn) {
            std::fprintf(stderr, "zr_client: cannot boot: %s\n", result.message.c_str());
            return 1;
        }
        if (!result.fight) {
            std::printf("%s\n", result.message.c_str());
            if (!result.worldSummary.empty()) std::printf("%s\n", result.worldSummary.c_str());
            return 0;
        }
        const App::FightResult& f = *result.fight;
        if (fight.tour) {
            std::printf("tour: %zu screens into %s:", f.tour.size(), tourDir.c_str());
            for (const std::string& screen : f.tour) std::printf(" %s", screen.c_str());
            std::printf("\n");
        }
        if (!f.failure.empty()) {
            std::fprintf(stderr, "zr_client: the fight stopped: %s\n", f.failure.c_str());
            return 1;
        }
        if (fight.screenCheck && !f.screenFindings.empty()) {
            std::fprintf(stderr, "zr_client: the screen check found %zu faults off its allow list (%s)\n",
                         f.screenFindings.size(), fight.screenReport.c_str());
            return 4;
        }
        if (f.mainBattle && !f.mainBattle->ok) {
            std::fprintf(stderr, "zr_client: the main battle's finish failed: %s\n", f.mainBattle->error.c_str());
            return 3;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zr_client: %s\n", e.what());
        return 1;
    }
}
