#pragma once

// Relief for foreign withholding tax, per country, in two lists of one row class: income outside the
// innovation box (`TBuitExInnov`: dividend, interest, royalty and other income) and royalties in the innovation
// box (`TBuitInnov`). Each row computes the creditable foreign tax from its income, the tax paid abroad and
// the treaty percentages, or by fixed rules when the treaty percentages are switched off. The holder
// `TBuitenBelast` owns both lists, totals them and writes and reads them as one group.

#include "returnmodel/specification_list.h"

#include <cstdint>
#include <string>

namespace halvorin {

class TBuitVerrekening;

// The creditable part of a foreign tax: percentage x income / 100 rounded half up (at least 0), at most the
// tax itself.
long double VerrekenbaarDeel(long double percentage, long double buitenlandseBelasting, long double inkomen);

class TBuitVerrekeningData final : public TSpecRegel {
public:
    TBuitVerrekening* Lijst = nullptr;  // the list that holds the row; not owned, not stored
    mutable std::string LandCode;       // 40; upper-cased by the validity test
    long double InkomenDividend = 0;
    long double InkomenInterest = 0;
    long double InkomenRoyalty = 0;
    long double InkomenOverige = 0;
    long double Kosten = 0;
    long double SomWinstBuitDitJaar = 0;  // computed
    long double BuitBelDividend = 0;
    long double BuitBelInterest = 0;
    long double BuitBelRoyalty = 0;
    long double BuitBelOverige = 0;
    long double BuitBelIngetikt = 0;          // computed
    long double BuitBelVerrekenbaar = 0;      // computed
    long double BuitBelNietVerrekenbaar = 0;  // computed
    long double Stalling2 = 0;                // parked for later years; entered
    long double VerrekenbaarBelOVerDividend = 0;  // computed
    long double VerrekenbaarBelOVerInterest = 0;  // computed
    long double VerrekenbaarBelOVerRoyalty = 0;   // computed
    long double VerrekenbaarBelOVerOvBruto = 0;   // computed
    long double OudeBelast = 0;  // earlier years; filled by the carry-over from last year's Stalling2
    long double xMaximaalTeVerrekenenLandenMethode = 0;  // kept and stored only
    long double xStalling = 0;                           // kept and stored only
    long double TotaleBelast = 0;  // computed
    long double Belasting = 0;     // computed: the creditable tax of this year
    long double TotaleWinst = 0;   // computed
    std::string GebruikLandenCheck;  // 1: only "n" switches the treaty percentages off
    // Stored from version 2020001 on.
    long double PercDividend = 0;
    long double PercInterest = 0;
    long double PercRoyalty = 0;
    long double PercOverige = 0;

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    // The row lies in the innovation-box list.
    bool IsInnovatieRegel() const;
    void Bereken();
};

class TBuitVerrekening : public TSpecLijst<TBuitVerrekeningData> {
public:
    std::int32_t HuidigeRegel = 0;   // not stored
    long double TotaalBelasting = 0;  // not stored
    long double TotaalOudeBelast = 0;  // not stored

    bool IsInnovatie() const { return innovatie_; }
    // Computes every row and totals `Belasting` and `OudeBelast` of the counting rows.
    void Bereken();
    // Carries one of last year's rows over: when it parked foreign tax, a new row with its country and its
    // treaty switch takes the parked tax as tax of earlier years.
    void NeemOver(const TBuitVerrekeningData& vorigJaar);
    void VulTestgegevens();

protected:
    explicit TBuitVerrekening(bool innovatie);
    std::unique_ptr<TBuitVerrekeningData> MaakRegel() const override;
    std::string DubbelSleutel(const TBuitVerrekeningData& r) const override;

private:
    bool innovatie_;
};

// Income outside the innovation box.
class TBuitExInnov final : public TBuitVerrekening {
public:
    TBuitExInnov();
};

// Royalties in the innovation box.
class TBuitInnov final : public TBuitVerrekening {
public:
    TBuitInnov();
};

class TBuitenBelast final {
public:
    TBuitenBelast() = default;
    TBuitenBelast(const TBuitenBelast&) = delete;
    TBuitenBelast& operator=(const TBuitenBelast&) = delete;

    TBuitExInnov BuitExInnov;
    TBuitInnov BuitInnov;
    long double TotaalBelasting = 0;   // not stored
    long double TotaalOudeBelast = 0;  // not stored

    void Bereken();
    // Both lists in the order BuitExInnov, BuitInnov, each inside an element of its name in the XML mirror.
    bool Schrijf(TLijstSchrijver& schrijver);
    bool Lees(TLijstLezer& lezer);
};

inline constexpr const char* kOngeldigBuitExInnov =
    "Verrekening bronbelasting exclusief royalty's in innovatiebox: ";
inline constexpr const char* kOngeldigBuitInnov = "Verrekening bronbelasting royalty's in innovatiebox: ";
inline constexpr const char* kDubbelBuitExInnov =
    "Meerdere specificatie inkomsten elders belast met hetzelfde inhoud: ";
inline constexpr const char* kDubbelBuitInnov = "Meerdere specificatie royalty's elders belast met hetzelfde inhoud: ";
// The suffix after the count is kRegelsNietVerstuurd (foreign_lists.h).

} // namespace halvorin
