#pragma once

// Storing a company that a colleague may have changed while this user's dialog was open (he chose to go on
// past the question that named the colleague), with the fields of "Bedrijfsgegevens" in the record merge
// (admin/record_merge.h): only the fields this user changed since the dialog loaded them are written over
// what is stored now; a field that both changed, each to another value, is asked about, showing both values.

#include "admin/record_merge.h"
#include "database/addresses_notes.h"
#include "database/clients.h"

#include <vector>

namespace halvorin {

// The client, company and addresses of one company client, as the dialog holds them.
struct TBedrijfStand {
    HlvKlantenRec Klant;
    HlvBedrijvenRec Bedrijf;
    HlvAdressenRec BezoekAdres;
    HlvAdressenRec PostAdres;
};

// Every field the dialog edits, under the caption the dialog gives it.
const std::vector<TSamenvoegVeld<TBedrijfStand>>& BedrijfVelden();

} // namespace halvorin
