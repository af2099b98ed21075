/*
 * Stores and reads the offices, keeps a list of them for choosers, and holds the current office in
 * HuidigKantoor. LeesKantoor turns a row into a record with its addresses and inspection names,
 * and BergKantoor writes it back in one transaction. LaadKantoor passes such a record through
 * SetKantoorGegevens into HuidigKantoor, from which the address lines and the BECON number are
 * then read. The office list belongs to one data module and is built anew when another module
 * takes its place. Lookups by client go through a join and do not touch the current office.
 */
#include "database/offices.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/last_error.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/house_lists.h"
#include "foundation/str_types.h"
#include "foundation/tax_offices.h"

#include <memory>
#include <stdexcept>

namespace halvorin {

// Empty with ID 0 until SetKantoorGegevens fills it, so the functions that read it need a
// successful LaadKantoor first.
THuidigKantoor HuidigKantoor;

namespace {

THlvDataModule& Module()
{
    return HuidigeModule();
}

// The office list of the module that loaded it; another module starts with an empty one.
struct TKantorenCache {
    // Only compared by address to see whether the module changed; the cache does not own it.
    const THlvDataModule* module = nullptr;
    std::unique_ptr<TIDstringlist> lijst;
    // The number of offices at the last load, without the empty line of a chooser.
    std::int32_t aantal = 0;
};

// All use of the cache goes through here, so the check on the module can't be skipped. A change of
// module destroys the old list, and with it each reference that GetKantorenLijst gave out before.
TKantorenCache& Cache()
{
    static TKantorenCache cache;
    THlvDataModule* m = GetHlvDataModule();
    if (cache.module != m || !cache.lijst) {
        cache.module = m;
        cache.lijst = std::make_unique<TIDstringlist>();
        cache.aantal = 0;
    }
    return cache;
}

// Gives the place and the kind of inspection with a space between them, or an empty text when the
// code is not found.
std::string InspectieNaam(std::int32_t code)
{
    THlvAdoQuery q(4);
    if (!SelectInspectie(q, code))
        return {};
    return q.AsString("Plaats") + " " + q.AsString("SoortInsp");
}

// Cuts by bytes, not by characters; a shorter text comes back whole.
std::string Cut50(const std::string& t)
{
    return t.substr(0, 50);
}

HlvAdressenRec Adres50(const HlvAdressenRec& a)
{
    // Works on a copy, so the record of the caller keeps its full texts; fields outside the loop,
    // such as the ID, pass unchanged.
    HlvAdressenRec r = a;
    for (std::string* t : {&r.StraatPostbus, &r.Huisnr, &r.Huisnr2, &r.Postcode, &r.Plaats, &r.Land, &r.Locatie})
        *t = Cut50(*t);
    return r;
}

// Street "Dorpsstraat", number "12" and addition "a" give "Dorpsstraat 12 a"; without an addition
// there is no trailing space.
std::string AdresRegel(const HlvAdressenRec& a)
{
    std::string regel = a.StraatPostbus + " " + a.Huisnr;
    if (!a.Huisnr2.empty())
        regel += " " + a.Huisnr2;
    return regel;
}

// One column of the client's office, read through the join of clients and offices.
bool KantoorKolomVanKlant(std::int64_t klantID, const std::string& kolom, ado::Value& waarde)
{
    // On both false answers waarde keeps what the caller put in it.
    if (klantID == 0)
        return false;
    // The column name goes into the statement as it is, so callers must pass a fixed name and
    // never typed text. The alias W lets the read below work for whichever column was asked.
    THlvAdoQuery q(" SELECT HlvKantoren." + kolom + " as W\r\n FROM " +
                       SqlJoin("HlvKantoren", 0, "HlvKlanten", SqlEqStr("HlvKlanten.KantoorID", "HlvKantoren.ID", false)) +
                       SqlWhere(SqlSleutel("HlvKlanten.ID", klantID)),
                   4);
    if (q.Eof())
        return false;
    // True means that the client has an office row; the column itself may still be empty.
    waarde = q.FieldByName("W");
    return true;
}

// Turns a failed statement into an exception, which is what makes the transaction of
// VerwijderKantoor roll back.
void Uitvoeren(THlvDataModule& m, const std::string& sql)
{
    if (!m.ExecSqlCmd(sql, true))
        GooiLaatsteFout();
}

} // namespace

bool SelectKantoor(THlvAdoQuery& q, std::int64_t id)
{
    return SelectRecord(id, "ID", "HlvKantoren", q);
}

bool BestaatKantoor(std::int64_t id)
{
    THlvAdoQuery q(4);
    return SelectKantoor(q, id);
}

void LeesKantoor(const THlvRijenSet& q, HlvKantorenRec& rec)
{
    // Both addresses are emptied first, so that a record used again can't keep the address of
    // another office.
    rec.BezoekAdres = HlvAdressenRec{};
    rec.PostAdres = HlvAdressenRec{};
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.BECONnr = GetTekst255(q, "BECONnr");
    rec.Kantoornaam = GetTekstVeldMetAccenten(q, "Kantoornaam");
    GetAdres(GetIntVeld(q, "BezoekAdresID"), rec.BezoekAdres);
    GetAdres(GetIntVeld(q, "PostAdresID"), rec.PostAdres);
    rec.Telefoon = GetTekst255(q, "Telefoon");
    rec.Fax = GetTekst255(q, "Fax");
    rec.Email = GetTekst255(q, "Email");
    rec.EKAblobTabel = GetTekst255(q, "EKAblobTabel");
    rec.BSNofFiConsulent = GetTekst255(q, "BSNofFiConsulent");
    rec.BSNvoorToeslagen = GetTekst255(q, "BSNvoorToeslagen");
    rec.HandelsRegisterNummer = GetTekst255(q, "HandelsRegisterNummer");
    rec.KoepelOrganisatie = GetTekst255(q, "KoepelOrganisatie");
    rec.CorvaneTenant = GetTekst255(q, "CorvaneTenant");
    rec.MtvBijzUitstel = GetTekst255(q, "MtvBijzUitstel");
    rec.KiParticulierenNr = GetIntVeld(q, "KiParticulierenNr");
    rec.KiOndernemersNr = GetIntVeld(q, "KiOndernemersNr");
    rec.ZvmID = GetIntVeld(q, "ZvmID");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
    // The names are not columns of the office: they are looked up from the codes, which must
    // therefore have been read already. Each lookup is a query of its own.
    rec.KiParticulierenNaam = InspectieNaam(rec.KiParticulierenNr);
    rec.KiOndernemersNaam = InspectieNaam(rec.KiOndernemersNr);
}

bool GetKantoor(std::int64_t id, HlvKantorenRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectKantoor(q, id))
        return false;
    LeesKantoor(q, rec);
    return true;
}

