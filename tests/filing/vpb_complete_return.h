#pragma once

// A return with every detail list filled: the return model's own test rows for each list, rows made here for
// the two lists that have none, and the answers and amounts that let each list's tuples be sent. Used by the
// complete golden instances and by the instance bench.

#include "profit/willek_list.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "filing/vpb_declarant.h"
#include "returnmodel/value_names.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace halvorin::testing {

// Repeats a list's rows, in order, until it holds `rijen`; a list that holds more keeps them all.
template <typename Lijst>
void VulAanTot(Lijst& lijst, int rijen)
{
    const int eigen = lijst.Count();
    for (int i = eigen; eigen > 0 && i < rijen; ++i) {
        auto kopie = lijst.GetRegel(i % eigen);
        lijst.NieuweRegel() = kopie;
    }
}

// The model fills its participations from a random source; the golden files need the same rows every time:
// amounts from the row number and the answers alternating.
inline void MaakVast(TDeelneming& d)
{
    for (int i = 0; i < d.Count(); ++i) {
        TDeelnemingData& r = d.GetRegel(i);
        if (r.IsLeeg())
            continue;
        const long double basis = 10000.0L * (i + 1);
        r.Nominal = basis;
        r.Opgeoffer = basis * 2;
        r.Waardering = basis * 3;
        r.VoordelenOnbelast = basis / 10;
        r.Vordering = basis / 2;
        r.Schuld = basis / 4;
        r.RenteVorderingOntvangen = basis / 100;
        r.RenteSchuldBetaald = basis / 200;
        r.Worv_Nominal = r.Vremd_Nominal = basis / 5;
        r.Liq_Verlies = basis / 20;
        r.OmVangVerkapt = basis / 50;
        const auto jaNee = [i](int k) { return ((i + k) % 2) ? std::string("j") : std::string("n"); };
        r.IsGevoegd = jaNee(0);
        r.IsVerworven = jaNee(1);
        r.IsVervreemd = jaNee(0);
        r.IsLiquideerd = jaNee(1);
        r.IsToepasing13a = jaNee(0);
        r.IsLaagbelaste = jaNee(1);
        r.IsVerkapt_dividend = jaNee(0);
        r.HeeftVoordeelLatenOntgaan = jaNee(1);
    }
}

inline void ZetJaNee(const char* naam, const char* waarde) { Aangifte().JaNee[JaNeeIndex(naam)] = waarde; }

// Sets a named amount in whichever of the three amount arrays holds the name; an unknown name is thrown.
inline void ZetBedrag(const char* naam, long double waarde)
{
    for (auto [array, size] : {std::pair{TWaardeArray::BiljetArray, 300}, std::pair{TWaardeArray::VpArray, 500},
                               std::pair{TWaardeArray::GwwArray, 150}})
        for (int i = 1; i <= size; ++i)
            if (WaardeNaam(array, i) == naam) {
                if (array == TWaardeArray::BiljetArray) Aangifte().BiljetArray[i] = waarde;
                if (array == TWaardeArray::VpArray) Aangifte().VpArray[i] = waarde;
                if (array == TWaardeArray::GwwArray) Aangifte().GwwArray[i] = waarde;
                return;
            }
    throw std::invalid_argument(std::string("no amount named ") + naam);
}

// Every list of the open return and the profit component's arbitrary depreciation filled; with `rijen` above
// the model's own count, each list is repeated up to that many rows.
inline void VulElkeLijst(THlvWinstData& winst, int rijen = 0)
{
    TAangifteLijsten& l = Aangifte().Lijsten;
    l.ModelC->VulTestgegevens();
    l.Apv->VulTestgegevens();
    l.ModelB->VulTestgegevens();
    l.Deelneming->VulTestgegevens(5);
    MaakVast(*l.Deelneming);
    l.Innovatiebox->VulTestgegevens();
    l.InvList->VulTestgegevens();
    l.DesList->VulTestgegevens();
    l.IVJList->VulTestgegevens();
    l.DivTaxList->VulTestgegevens();
    l.CarryBackList->VulTestgegevens();
    l.CFDochterList->VulTestgegevens();
    l.CFMoederList->VulTestgegevens();
    l.AandeelList->VulTestgegevens();
    l.BuitOvergang->VulTestgegevens();
    l.BuitenBelast->BuitExInnov.VulTestgegevens();
    l.BuitenBelast->BuitInnov.VulTestgegevens();
    l.BuitLaag->VulTestgegevens();
    for (int i = 0; i < l.BuitLaag->Count(); ++i) {
        TBuitLaagData& r = l.BuitLaag->GetRegel(i);
        r.xWinstVal = r.WinstEuroOfFV = 40000 + 1000 * i;
        r.NegLaagbelWinst = 10000;
        r.OudeBronbelast = 5000;
        r.GehevenBelasting = 4000;
    }
    l.BuitControlled->VulTestgegevens();
    l.ObjVrij->VulTestgegevens();
    for (int i = 0; i < l.ObjVrij->Count(); ++i) {
        TObjVrijData& r = l.ObjVrij->GetRegel(i);
        r.WinstValuta = 30000 + 1000 * i;
        r.Verliezen = 3000;
        r.StakingVerlies = 2500;
        r.Vrijstelling = 4300;
    }
    l.BoeteLijst->VulTestgegevens();
    l.NietAfLijst->VulTestgegevens();

    TCarryForwardFeRabList& rente = *l.CarryForwardFeRabList;
    rente.Clear();
    for (int i = 1; i <= 3; ++i) {
        TCarryForwardFeRabRec& r = rente.NieuweRegel();
        r.NaamDochter = "Dochter " + std::to_string(i);
        r.BeginBoekjaar = "01012019";
        r.EindeBoekjaar = "31122019";
        r.FinrDochter = std::to_string(800000000 + i);
        r.VerrekeningRente = 1000.0L * i;
    }
    TWillekList& willekeurig = winst.GetWilAfsch();
    willekeurig.Clear();
    for (int i = 1; i <= 3; ++i) {
        TWillekAfsc* r = willekeurig.NieuweRij();
        r->Omsch = "Bedrijfsmiddel " + std::to_string(i);
        r->Afgeschreven = 2500.0L * i;
    }

    if (rijen > 0) {
        VulAanTot(*l.ModelC, rijen);
        VulAanTot(*l.Apv, rijen);
        VulAanTot(*l.Deelneming, rijen);
        VulAanTot(*l.Innovatiebox, rijen);
        VulAanTot(*l.InvList, rijen);
        VulAanTot(*l.DesList, rijen);
        VulAanTot(*l.IVJList, rijen);
        VulAanTot(*l.DivTaxList, rijen);
        VulAanTot(*l.CarryBackList, rijen);
        VulAanTot(*l.CFDochterList, rijen);
        VulAanTot(*l.CFMoederList, rijen);
        VulAanTot(*l.AandeelList, rijen);
        VulAanTot(*l.BuitOvergang, rijen);
        VulAanTot(l.BuitenBelast->BuitExInnov, rijen);
        VulAanTot(l.BuitenBelast->BuitInnov, rijen);
        VulAanTot(*l.BuitLaag, rijen);
        VulAanTot(*l.BuitControlled, rijen);
        VulAanTot(*l.ObjVrij, rijen);
        VulAanTot(*l.BoeteLijst, rijen);
        VulAanTot(*l.NietAfLijst, rijen);
        VulAanTot(rente, rijen);
    }
}

} // namespace halvorin::testing
