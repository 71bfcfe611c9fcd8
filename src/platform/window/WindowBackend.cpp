/*
 * Draws lists of draw commands with SDL's software renderer, into a window or an offscreen
 * surface, and turns SDL's events into the game's input state. Render runs a frame's passes
 * through Impl::Execute, which takes textures, fonts and text pictures from caches filled on first
 * use. PollInput lets the flood guard decide whether the display is read, then handles a bounded
 * number of queued events and drops the rest. Impl owns all SDL objects and destroys textures
 * before the renderer. The functions at the end write, read, decode and compare images of four
 * bytes a pixel, with unpadded rows.
 */
#include "platform/window/WindowBackend.h"
#include "platform/engine/AppHelper.h"
#include "platform/engine/Clipboard.h"
#include "platform/window/InputFlood.h"
#include "platform/window/WindowX11Input.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <libdeflate.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZRWindow {

namespace {

// Rounded, then clamped: 0.5 gives 128, 1.2 gives 306 and so 255, and a negative value gives 0.
std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// Rounds the edges, not the size, so rectangles that touch still touch in pixels. One from 0.4 to
// 1.6 covers pixels 0 to 2, and its neighbour from 1.6 starts at 2; a width of 1.2 rounded alone
// would leave a gap.
SDL_Rect ToPixels(const Engine::Rect& r) {
    const long x0 = std::lround(r.x), y0 = std::lround(r.y);
    const long x1 = std::lround(r.x + r.width), y1 = std::lround(r.y + r.height);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Display input dropped unread at once when a flood turns the window's input off.
constexpr std::size_t kMostDroppedAtAFlood = 4000000;
// Display input a frame drops unread while the display floods the window.
constexpr std::size_t kMaxDroppedDisplayInputPerFrame = 50000;

// Counted from an arbitrary moment, so only differences between two readings mean anything.
double SecondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The flood guard of a backend and the thread that reads the display for it. While it reads, the
// window system's message of every event the display sent passes the watch (SDL_SYSWMEVENT is
// on only then), whether or not it becomes an event of its own: its input events count.
struct FloodWatch {
    InputFloodGuard guard;
    // SDL may call an event watch on whichever thread adds an event; the guard has no lock, so
    // events from other threads are not counted.
    std::thread::id thread;
    int extension = -1;  // the display's input extension, whose events of input count too
};

int CountInputEvent(void* watch, SDL_Event* e) {
    auto* w = static_cast<FloodWatch*>(watch);
    // The guard may turn input off from within this call, while SDL_PumpEvents is still running.
    if (X11Input::IsDisplayInput(*e, w->extension) && std::this_thread::get_id() == w->thread) w->guard.OnInputEvent();
    // SDL ignores what a watch returns; the event is queued either way.
    return 1;
}

// SDL, SDL_image and SDL_ttf started once per process (the subsystems a backend needs).
struct Libraries {
    // Keeps its state in a plain static, so backends are to be created one at a time.
    static void Start(bool video) {
        static bool started = false;
        if (!started) {
            // SDL grabs the pointer on every button press by default (a synchronous round trip to
            // the display server): under a flood of clicks that round trip, not the frame, is
            // what the loop waits on. The game follows the pointer only inside its window.
            SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
            // Only events are started here, so an offscreen backend needs no display. A throw
            // leaves `started` false, and the next backend tries again.
            if (SDL_Init(SDL_INIT_EVENTS) != 0) throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
            if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
            IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
            started = true;
        }
        // Asked apart from `started`: the first backend of the process may be offscreen and a
        // later one may need video.
        if (video && !SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
            // With a display the game's copies reach the system's clipboard too.
            Engine::Clipboard::SetSystemSink([](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
        }
    }
};

// Fonts opened from bytes, by (bytes, size); the bytes belong to the callbacks' owner.
class FontCache {
public:
    using Primary = std::function<const std::string*(std::int32_t)>;
    using Fallbacks = std::function<std::vector<const std::string*>()>;
    FontCache(Primary fontBytes, Fallbacks fallbacks) : fontBytes_(std::move(fontBytes)), fallbacks_(std::move(fallbacks)) {}
    // The chains only borrow these fonts, so closing the ones in fonts_ closes each font once.
    ~FontCache() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
    }
    // The fonts for a kind at a size: the kind's own first (when it opens), then the fallbacks.
    const std::vector<TTF_Font*>& Fonts(std::int32_t kind, int size) {
        // The callbacks are asked on each call, and their pointers form the key. A changed font is
        // therefore noticed only when its bytes are at another address.
        const std::string* primary = fontBytes_ ? fontBytes_(kind) : nullptr;
        const std::vector<const std::string*> fallbacks = fallbacks_ ? fallbacks_() : std::vector<const std::string*>{};
        ChainKey key{primary, fallbacks, size};
        auto it = chains_.find(key);
        // References handed out stay valid, because a std::map does not move its entries when
        // others are added and none is removed here.
        if (it != chains_.end()) return it->second;
        std::vector<TTF_Font*> chain;
        if (primary)
            if (TTF_Font* f = Open(*primary, size)) chain.push_back(f);
        for (const std::string* fb : fallbacks)
            if (fb)
                if (TTF_Font* f = Open(*fb, size)) chain.push_back(f);
        // A chain in which no font opened is kept as well, empty; callers must check for that.
        return chains_.emplace(std::move(key), std::move(chain)).first->second;
    }
    // The first font of the chain that has the code point (the first one when none has it).
    static TTF_Font* For(const std::vector<TTF_Font*>& chain, char32_t cp) {
        if (chain.empty()) return nullptr;
        for (TTF_Font* f : chain)
            if (TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return f;
        // No font has the character, so the first one draws its own sign for a missing glyph.
        return chain.front();
    }

private:
    struct ChainKey {
        const std::string* primary;
        std::vector<const std::string*> fallbacks;
        int size;
        bool operator<(const ChainKey& o) const {
            // std::less orders pointers to unrelated objects, which a plain < does not promise.
            if (primary != o.primary) return std::less<const std::string*>()(primary, o.primary);
            if (size != o.size) return size < o.size;
            // Compared element by element, so the same fallbacks in another order make another
            // chain.
            return fallbacks < o.fallbacks;
        }
    };
    TTF_Font* Open(const std::string& bytes, int size) {
        // The key is the address of the bytes, not what they hold: the string must stay in place
        // and unchanged while the cache lives.
        const auto key = std::make_pair(&bytes, size);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        // The stream reads straight from the string without a copy, and an open font keeps reading
        // glyphs from it.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        // A failed open is stored as null, so bad bytes are tried once for each size.
        fonts_[key] = font;
        return font;
    }
    Primary fontBytes_;
    Fallbacks fallbacks_;
    std::map<std::pair<const std::string*, int>, TTF_Font*> fonts_;
    std::map<ChainKey, std::vector<TTF_Font*>> chains_;
};

class TtfMeasurer final : public Engine::ITextMeasurer {
public:
    explicit TtfMeasurer(FontCache& fonts) : fonts_(fonts) {}
    float Advance(std::int32_t kind, std::int32_t size, char32_t cp) const override {
        // A size below 1 is raised to 1, as a font cannot be opened at size 0.
        const auto& chain = fonts_.Fonts(kind, std::max(1, size));
        TTF_Font* f = FontCache::For(chain, cp);
        // With no font at all, text still gets a width, from the fixed-advance measurer.
        if (!f) return fallback_.Advance(kind, size, cp);
        int minx, maxx, miny, maxy, advance = 0;
        // The character then takes no room. A measured advance is in whole pixels, before any
        // kerning between neighbours.
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
        return static_cast<float>(advance);
    }
    float LineHeight(std::int32_t kind, std::int32_t size) const override {
        const auto& chain = fonts_.Fonts(kind, std::max(1, size));
        if (chain.empty()) return fallback_.LineHeight(kind, size);
        // The first font decides for the whole line, even where a fallback font supplies some of
        // its characters.
        return static_cast<float>(TTF_FontLineSkip(chain.front()));
    }

private:
    FontCache& fonts_;
    Engine::FixedAdvanceMeasurer fallback_;
};

}  // namespace

struct Backend::Impl {
    BackendOptions options;
    std::uint64_t droppedInput = 0;
    SDL_Window* window = nullptr;
    // What the window system asked the display for, with the window's input (none offscreen or
    // off X11), for the flood guard.
    X11Input::Selection selection;
    // Input the display sent before a flood turned it off, dropped unread (also from inside a read,
    // so that the window system's read does not go through it): for the next frame's count.
    std::uint64_t floodDropped = 0;
    bool pumping = false;  // the window system reads the display
    // The callback captures this Impl, which therefore must stay at its address; Backend holds it
    // by pointer. The thread noted is the one that constructs the backend, so the display has to
    // be polled from that thread for its events to count.
    FloodWatch flood{InputFloodGuard(
                         [this](bool on) {
                             // Called from BeginRead, before a read, or through the event watch in
                             // the middle of one; `pumping` tells the two apart.
                             X11Input::SetInput(window, selection, on);
                             // Inside the window system's read what was sent goes at once (the
                             // read would take it all); before a read, a frame's share.
                             if (!on)
                                 floodDropped += X11Input::DropInput(
                                     window, selection,
                                     pumping ? kMostDroppedAtAFlood : kMaxDroppedDisplayInputPerFrame);
                         },
                         SecondsNow),
                     std::this_thread::get_id()};
    // Set only offscreen, where the renderer draws into it; a windowed backend has `window`
    // instead.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Whether the screen saver is held off now (video start-up holds it off by default).
    bool screenKeptAwake = true;
    // Declared after `options`, whose callbacks it takes, and before `measurer`, which refers to
    // it: members are built in this order.
    FontCache fonts;
    TtfMeasurer measurer{fonts};
    std::unordered_map<std::string, SDL_Texture*> sprites;            // nullptr: missing
    std::unordered_map<std::string, SDL_Texture*> greySprites;        // their greyscale copies
    // The shared pointer in the entry keeps the texture alive, so its address, the key, cannot be
    // taken over by a different texture.
    std::map<const Engine::Texture*, std::pair<std::shared_ptr<const Engine::Texture>, SDL_Texture*>> textures;
    std::map<const Engine::RenderTexture*, std::pair<std::shared_ptr<Engine::RenderTexture>, SDL_Texture*>> targets;
    // The colour is not part of the key: text is rendered white and tinted when drawn, so one
    // picture serves all colours.
    struct RunKey {
        TTF_Font* font;
        std::string text;
        bool italic;
        bool operator<(const RunKey& o) const {
            if (font != o.font) return font < o.font;
            if (italic != o.italic) return italic < o.italic;
            return text < o.text;
        }
    };
    std::map<RunKey, SDL_Texture*> runs;
    std::vector<std::string> missing;
    std::size_t missingDraws = 0;
    // The open clip rectangles, innermost last.
    std::vector<SDL_Rect> clips;
    // An empty clip is kept as this flag, and drawing is skipped, rather than passed to the
    // renderer.
    bool clipEmpty = false;
    int width = 0, height = 0;

    Impl(BackendOptions o) : options(std::move(o)), fonts(options.fontBytes, options.fallbackFonts) {}

    // Textures go before the renderer that made them, and the renderer before the surface or
    // window it draws to. The fonts close after this body, when the members are destroyed.
    ~Impl() {
        for (auto& [k, t] : runs) SDL_DestroyTexture(t);
        for (auto& [k, t] : greySprites)
            if (t) SDL_DestroyTexture(t);
        for (auto& [k, t] : sprites)
            if (t) SDL_DestroyTexture(t);
        for (auto& [k, t] : textures)
            if (t.second) SDL_DestroyTexture(t.second);
        for (auto& [k, t] : targets)
            if (t.second) SDL_DestroyTexture(t.second);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }

    SDL_Texture* Decode(const std::string& bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Texture* t = rw ? IMG_LoadTexture_RW(renderer, rw, 1) : nullptr;
        // Set for images without an alpha channel too, since a draw colour with alpha below 1
        // fades them only when they blend.
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    // The image of the bytes with every pixel replaced by its luminance (Rec. 601 weights),
    // alpha kept.
    SDL_Texture* DecodeGrey(const std::string& bytes) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!loaded) return nullptr;
        // In this format the bytes lie as R, G, B, A on a little-endian machine, which the weights
        // below rely on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return nullptr;
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by the pitch, which may be larger than four bytes times the width.
            auto* row = static_cast<std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
                // The weights add up to 1000 and the 500 rounds to nearest. Pure red gives (76245
                // + 500) / 1000 = 76, and white gives exactly 255, so the result fits a byte.
                const auto l = static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
                p[0] = p[1] = p[2] = l;
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, rgba);
        SDL_FreeSurface(rgba);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    SDL_Texture* GreySprite(const std::string& name) {
        auto it = greySprites.find(name);
        if (it != greySprites.end()) return it->second;
        const std::string* bytes = options.spriteBytes ? options.spriteBytes(name) : nullptr;
        SDL_Texture* t = bytes ? DecodeGrey(*bytes) : nullptr;
        // Null is kept too, so bytes that do not decode are not tried again on each frame.
        greySprites.emplace(name, t);
        return t;
    }

    SDL_Texture* Sprite(const std::string& name) {
        auto it = sprites.find(name);
        if (it != sprites.end()) return it->second;
        const std::string* bytes = options.spriteBytes ? options.spriteBytes(name) : nullptr;
        SDL_Texture* t = bytes ? Decode(*bytes) : nullptr;
        // Reached once per name, since the null stored next answers later calls; the list so holds
        // no name twice.
        if (!t) missing.push_back(name);
        sprites.emplace(name, t);
        return t;
    }

    SDL_Texture* TextureOf(const std::shared_ptr<const Engine::Texture>& tex) {
        auto it = textures.find(tex.get());
        if (it != textures.end() && it->second.first == tex) return it->second.second;
        SDL_Texture* t = Decode(tex->bytes);
        // A failed decode is stored as well, and nothing is drawn for that texture from then on.
        textures[tex.get()] = {tex, t};
        return t;
    }

    SDL_Texture* Target(const std::shared_ptr<Engine::RenderTexture>& rt) {
        auto it = targets.find(rt.get());
        int w = 0, h = 0;
        // With no entry, or one whose texture could not be made, w and h stay 0.
        if (it != targets.end() && it->second.second) SDL_QueryTexture(it->second.second, nullptr, nullptr, &w, &h);
        if (it != targets.end() && it->second.first == rt && w == rt->width && h == rt->height) return it->second.second;
        // The size changed, so a new texture takes its place; what was drawn in the old one is not
        // carried over.
        if (it != targets.end() && it->second.second) SDL_DestroyTexture(it->second.second);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, std::max(1, rt->width),
                                           std::max(1, rt->height));
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        targets[rt.get()] = {rt, t};
        return t;
    }

    void SetColor(const Engine::Color& c) {
        SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    }

    void Copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, const Engine::Color& c) {
        // Skips parts that came out empty or negative, as the nine-part drawing below can produce.
        if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
        // Colour and alpha stay set on a texture between draws, and cached textures are shared by
        // many commands, so both are set each time. They multiply the texture's own pixels: white
        // text comes out in exactly this colour.
        SDL_SetTextureColorMod(t, Channel(c.r), Channel(c.g), Channel(c.b));
        SDL_SetTextureAlphaMod(t, Channel(c.a));
        SDL_RenderCopy(renderer, t, &src, &dst);
    }

