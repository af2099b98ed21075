#include "foundation/settings_reports.h"

#include <cstdio>

namespace halvorin {

// Stand-ins until the error routine and the message dialog are part of this library.
void MeldFout(const std::string& melding, bool)
{
    std::fprintf(stderr, "%s\n", melding.c_str());
}

void ToonFoutBox(const std::string& melding, int)
{
    std::fprintf(stderr, "%s\n", melding.c_str());
}

void MeldDebug(const std::string&)
{
}

} // namespace halvorin
