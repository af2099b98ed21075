/*
 * Reads, stores, locks and looks up clients together with the person, company and sub-company rows
 * that hang on them by KlantID. The Select functions run a query and tell whether it found a row,
 * the Lees functions copy the current row into a record, and the Get functions join the two. The
 * Berg functions run the same select first, and its outcome decides between a new row and an edit;
 * SchrijfEnPost then runs the field assignments and posts. Reading is not free of writing: a
 * client or sub-company row without a GUID gets one while it is read.
 */
#include "database/clients.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/sql_statements.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/house_lists.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"

#include <stdexcept>

namespace halvorin {

namespace {

THlvDataModule& Module()
{
    return HuidigeModule();
}

// Posts the prepared row; an exception cancels the edit and passes on.


// The client of a person or company row that is live; the lowest without an end date, else the highest with
// one, as a walk over the rows in ascending KlantID gives it.
std::int32_t ZoekActieveKlant(const std::string& tabel, const std::string& kolom, const std::string& nummer)
{
    // An empty number means no client. Without this test the query would match rows whose number
    // column is empty and return an arbitrary client.
    if (nummer.empty())
        return 0;
    // The number travels as a parameter, but table and column are pasted into the SQL text, so
    // callers must pass fixed names and no user input. The ascending order is what makes the walk
    // below give the lowest open client.
    THlvAdoQuery q(" SELECT " + tabel + ".KlantID, HlvKlanten.DatumKlantTot\r\n FROM " +
                       SqlJoin(tabel, 0, "HlvKlanten", SqlEqStr(tabel + ".KlantID", "HlvKlanten.ID", false)) +
                       SqlWhere(SqlAnd({tabel + "." + kolom + " = ?", SqlEqInt("HlvKlanten.Flag", 1)})) +
                       SqlOrderBy(tabel + ".KlantID") + " ASC",
                   4, {ado::Value(nummer)});
    std::int32_t klant = 0;
    // Each row overwrites the result until one without an end date stops the walk. With rows 12
    // (ended), 15 (open) and 20 (open) the answer is 15; with 12 and 15 both ended it is 15 as the
    // last one seen; with no rows it stays 0.
    for (; !q.Eof(); q.Next()) {
        klant = GetIntVeld(q, "KlantID");
        if (q.FieldByName("DatumKlantTot").IsNull())
            break;
    }
    return klant;
}

} // namespace

// ---- Clients ----

bool SelectKlant(THlvAdoQuery& q, std::int64_t id)
{
    return SelectRecord(id, "ID", "HlvKlanten", q);
}

// A row whose Flag is not 1 counts as existing only when ookVerwijderd is true.
bool BestaatKlant(std::int64_t id, bool ookVerwijderd)
{
    THlvAdoQuery q(4);
    if (!SelectKlant(q, id))
        return false;
    return ookVerwijderd || GetIntVeld(q, "Flag") == 1;
}

// An empty result can mean that the lookup failed or that the client has an empty type; the caller
// cannot tell the two apart.
std::string GetTypeKlant(std::int64_t id)
{
    std::string type;
    return GetTekstVeldBijID("HlvKlanten", "TypeKlant", id, type) ? type : std::string();
}

// Needs q to stand on a row that carries all columns named here.
void LeesKlant(const THlvRijenSet& q, HlvKlantenRec& rec)
{
    rec.NieuweKlant = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.KantoorID = GetIntVeld(q, "KantoorID");
    rec.Inspectiecode = GetIntVeld(q, "Inspectiecode");
    rec.DatumKlantTot = GetDatumVeld(q, "DatumKlantTot");
    rec.DatumKlantSinds = GetDatumVeld(q, "DatumKlantSinds");
    rec.VolMachtOntvangen = GetDatumVeld(q, "VolMachtOntvangen");
    rec.Klantnummer = GetTekst255(q, "Klantnummer");
    rec.TypeKlant = GetTekst255(q, "TypeKlant");
    rec.TeamDossierNr = GetTekst255(q, "TeamDossierNr");
    rec.KlantGUID = GetTekst255(q, "KlantGUID");
    rec.Flag = GetIntVeld(q, "Flag");
    // The new GUID is written by a separate update on the ID, because q is only read here. That is
    // why rec.ID has to be filled before this point. Storing it at once lets the next read find
    // the same GUID instead of making another.
    if (rec.KlantGUID.empty()) {
        rec.KlantGUID = NieuweStrGUID();
        UpdateTabelStrOpID("HlvKlanten", "KlantGUID", rec.KlantGUID, rec.ID);
    }
}

// When the client is not found, rec keeps whatever the caller had in it.
bool GetKlant(std::int64_t id, HlvKlantenRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectKlant(q, id))
        return false;
    LeesKlant(q, rec);
    return true;
}

