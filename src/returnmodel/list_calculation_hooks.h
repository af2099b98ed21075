#pragma once

// What the recalculation needs of the detail lists that are built in units of their own
// (participations, shareholders, ships, separated private assets, holding activities, investments,
// innovation box, foreign lists, cost lists, profit distributions). Each unit installs its entries here when
// it is linked in; an entry that is not installed behaves as an empty list: no rows, totals 0, nothing to
// compute. The recalculation's own rules over the rows (totals, checks, set-off order) live in the
// calculation and work on the row views below, so that they are right as soon as a list supplies its rows.
//
// A row view points into a row of its list: the pointers stay valid until the list changes, which never
// happens during a recalculation step.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

struct TAangifteData;

// Totals of the participations list, after its own computation.
struct TDeelnemingTotalen {
    long double Balans = 0;
    long double Vordering = 0;
    long double Schuld = 0;
    long double NominOntvangenRente = 0;
    long double OpgeofBetaaldeRente = 0;
    long double TotaalVoordelen = 0;
    long double TotaalVoordelenLaagbelast = 0;
    long double TotaalLiquidatieverlies = 0;
    long double TotaalBrutering = 0;
};

// A shareholder row.
struct TAandeelRij {
    bool IsIngevuld = false;
    long double* NominaleWaarde = nullptr;
    long double* Pref = nullptr;
    long double* Prior = nullptr;
    long double* TotaalBezit = nullptr;
    long double* Perc = nullptr;
    long double* BetaaldeRente = nullptr;
    long double* OntvangenRente = nullptr;
    long double* NomW_bj = nullptr;
    long double* Schuld = nullptr;
    long double* Vordering = nullptr;
    long double* Dividendaandeelhouder = nullptr;
};

// A ship of the tonnage tax.
struct TSchipRij {
    long double* PercDeelname = nullptr;
    std::string* Indic = nullptr;
    std::string* Landcode = nullptr;  // capacity 3
    std::int32_t* Tonnage = nullptr;
    std::string* Periode = nullptr;
    long double* Tarief = nullptr;
    std::int32_t* AantalDagen = nullptr;
    long double* Winst = nullptr;
};

// The ship list: its rows, its yes/no field and its five totals.
struct TModelCWeergave {
    std::vector<TSchipRij> Rijen;
    std::string* JaNee = nullptr;
    std::array<long double*, 5> Totalen{};
};

// A separated-private-assets row.
struct TApvRij {
    std::string* NaamApv = nullptr;
    std::string* Landcode = nullptr;
    std::string* RechtsvormApv = nullptr;
    std::string* IsVermogenIngebracht = nullptr;
    std::string* IsAandeelhouder = nullptr;
    std::string* HeeftTransacties = nullptr;
    std::string* IsOnderneming = nullptr;
    std::string* activiteitenond = nullptr;
    std::int32_t* Fout = nullptr;
    std::string* Melding = nullptr;
    std::string* LandFout = nullptr;
};

// Totals of the low-taxed foreign entities.
struct TBuitLaagTotalen {
    long double TotWinstEuroFuntValLaagBelWinst = 0;
    long double TotNEglaagbelWinst = 0;
    long double TotVoortwLaagBelWinst = 0;
    long double TotBuitenlLaagBelWinstBelasting = 0;
};

// Totals of the controlled foreign entities.
struct TBuitControlledTotalen {
    long double TOTSaldoVoordelenControlled = 0;
    long double TotTeVerrekenenBeperkt = 0;
};

// A foreign-profit transition row.
struct TBuitOvergangRij {
    bool IsGeldig = false;
    long double* Gestald = nullptr;
    long double* NStalling = nullptr;
};

// A row of one of the two foreign withholding-tax relief lists.
struct TBuitVerrekeningRij {
    bool IsGeldig = false;
    long double* SomWinstBuitDitJaar = nullptr;
    long double* BuitBelIngetikt = nullptr;
    long double* OudeBelast = nullptr;
    long double* TotaleBelast = nullptr;
    long double* Stalling2 = nullptr;
};

struct TLijstRekenstappen {
    using Stap = std::function<void(TAangifteData&)>;

