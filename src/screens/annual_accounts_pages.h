#pragma once

// The page table of the annual-accounts page form: 174 entries built from the profit rows and the list of
// sections, the named pages, the notebook page of every logical page, the package chooser of a fiscal unity,
// page validity and the help and almanac topics. No screens here: the checks of the annual accounts name
// their pages by the codes 4000 + page index.

#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;

struct TJaarstukPagina {
    std::string Tekst;
    int Niveau = 2;
    int Pagina = 0;       // the running count: page number and table position
    int RijNr = 0;        // a row page: its row number; 0 for a named page
    int Code2 = 0;        // a named page: page + 4000
    std::string Label;    // the overview label that takes the section's page number (empty when none)
};

// The named pages.
namespace jaarstuk {
constexpr int GegevensJaarstuk = 0, VoegingDochter = 1, OntvoegingDochter = 2, OntvoegingVervolg = 3,
              Ontbinding = 4, Balans = 5;
constexpr int Sectie1 = 6, Sectie2 = 14, Sectie3 = 28, Sectie4 = 35, Sectie5 = 45, Sectie6 = 53, Sectie7 = 55,
              Sectie8 = 58, Sectie9 = 73, Sectie10 = 81, Sectie11 = 88;
constexpr int WinstEnVerlies = 99;
constexpr int Sectie12 = 100, Sectie13 = 108, Sectie14 = 111, Sectie15 = 117, Sectie16 = 129, Sectie17 = 132,
              Sectie18 = 135, Sectie19 = 141, Sectie20 = 155, Sectie21 = 160;
constexpr int Herinvestering = 168, SchuldOmzetbelasting = 169, Agrarisch = 170, VerklaringAgrarisch = 171,
              AfwijkingLandbouw = 172, VervreemdingGrond = 173;
constexpr int AantalPaginas = 174;
constexpr int AantalNotebookPaginas = 39;
} // namespace jaarstuk

// The section pages in order (sections 1 to 21).
const std::vector<int>& JaarstukSecties();
// The section number (1..21) of a section page, else 0.
int SectieVanPagina(int pagina);

// Builds the table; the row's label comes from rijLabel (the consolidated package's row), or from the row
// table when none is given. Inconsistencies go to the silent programmer hook.
std::vector<TJaarstukPagina> BouwPaginaTabel(const std::function<std::string(int rijNr)>& rijLabel = {});

// The notebook page of a logical page (the detail kind 0..4 for a row page), or -1.
int NotebookPagina(const std::vector<TJaarstukPagina>& tabel, int pagina, int detailSoort);
const char* NotebookPaginaNaam(int notebookPagina);

// Help and almanac topics of a page (the almanac topic is empty where it stays as it was).
std::string JaarstukHelpTopic(int pagina);
std::string JaarstukAlmanakTopic(int pagina);

// ---- the package chooser ----
// Empty without a fiscal unity; else "Fiscale eenheid" and one item per member.
std::vector<std::string> JaarstukKeuzes(const THlvWinstData& data);
// The chooser position after F6 (volgende) or Alt+F6 from the package index (-1 the fiscal unity).
int VolgendeJaarstukPositie(int index, bool volgende, int aantalKeuzes);
// Whether the page may be shown for the package index.
bool JaarstukPaginaGeldig(const THlvWinstData& data, int index, int pagina);
// Whether page 0 may be left: not with more than one of the four change boxes ticked.
bool JaarstukPagina0Verlaten(const THlvWinstData& data);
// The filled marks: the pages of the table whose entry gets the "filled" flag for the active package (row
// pages of rows that are not empty, then the named pages 168 to 173 by their lists). A row without a page
// goes to the silent programmer hook.
std::vector<int> JaarstukGevuldePaginas(const THlvWinstData& data, const std::vector<TJaarstukPagina>& tabel);
// Total 1063 minus total 1064 of the active package, this year and last year (after its recalculation).
struct TControleRegel {
    long double DitJaar = 0, VorigJaar = 0;
    bool Attentie() const { return DitJaar != 0 || VorigJaar != 0; }
};
// With berekenen false the totals as they stand are read (the caller knows they are fresh).
TControleRegel ControleActivaPassiva(THlvWinstData& data, bool berekenen = true);

} // namespace halvorin
