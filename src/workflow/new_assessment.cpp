/*
 * Holds the state and rules for entering an assessment by hand, from the first filling to the
 * stored row. Initialiseer loads a record and must come first; CalcPagina then runs after each
 * change, moves the chosen entries into Rec, adjusts the declaration kind and recomposes the
 * number; Verder checks the result and stores it. The combo indexes and the codes in Rec describe
 * the same choices, so a change to one side has to reach the other.
 */
#include "workflow/new_assessment.h"

#include "database/lookups.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_codes.h"

#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

// The result is a position in the table passed in, so it may be used with that same table only.
// AanslagSoortKeuzes leaves entries out, and its positions can therefore differ from those in
// AanslagSoortTabel.
template <class Tabel, class Code>
std::int32_t IndexVan(const Tabel& tabel, const Code& code)
{
    for (std::size_t i = 0; i < tabel.size(); ++i)
        if (tabel[i].Code == code)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Must be tested before an index is cast to std::size_t, where -1 would become a huge position.
template <class Tabel>
bool Geldig(const Tabel& tabel, std::int32_t index)
{
    return index >= 0 && index < static_cast<std::int32_t>(tabel.size());
}

std::string TweeCijfersVan(std::int32_t n)
{
    return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// Answers false so that a check in Verder can warn and stop in one return statement.
bool Waarschuw(const char* tekst)
{
    MessageDialog(tekst, mtWarning, mbOKAlleen, 0);
    return false;
}

} // namespace

std::string AanslagnummerLetter(std::int32_t soort, const std::string& aanslagCode)
{
    if (soort == 300 && aanslagCode == "BSG")
        return "O";
    return AangifteSoortLetter(soort);
}

const std::vector<TAanslagSoortRec>& AanslagSoortKeuzes()
{
    // Built once, on the first call, so references to the list and positions in it stay valid
    // afterwards.
    static const std::vector<TAanslagSoortRec> keuzes = [] {
        std::vector<TAanslagSoortRec> uit;
        for (const TAanslagSoortRec& r : AanslagSoortTabel())
            if (!r.Code.empty())
                uit.push_back(r);
        return uit;
    }();
    return keuzes;
}

void TNieuweAanslag::Initialiseer(const THlvAanslagRec& rec)
{
    Rec = rec;
    Periode = 40;
    SubNummer = 0;
    if (Rec.KlantID == 0)
        throw std::runtime_error("Initialiseer: KlantID = 0");
    Rec.Nieuw = Rec.ID == 0;
    KlantNaam = GetKlantNaam(Rec.KlantID);
    // Dates are floating-point numbers; a value within 0.1 of zero counts as no date and leaves
    // the field empty.
    DatumTekst = std::fabs(Rec.Datum) < 0.1 ? std::string() : DatumNaarTekst(Rec.Datum);
    SoortIndex = IndexVan(AanslagSoortKeuzes(), Rec.AanslagCode);
    MiddelIndex = IndexVan(AangifteSoortTabel(), Rec.BelastingSoort);
    PeriodeIndex = IndexVan(PeriodeTabel(), Periode);
    // The nine digits come from an existing number if there is one, otherwise from the client's
    // number for this tax. They must be set before the number is composed below.
    if (!Rec.Aanslagnummer.empty()) {
        FiscaalNummerDeel = FiscaalNummerUitTekst(Rec.Aanslagnummer);
    } else {
        FiscaalNummerDeel = FiscaalNummerNegenCijfers(
            ZoekFiNummer(Rec.KlantID, AangifteSoortNaarBelastingMiddel(Rec.BelastingSoort)));
    }
    AanslagNummerTekst = StelAanslagnummerSamen();
}

bool TNieuweAanslag::PeriodeGevraagd() const
{
    return Rec.BelastingSoort == 300 || Rec.BelastingSoort == 310 || Rec.BelastingSoort == 400;
}

void TNieuweAanslag::KiesMiddel(std::int32_t soort)
{
    // Code and index change together, because CalcPagina reads the kind back from MiddelIndex and
    // would otherwise undo the switch.
    Rec.BelastingSoort = soort;
    MiddelIndex = IndexVan(AangifteSoortTabel(), soort);
}

void TNieuweAanslag::CalcPagina()
{
    if (Geldig(AangifteSoortTabel(), MiddelIndex))
        Rec.BelastingSoort = AangifteSoortTabel()[static_cast<std::size_t>(MiddelIndex)].Code;
    // No valid choice clears the assessment code, whereas the declaration kind above keeps its
    // value in that case.
    Rec.AanslagCode = Geldig(AanslagSoortKeuzes(), SoortIndex)
                          ? AanslagSoortKeuzes()[static_cast<std::size_t>(SoortIndex)].Code
                          : std::string();
    if (PeriodeGevraagd() && Geldig(PeriodeTabel(), PeriodeIndex))
        Periode = PeriodeTabel()[static_cast<std::size_t>(PeriodeIndex)].Code;
    Rec.Datum = TrimSpaties(DatumTekst).empty() ? 0 : TekstNaarDatumTijd(DatumTekst, "");
    const std::int32_t soort = Rec.BelastingSoort;
    const bool voorlopig = IsVoorlopigeAanslag(Rec.AanslagCode);
    // A provisional assessment dated before the definitive return moves 110 to 125, 180 to 190 or
    // 200 to 210, with period 99. The other branch tests the exact opposite and goes back to the
    // base kind with period 40, so repeated calls with the same input settle on one kind.
    if (soort == 110 || soort == 180 || soort == 200) {
        if (voorlopig && !DefAangifteAlGedaan(Rec.KlantID, Rec.Jaar, Rec.Datum)) {
            KiesMiddel(soort == 110 ? 125 : soort == 180 ? 190 : 210);
            Periode = 99;
        }
    } else if (soort == 125 || soort == 190 || soort == 210) {
        if (!voorlopig || DefAangifteAlGedaan(Rec.KlantID, Rec.Jaar, Rec.Datum)) {
            KiesMiddel(BasisAangifteSoort(soort));
            Periode = 40;
        }
    }
    AanslagNummerTekst = StelAanslagnummerSamen();
}

std::string TNieuweAanslag::StelAanslagnummerSamen()
{
    if (!Geldig(PeriodeTabel(), PeriodeIndex))
        PeriodeIndex = 0;
    const std::string jaar = std::to_string(Rec.Jaar);
    // The fourth digit of the year, 2 for 2012. The length test keeps substr from throwing on a
    // year such as 0.
    const std::string j = jaar.size() >= 4 ? jaar.substr(3, 1) : std::string();
    const std::int32_t soort = Rec.BelastingSoort;
    std::string midden;
    // Subnumber 1, period 3 and year 2012 give "01.2.03" for kind 300. Kind 110 gives "9." for
    // 2009 and "26." for 2012, while 200 and 210 keep the short form in every year.
    if (soort == 300 || soort == 310)
        midden = TweeCijfersVan(SubNummer) + "." + j + "." + TweeCijfersVan(Periode);
    else if (Rec.Jaar < 2011 || soort == 200 || soort == 210)
        midden = j + ".";
    else if (soort == 110 || soort == 180)
        midden = j + "6.";
    else
        midden = j + "0.";
    return FiscaalNummerDeel + AanslagnummerLetter(soort, Rec.AanslagCode) + midden;
}

bool TNieuweAanslag::Verder()
{
    if (Rec.KlantID == 0)
        throw std::runtime_error("KlantID = 0??");
    if (Rec.Jaar == 0)
        return Waarschuw("Jaar niet ingevuld");
    if (PeriodeGevraagd()) {
        if (SubNummer == 0)
            return Waarschuw("Subnummer niet aangegeven");
        if (Periode == 0)
            return Waarschuw("Periode niet aangegeven");
    }
    if (Rec.AanslagCode.empty())
        return Waarschuw("Soort aanslag niet aangegeven");
    if (Rec.BelastingSoort == 110 && IsVoorlopigeAanslag(Rec.AanslagCode)) {
        const int antwoord = MessageDialog("Is deze aanslag op grond van een ingestuurde VA?", mtConfirmation,
                                           mbJaNeeAnnuleren, 0);
        // Anything but yes or no, such as cancelling, stops without storing. No keeps kind 110.
        if (antwoord != mrYes && antwoord != mrNo)
            return false;
        if (antwoord == mrYes)
            KiesMiddel(125);
    }
    // Read only now, because the answer above may have changed the kind to 125.
    const std::int32_t soort = Rec.BelastingSoort;
    if (soort == 125 || soort == 190 || soort == 210)
        Periode = 99;
    if (soort == 0)
        return Waarschuw("Middel niet aangegeven");
    if (GelijkZonderHoofdletters(Rec.AanslagCode, "CALC") &&
        MessageDialog("Berekende aanslagen worden automatisch gevuld", mtWarning, Knop(mbOK) | Knop(mbIgnore), 0) !=
            mrIgnore)
        return false;
    // Works on a copy, so Rec does not take over the completed row if storing raises an exception.
    THlvAanslagRec rec = Rec;
    // The composed part's dot stays between it and the number typed after it: stored and shown as the
    // assessment has it, never grouped again by guesswork.
    rec.Aanslagnummer = AanslagnummerOpgeslagen(AanslagNummerTekst + VolgNummerTekst);
    // An existing link to a return is kept; otherwise it is looked up with the kind and period as
    // adjusted above.
    if (rec.AangifteID == 0)
        rec.AangifteID = ZoekAangifteID(rec.KlantID, AangifteSoortNaarBelastingMiddel(soort), Periode, SubNummer,
                                        rec.Jaar);
    rec.Flag = 1;
    BergAanslag(rec);
    Rec = rec;
    return true;
}

} // namespace halvorin
