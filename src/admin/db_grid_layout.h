#pragma once

// The columns of a database grid and their layout texts. A column is known by its field name; a hidden
// column is a column of width 0, so that a layout written and read back keeps every column in its place.
//
// Layout texts (settings keys KolomNamen and KolomBreedten): per column in display order its field name and
// ";" ("-" for a column without field name), and its width in pixels and ";". Columns Naam (120), Plaats
// (hidden) and one without field name (40) give "Naam;Plaats;-;" and "120;0;40;".

#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

enum class TUitlijning { Links, Rechts, Midden };

// The narrowest visible column.
inline constexpr int kMinimaleKolomBreedte = 8;

// One column definition of a list in code.
struct TKolomDefinitie {
    std::string VeldNaam;
    int Breedte = 64;
    TUitlijning Uitlijning = TUitlijning::Links;
    std::string Titel;
    bool Zichtbaar = true;
};

// One column of a grid.
struct TGridKolom {
    std::string VeldNaam;
    std::string Titel;
    int Breedte = 64;
    TUitlijning Uitlijning = TUitlijning::Links;       // of the cells
    TUitlijning TitelUitlijning = TUitlijning::Links;  // of the title
};

struct TKolomIndeling {
    std::string Namen;
    std::string Breedten;
};

TKolomIndeling GetKolomIndeling(const std::vector<TGridKolom>& kolommen);

// What applying a layout came to. A width word that is no whole number ends the walk there: the columns
// handled before keep their new place and width, and Fout says which word it was.
struct TIndelingResultaat {
    bool Volledig = true;
    std::string Fout;
};

// Applies the layout: for position i the (i+1)-th name word (runs of ";" count as one; "-" is the empty name)
// and width word (1 to 7 become 8, 0 hides); every column of that field name (case counts) gets the width and
// moves to position i. A name that matches no column leaves position i to the column that is there. Nothing
// happens when either text is empty.
TIndelingResultaat ZetKolomIndeling(std::vector<TGridKolom>& kolommen, std::string_view namen,
                                    std::string_view breedten);

// Moves the column from one display position to another; positions outside the list do nothing.
void VerplaatsKolom(std::vector<TGridKolom>& kolommen, int van, int naar);

// The trimmed title; the field name when the title is blank.
std::string KolomTitel(const TGridKolom& kolom);
// KolomTitel without any "-" and "_": how the column is named in the column dialog.
std::string KolomOmschrijving(const TGridKolom& kolom);

// Columns from definitions: a width 0 for a column that is not Zichtbaar.
std::vector<TGridKolom> KolommenVan(const std::vector<TKolomDefinitie>& definities);

} // namespace halvorin
