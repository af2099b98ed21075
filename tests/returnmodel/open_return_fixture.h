#pragma once

// A test fixture with a new open return in `a`. Afterwards it puts the program's own list entries back, for
// the tests that follow in the same run, and frees the return.

#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

namespace halvorin::testhulp {

class OpenAangifte : public ::testing::Test {
protected:
    void TearDown() override
    {
        LijstRekenstappen() = programmaStappen;
        VrijAangifte();
    }
    const TLijstRekenstappen programmaStappen = LijstRekenstappen();
    TAangifteData& a = (MaakAangifte(), Aangifte());
};

} // namespace halvorin::testhulp
