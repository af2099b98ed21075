#pragma once

// Clients, returns, received and computed assessments and the date the definitive return was sent, for the
// tests of the assessment screens and their printout (both engines).

#include "workflow_fixture.h"

#include "database/assessments.h"
#include "database/client_year_record.h"
#include "foundation/date_routines.h"

#include <string>

namespace halvorin::testing {

// The amounts of one assessment: box 1 taxable and tax, boxes 2 and 3, heffingskortingen, paid, interest,
// other charges.
struct TBedragen {
    long double Bedrag = 0, Belasting = 0;
    std::int32_t Bedrag2 = 0, Belasting2 = 0, Bedrag3 = 0, Belasting3 = 0;
    std::int32_t HK = 0, Betaald = 0, Rente = 0, Overig = 0;
};

// The VpB example: 50,000 taxable, 10,000 tax, 2,000 paid, 50 interest and 25 charges (8,075 to pay).
inline TBedragen VpBVoorbeeld()
{
    TBedragen b;
    b.Bedrag = 50000;
    b.Belasting = 10000;
    b.Betaald = 2000;
    b.Rente = 50;
    b.Overig = 25;
    return b;
}

class AanslagTest : public WerkstroomTest {
protected:
    // A company client with its fiscal number.
    std::int32_t Bedrijf(const std::string& naam, const std::string& fiNummer = "123456789")
    {
        const std::int32_t id = Klant(naam);
        Sql("UPDATE HlvBedrijven SET FiNummer = ? WHERE KlantID = ?", {fiNummer, id});
        return id;
    }
    // A private client (person row).
    std::int32_t Persoon(const std::string& achternaam, const std::string& bsn = "111222333")
    {
        Sql("INSERT INTO HlvKlanten (Flag, TypeKlant) VALUES (1, 'p')");
        const std::int32_t id = LaatsteID("HlvKlanten");
        Sql("INSERT INTO HlvPersonen (KlantID, Voorvoegsels, Achternaam, SoFiNummer) VALUES (?, 'J.', ?, ?)",
            {id, achternaam, bsn});
        return id;
    }
    std::int32_t Aanslag(std::int32_t klant, std::int32_t soort, const std::string& code, double datum,
                         const TBedragen& b = {}, std::int32_t jaar = 2021, std::int32_t aangifte = 0,
                         const std::string& nummer = "123456789V1601")
    {
        THlvAanslagRec a;
        a.KlantID = klant;
        a.Jaar = jaar;
        a.BelastingSoort = soort;
        a.AanslagCode = code;
        a.Datum = datum;
        a.AangifteID = aangifte;
        a.Aanslagnummer = nummer;
        a.BelastbaarBedragExt = b.Bedrag;
        a.BelastbaarBedrag = static_cast<std::int32_t>(b.Bedrag);
        a.BelastingExt = b.Belasting;
        a.Belasting = static_cast<std::int32_t>(b.Belasting);
        a.Belastbaar2 = b.Bedrag2;
        a.Belasting2 = b.Belasting2;
        a.Belastbaar3 = b.Bedrag3;
        a.Belasting3 = b.Belasting3;
        a.HeffingsKortingen = b.HK;
        a.Betaald = b.Betaald;
        a.HeffingsRente = b.Rente;
        a.Boetes = b.Overig;
        a.WijktAf = 1;
        a.Flag = 1;
        BergAanslag(a);
        return a.ID;
    }
    // The definitive return of the client for 2021 was sent on the day ("ddmmyyyy").
    void Verzonden(std::int32_t klant, const std::string& datum)
    {
        ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, "HlvUitSchatVelden"));
        UitschatveldenRec jaar;
        ASSERT_TRUE(GetUitSchatVelden(klant, 2021, jaar));
        jaar.AangifteVerzonden = datum;
        BergUitSchatVelden(jaar);
    }
    std::int64_t Aantal(const std::string& tabel)
    {
        return Waarde("SELECT COUNT(*) FROM " + tabel);
    }
};

} // namespace halvorin::testing
