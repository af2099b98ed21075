/*
 * Proposes, checks and closes one request record through a pointer to the caller's own record.
 * Initialiseer must therefore run before the other methods, and the record must outlive their use.
 * Ok and the move to the trash change only that record in memory, while the final delete removes
 * the database row at once.
 */
#include "workflow/action_request.h"

#include "database/sql_statements.h"
#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"

namespace halvorin {

void TOpvragen::Initialiseer(THlvOpvraagRec& rec, const std::string& vandaag, std::int32_t huidigeGebruiker)
{
    rec_ = &rec;
    vandaag_ = vandaag;
    kop_.clear();
    if (!rec.Nieuw)
        return;
    if (rec.AangifteID != 0) {
        for (const TCodeOmsRec& taak : TaakCodeTabel()) {
            if (taak.Code < rec.TaakCode)
                continue;
            // Each value is filled on its own, so the due date can come from one task and the
            // responsible from a later one; the search stops once both are set.
            if (!rec.DatumDeadline.empty() && rec.GebruikerID != 0)
                break;
            THlvTaakRec rij;
            if (!GetTaak(rec.AangifteID, taak.Code, rij))
                continue;
            if (rec.DatumDeadline.empty())
                rec.DatumDeadline = rij.PlanningsDatum;
            if (rec.GebruikerID == 0)
                rec.GebruikerID = rij.ToegewezenAanID;
        }
        if (rec.GebruikerID == 0)
            rec.GebruikerID = huidigeGebruiker;
    }
    // Also runs for a new record without a return; the text moves to the caption, so the remark
    // itself starts empty.
    if (!rec.Samenvatting.empty()) {
        kop_ = rec.Samenvatting;
        rec.Samenvatting.clear();
    }
    if (rec.GegKlantGevr.empty())
        rec.GegKlantGevr = vandaag;
}

bool TOpvragen::StartDatumNok() const
{
    const std::string& d = rec_->GegKlantGevr;
    if (d.empty())
        return false;
    const std::int32_t dag = DatumTekstNaarDagnummer(d);
    // Day number 0 marks a text that is no valid date; today itself is accepted.
    return dag == 0 || dag > DatumTekstNaarDagnummer(vandaag_);
}

bool TOpvragen::VoltooidDatumNok() const
{
    const std::string& d = rec_->GegKlantOntv;
    if (d.empty())
        return false;
    const std::int32_t dag = DatumTekstNaarDagnummer(d);
    if (dag == 0 || dag > DatumTekstNaarDagnummer(vandaag_))
        return true;
    const std::int32_t start = DatumTekstNaarDagnummer(rec_->GegKlantGevr);
    // Without a usable start date there is nothing to compare; completion on the start day passes.
    return start != 0 && dag < start;
}

void TOpvragen::Ok(std::int32_t taakCode)
{
    THlvOpvraagRec& r = *rec_;
    r.TaakCode = taakCode;
    // The status follows from the dates alone, the later test winning: a completion date without a
    // start date gives 40, and a trashed record leaves the trash.
    r.OpvraagStatus = kOpvraagOpen;
    if (!r.GegKlantGevr.empty())
        r.OpvraagStatus = kOpvraagGestart;
    if (!r.GegKlantOntv.empty())
        r.OpvraagStatus = kOpvraagVoltooid;
    r.OpvraagOmschr = Trim(r.OpvraagOmschr);
    r.Samenvatting = Trim(r.Samenvatting);
}

TVerwijderUitkomst TOpvragen::Verwijderen(std::int32_t taakCodeVanPositie)
{
    THlvOpvraagRec& r = *rec_;
    if (!InPrullenbak()) {
        if (MessageDialog("Weet u zeker dat u deze gegevens naar de prullenbak wilt verplaatsen?", mtConfirmation,
                          mbJaNee, 0) != mrYes)
            return TVerwijderUitkomst::Gebleven;
        r.TaakCode = taakCodeVanPositie;
        r.OpvraagStatus = kOpvraagPrullenbak;
        return TVerwijderUitkomst::NaarPrullenbak;
    }
    if (MessageDialog("Weet u zeker dat u deze gegevens definitief wilt verwijderen?", mtConfirmation, mbJaNee,
                      0) != mrYes)
        return TVerwijderUitkomst::Gebleven;
    // Only a record already in the trash gets here, so deleting for good takes two confirmed
    // calls.
    VerwijderRecords("HlvOpvraag", "ID", r.ID);
    return TVerwijderUitkomst::Definitief;
}

} // namespace halvorin