    void DrawImage(const Engine::DrawCommand& c, SDL_Texture* t) {
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        const SDL_Rect dst = ToPixels(c.rect);
        if (c.imageMode == Engine::DrawImageMode::Sliced && c.sprite) {
            // Nine parts: the borders keep their size (scaled), the middle stretches.
            const Engine::Sprite& s = *c.sprite;
            // Borders in the source are whole texture pixels; in the target they are scaled first
            // and then rounded.
            const int sl = static_cast<int>(s.borderLeft), sr = static_cast<int>(s.borderRight);
            const int st = static_cast<int>(s.borderTop), sb = static_cast<int>(s.borderBottom);
            const int dl = static_cast<int>(std::lround(s.borderLeft * c.sliceScale)), dr = static_cast<int>(std::lround(s.borderRight * c.sliceScale));
            const int dt = static_cast<int>(std::lround(s.borderTop * c.sliceScale)), db = static_cast<int>(std::lround(s.borderBottom * c.sliceScale));
            // Four cutting lines per axis bound the three columns and rows. For a texture 30 wide
            // with borders of 10, drawn 100 wide at x 0 with scale 2, sx is 0, 10, 20, 30 and dx
            // is 0, 20, 80, 100: the corners double and the middle goes from 10 to 60. In a target
            // narrower than its two borders the middle width is negative and Copy leaves it out.
            const int sx[4] = {0, sl, tw - sr, tw}, sy[4] = {0, st, th - sb, th};
            const int dx[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
            const int dy[4] = {dst.y, dst.y + dt, dst.y + dst.h - db, dst.y + dst.h};
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    Copy(t, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                         {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]}, c.color);
            return;
        }
        // uv is a fraction of the texture: x 0.5 and width 0.5 on a texture 64 wide take pixels 32
        // to 64.
        const SDL_Rect src = ToPixels({c.uv.x * static_cast<float>(tw), c.uv.y * static_cast<float>(th), c.uv.width * static_cast<float>(tw),
                                       c.uv.height * static_cast<float>(th)});
        Copy(t, src, dst, c.color);
    }

