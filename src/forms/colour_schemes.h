#pragma once

// The colour schemes by letter: "W" (white), "N" (mist), "G" (grey), "Z" (black), "S" (the system's colours)
// and "R" (a read-only document, its hue by the document's lock state). A scheme sets the fifteen colours of
// scheme_colours.h. There are two tables: one for screens of more than 256 colours and one for the others;
// Qt always paints in true colour, so the second is kept for completeness and for the tests.

#include "foundation/screen_routines.h"

namespace halvorin {

// The fifteen colours of a scheme, named as the globals without their "Kleur" prefix.
struct TSchemaKleuren {
    TColor Signaal = 0, MouseOver = 0, Kop = 0, Link = 0, Tekst = 0, GrijsTekst = 0, Achtergrond = 0, Invoer = 0,
           Rand = 0, AlleenLezen = 0, Vast = 0, TabHoog = 0, TabLaag = 0, Selectie = 0, SelectieTekst = 0;
    bool operator==(const TSchemaKleuren&) const = default;
};

// The globals as they are now, and all fifteen set at once.
TSchemaKleuren HuidigeSchemaKleuren();
void ZetSchemaKleuren(const TSchemaKleuren& kleuren);

// The colours of the scheme letter on a screen of more than 256 colours (meerDan256) or fewer, with the
// document's lock state (0 locked, 1 taken out, 2 in use elsewhere) for "R". Starts from the given colours,
// so that what a table leaves unchanged stays. Answers false, and changes nothing, for a letter that is not
// a scheme. "R" on a true-colour screen with another lock state raises EHlvFouten "Kanniet!".
bool SchemaKleuren(char letter, bool meerDan256, int vergrendelstatus, TSchemaKleuren& kleuren);

// The row colours of a database grid under the scheme: the even rows and the sorted column are a shade of
// the entry colour, lighter on a dark entry colour and darker on a light one.
TColor DbGridEvenRijKleur(TColor invoer);
TColor DbGridSorteerKolomKleur(TColor invoer);

} // namespace halvorin
