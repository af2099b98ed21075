/*
 * Sorts through text keys: a key is built for each row and paired with its index, the pairs are
 * sorted, and the indices are read off in that order.
 */
#include "screens/participation_order.h"

#include "returnmodel/participations.h"

#include <algorithm>
#include <cctype>

namespace halvorin {

namespace {

std::string LinksAangevuld(std::string tekst, std::size_t breedte)
{
    // As plain text "10" comes before "2"; with blanks in front, row 2 sorts before row 10. Longer
    // text is not cut.
    if (tekst.size() < breedte)
        tekst.insert(0, breedte - tekst.size(), ' ');
    return tekst;
}

std::string Klein(std::string tekst)
{
    for (char& c : tekst)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tekst;
}

} // namespace

std::string DeelnemingSleutel(const TDeelnemingData& rij, int index, int kolom)
{
    switch (kolom) {
    case 1: return Klein(rij.Naam);
    case 2: return Klein(rij.Finum);
    case 3: return LinksAangevuld(BedragTekst(rij.Nominal), 12);
    default: return LinksAangevuld(std::to_string(index), 8);
    }
}

std::vector<int> DeelnemingVolgorde(const TDeelneming& lijst, int kolom, bool aflopend)
{
    std::vector<std::pair<std::string, int>> sleutels;
    for (int i = 0; i < lijst.Count(); ++i)
        sleutels.emplace_back(DeelnemingSleutel(lijst.GetRegel(i), i, kolom), i);
    // Descending swaps the operands instead of negating the result, so equal keys still compare as
    // equal and keep their list order.
    std::stable_sort(sleutels.begin(), sleutels.end(), [aflopend](const auto& x, const auto& y) {
        return aflopend ? y.first < x.first : x.first < y.first;
    });
    std::vector<int> volgorde;
    for (const auto& s : sleutels)
        volgorde.push_back(s.second);
    return volgorde;
}

} // namespace halvorin