// Whether the office is new follows from the lookup of rec.ID, not from the rec.Nieuw that the
// caller set. The record is changed as well: afterwards it holds the ID of the stored row and
// counts as no longer new. The inspection names are not written, as LeesKantoor derives them from
// the codes.
void BergKantoor(HlvKantorenRec& rec)
{
    THlvDataModule& m = Module();
    // Opened before the first write, so that the addresses and the office row are stored as one
    // unit.
    THlvTransactie transactie;
    THlvAdoQuery q(1);
    rec.Nieuw = !SelectKantoor(q, rec.ID);
    if (rec.Nieuw) {
        // A record copied from another office may still carry the address IDs of that office; with
        // 0 the new office gets rows of its own instead of overwriting those.
        rec.BezoekAdres.ID = 0;
        rec.PostAdres.ID = 0;
    }
    // The addresses first, so that a new office refers to its new address rows.
    BergAdres(rec.BezoekAdres);
    BergAdres(rec.PostAdres);
    OpenVoorBerg(rec.Nieuw, q, "HlvKantoren");
    SchrijfEnPost(q, [&] {
        q.SetField("BECONnr", rec.BECONnr);
        ZetTekstVeldMetAccenten(q, "Kantoornaam", rec.Kantoornaam);
        if (rec.Nieuw) {
            ZetIntVeld(q, "BezoekAdresID", rec.BezoekAdres.ID);
            ZetIntVeld(q, "PostAdresID", rec.PostAdres.ID);
        }
        q.SetField("Telefoon", rec.Telefoon);
        q.SetField("Fax", rec.Fax);
        q.SetField("Email", rec.Email);
        q.SetField("EKAblobTabel", rec.EKAblobTabel);
        q.SetField("BSNofFiConsulent", rec.BSNofFiConsulent);
        q.SetField("BSNvoorToeslagen", rec.BSNvoorToeslagen);
        q.SetField("HandelsRegisterNummer", rec.HandelsRegisterNummer);
        q.SetField("KoepelOrganisatie", rec.KoepelOrganisatie);
        q.SetField("CorvaneTenant", rec.CorvaneTenant);
        ZetIntVeld(q, "KiParticulierenNr", rec.KiParticulierenNr);
        ZetIntVeld(q, "KiOndernemersNr", rec.KiOndernemersNr);
        ZetIntVeld(q, "ZvmID", rec.ZvmID);
        q.SetField("MtvBijzUitstel", rec.MtvBijzUitstel);
        // The stamps do not come from rec, whose DatumInvoer and DatumMutatie are neither stored
        // nor refreshed here.
        ZetStempels(q, rec.Nieuw);
        // Storing releases the current user's own lock; another user's lock stays his.
        const ado::Value& houder = q.FieldByName("LockGebruikerID");
        if (!houder.IsNull() && houder.AsInteger() == m.HuidigeGebruiker.ID)
            q.SetField("LockGebruikerID", ado::Value::Null());
    });
    rec.Nieuw = false;
    // Read back from the posted row, because a new office has no ID before that;
    // MaakStandaardKantoor returns this value.
    rec.ID = GetIntVeld(q, "ID");
}

