// Memory use of the running process, for the bounds the stress programs
// check.
#ifndef ORVEX_STRESS_MEMORY_USE_HPP
#define ORVEX_STRESS_MEMORY_USE_HPP

#include <orvex/test/unit_test.hpp>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace stress {

// Peak resident set size so far, in kB.
inline long peak_rss_kb()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Resident set size now, in kB.
inline long current_rss_kb()
{
    long pages = 0;
    long resident = 0;
    if(std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if(std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Sanitizers keep shadow memory and freed blocks in quarantine, so their
// builds get a wider bound.
#if defined(__SANITIZE_ADDRESS__)
long const memory_bound_factor = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
long const memory_bound_factor = 4;
#else
long const memory_bound_factor = 1;
#endif
#else
long const memory_bound_factor = 1;
#endif

// A check that the peak resident memory of the run so far is below the
// bound, widened for sanitized builds.
inline void check_peak_rss(long bound_kb)
{
    long const peak = peak_rss_kb();
    ORVEX_CHECK_MESSAGE(peak < bound_kb * memory_bound_factor, "peak resident memory " << peak << " kB over the bound");
}

} // namespace stress

#endif
