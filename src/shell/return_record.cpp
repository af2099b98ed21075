#include "shell/return_record.h"
#include "foundation/service_slots.h"

#include "database/client_year_record.h"
#include "database/connection_messages.h"
#include "database/clients.h"
#include "database/return_write_guard.h"
#include "database/data_module.h"
#include "database/document_links.h"
#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/user_interaction.h"
#include "platform/ado/ado_value.h"
#include "workflow/planning_settings.h"
#include "workflow/status_object.h"

#include <stdexcept>

namespace halvorin {

namespace {

constexpr const char* kCrLf = "\r\n";

THlvDataModule& DataModule()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen verbinding met de database");
    return *m;
}

std::int32_t HuidigeGebruikerID()
{
    THlvDataModule* m = GetHlvDataModule();
    return m ? static_cast<std::int32_t>(m->HuidigeGebruiker.ID) : 0;
}

} // namespace

HLV_INGANG(TZoekAangifteDocument, ZoekAangifteDocumentSlot);

HLV_INGANG(TVulWerkstroom, VulWerkstroomSlot);

void VulWerkstroom(std::int32_t aangifteID)
{
    if (const TVulWerkstroom& slot = VulWerkstroomSlot()) {
        slot(aangifteID);
        return;
    }
    TStatusObject status;
    status.VulstatusObject(aangifteID, 0);
}

const THlvAangifteInfoRec* TAangifteRecord::AangifteRec()
{
    if (KlantID == 0)
        return nullptr;
    if (Periode == 0)
        throw std::runtime_error("AangiftePeriode = 0");
    if (rec_ && rec_->KlantID == KlantID && rec_->Periode == Periode)
        return &*rec_;
    THlvAangifteInfoRec rec;
    if (!GetAangifteInfoBijSleutel(KlantID, kAangifteJaar, Periode, kBelastingMiddelVpb, 0, rec))
        rec = CreateAangifteRec(Periode);
    rec_ = rec;
    return &*rec_;
}

THlvAangifteInfoRec TAangifteRecord::CreateAangifteRec(std::int32_t periode)
{
    if (KlantID == 0)
        throw std::runtime_error("CreateAangifteRec: CurrentKlantID = 0");
    THlvDataModule& module = DataModule();
    THlvAangifteInfoRec rec;
    {
        THlvTransactie transactie;
        rec.Nieuw = true;
        rec.KlantID = KlantID;
        rec.BelastingMiddel = kBelastingMiddelVpb;
        rec.Periode = periode;
        rec.Jaar = kAangifteJaar;
        rec.SubNummer = 0;
        rec.HuidigeTaakCode = kTaakVoorbereiden;
        rec.HuidigeStatusID = 0;
        rec.DocumentID = DocumentID;
        BergAangifteInfo(rec);
        if (rec.ID == 0)
            throw std::runtime_error("CreateAangifteRec: aangifteRec.ID = 0");

        // The client's year record of the return's year table (the extra year of a long book year apart).
        const std::string tabel = periode == 41 ? kUitExtraJaar : kUitSchatVelden;
        if (!BestaatUitSchatVelden(KlantID, kAangifteJaar, tabel)) {
            if (GetTypeKlant(KlantID) != "v")
                module.ExecSqlRows("UPDATE HlvKlanten SET TypeKlant = ? WHERE ID = ?",
                                   {ado::Value(std::string("v")), ado::Value(static_cast<std::int64_t>(KlantID))});
            if (!CreateUitschatveldenRec(KlantID, kAangifteJaar, tabel))
                throw std::runtime_error(std::string("CreateAangifteRec: ") + kCrLf + module.LaatsteFout);
        }
        VulWerkstroom(rec.ID);
    }
    rec.Nieuw = false;
    return rec;
}

void TAangifteRecord::ZetStatus(std::int32_t statusCode)
{
    const THlvAangifteInfoRec* rec = AangifteRec();
    if (!rec)
        return;
    AddStatusregel(rec->ID, statusCode, "", HuidigeGebruikerID(), "");
    laatsteStatus_ = statusCode;
    // The row's current task and status line moved on with the new line.
    THlvAangifteInfoRec bijgewerkt;
    if (GetAangifteInfo(rec->ID, bijgewerkt))
        rec_ = bijgewerkt;
}

void TAangifteRecord::ZetStatusBezig(std::int32_t taakCode, std::int32_t statusCode)
{
    if (KlantID == 0)
        return;
    try {
        const THlvAangifteInfoRec* rec = AangifteRec();
        if (!rec)
            return;
        // The stored row, not the cache: another workstation may have moved the workflow on.
        THlvAangifteInfoRec actueel;
        if (!GetAangifteInfo(rec->ID, actueel))
            return;
        rec_ = actueel;
        const std::int32_t huidigeTaak = actueel.HuidigeTaakCode;
        if (taakCode != huidigeTaak && !(huidigeTaak == kTaakVoorbereiden && taakCode == kTaakInvoeren))
            return;
        THlvStatusRegelRec regel;
        if (actueel.HuidigeStatusID != 0 && GetStatusregel(actueel.HuidigeStatusID, regel) &&
            regel.StatusCode == statusCode) {
            if (regel.GebruikerID != HuidigeGebruikerID())
                ZetStatus(statusCode);
        } else {
            ZetStatus(statusCode);
        }
    } catch (const std::exception& e) {
        // A database that accepts no changes is told once, by the save of the return: the status that could not
        // follow the work goes to the log only.
        // So is a return another program holds now: the save names him.
        if (IsAlleenLezenFout(e) || dynamic_cast<const TAangifteGeweigerd*>(&e)) {
            LogSql("ZetStatusBezig: " + std::string(e.what()));
            return;
        }
        // The routine and the engine's words go to the log; the user reads what failed and why in Dutch.
        MeldDatabaseFout("ZetStatusBezig", "Het bijwerken van de status van de aangifte", e.what());
    }
}

