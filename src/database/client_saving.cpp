#include "database/client_saving.h"

#include "database/client_year_record.h"
#include "database/documents.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/sql_builder.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/transactions.h"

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

std::int64_t RijenVanKlant(const std::string& tabel, const std::string& kolom, std::int32_t klantID)
{
    THlvAdoQuery q(" SELECT COUNT(*) AS AANTAL\r\n FROM " + tabel + SqlWhere(SqlSleutel(kolom, klantID)), 2);
    return q.AsInteger("AANTAL");
}

void WisRijen(const std::string& tabel, const std::string& kolom, std::int64_t id)
{
    if (ExecSqlParams(" DELETE FROM " + tabel + SqlWhere(SqlSleutel(kolom, id)), {}) < 0)
        GooiLaatsteFout();
}

} // namespace

bool VerwijderOngebruikteNieuweKlant(std::int32_t klantID)
{
    if (klantID == 0)
        return false;
    THlvTransactie transactie;
    for (const char* tabel : {"HlvKlantenDocumenten", "HlvAangifte", "HlvSubBedrijven", "HlvVerzendInfo"})
        if (RijenVanKlant(tabel, "KlantID", klantID) != 0)
            return false;
    HlvBedrijvenRec bedrijf;
    if (!GetBedrijf(klantID, bedrijf))
        return false;
    for (const char* tabel : {kUitSchatVelden, kUitExtraJaar}) {
        THlvAdoQuery q(" SELECT BlobID, Blobtabel\r\n FROM " + std::string(tabel) +
                           SqlWhere(SqlSleutel("KlantID", klantID)),
                       2);
        for (; !q.Eof(); q.Next())
            WisBlob(GetTekst255(q, "Blobtabel"), GetIntVeld(q, "BlobID"), true);
        q.Close();
        WisRijen(tabel, "KlantID", klantID);
    }
    WisRijen("HlvBtwJaar", "KlantID", klantID);
    WisRijen("HlvKlantenGebruikers", "KlantID", klantID);
    WisRijen("HlvBedrijven", "KlantID", klantID);
    for (const std::int32_t adres : {bedrijf.BezoekAdresID, bedrijf.PostAdresID})
        if (adres != 0 && TelAdresVerwijzingen(adres) == 0)
            WisRijen("HlvAdressen", "ID", adres);
    WisRijen("HlvKlanten", "ID", klantID);
    return true;
}

} // namespace halvorin
