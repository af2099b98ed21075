/*
 * Builds the RTF text of a document line by line and estimates how full the current page is. The
 * writing methods send their output through Lines, which picks the caller's list or the buffer of
 * an open keep-together block, and add to PageFill. EndKeepTogether decides from that estimate
 * whether the block needs a new page. WriteDocumentHeader comes first, because it clears the list
 * of a standalone document, and WriteDocumentEnd last, because it closes the outer RTF group.
 */
#include "reports/custom_rtf_report.h"

#include "reports/rtf_text.h"

#include <cmath>

namespace halvorin {

TKolomTwips& TKolomTwips::operator*=(long double factor)
{
    // The product 100000 x 1.06 can come out just below 106000; rounding instead of truncating
    // restores the whole thousandth.
    duizendsten_ = std::llround(static_cast<long double>(duizendsten_) * factor);
    return *this;
}

int TKolomTwips::Stop(int positie) const
{
    // p x width / 20 in thousandths: whole multiples of 20 twips, the exact half to the even multiple.
    const std::int64_t teller = static_cast<std::int64_t>(positie) * duizendsten_;
    // At a width of 106 twips, position 55 gives 5830000 / 20000 = 291 with rest 10000, an exact
    // half; 291 is odd, so the stop becomes 292 x 20 = 5840.
    constexpr std::int64_t noemer = 20 * 1000;
    std::int64_t veelvoud = teller / noemer;
    const std::int64_t rest = teller % noemer;
    if (2 * rest > noemer || (2 * rest == noemer && veelvoud % 2 != 0))
        ++veelvoud;
    return static_cast<int>(veelvoud * 20);
}

TCustomRtfReport::TCustomRtfReport(std::vector<std::string>* lines, bool toFile)
    : Document(lines), ToFile(toFile)
{
    HeadingTabs = std::string(94, ' ');
    HeadingTabs[4] = 'L';
    HeadingTabs[91] = 'R';
    // Tab3 becomes three "\tab" and a blank: the blank ends the last control word, so that a
    // letter after it is not read as part of that word.
    std::string* tabs[] = {&Tab1, &Tab2, &Tab3, &Tab4, &Tab5, &Tab6, &Tab7, &Tab8};
    for (int n = 0; n < 8; ++n) {
        for (int i = 0; i <= n; ++i)
            *tabs[n] += "\\tab";
        *tabs[n] += ' ';
    }
}

TCustomRtfReport::~TCustomRtfReport() = default;

std::vector<std::string>* TCustomRtfReport::Lines()
{
    return KeepTogether ? &KeepLines : Document;
}

namespace {

void Voeg(std::vector<std::string>* lijst, std::string regel)
{
    // Without a list the line is dropped, yet the callers still count it in PageFill.
    if (lijst)
        lijst->push_back(std::move(regel));
}

} // namespace

void TCustomRtfReport::WriteLine(const std::string& text)
{
    Voeg(Lines(), text + "\\par");
    PageFill += 4;
}

void TCustomRtfReport::WriteEmptyLine()
{
    Voeg(Lines(), "\\par");
    PageFill += 4;
}

void TCustomRtfReport::WriteSpacer()
{
    // RTF font sizes are in half-points, so a base size of 8 gives \fs4, a line of 2 points; the
    // braces keep that size away from the next paragraphs.
    Voeg(Lines(), std::string("{\\pard") + (KeepTogether ? "\\keepn" : "") + "\\fs" +
                      std::to_string(BaseFontSize / 2) + "  \\par}");
    PageFill += 1;
}

void TCustomRtfReport::OpenTabSection(std::string_view tabTemplate)
{
    // The group stays open until CloseTabSection, which limits the tab stops to the lines written
    // in between.
    std::string regel = KeepTogether ? "{\\pard\\keepn" : "{\\pard";
    for (std::size_t p = 0; p < tabTemplate.size(); ++p) {
        const char c = tabTemplate[p];
        if (c == 'L' || c == 'l')
            regel += "\\tx" + std::to_string(ColumnTwips.Stop(static_cast<int>(p)));
        else if (c == 'R' || c == 'r')
            regel += "\\tqr\\tx" + std::to_string(ColumnTwips.Stop(static_cast<int>(p)));
    }
    Voeg(Lines(), std::move(regel));
    InTabSection = true;
}

void TCustomRtfReport::CloseTabSection()
{
    Voeg(Lines(), "}");
    InTabSection = false;
}

void TCustomRtfReport::PageBreak()
{
    Voeg(Lines(), "\\page");
    PageFill = 0;
    // After a break inside the block, what stood on the page before the block no longer counts for
    // the fit.
    if (KeepTogether)
        SavedPageFill = 0;
}

void TCustomRtfReport::BeginKeepTogether()
{
    SavedPageFill = PageFill;
    PageFill = 0;
    KeepTogether = true;
}

void TCustomRtfReport::EndKeepTogether()
{
    // With a capacity of 260, 200 units before the block and 60 in it still fit; with 80 the block
    // moves on and PageFill stays 80, the fill of the new page.
    if (SavedPageFill + PageFill > PageCapacity) {
        // The block does not fit on the rest of the page: it starts a new one. When nothing was written on
        // the current page yet, the block starts an empty page already, and a break would leave a blank one.
        if (SavedPageFill > 0)
            Voeg(Document, "\\page");
    } else {
        PageFill += SavedPageFill;
    }
    SavedPageFill = 0;
    if (Document)
        Document->insert(Document->end(), KeepLines.begin(), KeepLines.end());
    KeepLines.clear();
    KeepTogether = false;
}

bool TCustomRtfReport::WriteDocumentHeader()
{
    std::vector<std::string>* lijst = Lines();
    if (!lijst)
        return false;
    if (!Standalone)
        return true;
    lijst->clear();
    lijst->push_back("{\\rtf1\\ansi\\deff0\\deftab720");
    lijst->push_back("{\\fonttbl{\\f0\\ Arial;}{\\f1\\ Wingdings;}{\\f2\\ MS LineDraw;}"
                     "{\\f3\\froman\\fcharset0\\fprq2 Times New Roman;}{\\f4\\fnil\\fcharset0 Courier New;}");
    const TDocumentStyle* stijlen[] = {&Style1, &Style2, &Style3};
    std::string fonts;
    for (const TDocumentStyle* stijl : stijlen)
        fonts += "{\\f" + std::to_string(stijl->FontNumber) + "\\ " + RtfEscape(stijl->Font.Name) + ";}";
    lijst->push_back(fonts + "}");
    // RTF numbers colours by their place in the table: black is 0, the font colours of the styles
    // 1 to 3, their backgrounds 4 to 6, and the fixed colours follow from 7, so the order must
    // stay.
    lijst->push_back("{\\colortbl\\red0\\green0\\blue0;");
    std::string kleuren;
    auto kleur = [&kleuren](TColor c) {
        const TRgb rgb = KleurNaarRgb(c);
        kleuren += "\\red" + std::to_string(rgb.r) + "\\green" + std::to_string(rgb.g) + "\\blue" +
                   std::to_string(rgb.b) + ";";
    };
    for (const TDocumentStyle* stijl : stijlen)
        kleur(stijl->Font.Color);
    for (const TDocumentStyle* stijl : stijlen)
        kleur(stijl->Background);
    lijst->push_back(kleuren);
    lijst->push_back("\\red224\\green224\\blue224;\\red192\\green192\\blue192;\\red128\\green128\\blue128;"
                     "\\red96\\green96\\blue96;");
    lijst->push_back("\\red255\\green200\\blue200;\\red0\\green225\\blue128;\\red0\\green180\\blue200;");
    lijst->push_back("}");
    lijst->push_back("\\paperw11909\\paperh16834\\margl1152\\margr600\\margt1252\\margb806\\deflang1033"
                     "\\pard\\plain\\f0\\fs" + std::to_string(2 * BaseFontSize));
    return true;
}

void TCustomRtfReport::WriteDocumentEnd()
{
    std::vector<std::string>* lijst = Lines();
    if (!lijst)
        return;
    // A page break right after a page break would give an empty page; one at the very end as well.
    std::vector<std::string> schoon;
    schoon.reserve(lijst->size() + 1);
    for (auto& regel : *lijst) {
        if (regel == "\\page" && !schoon.empty() && schoon.back() == "\\page")
            continue;
        schoon.push_back(std::move(regel));
    }
    // This test has to come before the closing brace is added, or the last line would no longer be
    // the page break.
    if (!schoon.empty() && schoon.back() == "\\page")
        schoon.pop_back();
    *lijst = std::move(schoon);
    if (Standalone)
        lijst->push_back("}");
}

void TCustomRtfReport::StyledLine(int level, const std::string& text)
{
    WriteLine(FormatText(text, level == 0 ? Heading1Codes : level == 1 ? Heading2Codes : std::string()));
}

void TCustomRtfReport::Heading(int level, const std::string& text)
{
    const std::string& codes = level == 0 ? Heading1Codes : level == 1 ? Heading2Codes : std::string();
    OpenTabSection(HeadingTabs);
    WriteLine(FormatText(text + Tab1, codes));
    CloseTabSection();
    WriteSpacer();
}

void TCustomRtfReport::SetEnglish(bool flag)
{
    English = flag;
    NilText = flag ? "Nil" : "Nihil";
}

std::string TCustomRtfReport::Translate(const std::string& dutch, const std::string& english) const
{
    return English && english != "~~~" ? english : dutch;
}

} // namespace halvorin
