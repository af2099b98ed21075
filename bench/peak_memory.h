#pragma once

// The peak memory of this process so far, in KB (the resident set at its largest), for the benchmarks that
// report time and memory per input.

#include <sys/resource.h>

inline long PiekKb()
{
    rusage gebruik{};
    getrusage(RUSAGE_SELF, &gebruik);
    return gebruik.ru_maxrss;
}