// Changes the stored user row only: HuidigKantoor still shows the old office until LaadKantoor
// runs. VerwijderKantoor calls this while its own transaction is open, so the transaction here
// must be able to run inside another.
void WijzigKantoorHuidigeGebruiker(std::int64_t kantoorID)
{
    THlvDataModule& m = Module();
    THlvAdoQuery q(1);
    // A missing user is refused before the transaction starts, so nothing has to be undone.
    if (!SelectGebruiker(q, m.HuidigeGebruiker.ID))
        throw std::runtime_error("Gebruiker met ID=" + std::to_string(m.HuidigeGebruiker.ID) + "niet gevonden");
    THlvTransactie transactie;
    q.Edit();
    SchrijfEnPost(q, [&] { ZetIntVeld(q, "KantoorID", kantoorID); });
}

// The condition is placed in the WHERE part as it is; an empty one selects all offices. The list
// is cleared in any case, also when the query then fails.
void GetKantoren(TIDstringlist& lijst, bool metLegeRegel, const std::string& conditie)
{
    lijst.Clear();
    if (metLegeRegel)
        lijst.AddID("", 0);
    const std::string sql = " SELECT *\r\n FROM HlvKantoren" + SqlWhere(conditie);
    try {
        THlvAdoQuery q(sql, 2);
        // The number is padded to six positions so that the names line up in the chooser.
        for (; !q.Eof(); q.Next())
            lijst.AddID(PadLeftSpaces(q.AsString("BECONnr"), 6) + "  " + GetTekstVeldMetAccenten(q, "Kantoornaam"),
                        GetIntVeld(q, "ID"));
    } catch (const std::exception& e) {
        // The error is shown and not raised: the caller goes on with the lines added so far,
        // possibly just the empty one.
        MeldDatabaseFout("GetKantoren (" + sql + ")", "Het ophalen van de kantoren", e.what());
    }
}

void LaadKantorenLijst(bool metLegeRegel)
{
    TKantorenCache& c = Cache();
    GetKantoren(*c.lijst, metLegeRegel, "");
    // The empty line is no office: three offices with that line give a Count of 4 and an aantal of
    // 3.
    c.aantal = c.lijst->Count() - (metLegeRegel ? 1 : 0);
}

// Loads at first use, without an empty line. A list that LaadKantorenLijst filled earlier is
// returned as it stands, including its empty line if it was asked for. An empty list is loaded
// again at the next call.
TIDstringlist& GetKantorenLijst()
{
    TKantorenCache& c = Cache();
    if (c.lijst->Count() == 0)
        LaadKantorenLijst(false);
    return *c.lijst;
}

// Does not load by itself: the answer is 0 until the list has been loaded for this module, and an
// office stored later counts only after a new load.
std::int32_t AantalKantoren()
{
    return Cache().aantal;
}

