/*
 * Defines the entry functions that the header declares, one HLV_INGANG for each dialog, with the
 * function type first and the name of the entry second.
 */
#include "shell/ui/return_dialog_entries.h"
#include "foundation/service_slots.h"

namespace halvorin {

HLV_INGANG(TNieuweAangifteWizard, NieuweAangifteWizard);

HLV_INGANG(TNieuwBestandDialoog, NieuwBestandDialoog);

HLV_INGANG(TDocumentKiezer, DocumentKiezer);

HLV_INGANG(TSnelZoekDialoog, SnelZoekDialoog);

HLV_INGANG(TBedrijfsgegevensDialoog, BedrijfsgegevensDialoog);

HLV_INGANG(TDocumentEigenschappenDialoog, DocumentEigenschappenDialoog);

HLV_INGANG(TWaarschuwingenDialoog, WaarschuwingenDialoog);

} // namespace halvorin
