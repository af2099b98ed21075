/*
 * Stores, reads back and fills two detail lists, ships and separated private assets, and opens
 * their rows to the recalculation. The reader takes values by position, so each writing method and
 * its reading counterpart must handle the same fields in the same order under the same version
 * tests. Reading ends by dropping empty rows and appending one free row. The recalculation steps
 * receive pointers to the fields, so their results land in the rows themselves and nothing is
 * copied back.
 */
#include "returnmodel/ships_and_private_assets.h"

#include "returnmodel/fiscal_tables.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

namespace halvorin {

using rijveld::Cap;
using rijveld::LeegNaTrim;

namespace {
constexpr std::size_t kLang = 255;
constexpr std::int32_t kLandcodeVanaf = 2021000;    // a ship's country code from version 2021001 on
constexpr std::int32_t kJaNeeVanaf = 2007001;       // the list's answer from version 2007002 on
constexpr std::int32_t kOudeWaardenTot = 2010002;   // the legacy values below version 2010002
} // namespace

// ---- Ships ---------------------------------------------------------------------------------------------------

void TModCData::MaakLeeg()
{
    *this = TModCData();
}

bool TModCData::IsLeeg() const
{
    // Rate, profit and number of days are left out as well, so a ship that holds only those is
    // dropped by NaLezen after a read.
    return LeegNaTrim(NaamSchip) && LeegNaTrim(Landcode) && LeegNaTrim(Periode) && Tonnage == 0 &&
           PercDeelname == 0;
}

bool TModCData::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(NaamSchip, "NaamSchip");
    s.WriteIntegerXML(Tonnage, "Tonnage");
    s.WriteFloatXML("PercDeelname", PercDeelname);
    s.WriteStringXML(Periode, "Periode");
    s.WriteFloatXML("Tarief", Tarief);
    s.WriteFloatXML("Winst", Winst);
    s.WriteIntegerXML(AantalDagen, "AantalDagen");
    s.WriteStringXML(Indic, "Indic");
    // The country code comes last, so a document without it has the same layout up to this point.
    if (s.SchrijfVersie > kLandcodeVanaf) s.WriteStringXML(Landcode, "Landcode");
    return true;
}

bool TModCData::LeesRegel(TLijstLezer& l)
{
    NaamSchip = Cap(l.ReadString(), kLang);
    Tonnage = l.ReadInteger();
    PercDeelname = l.ReadFloat();
    Periode = Cap(l.ReadString(), 9);
    Tarief = l.ReadFloat();
    Winst = l.ReadFloat();
    AantalDagen = l.ReadInteger();
    Indic = Cap(l.ReadString(), 1);
    // For an older document the field stays empty, because NieuweRegel has cleared the row before
    // it is read.
    if (l.LeesVersie > kLandcodeVanaf) Landcode = Cap(l.ReadString(), 3);
    return true;
}

TModelC::TModelC() : TSpecLijst(TLijstSoort::HuisLijst)
{
    NieuweRegel();
}

std::string TModelC::DubbelSleutel(const TModCData& r) const
{
    // Amounts and rates enter the key in rounded form: profits of 1000 and 1000.4 both give
    // "1000", and a rate of 0 gives an empty part. The period counts only through the number
    // computed from it, so two different periods with the same number do not tell ships apart.
    // Indic and AantalDagen are not in the key.
    return r.NaamSchip + "~" + r.Landcode + "~" + std::to_string(r.Tonnage) + "~" + SleutelPercentage(r.Tarief) +
           "~" + SleutelBedrag(r.Winst) + "~" + std::to_string(DagenInPeriode2021(r.Periode)) + "~" +
           SleutelPercentage(r.PercDeelname) + "~";
}