    // A run's width in pixels in its style.
    static int RunWidth(TTF_Font* font, const std::string& text, bool italic) {
        int w = 0;
        // The style belongs to the shared font, so it is set back to normal before anyone else
        // measures or draws with it.
        if (italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
        TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
        if (italic) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
        return w;
    }

    void DrawRun(TTF_Font* font, const std::string& text, bool italic, int x, int y, const Engine::Color& color) {
        if (text.empty() || !font) return;
        auto it = runs.find({font, text, italic});
        SDL_Texture* t = nullptr;
        if (it != runs.end()) {
            t = it->second;
        } else {
            // Texts that keep changing would grow this cache without end. Past 4096 entries it is
            // emptied whole, and the texts still in use are rendered again as they come up.
            if (runs.size() > 4096) {
                for (auto& [k, tex] : runs) SDL_DestroyTexture(tex);
                runs.clear();
            }
            if (italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
            // White, so that the colour set in Copy decides the final one.
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (italic) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
            if (s) {
                t = SDL_CreateTextureFromSurface(renderer, s);
                SDL_FreeSurface(s);
                if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            }
            // A null picture is remembered too, and its text is skipped until the cache is next
            // emptied.
            runs[{font, text, italic}] = t;
        }
        if (!t) return;
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // Drawn at its own size: scaling is already in the font's pixel size, so glyphs are not
        // stretched.
        Copy(t, {0, 0, w, h}, {x, y, w, h}, color);
    }

    void DrawText(const Engine::DrawCommand& c, const Engine::DrawText& t) {
        const auto& chain = fonts.Fonts(t.fontKind, t.fontPixelSize);
        if (chain.empty()) return;
        // The layout's positions are in unscaled units, hence the multiplication by t.scale here
        // and below.
        const float lineHeight = t.layout.lineHeight * t.scale;
        for (const Engine::TextLine& line : t.layout.lines) {
            for (const Engine::TextRun& run : line.runs) {
                // Pieces of the run in one font each (the fallback takes what the first lacks).
                float x = c.rect.x + run.x * t.scale;
                std::string piece;
                TTF_Font* pieceFont = nullptr;
                float pieceX = x;
                auto flush = [&] {
                    // Also protects the first call, when pieceFont is still null.
                    if (piece.empty()) return;
                    // Centres the font's height in the line: a 16 pixel font in a 20 pixel line
                    // starts 2 pixels down. Each piece is centred by its own font.
                    const int y = static_cast<int>(std::lround(c.rect.y + line.y * t.scale +
                                                               (lineHeight - static_cast<float>(TTF_FontHeight(pieceFont))) / 2));
                    DrawRun(pieceFont, piece, run.italic, static_cast<int>(std::lround(pieceX)), y, run.color);
                    // Moves on by the width the whole piece has when drawn, so the next font
                    // continues where this one ended.
                    pieceX += static_cast<float>(RunWidth(pieceFont, piece, run.italic));
                    piece.clear();
                };
                for (char32_t cp : Engine::DecodeUtf8(run.text)) {
                    // Consecutive characters with the same font stay in one piece. Two letters,
                    // one character only a fallback has, and another letter make three pieces.
                    TTF_Font* f = FontCache::For(chain, cp);
                    if (f != pieceFont) {
                        flush();
                        pieceFont = f;
                    }
                    Engine::AppendUtf8(piece, cp);
                }
                // The last piece has no font change after it to draw it.
                flush();
            }
        }
    }

    // Draws a magenta box with both diagonals and, when a font is available, the sprite's name, so
    // a missing picture shows on screen.
    void MissingSprite(const Engine::DrawCommand& c) {
        ++missingDraws;
        const SDL_Rect r = ToPixels(c.rect);
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderDrawRect(renderer, &r);
        // The last pixel inside the box is at x + w - 1 and y + h - 1.
        SDL_RenderDrawLine(renderer, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1);
        SDL_RenderDrawLine(renderer, r.x + r.w - 1, r.y, r.x, r.y + r.h - 1);
        const auto& chain = fonts.Fonts(0, 12);
        if (!chain.empty() && c.sprite) DrawRun(chain.front(), c.sprite->name, false, r.x + 2, r.y + 2, {1, 0, 1, 1});
    }

    void SetClip() {
        if (clips.empty()) {
            clipEmpty = false;
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        // Only the innermost rectangle applies and it is not cut by those below it, so a pushed
        // rectangle should already lie within its parent.
        const SDL_Rect& r = clips.back();
        clipEmpty = r.w <= 0 || r.h <= 0;
        // With an empty clip the renderer keeps its former rectangle; clipEmpty stops Execute from
        // drawing with it.
        if (!clipEmpty) SDL_RenderSetClipRect(renderer, &r);
    }

    void Execute(const Engine::DrawList& list) {
        // Starts with no clips, so pushes left open by one pass do not reach into the next.
        clips.clear();
        SetClip();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const Engine::DrawCommand& c : list.commands) {
            // Pushes and pops are handled before the clipEmpty check: were they skipped under an
            // empty clip, the pop that ends it would be missed and the rest of the list would not
            // be drawn.
            if (c.kind == Engine::DrawKind::ClipPush) {
                clips.push_back(ToPixels(c.rect));
                SetClip();
                continue;
            }
            if (c.kind == Engine::DrawKind::ClipPop) {
                // A pop without a push is ignored.
                if (!clips.empty()) clips.pop_back();
                SetClip();
                continue;
            }
            if (clipEmpty) continue;
            switch (c.kind) {
                case Engine::DrawKind::Fill: {
                    const SDL_Rect r = ToPixels(c.rect);
                    SetColor(c.color);
                    // An opaque fill gives the same pixels without blending, and faster.
                    const bool opaque = Channel(c.color.a) == 255;
                    if (opaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer, &r);
                    // The draw blend mode is shared by the whole renderer, so it is put back for
                    // outlines, lines and translucent fills.
                    if (opaque) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                    break;
                }
                case Engine::DrawKind::Outline: {
                    const SDL_Rect r = ToPixels(c.rect);
                    SetColor(c.color);
                    SDL_RenderDrawRect(renderer, &r);
                    break;
                }
                case Engine::DrawKind::Line:
                    SetColor(c.color);
                    SDL_RenderDrawLineF(renderer, c.rect.x, c.rect.y, c.rect.x + c.rect.width,
                                        c.rect.y + c.rect.height);
                    break;
                case Engine::DrawKind::Image: {
                    SDL_Texture* t = nullptr;
                    // A command naming several sources uses the render texture first, then the
                    // texture, then the sprite. The grey copy is asked for only once the plain
                    // sprite is known to decode, since Sprite is what records a missing one.
                    if (c.renderTexture) t = Target(c.renderTexture);
                    else if (c.texture) t = TextureOf(c.texture);
                    else if (c.sprite) t = c.greyscale && Sprite(c.sprite->name) ? GreySprite(c.sprite->name) : Sprite(c.sprite->name);
                    // The marker is for sprites; a texture or render texture that cannot be made
                    // leaves its place undrawn.
                    if (t) DrawImage(c, t);
                    else if (c.sprite) MissingSprite(c);
                    break;
                }
                case Engine::DrawKind::Text:
                    // A text command refers to the list's texts by index; one outside them draws
                    // nothing.
                    if (c.textIndex >= 0 && static_cast<std::size_t>(c.textIndex) < list.texts.size())
                        DrawText(c, list.texts[static_cast<std::size_t>(c.textIndex)]);
                    break;
                default:
                    break;
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }
};

Backend::Backend(BackendOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
    Impl& m = *impl_;
    // Comes first, as everything below needs SDL; a display is required only for a windowed
    // backend.
    Libraries::Start(!m.options.offscreen);
    // A size of 0 or less becomes 1, so a surface or window can be made.
    m.width = std::max(1, m.options.width);
    m.height = std::max(1, m.options.height);
    if (m.options.offscreen) {
        m.surface = SDL_CreateRGBSurfaceWithFormat(0, m.width, m.height, 32, SDL_PIXELFORMAT_ABGR8888);
        if (!m.surface) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
        // The renderer draws straight into m.surface, which must therefore outlive it.
        m.renderer = SDL_CreateSoftwareRenderer(m.surface);
    } else {
        // The software renderer's frames reach the window through the window system's own
        // framebuffer: an accelerated stand-in for it costs a software GL a copy per frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m.width, m.height, SDL_WINDOW_SHOWN);
        if (!m.window) throw std::runtime_error(std::string("window: ") + SDL_GetError());
        // The software renderer in the window too: the window shows what the offscreen render
        // gives, pixel for pixel.
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        // Takes SDL's actual state as the starting point, so PollInput calls SDL only when the
        // game's wish differs from it.
        m.screenKeptAwake = SDL_IsScreenSaverEnabled() == SDL_FALSE;
        // SDL sends typed text as SDL_TEXTINPUT events only while text input is started.
        SDL_StartTextInput();
        m.selection = X11Input::SelectionOf(m.window);
        m.flood.extension = m.selection.extension;
    }
    if (!m.renderer) throw std::runtime_error(std::string("renderer: ") + SDL_GetError());
    // Added last, after everything that can throw. When a constructor throws, its class's
    // destructor does not run, and a watch added earlier would stay behind with a pointer into a
    // destroyed Impl.
    SDL_AddEventWatch(&CountInputEvent, &m.flood);
}

Backend::~Backend() {
    // The watch points into Impl, so it is removed while Impl still exists.
    SDL_DelEventWatch(&CountInputEvent, &impl_->flood);
    // Needs the window, which Impl destroys only after this body has run.
    if (impl_->flood.guard.InputOff()) X11Input::SetInput(impl_->window, impl_->selection, true);
}

int Backend::width() const { return impl_->width; }
int Backend::height() const { return impl_->height; }
const Engine::ITextMeasurer& Backend::measurer() const { return impl_->measurer; }
const std::vector<std::string>& Backend::missingSprites() const { return impl_->missing; }
// Counts draws and starts from 0 at each Render, while missingSprites() keeps its names for the
// backend's life.
std::size_t Backend::missingDrawsLastFrame() const { return impl_->missingDraws; }

void Backend::Render(const Engine::DrawFrame& frame) {
    Impl& m = *impl_;
    m.missingDraws = 0;
    for (const Engine::DrawPass& pass : frame.passes) {
        SDL_Texture* target = pass.target ? m.Target(pass.target) : nullptr;
        // Skipped whole: going on with a null target would draw the pass onto the screen.
        if (pass.target && !target) continue;
        SDL_SetRenderTarget(m.renderer, target);
        if (pass.clear) {
            // The clear colour is to replace what is there, not mix with it; Execute turns
            // blending on again.
            SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
            m.SetColor(pass.clearColor);
            SDL_RenderClear(m.renderer);
        }
        m.Execute(pass.list);
    }
    // Back to the window or surface, which is what SDL_RenderPresent and ReadPixels expect.
    // Offscreen nothing is presented, and the frame waits in the surface.
    SDL_SetRenderTarget(m.renderer, nullptr);
    if (m.window) SDL_RenderPresent(m.renderer);
}

PixelImage Backend::ReadPixels() const {
    PixelImage img;
    img.width = impl_->width;
    img.height = impl_->height;
    img.rgba.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4);
    // Rows are written without gaps, width * 4 bytes each; a picture 100 wide has rows of 400
    // bytes.
    SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, img.rgba.data(), img.width * 4);
    return img;
}

namespace {
// Window input a frame takes: at most this many events are handled (a run of mouse moves is
// merged and counts as one), at most this many are taken from the queue, and what is left of
// the input then is dropped and counted, so no flood of input holds a frame past its deadline.
constexpr int kMaxInputEventsPerFrame = 64;
constexpr int kMaxTakenEventsPerFrame = 4096;
// Typed text and fingers a frame keeps.
constexpr std::size_t kMaxTextInputBytes = 1024;
constexpr std::size_t kMaxTouches = 10;
}  // namespace

std::optional<Engine::Key> EngineKeyOf(std::int32_t sdlKeycode) {
    using Engine::Key;
    // Relies on Key's letters, and below on its digits, being numbered in a row: SDLK_c is two
    // past SDLK_a and gives Key::A + 2.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sdlKeycode - SDLK_a));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (sdlKeycode - SDLK_0));
    switch (sdlKeycode) {
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_SEMICOLON: return Key::Semicolon;
        case SDLK_QUOTE: return Key::Quote;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F3: return Key::F3;
        // Other keys have no Key value; the characters they type still arrive as text input.
        default: return std::nullopt;
    }
}

// The total over the backend's life; a single frame's share is in the WindowEvents that PollInput
// returns.
std::uint64_t Backend::droppedInputEvents() const { return impl_->droppedInput; }
std::uint64_t Backend::inputFloods() const { return impl_->flood.guard.Floods(); }

// Meant to run once a frame. It sets flags and adds to sums in `input` but does not reset them, so
// the caller clears the per-frame ones, such as mouseButtonDown, scrollY and textInput, and
// retires ended touches between calls.
WindowEvents Backend::PollInput(Engine::InputState& input) {
    WindowEvents out;
    const float h = static_cast<float>(impl_->height), w = static_cast<float>(impl_->width);
    // SDL is called only when the wish has changed since the last poll.
    if (impl_->window && Engine::AppSettings::NeverSleep() != impl_->screenKeptAwake) {
        impl_->screenKeptAwake = Engine::AppSettings::NeverSleep();
        if (impl_->screenKeptAwake) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    // Used in three places below: for events handled in turn, for those past the frame's count and
    // for those left in the queue. A focus change lost with dropped input would leave the game
    // paused, or running, by mistake.
    const auto window = [&out, &input](const SDL_Event& e) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                input.applicationPaused = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                input.applicationPaused = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                out.resized = true;
                break;
            default:
                break;
        }
    };
    // The queue is filled from the display once a frame, then read in batches. The display's
    // input read at once is bounded by the flood guard, which turns it off while it floods.
    impl_->flood.guard.BeginRead(X11Input::Waiting(impl_->window));
    if (impl_->flood.guard.InputOff()) {
        // A flood: the input the display sent before it heard is dropped unread, a bounded share
        // a frame; the window system reads the display again once the flood is over.
        out.droppedInput += X11Input::DropInput(impl_->window, impl_->selection, kMaxDroppedDisplayInputPerFrame);
    } else {
        // Enabled for the length of the pump alone, so that the watch sees the raw display
        // messages it counts.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        // A flood met from here until the pump returns makes the guard's callback drop the larger
        // amount.
        impl_->pumping = true;
        SDL_PumpEvents();
        impl_->pumping = false;
        SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);  // and the messages queued meanwhile are gone
    }
    // Counting ends before the queue is worked through, so the guard judges only what this read
    // brought in.
    impl_->flood.guard.EndRead();
    // Covers drops made in BeginRead as well as those made inside the pump.
    out.droppedInput += impl_->floodDropped;
    impl_->floodDropped = 0;
    // Asked after the read, since the read itself may have turned input off.
    out.inputOff = impl_->flood.guard.InputOff();
    int handled = 0, taken = 0;
    bool lastWasMotion = false;
    SDL_Event batch[256];
    // Two limits are needed because a run of mouse moves counts as one handled event: thousands of
    // moves would hardly advance `handled`, but they do advance `taken`.
    while (handled < kMaxInputEventsPerFrame && taken < kMaxTakenEventsPerFrame) {
        // The last batch is cut so that `taken` does not pass its limit.
        const int want = std::min<int>(static_cast<int>(std::size(batch)), kMaxTakenEventsPerFrame - taken);
        const int n = SDL_PeepEvents(batch, want, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (n <= 0) break;
        taken += n;
        int i = 0;
        for (; i < n && handled < kMaxInputEventsPerFrame; ++i) {
            const SDL_Event& e = batch[i];
            const bool motion = e.type == SDL_MOUSEMOTION;
            // Ten moves in a row add 1; a move, a click and a move add 3. lastWasMotion lives
            // outside the loop, so a run that spans two batches is still one.
            if (!motion || !lastWasMotion) ++handled;
            lastWasMotion = motion;
            switch (e.type) {
                case SDL_QUIT:
                    out.quit = true;
                    break;
                case SDL_MOUSEMOTION:
                    // SDL also reports touches as a made-up mouse. Those events are skipped, as
                    // the finger events below already carry the touch.
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    // SDL counts y down from the top and the game up from the bottom: in a window
                    // 720 high, 100 becomes 620.
                    input.mousePosition = {static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y), 0};
                    // Added up, so the moves merged into one handled event still give the full
                    // distance.
                    input.mouseMoveX += static_cast<float>(e.motion.xrel);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID) break;
                    if (e.button.button == SDL_BUTTON_RIGHT) {
                        input.mousePosition = {static_cast<float>(e.button.x), h - static_cast<float>(e.button.y), 0};
                        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                        (down ? input.rightButtonDown : input.rightButtonUp) = true;
                        input.rightButtonHeld = down;
                        break;
                    }
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    // The position comes from the button event itself, so a click lands where it
                    // was made even with no move before it.
                    input.mousePosition = {static_cast<float>(e.button.x), h - static_cast<float>(e.button.y), 0};
                    if (e.type == SDL_MOUSEBUTTONDOWN) {
                        // Press and release are separate flags from the held state: a quick click
                        // within one frame sets both flags and leaves mouseButtonHeld false.
                        input.mouseButtonDown = true;
                        input.mouseButtonHeld = true;
                    } else {
                        input.mouseButtonUp = true;
                        input.mouseButtonHeld = false;
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    // The precise values keep the fractions of a step that smooth wheels and
                    // touchpads report.
                    input.scrollX += e.wheel.preciseX;
                    input.scrollY += e.wheel.preciseY;
                    break;
                case SDL_TEXTINPUT:
                    // Checked before appending and whole events are appended, so no UTF-8
                    // character is cut; the text may end slightly over the limit.
                    if (input.textInput.size() < kMaxTextInputBytes) input.textInput += e.text.text;
                    break;
                case SDL_KEYDOWN:
                    // SDLK_AC_BACK is the back button of a phone or tablet, treated like Escape.
                    if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                        input.backKeyDown = true;
                        out.backKey = true;
                    }
                    // A key held down repeats; only its first press counts.
                    if (const auto key = EngineKeyOf(e.key.keysym.sym); key && e.key.repeat == 0) input.PressKey(*key);
                    // Taken from the modifier state that comes with each key event, so it corrects
                    // itself even when a Shift press or release was not seen.
                    input.shiftHeld = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                    break;
                case SDL_KEYUP: input.shiftHeld = (e.key.keysym.mod & KMOD_SHIFT) != 0; break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const int id = static_cast<int>(e.tfinger.fingerId);
                    // Finger positions are fractions of the window: at a width of 1280, 0.25
                    // becomes 320. The y is flipped as for the mouse.
                    const Engine::Vector3 pos{e.tfinger.x * w, h - e.tfinger.y * h, 0};
                    // A finger keeps its id while it is down, so later events update its entry
                    // instead of adding one.
                    auto it = std::find_if(input.touches.begin(), input.touches.end(), [id](const Engine::Touch& t) { return t.fingerId == id; });
                    const Engine::TouchPhase phase = e.type == SDL_FINGERDOWN ? Engine::TouchPhase::Began
                                                     : e.type == SDL_FINGERUP ? Engine::TouchPhase::Ended
                                                                              : Engine::TouchPhase::Moved;
                    if (it == input.touches.end()) {
                        // With multi-touch off only the first finger down is followed.
                        if (!Engine::AppSettings::MultiTouchEnabled() && !input.touches.empty()) break;
                        // Further fingers are ignored once kMaxTouches are followed.
                        if (input.touches.size() < kMaxTouches) input.touches.push_back({id, pos, phase});
                    } else {
                        it->position = pos;
                        // A touch that began this frame stays Began until the frame ends.
                        if (!(it->phase == Engine::TouchPhase::Began && phase == Engine::TouchPhase::Moved)) it->phase = phase;
                    }
                    break;
                }
                case SDL_WINDOWEVENT:
                    window(e);
                    break;
                default:
                    break;
            }
        }
        // Events taken but past the frame's count are dropped with the rest.
        for (; i < n; ++i) {
            // Quitting and window changes are honoured even past the limit; everything else in the
            // batch counts as dropped.
            if (batch[i].type == SDL_QUIT) out.quit = true;
            else if (batch[i].type == SDL_WINDOWEVENT) window(batch[i]);
            else ++out.droppedInput;
        }
    }
    // What is still queued: the quit and window events are kept as news, the input is dropped.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        // A look is enough, as the flush below removes the event.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) out.quit = true;
        // Taken out in queue order, so the newest focus change decides, and taken out before the
        // count below, so window events are not reported as dropped input.
        for (int n; (n = SDL_PeepEvents(batch, static_cast<int>(std::size(batch)), SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT)) > 0;)
            for (int i = 0; i < n; ++i) window(batch[i]);
        const int left = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (left > 0) out.droppedInput += static_cast<std::uint64_t>(left);
        // The next frame starts from an empty queue, so old input does not pile up behind new.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    impl_->droppedInput += out.droppedInput;
    // Reflects the state kept in `input`, so a pause lasts through frames that bring no window
    // event.
    out.paused = input.applicationPaused;
    return out;
}