void TAangifteRecord::ControleerStatusBezig()
{
    if (!markeerBezig_ || KlantID == 0 || !Vraag(Gewijzigd) || Tekst(Bestandsnaam).empty())
        return;
    ZetStatusBezig(kTaakInvoeren, kStatusBezig);
    markeerBezig_ = false;
}

void TAangifteRecord::ControleerDubbelDocument()
{
    if (KlantID == 0)
        return;
    const THlvAangifteInfoRec* rec = AangifteRec();
    if (!rec || rec->DocumentID == DocumentID)
        return;
    KoppelDocument(VraagDubbelDocument());
}

TDubbelDocumentKeuze TAangifteRecord::VraagDubbelDocument()
{
    // Every question is asked before the transaction opens, so that no other workstation waits on it.
    TDubbelDocumentKeuze keuze;
    std::int32_t andereID = 0;
    std::string andereNaam;
    const TZoekAangifteDocument& zoek = ZoekAangifteDocumentSlot();
    if (KlantID != 0 && zoek && zoek(KlantID, kAangifteJaar, Periode, kBelastingMiddelVpb, 0, andereID, andereNaam) &&
        andereID != DocumentID) {
        std::string openNaam = Tekst(Bestandsnaam) + "." + Extensie;
        if (GelijkZonderHoofdletters(andereNaam, openNaam)) {
            andereNaam += " [Id=" + std::to_string(andereID) + "]";
            openNaam += " [Id=" + std::to_string(DocumentID) + "]";
        }
        if (Vraag(BatchConversie))
            throw std::runtime_error("Batch convertie is gestopt. Document bestaat al: " + andereNaam);
        const std::string bedrijf = Tekst(Bedrijfsnaam);
        const std::string jaar = std::to_string(kAangifteJaar);
        if (MessageDialog(bedrijf + ": " + kCrLf + "De aangifte vennootschapsbelasting over " + jaar + " is " + kCrLf +
                              "ook opgeslagen in een ander document: " + kCrLf + andereNaam + kCrLf + kCrLf +
                              "Wilt u het gekozen document: " + kCrLf + openNaam + kCrLf +
                              "voor deze aangifte gaan gebruiken?",
                          mtWarning, mbJaNee, 0) != mrYes)
            throw std::runtime_error("De aangifte vennootschapsbelasting over " + jaar + kCrLf + "van " + bedrijf +
                                     kCrLf + "is opgeslagen in een ander document: " + kCrLf + andereNaam);
        keuze.AnderDocumentID = andereID;
        keuze.NaarPrullenbak = MessageDialog(std::string("Wilt u het andere document: ") + kCrLf + andereNaam + kCrLf +
                                                 "naar de prullenbak verplaatsen?",
                                             mtConfirmation, mbJaNee, 0) == mrYes;
    }
    return keuze;
}

void TAangifteRecord::KoppelDocument(const TDubbelDocumentKeuze& keuze)
{
    const THlvAangifteInfoRec* rec = AangifteRec();
    if (!rec)
        return;
    THlvAangifteInfoRec gekoppeld = *rec;
    {
        THlvTransactie transactie;
        if (keuze.NaarPrullenbak && !ZetDocumentFlag(keuze.AnderDocumentID, 0))
            throw std::runtime_error("Het andere document kon niet naar de prullenbak worden verplaatst.");
        gekoppeld.DocumentID = DocumentID;
        gekoppeld.Nieuw = false;
        BergAangifteInfo(gekoppeld);
    }
    rec_ = gekoppeld;
}

void TAangifteRecord::ZetAkkoordKlantTaak(bool wacht)
{
    try {
        const THlvAangifteInfoRec* rec = AangifteRec();
        if (!rec)
            return;
        LeesPlanningInstellingen();
        const char regel = PlanningInstellingen().WachtOpAkkoord;
        if (regel == 'a' || regel == 'n')
            return;
        THlvTaakRec taak;
        if (GetTaak(rec->ID, kTaakAkkoordKlant, taak)) {
            taak.InWorkFlow = wacht;
            BergTaak(taak);
        } else if (wacht) {
            taak = THlvTaakRec{};
            taak.Nieuw = true;
            taak.AangifteID = rec->ID;
            taak.TaakCode = kTaakAkkoordKlant;
            taak.InWorkFlow = true;
            BergTaak(taak);
        }
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout bij bijwerken akkoord klant:") + kCrLf + e.what(), mtError, mbOKAlleen, 0, false);
    }
}

} // namespace halvorin
