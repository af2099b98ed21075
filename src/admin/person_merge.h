#pragma once

// Storing a person that a colleague may have changed while this user's "Persoonlijke gegevens" was open (he
// chose to go on past the question that named the colleague), with the fields of that dialog in the record
// merge (admin/record_merge.h): only the fields this user changed since the dialog loaded them are written
// over what is stored now; a field that both changed, each to another value, is asked about, showing both.

#include "admin/record_merge.h"
#include "database/addresses_notes.h"
#include "database/client_year_record.h"
#include "database/clients.h"

#include <string>
#include <vector>

namespace halvorin {

// The client, person, address and year row of one person client, as the dialog holds them.
struct TPersoonStand {
    HlvKlantenRec Klant;
    HlvPersonenRec Persoon;
    HlvAdressenRec Adres;
    UitschatveldenRec Jaar;
};

// Every field the dialog edits, under the caption the dialog gives it; the identities of the rows are silent.
// Of the year row only "Verborgen persoon": the rest of that row is other screens' work.
const std::vector<TSamenvoegVeld<TPersoonStand>>& PersoonVelden();

} // namespace halvorin
