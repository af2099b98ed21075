#pragma once

// Program codes of sendings: which return kind of which year, made by which program of the software family.
// The code (0..215) travels as ProgramID in a status record and as WelkProgramma in the sendings table. This
// program sends only code 206, but reads and updates sendings of every code, so every code is known here.

#include <string>

namespace halvorin {

// This program's own code: "VpB 2021".
inline constexpr int kEigenProgrammaCode = 206;

// The display name; "Onbekend" for a code that is not in the table.
std::string ProgrammaNaam(int code);

// Kind tests; a code belongs to at most one kind.
bool IsIBProgramma(int code);
bool IsVpBProgramma(int code);
bool IsOBProgramma(int code);
bool IsICPProgramma(int code);
bool IsOBSUPProgramma(int code);
bool IsLoonProgramma(int code);
bool IsUitstelProgramma(int code);
bool IsAanwPsProgramma(int code);
bool IsVAProgramma(int code);
bool IsVANwProgramma(int code);
bool IsToeslagenProgramma(int code);
bool IsSchattingProgramma(int code);
bool IsEKABestelProgramma(int code);
bool IsSBAProgramma(int code);
bool IsIBofVpBProgramma(int code);
bool IsOBofICPProgramma(int code);

// The year of the program edition that makes the sending; 0 for codes that belong to no year.
int ProgrammaJaar(int code);
// The tax year of the return: one below the program year for income and corporate tax, estimates and new-style
// provisional-assessment requests.
int BelastingJaar(int code);
// The last digit of the program year as text.
std::string ProgrammaJaarCijfer(int code);
// True when sendings of the code name their send file by their message ID (8, 9 and from 17 up).
bool NieuweBenaming(int code);

// The sub-number in a tax number such as "123456789B01" (1): the digits after the first letter from position 8
// on, at most two; 0 when there is none.
int HaalSubnummerUitFiscNr(const std::string& belastingNummer);
// The tax number of a fiscal number for a tax kind (0-9) and sub-number, with the number part as nine digits or
// laid out as "9999 99 999".
std::string MaakBelastingNummer(const std::string& fiscaalNummer, int belastingSoort, int subNummer,
                                bool negenCijfers);

} // namespace halvorin
