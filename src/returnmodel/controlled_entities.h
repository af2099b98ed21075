#pragma once

// Foreign income with totals that the recalculation adds to the taxable amount:
// - `TBuitControlled`: controlled entities in low-tax states: per entity its benefit, the negative results
//   set off against it and the foreign tax that may be credited; the list computes each row and nine totals.
// - `TBuitLaag`: low-taxed foreign investment entities per country; the list totals four of their amounts.
// Both are house lists that keep one free row after tidying and store their totals before their rows.

#include "returnmodel/specification_list.h"

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

class TBuitControlledData final : public TSpecRegel {
public:
    std::string NaamLichaam;  // 40
    std::string LandCode;     // 40
    long double ControlledWinstInput = 0;
    long double NegControlledWinstInput = 0;     // kept at 0 or above
    long double NegControlledWinstCalc = 0;      // computed: set off this year
    long double NegControlledWinstStalling = 0;  // computed: what remains
    long double SaldoVoordelenControlled = 0;    // computed: benefit after the set-off
    long double BuitBronControlledInput = 0;         // kept at 0 or above
    long double BuitBronControlledGestaldInput = 0;  // kept at 0 or above
    long double BuitBronControlledTeVerrekenen = 0;        // computed: available for credit
    long double BuitBronControlledTeVerrekenen23e2ab = 0;  // computed: credited this year
    long double BuitBronControlledVerrekenbaar = 0;        // kept and stored only
    long double BuitBronControlledStallingTotaal = 0;      // kept and stored only

    void MaakLeeg() override;
    bool IsLeeg() const override;
    // A code of a low-tax state (the low-tax test of the fiscal tables) and entered amounts that are not 0
    // together.
    bool IsGeldig() const override;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    // `belastingDruk`: the Dutch tax divided by the taxable amount, at most 1.
    void Bereken(long double belastingDruk);
};

class TBuitControlled final : public TSpecLijst<TBuitControlledData> {
public:
    TBuitControlled();

    std::int32_t HuidigeRegel = 0;  // not stored

    // Stored before the rows, in this order.
    long double TotControlledWinstPosVoordeel = 0;
    long double TotControlledWinstNegVoordeel = 0;
    long double TOTNegControlledWinstCalcEnSend = 0;
    long double TOTSaldoVoordelenControlled = 0;
    long double TOTBuitBronControlledInput = 0;
    long double TOTBuitBronControlledGestaldInput = 0;
    long double TOTBuitBronControlledTeVerrekenen = 0;
    long double TOTBuitBronControlledVerrekenbaar = 0;
    // Not stored: valid after the next computation.
    long double TotTeVerrekenenBeperkt = 0;

    // Runs every row's computation and totals the counting rows; `belastingDruk` is the return's
    // `BelastingDrukInNederland`.
    void Bereken(long double belastingDruk);
    void VulTestgegevens();

    bool Schrijf(TLijstSchrijver& schrijver) override;
    bool Lees(TLijstLezer& lezer) override;
};

class TBuitLaagData final : public TSpecRegel {
public:
    mutable std::string LandCode;  // 40; upper-cased by the validity test
    long double xWinstVal = 0;
    long double xKoers = 0;
    long double WinstEuroOfFV = 0;
    long double NegLaagbelWinst = 0;
    long double OudeBronbelast = 0;
    long double GehevenBelasting = 0;
    // Stored from version 2008006 on; entered or kept, never computed here.
    std::string GebruikVerrekening;  // 1: 'j' or 'n'
    long double Evenredigheidsbedrag = 0;
    long double Verrekeningsbedrag = 0;
    long double TeVerrekenen = 0;
    long double ResteertAanWinst = 0;
    long double NietverrekenbaarLimiet1 = 0;
    long double Stalling = 0;

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
};

class TBuitLaag final : public TSpecLijst<TBuitLaagData> {
public:
    TBuitLaag();

    std::int32_t HuidigeRegel = 0;  // not stored

    // Stored before the rows, in this order; the last three are kept, not computed.
    long double TotWinstEuroFuntValLaagBelWinst = 0;
    long double TotNEglaagbelWinst = 0;
    long double TotVoortwLaagBelWinst = 0;
    long double TotBuitenlLaagBelWinstBelasting = 0;
    long double TotEldersBelast = 0;
    long double EldersBelastVrijstMethode = 0;
    long double EldersBelastBronbe = 0;
    long double EldersBelastPasWinst = 0;

    void Bereken();
    // Low-taxed entities are not carried over from last year: nothing is added.
    void NeemOver(const TBuitLaagData&) {}
    void VulTestgegevens();

    bool Schrijf(TLijstSchrijver& schrijver) override;
    bool Lees(TLijstLezer& lezer) override;
};

inline constexpr const char* kOngeldigBuitControlled = "Voordelen uit hoofde van gecontroleerde lichamen: ";
inline constexpr const char* kOngeldigBuitLaag =
    "Verrekening wegens buitenlandse laagbelaste beleggingsonderneming: ";
// The suffix after the count is kRegelsNietVerstuurd (foreign_lists.h).

} // namespace halvorin