// True means that the caller may go on, not that the lock is his: it is also returned when the
// user chooses Ignore while someone else holds the lock.
bool LockKlant(std::int64_t id)
{
    THlvAdoQuery q(1);
    if (!SelectKlant(q, id)) {
        MessageDialog("Klant met ID = " + std::to_string(id) + " niet gevonden", mtError, mbOKAlleen, 0);
        return false;
    }
    // LockRecord reports the holder through this variable, and the warning below uses it to name
    // that user.
    std::int64_t houder = 0;
    try {
        if (LockRecord(q, Module().HuidigeGebruiker.ID, houder))
            return true;
    } catch (const std::exception& e) {
        // No current user, or the row went meanwhile: said, and the client is not locked.
        FoutMelding(e.what());
        return false;
    }
    const int keuze = MessageDialog("De gegevens van " + GetKlantNaam(id) + "\r\n" + "worden momenteel bewerkt door " +
                                        GetGebruikerNaam(houder),
                                    mtWarning, Knop(mbOK) | Knop(mbIgnore), 0);
    // Only Ignore lets the user continue; OK or any other way of closing the dialog counts as not
    // locked.
    return keuze == ModalResultVanKnop(mbIgnore);
}

bool UnLockKlant(std::int64_t id)
{
    THlvAdoQuery q(1);
    if (!SelectKlant(q, id))
        return false;
    UnLockRecord(q);
    return true;
}

// The caller's NieuweKlant and Flag are not used as input. The first is set from whether the ID
// exists in the table, the second follows from TypeKlant.
void BergKlant(HlvKlantenRec& rec)
{
    THlvDataModule& m = Module();
    THlvAdoQuery q(1);
    rec.NieuweKlant = !SelectKlant(q, rec.ID);
    OpenVoorBerg(rec.NieuweKlant, q, "HlvKlanten");
    SchrijfEnPost(q, [&] {
        ZetIntVeld(q, "KantoorID", rec.KantoorID);
        ZetIntVeld(q, "Inspectiecode", rec.Inspectiecode);
        ZetDatumVeld(q, "DatumKlantTot", rec.DatumKlantTot);
        ZetDatumVeld(q, "DatumKlantSinds", rec.DatumKlantSinds);
        ZetDatumVeld(q, "VolMachtOntvangen", rec.VolMachtOntvangen);
        q.SetField("Klantnummer", rec.Klantnummer);
        q.SetField("TypeKlant", rec.TypeKlant);
        q.SetField("TeamDossierNr", rec.TeamDossierNr);
        // Type "*" is what marks a client as no longer live, so storing any other type brings a
        // row with Flag 0 back to 1. A missing GUID is made up only for a live client.
        if (rec.TypeKlant != "*") {
            q.SetField("Flag", 1);
            if (rec.KlantGUID.empty())
                rec.KlantGUID = NieuweStrGUID();
        } else {
            q.SetField("Flag", 0);
        }
        q.SetField("KlantGUID", rec.KlantGUID);
        // Storing releases the current user's own lock; a lock another user holds stays his.
        const ado::Value& houder = q.FieldByName("LockGebruikerID");
        if (!houder.IsNull() && houder.AsInteger() == m.HuidigeGebruiker.ID)
            q.SetField("LockGebruikerID", ado::Value::Null());
    });
    // Nothing above writes the ID, so it is read back from the posted row; this is how the caller
    // learns the number of a new client.
    rec.ID = GetIntVeld(q, "ID");
    rec.Flag = rec.TypeKlant != "*" ? 1 : 0;
    rec.NieuweKlant = false;
}

