#pragma once

// Two house lists that keep one free row:
// - `TModelC`: the ships whose profit is taxed by tonnage, with a few values of the list itself; the tonnage
//   step of the recalculation computes each ship's profit and the list's first total.
// - `TApv`: the separated private assets; the check step of the recalculation writes a message into each row.

#include "returnmodel/specification_list.h"

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

class TModCData final : public TSpecRegel {
public:
    std::string NaamSchip;  // 255
    long double PercDeelname = 0;
    std::string Periode;   // 9: "ddmm-ddmm", the whole year "0101-3112"
    std::string Landcode;  // 3; stored from version 2021001 on
    long double Winst = 0;  // computed by the tonnage step
    long double Tarief = 0;
    std::int32_t Tonnage = 0;
    std::int32_t AantalDagen = 0;
    std::string Indic;  // 1

    void MaakLeeg() override;
    // Name, country and period blank, tonnage and share 0: the indicator alone does not fill a row.
    bool IsLeeg() const override;
    // The list has no validity test of its own: a ship counts when it is filled.
    bool IsGeldig() const override { return !IsLeeg(); }
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
};

class TModelC final : public TSpecLijst<TModCData> {
public:
    TModelC();

    std::int32_t HuidigeRegel = 0;  // not stored
    // Copy of the return's answer "jn_spModelC", set by the tonnage step.
    std::string jn_spModelC;
    // The first holds the sum of the ships' profits after the tonnage step; the others are 0.
    std::array<long double, 5> Totalen{};
    // Values of documents older than version 2010002, read and not used further.
    std::string OudJaNee;
    long double OudBedrag1 = 0;
    long double OudBedrag2 = 0;

    void VulTestgegevens();

    // The list's own values and the row count go inside one block, out of the XML mirror.
    bool Schrijf(TLijstSchrijver& schrijver) override;
    bool Lees(TLijstLezer& lezer) override;

protected:
    // The duplicate check takes the filled rows.
    bool TeltVoorDubbel(const TModCData& r) const override { return !r.IsLeeg(); }
    std::string DubbelSleutel(const TModCData& r) const override;
    void NaLezen() override { VerwijderLegeRegels(); }
};

class TApvData final : public TSpecRegel {
public:
    std::string NaamApv;                     // 255
    std::string RechtsvormApv;               // 255
    std::string RechtsvormEngAPV;            // 255
    std::string Landcode;                    // 3
    std::string IsOnderneming;               // 1
    std::string activiteitenond;             // 255
    std::string ActiviteitenEngOnd;          // 255
    std::string IsVermogenIngebracht;        // 1
    std::string IsAandeelhouder;             // 1
    std::string HeeftTransacties;            // 1
    std::string MoestWinstbelastingBetalen;  // 1
    // Set by the check step, not stored.
    std::int32_t Fout = 0;
    std::string Melding;   // 255
    std::string LandFout;  // 1: "?" when the step refused the country code

    void MaakLeeg() override;
    // Name, country and legal form blank: the answers alone do not fill a row.
    bool IsLeeg() const override;
    bool IsGeldig() const override { return !IsLeeg(); }
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
};

class TApv final : public TSpecLijst<TApvData> {
public:
    TApv();

    std::int32_t HuidigeRegel = 0;  // not stored

    void VulTestgegevens();

    bool Schrijf(TLijstSchrijver& schrijver) override;

protected:
    void NaLezen() override { VerwijderLegeRegels(); }
};

inline constexpr const char* kDubbelModelC = "Meerdere specificatie zeescheepvaart met hetzelfde inhoud: ";

} // namespace halvorin
