#pragma once

// The statement ("Opgaaf") that goes with the corporate income tax return, and the fiscal balance sheet with
// the profit computation.
//
// TkxPrtOpg prints the statement proper: the questions 1a to 1x, the fiscal unity (section 2), the loss
// carry-back (section 3), the non-deductible amounts 4 to 14 and the lettered list of specifications. It also
// owns every section of the balance sheet and the profit computation as a virtual operation, which
// TkxPrtOpgJaarstuk runs: the short form ("Vermogensopstelling") with its supplementary specifications, or
// the extended form ("Jaarstuk uitgebreid"). TkxEngOpg (statement_english.h) prints the four sections of the
// statement proper in English; the print dialog and the sending report create that one.
//
// Every figure is a value of the return or of the profit component; the printout computes no totals.

#include "printouts/printout_base.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace halvorin {

class THlvWinstData;
class TSaldoData;

// One line of a question table. A question's answer comes from its key (for a fiscal-unity question through
// FiscalUnityAnswer); the conditional sub-questions of 1u and question 1x take theirs from the code.
enum class TVraagSoort { Vraag, EenheidVraag, Spacer, Groep, Artikel10, HeffingBekend, Heffing, Landbouw };
struct TVraagRij {
    TVraagSoort Soort;
    const char* Code;
    const char* Sleutel;
    std::vector<const char*> Regels;
    const char* Noot;
};

class TkxPrtOpg : public TkxRtfReport {
public:
    TkxPrtOpg(std::vector<std::string>* lines, bool toFile);

    // The profit component of the open return, taken at construction; not owned, may be missing.
    THlvWinstData* WinstData = nullptr;

    bool Execute(bool open, const std::string& name) override;

    // The sections, in their slot order.
    virtual void GeneralQuestions();
    virtual void FurtherQuestions();
    virtual void SpecificationList();
    virtual void ExtendedFixedAssets();
    virtual void ActivitiesAndAssets();
    virtual void EquityAndLiabilities();
    virtual void ProfitComputation();
    virtual void ProfitComputationContinued();
    virtual void ExtendedCurrentAssets();
    virtual void ExtendedEquityAndLiabilities();
    virtual void ExtendedProfitComputation();
    virtual void ExtendedProfitComputationContinued();
    virtual void NonDeductibleAmounts();

    // The supplementary specifications of the short form, in their printed order.
    virtual void DepreciationSpecification();
    virtual void ReinvestmentReserveSpecification();
    virtual void ProvisionsSpecification();
    virtual void VatSpecification();
    virtual void AgricultureQuestions();
    virtual void AgricultureFigures();

    // Parts of the supplementary specifications: the head of a provision block, and the items of a provision
    // row (virtual so that a test can make writing fail).
    void ProvisionHead(const TLRowData& row);
    virtual void ProvisionItems(const TLRowData& row);
    // An amount cell in the value style without its background.
    std::string StyledAmount(long double value);
    std::string JaNeeText(bool answer) const;
    // The part of a text after its first blank; the whole text when it has none.
    static std::string TextAfterFirstBlank(const std::string& text);

    // Rows shared by the balance-sheet and profit sections. An absent row or total prints nothing.
    void ProfitRowTwoYears(int number, const std::string& dutch, bool noSpacer, const std::string& english);
    void TwoYearTotal(int key, const std::string& dutch, bool withRule, const std::string& english);
    void SectionHeading(const std::string& text);
    // Leaves the two-year tab section open for the rows that follow.
    void YearColumnHeads(const std::string& dutch, const std::string& english);

