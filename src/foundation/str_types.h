#pragma once

// General text routines on Windows-1252 byte strings: padding and trimming, keeping or removing characters,
// words, searching, and yes/no texts. Case changes and case-blind comparisons here are ASCII only.
// A character set is passed as a text that lists its characters.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// The character appended / prepended until the text has at least n characters.
std::string PadRight(std::string_view text, char c, int n);
std::string PadLeft(std::string_view text, char c, int n);
std::string LeadingZeros(std::string_view text, int n);
std::string PadLeftSpaces(std::string_view text, int n);
std::string PadRightSpaces(std::string_view text, int n);
std::string Spaties(int n);
// The text without leading and trailing spaces and control characters, cut to n characters (0..255).
std::string TrimCut(std::string_view text, int n);
// The text padded with spaces and cut to exactly n - 1 characters: a fixed report column.
std::string KolomTekst(std::string_view text, int n);
// The text without the spaces and control characters (every byte up to the space) at both ends.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);
// Spaces only; other control characters stay.
std::string TrimSpatiesRechts(std::string_view text);
std::string TrimSpatiesLinks(std::string_view text);
std::string TrimSpaties(std::string_view text);

std::string BehoudTekens(std::string_view text, std::string_view set);
std::string AlleenCijfers(std::string_view text);
std::string VerwijderTeken(std::string_view text, char c);
std::string ZonderPunten(std::string_view text);
std::string ZonderUnderscores(std::string_view text);
std::string UnderscoresNaarSpaties(std::string_view text);
std::string SpatiesNaarUnderscores(std::string_view text);
// A GUID text without its braces: trimmed, a leading "{" removed, and a "}" removed when the first "}" is the
// last character.
std::string ZonderAccolades(std::string_view text);
// The text and one space; empty stays empty.
std::string MetSpatie(std::string_view text);
bool IsGevuld(std::string_view text);
std::string CapitalizeFirst(std::string_view text);
std::string UpCaseStr(std::string_view text);
std::string LoCaseStr(std::string_view text);
// The first occurrence of part, ignoring case, removed.
std::string VerwijderDeelTekst(std::string_view part, std::string_view text);

// The n-th word (from 1); runs of delimiters separate words, so no word is empty. Empty for n <= 0 or when
// there are fewer words.
std::string ExtractWordNr(int n, std::string_view text, std::string_view delimiters);
// Every word appended to the list in order.
void SplitsInWoorden(std::string_view text, std::vector<std::string>& list, std::string_view delimiters);

// 1-based position of the first occurrence, -1 when absent (also for an empty part).
int PosOfMinus1(std::string_view part, std::string_view text);
// 1-based position of the last occurrence, 0 when absent or when either is empty.
int LastPos(std::string_view part, std::string_view text);
// Both trimmed of spaces and lower-cased; true when both are non-empty and part occurs in text.
bool ContainsIgnoreCase(std::string_view part, std::string_view text);
bool EindigtOp(std::string_view text, std::string_view end);

// The whole stream from position 0, read as lines (ended by CR, LF or CR LF), each line ended by CR LF.
// Empty for no stream.
std::string StreamToText(std::istream* stream);

bool IsJa(std::string_view text);
std::string JaNeeTekst(std::string_view text);
std::string JaNeeOfLeeg(std::string_view text);

} // namespace halvorin
