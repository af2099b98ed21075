/*
 * Fills, checks, stores and totals the rows of two per-country lists, and connects both lists to
 * the recalculation. Stored rows come back through LeesRegel, and IsGeldig then decides which of
 * them count. For the object exemption, BerekenTotaal runs Bereken on each row before adding it
 * up. The transition rule computes nothing here: the recalculation receives pointers to its
 * amounts instead.
 */
#include "returnmodel/foreign_lists.h"

#include "returnmodel/fiscal_tables.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

#include <random>

namespace halvorin {

using rijveld::Cap;
using rijveld::MaxD;
using rijveld::MinD;

namespace {
constexpr std::size_t kLandCapaciteit = 40;
constexpr const char* kTestLand = "AUS";
} // namespace

bool LandCodeGeldig(std::string& landCode)
{
    return IsGeldigeLandCode(landCode, true, true, true);
}

// ---- Transition rule ----------------------------------------------------------------------------------------

void TBuitOvergangData::MaakLeeg()
{
    LandCode.clear();
    NStalling = 0;
    Gestald = 0;
}

bool TBuitOvergangData::IsLeeg() const
{
    return LandCode.empty();
}

bool TBuitOvergangData::IsGeldig() const
{
    // The empty test is needed because LandCodeGeldig accepts an empty code. A row with only
    // NStalling filled does not count.
    return !LandCode.empty() && LandCodeGeldig(LandCode) && Gestald != 0;
}

bool TBuitOvergangData::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(LandCode, "LandCode");
    s.WriteFloatXML("NStalling", NStalling);
    s.WriteFloatXML("Gestald", Gestald);
    return true;
}

// Values are read by position, without names, so the order must stay equal to that of
// SchrijfRegel.
bool TBuitOvergangData::LeesRegel(TLijstLezer& l)
{
    LandCode = Cap(l.ReadString(), kLandCapaciteit);
    NStalling = l.ReadFloat();
    Gestald = l.ReadFloat();
    return true;
}

TBuitOvergang::TBuitOvergang() : TSpecLijst(TLijstSoort::HuisLijst)
{
    VerwijderLegeRegels();
}

std::int32_t TBuitOvergang::AantalOngeldig() const
{
    const std::int32_t aantal = TSpecLijst::AantalOngeldig();
    // Invalid rows take precedence over the surplus: 105 rows without an invalid one give 6, but
    // with 2 invalid ones give 2.
    if (aantal == 0 && Count() >= 100) return Count() - 99;
    return aantal;
}

void TBuitOvergang::NeemOver(const TBuitOvergangData& vorigJaar)
{
    // Zero and negative amounts are not carried over. An NStalling of 500 last year becomes a
    // Gestald of 500 in the new row.
    if (vorigJaar.IsLeeg() || !(vorigJaar.NStalling > 0)) return;
    TBuitOvergangData& regel = NieuweRegel();
    regel.LandCode = vorigJaar.LandCode;
    regel.Gestald = vorigJaar.NStalling;
}

void TBuitOvergang::VulTestgegevens()
{
    Clear();
    for (int i = 1; i <= 5; ++i) {
        TBuitOvergangData& r = NieuweRegel();
        r.LandCode = kTestLand;
        r.Gestald = 1000.0L * i;
        r.NStalling = 500.0L * i;
    }
}

std::string TBuitOvergang::DubbelSleutel(const TBuitOvergangData& r) const
{
    // NStalling is not part of the key, so rows that differ only in that amount share one.
    return r.LandCode + "~" + SleutelBedrag(r.Gestald) + "~";
}

// ---- Object exemption -----------------------------------------------------------------------------------

void TObjVrijData::MaakLeeg()
{
    // Assigning a fresh row would reset the link to the list, so it is kept aside and put back.
    TObjVrij* lijst = Lijst;
    *this = TObjVrijData();
    Lijst = lijst;
}

bool TObjVrijData::IsLeeg() const
{
    // Of the older results only Oudewinst5 is tested, the one that Bereken uses.
    return LandCode.empty() && WinstValuta == 0 && Verliezen == 0 && StakingVerlies == 0 && Vrijstelling == 0 &&
           CumulatiefWinst == 0 && Oudewinst5 == 0;
}

bool TObjVrijData::IsGeldig() const
{
    return !LandCode.empty() && LandCodeGeldig(LandCode);
}

bool TObjVrijData::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(LandCode, "LandCode");
    s.WriteFloatXML("WinstValuta", WinstValuta);
    s.WriteFloatXML("Verliezen", Verliezen);
    s.WriteFloatXML("StakingVerlies", StakingVerlies);
    s.WriteFloatXML("Vrijstelling", Vrijstelling);
    s.WriteFloatXML("CumulatiefWinst", CumulatiefWinst);
    s.WriteFloatXML("Oudewinst1", Oudewinst1);
    s.WriteFloatXML("Oudewinst2", Oudewinst2);
    s.WriteFloatXML("Oudewinst3", Oudewinst3);
    s.WriteFloatXML("Oudewinst4", Oudewinst4);
    s.WriteFloatXML("Oudewinst5", Oudewinst5);
    return true;
}

