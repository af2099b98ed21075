#pragma once

// An office database for the new-return tests (both engines): on the server a document group of the test's
// own, as a secured database needs one to store a return in; companies and this year's returns.

#include "database/office_database_fixture.h"

#include <string>
#include <vector>

namespace halvorin::testing {

// A client with a company.
inline void Bedrijf(ado::Connection& c, int id, const std::string& naam, const std::string& fiNummer)
{
    c.Execute("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (?, ?, 'v', 1)",
              {id, "K" + std::to_string(id)});
    c.Execute("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam, FiNummer) VALUES (?, ?, ?)", {id, naam, fiNummer});
}

// A return document of this year with its client link and its return row (sub-number 0, as new returns get).
inline void AangifteRij(ado::Connection& c, int id, int klant, int flag, const std::string& bestand, int periode = 40)
{
    c.Execute("INSERT INTO HlvDocumenten (ID, Flag, Blobtabel, BlobID, SoortDocument, Bestandsnaam, AlleenLezen,"
              " LockGebruikerID) VALUES (?, ?, 'Standaardopslagtabel', ?, 'Kelvra2022', ?, 0, 0)",
              {id, flag, id, bestand});
    c.Execute("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant, id});
    c.Execute("INSERT INTO HlvAangifte (KlantID, DocumentID, Jaar, Periode, BelastingMiddel, HuidigeStatusID,"
              " HuidigeTaakCode, SubNummer) VALUES (?, ?, 2021, ?, 4, 0, 100, 0)",
              {klant, id, periode});
}

class NieuweAangifteDatabaseTest : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        DocumentgroepenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        if (OpPostgres())
            groep_ = MaakGroep("nieuw");
    }
    // The texts of the messages shown since the last call.
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }

    std::string groep_;
};

} // namespace halvorin::testing
