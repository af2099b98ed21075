#pragma once

// The tax-interest printout on the line renderer: the case, its key dates and either the interest per rate
// period with its total or the conclusion why no interest is due. One routine serves the printer and the
// on-screen preview; it writes lines only and is run inside a print job.

#include <string>
#include <string_view>

namespace halvorin {

void DrukBelastingrente();

// A "ddmmyyyy" text as "dd-mm-yyyy"; another text unchanged.
std::string DatumMetStreepjes(std::string_view datum);

} // namespace halvorin