// Changes the row q stands on, so the caller must have selected the intended client first. A
// closed query is opened here with the SQL it already holds.
void ZetKlantFlag(THlvAdoQuery& q, std::int32_t waarde)
{
    if (!q.Active())
        q.Open();
    q.Edit();
    SchrijfEnPost(q, [&] { q.SetField("Flag", waarde); });
}

// ---- Persons ----

bool SelectPersoon(THlvAdoQuery& q, std::int64_t klantID)
{
    return SelectRecord(klantID, "KlantID", "HlvPersonen", q);
}

void LeesPersoon(const THlvRijenSet& q, HlvPersonenRec& rec)
{
    rec.NieuwPersoon = false;
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.AdresID = GetIntVeld(q, "AdresID");
    rec.PartnerID = GetIntVeld(q, "PartnerID");
    rec.Titel = GetTekst255(q, "Titel");
    rec.Voornaam = GetTekst255(q, "Voornaam");
    rec.Voorvoegsels = GetTekstVeldMetAccenten(q, "Voorvoegsels");
    rec.Tussenvoegsels = GetTekstVeldMetAccenten(q, "Tussenvoegsels");
    rec.Achternaam = GetTekstVeldMetAccenten(q, "Achternaam");
    rec.Achtervoegsels = GetTekst255(q, "Achtervoegsels");
    rec.Functie = GetTekst255(q, "Functie");
    rec.Afdeling = GetTekst255(q, "Afdeling");
    rec.Telefoon = GetTekst255(q, "Telefoon");
    rec.TelefoonWerk = GetTekst255(q, "TelefoonWerk");
    rec.TelefoonMobiel = GetTekst255(q, "TelefoonMobiel");
    rec.Fax = GetTekst255(q, "Fax");
    rec.Email = GetTekst255(q, "Email");
    rec.GeboorteDatum = GetDatumVeld(q, "GeboorteDatum");
    rec.DatumOverlijden = GetDatumVeld(q, "DatumOverlijden");
    rec.SoFiNummer = GetTekst255(q, "SoFiNummer");
    rec.Geslacht = GetTekst255(q, "Geslacht");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
}

