#pragma once

// What the new-return wizard decides without a screen: which characters a return name may hold, whether the
// company already has a live return for the period, whether the name is free, and the document groups the
// user may choose.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;

// The tax year of the returns, their tax kind (corporate income tax) and the return file extension.
inline constexpr std::int32_t kAangifteJaar = 2021;
inline constexpr std::uint8_t kBelastingMiddelVpB = 4;
inline constexpr const char* kAangifteExtensie = "V22A";
inline constexpr std::int32_t kPeriodeGeheelJaar = 40;
inline constexpr std::int32_t kPeriodeTweedeBoekjaar = 41;

// Space, "!", "#" to ")", "+" to "-", "0" to "9", ";", "=", "@" to "[", "]" to "{", "}", "~" and the letters
// of the code page (accented letters): no " * . / : < > ? \ |, no control character and no other sign above
// the ASCII range.
bool IsAangifteNaamTeken(char teken);

// The warning when the client has a live return of the period for this year (empty when none). Looking the
// return up may mark a return whose last status is 2900 as deleted (the data module's rule).
std::string BestaatAangifteMelding(std::int32_t klantID, std::int32_t periode);

// The document file name of a return name: name + "." + extension, lower case, trimmed.
std::string AangifteDocumentBestandsnaam(const std::string& naam);

// The name check. Empty when the name may be used; a warning otherwise. An error inside the check gives
// its own text and sets fout (the caller shows it as an error).
std::string ControleerAangifteNaam(const std::string& naam, bool& fout);

// The document groups of the wizard's combo box.
struct TDocumentgroepKeuze {
    bool Beveiligd = false;          // only then the combo box is shown
    std::vector<std::string> Groepen;
    int Index = -1;                  // the current storage table's group; -1 when not among them
    std::string Fout;                // "Fout bij halen opslagtabellen:" ... when they could not be read
    std::string ServerFout;          // the engine's text of that failure (or of the look below)
    bool GeenVerbinding = false;     // the server cannot be reached
};
// On a database without document groups it only looks whether the server can be reached.
TDocumentgroepKeuze LeesDocumentgroepKeuze(THlvDataModule& module);

} // namespace halvorin
