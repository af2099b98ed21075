#include "platform/ado/lock_waits.h"

namespace halvorin::ado {

namespace {
thread_local bool kortWachten = false;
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

} // namespace halvorin::ado
