#include "shell/return_checker_slot.h"
#include "foundation/service_slots.h"

namespace halvorin {

HLV_INGANG(TControleurMaker, AangifteControleurMaker);

} // namespace halvorin
