#pragma once

// Two lists of the foreign part of the return, per country:
// - `TBuitOvergang`: the transition rule for the exemption of foreign profit: the amount parked from earlier
//   years and the amount still parked at the end of this year. Last year's rows feed it (`NeemOver`).
// - `TObjVrij`: the foreign enterprise results with their losses and earlier results; each row computes its
//   object exemption, the list their total for the recalculation.
// Both are house lists that keep one free row after tidying; a new list holds that one row.

#include "returnmodel/specification_list.h"

#include <cstdint>
#include <string>

namespace halvorin {

// Upper-cases the code in place (cut to 40 characters) and checks it against the country table, "NLD" and an
// empty code allowed. The check therefore leaves the stored code in capitals.
bool LandCodeGeldig(std::string& landCode);

class TBuitOvergangData final : public TSpecRegel {
public:
    // Upper-cased in place by the validity test, which is why it may change on a const row.
    mutable std::string LandCode;  // 40
    long double NStalling = 0;     // still parked at the end of this year
    long double Gestald = 0;       // parked from earlier years

    void MaakLeeg() override;
    // Only the country code decides: a row with amounts but without a code is empty.
    bool IsLeeg() const override;
    bool IsGeldig() const override;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
};

class TBuitOvergang final : public TSpecLijst<TBuitOvergangData> {
public:
    TBuitOvergang();

    std::int32_t HuidigeRegel = 0;  // row shown by the entry dialog; not stored

    // Rows neither empty nor counting; when there are none and the list holds 100 rows or more, the number of
    // rows beyond 99 (the send list takes 99).
    std::int32_t AantalOngeldig() const;
    // The list has no computation of its own.
    bool Bereken() { return true; }
    // Carries one of last year's rows over: a row still parked at the end of last year becomes a row parked
    // from earlier years.
    void NeemOver(const TBuitOvergangData& vorigJaar);
    void VulTestgegevens();

protected:
    std::string DubbelSleutel(const TBuitOvergangData& r) const override;
};

class TObjVrij;

class TObjVrijData final : public TSpecRegel {
public:
    TObjVrij* Lijst = nullptr;     // the list that holds the row; not owned, not stored
    mutable std::string LandCode;  // 40; upper-cased by the validity test
    long double WinstValuta = 0;
    long double Verliezen = 0;
    long double StakingVerlies = 0;   // kept at 0 or above by the computation
    long double Vrijstelling = 0;     // computed
    long double CumulatiefWinst = 0;  // computed
    long double Oudewinst1 = 0, Oudewinst2 = 0, Oudewinst3 = 0, Oudewinst4 = 0, Oudewinst5 = 0;

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    // The row's object exemption and cumulative result.
    void Bereken();
};

class TObjVrij final : public TSpecLijst<TObjVrijData> {
public:
    TObjVrij();

    std::int32_t HuidigeRegel = 0;      // not stored
    long double TotaalVrijstelling = 0;  // set by BerekenTotaal; not stored

    // Computes every row and totals the exemptions of the counting rows.
    bool BerekenTotaal();
    void VulTestgegevens();

protected:
    std::unique_ptr<TObjVrijData> MaakRegel() const override;
    std::string DubbelSleutel(const TObjVrijData& r) const override;
};

// The messages of the plausibility checks: prefix, then the count or the key, then the suffix where given.
inline constexpr const char* kOngeldigBuitOvergang = "Overgangsregeling vrijstelling wegens buitenlandse winst: ";
inline constexpr const char* kOngeldigObjVrij = "Objectvrijstelling voor buitenlandse ondernemingswinsten: ";
inline constexpr const char* kRegelsNietVerstuurd = " regel(s) is/zijn niet verstuurd";
inline constexpr const char* kDubbelBuitOvergang =
    "Meerdere specificatie overgangsregeling elders belast met hetzelfde inhoud: ";
inline constexpr const char* kDubbelObjVrij =
    "Meerdere specificatie objectvrijstelling elders belast met hetzelfde inhoud: ";

} // namespace halvorin
