#pragma once

// The printout of a database list as report lines: the printed width of each column, the text of a column in
// the title lines and the rows, and the page head. The printing itself (the print job, the preview) is the
// screen layer's.

#include "admin/db_grid_layout.h"

#include <string>
#include <vector>

namespace halvorin {

struct TPrintKolom {
    std::string Titel;
    int PixelBreedte = 0;
    TUitlijning Uitlijning = TUitlijning::Links;
};

// The printed width of each column in characters: 0 for a column of no width, else its pixel width divided by
// the report's pixels per character, rounded; a right-aligned column followed by a left-aligned one gets 2
// characters more.
std::vector<int> BerekenKolomBreedten(const std::vector<TPrintKolom>& kolommen, double pixelsPerKarakter);

// Widens the columns whose texts need more room (nodig: the characters a column's longest text takes, 0 for
// none) from left to right, as far as the line of regelLengte characters has room beyond the columns' total.
// A column of width 0 stays hidden.
void VerbreedKolommen(std::vector<int>& breedten, const std::vector<int>& nodig, int regelLengte);

// Narrows the widest columns, one character at a time and never below the width of a short word, until the line
// fits regelLengte characters: a column wider on the screen than the page would push the columns after it and the
// page number at the heading's end off the paper.
void VersmalKolommen(std::vector<int>& breedten, int regelLengte);

// What a line holds: the upper title line (1), the lower title line (2) or a row (3).
inline constexpr int kBovensteKop = 1;
inline constexpr int kOndersteKop = 2;
inline constexpr int kRij = 3;
// The title's part on a title line: up to its first "_" above, the trimmed rest below (empty without "_").
std::string TitelDeel(const std::string& titel, int kopjeOfRegel);
// A column's text placed in its printed width: cut, then aligned; a right-aligned text followed by a
// left-aligned column gets two blanks after it first.
std::string KolomTekst(std::string tekst, int breedte, TUitlijning uitlijning, bool gevolgdDoorLinks);

// The page head: the caption centred; with the office name above reports an empty line, the office name and
// "Beconnummer: " + number; then "Datum: " + the date written out and "Blad: ###" at the right; then a rule.
std::vector<std::string> LijstPaginaKop(const std::string& caption, int breedte, bool kantoorErboven,
                                        const std::string& kantoorNaam, const std::string& becon,
                                        const std::string& datumVoluit);

} // namespace halvorin
