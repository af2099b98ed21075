#pragma once

// Storing a company that a colleague may have changed while this user's dialog was open (he chose to go on
// past the question that named the colleague), with the fields of "Bedrijfsgegevens" in the record merge
// (admin/record_merge.h): only the fields this user changed since the dialog loaded them are written over
// what is stored now; a field that both changed, each to another value, is asked about, showing both values.

#include "database/addresses_notes.h"
#include "database/clients.h"

namespace halvorin {

// The client, company and addresses of one company client, as the dialog holds them.
struct TBedrijfStand {
    HlvKlantenRec Klant;
    HlvBedrijvenRec Bedrijf;
    HlvAdressenRec BezoekAdres;
    HlvAdressenRec PostAdres;
};

// Brings the colleague's changes into `eigen`: a field this user left as `geladen` had it takes the value
// `opgeslagen` has now; a field he changed keeps his value, unless the stored value changed too, to another
// value: then the question shows both, Ja keeps his values, Nee the stored ones. False when he chose
// Annuleren (nothing is then changed in `eigen`). `naam` names the client in the question.
bool VoegSamenMetOpgeslagen(const TBedrijfStand& geladen, const TBedrijfStand& opgeslagen, TBedrijfStand& eigen,
                            const std::string& naam);

} // namespace halvorin
