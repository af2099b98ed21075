#include "database/document_links.h"

#include "database/after_transaction.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_info.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/documents.h"
#include "database/return_write_guard.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace halvorin {

namespace {

THlvDataModule& Module()
{
    return HuidigeModule();
}

std::string Tekst(std::int64_t n)
{
    return std::to_string(n);
}

ado::Value KenmerkWaarde(const std::string& kenmerk)
{
    return kenmerk.empty() ? ado::Value::Null() : ado::Value(kenmerk);
}

bool KenmerkGelijk(const THlvRijenSet& q, const std::string& kenmerk)
{
    const ado::Value& v = q.FieldByName("Kenmerk");
    return (v.IsNull() ? std::string() : v.AsText()) == kenmerk;
}

// The file's last change as a date-time of this program; false when it cannot be read.
bool BestandsDatumTijd(const std::string& bestand, double& datum)
{
    struct stat info {};
    if (::stat(TekstNaarPad(bestand).c_str(), &info) != 0)
        return false;
    std::tm t{};
    if (!::localtime_r(&info.st_mtime, &t))
        return false;
    datum = CodeerDatum(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) + CodeerTijd(t.tm_hour, t.tm_min, t.tm_sec, 0);
    return true;
}

} // namespace

bool SelectKlantDocument(THlvAdoQuery& q, std::int64_t klantID, std::int64_t documentID, bool metVerwijderd)
{
    if (klantID == 0 || documentID == 0)
        return false;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvKlantenDocumenten" +
              SqlWhere(SqlAnd({SqlEqInt("KlantID", klantID), SqlEqInt("DocumentID", documentID)})));
    if (q.Eof())
        return false;
    const std::int32_t flag = GetIntVeld(q, "Flag");
    return flag == 1 || (metVerwijderd && flag == 0);
}

void UniekeKlantBijDocument(std::int64_t klantID, std::int64_t documentID, const std::string& kenmerk)
{
    if (documentID == 0)
        throw std::runtime_error("UniekeKlantBijDocument: DocID = 0");
    if (klantID == 0)
        throw std::runtime_error("UniekeKlantBijDocument: KlantID = 0");
    THlvTransactie transactie;
    THlvAdoQuery q(" SELECT *\r\n FROM HlvKlantenDocumenten" + SqlWhere(SqlSleutel("DocumentID", documentID)), 1);
    bool gevonden = false;
    while (!q.Eof()) {
        if (GetIntVeld(q, "KlantID") != klantID) {
            q.Delete();
            continue;
        }
        gevonden = true;
        if (!(GetIntVeld(q, "Flag") == 1 && KenmerkGelijk(q, kenmerk))) {
            q.Edit();
            try {
                q.SetField("Kenmerk", KenmerkWaarde(kenmerk));
                q.SetField("Flag", 1);
                q.Post();
            } catch (...) {
                q.Cancel();
                throw;
            }
        }
        q.Next();
    }
    if (!gevonden)
        CreateKlantenDocumentenRec(klantID, documentID, kenmerk);
}

void CreateKlantenDocumentenRec(std::int64_t klantID, std::int64_t documentID, const std::string& kenmerk)
{
    if (klantID == 0)
        throw std::runtime_error("CreateKlantenDocumentenRec:KlantID=0");
    if (documentID == 0)
        throw std::runtime_error("CreateKlantenDocumentenRec:DocID=0");
    THlvAdoQuery q(1);
    const bool bestaat = SelectKlantDocument(q, klantID, documentID, true) || !q.Eof();
    if (bestaat && GetIntVeld(q, "Flag") == 1 && KenmerkGelijk(q, kenmerk))
        return;
    OpenVoorBerg(!bestaat, q, "HlvKlantenDocumenten");
    SchrijfEnPost(q, [&] {
        if (!bestaat) {
            q.SetField("KlantID", klantID);
            q.SetField("DocumentID", documentID);
        }
        q.SetField("Flag", 1);
        q.SetField("Kenmerk", KenmerkWaarde(kenmerk));
        Module().RecordGewijzigd = true;
    });
}

