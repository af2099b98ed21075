#pragma once

// "Aangifte markeren als verzonden": a return filed outside the program's own filing hand-off (on paper, by
// another channel, by the client) is recorded as sent. The medium and the date go to the client's year row of
// 2021 with the computed assessment, and the workflow gets the status that belongs to the medium. What the
// dialog shows and does is held here; the dialog only draws it.

#include "database/client_year_record.h"

#include <cstdint>
#include <string>

namespace halvorin {

// The workflow status of a medium letter: with a date sent "e"/"n" 6200, "i"/"w" 6150, "p"/"q" 6400, "z" 6600
// and 0 (no status) for the others; without a date 3900.
std::int32_t StatusBijMedium(const std::string& medium, bool metDatum);

// The notice shown before recording (the status description is given by the caller; empty for no status).
std::string AfmeldenMelding(const std::string& datum, bool alleenLezen, const std::string& statusOmschrijving);

class TAfmeldenUitstel {
public:
    // Reads the client's year row of 2021 from the year table of the open return's period; the date becomes
    // its date sent, or today when it has none.
    void Initialiseer(std::int32_t klantID, const std::string& vandaag);

    bool JaarrecordGelezen() const { return gelezen_; }
    const UitschatveldenRec& Jaarrecord() const { return jaar_; }
    // "Aangifte is al verzonden" shows.
    bool AlVerzonden() const { return gelezen_ && !jaar_.AangifteVerzonden.empty(); }

    std::int32_t KlantID = 0;
    std::string Datum;  // "ddmmyyyy"; empty clears the date sent
    std::string Medium; // the letter chosen

    // Records the return as sent with its notice; true when done (the dialog closes with OK). A failure is shown
    // as "Afmelden uitstel mislukt:" with its reason and changes nothing.
    bool Bewaar();

private:
    void Schrijf(std::int32_t status, std::int32_t periode);

    UitschatveldenRec jaar_;
    bool gelezen_ = false;
};

} // namespace halvorin
