#pragma once

// A typed value record in one line, for the tests of the controls that exchange them.

#include "foundation/value_kinds.h"

#include <string>

namespace halvorin::test {

inline TTypeRec Rec(TvalType soort, const std::string& tekst, int geheel = 0)
{
    TTypeRec r;
    r.Soort = soort;
    r.Tekst = tekst;
    r.Geheel = geheel;
    return r;
}

} // namespace halvorin::test
