#pragma once

// Companies and their return documents in an office database, for the return-choice tests (both engines).

#include "admin/return_choice.h"
#include "platform/ado/ado_connection.h"

#include <string>

namespace halvorin::testing {

// A company client's own row, numbered "K<id>", without its company.
inline void BedrijfsklantRij(ado::Connection& c, int id, int flag = 1)
{
    c.Execute("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (?, ?, 'b', ?)",
              {id, "K" + std::to_string(id), flag});
}

// A client with a company; the name may hold accents.
inline void AangifteKlant(ado::Connection& c, int id, const std::string& naam, const std::string& fiNummer,
                          int flag = 1)
{
    BedrijfsklantRij(c, id, flag);
    c.Execute("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam, FiNummer) VALUES (?, ?, ?)", {id, naam, fiNummer});
}

// A return document of the client with its client link and its return row.
inline void AangifteDocument(ado::Connection& c, int id, int klant, int flag, int periode = 40, int linkFlag = 1,
                             int lock = 0, const std::string& soort = kSoortDocumentAangifte)
{
    c.Execute("INSERT INTO HlvDocumenten (ID, Flag, Blobtabel, BlobID, SoortDocument, Bestandsnaam, AlleenLezen,"
              " LockGebruikerID, DatumMutatie) VALUES (?, ?, 'Standaardopslagtabel', ?, ?, ?, 0, ?, ?)",
              {id, flag, id, soort, "doc" + std::to_string(id) + ".v22a", lock, ado::Value::DatumTijd(44500.0 + id / 24.0)});
    c.Execute("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, ?)", {klant, id, linkFlag});
    c.Execute("INSERT INTO HlvAangifte (KlantID, DocumentID, Jaar, Periode, BelastingMiddel, HuidigeStatusID,"
              " HuidigeTaakCode, SubNummer) VALUES (?, ?, 2021, ?, 4, 0, 100, ?)",
              {klant, id, periode, id});
}

// The file-management lists' office: four clients with a year row of 2021 (the fourth filed by web service)
// and one without; their returns 11 to 15, 12 converted and not yet in use.
inline void BestandsbeheerKantoor(ado::Connection& c)
{
    AangifteKlant(c, 1, "Aap B.V.", "111111110");
    AangifteKlant(c, 2, "Noot B.V.", "123456782");
    AangifteKlant(c, 3, "Mies B.V.", "812345670");
    AangifteKlant(c, 4, "Wim B.V.", "222222220");
    AangifteKlant(c, 5, "Zonder Jaar B.V.", "333333330");
    for (int k = 1; k <= 4; ++k)
        c.Execute("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, AangOfEcht, DatumInvoer, DatumMutatie)"
                  " VALUES (?, 2021, 0, ?, ?)",
                  {k, ado::Value::DatumTijd(44500), ado::Value::DatumTijd(44500)});
    c.Execute("UPDATE HlvUitSchatVelden SET AangifteMedium = 'w' WHERE KlantID = 4", {});
    AangifteDocument(c, 11, 1, 1);
    AangifteDocument(c, 12, 2, 2);
    AangifteDocument(c, 13, 3, 1);
    AangifteDocument(c, 14, 4, 1);
    AangifteDocument(c, 15, 5, 1);
}

} // namespace halvorin::testing
