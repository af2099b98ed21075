#pragma once

// The return form printout ("Aangifte"): the corporate income tax return as the tax authority's form lays
// it out. A title block with the tax office's reply address; the company, adviser, functional-currency,
// fiscal-unity and signer data; the taxable amount in questions 1 to 13; the computation of the tax in
// questions 14 to 18. Every figure is a value of the return; the printout only chooses which to print.
//
// TkxPrtAang writes the Dutch form. TkxEngAang (return_form_english.h) writes the unofficial English
// translation and, with the language Dutch, exactly the Dutch form; the print dialog creates that one.

#include "printouts/printout_base.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

class TkxPrtAang : public TkxRtfReport {
public:
    TkxPrtAang(std::vector<std::string>* lines, bool toFile);

    void TitleBlock(const std::string& title) override;
    void Heading(int level, const std::string& text) override;
    bool Execute(bool open, const std::string& name) override;

    virtual void GeneralData();
    virtual void FiscalProfitItems();
    virtual void ReservesAndParticipations();
    virtual void TaxComputation();
    // The amount cell when the flag is set, else an empty text cell; both take one tab.
    virtual std::string ConditionalAmount(bool flag, long double amount);

protected:
    // The sections in either language; the Dutch class always passes false, the English class passes true
    // when its language is English.
    void SchrijfTitelblok(const std::string& title, bool engels);
    void SchrijfAlgemeneGegevens(bool engels);
    void SchrijfFiscaleWinst(bool engels);
    void SchrijfReservesEnDeelnemingen(bool engels);
    void SchrijfBelastingberekening(bool engels);

    // One line of a table in a tab set: moves from stop to stop with the tabs that lie between.
    class TRegel {
    public:
        TRegel(TkxPrtAang& report, std::string_view stops);
        // Text at the current position.
        TRegel& Tekst(const std::string& tekst);
        // Tabs up to the stop (for example "L62"); the stop must lie further right.
        TRegel& Naar(std::string_view stop);
        TRegel& Tekst(std::string_view stop, const std::string& tekst) { return Naar(stop).Tekst(tekst); }
        // An amount ending at the right stop: its symbol at the stop before, then the amount cell (one tab).
        TRegel& Bedrag(std::string_view stop, long double bedrag, bool euro = false);
        // A cell that takes one tab and ends at the given stop (ConditionalAmount, text cells).
        TRegel& Cel(std::string_view stop, const std::string& cel);
        // A cell that starts at the stop and ends with a tab (a text cell, a number with its tab after).
        TRegel& CelNa(std::string_view stop, const std::string& cel);
        // A total rule at the stop, followed directly by the mark.
        TRegel& Streep(std::string_view stop, const std::string& teken);
        // Nine blanks and the arrow at the stop.
        TRegel& Pijl(std::string_view stop);
        const std::string& Uit() const { return regel_; }

    private:
        int Index(std::string_view stop) const;
        TkxPrtAang& report_;
        std::vector<std::string> stops_;
        int positie_ = -1;  // -1: the left margin
        std::string regel_;
    };

    TRegel Regel(std::string_view stops) { return TRegel(*this, stops); }
    // A row of a question: its code at the margin and its label at L4.
    TRegel Rij(std::string_view stops, const char* code, const std::string& label)
    {
        TRegel r(*this, stops);
        r.Tekst(code).Tekst("L4", label);
        return r;
    }
    // A bold sub-heading at the margin, and a spacer.
    void VetRegel(const std::string& tekst)
    {
        WriteLine(Vet(tekst));
        WriteSpacer();
    }
    // The end of a question: an empty line in Dutch, a spacer in English.
    void EindeVraag(bool engels) { engels ? WriteSpacer() : WriteEmptyLine(); }
    void Schrijf(const TRegel& regel) { WriteLine(regel.Uit()); }
    void Open(std::string_view stops) { OpenTabSection(TabTemplate(stops)); }
    std::string T(bool engels, const std::string& nl, const std::string& en) const { return engels ? en : nl; }
    std::string Cursief(const std::string& tekst) const { return FormatText(tekst, "i"); }
    std::string Vet(const std::string& tekst) const { return FormatText(tekst, "b"); }

private:
    void Vraag1(bool engels);
    void Vragen2Tot6(bool engels);
    void Vraag7Tot10(bool engels);
    void Vraag11En12(bool engels);
    void Vraag13(bool engels);
    void Vraag14(bool engels);
    void Vraag15(bool engels);
    void Vraag16Tot18(bool engels);
};

} // namespace halvorin