void RegistreerDocumentGebruik(std::int64_t documentID, std::int64_t gebruikerID)
{
    const double nu = Nu();
    BergDocumentGebruik(documentID, gebruikerID, nu, nu);
}

bool SelectDocumentGebruiker(THlvAdoQuery& q, std::int64_t documentID, std::int64_t gebruikerID)
{
    if (documentID == 0 || gebruikerID == 0)
        return false;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvDocumentenGebruikers" +
              SqlWhere(SqlAnd({SqlEqInt("HlvDocumentenGebruikers.GebruikerID", gebruikerID),
                               SqlEqInt("HlvDocumentenGebruikers.DocumentID", documentID)})));
    return !q.Eof();
}

void BergDocumentGebruik(std::int64_t documentID, std::int64_t gebruikerID, double datumInvoer, double datumMutatie)
{
    if (documentID == 0 || gebruikerID == 0)
        return;
    THlvAdoQuery q(1);
    const bool nieuw = !SelectDocumentGebruiker(q, documentID, gebruikerID);
    OpenVoorBerg(nieuw, q, "HlvDocumentenGebruikers");
    SchrijfEnPost(q, [&] {
        if (nieuw) {
            q.SetField("GebruikerID", gebruikerID);
            q.SetField("DocumentID", documentID);
            q.SetField("DatumInvoer", ado::Value::DatumTijd(datumInvoer));
        }
        q.SetField("DatumMutatie", ado::Value::DatumTijd(datumMutatie));
        Module().RecordGewijzigd = true;
    });
}

bool OpenDocumentInStream(std::int64_t documentID, TMemoryStream& stream, bool metVerwijderd, std::string& melding,
                          bool vergrendel, HlvDocumentenRec& rec)
{
    try {
        THlvDataModule& m = Module();
        if (!GetDocument(documentID, rec, metVerwijderd)) {
            melding = "Openen document: document niet gevonden (ID = " + Tekst(documentID) + ")";
            return false;
        }
        if (!RechtOpOpslagtabel(m, rec.Blobtabel, "")) {
            melding = m.HuidigeGebruiker.Gebruikersnaam + " heeft geen rechten op de documentgroep " +
                      DocumentgroepVanOpslagtabel(rec.Blobtabel);
            return false;
        }
        if (vergrendel) {
            std::int64_t houder = 0;
            if (!LockDocument(documentID, m.HuidigeGebruiker.ID, houder) && houder != 0 &&
                !ZelfdeLogin(houder, m.HuidigeGebruiker.ID)) {
                melding = "Het document " + rec.Bestandsnaam + " is in gebruik bij " + GetGebruikerNaam(houder);
                return false;
            }
        }
        if (LaadBlob(rec.Blobtabel, rec.BlobID, stream))
            return true;
        melding = "Fout bij openen document " + rec.Bestandsnaam + ": " + "\r\n" + m.LaatsteFout;
        return false;
    } catch (const std::exception& e) {
        melding = e.what();
        return false;
    }
}

bool ZoekDocumentOpNaamBijKlanten(HlvDocumentenRec& rec, const std::vector<std::int32_t>& klantIDs,
                                  std::int64_t hoofdDocumentID)
{
    std::string bron = "HlvDocumenten";
    std::vector<std::string> condities{"HlvDocumenten.Bestandsnaam = ?"};
    if (!klantIDs.empty()) {
        bron = SqlJoin(bron, 0, "HlvKlantenDocumenten", "HlvDocumenten.ID = HlvKlantenDocumenten.DocumentID");
        condities.push_back(
            SqlInInts("HlvKlantenDocumenten.KlantID", std::vector<std::int64_t>(klantIDs.begin(), klantIDs.end())));
    }
    if (hoofdDocumentID != 0) {
        bron = SqlJoin(bron, 0, "HlvSubDocumenten", "HlvDocumenten.ID = HlvSubDocumenten.SubDocumentID");
        condities.push_back(SqlEqInt("HlvSubDocumenten.HoofdDocumentID", hoofdDocumentID));
    }
    THlvAdoQuery q(" SELECT HlvDocumenten.ID,HlvDocumenten.Flag\r\n FROM " + bron + SqlWhere(SqlAnd(condities)) +
                       "\r\n ORDER BY HlvDocumenten.Flag ASC",
                   4, {ado::Value(rec.Bestandsnaam)});
    if (q.Eof())
        return false;
    rec.Nieuw = false;
    const std::int32_t id = GetIntVeld(q, "ID");
    if (id == rec.ID)
        return false;
    rec.ID = id;
    return GetIntVeld(q, "Flag") != 0;
}

