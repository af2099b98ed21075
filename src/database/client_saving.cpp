#include "database/client_saving.h"

#include "database/client_year_record.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/documents.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/sql_builder.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/schema_operations.h"
#include "database/sql_dialect.h"
#include "database/transactions.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace halvorin {

void SavePersoon(HlvKlantenRec& klant, HlvPersonenRec& persoon, HlvAdressenRec& adres)
{
    if (klant.ID != persoon.KlantID)
        throw std::runtime_error("SavePersoon: HlvKlantenRec.ID <> HlvPersonenRec.KlantID");
    if (klant.NieuweKlant != persoon.NieuwPersoon)
        throw std::runtime_error("SavePersoon: HlvKlantenRec.NieuweKlant <> HlvPersonenRec.NieuwPersoon");
    if (persoon.NieuwPersoon && !persoon.SoFiNummer.empty() && ZoekActievePersoonOpSoFiNummer(persoon.SoFiNummer) != 0)
        throw std::runtime_error("SavePersoon: Een persoon met sofinummer " + persoon.SoFiNummer +
                                 " is al aanwezig in de database.");
    THlvTransactie transactie;
    BergKlant(klant);
    persoon.KlantID = klant.ID;
    BergAdres(adres);
    persoon.AdresID = adres.ID;
    BergPersoon(persoon);
}

void SaveBedrijf(HlvKlantenRec& klant, HlvBedrijvenRec& bedrijf, HlvAdressenRec& bezoekAdres,
                 HlvAdressenRec& postAdres)
{
    if (klant.ID != bedrijf.KlantID)
        throw std::runtime_error("SaveBedrijf: HlvKlantenRec.ID(" + std::to_string(klant.ID) +
                                 ") <> HlvBedrijvenRec.KlantID(" + std::to_string(bedrijf.KlantID) + ")");
    THlvTransactie transactie;
    BergKlant(klant);
    bedrijf.KlantID = klant.ID;
    BergAdres(bezoekAdres);
    bedrijf.BezoekAdresID = bezoekAdres.ID;
    if (bedrijf.PostAdresAanwezig != 0) {
        BergAdres(postAdres);
        bedrijf.PostAdresID = postAdres.ID;
    } else {
        bedrijf.PostAdresID = 0;
    }
    BergBedrijf(bedrijf);
}

void OpenPersoon(std::int64_t klantID, HlvKlantenRec& klant, HlvPersonenRec& persoon, HlvAdressenRec& adres)
{
    klant = HlvKlantenRec{};
    persoon = HlvPersonenRec{};
    adres = HlvAdressenRec{};
    if (!GetKlant(klantID, klant))
        throw std::runtime_error("OpenPersoon: Klant met ID=" + std::to_string(klantID) + " niet gevonden");
    if (!GetPersoon(klantID, persoon))
        throw std::runtime_error("OpenPersoon: Persoon met ID=" + std::to_string(klantID) + " niet gevonden");
    GetAdres(persoon.AdresID, adres);
}

void OpenBedrijf(std::int64_t klantID, HlvKlantenRec& klant, HlvBedrijvenRec& bedrijf, HlvAdressenRec& bezoekAdres,
                 HlvAdressenRec& postAdres)
{
    klant = HlvKlantenRec{};
    bedrijf = HlvBedrijvenRec{};
    bezoekAdres = HlvAdressenRec{};
    postAdres = HlvAdressenRec{};
    if (!GetKlant(klantID, klant))
        throw std::runtime_error("OpenBedrijf: Klant met ID=" + std::to_string(klantID) + " niet gevonden");
    if (!GetBedrijf(klantID, bedrijf))
        throw std::runtime_error("OpenBedrijf: Bedrijf met ID=" + std::to_string(klantID) + " niet gevonden");
    GetAdres(bedrijf.BezoekAdresID, bezoekAdres);
    if (GetAdres(bedrijf.PostAdresID, postAdres))
        bedrijf.PostAdresAanwezig = 1;
}

bool GetPersoon(std::int64_t klantID, HlvPersonenRec& persoon)
{
    THlvAdoQuery q(4);
    if (!SelectPersoon(q, klantID))
        return false;
    LeesPersoon(q, persoon);
    return true;
}

