#pragma once

// Storing a person that a colleague may have changed while this user's "Persoonlijke gegevens" was open (he
// chose to go on past the question that named the colleague), with the fields of that dialog in the record
// merge (admin/record_merge.h): only the fields this user changed since the dialog loaded them are written
// over what is stored now; a field that both changed, each to another value, is asked about, showing both.

#include "database/addresses_notes.h"
#include "database/client_year_record.h"
#include "database/clients.h"

#include <string>

namespace halvorin {

// The client, person, address and year row of one person client, as the dialog holds them.
struct TPersoonStand {
    HlvKlantenRec Klant;
    HlvPersonenRec Persoon;
    HlvAdressenRec Adres;
    UitschatveldenRec Jaar;
};

// Brings the colleague's changes into `eigen`: a field this user left as `getoond` had it (the loaded stand as
// the dialog showed it) takes the value `opgeslagen` has now where that differs from `geladen`; a field he
// changed keeps his value, unless the stored value changed too, to another value: then the question shows
// both, Ja keeps his values, Nee the stored ones. False when he chose Annuleren (nothing is then changed in
// `eigen`). `naam` names the client in the question.
bool VoegPersoonSamenMetOpgeslagen(const TPersoonStand& geladen, const TPersoonStand& getoond,
                                   const TPersoonStand& opgeslagen, TPersoonStand& eigen, const std::string& naam);

} // namespace halvorin
