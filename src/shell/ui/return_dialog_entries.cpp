#include "shell/ui/return_dialog_entries.h"

namespace halvorin {

TNieuweAangifteWizard& NieuweAangifteWizard()
{
    static TNieuweAangifteWizard entry;
    return entry;
}

TNieuwBestandDialoog& NieuwBestandDialoog()
{
    static TNieuwBestandDialoog entry;
    return entry;
}

TDocumentKiezer& DocumentKiezer()
{
    static TDocumentKiezer entry;
    return entry;
}

TSnelZoekDialoog& SnelZoekDialoog()
{
    static TSnelZoekDialoog entry;
    return entry;
}

TBedrijfsgegevensDialoog& BedrijfsgegevensDialoog()
{
    static TBedrijfsgegevensDialoog entry;
    return entry;
}

TDocumentEigenschappenDialoog& DocumentEigenschappenDialoog()
{
    static TDocumentEigenschappenDialoog entry;
    return entry;
}

TWaarschuwingenDialoog& WaarschuwingenDialoog()
{
    static TWaarschuwingenDialoog entry;
    return entry;
}

} // namespace halvorin