bool GetBedrijf(std::int64_t klantID, HlvBedrijvenRec& bedrijf)
{
    THlvAdoQuery q(4);
    if (!SelectBedrijf(q, klantID))
        return false;
    LeesBedrijf(q, bedrijf);
    return true;
}

namespace {

std::int64_t Tel(const std::string& tabel, const std::string& voorwaarde)
{
    THlvAdoQuery q(" SELECT COUNT(*) AS AANTAL\r\n FROM " + tabel + SqlWhere(voorwaarde), 2);
    return q.AsInteger("AANTAL");
}

void WisRijen(const std::string& tabel, const std::string& kolom, std::int64_t id)
{
    if (ExecSqlParams(" DELETE FROM " + tabel + SqlWhere(SqlSleutel(kolom, id)), {}) < 0)
        GooiLaatsteFout();
}

// A row changed since it was stored: its time of change is not its time of entry.
std::string Gewijzigd()
{
    return "(DatumInvoer IS NULL OR DatumMutatie IS NULL OR DatumMutatie <> DatumInvoer)";
}

// A user column that names someone else than the user `eigen`.
std::string AnderDan(const char* kolom, std::int64_t eigen)
{
    const std::string k(kolom);
    return "(" + k + " IS NOT NULL AND " + k + " <> 0 AND " + k + " <> " + std::to_string(eigen) + ")";
}

// Whether anything but the wizard's own rows refers to the client: rows of tables the wizard never writes (a
// document, a return record, a sub-company, a sending, a person row, a note, an SBA state, an assessment, an
// EKA and its state), a link of another user, and a year row or VAT year that someone filled or that names
// someone else.
bool AndermansRijen(std::int32_t klantID, std::int64_t eigen)
{
    const std::string klant = SqlSleutel("KlantID", klantID);
    for (const char* tabel : {"HlvKlantenDocumenten", "HlvAangifte", "HlvSubBedrijven", "HlvVerzendInfo",
                              "HlvPersonen", "HlvAantekening", "HlvSBAstatus", "HlvAanslagen", "HlvEKA",
                              "HlvEkaStatus"})
        if (TableExists(tabel) && FieldExists(tabel, "KlantID") && Tel(tabel, klant) != 0)
            return true;
    if (Tel("HlvKlantenGebruikers", SqlAnd({klant, "GebruikerID <> " + std::to_string(eigen)})) != 0)
        return true;
    for (const char* tabel : {kUitSchatVelden, kUitExtraJaar})
        if (TableExists(tabel) &&
            Tel(tabel, SqlAnd({klant, "(" + Gewijzigd() + " OR " + AnderDan("AssistentID", eigen) + " OR " +
                                          AnderDan("Assistent2ID", eigen) + " OR " +
                                          AnderDan("AccordantID", eigen) + ")"})) != 0)
            return true;
    return TableExists("HlvBtwJaar") &&
           Tel("HlvBtwJaar", SqlAnd({klant, "(" + Gewijzigd() +
                                                " OR AssistentID IS NOT NULL OR Assistent2ID IS NOT NULL"
                                                " OR AccordantID IS NOT NULL OR DocumentID IS NOT NULL"
                                                " OR LaatsteBTWperiode IS NOT NULL OR LaatsteICPperiode IS NOT NULL"
                                                " OR HuidigeBTWperiode IS NOT NULL OR HuidigeICPperiode IS NOT NULL)"})) !=
               0;
}

// Whether the login may delete rows of every table named that exists. Every right holds but on a secured
// database (a server login of kind 3 or 4), where staff write clients, companies, addresses and VAT years but
// never delete them.
bool MagVerwijderen(std::initializer_list<const char*> tabellen)
{
    THlvDataModule& m = HuidigeModule();
    if (!IsBeveiligdeDatabase(m))
        return true;
    ado::Connection& c = m.OpenVerbinding();
    for (const char* tabel : tabellen) {
        const std::string naam = c.FindTable(tabel);
        if (naam.empty())
            continue;
        if (!c.HasTablePrivilege({}, naam, "DELETE"))
            return false;
    }
    return true;
}

} // namespace

