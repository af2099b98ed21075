/*
 * Filters and cuts a text into list entries, and tells whether a list holds any text.
 */
#include "foundation/text_splitter.h"

#include "foundation/house_lists.h"
#include "foundation/str_types.h"

namespace halvorin {

namespace {

} // namespace

void SplitsNaarLijst(std::string_view tekst, char scheidingsteken, TStringList& lijst,
                     const std::bitset<256>& toegestaan)
{
    // Filtering comes before cutting, and the separator passes even when the set lacks it. With
    // letters, spaces and ';' kept, "a1; b;;" adds "a" and "b" to what the list already holds.
    std::string gefilterd;
    gefilterd.reserve(tekst.size());
    for (const char c : tekst)
        if (c == scheidingsteken || toegestaan.test(static_cast<unsigned char>(c)))
            gefilterd += c;

    TcodeString splitser(scheidingsteken);
    splitser.SetTekst(gefilterd);
    bool klaar = false;
    for (;;) {
        const std::string deel = splitser.VolgendDeel(klaar);
        // The part that comes with klaar set is not used.
        if (klaar)
            break;
        const std::string_view getrimd = TrimView(deel);
        if (!getrimd.empty())
            lijst.Add(std::string(getrimd));
    }
}

bool HeeftTekstregel(const TStringList& lijst)
{
    for (int i = 0; i < lijst.Count(); ++i)
        if (!TrimView(lijst.Strings(i)).empty())
            return true;
    return false;
}

} // namespace halvorin