void VerwijderKantoor(std::int64_t kantoorID, std::int64_t vervangendKantoorID)
{
    // With one office left there is none to take over its clients and users, so the removal is
    // refused before anything else is looked at.
    if (TelRecords("HlvKantoren", "") < 2)
        throw std::runtime_error("Er dient minimaal \xE9\xE9n kantoor aanwezig te blijven");
    // The office that goes must exist, and another one must take its clients and users.
    if (!BestaatKantoor(kantoorID) || vervangendKantoorID < 1 || kantoorID == vervangendKantoorID)
        throw std::runtime_error("Kantoor niet gevonden: kies een bestaand kantoor om te verwijderen en een ander "
                                 "kantoor dat de klanten en gebruikers overneemt");
    THlvDataModule& m = Module();
    // Must be read before the updates: the UPDATE of HlvGebruikers moves the current user along
    // with the others, after which the old office could no longer be recognised.
    std::int32_t eigenKantoor = 0;
    GetIntVeldBijID("HlvGebruikers", "KantoorID", m.HuidigeGebruiker.ID, eigenKantoor);
    // Every statement must succeed: a failing one is shown, rolls the whole removal back and is raised.
    THlvTransactie transactie;
    const std::string nieuw = "KantoorID = " + std::to_string(vervangendKantoorID);
    // Clients and users move first and the office row goes last, so that at no step they refer to
    // an office that is gone. The year rows of the office are deleted and not handed over.
    Uitvoeren(m, " UPDATE HlvKlanten SET " + nieuw + SqlWhere(SqlSleutel("KantoorID", kantoorID)));
    Uitvoeren(m, " UPDATE HlvGebruikers SET " + nieuw + SqlWhere(SqlSleutel("KantoorID", kantoorID)));
    Uitvoeren(m, " DELETE \r\n FROM HlvKantorenJaren" + SqlWhere(SqlSleutel("KantoorID", kantoorID)));
    Uitvoeren(m, " DELETE \r\n FROM HlvKantoren" + SqlWhere(SqlSleutel("ID", kantoorID)));
    if (eigenKantoor == kantoorID)
        WijzigKantoorHuidigeGebruiker(vervangendKantoorID);
}

std::int32_t GetStandaardKantoorID()
{
    {
        // The default is the office that comes first by descending BECONnr. The block around the
        // query closes it before MaakStandaardKantoor starts to write.
        THlvAdoQuery q(" SELECT ID\r\n FROM HlvKantoren\r\n ORDER BY BECONnr DESC", 4);
        if (!q.Eof())
            return GetIntVeld(q, "ID");
    }
    return MaakStandaardKantoor();
}

std::int32_t EigenKantoorVanGebruiker(std::int64_t gebruikerID)
{
    THlvGebruikerRec gebruiker;
    HlvKantorenRec kantoor;
    // The order counts, as GetGebruiker fills the KantoorID that GetKantoor looks up. The fallback
    // below may write: on a database without offices it creates one.
    if (GetGebruiker(gebruikerID, gebruiker) && GetKantoor(gebruiker.KantoorID, kantoor))
        return kantoor.ID;
    return GetStandaardKantoorID();
}

std::int32_t MaakStandaardKantoor()
{
    // The ID stays 0, so the lookup in BergKantoor finds no office and inserts one.
    HlvKantorenRec rec;
    rec.Nieuw = true;
    rec.Kantoornaam = "Uw (standaard) kantoornaam";
    BergKantoor(rec);
    return rec.ID;
}

bool GetBECONnrVanKlant(std::int64_t klantID, std::string& beconnr)
{
    ado::Value w;
    // Without a client or office the number of the caller stays as it was; an answer of true may
    // still come with an empty number.
    if (!KantoorKolomVanKlant(klantID, "BECONnr", w))
        return false;
    beconnr = w.AsText();
    return true;
}

bool GetZvmIDVanKlant(std::int64_t klantID, std::int32_t& zvmID)
{
    ado::Value w;
    // zvmID is set in both cases, and a stored 0 counts as none, just like a client without an
    // office.
    zvmID = KantoorKolomVanKlant(klantID, "ZvmID", w) ? static_cast<std::int32_t>(w.AsInteger()) : 0;
    return zvmID != 0;
}

std::string GetHandelsRegisterNummerVanKlant(std::int64_t klantID)
{
    ado::Value w;
    // A client without an office and an office without a number give the same empty text.
    return KantoorKolomVanKlant(klantID, "HandelsRegisterNummer", w) ? Trim(w.AsText()) : std::string();
}

// Accepts six digits without a leading zero whose last digit checks the first five. The weights
// are 6, 5, 4, 3 and 2, and the sum modulo 11 must equal the last digit. For 123456 the sum is 6 +
// 10 + 12 + 12 + 10 = 50, and 50 % 11 = 6, so it passes.
bool CheckBECONnr(const std::string& tekst)
{
    const std::string t = tekst.substr(0, 40);
    if (t.size() != 6)
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    // The loop above has proved six digits, so stoi can neither throw nor overflow; the comparison
    // refuses a leading zero.
    if (std::stoi(t) < 100000)
        return false;
    int som = 0;
    for (int i = 0; i < 5; ++i)
        som += (6 - i) * (t[i] - '0');
    // A remainder of 10 equals no single digit, so such a number is refused whatever its last
    // digit: 10100 gives 6 + 4 = 10.
    return som % 11 == t[5] - '0';
}

