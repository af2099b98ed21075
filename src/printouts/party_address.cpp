/*
 * Writes the rows of related parties and of reasons into a report that the caller has already
 * opened, with SchrijfPartijen building its block from SchrijfPartijAdres.
 */
#include "printouts/party_address.h"

#include "foundation/str_types.h"
#include "printouts/printout_base.h"
#include "returnmodel/participations.h"

namespace halvorin {

void SchrijfPartijAdres(TkxRtfReport& r, const TPersoonGegevens& p)
{
    auto rij = [&](const char* dutch, const char* english, const std::string& tekst) {
        r.WriteLine(r.Tab1 + r.Translate(dutch, english) + r.Tab1 + r.TextCell(tekst, false));
    };
    rij("Naam", "Name", p.Naam);
    // Trim drops the blanks left at the end when the house number and its addition are empty.
    rij("Adres", "Address", Trim(p.Adres + " " + p.Huisnummer + " " + p.Huisnummertoevoeging));
    rij("Vestigingsplaats", "Place of residence", p.Postcode + " " + p.Plaats);
    rij("Vestigingsland", "Country of residence", p.Land);
}

void SchrijfRedenen(TkxRtfReport& r, const std::string* dutch[3], const std::string* english[3])
{
    for (int i = 0; i < 3; ++i) {
        // Each pointer of the report's language is dereferenced, also for an empty reason, so none
        // may be null.
        const std::string& reden = r.IsDutch() ? *dutch[i] : *english[i];
        if (i < 2 || !reden.empty())
            r.WriteLine(r.Tab2 + r.TextCell(reden, false));
    }
}

void SchrijfPartijen(TkxRtfReport& r, const std::string& caption, const TPersoonGegevens& eerste,
                     const TPersoonGegevens& tweede, const TPersoonGegevens& derde)
{
    r.WriteSpacer();
    r.WriteLine(r.Tab1 + caption);
    SchrijfPartijAdres(r, eerste);
    // Both names are tested separately, so a third party prints even when the second is blank.
    for (const TPersoonGegevens* p : {&tweede, &derde}) {
        if (!p->Naam.empty()) {
            r.WriteSpacer();
            SchrijfPartijAdres(r, *p);
        }
    }
    r.WriteEmptyLine();
}

} // namespace halvorin
