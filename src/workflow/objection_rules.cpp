/*
 * Derives what follows from a return's four stages (workflow status, assessment statuses, usable
 * control groups, dates) and saves the result. Most free functions calculate from one stage
 * record; ZetAanslagStatus also writes to the database. The stage set compares its edited records
 * with the loaded ones to find what changed, so LeesStadia has to be followed by KopieerStadia
 * before that comparison means anything. Opslaan ties it together: it completes the dates, then
 * takes the stages in rising order, because a decided stage can fill in a later one, and stores
 * the task and the changed stages last.
 */
#include "workflow/objection_rules.h"

#include "database/after_transaction.h"
#include "database/assessments.h"
#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/sql_statements.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "returnmodel/code_tables.h"
#include "workflow/eka_alert.h"

#include <stdexcept>
#include <tuple>

namespace halvorin {

namespace {

// Ties references to the fields that count as a change. A field that is not listed here goes
// unnoticed by StadiumGewijzigd, so an edit to that field alone would not be stored.
auto Velden(const THlvBezwaarRec& r)
{
    return std::tie(r.AangifteID, r.BezwBerpCode, r.BezwaarStatus, r.GebruikerID, r.AanslagID, r.AanslagUitsprID,
                    r.Dagtekening, r.DatumProForma, r.IndienenVoor, r.DatumIngediend, r.UitspraakVoor,
                    r.DatumUitspraak, r.ResultaatCode, r.ProFormaBezwaarID, r.BezwaarschriftID, r.UitspraakID,
                    r.Notitie);
}

// The stage letter as stored: only its first character counts.
char Letter(const THlvBezwaarRec& r)
{
    return r.BezwaarStatus.empty() ? '\0' : r.BezwaarStatus[0];
}

// A date shifted by days; an empty date stays empty.
std::string Plus(const std::string& datum, int dagen)
{
    return datum.empty() ? std::string() : DatumPlusDagen(dagen, datum);
}

// Code 60 and any unknown code give column 0.
int Index(std::int32_t code)
{
    return code == 70 ? 1 : code == 80 ? 2 : code == 90 ? 3 : 0;
}

// The codes of a state row for the stages 60, 70, 80, 90.
std::int32_t Kolom(std::int32_t code, std::array<std::int32_t, 4> rij)
{
    return rij[static_cast<std::size_t>(Index(code))];
}

// Within a group the stored status wins: a stored 25 is not replaced by 20. Codes outside both
// groups match only themselves, so going from 9 to 10 is a change.
bool ZelfdeGroep(std::int32_t a, std::int32_t b)
{
    const auto beoordelen = [](std::int32_t s) { return s == 1 || s == 3 || s == 5; };
    const auto klaar = [](std::int32_t s) { return s == 20 || s == 25 || s == 999; };
    return a == b || (beoordelen(a) && beoordelen(b)) || (klaar(a) && klaar(b));
}

} // namespace

std::int32_t StadiumCode(int index)
{
    return TBezwaarBeroep2bbCode(index);
}

// The furthest date that is filled decides: decision, then filing, then pro forma. A stage 70 with
// letter 'j', a filing date and no decision takes the second column of its row, 9520, and is
// planned on the date the decision is expected. Letters without a case, and an empty one, keep
// kGeenStadiumStatus, for which Opslaan adds no status line.
TStadiumStatus BepaalStadiumStatus(const THlvBezwaarRec& rec, const std::string& vandaag, std::int32_t dagenTermijn)
{
    TStadiumStatus s;
    const std::int32_t c = rec.BezwBerpCode;
    switch (Letter(rec)) {
    case 'j':
        if (!rec.DatumUitspraak.empty()) {
            s.StatusDatum = rec.DatumUitspraak;
            switch (rec.ResultaatCode) {
            case 1:
                s.Code = Kolom(c, {9210, 9540, 9640, 9740});
                break;
            case 2:
                s.Code = Kolom(c, {9220, 9550, 9650, 9750});
                break;
            case 3:
                s.Code = Kolom(c, {9230, 9560, 9660, 9730});
                break;
            case 4:
                s.Code = Kolom(c, {9200, 9570, 9630, 9730});
                break;
            default:
                s.Code = Kolom(c, {9200, 9530, 9630, 9730});
                // Only a decision without a result from 1 to 4 still gets a planning date. With a
                // term of 10 days it falls 42 - 20 = 22 days after the decision.
                s.PlanningsDatum = Plus(rec.DatumUitspraak, 42 - 2 * dagenTermijn);
                break;
            }
        } else if (!rec.DatumIngediend.empty()) {
            s.Code = Kolom(c, {9100, 9520, 9620, 9720});
            s.StatusDatum = rec.DatumIngediend;
            s.PlanningsDatum = rec.UitspraakVoor;
        } else if (!rec.DatumProForma.empty()) {
            s.Code = Kolom(c, {9050, 9510, 9610, 9710});
            s.StatusDatum = rec.DatumProForma;
            // Planned the alert term ahead of the filing deadline; without a deadline the planning
            // date stays empty.
            s.PlanningsDatum = Plus(rec.IndienenVoor, -dagenTermijn);
        } else {
            s.Code = Kolom(c, {9000, 9500, 9600, 9700});
            s.StatusDatum = vandaag;
            s.PlanningsDatum = Plus(rec.IndienenVoor, -dagenTermijn);
        }
        break;
    case 'i':
        s.Code = Kolom(c, {9290, 9590, 9690, 9790});
        s.StatusDatum = vandaag;
        break;
    case 'o':
        // For the other stages this letter implies no status, so the code stays at
        // kGeenStadiumStatus.
        if (c == 60) {
            s.Code = 9230;
            s.StatusDatum = vandaag;
            s.PlanningsDatum = Plus(rec.IndienenVoor, -dagenTermijn);
        }
        break;
    default:
        break;
    }
    return s;
}

// Needs the assessment date (Dagtekening); without it the assessment is left alone. With letter
// 'j' the status follows the progress: 7 with no dates, 9 once the pro forma date is filled, 10
// once filed, and after the decision a code chosen by the result.
std::int32_t AanslagStatusVanStadium(const THlvBezwaarRec& rec)
{
    if (rec.Dagtekening.empty())
        return 0;
    switch (Letter(rec)) {
    case 'n':
    case 'i':
        return 20;
    case 'o':
        return 0;
    case 'j':
        if (!rec.DatumUitspraak.empty()) {
            switch (rec.ResultaatCode) {
            case -1:
            case 0:
                return 15;
            case 1:
                return 20;
            case 2:
                return 25;
            case 3:
            case 4:
                return 17;
            default:
                return 10;
            }
        }
        if (!rec.DatumIngediend.empty())
            return 10;
        if (!rec.DatumProForma.empty())
            return 9;
        return 7;
    case '\0':
        return 1;
    default:
        return 0;
    }
}

// Results 3 and 4 give 0 here. When VolgendStadium carries such a stage on, the decision's
// assessment can become the disputed one of the next stage, which then determines its status.
std::int32_t UitspraakStatusVanStadium(const THlvBezwaarRec& rec)
{
    if (rec.DatumUitspraak.empty() || Letter(rec) == 'o')
        return 0;
    if (rec.ResultaatCode <= 0 || Letter(rec) != 'j')
        return 1;
    if (rec.ResultaatCode == 1 || rec.ResultaatCode == 2)
        return 20;
    return 0;
}

// Each flag includes the one before it, so clearing an early field closes all later groups. With
// an assessment date and letter 'i', for example, GaanIn and Deadline are true and the other three
// false.
TStadiumGroepen BepaalStadiumGroepen(const THlvBezwaarRec& rec)
{
    TStadiumGroepen g;
    const char l = Letter(rec);
    g.GaanIn = !rec.Dagtekening.empty();
    g.Deadline = g.GaanIn && l != 'n' && l != 'o';
    g.Indienen = g.Deadline && l == 'j';
    g.Uitspraak = g.Indienen && !rec.DatumIngediend.empty();
    g.Resultaat = g.Uitspraak && !rec.DatumUitspraak.empty();
    return g;
}

// Can write to two tables one after the other without a transaction of its own, so a caller that
// needs both or neither must open one, as Opslaan does.
bool ZetAanslagStatus(std::int32_t aanslagID, std::int32_t code)
{
    if (code == 0)
        return false;
    THlvAanslagRec a;
    if (!GetAanslag(aanslagID, a) || ZelfdeGroep(a.WijktAf, code))
        return false;
    // The update routine answers -1 instead of raising; a save must not take a failed write for a success.
    const auto werkBij = [](const char* tabel, const char* kolom, std::int32_t waarde, std::int32_t id) {
        if (UpdateTabelInt(tabel, kolom, waarde, "ID = " + std::to_string(id)) < 0)
            GooiLaatsteFout();
    };
    werkBij("HlvAanslagen", "WijktAf", code, aanslagID);
    if (a.EkaID != 0)
        werkBij("HlvEKA", "Status", code, a.EkaID);
    return true;
}

// ---- The stage set ----

TBezwaarStadia::TBezwaarStadia()
{
    // Both copies start out equal, so a new set does not count as changed.
    for (int i = 0; i < 4; ++i) {
        Bewerkt[i].BezwBerpCode = StadiumCode(i);
        Geladen[i] = Bewerkt[i];
        AanslagLabel[i] = kGeenAanslagGekozen;
        UitspraakLabel[i] = kGeenAanslagGekozen;
    }
}

// Fills only the edited records. The loaded copies, the labels and Klaar are not touched here.
void TBezwaarStadia::LeesStadia(std::int32_t aangifteID)
{
    StandaardGebruiker = BepaalVerantwoordelijkeGebruiker(aangifteID, kBezwaarTaak);
    DagenTermijn = GetDagenTermijn();
    for (int i = 0; i < 4; ++i) {
        const std::int32_t code = StadiumCode(i);
        THlvBezwaarRec& r = Bewerkt[i];
        if (!GetBezwaar(aangifteID, static_cast<std::uint8_t>(code), r)) {
            // Replacing the whole record keeps values of a previously read return out of this
            // stage.
            r = THlvBezwaarRec{};
            r.AangifteID = aangifteID;
            r.BezwBerpCode = code;
            // Stands for "no result yet"; the status rules treat it like 0, not like one of the
            // results 1 to 4.
            r.ResultaatCode = -1;
        }
    }
}

void TBezwaarStadia::KopieerStadia()
{
    Geladen = Bewerkt;
}

bool TBezwaarStadia::StadiumGewijzigd(int i) const
{
    return Velden(Bewerkt[i]) != Velden(Geladen[i]);
}

bool TBezwaarStadia::IsGewijzigd() const
{
    for (int i = 0; i < 4; ++i)
        if (StadiumGewijzigd(i))
            return true;
    return false;
}

// Stores only the stage records: no status lines, task or assessment statuses, and no transaction
// of its own. If storing throws, the loaded copies are not renewed and the stages still count as
// changed.
void TBezwaarStadia::BergGewijzigdeStadia()
{
    for (int i = 0; i < 4; ++i)
        if (StadiumGewijzigd(i))
            BergBezwaar(Bewerkt[i]);
    KopieerStadia();
}

// On failure datum is not set; both callers then return before they use it, so the stage's dates
// stay as they were.
bool TBezwaarStadia::Koppel(std::int32_t aanslagID, std::int32_t& veld, std::string& label, double& datum)
{
    THlvAanslagRec a;
    if (!GetAanslag(aanslagID, a)) {
        label = kGeenAanslagGekozen;
        veld = 0;
        return false;
    }
    label = AanslagnummerOpmaak(a.Aanslagnummer);
    veld = aanslagID;
    datum = a.Datum;
    return true;
}

void TBezwaarStadia::KiesAanslag(std::int32_t aanslagID, int i)
{
    THlvBezwaarRec& r = Bewerkt[i];
    double datum = 0;
    if (!Koppel(aanslagID, r.AanslagID, AanslagLabel[i], datum))
        return;
    // An assessment without a date leaves the dates as they are.
    if ((i == 0 || r.Dagtekening.empty()) && datum >= 1) {
        // In the first stage the chosen assessment always sets the date and the deadline; a later
        // stage keeps a date it already has, such as the decision date carried over from the stage
        // before. An assessment of "01032021" gives a deadline 42 days later, "12042021".
        r.Dagtekening = DatumNaarTekst(datum);
        r.IndienenVoor = Plus(r.Dagtekening, 42);
    }
}

void TBezwaarStadia::KiesUitspraak(std::int32_t aanslagID, int i)
{
    THlvBezwaarRec& r = Bewerkt[i];
    double datum = 0;
    if (!Koppel(aanslagID, r.AanslagUitsprID, UitspraakLabel[i], datum))
        return;
    if ((i == 0 || r.DatumUitspraak.empty()) && datum >= 1)
        r.DatumUitspraak = DatumNaarTekst(datum);
}

// Fills only what is empty and only in stages with letter 'j', so values entered by hand survive
// and repeated calls change nothing more.
void TBezwaarStadia::PasDatumsAan()
{
    if (!Klaar)
        return;
    for (int i = 0; i < 4; ++i) {
        THlvBezwaarRec& r = Bewerkt[i];
        if (Letter(r) != 'j')
            continue;
        if (r.GebruikerID == 0)
            r.GebruikerID = StandaardGebruiker;
        if (r.IndienenVoor.empty() && !r.Dagtekening.empty())
            r.IndienenVoor = Plus(r.Dagtekening, 42);
        // Only the first stage gets an expected decision date, 12 weeks after the assessment date
        // and not before a filing date is known.
        if (i == 0 && r.UitspraakVoor.empty() && !r.Dagtekening.empty() && !r.DatumIngediend.empty())
            r.UitspraakVoor = DatumPlusWeken(12, r.Dagtekening);
    }
}

void TBezwaarStadia::VolgendStadium(int i)
{
    THlvBezwaarRec& r = Bewerkt[i];
    // The first stage is skipped, so its assessment moves to the second one, unless that already
    // has its own. The link must be copied before it is cleared.
    if (i == 0 && Letter(r) == 'o' && Bewerkt[1].AanslagID == 0) {
        KiesAanslag(r.AanslagID, 1);
        r.AanslagID = 0;
        AanslagLabel[0] = kGeenAanslagGekozen;
    }
    if (Letter(r) != 'j' || r.DatumUitspraak.empty())
        return;
    // Result 3 leads to the next stage and result 4 leads from index 1 straight to index 3,
    // passing over index 2. Any other combination, such as result 3 in the last stage, carries
    // nothing on.
    int volgende = -1;
    if (r.ResultaatCode == 3 && i < 3)
        volgende = i + 1;
    else if (r.ResultaatCode == 4 && i == 1)
        volgende = 3;
    if (volgende < 0)
        return;
    THlvBezwaarRec& v = Bewerkt[volgende];
    // Must come before KiesAanslag, which would otherwise fill the empty date from the assessment
    // and set a deadline from that.
    if (v.Dagtekening.empty())
        v.Dagtekening = r.DatumUitspraak;
    if (v.AanslagID == 0)
        KiesAanslag(r.AanslagUitsprID, volgende);
    // Only a stage without a choice is opened; an "n" or another earlier choice is kept.
    if (v.BezwaarStatus.empty())
        v.BezwaarStatus = "j";
}

void TBezwaarStadia::WerkAanslagStatusBij(int i)
{
    const THlvBezwaarRec& r = Bewerkt[i];
    if (Letter(r) == 'o')
        return;
    ZetAanslagStatus(r.AanslagID, AanslagStatusVanStadium(r));
    ZetAanslagStatus(r.AanslagUitsprID, UitspraakStatusVanStadium(r));
}

void TBezwaarStadia::Opslaan(const std::string& vandaag)
{
    // Runs before the comparison, so a date or employee filled in here can by itself make a stage
    // changed.
    PasDatumsAan();
    THlvDataModule& m = HuidigeModule();
    // Without changes no status line or task is written; only the assessment statuses are brought
    // in line again.
    if (!IsGewijzigd()) {
        // An assessment and its EKA change together or not at all.
        m.BeginTransaction();
        try {
            for (int i = 0; i < 4; ++i)
                WerkAanslagStatusBij(i);
        } catch (...) {
            m.RollbackTransaction();
            throw;
        }
        m.EndTransaction();
        return;
    }
    const std::int32_t aangifte = AangifteInfoRec.ID;
    THlvTaakRec taak;
    if (!GetTaak(aangifte, kBezwaarTaak, taak)) {
        taak = THlvTaakRec{};
        taak.AangifteID = aangifte;
        taak.TaakCode = kBezwaarTaak;
    }
    // Rebuilt from the stages below: if none has letter 'j', the task is stored outside the
    // workflow and without a planning date.
    taak.InWorkFlow = false;
    taak.PlanningsDatum.clear();

    m.BeginTransaction();
    try {
        std::int32_t laatsteStatus = 0;
        for (int i = 0; i < 4; ++i) {
            // Comes first, because it can change this stage and fill a later one, which the loop
            // then handles with the new values.
            VolgendStadium(i);
            const THlvBezwaarRec& r = Bewerkt[i];
            const TStadiumStatus oud = BepaalStadiumStatus(Geladen[i], vandaag, DagenTermijn);
            const TStadiumStatus nieuw = BepaalStadiumStatus(r, vandaag, DagenTermijn);
            // Only the codes are compared, so a date that moves without changing the status adds
            // no line.
            if (oud.Code != nieuw.Code && nieuw.Code != kGeenStadiumStatus) {
                if (Letter(r) == 'j') {
                    const std::int32_t huidig = AangifteInfoRec.HuidigeTaakCode;
                    if (huidig == 700 || huidig == 800)
                        AddStatusregel(aangifte, huidig == 700 ? 7400 : 8400, vandaag, 0, "");
                }
                taak.StatusID = AddStatusregel(aangifte, nieuw.Code, nieuw.StatusDatum, 0, r.Notitie.substr(0, 255));
                laatsteStatus = nieuw.Code;
                // The line moved the return's current task: a later stage of this save is no first line.
                AangifteInfoRec.HuidigeTaakCode = GetHuidigeTaakCodeVanAangifte(aangifte);
            }
            WerkAanslagStatusBij(i);
            if (Letter(r) == 'j') {
                taak.InWorkFlow = true;
                // The earliest planning date wins and brings its employee along: after "10042021",
                // a stage planned on "01042021" takes over both, provided it has an employee.
                if (taak.PlanningsDatum.empty() ||
                    (!nieuw.PlanningsDatum.empty() && DatumTekstEerder(nieuw.PlanningsDatum, taak.PlanningsDatum))) {
                    taak.PlanningsDatum = nieuw.PlanningsDatum;
                    if (r.GebruikerID != 0)
                        taak.ToegewezenAanID = r.GebruikerID;
                }
                if (taak.ToegewezenAanID == 0)
                    taak.ToegewezenAanID = r.GebruikerID;
            }
        }
        BergTaak(taak);
        if (laatsteStatus != 0)
            BijwerkenUitSchatVelden(laatsteStatus);
        // Compared again after the loop, so stages that VolgendStadium filled in are stored as
        // well.
        for (int i = 0; i < 4; ++i)
            if (StadiumGewijzigd(i))
                BergBezwaar(Bewerkt[i]);
    } catch (...) {
        // This undoes the database work only. The edited stages keep what was filled in, and
        // because KopieerStadia is not reached they still differ from the loaded ones.
        m.RollbackTransaction();
        throw;
    }
    m.EndTransaction();
    // Only a committed save makes the edited stages the stored state.
    KopieerStadia();
}

// Does nothing for other periods and tax kinds than the ones tested here, or when the client has
// no row for the year. Errors raised inside the try do not reach Opslaan, so they do not roll back
// its save.
void TBezwaarStadia::BijwerkenUitSchatVelden(std::int32_t status)
{
    const THlvAangifteInfoRec& info = AangifteInfoRec;
    if ((info.Periode != 40 && info.Periode != 41) || (info.BelastingMiddel != 1 && info.BelastingMiddel != 4))
        return;
    const char* tabel = info.BelastingMiddel == 4 && info.Periode == 41 ? kUitExtraJaar : kUitSchatVelden;
    THlvAdoQuery q(0);
    try {
        if (!SelectUitSchatVelden(q, info.KlantID, tabel, info.Jaar))
            return;
        q.Edit();
        // The dates come from the stages at index 0, 1 and 3; the filing date at index 2 is not
        // copied.
        ZetDatumVeld(q, "BezwaarIn", Bewerkt[0].DatumIngediend);
        ZetDatumVeld(q, "BeroepIn", Bewerkt[1].DatumIngediend);
        ZetDatumVeld(q, "InCassatie", Bewerkt[3].DatumIngediend);
        ZetIntVeld(q, "BezwaarStatus", status);
        q.Post();
    } catch (const std::exception& e) {
        // A failing Cancel is swallowed, so that the first error is the one reported.
        try {
            q.Cancel();
        } catch (...) {
        }
        // Shown once the save's transaction has ended.
        NaTransactie([melding = std::string("Fout bij bijwerken uitschatvelden: ") + e.what()] { FoutMelding(melding); });
    }
}

} // namespace halvorin