// The row is found by KlantID alone, so rec.KlantID must be filled in before the call.
void BergPersoon(HlvPersonenRec& rec)
{
    THlvAdoQuery q(1);
    rec.NieuwPersoon = !SelectPersoon(q, rec.KlantID);
    OpenVoorBerg(rec.NieuwPersoon, q, "HlvPersonen");
    SchrijfEnPost(q, [&] {
        ZetIntVeld(q, "KlantID", rec.KlantID);
        ZetIntVeld(q, "PartnerID", rec.PartnerID);
        ZetIntVeld(q, "AdresID", rec.AdresID);
        q.SetField("Titel", rec.Titel);
        q.SetField("Voornaam", rec.Voornaam);
        q.SetField("Achtervoegsels", rec.Achtervoegsels);
        q.SetField("Functie", rec.Functie);
        q.SetField("Afdeling", rec.Afdeling);
        q.SetField("Telefoon", rec.Telefoon);
        q.SetField("TelefoonWerk", rec.TelefoonWerk);
        q.SetField("TelefoonMobiel", rec.TelefoonMobiel);
        q.SetField("Fax", rec.Fax);
        q.SetField("Email", rec.Email);
        ZetTekstVeldMetAccenten(q, "Voorvoegsels", rec.Voorvoegsels);
        ZetTekstVeldMetAccenten(q, "Tussenvoegsels", rec.Tussenvoegsels);
        ZetTekstVeldMetAccenten(q, "Achternaam", rec.Achternaam);
        ZetDatumVeld(q, "GeboorteDatum", rec.GeboorteDatum);
        ZetDatumVeld(q, "DatumOverlijden", rec.DatumOverlijden);
        // A nine-character number ending in X is a temporary number and kept as it is.
        const bool tijdelijk = rec.SoFiNummer.size() == 9 && (rec.SoFiNummer[8] == 'X' || rec.SoFiNummer[8] == 'x');
        // The length test guards the index: "12345678X" has nine characters and stays, while
        // "1234567X" has eight and is converted. The converted number also replaces the one in
        // rec, so the caller sees what was stored.
        if (!tijdelijk)
            rec.SoFiNummer = FiscaalNummerNegenCijfers(rec.SoFiNummer);
        q.SetField("SoFiNummer", rec.SoFiNummer);
        q.SetField("Geslacht", rec.Geslacht);
        // The dates in rec are not stored and keep their old values after this call. The stamps
        // depend on NieuwPersoon, so that flag may be cleared only after the post.
        ZetStempels(q, rec.NieuwPersoon);
    });
    rec.NieuwPersoon = false;
}

// The comparison is exact, so the number must have the form in which BergPersoon stores it.
std::int32_t ZoekActievePersoonOpSoFiNummer(const std::string& nummer)
{
    return ZoekActieveKlant("HlvPersonen", "SoFiNummer", nummer);
}

// ---- Companies ----

bool SelectBedrijf(THlvAdoQuery& q, std::int64_t klantID)
{
    return SelectRecord(klantID, "KlantID", "HlvBedrijven", q);
}

bool BestaatBedrijf(std::int64_t klantID)
{
    THlvAdoQuery q(4);
    return SelectBedrijf(q, klantID);
}

void LeesBedrijf(const THlvRijenSet& q, HlvBedrijvenRec& rec)
{
    rec.Nieuw = false;
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.Bedrijfsnaam = GetTekstVeldMetAccenten(q, "Bedrijfsnaam");
    rec.BezoekAdresID = GetIntVeld(q, "BezoekAdresID");
    rec.PostAdresID = GetIntVeld(q, "PostAdresID");
    rec.Telefoon = GetTekst255(q, "Telefoon");
    rec.Fax = GetTekst255(q, "Fax");
    rec.Website = GetTekst255(q, "Website");
    rec.Email = GetTekst255(q, "Email");
    // The table holds booleans and the record holds 0 or 1. BergBedrijf turns them back by
    // comparing with 1, so any other value, such as 2, is stored as false.
    rec.Vennootschap = q.FieldByName("Vennootschap").AsBoolean() ? 1 : 0;
    rec.BetaaltVPB = q.FieldByName("BetaaltVPB").AsBoolean() ? 1 : 0;
    rec.BetaaltBTW = q.FieldByName("BetaaltBTW").AsBoolean() ? 1 : 0;
    rec.BetaaltLB = q.FieldByName("BetaaltLB").AsBoolean() ? 1 : 0;
    rec.FiNummer = GetTekst255(q, "FiNummer");
    rec.KvKNummer = GetTekst255(q, "KvKNummer");
    rec.ContactPersoonID = GetIntVeld(q, "ContactPersoonID");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
}