bool TModelC::Schrijf(TLijstSchrijver& s)
{
    // The base class writes the row count first and a list's own values last. Here the own values
    // come before the count, which is why both Schrijf and Lees are overridden.
    s.BlockXML(true);
    if (s.SchrijfVersie > kJaNeeVanaf) s.WriteJaNeeXML(jn_spModelC, {});
    // The two version tests overlap: version 2007001 gets only the legacy values, 2008000 gets the
    // answer and the legacy values, and 2010002 gets only the answer.
    if (s.SchrijfVersie < kOudeWaardenTot) {
        s.WriteJaNeeXML(OudJaNee, {});
        s.WriteFloatXML({}, OudBedrag1);
        s.WriteFloatXML({}, OudBedrag2);
    }
    // No count is stored for the totals, so the array size is part of the document layout; another
    // size would shift everything that follows.
    for (long double totaal : Totalen) s.WriteFloatXML({}, totaal);
    SchrijfAantal(s, Count());
    s.BlockXML(false);
    for (int i = 0; i < Count(); ++i) {
        s.StartGroepXML("Grid");
        GetRegel(i).SchrijfRegel(s);
        s.EindGroepXML("Grid");
    }
    return true;
}

bool TModelC::Lees(TLijstLezer& l)
{
    Clear();
    if (l.LeesVersie > kJaNeeVanaf) jn_spModelC = Cap(l.ReadString(), 1);
    if (l.LeesVersie < kOudeWaardenTot) {
        OudJaNee = Cap(l.ReadString(), 1);
        OudBedrag1 = l.ReadFloat();
        OudBedrag2 = l.ReadFloat();
    }
    for (long double& totaal : Totalen) totaal = l.ReadFloat();
    const std::int32_t aantal = LeesAantal(l);
    for (std::int32_t i = 0; i < aantal; ++i) NieuweRegel().LeesRegel(l);
    // The list can end with another number of rows than was stored: of ten stored rows with three
    // empty ones, seven remain and one free row is added, which makes eight.
    NaLezen();
    return true;
}

void TModelC::VulTestgegevens()
{
    // This also removes the free row made by the constructor, so the list ends with exactly the
    // thirty generated rows.
    Clear();
    const auto& verdragen = VerdragTabel();
    for (int n = 1; n <= 30; ++n) {
        TModCData& r = NieuweRegel();
        r.NaamSchip = "Schip" + std::to_string(n);
        r.Tonnage = 2000 + n;
        // The remainder is taken over the table size less one, so the last table entry is never
        // used and the codes start again from the first when the table is shorter than the rows.
        // The table must hold at least two entries.
        r.Landcode = verdragen[static_cast<std::size_t>(n - 1) % (verdragen.size() - 1)].code;
        r.Periode = "0101-3112";
        r.PercDeelname = 100;
        r.Tarief = n;
        r.AantalDagen = 365;
        r.Winst = 1000.0L * n;
    }
}

// ---- Separated private assets ------------------------------------------------------------------------------

void TApvData::MaakLeeg()
{
    *this = TApvData();
}

bool TApvData::IsLeeg() const
{
    // The activities and the English texts do not count either; a row with only those disappears
    // after a read.
    return LeegNaTrim(NaamApv) && LeegNaTrim(Landcode) && LeegNaTrim(RechtsvormApv);
}

bool TApvData::SchrijfRegel(TLijstSchrijver& s) const
{
    // The English legal form is stored at the very end, apart from the Dutch one. Fout, Melding
    // and LandFout are not written.
    s.WriteStringXML(NaamApv, "NaamApv");
    s.WriteStringXML(RechtsvormApv, "RechtsvormApv");
    s.WriteStringXML(Landcode, "Landcode");
    s.WriteStringXML(IsOnderneming, "IsOnderneming");
    s.WriteStringXML(activiteitenond, "activiteitenond");
    s.WriteStringXML(IsAandeelhouder, "IsAandeelhouder");
    s.WriteStringXML(HeeftTransacties, "HeeftTransacties");
    s.WriteStringXML(MoestWinstbelastingBetalen, "MoestWinstbelastingBetalen");
    s.WriteStringXML(ActiviteitenEngOnd, "ActiviteitenEngOnd");
    s.WriteStringXML(IsVermogenIngebracht, "IsVermogenIngebracht");
    s.WriteStringXML(RechtsvormEngAPV, "RechtsvormEngAPV");
    return true;
}

