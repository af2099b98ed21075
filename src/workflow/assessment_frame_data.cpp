/*
 * Keeps the state behind one assessment frame and moves it between database, entry cells and
 * totals. LaadAanslag and LaadEKA fill the received record and set year, kind and date from it;
 * LaadAanslag also has Vul_AanslagRec_CALC look up the computed counterpart. BerekenTotalen then
 * brings the number cell and both totals up to date, and SlaEKAOpInHlvAanslagen stores the
 * received side. The steps share KlantID, Jaar and the private kind, so these must be set before a
 * lookup or a store.
 */
#include "workflow/assessment_frame_data.h"

#include "database/data_module.h"
#include "database/workflow_row_fields.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "workflow/assessment_codes.h"
#include "workflow/eka_orders.h"

#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

bool IsCalc(const std::string& code)
{
    return GelijkZonderHoofdletters(code, "CALC");
}

std::string DatumTekstOfLeeg(double datum)
{
    // Dates are numbers of days, so anything under 0.1 is treated as no date and not as a day near
    // the zero point.
    return std::fabs(datum) < 0.1 ? std::string() : DatumNaarTekst(datum);
}

} // namespace

TAanslagTotalen BerekendeTotalen(const THlvAanslagRec& c)
{
    TAanslagTotalen t;
    // The cast on the first term makes each addition run in long double. Box 1 is taken from the
    // Ext fields, boxes 2 and 3 from their own.
    t.SubTotaal = static_cast<long double>(c.Belasting2) + c.BelastingExt + c.Belasting3;
    t.BelastbaarTotaal = static_cast<long double>(c.Belastbaar2) + c.BelastbaarBedragExt + c.Belastbaar3;
    t.TeBetalen = t.SubTotaal - c.HeffingsKortingen - c.Betaald;
    return t;
}

TAanslagTotalen OntvangenTotalen(const THlvAanslagRec& a)
{
    TAanslagTotalen t = BerekendeTotalen(a);
    // Replaces the computed figure. With a subtotal of 1000, credits 300, paid 400, interest 20
    // and other charges 50, the received side has 370 to pay where the computed formula gives 300.
    t.TeBetalen = a.HeffingsRente + t.SubTotaal + a.Boetes - a.HeffingsKortingen - a.Betaald;
    return t;
}

bool IsIBSoort(std::int32_t soort)
{
    return soort == 110 || soort == 125;
}

bool CalcNotitieBijSoort(std::int32_t soort)
{
    switch (soort) {
    case 110: case 125: case 140: case 150: case 170: case 180: case 190: case 200: case 210:
        return true;
    default:
        return false;
    }
}

bool OmschrijvingLijstBijSoort(std::int32_t soort)
{
    return soort != 300 && soort != 400;
}

void TAanslagFrameGegevens::Gewijzigd() const
{
    // The hook is optional, and calling an empty std::function would throw.
    if (TekstenGewijzigd)
        TekstenGewijzigd();
}

void TAanslagFrameGegevens::SetSoortBelasting(std::int32_t soort)
{
    if (soort < 100)
        throw std::runtime_error("SetSoortBelasting: Value <= bs_NIET");
    // The kind and the IB flag change only here, together; AanslagIngevuld relies on the flag
    // matching the kind.
    soort_ = soort;
    isIB_ = IsIBSoort(soort);
    Gewijzigd();
}

void TAanslagFrameGegevens::SetJaar(std::int32_t jaar)
{
    if (jaar == Jaar)
        return;
    Jaar = jaar;
    Gewijzigd();
}

void TAanslagFrameGegevens::SetAanslagDatum(double datum)
{
    // Inside the class Nu is the member hook, which hides the free function of that name; hence
    // the qualified call when no hook is installed.
    if (std::fabs(datum) < 1e-8)
        datum = Nu ? Nu() : halvorin::Nu();
    AanslagDatumTekst = DatumNaarTekst(datum);
}

double TAanslagFrameGegevens::GetAanslagDatum() const
{
    if (TrimSpaties(AanslagDatumTekst).empty())
        return Nu ? Nu() : halvorin::Nu();
    return TekstNaarDatumTijd(AanslagDatumTekst, "");
}

bool TAanslagFrameGegevens::LaadAanslag(std::int32_t id)
{
    // Everything is cleared before the row is read, so a failed load shows no remains of the
    // previous assessment. KlantID, Jaar and the kind do keep their old values then.
    AanslagRec = THlvAanslagRec{};
    CalcRec = THlvAanslagRec{};
    AanslagDatumTekst.clear();
    CalcDatumTekst.clear();
    CalcGevonden = false;
    EkaGevonden = false;
    THlvAanslagRec rij;
    if (!GetAanslag(id, rij))
        return false;
    if (rij.BelastingSoort <= 99) {
        MessageDialog("Belastingsoort niet opgegeven, is gewijzigd naar IB!", mtWarning, mbOKAlleen, 0);
        rij.BelastingSoort = 110;
    }
    // Year, kind, client and date must all be in place before Vul_AanslagRec_CALC, which reads
    // them from the members and not from the row.
    SetJaar(rij.Jaar);
    SetSoortBelasting(rij.BelastingSoort);
    KlantID = rij.KlantID;
    SetAanslagDatum(rij.Datum);
    if (!IsCalc(rij.AanslagCode)) {
        AanslagRec = rij;
        Vul_AanslagRec_CALC();
        AlleenBerekend = false;
    } else {
        CalcRec = rij;
        CalcGevonden = true;
        CalcDatumTekst = DatumTekstOfLeeg(rij.Datum);
    }
    Gewijzigd();
    return true;
}