void BergBedrijf(HlvBedrijvenRec& rec)
{
    THlvAdoQuery q(1);
    rec.Nieuw = !SelectBedrijf(q, rec.KlantID);
    OpenVoorBerg(rec.Nieuw, q, "HlvBedrijven");
    SchrijfEnPost(q, [&] {
        ZetIntVeld(q, "KlantID", rec.KlantID);
        ZetIntVeld(q, "PostAdresID", rec.PostAdresID);
        ZetIntVeld(q, "BezoekAdresID", rec.BezoekAdresID);
        ZetIntVeld(q, "ContactPersoonID", rec.ContactPersoonID);
        ZetTekstVeldMetAccenten(q, "Bedrijfsnaam", rec.Bedrijfsnaam);
        q.SetField("Telefoon", rec.Telefoon);
        q.SetField("Fax", rec.Fax);
        q.SetField("Website", rec.Website);
        q.SetField("Email", rec.Email);
        // Stored as given, without the nine-digit conversion that a person's number gets, so a
        // search on FiNummer must use the same spelling.
        q.SetField("FiNummer", rec.FiNummer);
        q.SetField("KvKNummer", rec.KvKNummer);
        WijzigVeldBool(q, "Vennootschap", rec.Vennootschap == 1);
        WijzigVeldBool(q, "BetaaltVPB", rec.BetaaltVPB == 1);
        WijzigVeldBool(q, "BetaaltBTW", rec.BetaaltBTW == 1);
        WijzigVeldBool(q, "BetaaltLB", rec.BetaaltLB == 1);
        ZetStempels(q, rec.Nieuw);
    });
    rec.Nieuw = false;
}

std::int32_t ZoekActiefBedrijfOpFiNummer(const std::string& nummer)
{
    return ZoekActieveKlant("HlvBedrijven", "FiNummer", nummer);
}

// ---- Sub-companies ----

bool SelectSubBedrijf(THlvAdoQuery& q, std::int64_t klantID, bool ookVerwijderd, std::int32_t belastingMiddel,
                      std::int32_t subNummer)
{
    // Closing first lets the caller pass a query that is still open from an earlier select. A
    // sub-company is identified by client, sub number and tax kind together. Mind the argument
    // order: here the tax kind comes before the sub number, while BestaatSubBedrijf and
    // GetSubBedrijf take the sub number first, and the compiler does not notice a swap.
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvSubBedrijven" +
              SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("SubNummer", subNummer),
                               SqlEqInt("BelastingMiddel", belastingMiddel), SqlFlagFilter(ookVerwijderd)})));
    return !q.Eof();
}

bool BestaatSubBedrijf(std::int64_t klantID, std::int32_t subNummer, bool ookVerwijderd,
                       std::int32_t belastingMiddel)
{
    // Client 0 is answered without going to the database.
    if (klantID == 0)
        return false;
    THlvAdoQuery q(4);
    return SelectSubBedrijf(q, klantID, ookVerwijderd, belastingMiddel, subNummer);
}

void LeesSubBedrijf(const THlvRijenSet& q, HlvSubBedrijvenRec& rec)
{
    rec.Nieuw = false;
    rec.KlantID = GetIntVeld(q, "KlantID");
    rec.SubKlantGUID = GetTekst255(q, "SubKlantGUID");
    rec.SubNummer = GetIntVeld(q, "SubNummer");
    rec.BelastingMiddel = GetIntVeld(q, "BelastingMiddel");
    rec.Bedrijfsnaam = GetTekstVeldMetAccenten(q, "Bedrijfsnaam");
    rec.Telefoon = GetTekst255(q, "Telefoon");
    rec.AdresID = GetIntVeld(q, "AdresID");
    rec.Flag = GetIntVeld(q, "Flag");
    if (rec.SubKlantGUID.empty()) {
        rec.SubKlantGUID = NieuweStrGUID();
        // The table is updated on the full three-part key, as the client number alone would give
        // all its sub-companies the same GUID.
        UpdateTabelStr("HlvSubBedrijven", "SubKlantGUID", rec.SubKlantGUID,
                       SqlAnd({SqlEqInt("KlantID", rec.KlantID), SqlEqInt("SubNummer", rec.SubNummer),
                               SqlEqInt("BelastingMiddel", rec.BelastingMiddel)}));
    }
}

