#pragma once

// TCustomRtfReport writes an RTF document as a list of Windows-1252 text lines, without any word-processor
// component: the envelope with font and colour tables, tab sections built from template texts, value cells
// (amounts, numbers, percentages, texts, yes/no, check boxes, rules, arrows), headings, a page-fill estimate
// with forced page breaks, keep-together blocks, the report language, and saving and opening the result.
// Every printout of a return derives from it.
//
// The document is the caller's line list; the report fills it and never owns it. One report writes one
// document, on one thread.
//
// Texts from data are escaped by the builders that take a data value (TextField, TextCell); FormatText,
// StyledLine and Heading take the writer's own control words (Tab1 ...) and do not escape: callers pass
// data through RtfEscape (rtf_text.h) first.

#include "reports/report_styles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// The width of a template column in twips, kept exactly in thousandths of a twip, so that the widened
// columns of the specification printouts (100 x 1.06 = 106 twips) give the exact stops: in 80-bit
// arithmetic 100 x 1.06 is 105.999..., which would put position 55 at 5820 instead of 5840 twips.
class TKolomTwips {
public:
    explicit constexpr TKolomTwips(std::int64_t duizendsten = 100000) : duizendsten_(duizendsten) {}
    // Scales the width; the product is rounded to the nearest thousandth of a twip.
    TKolomTwips& operator*=(long double factor);
    std::int64_t Duizendsten() const { return duizendsten_; }
    long double Twips() const { return static_cast<long double>(duizendsten_) / 1000.0L; }
    // The tab stop of template position p: round(p x width / 20) x 20 twips, halves to the even multiple.
    int Stop(int positie) const;

private:
    std::int64_t duizendsten_;
};

class TCustomRtfReport {
public:
    TCustomRtfReport(std::vector<std::string>* lines, bool toFile);
    virtual ~TCustomRtfReport();
    TCustomRtfReport(const TCustomRtfReport&) = delete;
    TCustomRtfReport& operator=(const TCustomRtfReport&) = delete;

    // --- State (names and defaults as the printouts use them) ---
    bool English = false;
    std::string NilText = "Nihil";
    int PageFill = 0;                       // fill units on the current page: a line 4, a spacer 1
    bool InTabSection = false;
    bool KeepTogether = false;
    std::vector<std::string>* Document;     // the caller's list; not owned
    bool ToFile;
    int PageCapacity = 260;
    int MaxRowsPerPage = 42;
    TKolomTwips ColumnTwips;                // 100 twips per template column
    int BaseFontSize = 8;                   // points
    int CheckBoxSize = 22;                  // half-points
    int SavedPageFill = 0;
    std::vector<std::string> KeepLines;     // lines of the open keep-together block
    bool UseSettings = false;
    bool HeaderOnFirst = true;
    std::string Heading1Codes = "k1q1b";
    std::string Heading2Codes = "k2q2r2c2b";
    std::string CellCodes = "k3q3r3c3";
    std::string HeadingTabs;                // "L" at position 4, "R" at 91 (94 characters)
    int AmountWidth = 14;
    std::string Tab1, Tab2, Tab3, Tab4, Tab5, Tab6, Tab7, Tab8;   // "\tab " ... eight "\tab" and a blank
    TCurrencyInfo Currency;
    TDocumentStyle Style1{6};
    TDocumentStyle Style2{7};
    TDocumentStyle Style3{8};
    bool ZeroAsBlank = true;
    int ArrowType = 2;                      // 0 line-drawing arrow, 1 dashes and ">", 2 none
    bool ShowPercentSign = true;
    int KantoorAdres = 0;                   // 0 visiting address, 1 postal address (for the printouts)
    bool Standalone = true;                 // false: the body is inserted into a larger document

    // --- Virtual operations ---
    virtual void PageHeader(const std::string& title) = 0;
    virtual void TitleBlock(const std::string& title) = 0;
    virtual std::string TextField(std::string_view text);
    virtual std::string CheckBoxText(bool checked);
    virtual std::string TotalRule();
    virtual std::string RuleOfLength(int n);
    virtual void Heading(int level, const std::string& text);
    virtual bool ReadSetting();
    // Saves and opens (open) or prints the document when ToFile is set; see SaveAndOpen.
    virtual bool Execute(bool open, const std::string& name);
    virtual bool HeaderOnFirstPage() { return HeaderOnFirst; }
    virtual bool WriteSetting();

    // --- Output and page discipline ---
    // KeepLines while a keep-together block is open, else Document (which may be missing).
    std::vector<std::string>* Lines();
    void WriteLine(const std::string& text);
    void WriteEmptyLine();
    void WriteSpacer();
    void OpenTabSection(std::string_view tabTemplate);
    void CloseTabSection();
    void PageBreak();
    void BeginKeepTogether();
    void EndKeepTogether();
    bool PageFull(int rows) const { return rows > MaxRowsPerPage; }
    bool WriteDocumentHeader();
    void WriteDocumentEnd();
    void StyledLine(int level, const std::string& text);

    // --- Text builders (write nothing) ---
    std::string FormatText(std::string_view text, std::string_view codes) const;
    std::string TextCell(std::string_view text, bool tabBefore);
    std::string YesNoField(std::string_view answer, bool tabBefore);
    std::string AmountField(long double value);
    std::string AmountFieldFirstSymbol(long double value);
    std::string AmountText(long double value);
    std::string AmountNoSymbol(long double value);
    std::string NumberField(int decimals, long double value);
    std::string NumberFieldTabAfter(int decimals, long double value);
    std::string PercentField(int decimals, long double value);
    std::string AmountString(long double value) const;
    static std::string FormatNumber(int width, int decimals, bool blankZero, long double value);
    std::string ArrowText(int n) const;
    static std::string ReplaceText(std::string_view text, std::string_view find,
                                   std::string_view replacement);
    static std::string BlankIfEmpty(std::string_view text);
    std::string LocalizeNumber(std::string_view text) const;

    // --- Language ---
    void SetEnglish(bool flag);
    bool IsDutch() const { return !English; }
    std::string Translate(const std::string& dutch, const std::string& english) const;

    // --- Styles and settings ---
    // The default of Style1 (mode 0), Style2 (1) or Style3 (2); other modes change nothing.
    void SetStyleDefault(int mode);

    // --- Finishing ---
    bool SaveAndOpen(bool open, const std::string& name);

private:
    std::string AmountCell(long double value, bool second, bool format);
    std::string NumberCell(int decimals, long double value, bool tabAfter);
};

} // namespace halvorin
