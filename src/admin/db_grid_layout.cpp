/*
 * Turns the column order and widths of a grid into two parallel texts and applies such texts to a
 * column list again. The n-th name word and the n-th width word describe the same position, so
 * writing and reading both depend on no word ever being blank. Applying goes position by position
 * from the left and changes the given list in place, moving columns through the same routine that
 * callers can use directly.
 */
#include "admin/db_grid_layout.h"

#include "foundation/str_types.h"

#include <algorithm>
#include <charconv>

namespace halvorin {

namespace {

// The words of a ";"-separated text; runs of separators count as one, so empty words do not exist.
std::vector<std::string> Woorden(std::string_view tekst)
{
    std::vector<std::string> woorden;
    SplitsInWoorden(tekst, woorden, ";");
    return woorden;
}

bool HeelGetal(std::string_view tekst, int& waarde)
{
    // std::from_chars skips no blanks and takes no leading "+", so both are dealt with before the
    // call.
    const std::string getal = Trim(tekst);
    if (getal.empty())
        return false;
    const char* begin = getal.data();
    if (*begin == '+')
        ++begin;
    const auto [eind, fout] = std::from_chars(begin, getal.data() + getal.size(), waarde);
    // The whole word must be used up: "12px" stops at "p" and is refused, as is a number too large
    // for int.
    return fout == std::errc() && eind == getal.data() + getal.size();
}

} // namespace

TKolomIndeling GetKolomIndeling(const std::vector<TGridKolom>& kolommen)
{
    TKolomIndeling indeling;
    for (const TGridKolom& k : kolommen) {
        // An empty name must be written as "-": two adjacent ";" are read back as one, which would
        // shift each later name against its width.
        indeling.Namen += (k.VeldNaam.empty() ? std::string("-") : k.VeldNaam) + ";";
        indeling.Breedten += std::to_string(k.Breedte) + ";";
    }
    return indeling;
}

TIndelingResultaat ZetKolomIndeling(std::vector<TGridKolom>& kolommen, std::string_view namen,
                                    std::string_view breedten)
{
    TIndelingResultaat resultaat;
    if (namen.empty() || breedten.empty())
        return resultaat;
    const std::vector<std::string> naamWoorden = Woorden(namen);
    const std::vector<std::string> breedteWoorden = Woorden(breedten);
    for (std::size_t i = 0; i < kolommen.size(); ++i) {
        // Fewer names than columns is no error; the walk stops and the result stays Volledig.
        if (i >= naamWoorden.size())
            break;
        const std::string naam = naamWoorden[i] == "-" ? std::string() : naamWoorden[i];
        int breedte = 0;
        // A missing width word fails like an unreadable one: names "A;B;" with widths "50;" set A
        // and then stop at B with '' in the message.
        if (i >= breedteWoorden.size() || !HeelGetal(breedteWoorden[i], breedte)) {
            resultaat.Volledig = false;
            resultaat.Fout = "'" + (i < breedteWoorden.size() ? breedteWoorden[i] : std::string()) +
                             "' is geen geldige kolombreedte (kolom " + naamWoorden[i] + ")";
            break;
        }
        // Zero must stay out of this test, or hidden columns would come back 8 wide. A stored 5
        // becomes 8, a stored -3 ends as 0 below.
        if (breedte > 0 && breedte < kMinimaleKolomBreedte)
            breedte = kMinimaleKolomBreedte;
        // A negative width cannot be shown; it hides the column like 0.
        breedte = std::max(breedte, 0);
        for (std::size_t j = 0; j < kolommen.size(); ++j) {
            if (kolommen[j].VeldNaam != naam)
                continue;
            kolommen[j].Breedte = breedte;
            // With A, B, C and names "C;A;B;", position 0 pulls C from 2 to the front; A and B
            // shift right and are then already in place.
            VerplaatsKolom(kolommen, static_cast<int>(j), static_cast<int>(i));
        }
    }
    return resultaat;
}

void VerplaatsKolom(std::vector<TGridKolom>& kolommen, int van, int naar)
{
    const int aantal = static_cast<int>(kolommen.size());
    if (van < 0 || naar < 0 || van >= aantal || naar >= aantal || van == naar)
        return;
    TGridKolom kolom = std::move(kolommen[static_cast<std::size_t>(van)]);
    kolommen.erase(kolommen.begin() + van);
    // After the erase the list is one shorter, so naar is the final index and may equal the end.
    // Moving 0 to 2 in A, B, C, D gives B, C, A, D.
    kolommen.insert(kolommen.begin() + naar, std::move(kolom));
}

std::string KolomTitel(const TGridKolom& kolom)
{
    std::string titel = Trim(kolom.Titel);
    return titel.empty() ? kolom.VeldNaam : titel;
}

std::string KolomOmschrijving(const TGridKolom& kolom)
{
    std::string tekst = KolomTitel(kolom);
    // The characters are dropped without a blank in their place: "E-mail_adres" becomes
    // "Emailadres".
    std::erase_if(tekst, [](char c) { return c == '-' || c == '_'; });
    return tekst;
}

std::vector<TGridKolom> KolommenVan(const std::vector<TKolomDefinitie>& definities)
{
    std::vector<TGridKolom> kolommen;
    for (const TKolomDefinitie& d : definities) {
        TGridKolom k;
        k.VeldNaam = d.VeldNaam;
        k.Titel = d.Titel;
        // The defined width of a hidden column is not kept anywhere in the grid column; only the 0
        // goes on.
        k.Breedte = d.Zichtbaar ? d.Breedte : 0;
        k.Uitlijning = d.Uitlijning;
        kolommen.push_back(std::move(k));
    }
    return kolommen;
}

} // namespace halvorin