// Puts the usable numbers in front: when only the second passes CheckBECONnr it becomes eerste,
// and tweede stays empty. tweede is filled only when both pass and differ, so the same number is
// not offered twice. When neither passes, both are empty.
void KiesBECONnummers(const std::string& nummer1, const std::string& nummer2, std::string& eerste,
                      std::string& tweede)
{
    std::string n1 = AlleenCijfers(nummer1);
    std::string n2 = AlleenCijfers(nummer2);
    const bool g1 = CheckBECONnr(n1), g2 = CheckBECONnr(n2);
    eerste = g1 ? n1 : (g2 ? n2 : std::string());
    tweede = g1 && g2 && n1 != n2 ? n2 : std::string();
}

std::string KantoorAdresRegel()
{
    return AdresRegel(HuidigKantoor.BezoekAdres);
}

std::string KantoorPostadresRegel()
{
    return AdresRegel(HuidigKantoor.PostAdres);
}

std::string GetKantoorBECONnr()
{
    return HuidigKantoor.BECONnr.substr(0, 10);
}

// Replaces the office part of HuidigKantoor and leaves both users and KantoorMap alone;
// LaadKantoorEnGebruikers fills the users afterwards. MtvBijzUitstel, BSNvoorToeslagen and
// CorvaneTenant have no place in the current office and are not taken over.
void SetKantoorGegevens(const HlvKantorenRec& rec)
{
    THuidigKantoor& k = HuidigKantoor;
    k.ID = rec.ID;
    k.ZvmID = rec.ZvmID;
    k.Kantoornaam = Cut50(rec.Kantoornaam);
    k.KantoorNaam2.clear();
    k.BECONnr = Cut50(rec.BECONnr);
    k.Telefoon = Cut50(rec.Telefoon);
    k.Fax = Cut50(rec.Fax);
    k.Email = Cut50(rec.Email);
    k.KiParticulierenNr = rec.KiParticulierenNr;
    k.KiOndernemersNr = rec.KiOndernemersNr;
    k.KiParticulierenNaam = Cut50(rec.KiParticulierenNaam);
    k.KiOndernemersNaam = Cut50(rec.KiOndernemersNaam);
    k.EKAblobTabel = Cut50(rec.EKAblobTabel);
    k.HandelsRegisterNummer = Cut50(rec.HandelsRegisterNummer);
    k.KoepelOrganisatie = Cut50(rec.KoepelOrganisatie);
    k.BSNofFiConsulent = Cut50(rec.BSNofFiConsulent);
    k.BezoekAdres = Adres50(rec.BezoekAdres);
    k.PostAdres = Adres50(rec.PostAdres);
}

bool LaadKantoor(std::int64_t kantoorID)
{
    HlvKantorenRec rec;
    // An office that can't be found leaves the current one in place.
    if (!GetKantoor(kantoorID, rec))
        return false;
    SetKantoorGegevens(rec);
    return true;
}

bool GetGebruikerGegevens(std::int64_t gebruikerID, TGebruikerGegevens& g)
{
    try {
        THlvGebruikerRec rec;
        if (!GetGebruiker(gebruikerID, rec)) {
            g.Naam.clear();
            g.TelefoonNr.clear();
            g.BECONnr.clear();
            return false;
        }
        g.Naam = Cut50(rec.Naam);
        g.GebrVoorvoegsels = Cut50(rec.GebrVoorvoegsels);
        g.GebrTussenvoegsels = Cut50(rec.GebrTussenvoegsels);
        g.GebrAchternaam = Cut50(rec.GebrAchternaam);
        g.TelefoonNr = Cut50(rec.TelefoonNr);
        // A fresh record, so that a user whose office is not found gets an empty number and office
        // name; the user still counts as found.
        HlvKantorenRec kantoor;
        GetKantoor(rec.KantoorID, kantoor);
        g.BECONnr = Cut50(kantoor.BECONnr);
        g.Kantoornaam = Cut50(kantoor.Kantoornaam);
        return true;
    } catch (const std::exception& e) {
        // False stands for a missing user and for a failed read alike, but only the failure is
        // shown to the user.
        MeldDatabaseFout("GetGebruikerGegevens", "Het ophalen van uw gebruikersgegevens", e.what());
        return false;
    }
}

// Only the office decides the answer: a user who is missing or can't be read does not make it
// false. Without the office the two users are not touched either.
bool LaadKantoorEnGebruikers(std::int64_t kantoorID, std::int64_t gebruikerID1, std::int64_t gebruikerID2)
{
    if (!LaadKantoor(kantoorID))
        return false;
    GetGebruikerGegevens(gebruikerID1, HuidigKantoor.EersteGebruiker);
    GetGebruikerGegevens(gebruikerID2, HuidigKantoor.TweedeGebruiker);
    return true;
}

} // namespace halvorin
