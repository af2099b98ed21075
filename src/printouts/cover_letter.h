#pragma once

// TkxPrtBrief: a cover letter filled from a letter model ("xqBrief1.rtf" ... in the letters folder, or a
// ".txt" model), or a letter-like document from lines the caller gives (the return's own enclosure). The
// numbered placeholders #0 to #42 and the year words are filled with the client's, the office's and the
// return's data. The model is the whole document: no page header and no title block.
//
// Two value modes: an ".rtf" model takes the values as (escaped) text; a text model and the caller's lines
// take amounts and the rule wrapped in the control characters 4 to 7, which become tab stops, tabs and rules
// when each paragraph is written. Every inserted value is escaped, and a value is never searched again for
// placeholders, so a company name ending in "#1" prints as typed.

#include "printouts/printout_base.h"

#include <array>
#include <string>
#include <vector>

namespace halvorin {

class TkxPrtBrief : public TkxRtfReport {
public:
    TkxPrtBrief(std::vector<std::string>* lines, bool toFile);

    std::string TemplateFile;
    std::vector<std::string> LetterLines;
    std::array<std::string, 43> PlaceholderValues;

    // The model's path; with lines the letter is built from a copy of them instead (fileName empty).
    void SetTemplate(const std::string& fileName, const std::vector<std::string>* lines);
    bool Execute(bool open, const std::string& name) override;

    void FillValues(bool textMode);
    // The numbered placeholders and the year words of a working text, replaced in one pass: the tokens are
    // chosen as when each number from 42 down to 0 were replaced in turn (the plain "#n" first, "#0n" only
    // when "#n" is absent), but no inserted value is looked at again.
    std::string ReplacePlaceholders(const std::string& text) const;
    bool LetterFromFile();
    bool LetterFromLines();
    // A text model's markers ("f #", rules) into tab stops before the line: see the cpp.
    std::string TabMarkers(const std::string& line, const std::string& marker) const;
    // The tab template of the control characters 4 to 7 in the line, which it turns into tabs and rules;
    // empty (and the line unchanged) when it holds none.
    std::string BuildTabTemplate(std::string& line);

private:
    void WriteTextPieces(const std::string& text);
};

} // namespace halvorin
