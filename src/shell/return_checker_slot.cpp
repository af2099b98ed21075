#include "shell/return_checker_slot.h"

namespace halvorin {

TControleurMaker& AangifteControleurMaker()
{
    static TControleurMaker maker;
    return maker;
}

} // namespace halvorin
