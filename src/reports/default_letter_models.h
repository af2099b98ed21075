#pragma once

// The program's own three letter models "xqBrief1.rtf" to "xqBrief3.rtf": a cover letter to the client with
// the return, a cover letter to the tax office, and a letter with the computed tax. Each is a whole RTF
// document with the numbered "#" placeholders that the cover-letter printout fills. A new letters folder gets
// them, so that the letter parts can be printed and edited from the first start on.

#include <string>
#include <string_view>

namespace halvorin {

// The RTF text of model 1, 2 or 3 (empty for another number).
std::string_view StandaardBriefModel(int nummer);

// Writes each model that the folder does not hold yet (an existing model is the office's own and stays as
// it is). The number of models written; on a failed write the reason in fout (when given), and the models
// written before it stay.
int InstalleerStandaardBriefModellen(const std::string& map, std::string* fout = nullptr);

} // namespace halvorin
