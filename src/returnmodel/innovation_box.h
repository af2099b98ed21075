#pragma once

// The innovation box: the self-developed intangible assets for which the box was chosen, each with its
// production costs and its benefits, and the threshold (the production costs that the benefits must first
// recoup) carried from year to year. The computation finds the qualifying benefits of each asset by the
// nexus fraction, uses the threshold, applies the optional flat-rate benefit, and leaves the reduction of the
// taxable amount in the return's values for the taxable-amount chain.

#include "returnmodel/specification_list.h"

#include <cstdint>
#include <string>

namespace halvorin {

struct TAangifteData;
struct TAangifteWaarden;

class TInnovData final : public TSpecRegel {
public:
    std::string Omsch;    // 255
    std::string OmschEN;  // 255
    long double Bedrag = 0;  // kept for older documents; every computation sets it to 0
    long double EigenKostenActivumVorigJaar = 0;
    long double EigenKostenActivumDitjaar = 0;
    long double EigenKostenTotaal = 0;  // computed
    long double VlkostenVorigjaar = 0;
    long double VlkostenDitjaar = 0;
    long double VlkostenTotaal = 0;  // computed
    long double KostenTotaal = 0;    // computed
    long double VoordeelDJActivumSec = 0;
    long double VoordeelDJActivumSecNa1jan = 0;
    long double KwalVoordeelSec = 0;     // computed
    long double KwalVoordeelNa1jan = 0;  // computed
    long double KwalVoordeelTotaal = 0;  // computed
    long double NexusBreuk = 0;          // computed, 0 to 1
    std::int32_t TelMetOmsch = 0;     // computed: own costs this year and a description
    std::int32_t TelZonderOmsch = 0;  // computed: own costs this year and no description

    void MaakLeeg() override;
    // Descriptions blank and the six entered amounts 0; the amount kept for older documents and the computed
    // fields do not count.
    bool IsLeeg() const override;
    // The list has no validity test; a row counts when it holds data.
    bool IsGeldig() const override { return !IsLeeg(); }
    // The list writes and reads its rows itself.
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
};

class TInnovatiebox final : public TSpecLijst<TInnovData> {
public:
    // A new list holds no rows.
    TInnovatiebox();

    long double SaldoDrempelEB = 0;
    long double SaldoDrempelVB = 0;
    long double TotVoortbr = 0;
    long double ExplVerliezen = 0;
    long double SaldoNaAanvraag = 0;
    long double OvergDrempelVoegOntv = 0;
    long double VoordeelInnovatie = 0;
    long double VoordeelInnovatieDeel2 = 0;
    long double GenotVoordKlDrempel = 0;
    long double GenotVoordGrDrempel = 0;
    long double GenotenVoordelen = 0;
    long double SaldoDrempelVoorVerrekening = 0;
    long double VoordelenTijdensAanvraagInput = 0;
    long double TotKwalVoordeelSec = 0;
    long double TotKwalVoordeelNa1jan = 0;
    long double VoordeelVerhouding = 0;
    long double EerderGeclaimdVoordeel = 0;
    std::int32_t AantalMetOmsch = 0;
    std::int32_t AantalZonderOmsch = 0;

    // The whole computation over the return's values: reads the entered values, writes the results
    // (B[174], B[175], B[192] and B[194] to B[196], B[199], B[200], JN[134]).
    void Bereken(TAangifteWaarden& a);
    // The rows and their totals alone (the part that needs no return).
    void BerekenRegels();
    void VulTestgegevens();

    bool Schrijf(TLijstSchrijver& schrijver) override;
    // Ends with the computation: the rows always, the whole of it when the list is the open return's.
    bool Lees(TLijstLezer& lezer) override;

protected:
    // Rows with own costs this year and a description, as the last computation left them.
    bool TeltVoorDubbel(const TInnovData& r) const override { return r.TelMetOmsch == 1; }
    std::string DubbelSleutel(const TInnovData& r) const override;

private:
    void BepaalTijdsevenredigheid(const TAangifteWaarden& a, std::int32_t eersteDag, std::int32_t laatsteDag,
                                  std::int32_t knipDag);
};

// The recalculation step: runs the computation and sets G[133] `INgInnovatieBox` and JN[132] `jn_InnovatieBox`.
void BerekenInnovatiebox(TAangifteData& a);

inline constexpr const char* kDubbelInnovatiebox = "Meerdere specificatie innovatiebox met hetzelfde inhoud: ";
inline constexpr int kDubbelInnovatieboxNummer = 9012;

} // namespace halvorin
