/*
 * Copies the address fields between the database record and the record used by the address checks,
 * so that a check can adjust an address while its ID and dates stay as they were.
 */
#include "admin/address_records.h"

namespace halvorin {

HlvAdresRec NaarNAWAdres(const HlvAdressenRec& a)
{
    HlvAdresRec r;
    r.ID = a.ID;
    r.StraatPostbus = a.StraatPostbus;
    r.Huisnr = a.Huisnr;
    r.Huisnr2 = a.Huisnr2;
    r.Postcode = a.Postcode;
    r.Plaats = a.Plaats;
    r.Land = a.Land;
    r.Locatie = a.Locatie;
    return r;
}

void VanNAWAdres(const HlvAdresRec& r, HlvAdressenRec& a)
{
    a.StraatPostbus = r.StraatPostbus;
    a.Huisnr = r.Huisnr;
    a.Huisnr2 = r.Huisnr2;
    a.Postcode = r.Postcode;
    a.Plaats = r.Plaats;
    a.Land = r.Land;
    a.Locatie = r.Locatie;
}

} // namespace halvorin
