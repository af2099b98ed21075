#pragma once

// The process's time zone set for a test, for the times a user sees (local) beside those the database keeps
// (UTC). A zone as TZ names it, e.g. "XYZ-3" (three hours east of UTC) or a rule with summer time.

#include <cstdlib>
#include <ctime>
#include <string>

namespace halvorin::testing {

class Tijdzone {
public:
    explicit Tijdzone(const char* zone)
    {
        if (const char* oud = std::getenv("TZ")) {
            oud_ = oud;
            hadOud_ = true;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~Tijdzone()
    {
        if (hadOud_)
            ::setenv("TZ", oud_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    Tijdzone(const Tijdzone&) = delete;
    Tijdzone& operator=(const Tijdzone&) = delete;

private:
    std::string oud_;
    bool hadOud_ = false;
};

} // namespace halvorin::testing