// Puts a move, a press and a release in SDL's queue, from where the next PollInput handles them
// like real ones. The coordinates are SDL's, with y down from the top.
void Backend::InjectClick(int x, int y) {
    const Uint32 windowId = impl_->window ? SDL_GetWindowID(impl_->window) : 0;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    // In this order, so that the release leaves the button up.
    for (Uint32 type : {static_cast<Uint32>(SDL_MOUSEBUTTONDOWN), static_cast<Uint32>(SDL_MOUSEBUTTONUP)}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = windowId;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = x;
        b.button.y = y;
        SDL_PushEvent(&b);
    }
}

namespace {

// PNG stores its numbers with the highest byte first: 800 becomes 00 00 03 20.
void PutU32(std::string& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    out.append(bytes, 4);
}

// Writes a PNG chunk: the length of the data, a four-letter type, the data and a checksum.
void PutChunk(std::string& out, const char* type, const void* data, std::size_t size) {
    PutU32(out, static_cast<std::uint32_t>(size));
    // Noted after the length, because the checksum covers the type and the data but not the
    // length; hence size + 4 bytes from here.
    const std::size_t at = out.size();
    out.append(type, 4);
    out.append(static_cast<const char*>(data), size);
    PutU32(out, static_cast<std::uint32_t>(libdeflate_crc32(0, out.data() + at, size + 4)));
}

}  // namespace

