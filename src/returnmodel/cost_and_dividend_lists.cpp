#include "returnmodel/cost_and_dividend_lists.h"

#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

namespace halvorin {

using rijveld::Cap;
using rijveld::LeegNaTrim;

namespace {
constexpr std::size_t kOmschCapaciteit = 50;
constexpr std::size_t kDatumCapaciteit = 255;
} // namespace

// ---- Cost rows and lists ---------------------------------------------------------------------------------

void TKostenSpec::MaakLeeg()
{
    Waarde = 0;
    Omsch.clear();
    EngOmsch.clear();
}

bool TKostenSpec::IsLeeg() const
{
    return Waarde == 0 && Omsch.empty() && EngOmsch.empty();
}

bool TKostenSpec::IsIngevuld() const
{
    return !LeegNaTrim(Omsch) || Waarde != 0;
}

bool TKostenSpec::IsGeldig() const
{
    return !IsLeeg() && IsIngevuld();
}

bool TKostenSpec::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteFloatXML("Waarde", Waarde);
    s.WriteStringXML(Omsch, "Omsch");
    s.WriteStringXML(EngOmsch, "EngOmsch");
    return true;
}

bool TKostenSpec::LeesRegel(TLijstLezer& l)
{
    Waarde = l.ReadFloat();
    Omsch = Cap(l.ReadString(), kOmschCapaciteit);
    EngOmsch = Cap(l.ReadString(), kOmschCapaciteit);
    return true;
}

TKostenLijstCust::TKostenLijstCust() : TSpecLijst(TLijstSoort::HuisLijst) {}

std::unique_ptr<TKostenSpec> TKostenLijstCust::MaakRegel() const
{
    auto regel = std::make_unique<TKostenSpec>();
    regel->Lijst = const_cast<TKostenLijstCust*>(this);
    return regel;
}

bool TKostenLijstCust::HeeftIngevuldeRegel() const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetRegel(i).IsIngevuld()) return true;
    }
    return false;
}

bool TKostenLijstCust::HeeftGegevens() const
{
    return !IsLeeg();
}

void TKostenLijstCust::Normaliseer()
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (GetRegel(i).IsLeeg()) Delete(i);
    }
    VulAan(kMinimumRegels);
    BerekenTotaal();
}

void TKostenLijstCust::BerekenTotaal()
{
    TotaalWaarde = 0;
    for (int i = 0; i < Count(); ++i) {
        const TKostenSpec& r = GetRegel(i);
        if (r.IsGeldig()) TotaalWaarde += r.Waarde;
    }
}

void TKostenLijstCust::VulTestgegevens()
{
    for (int n = 0; n <= 20; ++n) {
        TKostenSpec& r = NieuweRegel();
        r.Waarde = (n + 1) * 66;
        r.Omsch = "Omsc " + std::to_string(n);
        r.EngOmsch = "Omsc Eng " + std::to_string(n);
    }
    Normaliseer();
}

bool TKostenLijstCust::Schrijf(TLijstSchrijver& s)
{
    Normaliseer();
    return TSpecLijst::Schrijf(s);
}

bool TKostenLijstCust::Lees(TLijstLezer& l)
{
    VerwijderLegeRegels();
    const std::int32_t aantal = LeesAantal(l);
    for (std::int32_t i = 0; i < aantal; ++i) {
        if (!NieuweRegel().LeesRegel(l)) return false;
    }
    Normaliseer();
    return true;
}

std::string TKostenLijstCust::DubbelSleutel(const TKostenSpec& r) const
{
    return SleutelBedrag(r.Waarde) + "~" + r.Omsch + "~";
}

// ---- Profit distributions --------------------------------------------------------------------------------

void TDivTaxRec::MaakLeeg()
{
    DatumUitdel.clear();
    DatumAangifte.clear();
    Ingehouden = 0;
    Uitgedeeld = 0;
}

bool TDivTaxRec::IsLeeg() const
{
    return LeegNaTrim(DatumUitdel) && LeegNaTrim(DatumAangifte) && Ingehouden == 0 && Uitgedeeld == 0;
}

bool TDivTaxRec::IsGeldig() const
{
    return !(DatumUitdel + DatumAangifte).empty() || Ingehouden + Uitgedeeld != 0;
}

bool TDivTaxRec::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(DatumUitdel, "DatumUitdel");
    s.WriteStringXML(DatumAangifte, "DatumAangifte");
    s.WriteFloatXML("Ingehouden", Ingehouden);
    s.WriteFloatXML("Uitgedeeld", Uitgedeeld);
    return true;
}

bool TDivTaxRec::LeesRegel(TLijstLezer& l)
{
    DatumUitdel = Cap(l.ReadString(), kDatumCapaciteit);
    DatumAangifte = Cap(l.ReadString(), kDatumCapaciteit);
    Ingehouden = l.ReadFloat();
    Uitgedeeld = l.ReadFloat();
    return true;
}

TDivTaxList::TDivTaxList() : TSpecLijst(TLijstSoort::ObjectLijst)
{
    NieuweRegel();
}

std::int32_t TDivTaxList::AantalIngevuld() const
{
    std::int32_t aantal = 0;
    for (int i = 0; i < Count(); ++i) {
        if (!GetRegel(i).IsLeeg() && GetRegel(i).IsGeldig()) ++aantal;
    }
    return aantal;
}

long double TDivTaxList::TotaalUitgedeeld() const
{
    long double totaal = 0;
    for (int i = 0; i < Count(); ++i) {
        if (GetRegel(i).IsGeldig()) totaal += GetRegel(i).Uitgedeeld;
    }
    return totaal;
}

void TDivTaxList::VulTestgegevens()
{
    Clear();
    long double teller = 100000;
    for (int i = 1; i <= 5; ++i) {
        TDivTaxRec& r = NieuweRegel();
        r.DatumUitdel = "0" + std::to_string(i) + "032021";
        r.DatumAangifte = "1" + std::to_string(i) + "032021";
        r.Ingehouden = teller++;
        r.Uitgedeeld = teller++;
    }
}

std::string TDivTaxList::DubbelSleutel(const TDivTaxRec& r) const
{
    return r.DatumAangifte + "~" + r.DatumUitdel + "~" + SleutelBedrag(r.Ingehouden) + "~" +
           SleutelBedrag(r.Uitgedeeld) + "~";
}

namespace {

// Installed when this unit is linked in, which creating any of the lists guarantees.
const bool gekoppeld = [] {
    TLijstRekenstappen& stappen = LijstRekenstappen();
    stappen.BoeteBerekenTotaal = [](TAangifteData& a) { a.Lijsten.BoeteLijst->BerekenTotaal(); };
    stappen.NietAfBerekenTotaal = [](TAangifteData& a) { a.Lijsten.NietAfLijst->BerekenTotaal(); };
    stappen.BoeteTotaalWaarde = [](TAangifteData& a) { return a.Lijsten.BoeteLijst->TotaalWaarde; };
    stappen.NietAfTotaalWaarde = [](TAangifteData& a) { return a.Lijsten.NietAfLijst->TotaalWaarde; };
    stappen.DivTaxTotaalUitgedeeld = [](TAangifteData& a) { return a.Lijsten.DivTaxList->TotaalUitgedeeld(); };
    return true;
}();

} // namespace

} // namespace halvorin
