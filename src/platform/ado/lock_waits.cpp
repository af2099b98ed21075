#include "platform/ado/lock_waits.h"

namespace halvorin::ado {

namespace {
thread_local bool kortWachten = false;
thread_local bool nietWachten = false;
} // namespace

bool ZetKortWachten(bool kort)
{
    const bool vorige = kortWachten;
    kortWachten = kort;
    return vorige;
}

bool KortWachten()
{
    return kortWachten;
}

bool ZetNietWachten(bool niet)
{
    const bool vorige = nietWachten;
    nietWachten = niet;
    return vorige;
}

bool NietWachten()
{
    return nietWachten;
}

} // namespace halvorin::ado