    // Profit distributions: `TotaalUitgedeeld`.
    std::function<long double(TAangifteData&)> DivTaxTotaalUitgedeeld;
    // Participations: `TDeelneming.Bereken` and its totals.
    Stap DeelnemingBereken;
    std::function<TDeelnemingTotalen(TAangifteData&)> DeelnemingTotalen;
    // Shareholders: `TAandeelList.Bereken` and the rows.
    Stap AandeelBereken;
    std::function<std::vector<TAandeelRij>(TAangifteData&)> AandeelRijen;
    // Ships and separated private assets.
    std::function<TModelCWeergave(TAangifteData&)> ModelC;
    std::function<std::vector<TApvRij>(TAangifteData&)> ApvRijen;
    // Holding activities: `TModelB.IsVanToepassing` and `TModelB.BerekenTotalen`.
    std::function<bool(TAangifteData&)> ModelBIsVanToepassing;
    Stap ModelBBerekenTotalen;
    // Investments: `BerekenInvesteringen` and `ControleerInvesteringen`; innovation box: `BerekenInnovatiebox`.
    Stap BerekenInvesteringen;
    Stap ControleerInvesteringen;
    Stap BerekenInnovatiebox;
    // Fines and non-deductible costs: `BerekenTotaal` and `TotaalWaarde` of each.
    Stap BoeteBerekenTotaal;
    Stap NietAfBerekenTotaal;
    std::function<long double(TAangifteData&)> BoeteTotaalWaarde;
    std::function<long double(TAangifteData&)> NietAfTotaalWaarde;
    // Object exemption: `TObjVrij.BerekenTotaal`, then its `TotaalVrijstelling`.
    std::function<long double(TAangifteData&)> ObjVrijBerekenTotaal;
    // Low-taxed and controlled foreign entities: their computations and totals.
    Stap BuitLaagBereken;
    std::function<TBuitLaagTotalen(TAangifteData&)> BuitLaagTotalen;
    Stap BuitControlledBereken;
    std::function<TBuitControlledTotalen(TAangifteData&)> BuitControlledTotalen;
    // Foreign-profit transition and withholding-tax relief: their computations and rows.
    Stap BuitOvergangBereken;
    std::function<std::vector<TBuitOvergangRij>(TAangifteData&)> BuitOvergangRijen;
    Stap BuitenBelastBereken;
    std::function<std::vector<TBuitVerrekeningRij>(TAangifteData&)> BuitExInnovRijen;
    std::function<std::vector<TBuitVerrekeningRij>(TAangifteData&)> BuitInnovRijen;
};

// The entries of the program; an entry left empty counts as an empty list.
TLijstRekenstappen& LijstRekenstappen();

// Every entry by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(TLijstRekenstappen& k, F&& f)
{
    f("DivTaxTotaalUitgedeeld", k.DivTaxTotaalUitgedeeld);
    f("DeelnemingBereken", k.DeelnemingBereken);
    f("DeelnemingTotalen", k.DeelnemingTotalen);
    f("AandeelBereken", k.AandeelBereken);
    f("AandeelRijen", k.AandeelRijen);
    f("ModelC", k.ModelC);
    f("ApvRijen", k.ApvRijen);
    f("ModelBIsVanToepassing", k.ModelBIsVanToepassing);
    f("ModelBBerekenTotalen", k.ModelBBerekenTotalen);
    f("BerekenInvesteringen", k.BerekenInvesteringen);
    f("ControleerInvesteringen", k.ControleerInvesteringen);
    f("BerekenInnovatiebox", k.BerekenInnovatiebox);
    f("BoeteBerekenTotaal", k.BoeteBerekenTotaal);
    f("NietAfBerekenTotaal", k.NietAfBerekenTotaal);
    f("BoeteTotaalWaarde", k.BoeteTotaalWaarde);
    f("NietAfTotaalWaarde", k.NietAfTotaalWaarde);
    f("ObjVrijBerekenTotaal", k.ObjVrijBerekenTotaal);
    f("BuitLaagBereken", k.BuitLaagBereken);
    f("BuitLaagTotalen", k.BuitLaagTotalen);
    f("BuitControlledBereken", k.BuitControlledBereken);
    f("BuitControlledTotalen", k.BuitControlledTotalen);
    f("BuitOvergangBereken", k.BuitOvergangBereken);
    f("BuitOvergangRijen", k.BuitOvergangRijen);
    f("BuitenBelastBereken", k.BuitenBelastBereken);
    f("BuitExInnovRijen", k.BuitExInnovRijen);
    f("BuitInnovRijen", k.BuitInnovRijen);
}


// Calls that treat a missing entry as an empty list.
namespace lijst {
void Stap(const TLijstRekenstappen::Stap& stap, TAangifteData& a);
long double Bedrag(const std::function<long double(TAangifteData&)>& f, TAangifteData& a);
template <typename T>
T Waarde(const std::function<T(TAangifteData&)>& f, TAangifteData& a)
{
    return f ? f(a) : T{};
}
} // namespace lijst

} // namespace halvorin
