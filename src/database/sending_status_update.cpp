#include "database/sending_status_update.h"

#include "foundation/service_slots.h"

namespace halvorin {

using TVerzendStatussenBijwerken = std::function<void(const std::string& fiNummer)>;

HLV_INGANG(TVerzendStatussenBijwerken, VerzendStatussenBijwerkenVoorFiNummer);

} // namespace halvorin
