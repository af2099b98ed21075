#include "forms/pasted_values.h"

#include "forms/column_definition.h"
#include "foundation/str_types.h"

namespace halvorin {

TWaardeVeld WaardeVeld(const TColObject& kolom)
{
    TWaardeVeld veld;
    veld.Soort = kolom.Validatie();
    const int lengte = kolom.VeldLengte();
    if (IsExtendedSoort(veld.Soort)) {
        veld.Decimalen = kolom.Decs();
        // As many digits as may be typed when no decimals are typed; the column's range check decides on the rest.
        veld.Lengte = lengte + (kolom.Decs() > 0 ? kolom.Decs() + 1 : 0);
    } else if (IsDatumSoort(veld.Soort)) {
        veld.Lengte = lengte + 2;
    } else {
        veld.Lengte = lengte;
    }
    if (kolom.ValutaDisp() != vdGeen)
        veld.Valuta = Trim(kolom.ValutaStr());
    return veld;
}

} // namespace halvorin
