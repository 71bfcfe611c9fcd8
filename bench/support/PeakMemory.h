#pragma once
// The process's resident memory for the memory benchmarks: the peak since the last reset
// (Linux's VmHWM, which writing 5 to /proc/self/clear_refs sets back to the present size), so a
// case measures what it adds to the inputs it prepared.
#include <fstream>
#include <string>

namespace BenchMemory {

inline double StatusMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}

inline double PeakMb() { return StatusMb("VmHWM:"); }
inline double ResidentMb() { return StatusMb("VmRSS:"); }
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace BenchMemory
