#pragma once

// The rules of the person record dialog that need no screen: its exchange record, the date and rights checks,
// the country check before sending and the warning about an extension asked under the old BSN.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvDataModule;

// The dialog's exchange record: a flag (0 from every caller, without effect), the client (in: the person to
// edit, 0 for a new one; out: the stored client) and the kind of a new client.
struct TNAWgegevensRec {
    std::uint8_t Vlag = 0;
    std::int32_t KlantID = 0;
    std::string TypeKlant = "p";
};

// "Datum OK?": a start of service after today, or an end before the start.
bool DienstverleningDatumVerdacht(const std::string& klantSinds, const std::string& klantTot,
                                  const std::string& vandaag);
// The warning a user without the right to change client data gets in a secured database (a NAW operator, or a
// user restricted to his personal list); empty for a user with the right.
std::string GeenRechtenMelding(const THlvDataModule& module);
// The problem text of a country that the web service does not know, with the nearest name as suggestion;
// empty when the country is empty or known.
std::string LandSyncProbleem(const std::string& land);
// The warning when the BSN of a person with an extension request changes.
std::string UitstelBsnWaarschuwing(const std::string& oud, const std::string& nieuw);

} // namespace halvorin