bool GetSubBedrijf(std::int64_t klantID, std::int32_t subNummer, bool ookVerwijderd, HlvSubBedrijvenRec& rec,
                   std::int32_t belastingMiddel)
{
    THlvAdoQuery q(4);
    if (!SelectSubBedrijf(q, klantID, ookVerwijderd, belastingMiddel, subNummer))
        return false;
    LeesSubBedrijf(q, rec);
    return true;
}

void BergSubBedrijf(HlvSubBedrijvenRec& rec)
{
    THlvAdoQuery q(1);
    // Deleted rows are included in the search, so storing a sub-company that was deleted earlier
    // reuses its row instead of adding a second one with the same key.
    rec.Nieuw = !SelectSubBedrijf(q, rec.KlantID, true, rec.BelastingMiddel, rec.SubNummer);
    OpenVoorBerg(rec.Nieuw, q, "HlvSubBedrijven");
    SchrijfEnPost(q, [&] {
        // An existing row was found by these three values, so they need writing only for a new
        // one.
        if (rec.Nieuw) {
            ZetIntVeld(q, "KlantID", rec.KlantID);
            ZetIntVeld(q, "SubNummer", rec.SubNummer);
            ZetIntVeld(q, "BelastingMiddel", rec.BelastingMiddel);
        }
        if (rec.SubKlantGUID.empty())
            rec.SubKlantGUID = NieuweStrGUID();
        q.SetField("SubKlantGUID", rec.SubKlantGUID);
        ZetTekstVeldMetAccenten(q, "Bedrijfsnaam", rec.Bedrijfsnaam);
        q.SetField("Telefoon", rec.Telefoon);
        ZetIntVeld(q, "AdresID", rec.AdresID);
        // The row stays deleted only if rec.Flag is 0 and the name is "deleted" in any case. Flag
        // 0 with the name "Bakker" becomes 1, and so does Flag 1 with the name "Deleted". To
        // delete, a caller must therefore set both.
        rec.Flag = (rec.Flag == 0 && UpCaseStr(rec.Bedrijfsnaam) == "DELETED") ? 0 : 1;
        q.SetField("Flag", rec.Flag);
    });
    rec.Nieuw = false;
}

void VulSubBedrijvenLijst(std::int64_t klantID, TIDstringlist& lijst, std::int32_t belastingMiddel)
{
    lijst.Clear();
    lijst.SetSorted(true);
    // GetTekstVeldMetAccenten receives the data set itself and can read only columns listed here,
    // so keep Bedrijfsnaam_A next to Bedrijfsnaam.
    THlvDataSet ds(2, " SELECT SubNummer,Bedrijfsnaam,Bedrijfsnaam_A,BelastingMiddel\r\n FROM HlvSubBedrijven" +
                          SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("BelastingMiddel", belastingMiddel),
                                           SqlEqInt("Flag", 1)})));
    const auto& middelen = BelastingMiddelTabel();
    for (; !ds.Eof(); ds.Next()) {
        const std::int32_t sub = GetIntVeld(ds, "SubNummer");
        const std::int32_t middel = GetIntVeld(ds, "BelastingMiddel");
        // The tax kind is used as an index into the table, so a value outside it gives an empty
        // abbreviation instead of reading past the end.
        const std::string kort =
            middel >= 0 && middel < static_cast<std::int32_t>(middelen.size()) ? middelen[middel].Afkorting : "";
        // The list sorts as text, so the number is padded to two digits: "03" comes before "10",
        // where a bare "3" would come after it. The sub number also goes along as the ID, which
        // spares the caller from parsing the text.
        lijst.AddID(PadLeft(std::to_string(sub), '0', 2) + " " + kort + " " + GetTekstVeldMetAccenten(ds, "Bedrijfsnaam"),
                    sub);
    }
    lijst.Sort();
}

} // namespace halvorin
