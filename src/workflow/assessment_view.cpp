/*
 * Maps status codes to radio items and back, and condenses a running objection into display texts
 * with a derived status. BezwaarSamenvatting starts from the assessment's own values and overrides
 * them only when GetLopendBezwaar finds an objection; StatusToontBezwaar then picks out the
 * derived codes that replace the radio choice.
 */
#include "workflow/assessment_view.h"

#include "database/objection_stages.h"
#include "database/users.h"
#include "foundation/date_routines.h"

namespace halvorin {

namespace {

constexpr std::int32_t kStatussen[] = {1, 3, 5, 20, 999};

std::string MetStrepen(const std::string& datum)
{
    // A text that is not eight characters long, such as an empty date, passes through unchanged.
    return datum.size() == 8 ? DatumTekstMetTeken(datum, '/') : datum;
}

std::string StadiumTekst(std::int32_t code)
{
    switch (code) {
    case 60: return "In bezwaar";
    case 70: return "In beroep";
    case 80: return "In hoger beroep";
    case 90: return "In cassatie";
    default: return "<?\?\?\?>";
    }
}

} // namespace

int StatusRadioItem(std::int32_t status)
{
    for (int i = 0; i < 5; ++i)
        if (kStatussen[i] == status)
            return i;
    return -1;
}

std::int32_t StatusVanRadioItem(int item)
{
    return item >= 0 && item < 5 ? kStatussen[item] : 0;
}

bool StatusToontBezwaar(std::int32_t status)
{
    return status == 7 || status == 10;
}

TBezwaarSamenvatting BezwaarSamenvatting(const THlvAanslagRec& a)
{
    TBezwaarSamenvatting s;
    s.Status = a.WijktAf;
    s.IndienenVoor = MetStrepen(DatumNaarTekst(a.Datum + 42));
    THlvBezwaarRec b;
    if (a.AangifteID == 0 || !GetLopendBezwaar(a.AangifteID, b))
        return s;
    s.InBezwaar = StadiumTekst(b.BezwBerpCode);
    s.NaamGebr = GetGebruikerNaam(b.GebruikerID);
    if (!b.IndienenVoor.empty())
        s.IndienenVoor = MetStrepen(b.IndienenVoor);
    s.ProFormaOp = MetStrepen(b.DatumProForma);
    s.IngediendOp = MetStrepen(b.DatumIngediend);
    // The filing date is tested first, so 7 replaces even 999. A decision counts only with both a
    // date and a result code of at least 1; then 999 stays.
    if (b.DatumIngediend.empty()) {
        s.IndienenVoorAttentie = true;
        s.Status = 7;
    } else if (b.DatumUitspraak.empty() || b.ResultaatCode < 1) {
        s.Status = 10;
    } else if (s.Status != 999) {
        s.Status = 20;
    }
    return s;
}

} // namespace halvorin