bool TApvData::LeesRegel(TLijstLezer& l)
{
    NaamApv = Cap(l.ReadString(), kLang);
    RechtsvormApv = Cap(l.ReadString(), kLang);
    Landcode = Cap(l.ReadString(), 3);
    IsOnderneming = Cap(l.ReadString(), 1);
    activiteitenond = Cap(l.ReadString(), kLang);
    IsAandeelhouder = Cap(l.ReadString(), 1);
    HeeftTransacties = Cap(l.ReadString(), 1);
    MoestWinstbelastingBetalen = Cap(l.ReadString(), 1);
    ActiviteitenEngOnd = Cap(l.ReadString(), kLang);
    IsVermogenIngebracht = Cap(l.ReadString(), 1);
    RechtsvormEngAPV = Cap(l.ReadString(), kLang);
    return true;
}

TApv::TApv() : TSpecLijst(TLijstSoort::HuisLijst)
{
    NieuweRegel();
}

bool TApv::Schrijf(TLijstSchrijver& s)
{
    // Only the writing needs an override: a count followed by the rows is what the inherited Lees
    // expects.
    s.BlockXML(true);
    SchrijfAantal(s, Count());
    s.BlockXML(false);
    for (int i = 0; i < Count(); ++i) {
        s.StartGroepXML("Grid");
        GetRegel(i).SchrijfRegel(s);
        s.EindGroepXML("Grid");
    }
    return true;
}

void TApv::VulTestgegevens()
{
    Clear();
    const auto& verdragen = VerdragTabel();
    for (int n = 1; n <= 30; ++n) {
        TApvData& r = NieuweRegel();
        r.NaamApv = "Apv" + std::to_string(n);
        r.RechtsvormApv = "RechtsvormApv" + std::to_string(n);
        r.RechtsvormEngAPV = "Legal form";
        r.Landcode = verdragen[static_cast<std::size_t>(n - 1) % (verdragen.size() - 1)].code;
        r.activiteitenond = "Activiteiten " + std::to_string(n);
        r.ActiviteitenEngOnd = "Activities " + std::to_string(n);
        r.IsOnderneming = "j";
        r.IsVermogenIngebracht = "j";
        r.IsAandeelhouder = "j";
        r.HeeftTransacties = "j";
        r.MoestWinstbelastingBetalen = "j";
    }
}

namespace {

// Installed when this unit is linked in, which creating either list guarantees.
const bool gekoppeld = [] {
    TLijstRekenstappen& stappen = LijstRekenstappen();
    // The view points into the rows, so it may be used only while those rows exist. Deleting a row
    // leaves its pointers dangling, and a row appended later is not in the view. The free row is
    // included.
    stappen.ModelC = [](TAangifteData& a) {
        TModelC& lijst = *a.Lijsten.ModelC;
        TModelCWeergave weergave;
        for (int i = 0; i < lijst.Count(); ++i) {
            TModCData& r = lijst.GetRegel(i);
            weergave.Rijen.push_back(
                {&r.PercDeelname, &r.Indic, &r.Landcode, &r.Tonnage, &r.Periode, &r.Tarief, &r.AantalDagen, &r.Winst});
        }
        weergave.JaNee = &lijst.jn_spModelC;
        // The view must have room for at least as many totals as the list holds.
        for (std::size_t k = 0; k < lijst.Totalen.size(); ++k) weergave.Totalen[k] = &lijst.Totalen[k];
        return weergave;
    };
    stappen.ApvRijen = [](TAangifteData& a) {
        std::vector<TApvRij> rijen;
        TApv& lijst = *a.Lijsten.Apv;
        for (int i = 0; i < lijst.Count(); ++i) {
            TApvData& r = lijst.GetRegel(i);
            // The pointers are matched by position and most have the same type, so two swapped
            // ones would still compile. RechtsvormEngAPV, ActiviteitenEngOnd and
            // MoestWinstbelastingBetalen are not passed on.
            rijen.push_back({&r.NaamApv, &r.Landcode, &r.RechtsvormApv, &r.IsVermogenIngebracht,
                             &r.IsAandeelhouder, &r.HeeftTransacties, &r.IsOnderneming, &r.activiteitenond, &r.Fout,
                             &r.Melding, &r.LandFout});
        }
        return rijen;
    };
    return true;
}();

} // namespace

} // namespace halvorin