std::string UniekeDocumentNaam(const std::string& bestandsnaam, const std::string& soortDocument)
{
    std::bitset<256> live;
    live.set(1);
    live.set(3);
    if (ZoekDocumentIDOpBestandsnaam(bestandsnaam, soortDocument, live) == 0)
        return bestandsnaam;
    const std::string ext = FileExtNoDot(bestandsnaam).empty() ? std::string() : "." + FileExtNoDot(bestandsnaam);
    const std::string basis = bestandsnaam.substr(0, bestandsnaam.size() - ext.size());
    // Counts on past #99 until a name is free.
    for (int n = 2;; ++n) {
        char nummer[16];
        std::snprintf(nummer, sizeof nummer, "%02d", n);
        const std::string naam = basis + "#" + nummer + ext;
        if (ZoekDocumentIDOpBestandsnaam(naam, soortDocument, live) == 0)
            return naam;
    }
}

bool BergBestandAlsDocument(const std::string& bestand, HlvDocumentenRec& rec, int capaciteit,
                            std::string& bestandsDatum, std::int64_t hoofdDocumentID,
                            const std::vector<std::int32_t>& klantIDs)
{
    bestandsDatum.clear();
    struct stat info {};
    // An empty file is no document: storing it would put nothing in place of what the document held (a copy
    // emptied on disk and then put back). Every road that adds or puts back a file comes here.
    if (::stat(TekstNaarPad(bestand).c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
        return false;
    if (Trim(rec.Bestandsnaam).empty() || !rec.Nieuw)
        rec.Bestandsnaam = StripPath(bestand);
    double datum = 0;
    if (BestandsDatumTijd(bestand, datum)) {
        bestandsDatum = DatumNaarTekst(datum).substr(0, static_cast<std::size_t>(std::max(capaciteit, 0)));
        if (rec.Nieuw)
            rec.DatumInvoer = datum;
    }
    THlvTransactie transactie;
    BergDocument(rec, bestand, nullptr);
    for (std::size_t i = 0; i < klantIDs.size(); ++i)
        CreateKlantenDocumentenRec(klantIDs[i], rec.ID, std::to_string(i));
    RegistreerDocumentGebruik(rec.ID, Module().HuidigeGebruiker.ID);
    if (hoofdDocumentID != 0)
        KoppelSubDocument(hoofdDocumentID, rec.ID);
    return true;
}

bool SelectConversie(THlvAdoQuery& q, std::int64_t documentIDVJ)
{
    return SelectRecord(documentIDVJ, "DocumentID_VJ", "HlvConversie", q);
}

void BergConversie(THlvConversieRec& rec)
{
    if (rec.DocumentID_VJ == 0)
        return;
    THlvAdoQuery q(1);
    rec.Nieuw = !SelectConversie(q, rec.DocumentID_VJ);
    OpenVoorBerg(rec.Nieuw, q, "HlvConversie");
    SchrijfEnPost(q, [&] {
        if (rec.Nieuw)
            q.SetField("DocumentID_VJ", rec.DocumentID_VJ);
        q.SetField("DocumentID_DJ", rec.DocumentID_DJ);
        q.SetField("DatumMutatie", ado::Value::DatumTijd(Nu()));
        Module().RecordGewijzigd = true;
    });
    rec.Nieuw = false;
}

std::int32_t GetConversieDocumentDJ(std::int64_t documentIDVJ)
{
    THlvAdoQuery q(2);
    return SelectConversie(q, documentIDVJ) ? GetIntVeld(q, "DocumentID_DJ") : 0;
}

void UpdateConversie(std::int64_t documentIDVJ, std::int64_t documentIDDJ)
{
    if (documentIDVJ == 0)
        return;
    if (documentIDDJ == 0) {
        FoutMelding("UpdateConversie: Doc.ID dit jaar is 0", true);
        return;
    }
    try {
        THlvAdoQuery q(2);
        const bool bestaat = SelectConversie(q, documentIDVJ);
        if (bestaat && GetIntVeld(q, "DocumentID_DJ") == documentIDDJ)
            return;
        THlvConversieRec rec;
        rec.Nieuw = !bestaat;
        rec.DocumentID_VJ = static_cast<std::int32_t>(documentIDVJ);
        rec.DocumentID_DJ = static_cast<std::int32_t>(documentIDDJ);
        BergConversie(rec);
    } catch (const std::exception& e) {
        FoutMelding(std::string("UpdateConversie: ") + e.what(), true);
    }
}

bool SelectSubDocument(THlvAdoQuery& q, std::int64_t hoofdDocumentID, std::int64_t subDocumentID)
{
    if (hoofdDocumentID == 0 || subDocumentID == 0)
        return false;
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM HlvSubDocumenten" +
              SqlWhere(SqlAnd({SqlEqInt("HoofdDocumentID", hoofdDocumentID), SqlEqInt("SubDocumentID", subDocumentID)})));
    return !q.Eof();
}

void KoppelSubDocument(std::int64_t hoofdDocumentID, std::int64_t subDocumentID)
{
    try {
        if (hoofdDocumentID == 0)
            throw std::runtime_error("HoofdDocumentID = 0");
        if (subDocumentID == 0)
            throw std::runtime_error("SubDocumentID = 0");
        if (hoofdDocumentID == subDocumentID)
            throw std::runtime_error("HoofdDocument = SubDocument");
        THlvAdoQuery q(1);
        if (SelectSubDocument(q, hoofdDocumentID, subDocumentID))
            return;
        OpenVoorBerg(true, q, "HlvSubDocumenten");
        SchrijfEnPost(q, [&] {
            q.SetField("HoofdDocumentID", hoofdDocumentID);
            q.SetField("SubDocumentID", subDocumentID);
        });
    } catch (const std::exception& e) {
        MeldDatabaseFout("KoppelSubDocument", "Het koppelen van het document", e.what());
    }
}

bool GetSubDocumenten(std::int64_t hoofdDocumentID, const std::string& soortDocument, THlvSubDocumentList& lijst)
{
    lijst.clear();
    if (hoofdDocumentID == 0)
        return false;
    try {
        std::vector<std::string> condities{SqlEqInt("HlvSubDocumenten.HoofdDocumentID", hoofdDocumentID)};
        std::vector<ado::Value> parameters;
        if (!soortDocument.empty()) {
            condities.push_back("HlvDocumenten.SoortDocument = ?");
            parameters.emplace_back(soortDocument);
        }
        THlvAdoQuery q(" SELECT " + SqlFieldList("HlvDocumenten", {"ID", "SoortDocument", "Bestandsnaam"}) +
                           "\r\n FROM " +
                           SqlJoin("HlvSubDocumenten", 0, "HlvDocumenten",
                                   "HlvSubDocumenten.SubDocumentID = HlvDocumenten.ID") +
                           SqlWhere(SqlAnd(condities)) + SqlOrderBy("HlvDocumenten.ID"),
                       3, parameters);
        for (; !q.Eof(); q.Next())
            lijst.push_back({GetIntVeld(q, "ID"), GetTekst255(q, "Bestandsnaam"), GetTekst255(q, "SoortDocument")});
        return !lijst.empty();
    } catch (const std::exception& e) {
        MeldDatabaseFout("GetSubDocumenten", "Het ophalen van de gekoppelde documenten", e.what());
        return false;
    }
}

bool ZetFlag(const std::string& tabel, const std::string& kolom, std::int64_t waarde, std::int32_t flag)
{
    if (waarde == 0) {
        // Without a key the statement would reach every row.
        FoutMelding("ZetFlag: " + kolom + " = 0 in tabel " + tabel);
        return false;
    }
    return Module().ExecSqlCmd(" UPDATE " + GecontroleerdeTabel(tabel) + " SET Flag = " + Tekst(flag) +
                                   SqlWhere(GecontroleerdeKolom(tabel, kolom) + " = " + Tekst(waarde)),
                               true);
}

bool ZetFlagOpID(const std::string& tabel, std::int64_t id, std::int32_t flag)
{
    return ZetFlag(tabel, "ID", id, flag);
}

bool ZetDocumentFlag(std::int64_t documentID, std::int32_t flag)
{
    if (documentID == 0) {
        FoutMelding("ZetDocumentFlag: DocumentID = 0");
        return false;
    }
    THlvDataModule& m = Module();
    std::string weigering;
    bool gelukt = false;
    {
        THlvTransactie transactie;
        // A return that another program that still runs has open stays as it is: that program would go on
        // working in it and store it as a document that is gone. The lock row stays read until the
        // transaction ends, so the holder cannot open it in between either.
        try {
            HlvDocumentenRec rec;
            const std::string naam = GetDocument(documentID, rec, true) ? rec.Bestandsnaam : Tekst(documentID);
            weigering = AangifteGeweigerd(documentID, "De aangifte " + naam +
                                                          (flag == 0 ? " is niet verwijderd." : " is niet gewijzigd."));
        } catch (const std::exception& e) {
            weigering = e.what();
        }
        if (weigering.empty())
            gelukt = ZetFlagOpID("HlvDocumenten", documentID, flag) &&
                     ZetFlag("HlvKlantenDocumenten", "DocumentID", documentID, flag);
        // Who deleted the return and when, for a colleague who chose it from a list he read before: the
        // delete's time as the document's change time, and the user's use of the return at that very time.
        // The database keeps whole seconds, so the time is taken after every earlier use of the return: a
        // colleague who saved it in the same second is never taken for the one who deleted it.
        if (gelukt && flag == 0) {
            try {
                double nu = Nu();
                const ado::QueryResult laatste = Module().OpenVerbinding().Query(
                    "SELECT MAX(DatumMutatie) FROM HlvDocumentenGebruikers WHERE DocumentID = ?",
                    {ado::Value(documentID)});
                constexpr double kSeconde = 1.0 / 86400.0;
                if (!laatste.rows.empty() && !laatste.rows[0][0].IsNull() &&
                    laatste.rows[0][0].AsDateTime() + kSeconde / 2 > nu - kSeconde / 2)
                    nu = laatste.rows[0][0].AsDateTime() + kSeconde;
                if (ExecSqlParams(" UPDATE HlvDocumenten SET DatumMutatie = ?" + SqlWhere(SqlSleutel("ID", documentID)),
                                  {ado::Value::DatumTijd(nu)}) < 0)
                    GooiLaatsteFout();
                THlvGebruikerRec gebruiker;
                if (GetGebruiker(m.HuidigeGebruiker.ID, gebruiker))
                    BergDocumentGebruik(documentID, m.HuidigeGebruiker.ID, nu, nu);
            } catch (const std::exception& e) {
                m.LaatsteFout = e.what();
                gelukt = false;
            }
        }
        // A refusal or a change that failed undoes the whole transaction as it ends, as a rollback at any
        // level does.
        if (!gelukt)
            m.RollbackGevraagd = true;
    }
    if (!weigering.empty()) {
        m.LaatsteFout = weigering;
        LogSql("ZetDocumentFlag(" + Tekst(documentID) + ", " + Tekst(flag) + "): " + weigering);
        NaTransactie(m, [weigering] { MessageDialog(weigering, mtWarning, mbOKAlleen, 0); });
    }
    return gelukt;
}

std::int32_t ZoekDocumentOpBestandsnaam(const std::string& bestandsnaam, const std::string& soortDocument,
                                        const std::bitset<256>& flags, int& aantal)
{
    aantal = 0;
    THlvAdoQuery q(" SELECT ID\r\n FROM HlvDocumenten" +
                       SqlWhere(SqlAnd({"SoortDocument = ?", "Bestandsnaam = ?",
                                        SqlIn("HlvDocumenten.Flag", SqlSetList(flags))})) +
                       SqlOrderBy("DatumMutatie, ID"),
                   4, {ado::Value(soortDocument), ado::Value(bestandsnaam)});
    std::int32_t id = 0;
    for (; !q.Eof(); q.Next()) {
        ++aantal;
        id = GetIntVeld(q, "ID");
    }
    return id;
}

std::int32_t ZoekDocumentIDOpBestandsnaam(const std::string& bestandsnaam, const std::string& soortDocument,
                                          const std::bitset<256>& flags)
{
    int aantal = 0;
    return ZoekDocumentOpBestandsnaam(bestandsnaam, soortDocument, flags, aantal);
}

std::int32_t ZoekDocumentIDBijKlant(std::int64_t klantID, const std::string& soortDocument,
                                    const std::string& kenmerk, const std::bitset<256>& flags)
{
    if (klantID == 0 || soortDocument.empty())
        return 0;
    std::vector<ado::Value> parameters{ado::Value(soortDocument)};
    std::string kenmerkConditie =
        "((HlvKlantenDocumenten.Kenmerk IS NULL) or (HlvKlantenDocumenten.Kenmerk= ''))";
    if (!kenmerk.empty()) {
        kenmerkConditie = "HlvKlantenDocumenten.Kenmerk = ?";
        parameters.emplace_back(kenmerk);
    }
    THlvAdoQuery q(" SELECT HlvDocumenten.ID\r\n FROM " +
                       SqlJoin("HlvDocumenten", 0, "HlvKlantenDocumenten",
                               "HlvDocumenten.ID = HlvKlantenDocumenten.DocumentID") +
                       SqlWhere(SqlAnd({"HlvDocumenten.SoortDocument = ?", SqlEqInt("HlvKlantenDocumenten.KlantID", klantID),
                                        kenmerkConditie, SqlIn("HlvDocumenten.Flag", SqlSetList(flags))})),
                   4, parameters);
    return q.Eof() ? 0 : GetIntVeld(q, "ID");
}

std::int32_t ZoekDocumentIDBijKlantOpKenmerk(std::int64_t klantID, const std::string& soortDocument,
                                             const std::string& kenmerk)
{
    std::bitset<256> flags;
    flags.set(1);
    flags.set(3);
    return ZoekDocumentIDBijKlant(klantID, soortDocument, kenmerk, flags);
}

std::string GetDocumentBestandsnaam(std::int64_t documentID)
{
    HlvDocumentenRec rec;
    return GetDocument(documentID, rec, true) ? rec.Bestandsnaam : std::string();
}

bool IsDocumentVanDatabase(const std::string& dbGUID, std::int64_t documentID, const std::string& soortDocument,
                           HlvDocumentenRec& rec)
{
    THlvDataModule& m = Module();
    LeesDatabaseInfo(m);
    if (dbGUID != m.DatabaseInfo.DbGUID || !GetDocument(documentID, rec, true) || rec.SoortDocument != soortDocument)
        return false;
    // Only a document checked out to this user comes back in, and only when he may use it.
    return rec.AlleenLezen && m.HuidigeGebruiker.ID != 0 && rec.LockGebruikerID == m.HuidigeGebruiker.ID &&
           RechtOpDocument(m, m.HuidigeGebruiker.ID, documentID);
}

} // namespace halvorin