bool TAanslagFrameGegevens::LaadEKA(std::int32_t ekaID)
{
    EkaID = ekaID;
    AanslagRec = THlvAanslagRec{};
    EkaGevonden = false;
    if (ekaID != 0) {
        if (GetAanslagBijEka(ekaID, AanslagRec)) {
            EkaGevonden = true;
        } else {
            THlvEKARec eka;
            if (GetEKA(ekaID, eka, nullptr)) {
                VulAanslagUitEKA(eka, AanslagRec);
                EkaGevonden = true;
            }
        }
    }
    if (!EkaGevonden)
        return false;
    SetJaar(AanslagRec.Jaar);
    SetSoortBelasting(AanslagRec.BelastingSoort);
    SetAanslagDatum(AanslagRec.Datum);
    AlleenBerekend = false;
    Gewijzigd();
    return true;
}

void TAanslagFrameGegevens::Vul_AanslagRec_CALC()
{
    if (soort_ < 100)
        throw std::runtime_error("Vul_AanslagRec_CALC: SoortBelasting <= bs_NIET");
    CalcDatumTekst.clear();
    CalcGevonden = false;
    // A provisional assessment of after the sending of the definitive return compares with the definitive kind.
    if ((soort_ == 125 || soort_ == 190 || soort_ == 210) && DefAangifteAlGedaan(KlantID, Jaar, GetAanslagDatum()))
        SetSoortBelasting(BasisAangifteSoort(soort_));
    // The kind is read again here because the step above may have changed it, for instance from
    // 125 to 110; the frame then keeps the definitive kind.
    if (GetCalcAanslag(KlantID, Jaar, static_cast<std::int16_t>(soort_), CalcRec)) {
        CalcGevonden = true;
        CalcDatumTekst = DatumTekstOfLeeg(CalcRec.Datum);
    }
}

void TAanslagFrameGegevens::VolgAanslagnummer()
{
    // The cell is compared with the display form of the number last shown. A difference means that
    // text was entered, and the text then wins over the record. Without a difference the record's
    // number wins, so a freshly loaded number reaches the cell. A second call in a row changes
    // nothing.
    if (AanslagnummerTekst != AanslagnummerOpmaak(getoondNummer_))
        AanslagRec.Aanslagnummer = AanslagnummerOpgeslagen(AanslagnummerTekst);
    getoondNummer_ = AanslagRec.Aanslagnummer;
    AanslagnummerTekst = AanslagnummerOpmaak(getoondNummer_);
}

void TAanslagFrameGegevens::BerekenTotalen()
{
    VolgAanslagnummer();
    if (soort_ == 0)
        return;
    Berekend = BerekendeTotalen(CalcRec);
    Ontvangen = OntvangenTotalen(AanslagRec);
}

bool TAanslagFrameGegevens::AanslagIngevuld() const
{
    const THlvAanslagRec& a = AanslagRec;
    // A stored row or a computed counterpart is enough by itself; the amounts matter only for a
    // new assessment without one.
    if (a.ID != 0 || CalcGevonden)
        return true;
    if (std::fabs(a.BelastbaarBedragExt) > 0.00000001L || std::fabs(a.BelastingExt) > 0.00000001L)
        return true;
    // Boxes 2 and 3 and the credits count only for kinds 110 and 125; for other kinds, values
    // there do not make the assessment worth storing.
    if (isIB_ && (a.Belastbaar2 != 0 || a.Belasting2 != 0 || a.Belastbaar3 != 0 || a.Belasting3 != 0 ||
                  a.HeffingsKortingen != 0))
        return true;
    if (a.Betaald != 0 || a.HeffingsRente != 0 || a.Boetes != 0)
        return true;
    return !TrimSpaties(a.Toelichting).empty();
}

bool TAanslagFrameGegevens::SlaEKAOpInHlvAanslagen(std::int32_t status)
{
    if (AlleenBerekend)
        return false;
    if (soort_ < 100)
        throw std::runtime_error("SlaEKAOpInHlvAanslagen: SoortBelasting <= bs_NIET");
    // Done before the copy is made, so a typed number survives a failed store, while the date,
    // client, kind and link set below are undone.
    VolgAanslagnummer();
    const THlvAanslagRec vorig = AanslagRec;
    THlvAanslagRec& a = AanslagRec;
    a.Datum = GetAanslagDatum();
    if (a.ID == 0) {
        a.BelastingSoort = soort_;
        if (!AanslagIngevuld()) {
            a = vorig;
            return false;
        }
        a.Nieuw = true;
        a.KlantID = KlantID;
        a.Jaar = Jaar;
        // Must follow the three assignments above: the search uses the client, year and kind of
        // the record.
        a.AangifteID = BepaalAangifteID(a);
    }
    // The workflow lines and the assessment row go together: a failure in either leaves both unchanged.
    THlvDataModule& m = werkstroomvelden::Module();
    m.BeginTransaction();
    try {
        BijwerkenEkaStatusInAangifte(a, status);
        // This failure arrives as a flag and not as an exception, so the catch below would not
        // notice it and the row would still be written.
        if (m.RollbackGevraagd) {
            // The workflow step failed and has reported it; the row is not stored without its workflow.
            m.EndTransaction();
            a = vorig;
            return false;
        }
        a.Flag = 1;
        a.WijktAf = status;
        BergAanslag(a);
    } catch (...) {
        // The record in memory is put back along with the database, and the exception goes on to
        // the caller.
        m.RollbackTransaction();
        a = vorig;
        throw;
    }
    m.EndTransaction();
    return true;
}

} // namespace halvorin
