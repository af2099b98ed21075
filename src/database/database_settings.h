#pragma once

// Settings that hold for every user of an office database, kept as the text of an ini file
// ("HalvorinDatabase.ini") in the column Instellingen of the version row of HlvDatabaseInfo. Every read and
// write goes to the database, so a change by another user is seen at once.
//
// Keys the program uses: "Algemeen"/"VersieNummerBelEenhedenLijst" (integer, -1 when absent) and
// "Algemeen"/"WantAutoFilterPassWord" (text).

#include <string>

namespace halvorin {

class IniTekst;
class THlvDataModule;

// The settings text of the database; NULL reads as no lines. Errors reach the caller.
IniTekst LeesDbInstellingen(THlvDataModule& module);
// Writes the text into the version row in one transaction. Errors reach the caller.
void BewaarDbInstellingen(THlvDataModule& module, const IniTekst& instellingen);

const std::string& IniReadString(THlvDataModule& module, const std::string& sectie, const std::string& sleutel,
                                 std::string& waarde, const std::string& standaard);
// Any failure, also of the database, and a text that is no number give the default.
int IniReadInteger(THlvDataModule& module, const std::string& sectie, const std::string& sleutel, int standaard);
// Reads, changes and writes the text in one transaction that holds the row, so two users writing different
// keys at once both keep theirs. A failure is shown.
void IniWriteString(THlvDataModule& module, const std::string& sectie, const std::string& sleutel,
                    const std::string& waarde);
void IniWriteInteger(THlvDataModule& module, const std::string& sectie, const std::string& sleutel, int waarde);

} // namespace halvorin
