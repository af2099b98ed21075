#pragma once

// The status dialogs' surroundings for tests: a main-form stand-in that records the lock operations and the
// save, and the filing store's writes of the year row done on the test database (recorded, and made to fail
// on request), installed for the lifetime of a WerkstroomStatusTest.

#include "workflow_fixture.h"

#include "database/client_year_record.h"
#include "workflow/status_services.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace halvorin::testing {

class OpnameHoofdForm final : public TWerkstroomHoofdForm {
public:
    std::int32_t AangifteID() override { return aangifte; }
    TSchrijfStand BekendeSchrijfStand() override { return stand; }
    TSchrijfStand SchrijfStand(bool*) override { return verdrongen ? TSchrijfStand::Verdrongen : stand; }
    bool WeigerSchrijven(const std::string& gevolg) override
    {
        const bool weigeren = !SchrijvenToegestaan(SchrijfStand(nullptr), false);
        if (weigeren)
            acties.push_back("Geweigerd: " + gevolg);
        return weigeren;
    }
    void Vergrendel() override
    {
        acties.push_back("Vergrendel");
        stand = TSchrijfStand::Vergrendeld;
    }
    void Ontgrendel() override
    {
        acties.push_back("Ontgrendel");
        stand = TSchrijfStand::Houdt;
    }
    void Opslaan() override { acties.push_back("Opslaan"); }
    void MarkeerStatusBezig() override { acties.push_back("MarkeerStatusBezig"); }
    std::int32_t GebruikerID() override { return gebruiker; }
    std::int32_t AangiftePeriode() override { return periode; }
    TBerekendeAanslag BerekendeAanslag(const std::string& datum) override
    {
        TBerekendeAanslag a;
        a.EuroKeus = "j";
        a.PosTeBelasten = 123456;
        a.Belasting = 19234.5L;
        a.Datum = datum;
        return a;
    }
    std::int64_t BerekendBedrag() override { return 19235; }
    void ZetDatumVerzonden(const std::string& datum) override
    {
        acties.push_back("DatumVerzonden " + datum);
    }

    // The open return and its write state as the open left it; `verdrongen`: another program holds it by now.
    std::int32_t aangifte = 0;
    TSchrijfStand stand = TSchrijfStand::Houdt;
    bool verdrongen = false;
    std::int32_t gebruiker = 0;
    std::int32_t periode = 40;
    std::vector<std::string> acties;
};

// One call of the filing store.
struct TVerzendAanroep {
    std::string soort; // "MediumDatum" or "Verzonden"
    std::int32_t klant = 0;
    std::string datum;
    std::string medium;
    bool langBoekjaar = false;
    std::int64_t bedrag = 0;
    TBerekendeAanslag aanslag;
};

class WerkstroomStatusTest : public WerkstroomTest {
protected:
    void SetUp() override
    {
        WerkstroomTest::SetUp();
        vorigeHoofd_ = InstalleerWerkstroomHoofdForm(&hoofd);
        vorigeDiensten_ = VerzendDiensten();
        VerzendDiensten().ZetAangifteMediumDatum = [this](std::int32_t klant, std::int32_t jaar,
                                                          const std::string& datum, std::int32_t,
                                                          const std::string& medium) {
            aanroepen.push_back({"MediumDatum", klant, datum, medium, false, 0, {}});
            SchrijfJaar(klant, jaar, "HlvUitSchatVelden", datum, medium);
        };
        VerzendDiensten().ZetAangifteVerzonden = [this](std::int32_t klant, std::int32_t jaar, bool lang,
                                                         std::int64_t bedrag, const TBerekendeAanslag& a,
                                                         const std::string& medium, const std::string& datum) {
            aanroepen.push_back({"Verzonden", klant, datum, medium, lang, bedrag, a});
            SchrijfJaar(klant, jaar, lang ? "HlvUitExtraJaar" : "HlvUitSchatVelden", datum, medium);
        };
    }
    void TearDown() override
    {
        VerzendDiensten() = vorigeDiensten_;
        InstalleerWerkstroomHoofdForm(vorigeHoofd_);
        WerkstroomTest::TearDown();
    }

    // The year row of the client in the table (made when missing) with its date sent and medium.
    void Jaar(std::int32_t klant, const std::string& datum, const std::string& medium,
              const std::string& tabel = "HlvUitSchatVelden")
    {
        ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, tabel));
        SchrijfJaar(klant, 2021, tabel, datum, medium);
    }
    UitschatveldenRec LeesJaar(std::int32_t klant, const std::string& tabel = "HlvUitSchatVelden")
    {
        UitschatveldenRec r;
        EXPECT_TRUE(GetUitSchatVeldenUitTabel(klant, 2021, r, tabel));
        return r;
    }
    std::int64_t AantalRegels(std::int32_t aangifte)
    {
        return Waarde("SELECT COUNT(*) FROM HlvStatusRegel WHERE AangifteID = " + std::to_string(aangifte));
    }
    std::int64_t LaatsteStatus(std::int32_t aangifte)
    {
        return Waarde("SELECT StatusCode FROM HlvStatusRegel WHERE ID = (SELECT MAX(ID) FROM HlvStatusRegel "
                      "WHERE AangifteID = " + std::to_string(aangifte) + ")");
    }
    std::string LaatsteStatusDatum(std::int32_t aangifte)
    {
        THlvStatusRegelRec r;
        EXPECT_TRUE(GetStatusregel(GetLaatsteStatusregelID(aangifte), r));
        return r.Datum;
    }

    OpnameHoofdForm hoofd;
    std::vector<TVerzendAanroep> aanroepen;
    // The next write of the year row fails with this text (empty: none fails).
    std::string faalMet;
    // The next write fails after the row was written (the transaction must undo it).
    bool faalNaSchrijven = false;

private:
    void SchrijfJaar(std::int32_t klant, std::int32_t jaar, const std::string& tabel, const std::string& datum,
                     const std::string& medium)
    {
        if (!faalMet.empty())
            throw std::runtime_error(faalMet);
        UitschatveldenRec r;
        if (!GetUitSchatVeldenUitTabel(klant, jaar, r, tabel))
            throw std::runtime_error("Klant met ID = " + std::to_string(klant) + " niet gevonden");
        r.AangifteVerzonden = datum;
        r.AangifteMedium = medium;
        BergUitSchatVelden(r);
        if (faalNaSchrijven)
            throw std::runtime_error("verbinding verbroken");
    }

    TWerkstroomHoofdForm* vorigeHoofd_ = nullptr;
    TVerzendDiensten vorigeDiensten_;
};

} // namespace halvorin::testing
