#pragma once

// Person and company clients stored through the program's own saving routines, for the tests of the client
// models, the client export and the client dialogs (both engines).

#include "database/client_saving.h"

#include <string>

namespace halvorin::testing {

// A live person client "Jan de Jansen" in Echt with a valid BSN; the caller adjusts the records first.
struct PersoonGegevens {
    HlvKlantenRec klant;
    HlvPersonenRec persoon;
    HlvAdressenRec adres;

    PersoonGegevens()
    {
        klant.TypeKlant = "p";
        klant.Flag = 1;
        klant.Klantnummer = "K001";
        klant.DatumKlantSinds = "01012020";
        klant.VolMachtOntvangen = "15012020";
        klant.KlantGUID = "{11111111-2222-3333-4444-555555555555}";
        persoon.Achternaam = "Jansen";
        persoon.Voornaam = "Jan";
        persoon.Voorvoegsels = "J.";
        persoon.Tussenvoegsels = "de";
        persoon.SoFiNummer = "123456782";
        persoon.Geslacht = "M ";
        persoon.GeboorteDatum = "01021970";
        persoon.Email = "jan@voorbeeld.nl";
        adres.StraatPostbus = "Dorpsstraat";
        adres.Huisnr = "1";
        adres.Huisnr2 = "a";
        adres.Postcode = "1234 AB";
        adres.Plaats = "Echt";
        adres.Land = "Nederland";
    }

    // Stores the client as a new one; its id.
    std::int32_t Bewaar()
    {
        SavePersoon(klant, persoon, adres);
        return klant.ID;
    }
};

// A live company client "Holding BV" paying VpB with a valid fiscal number.
struct BedrijfGegevens {
    HlvKlantenRec klant;
    HlvBedrijvenRec bedrijf;
    HlvAdressenRec bezoek;
    HlvAdressenRec post;

    BedrijfGegevens()
    {
        klant.TypeKlant = "v";
        klant.Flag = 1;
        klant.Klantnummer = "B001";
        klant.DatumKlantSinds = "01012019";
        klant.KlantGUID = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";
        klant.Inspectiecode = 12;
        bedrijf.Bedrijfsnaam = "Holding BV";
        bedrijf.FiNummer = "123456782";
        bedrijf.BetaaltVPB = 1;
        bedrijf.Telefoon = "010-1234567";
        bedrijf.KvKNummer = "12345678";
        bezoek.StraatPostbus = "Kade";
        bezoek.Huisnr = "7";
        bezoek.Postcode = "3011 AA";
        bezoek.Plaats = "Rotterdam";
        bezoek.Land = "NLD";
    }

    std::int32_t Bewaar()
    {
        SaveBedrijf(klant, bedrijf, bezoek, post);
        return klant.ID;
    }
};

} // namespace halvorin::testing
