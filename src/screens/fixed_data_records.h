#pragma once

// Typed copies of the current C-biljet records that the pages bind to. A copy is read from the raw record
// and written back field by field: only a field whose value changed is written, so the bytes beyond a text's
// length stay as they were and an unchanged return is stored byte for byte as it was read.

#include "returnmodel/return_records.h"

#include <string>

namespace halvorin {

struct TOndVelden {
    std::string NaamOnd, Adresond, Huisnummerond, Toevoegingond, PostcodeOnd, PlaatsOnd, ActiviteitenOND;
    void Lees(const TOndRecord& r);
    void Schrijf(TOndRecord& r) const;
};

struct TABVelden {
    std::string NaamVennootschap, AdresAB, HuisnummerAB, ToevoegingAB, PostcodeAB, PlaatsAB, SoortAB;
    long double NominaleWaardeAB = 0, AantalAB = 0, WinstAB = 0;
    void Lees(const TABRecord& r);
    void Schrijf(TABRecord& r) const;
};

struct TBestuurderVelden {
    std::string AchterNaam, Voorletter, Tussenvoegsel, woonland, Adres, huisnummer, Toevoeging, postcode,
        woonplaats, gebdat, Sofi, Datumuitbetaling, Bouwjaar, MerkAuto, ModelAuto;
    long double SalarisMetTantieme = 0, UItbetaaldTantieme = 0, VastgestelTantieme = 0, Catalogusprijs = 0,
                Autokostenvergoeding = 0, Onkostenvergoeding = 0, SchuldBestuurder = 0, RentepercentageSchuld = 0,
                RenteSchuld = 0, VorderingBestuurder = 0, RentepercentageVordering = 0, RenteVordering = 0;
    std::string Melding1, Melding2, Melding3;   // address, BSN and car messages (read only)
    void Lees(const TBestuurderRecord& r);
    void Schrijf(TBestuurderRecord& r) const;
};

} // namespace halvorin
