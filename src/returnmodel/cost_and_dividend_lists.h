#pragma once

// Lists that feed the taxable amount:
// - the fines that may not be deducted (`TBoeteLijst`) and the other costs that are not or only partly
//   deductible (`TNietAfLijst`), both cost lists (`TKostenLijstCust`) that keep at least 99 rows for their
//   entry grid and a running total;
// - the profit distributions subject to dividend tax (`TDivTaxList`), which counts its filled rows and totals
//   the distributions.

#include "returnmodel/specification_list.h"

#include <cstdint>
#include <string>

namespace halvorin {

class TKostenLijstCust;

class TKostenSpec final : public TSpecRegel {
public:
    TKostenLijstCust* Lijst = nullptr;  // the list that holds the row; not owned, not stored
    long double Waarde = 0;
    std::string Omsch;     // 50
    std::string EngOmsch;  // 50, for English printouts

    void MaakLeeg() override;
    // No amount and both descriptions empty; blanks count as text here.
    bool IsLeeg() const override;
    // Not empty and filled in.
    bool IsGeldig() const override;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    // A description that is not blank, or an amount.
    bool IsIngevuld() const;
};

class TKostenLijstCust : public TSpecLijst<TKostenSpec> {
public:
    static constexpr int kMinimumRegels = 99;

    long double TotaalWaarde = 0;  // not stored

    bool HeeftIngevuldeRegel() const;
    bool HeeftGegevens() const;
    // Removes the empty rows, pads the list to 99 rows and computes the total.
    void Normaliseer();
    // The sum of the amounts of the counting rows.
    void BerekenTotaal();
    // Appends 21 generated rows (without clearing first), then normalises.
    void VulTestgegevens();

    // Writing normalises the list first, so that the document always holds at least 99 rows.
    bool Schrijf(TLijstSchrijver& schrijver) override;
    // Reading does not clear the list: it tidies it, appends the rows of the document and normalises.
    bool Lees(TLijstLezer& lezer) override;

protected:
    TKostenLijstCust();
    std::unique_ptr<TKostenSpec> MaakRegel() const override;
    std::string DubbelSleutel(const TKostenSpec& r) const override;
};

// Fines.
class TBoeteLijst final : public TKostenLijstCust {};
// Other costs that are not or only partly deductible.
class TNietAfLijst final : public TKostenLijstCust {};

class TDivTaxRec final : public TSpecRegel {
public:
    std::string DatumUitdel;    // 255, "ddmmyyyy"
    std::string DatumAangifte;  // 255, "ddmmyyyy"
    long double Ingehouden = 0;  // dividend tax withheld
    long double Uitgedeeld = 0;  // amount distributed

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
};

class TDivTaxList final : public TSpecLijst<TDivTaxRec> {
public:
    // A new list holds one cleared row.
    TDivTaxList();

    // Rows that are not empty and count; the printouts use it.
    std::int32_t AantalIngevuld() const;
    // The sum of `Uitgedeeld` over the counting rows.
    long double TotaalUitgedeeld() const;
    void VulTestgegevens();

protected:
    std::string DubbelSleutel(const TDivTaxRec& r) const override;
};

inline constexpr const char* kOngeldigBoetes = "Specificatie Van aftrek uitgesloten boetes: ";
inline constexpr const char* kOngeldigNietAf =
    "Specificatie Overige kosten die niet of gedeeltelijk aftrekbaar zijn: ";
inline constexpr const char* kKostenRegelsNietVerstuurd = " regel(s) worden niet verstuurd";
inline constexpr const char* kOngeldigDivTax = "Aan dividendbelasting onderworpen winstuitdelingen: ";
inline constexpr const char* kDivTaxRegelsNietVerstuurd = " regel(s) is/zijn niet verstuurd (bijv. incompleet)";
inline constexpr const char* kDubbelBoetes =
    "Meerdere specificatie Van aftrek uitgesloten boetes met hetzelfde inhoud: ";
inline constexpr const char* kDubbelNietAf =
    "Meerdere specificatie Overige kosten die niet of gedeeltelijk aftrekbaar zijn met hetzelfde inhoud: ";

} // namespace halvorin
