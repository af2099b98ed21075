#include "shell/return_lifecycle.h"
#include "foundation/service_slots.h"

#include "database/addresses_notes.h"
#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/clients.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/field_operations.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/str_types.h"
#include "platform/ado/ado_value.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"
#include "shell/naw_record.h"
#include "shell/return_record.h"

#include <stdexcept>

namespace halvorin {

namespace {

void ZetAdres(TAangifteWaarden& a, const int (&index)[6], const HlvAdressenRec* adres)
{
    const std::string leeg;
    const std::string* waarden[6] = {&leeg, &leeg, &leeg, &leeg, &leeg, &leeg};
    if (adres) {
        waarden[0] = &adres->StraatPostbus;
        waarden[1] = &adres->Huisnr;
        waarden[2] = &adres->Huisnr2;
        waarden[3] = &adres->Postcode;
        waarden[4] = &adres->Plaats;
        waarden[5] = &adres->Land;
    }
    for (int i = 0; i < 6; ++i)
        a.Strings[index[i]] = *waarden[i];
}

bool LeesAdres(std::int32_t id, HlvAdressenRec& adres)
{
    return id != 0 && GetAdres(id, adres);
}

std::string SnelZoekKolom(const std::string& veld)
{
    if (veld == "Bedrijfsnaam")
        return "HlvBedrijven.Bedrijfsnaam";
    if (veld == "Finummer")
        return "HlvBedrijven.FiNummer";
    if (veld == "Bestandsnaam")
        return "HlvDocumenten.Bestandsnaam";
    if (veld == "Klantnummer")
        return "HlvKlanten.Klantnummer";
    throw std::runtime_error("Foutieve zoekvoorwaarde in dlgSnelzoeken");
}

} // namespace

std::string JaarTabelNaam(std::int32_t periode)
{
    return periode == 41 ? kUitExtraJaar : kUitSchatVelden;
}

std::int32_t KlantVanDocument(std::int32_t documentID)
{
    if (documentID == 0)
        return 0;
    THlvAdoQuery q("SELECT KlantID FROM HlvKlantenDocumenten WHERE DocumentID = ?", 4,
                   {ado::Value(static_cast<std::int64_t>(documentID))});
    std::int32_t laatste = 0;
    for (; !q.Eof(); q.Next()) {
        const std::int32_t klant = GetIntVeld(q, "KlantID");
        if (BestaatKlant(klant, false))
            return klant;
        if (BestaatKlant(klant, true))
            laatste = klant;
    }
    return laatste;
}

std::int32_t BewaarAangifteInDatabase(bool alleenLezen, std::int32_t documentID,
                                      const std::function<std::int32_t()>& bewaarDocument, std::int32_t klantID,
                                      std::int32_t periode)
{
    THlvTransactie transactie;
    std::int32_t id = documentID;
    if (!(alleenLezen && documentID != 0))
        id = bewaarDocument();
    if (id != 0 && klantID != 0)
        UniekeKlantBijDocument(klantID, id, periode == 41 ? "X" : "");
    return id;
}

std::string NieuweAangifteNaam(const std::string& naam, int willekeurig)
{
    std::string getrimd = Trim(naam);
    if (getrimd.empty())
        getrimd = "B" + std::to_string(10000 + willekeurig % 10000);
    return getrimd;
}

std::int32_t NieuwDocumentDB(TNieuwDocumentStappen& stappen, TAangifteRecord& record, const std::string& naam,
                             std::int32_t klantID, std::int32_t statusCode, std::int32_t periode)
{
    const std::string bestandsnaam = NieuweAangifteNaam(naam, stappen.Willekeurig ? stappen.Willekeurig() : 0);
    stappen.Reset();
    stappen.ZetBestandsnaam(bestandsnaam);
    stappen.ZetKlant(klantID);
    if (klantID == 0)
        throw std::runtime_error("_NewDocumentDB: CurrentKlantID is nul gebleven");
    stappen.ZetPeriode(periode);

    record.KlantID = klantID;
    record.Periode = periode;
    record.DocumentID = 0;
    record.VergeetAangifteRec();
    // The two-documents questions come before anything is stored: no other workstation waits on them, and a
    // refusal leaves nothing behind.
    const TDubbelDocumentKeuze keuze = record.VraagDubbelDocument();

    std::int32_t documentID = 0;
    THlvTransactie transactie;
    documentID = stappen.SlaOp();
    if (documentID == 0)
        throw std::runtime_error("_NewDocumentDB: DocumentID is nul gebleven");
    const std::string tabel = JaarTabelNaam(periode);
    if (!BestaatUitSchatVelden(klantID, kAangifteJaar, tabel) &&
        !CreateUitschatveldenRec(klantID, kAangifteJaar, tabel))
        throw std::runtime_error("Kon jaarrecord niet aanmaken");
    record.DocumentID = documentID;
    record.KoppelDocument(keuze);
    record.ZetStatus(statusCode);
    if (stappen.LaadKlantGegevens)
        stappen.LaadKlantGegevens();
    if (stappen.ZetStroomKop)
        stappen.ZetStroomKop(documentID);
    stappen.SlaOp();
    return documentID;
}

std::vector<std::int32_t> SnelZoekPas(THlvDataModule& module, const std::string& veld, const std::string& waarde,
                                      const std::string& extensie, bool like)
{
    const std::string kolom = SnelZoekKolom(veld);
    std::string bron = GebruikPersoonlijkeKlantenlijst(module)
                           ? SqlJoinKlantenVanGebruiker(static_cast<std::int32_t>(module.HuidigeGebruiker.ID))
                           : std::string("HlvKlanten");
    bron = SqlJoin(bron, 0, "HlvBedrijven", SqlEqStr("HlvBedrijven.KlantID", "HlvKlanten.ID", false));
    bron = SqlJoin(bron, 0, "HlvKlantenDocumenten",
                   SqlAnd({SqlEqInt("HlvKlantenDocumenten.Flag", 1),
                           SqlEqStr("HlvKlanten.ID", "HlvKlantenDocumenten.KlantID", false)}));
    bron = SqlJoin(bron, 0, "HlvDocumenten", SqlEqStr("HlvDocumenten.ID", "HlvKlantenDocumenten.DocumentID", false));
    std::vector<ado::Value> parameters{ado::Value(std::string(kAangifteSoortDocument))};
    std::string opslag;
    OpslagtabelFilter(module, opslag);
    std::string gezocht = waarde;
    if (!like && veld == "Bestandsnaam" && gezocht.find('.') == std::string::npos)
        gezocht += "." + extensie;
    const std::string voorwaarde =
        like ? SqlZoekParam(kolom, gezocht, parameters) : SqlEqStrParam(kolom, gezocht, parameters);
    if (voorwaarde.empty())
        return {};
    THlvAdoQuery q(" SELECT DISTINCT HlvDocumenten.ID, HlvDocumenten.Flag\r\n FROM " + bron + "\r\n" +
                       SqlWhere(SqlAnd({"(HlvDocumenten.Flag <> 0)", "HlvDocumenten.SoortDocument = ?", opslag,
                                        voorwaarde})),
                   4, parameters);
    std::vector<std::int32_t> ids;
    for (; !q.Eof(); q.Next())
        ids.push_back(GetIntVeld(q, "ID"));
    return ids;
}

std::vector<std::int32_t> SnelZoekAangiften(THlvDataModule& module, const std::string& veld,
                                            const std::string& waarde, const std::string& extensie)
{
    std::vector<std::int32_t> ids = SnelZoekPas(module, veld, waarde, extensie, false);
    if (ids.empty())
        ids = SnelZoekPas(module, veld, waarde, extensie, true);
    return ids;
}

HLV_INGANG(TKantoorGegevensLader, KantoorGegevensLader);

bool LaadKlantGegevens(std::int32_t klantID, std::int32_t periode, TAangifteWaarden& a, TKlantGegevens& uit)
{
    HlvBedrijvenRec bedrijf;
    {
        THlvAdoQuery q(4);
        if (klantID == 0 || !SelectBedrijf(q, klantID))
            return false;
        LeesBedrijf(q, bedrijf);
    }
    HlvKlantenRec klant;
    GetKlant(klantID, klant);

    a.Strings[NawIndex("Bedrijfsnaam")] = bedrijf.Bedrijfsnaam;
    a.Strings[NawIndex("Finummer")] = bedrijf.FiNummer;
    a.Strings[NawIndex("Telefoonnummer")] = bedrijf.Telefoon;
    a.Strings[NawIndex("Faxnummer")] = bedrijf.Fax;
    a.Strings[NawIndex("Emailadres")] = bedrijf.Email;
    a.Strings[NawIndex("KvKnummer")] = bedrijf.KvKNummer;
    a.Strings[NawIndex("BelastingdienstKantoorCode")] = std::to_string(klant.Inspectiecode);
    a.Strings[NawIndex("KlantNr")] = klant.Klantnummer;
    a.Strings[NawIndex("TeamDossiernummer")] = klant.TeamDossierNr;
    a.Strings[NawIndex("DatumKlantSinds")] = klant.DatumKlantSinds;
    a.Strings[NawIndex("DatumKlantTot")] = klant.DatumKlantTot;
    a.Strings[kVolmachtOntvangenIndex] = klant.VolMachtOntvangen;

    HlvAdressenRec adres;
    int bezoek[6];
    for (int i = 0; i < 6; ++i)
        bezoek[i] = kNawBezoekAdres[i].Index;
    ZetAdres(a, bezoek, LeesAdres(bedrijf.BezoekAdresID, adres) ? &adres : nullptr);
    ZetAdres(a, kNawPostAdresIndex, LeesAdres(bedrijf.PostAdresID, adres) ? &adres : nullptr);

    const std::string tabel = JaarTabelNaam(periode);
    UitschatveldenRec jaar;
    if (!GetUitSchatVeldenUitTabel(klantID, kAangifteJaar, jaar, tabel) &&
        !(CreateUitschatveldenRec(klantID, kAangifteJaar, tabel) &&
          GetUitSchatVeldenUitTabel(klantID, kAangifteJaar, jaar, tabel))) {
        FoutMelding("Kon jaarrecord niet aanmaken");
    } else if (jaar.InUitstelZichtbaar != "j" && jaar.InUitstelZichtbaar != "a") {
        GetHlvDataModule()->ExecSqlRows("UPDATE " + tabel + " SET InUitstelZichtbaar = ? WHERE KlantID = ? AND Jaar = ?",
                                        {ado::Value(std::string("a")), ado::Value(static_cast<std::int64_t>(klantID)),
                                         ado::Value(static_cast<std::int64_t>(kAangifteJaar))});
    }

    uit.KantoorID = klant.KantoorID;
    uit.VerantwoordelijkeGebruikerID =
        jaar.AccordantID != 0 ? jaar.AccordantID : (jaar.AssistentID != 0 ? jaar.AssistentID : jaar.Assistent2ID);
    if (const TKantoorGegevensLader& laad = KantoorGegevensLader()) {
        THlvDataModule* module = GetHlvDataModule();
        const std::int32_t gebruiker = module ? static_cast<std::int32_t>(module->HuidigeGebruiker.ID) : 0;
        // A client whose office cannot be loaded (office 0: the client has none) is filed for the office the
        // program starts with: the user's own office, else the default office. The office of the return opened
        // before never stays current for it.
        if (!laad(uit.KantoorID, uit.VerantwoordelijkeGebruikerID, gebruiker)) {
            const std::int32_t eigen = EigenKantoorVanGebruiker(gebruiker);
            if (laad(eigen, uit.VerantwoordelijkeGebruikerID, gebruiker))
                uit.KantoorID = eigen;
        }
    }
    a.Strings[11].clear();
    return true;
}

TBerichtInfo VulBerichtInfo(THlvWinstData* winst, const TAangifteWaarden& a, const std::string& pad, int volgnummer,
                            const std::string& gebruikerNaam, const std::string& gebruikerTelefoon)
{
    TBerichtInfo info;
    const std::string fiNummer = FiscaalNummerNegenCijfers(a.Strings[NawIndex("Finummer")]);
    info.WinstData = winst;
    info.Berichtsoort = "01";
    info.Testbericht = "0";
    info.Kenmerk = fiNummer + "_V" + std::to_string(volgnummer);
    info.Aangiftesoort = "81";
    info.Programmacode = "XQPB";
    info.Verzendbestand = pad;
    info.FiNummer = fiNummer;
    info.GebruikerNaam = gebruikerNaam;
    info.GebruikerTelefoon = gebruikerTelefoon;
    info.OndertekenaarNaam = a.Strings[37];
    info.OndertekenaarFunctie = a.Strings[38];
    info.Kantoornaam = HuidigKantoor.Kantoornaam;
    std::string straat = HuidigKantoor.BezoekAdres.StraatPostbus;
    for (const std::string* deel : {&HuidigKantoor.BezoekAdres.Huisnr, &HuidigKantoor.BezoekAdres.Huisnr2})
        if (!deel->empty())
            straat += (straat.empty() ? "" : " ") + *deel;
    info.KantoorStraat = straat;
    info.KantoorPostcode = HuidigKantoor.BezoekAdres.Postcode;
    info.KantoorPlaats = HuidigKantoor.BezoekAdres.Plaats;
    info.BECONnr = HuidigKantoor.BECONnr;
    info.KantoorTelefoon = HuidigKantoor.Telefoon;
    info.KantoorFax = HuidigKantoor.Fax;
    info.Vlag = true;
    return info;
}

} // namespace halvorin