bool TObjVrijData::LeesRegel(TLijstLezer& l)
{
    LandCode = Cap(l.ReadString(), kLandCapaciteit);
    WinstValuta = l.ReadFloat();
    Verliezen = l.ReadFloat();
    StakingVerlies = l.ReadFloat();
    Vrijstelling = l.ReadFloat();
    CumulatiefWinst = l.ReadFloat();
    Oudewinst1 = l.ReadFloat();
    Oudewinst2 = l.ReadFloat();
    Oudewinst3 = l.ReadFloat();
    Oudewinst4 = l.ReadFloat();
    Oudewinst5 = l.ReadFloat();
    return true;
}

// Losses reduce the exemption by at most the profit. With profit 1000 and StakingVerlies 50,
// losses of 300 give 750 and losses of 1500 give 50. With a negative profit Verliezen is ignored:
// -200 and 50 give -150.
void TObjVrijData::Bereken()
{
    Vrijstelling = 0;
    StakingVerlies = MaxD(StakingVerlies, 0);
    if (Verliezen > 0 && WinstValuta >= 0)
        Vrijstelling = WinstValuta + StakingVerlies - MinD(Verliezen, WinstValuta);
    else
        Vrijstelling = WinstValuta + StakingVerlies;
    CumulatiefWinst = Oudewinst5 + WinstValuta;
}

TObjVrij::TObjVrij() : TSpecLijst(TLijstSoort::HuisLijst)
{
    // A virtual call made from here reaches this class's MaakRegel; from the base constructor it
    // would not.
    VerwijderLegeRegels();
}

std::unique_ptr<TObjVrijData> TObjVrij::MaakRegel() const
{
    auto regel = std::make_unique<TObjVrijData>();
    // The cast is needed because this method is const while the row keeps a non-const pointer.
    regel->Lijst = const_cast<TObjVrij*>(this);
    return regel;
}

bool TObjVrij::BerekenTotaal()
{
    // Starting from zero keeps repeated recalculations from adding up. Every row is computed, but
    // rows without a valid country stay out of the total.
    TotaalVrijstelling = 0;
    for (int i = 0; i < Count(); ++i) {
        TObjVrijData& regel = GetRegel(i);
        regel.Bereken();
        if (regel.IsGeldig()) TotaalVrijstelling += regel.Vrijstelling;
    }
    return true;
}

void TObjVrij::VulTestgegevens()
{
    Clear();
    std::minstd_rand toeval(std::random_device{}());
    // Drawn once, so all five rows are equal and share one duplicate key. A draw of 36000 gives
    // profit 12000, losses 4000 and StakingVerlies 3000; Bereken later replaces the exemption of
    // 5143 with 11000.
    const long double getal = static_cast<long double>(toeval() % 100000);
    for (int i = 0; i < 5; ++i) {
        TObjVrijData& r = NieuweRegel();
        r.LandCode = kTestLand;
        r.WinstValuta = std::round(getal / 3);
        r.Verliezen = std::round(getal / 9);
        r.StakingVerlies = std::round(getal / 12);
        r.Vrijstelling = std::round(getal / 7);
    }
}

std::string TObjVrij::DubbelSleutel(const TObjVrijData& r) const
{
    // Contains computed amounts, so a row's key can change when Bereken runs.
    return r.LandCode + "~" + SleutelBedrag(r.CumulatiefWinst) + "~" + SleutelBedrag(r.WinstValuta) + "~" +
           SleutelBedrag(r.Verliezen) + "~" + SleutelBedrag(r.StakingVerlies) + "~" +
           SleutelBedrag(r.Vrijstelling) + "~";
}

namespace {

// The recalculation reaches both lists through its entries; installed when this unit is linked in, which
// creating either list guarantees.
const bool gekoppeld = [] {
    // Runs during static initialisation, when globals of other units may not be ready yet.
    TLijstRekenstappen& stappen = LijstRekenstappen();
    stappen.ObjVrijBerekenTotaal = [](TAangifteData& a) {
        a.Lijsten.ObjVrij->BerekenTotaal();
        return a.Lijsten.ObjVrij->TotaalVrijstelling;
    };
    stappen.BuitOvergangBereken = [](TAangifteData& a) { a.Lijsten.BuitOvergang->Bereken(); };
    stappen.BuitOvergangRijen = [](TAangifteData& a) {
        std::vector<TBuitOvergangRij> rijen;
        TBuitOvergang& lijst = *a.Lijsten.BuitOvergang;
        for (int i = 0; i < lijst.Count(); ++i) {
            TBuitOvergangData& r = lijst.GetRegel(i);
            // Invalid rows are passed too, marked by the flag. The pointers refer to the list's
            // own rows, so they must not be used after those rows are removed.
            rijen.push_back({r.IsGeldig(), &r.Gestald, &r.NStalling});
        }
        return rijen;
    };
    return true;
}();

} // namespace

} // namespace halvorin
