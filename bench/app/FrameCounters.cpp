/*
 * Reads CPU clocks, sets up a benchmark's scratch folder with its local server, and finds which
 * call stacks allocate. For the stacks, Start fills in the shared table and installs the hook; the
 * frame callbacks then switch `recording` on and off, and Print takes the hook out before it reads
 * the table. Start has to come first, as the hook and Print both go through the table pointer it
 * sets.
 */
#include "app/FrameCounters.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ecs/AllocationCounter.h"

namespace AppBench {

// Callers subtract two readings to get a span; 2 s and 500,000,000 ns read as 2.5.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

FixtureRun::FixtureRun(const std::string& name, double timeoutSeconds)
    : root(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    zrtools::FakeGameServer::Options so;
    so.gameDataDir = ZR_FIXTURES_DIR + "/gamedata";
    so.repliesDir = ZR_FIXTURES_DIR + "/server";
    so.packagesDir = ZR_FIXTURES_DIR + "/assetpacks/BuiltInAB";
    server = std::make_unique<zrtools::FakeGameServer>(so);
    // The resources must be on disk before a client starts with these options, since they point it
    // at this folder.
    server->WriteClientResources(root / "resources");
    options.resources = root / "resources";
    options.dataFolder = root / "data";
    options.timeoutSeconds = timeoutSeconds;
    options.virtualClock = true;
}

FixtureRun::~FixtureRun() {
    server.reset();  // before its folder goes
    // With an error code the removal reports failure instead of throwing, which would end the
    // process from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The call stacks of the allocations made while recording, counted in a fixed table (the hook
// runs inside operator new, so it allocates nothing itself).
namespace AllocSites {

namespace {

constexpr int kDepth = 28;
constexpr std::size_t kSlots = 8192;
struct Site {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    bool mainThread = false;
    std::uint64_t count = 0;
};
std::array<Site, kSlots>* table = nullptr;
std::thread::id mainThread;
// Per thread, so an allocation made while taking a backtrace returns at once instead of recursing,
// while other threads are still counted.
thread_local bool inHook = false;
std::uint64_t dropped = 0;

void Hook() {
    if (!recording.load(std::memory_order_relaxed) || inHook) return;
    inHook = true;
    // Zeroed so that entries past `depth` are null and whole arrays can be compared below.
    std::array<void*, kDepth> frames{};
    const int depth = ::backtrace(frames.data(), kDepth);
    const bool main = std::this_thread::get_id() == mainThread;
    // The hash only chooses the first slot to try; the full comparison decides a match. The same
    // stack on the main thread and on another counts as two sites.
    std::size_t h = static_cast<std::size_t>(depth) * 1469598103934665603ull + (main ? 1 : 0);
    for (int i = 0; i < depth; ++i) h = (h ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    for (std::size_t probe = 0; probe < kSlots; ++probe) {
        Site& s = (*table)[(h + probe) % kSlots];
        // Sites are never removed during a run, so an empty slot proves this stack is not in the
        // table yet.
        if (s.count == 0) {
            s.frames = frames;
            s.depth = depth;
            s.mainThread = main;
            s.count = 1;
            inHook = false;
            return;
        }
        if (s.depth == depth && s.mainThread == main && s.frames == frames) {
            ++s.count;
            inHook = false;
            return;
        }
    }
    // Reached only when all 8192 slots hold other stacks.
    ++dropped;
    inHook = false;
}

std::string Name(void* address) {
    // Each lookup starts a process, so resolved names are kept.
    static std::map<void*, std::string> known;
    if (auto it = known.find(address); it != known.end()) return it->second;
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "?";
    char command[1024];
    // A return address points past its call, so one is taken off to land inside it: base 0x1000
    // and address 0x1235 give 0x234.
    const auto offset =
        reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    std::snprintf(command, sizeof command, "addr2line -C -f -i -p -e '%s' 0x%zx 2>/dev/null", info.dli_fname,
                  static_cast<std::size_t>(offset));
    std::string out;
    if (FILE* f = ::popen(command, "r")) {
        char line[2048];
        while (std::fgets(line, sizeof line, f)) out += line;
        ::pclose(f);
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return known[address] = out.empty() ? "?" : out;
}

}  // namespace

std::atomic<bool> recording{false};

void Start() {
    static std::array<Site, kSlots> storage;
    storage.fill(Site{});  // a second run in the process counts its own
    dropped = 0;
    table = &storage;
    mainThread = std::this_thread::get_id();
    void* warm[2];
    ::backtrace(warm, 2);  // loads the unwinder before the first counted allocation
    EcsBench::SetAllocationHook(&Hook);
}

void Print(int top, int frames) {
    // Removed first so that the allocations of the sorting and naming below don't reach the table.
    EcsBench::SetAllocationHook(nullptr);
    std::vector<const Site*> sites;
    for (const Site& s : *table)
        if (s.count > 0) sites.push_back(&s);
    std::sort(sites.begin(), sites.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    std::printf("allocation sites over %d steady frames (%zu stacks, %llu not recorded):\n", frames, sites.size(),
                static_cast<unsigned long long>(dropped));
    for (int i = 0; i < top && i < static_cast<int>(sites.size()); ++i) {
        const Site& s = *sites[static_cast<std::size_t>(i)];
        std::printf("#%d: %.3f per frame (%llu), %s thread\n", i + 1, static_cast<double>(s.count) / frames,
                    static_cast<unsigned long long>(s.count), s.mainThread ? "main" : "another");
        // The first two frames are the hook and the counter.
        for (int k = 2; k < s.depth; ++k) std::printf("    %s\n", Name(s.frames[static_cast<std::size_t>(k)]).c_str());
    }
    std::fflush(stdout);
}

// Text that is not a number also gives 0, which leaves the recording off.
int Asked() {
    const char* asked = std::getenv("ZR_BENCH_ALLOC_SITES");
    return asked != nullptr ? std::atoi(asked) : 0;
}

}  // namespace AllocSites

}  // namespace AppBench
