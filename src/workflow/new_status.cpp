/*
 * Decides which statuses a return can get by hand and carries out the chosen one. The free
 * functions classify status codes and build the question; TNieuweStatus combines them with the
 * loaded return. Initialiseer must run first, since it loads the status object and derives the
 * offered codes from the current task. ZetStatus then asks its questions, calls Schrijf for the
 * database change, and lastly has the main form save, lock or unlock. Code 0 means that nothing is
 * chosen.
 */
#include "workflow/new_status.h"

#include "database/code_table_fills.h"
#include "database/data_module.h"
#include "database/return_info.h"
#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"
#include "workflow/status_services.h"

#include <algorithm>
#include <stdexcept>

namespace halvorin {

namespace {

bool In(std::initializer_list<std::int32_t> codes, std::int32_t code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}


} // namespace

std::string TaakTekstVanCode(std::int32_t taakCode)
{
    // The first match wins; a code that is not in the table gives an empty text.
    for (const TCodeOmsRec& taak : TaakCodeTabel())
        if (taak.Code == taakCode)
            return taak.Oms;
    return {};
}

const std::vector<std::int32_t>& AangebodenStatussen(int taakIndex, bool afronden)
{
    // Per task index: {completing, breaking off}.
    static const std::vector<std::int32_t> tabel[9][2] = {
        {{3000}, {3900, 9998}},
        {{3300}, {3000, 2900, 9998}},
        {{4100}, {4000, 4200, 3900, 9998}},
        {{5000, 5100, 5200}, {5300, 3900, 9998}},
        {{6150, 6200, 6400, 6500, 6600, 7000, 8000, 9999}, {6350, 3900, 9998}},
        {{7000, 7100, 7200, 7300, 7400, 8000, 9999}, {3900}},
        {{8000, 8100, 8200, 8300, 8400, 9999}, {3900, 7000}},
        {{9000, 9050, 9100, 9200, 9210, 9220, 9230, 9500, 9510, 9520, 9530, 9540, 9550, 9560, 9570, 9999},
         {3900, 8000}},
        {{7000, 8000}, {6350, 3900, 2900}},
    };
    // The function returns a reference, so the empty answer also has to be an object that outlives
    // the call.
    static const std::vector<std::int32_t> geen;
    // The upper bound belongs to the nine rows above and must change along with them. As an
    // example of the lookup, index 1 gives 3300 for completing, and 3000, 2900 and 9998 for
    // breaking off.
    if (taakIndex < 0 || taakIndex > 8)
        return geen;
    return tabel[taakIndex][afronden ? 0 : 1];
}

bool IsOntgrendelStatus(std::int32_t code)
{
    return In({2900, 3900, 4200, 5300}, code);
}

bool BiedtVergrendelen(std::int32_t code)
{
    return In({3300, 4100, 5000, 5100, 5200, 6100, 6150, 6200, 6400, 6500, 6600, 9998, 9999}, code);
}

bool IsZonderBevestiging(std::int32_t code)
{
    // Of the codes that offer locking, 6100, 6200 and 9998 are absent here and so still ask. For
    // the others a ticked lock is carried out without a question announcing it.
    return In({3300, 4100, 5000, 5100, 5200, 6150, 6400, 6500, 6600, 9999}, code);
}

bool IsNormaalAutomatisch(std::int32_t code)
{
    return In({1000, 2000, 2050, 2100, 3000, 4000, 6000, 6100, 6200, 6300}, code);
}

bool ZetDatumVerzonden(std::int32_t code)
{
    // Shares no code with WistDatumVerzonden. Schrijf tests this group first, so a code in both
    // would set the date and not clear it.
    return In({6150, 6200, 6400, 6500, 6600}, code);
}

bool WistDatumVerzonden(std::int32_t code)
{
    return In({2900, 6300, 6350, 3900}, code);
}

std::string MediumNaStatus(std::int32_t code, const std::string& huidig)
{
    switch (code) {
    case 6150:
        // Only a single letter out of d, e, n, v and w survives; an empty, longer or other value
        // becomes "i". The size test comes first because it also protects huidig[0].
        return huidig.size() == 1 && std::string("denvw").find(huidig[0]) != std::string::npos ? huidig : "i";
    case 6200:
        // Here "n" is the one value that is kept; "d", for example, becomes "e".
        return huidig == "n" ? huidig : "e";
    case 6400:
        return "p";
    case 6500:
        return "g";
    case 6600:
        return "z";
    default:
        return huidig;
    }
}

bool DatumBuitenMarge(const std::string& datum, const std::string& vandaag)
{
    const std::int32_t dag = DatumTekstNaarDagnummer(datum);
    const std::int32_t nu = DatumTekstNaarDagnummer(vandaag);
    if (dag == 0 || nu == 0)
        return false;
    // Both limits still count as within the margin: with 22 March as today, 1 March and 25 March
    // pass, and the last day of February and 26 March do not.
    return dag < nu - 21 || dag > nu + 3;
}

std::string BevestigingsVraag(std::int32_t code, const std::string& omschrijving, bool alleenLezen,
                              bool vergrendelen)
{
    // Checked before the silent return below, so this code raises whatever groups it is in.
    if (code == 999)
        throw std::runtime_error("Status geen kan niet worden gezet");
    // No code is in both groups now. The second test makes sure that a code added to both would
    // still ask before unlocking.
    if (IsZonderBevestiging(code) && !IsOntgrendelStatus(code))
        return {};
    std::string extra;
    if (IsNormaalAutomatisch(code))
        extra += "\r\nDeze status wordt normaliter automatisch gezet.";
    if (IsOntgrendelStatus(code) && alleenLezen)
        extra += "\r\nDe aangifte wordt ontgrendeld";
    if (vergrendelen)
        extra += "\r\nDe aangifte wordt vergrendeld";
    return "De nieuwe status van de aangifte wordt: \r\n--- " + omschrijving + " ---" + "\r\n" + extra + "\r\n" +
           "Weet u zeker dat u deze status wilt zetten?";
}

// ---- TNieuweStatus ----

void TNieuweStatus::Initialiseer(std::int32_t aangifteID, bool afronden, const std::string& vandaag)
{
    vandaag_ = vandaag;
    status_.Sorteer = false;
    status_.VulstatusObject(aangifteID, 0);
    Datum = vandaag;
    TWerkstroomHoofdForm* hoofd = WerkstroomHoofdForm();
    GebruikerID = hoofd ? hoofd->GebruikerID() : 0;
    // Also covers a main form that gives user 0, not just a missing one.
    if (GebruikerID == 0 && GetHlvDataModule())
        GebruikerID = static_cast<std::int32_t>(GetHlvDataModule()->HuidigeGebruiker.ID);
    Opmerking.clear();
    // Needs the status object filled above, because the current task index selects the row.
    codes_ = AangebodenStatussen(status_.GetHuidigeTaakIndex(), afronden);
    // A position from an earlier list could point at a different status in the new one.
    Gekozen = -1;
    Vergrendelen = false;
}

std::vector<std::string> TNieuweStatus::Teksten() const
{
    std::vector<std::string> teksten;
    teksten.reserve(codes_.size());
    for (std::int32_t code : codes_)
        teksten.push_back(GetStatusOmschrijving(code));
    return teksten;
}

std::int32_t TNieuweStatus::GekozenCode() const
{
    // The negative test must precede the cast, which would turn -1 into a huge position.
    if (Gekozen < 0 || static_cast<std::size_t>(Gekozen) >= codes_.size())
        return 0;
    return codes_[static_cast<std::size_t>(Gekozen)];
}

std::string TNieuweStatus::NieuweStatusTekst() const
{
    const std::int32_t code = GekozenCode();
    return code == 0 ? std::string() : GetStatusOmschrijving(code);
}

std::string TNieuweStatus::VolgendeTaakTekst() const
{
    // The task is worked out for the chosen status, which is not stored yet at this point.
    const std::int32_t code = GekozenCode();
    return code == 0 ? std::string() : TaakTekstVanCode(GetHuidgeTaakCode(status_.GetAangifteID(), code));
}

bool TNieuweStatus::VergrendelenGetoond() const
{
    return BiedtVergrendelen(GekozenCode()) &&
           BekendeWerkstroomStand(status_.GetAangifteID()) == TSchrijfStand::Houdt;
}

bool TNieuweStatus::ZetStatus()
{
    const std::int32_t code = GekozenCode();
    if (code == 0) {
        MessageDialog("U heeft geen status geselecteerd", mtWarning, mbOKAlleen, 0);
        return false;
    }
    const std::int32_t aangifte = status_.GetAangifteID();
    // Tested before the questions, so the user does not answer them for a return that cannot be
    // written.
    if (!WerkstroomSchrijfMag(aangifte, "De status wordt niet gewijzigd."))
        return false;
    TWerkstroomHoofdForm* hoofd = WerkstroomHoofdForm();
    // A locked return's workflow may be written: the question says that it is unlocked, and it is after.
    const bool alleenLezen = BekendeWerkstroomStand(aangifte) != TSchrijfStand::Houdt;
    // A tick left from an earlier choice does not count if the status now chosen offers no
    // locking.
    const bool vergrendelen = VergrendelenGetoond() && Vergrendelen;
    // Covers the questions as well as the write: the exception for status 999 and a database error
    // both end in the same message, before the main form is touched.
    try {
        const std::string vraag = BevestigingsVraag(code, GetStatusOmschrijving(code), alleenLezen, vergrendelen);
        if (!vraag.empty() && MessageDialog(vraag, mtWarning, mbJaNee, 0) != mrYes)
            return false;
        if (code == 2900 &&
            MessageDialog(kMeldingOpnieuwAanmaken, mtInformation, mbOKAnnuleren, 0) != mrOk)
            return false;
        // Schrijf uses this just for the statuses that clear the date sent. For 3900 it becomes
        // true only if the year record is loaded, has a date sent and the user agrees.
        bool leegmaken = code != 3900;
        if (code == 3900) {
            const UitschatveldenRec& jaar = status_.Jaarrecord();
            leegmaken = status_.JaarrecordGeladen() && !jaar.AangifteVerzonden.empty() &&
                        MessageDialog("Wilt u de datum aangifte verzonden leegmaken?", mtConfirmation, mbJaNee,
                                      0) == mrYes;
        }
        Schrijf(code, leegmaken);
    } catch (const std::exception& e) {
        MessageDialog(std::string("Fout bij zetten status:\r\n") + e.what(), mtError, mbOKAlleen, 0);
        return false;
    }
    // Only after the commit: the open return follows the new status.
    if (hoofd) {
        if (code == 2900) {
            hoofd->Opslaan();
            hoofd->MarkeerStatusBezig();
        }
        // A return taken out by another user is never unlocked here.
        const TSchrijfStand stand = BekendeWerkstroomStand(aangifte);
        // Uses the state read after the commit and after any save above, not the one from before
        // the questions.
        if (vergrendelen && stand == TSchrijfStand::Houdt)
            hoofd->Vergrendel();
        if (IsOntgrendelStatus(code) && stand != TSchrijfStand::Houdt && stand != TSchrijfStand::Uitgenomen)
            hoofd->Ontgrendel();
    }
    return true;
}

void TNieuweStatus::Schrijf(std::int32_t code, bool datumLeegmaken)
{
    const THlvAangifteInfoRec& info = status_.AangifteInfo();
    // Read before the transaction; without a loaded year record the medium counts as empty, so
    // 6150 then gives "i".
    const std::string huidigMedium = status_.JaarrecordGeladen() ? status_.Jaarrecord().AangifteMedium : "";
    THlvDataModule* m = GetHlvDataModule();
    // Raised before a transaction is opened, so there is nothing to roll back; ZetStatus shows the
    // text.
    if (!m)
        throw std::runtime_error("Er is geen verbinding met de database");
    m->BeginTransaction();
    try {
        if (ZetDatumVerzonden(code))
            // The year row gets today's date; the status line below carries the dialog's date.
            RoepZetAangifteMediumDatum(info.KlantID, info.Jaar, vandaag_, info.BelastingMiddel,
                                       MediumNaStatus(code, huidigMedium));
        else if (WistDatumVerzonden(code) && datumLeegmaken)
            RoepZetAangifteMediumDatum(info.KlantID, info.Jaar, "", info.BelastingMiddel, huidigMedium);
        AddStatusregel(info.ID, code, Datum, GebruikerID, Trim(Opmerking));
    } catch (...) {
        // Undoes the year row if the status line fails, then passes the exception on so that
        // ZetStatus can show the reason and skip the locking steps.
        m->RollbackTransaction();
        throw;
    }
    m->EndTransaction();
}

} // namespace halvorin
