#pragma once

namespace halvorin {

// The tax year of this edition and the current document version, as the profit specification reads them.
inline int ProfitBelastingJaar()
{
    return 2021;
}

} // namespace halvorin