std::string NieuweKlantStand(std::int32_t klantID)
{
    ado::Connection& c = HuidigeModule().OpenVerbinding();
    std::string stand;
    const auto voegToe = [&](const std::string& sql, std::size_t sleutels = 1) {
        const ado::QueryResult r = c.Query(sql, std::vector<ado::Value>(sleutels, ado::Value(klantID)));
        const int lock = r.ColumnIndex("LockGebruikerID");
        for (const auto& rij : r.rows) {
            for (std::size_t i = 0; i < rij.size(); ++i)
                if (static_cast<int>(i) != lock)
                    stand += (rij[i].IsNull() ? std::string("\x01") : rij[i].AsText()) + '\x1F';
            stand += '\x1E';
        }
        stand += '\x1D';
    };
    voegToe("SELECT * FROM HlvKlanten WHERE ID = ?");
    voegToe("SELECT * FROM HlvBedrijven WHERE KlantID = ?");
    voegToe("SELECT * FROM HlvAdressen WHERE ID IN (SELECT BezoekAdresID FROM HlvBedrijven WHERE KlantID = ?"
            " UNION SELECT PostAdresID FROM HlvBedrijven WHERE KlantID = ?) ORDER BY ID",
            2);
    return stand;
}

bool VerwijderOngebruikteNieuweKlant(std::int32_t klantID, const std::string& stand)
{
    if (klantID == 0 || stand.empty())
        return false;
    const std::int64_t eigen = HuidigeModule().HuidigeGebruiker.ID;
    THlvTransactie transactie;
    // The client's row, held until this transaction ends (on SQLite the transaction holds the file's write lock
    // from its start): no colleague links, changes or refers to the client meanwhile, so that what is decided
    // below still holds when the rows go.
    {
        THlvAdoQuery q(" SELECT ID, LockGebruikerID\r\n FROM HlvKlanten" + SqlWhere(SqlSleutel("ID", klantID)) +
                           VoorWijzigen(HuidigDialect()),
                       2);
        if (q.Eof())
            return false;
        const ado::Value& houder = q.FieldByName("LockGebruikerID");
        // A colleague has the client open in his dialog.
        if (!houder.IsNull() && houder.AsInteger() != 0 && houder.AsInteger() != eigen)
            return false;
    }
    // The client, its company and its addresses as the wizard left them, and nothing of anyone else's.
    HlvBedrijvenRec bedrijf;
    if (NieuweKlantStand(klantID) != stand || !GetBedrijf(klantID, bedrijf) || AndermansRijen(klantID, eigen))
        return false;
    // A login that may not delete clients (staff on a secured database) takes the client out as the program
    // deletes a client: its row marked deleted, so that no list, search or choice offers it any more. Its year
    // rows with their blobs and the user's own link go as below; its company, addresses and VAT year stay
    // under the deleted client.
    const bool zacht = !MagVerwijderen({"HlvKlanten", "HlvBedrijven", "HlvAdressen", "HlvBtwJaar"});
    // Only the wizard's own rows are left: each goes by name, so that the client row's removal at the end finds
    // nothing to cascade into.
    for (const char* tabel : {kUitSchatVelden, kUitExtraJaar}) {
        if (!TableExists(tabel))
            continue;
        THlvAdoQuery q(" SELECT BlobID, Blobtabel\r\n FROM " + std::string(tabel) +
                           SqlWhere(SqlSleutel("KlantID", klantID)),
                       2);
        for (; !q.Eof(); q.Next())
            WisBlob(GetTekst255(q, "Blobtabel"), GetIntVeld(q, "BlobID"), true);
        q.Close();
        WisRijen(tabel, "KlantID", klantID);
    }
    WisRijen("HlvKlantenGebruikers", "KlantID", klantID);
    if (zacht) {
        if (ExecSqlParams(" UPDATE HlvKlanten SET Flag = 0, LockGebruikerID = NULL" +
                              SqlWhere(SqlSleutel("ID", klantID)),
                          {}) < 0)
            GooiLaatsteFout();
        return true;
    }
    if (TableExists("HlvBtwJaar"))
        WisRijen("HlvBtwJaar", "KlantID", klantID);
    WisRijen("HlvBedrijven", "KlantID", klantID);
    for (const std::int32_t adres : {bedrijf.BezoekAdresID, bedrijf.PostAdresID})
        if (adres != 0 && TelAdresVerwijzingen(adres) == 0)
            WisRijen("HlvAdressen", "ID", adres);
    WisRijen("HlvKlanten", "ID", klantID);
    return true;
}

} // namespace halvorin
