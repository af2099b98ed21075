#include "foundation/text_splitter.h"

#include "foundation/house_lists.h"

namespace halvorin {

namespace {

// Trims spaces and control characters (every byte up to the space) at both ends.
std::string_view Getrimd(std::string_view tekst)
{
    std::size_t begin = 0;
    std::size_t eind = tekst.size();
    while (begin < eind && static_cast<unsigned char>(tekst[begin]) <= ' ')
        ++begin;
    while (eind > begin && static_cast<unsigned char>(tekst[eind - 1]) <= ' ')
        --eind;
    return tekst.substr(begin, eind - begin);
}

} // namespace

void SplitsNaarLijst(std::string_view tekst, char scheidingsteken, TStringList& lijst,
                     const std::bitset<256>& toegestaan)
{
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
        if (klaar)
            break;
        const std::string_view getrimd = Getrimd(deel);
        if (!getrimd.empty())
            lijst.Add(std::string(getrimd));
    }
}

bool HeeftTekstregel(const TStringList& lijst)
{
    for (int i = 0; i < lijst.Count(); ++i)
        if (!Getrimd(lijst.Strings(i)).empty())
            return true;
    return false;
}

} // namespace halvorin