// Screenshots are written often and read by tools that compare pixels: each row unfiltered and
// the whole compressed at the fastest level, which writes several times faster than the
// smallest file would.
bool WritePng(const PixelImage& image, const std::string& path, std::string* error) {
    // A negative size becomes 0 and is refused below, rather than turning into a huge unsigned
    // number.
    const std::size_t width = image.width > 0 ? static_cast<std::size_t>(image.width) : 0;
    const std::size_t height = image.height > 0 ? static_cast<std::size_t>(image.height) : 0;
    // A buffer longer than needed is accepted and its extra bytes ignored.
    if (width == 0 || height == 0 || image.rgba.size() < width * height * 4) {
        if (error) *error = "no pixels to write";
        return false;
    }
    const std::size_t stride = width * 4;
    // Each row has one byte for its filter ahead of the pixels: an image 2 wide and 3 high takes 3
    // * (8 + 1) = 27 bytes.
    std::vector<std::uint8_t> rows(height * (stride + 1));
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + y * (stride + 1);
        row[0] = 0;  // filter: none
        std::copy_n(image.rgba.data() + y * stride, stride, row + 1);
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    if (!compressor) {
        if (error) *error = "out of memory";
        return false;
    }
    // Sized for the worst case, as pixels that do not compress come out slightly larger than they
    // went in.
    std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(compressor, rows.size()));
    const std::size_t packedSize = libdeflate_zlib_compress(compressor, rows.data(), rows.size(), packed.data(), packed.size());
    libdeflate_free_compressor(compressor);
    if (packedSize == 0) {
        if (error) *error = "the pixels did not compress";
        return false;
    }
    // The lengths here and for the header bytes are given explicitly: without one, the string
    // would end at the first zero byte.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", packed.data(), packedSize);
    PutChunk(png, "IEND", nullptr, 0);
    // A new file of its own beside the name (never an existing one, never through a link), renamed
    // over the name once whole: a link planted under the name is replaced, its target untouched,
    // and a reader never sees half a picture.
    std::string temp = path + ".XXXXXX";
    // mkostemp fills in the X's within `temp`, which then names the actual file. It stands in the
    // same directory, as a rename works only within one file system. The file starts out readable
    // by its owner alone, and fchmod opens it to other readers.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, 0644);
    std::size_t at = 0;
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (at < png.size()) {
        const ssize_t n = ::write(fd, png.data() + at, png.size() - at);
        // Interrupted by a signal before anything was written: the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    // Saved at once, since close may overwrite errno.
    const int writeErrno = errno;
    const bool written = at == png.size();
    // Some file systems report a failed write only on close, so its result decides too. The file
    // is closed before the rename in any case.
    const bool closed = ::close(fd) == 0;
    if (!(written && closed)) {
        // When all bytes were written it was close that failed, and errno is still its own;
        // otherwise the saved value tells why writing stopped.
        if (error) *error = std::string("cannot write ") + path + ": " + std::strerror(written ? errno : writeErrno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Gives the pixels as R, G, B, A bytes, or nothing when the bytes are empty or no image SDL_image
// can read. It needs no renderer, unlike the texture decoding above.
std::optional<Engine::DecodedImage> DecodeImageBytes(const std::string& bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return std::nullopt;
    // Whatever the file's own format, palette or grey included, the rest deals with four bytes a
    // pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Engine::DecodedImage img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    SDL_LockSurface(s);
    // Copied row by row, because the surface's rows may be padded while the result's are not.
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4,
                    img.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

std::optional<PixelImage> ReadPng(const std::string& path, std::string* error) {
    // IMG_Load recognises the format from the content, so other image types it supports load here
    // as well.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        // The loader's message is taken here, and SDL's own below for a failed conversion.
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    PixelImage img;
    img.width = s->w;
    img.height = s->h;
    img.rgba.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    for (int y = 0; y < s->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, static_cast<std::size_t>(s->w) * 4,
                    img.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return img;
}

ImageDifference Compare(const PixelImage& a, const PixelImage& b, int tolerance) {
    ImageDifference d;
    d.sameSize = a.width == b.width && a.height == b.height && a.rgba.size() == b.rgba.size();
    // Images of different sizes are not compared pixel by pixel; the caller has to look at
    // sameSize before the counts.
    if (!d.sameSize) return d;
    d.pixels = a.rgba.size() / 4;
    for (std::size_t p = 0; p < d.pixels; ++p) {
        int worst = 0;
        // The largest difference among the four channels stands for the pixel, alpha included.
        // Both values become int first, so the subtraction can go below zero.
        for (std::size_t k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a.rgba[p * 4 + k]) - int(b.rgba[p * 4 + k])));
        // Kept for pixels within the tolerance too, so it shows how close a passing comparison
        // came.
        d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
        // With a tolerance of 2, channel differences of 0, 3, 1, 0 count the pixel once, and a
        // worst difference of exactly 2 does not count.
        if (worst > tolerance) ++d.pixelsOver;
    }
    return d;
}

// Shows where two images differ: red where they do, a dark grey copy of `a` elsewhere. Sizes may
// differ, but each image must hold width * height * 4 bytes.
PixelImage DiffImage(const PixelImage& a, const PixelImage& b, int tolerance) {
    PixelImage out;
    // Large enough for both images, so an area that only one of them has is shown too.
    out.width = std::max(a.width, b.width);
    out.height = std::max(a.height, b.height);
    out.rgba.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4];
            const bool inA = x < a.width && y < a.height, inB = x < b.width && y < b.height;
            // A pixel missing from either image keeps this largest difference and turns red at any
            // tolerance below 255.
            int worst = 255;
            std::uint8_t grey = 0;
            if (inA && inB) {
                // Each image is indexed with its own width, since the same x and y lie at
                // different offsets when the widths differ.
                const std::size_t ia = (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) * 4;
                const std::size_t ib = (static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)) * 4;
                worst = 0;
                for (std::size_t k = 0; k < 4; ++k) worst = std::max(worst, std::abs(int(a.rgba[ia + k]) - int(b.rgba[ib + k])));
                // Dividing the sum of three channels by 6 gives half their average, so red stands
                // out: 90, 120 and 150 give 60, and white gives 127.
                grey = static_cast<std::uint8_t>((a.rgba[ia] + a.rgba[ia + 1] + a.rgba[ia + 2]) / 6);
            }
            if (worst > tolerance) {
                o[0] = 255; o[1] = 0; o[2] = 0;
            } else {
                o[0] = o[1] = o[2] = grey;
            }
            // Opaque whatever the inputs' alpha, so a difference in alpha alone can be seen as
            // well.
            o[3] = 255;
        }
    return out;
}

}  // namespace ZRWindow