    // Rows of the short form: the source is a profit row, or a total when isTotal is set; an absent source
    // writes nothing, also no spacer.
    void GroupHeading(const std::string& dutch, const std::string& english);
    void OneColumnRow(int source, const std::string& dutch, bool isTotal, bool noSpacer, const std::string& english);
    void OneColumnRowNegated(int source, const std::string& dutch, bool isTotal, bool noSpacer,
                             const std::string& english);
    void TwoColumnRow(int source, const std::string& dutch, bool isTotal, bool noSpacer, const std::string& english);
    void ThreeColumnRow(int source, const std::string& dutch, bool isTotal, bool noSpacer, const std::string& english);
    void OneColumnTotal(int key, const std::string& dutch, bool withRule, const std::string& english);
    void OneColumnTotalNegated(int key, const std::string& dutch, bool withRule, const std::string& english);
    void TwoColumnTotal(int key, const std::string& dutch, bool withRule, const std::string& english);
    void OpenWideTable();
    void OpenNarrowTable();

    bool HasSupplementarySpecifications() const;
    bool HasProvisionFigures() const;

    // The part of a row label after its first ". " (its numbering); the whole label when it has none.
    static std::string TextAfterDotBlank(const std::string& text);

    // Answer `index` of the return's yes/no values for a fiscal unity; always no outside a fiscal unity.
    bool FiscalUnityAnswer(int index) const;
    // Moves the letter on by one and returns it.
    static char NextLetter(char& letter);

protected:
    // The four sections of the statement proper in either language: the Dutch class always passes false,
    // the English class true when its language is English.
    void SchrijfAlgemeneVragen(bool engels);
    void SchrijfVerdereVragen(bool engels);
    void SchrijfFiscaleEenheid(bool engels);
    void SchrijfCarryBack(bool engels);
    void SchrijfSpecificaties(bool engels);
    void SchrijfNietAftrekbaar(bool engels);

    // The question tab set: R77 in Dutch, R76 in the English questions 1a to 1x.
    static std::string VraagStops(bool r76);
    void SchrijfVraag(const std::string& code, bool antwoord, const std::vector<const char*>& regels,
                      const char* noot);
    void SchrijfVragen(const std::vector<TVraagRij>& rijen);
    // The profit row or total of the active package; nullptr when absent or without a profit component.
    TLRowData* Rij(int number) const;
    TSaldoData* Totaal(int key) const;

    // The extended balance sheet (balance_sheet_extended.cpp): a row in one of its layouts, L2 (this and
    // last year), L3 (cost, this and last year), L4 (cost, residual value, this and last year) or LC (cost
    // as nominal value or sacrificed amount); false when the row is absent and nothing was written.
    enum class TIndeling { L2, L3, L4, LC };
    bool IndelingRij(TIndeling indeling, int number, const std::string& label);
    // The rule over the two year columns of the extended assets, and a group total behind `tabs`.
    void ActivaStreep();
    void ActivaTotaal(int key, const std::string& label, const std::string& tabs);
    // The active package is an agricultural enterprise with its kind filled.
    bool AgrarischeOnderneming() const;
    std::string T(const char* nl, const char* en) const { return English ? en : nl; }
    // The extended profit computation (balance_sheet_extended_profit.cpp).
    void SchrijfWinstRijen(const std::vector<std::tuple<int, const char*, const char*, bool>>& rijen);
    void MinStreep();
    // The short form (balance_sheet_short.cpp): one row in one, two or three columns.
    void KorteRij(int kolommen, int source, const std::string& label, bool isTotal, bool noSpacer, bool negatief);
    void KortTotaal(int kolommen, int key, const std::string& label, bool withRule, bool negatief);
    void SectieTitel(const std::string& dutch, const std::string& english, bool legeRegel);
    // The supplementary details (supplementary_details.cpp): a title, after an empty line when
    // asked; a provision block of a row of the active package with the items of the members.
    void AanvullendeTitel(const std::string& dutch, const std::string& english, bool legeRegel);
    void VoorzieningBlok(int number);
    void LandbouwVraag(const std::string& tekst, bool antwoord, const std::string& tweede);
};

class TkxPrtOpgJaarstuk : public TkxPrtOpg {
public:
    using TkxPrtOpg::TkxPrtOpg;

    // The extended form; set between construction and Execute.
    bool Uitgebreid = false;

    bool Execute(bool open, const std::string& name) override;
};

} // namespace halvorin
