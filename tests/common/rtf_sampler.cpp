/*
 * Builds one fixed RTF document through the report writer's own calls, so a change in how the
 * writer formats these elements shows up in the lines. SchrijfSampler picks the data texts, sets
 * the language and runs Schrijf, which writes the header, title block, tabbed sections,
 * keep-together block, page breaks and document end in that order. Adding or moving a call changes
 * the output for both languages and fixtures.
 */
#include "common/rtf_sampler.h"

#include "reports/custom_rtf_report.h"
#include "reports/rtf_text.h"

namespace halvorin::testing {

namespace {

struct Teksten {
    std::string bedrijf;
    std::string omschrijving;
    std::string opmerking;
};

class TRtfSampler final : public TCustomRtfReport {
public:
    TRtfSampler(std::vector<std::string>* lines, const Teksten& teksten)
        : TCustomRtfReport(lines, false), teksten_(teksten)
    {
        for (int mode = 0; mode < 3; ++mode)
            SetStyleDefault(mode);
        Currency.SetSymbols(true, false);
    }

    void PageHeader(const std::string& title) override
    {
        OpenTabSection(HeadingTabs);
        WriteLine(FormatText(title + Tab1, "f0s1"));
        CloseTabSection();
    }

    void TitleBlock(const std::string& title) override
    {
        PageHeader(title);
        Heading(0, title);
        // The name comes from the fixture and may hold braces, so it is escaped here; the title is
        // a fixed text without RTF characters.
        Heading(1, RtfEscape(teksten_.bedrijf));
    }

    void Schrijf()
    {
        WriteDocumentHeader();
        TitleBlock(Translate("Proefdocument", "Sample document"));

        // Amount cells: L0 for the label, amount columns R40 and R60.
        const std::string bedragen = "L" + std::string(39, ' ') + "R" + std::string(19, ' ') + "R";
        // A character's index in this string is its column: 1 + 39 puts the first R at 40, and 40
        // + 1 + 19 the second at 60.
        OpenTabSection(bedragen);
        WriteLine(TextCell(teksten_.omschrijving, false) + AmountField(1234567) + AmountField(-1234567));
        WriteLine(TextCell(Translate("Nul", "Zero"), false) + AmountField(0) + AmountFieldFirstSymbol(0));
        WriteLine(TextCell(Translate("Grote bedragen", "Large amounts"), false) + AmountField(999999999) +
                  AmountField(1000000000));
        // Sign included, these go from nine to ten characters, as 999999999 and 1000000000 do on
        // the line above.
        WriteLine(TextCell(Translate("Negatief", "Negative"), false) + AmountField(-99999999) +
                  AmountField(-100000000));
        WriteLine(TextCell(Translate("Eerste symbool", "First symbol"), false) + AmountFieldFirstSymbol(2500) +
                  AmountNoSymbol(-2500));
        WriteLine(TextCell(Translate("Zonder opmaak", "Unformatted"), false) +
                  FormatText(AmountText(123456) + AmountText(0.5L), "b"));
        WriteLine(Tab3 + TotalRule());
        // The fractions .49 and .5 lie just below and exactly on the halfway point, where rounding
        // to whole units would differ.
        WriteLine(TextCell(Translate("Totaal", "Total"), false) + AmountField(1234567.49L) +
                  AmountField(-1234567.5L));
        CloseTabSection();
        WriteSpacer();

        // Numbers and percentages.
        OpenTabSection("L                          R               R          R");
        WriteLine(TextCell(Translate("Getallen", "Numbers"), false) + NumberField(2, 1234.5L) +
                  NumberFieldTabAfter(1, -12.25L) + NumberField(0, 0));
        WriteLine(TextCell(Translate("Percentages", "Percentages"), false) + PercentField(1, 12.5L) +
                  PercentField(0, 0) + PercentField(1, 1234));
        CloseTabSection();
        WriteEmptyLine();

        // Texts, yes/no, check boxes, rules and arrows.
        OpenTabSection("L     L                              L");
        WriteLine(TextField(teksten_.bedrijf) + TextCell(teksten_.opmerking, true));
        WriteLine(TextCell(Translate("Antwoord", "Answer"), false) + YesNoField("j", false) +
                  YesNoField("n", true));
        WriteLine(CheckBoxText(true) + Tab1 + CheckBoxText(false) + Tab1 + RuleOfLength(5));
        for (int soort = 0; soort <= 2; ++soort) {
            ArrowType = soort;
            WriteLine(TextCell(Translate("Pijl", "Arrow") + " " + std::to_string(soort), false) + ArrowText(3) +
                      Tab1 + NilText);
        }
        ArrowType = 2;
        CloseTabSection();

        // A block that stays on one page, then a new page with the styled lines.
        BeginKeepTogether();
        OpenTabSection("L   R");
        for (int n = 0; n < 3; ++n)
            WriteLine(TextCell(teksten_.omschrijving, false) + AmountField(n * 1000));
        CloseTabSection();
        WriteSpacer();
        EndKeepTogether();
        PageBreak();
        // Nothing is written between the two breaks; RtfLint reports two "\page" lines in a row,
        // so the writer must cope with the second call.
        PageBreak();
        StyledLine(0, Translate("Kop", "Heading"));
        StyledLine(1, RtfEscape(teksten_.opmerking));
        StyledLine(2, FormatText(Translate("Doorgehaald", "Struck out"), "y2iu"));
        WriteLine(FormatText(Translate("Groot", "Large"), "w3") + FormatText(Translate("Klein", "Small"), "s3"));
        PageBreak();
        WriteDocumentEnd();
    }

private:
    Teksten teksten_;
};

} // namespace

void SchrijfSampler(std::vector<std::string>& lines, bool english, const std::string& fixture)
{
    // A fixture name other than "rtftekens" gets the plain texts. The remark with braces closes
    // one before it opens one and ends in a backslash: unescaped, it would close a group early and
    // escape what follows. In the plain texts a space, g or l ends each hex escape; a digit or a-f
    // there would be read as part of it.
    const Teksten teksten = fixture == "rtftekens"
        ? Teksten{"Bedrijf {B.V.}", "Kosten \\ baten", "Opmerking } met { accolades\\"}
        : Teksten{"Caf\xE9 De Br\xFBg B.V.", "Materi\xEBle vaste activa", "Opmerking van de adviseur"};
    TRtfSampler sampler(&lines, teksten);
    // Set before Schrijf, since Translate chooses each text while the lines are written.
    sampler.SetEnglish(english);
    sampler.Schrijf();
}

} // namespace halvorin::testing
