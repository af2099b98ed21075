#pragma once

// What the tax-computation and statement page forms and the list-row dialog share: the slots through which
// they reach the main window (going to a table-of-contents entry by its caption, the profit component, the
// annual-accounts form), the current row that a detail list keeps for its page and its dialog, the
// routine that cuts a list view, and a small builder that lays out a page as rows of a label and a bound
// value.

#include "foundation/value_kinds.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QTreeWidget;
class QWidget;

namespace halvorin {

class THlvWinstData;
class TKolomGrid;
class TCalcLabel;
class TNewLabel;
class THlvRadioGroup;
class THlvSpecBitBtn;

// ---- slots of the main window ----

// Goes to the table-of-contents entry with this caption; false when there is none. By default the main
// window's search of its table of contents.
using TTocNavigatie = std::function<bool(const std::string& tekst)>;
void ZetTocNavigatie(TTocNavigatie navigatie);
bool GaNaarTocTekst(const std::string& tekst);
// Makes a label a link (underlined, blue, hand cursor) to the table-of-contents entry of that text.
void ZetTocLink(TNewLabel* label, const std::string& doel);

// The main window's profit component, or nullptr while there is none.
using TWinstDataBron = std::function<THlvWinstData*()>;
void ZetWinstDataBron(TWinstDataBron bron);
THlvWinstData* WinstDataVanHoofdForm();

// Opens the annual-accounts page form on a table-of-contents path ("level 2\level 3"). The annual-accounts
// form installs its own; by default the main window goes to the path.
using TJaarstukTonen = std::function<void(const std::string& pad)>;
void ZetJaarstukTonen(TJaarstukTonen tonen);
void ToonJaarstuk(const std::string& pad);

// ---- lists ----

// The current row of a detail list, shared by its page, the page's buttons and the row dialog. Lists
// that keep a row index of their own use it; the others keep it here, by the list's address.
int& LijstIndex(const void* lijst);
template <class Lijst>
int& HuidigeRegelVan(Lijst& lijst)
{
    if constexpr (requires { lijst.HuidigeRegel; })
        return lijst.HuidigeRegel;
    else
        return LijstIndex(&lijst);
}

// Deletes the items of a list view from index n to the end, in one update; nothing when n is beyond them.
void ListViewInkorten(QTreeWidget* lijst, int n);
// A read-only list view with whole-row selection and the given column headings.
QTreeWidget* MaakLijstView(QWidget* ouder, const std::vector<std::string>& koppen);

// ---- page layout ----

// A value of the return that a control shows, looked up at the moment of binding (the return may have been
// allocated anew since the page was built).
using TBedragRef = std::function<long double*()>;
using TTekstRef = std::function<std::string*()>;
using TIntRef = std::function<std::int32_t*()>;
TBedragRef B(int index);   // BiljetArray
TBedragRef V(int index);   // VpArray
TBedragRef G(int index);   // GwwArray
TTekstRef JN(int index);   // JaNee
TTekstRef S100(int index); // the texts of 40 of the second group (Strings100 / ExtraTeksten)

// Bindings of one page, run by the form's InitVarList while the page is current.
using TKoppelingen = std::vector<std::function<void()>>;

// Lays out a page top-down: each call adds a row at Y and moves Y down. Entry cells and calculated labels
// stand in the value column; their bindings go into the page's list.
class TPaginaOpbouw {
public:
    TPaginaOpbouw(QWidget* pagina, TKoppelingen& koppelingen, int waardeX = 520);

    QWidget* Pagina() const { return pagina_; }
    int Y = 8;
    int LabelX = 8;
    int WaardeX;
    int RijHoogte = 22;
    int WaardeBreedte = 110;

    // A text line (a heading when vet).
    TNewLabel* Tekst(const std::string& tekst, bool vet = false, int x = -1);
    // A second text line under the label of the previous row.
    TNewLabel* Vervolg(const std::string& tekst);
    // A label that goes to a table-of-contents entry when clicked.
    TNewLabel* Link(const std::string& tekst, const std::string& doel, int x, int y);
    // A row with a calculated value.
    // With a target the label is a link to that table-of-contents entry.
    TCalcLabel* Calc(const std::string& label, TBedragRef ref, const std::string& doel = {});
    TCalcLabel* CalcOp(TBedragRef ref, int x, int y);
    // A row with an entry cell of the value kind and at most maxKars characters.
    TKolomGrid* Bedrag(const std::string& label, TBedragRef ref, TvalType soort = valExt, int maxKars = 11);
    TKolomGrid* CelOp(TBedragRef ref, TvalType soort, int maxKars, int x, int y, int breedte = 110);
    // The same for a field of the field-kind table (screens/field_kinds.h): its kind, decimals and length are the
    // table's, and the cell carries the field's name (property "velden").
    TKolomGrid* Bedrag(const std::string& label, TBedragRef ref, std::string_view veld);
    TKolomGrid* CelOp(TBedragRef ref, std::string_view veld, int x, int y, int breedte = 110);
    TKolomGrid* IntCel(const std::string& label, TIntRef ref, std::string_view veld);
    TKolomGrid* TekstCel(const std::string& label, TTekstRef ref, int maxKars, int breedte = 260,
                         TvalType soort = valTekstMetAcc);
    // A grid with a heading row: one column per kind (read-only where asked), one row per row of refs.
    struct TKolom {
        TvalType Soort;
        int MaxKars;
        std::string Kop;
        bool AlleenLezen = false;
        int Decimalen = -1;    // -1: two for a percentage, none otherwise
        std::string Veld = {}; // the field-kind table's name of the column's fields, when it has one
    };
    // A column of a field of the field-kind table.
    static TKolom KolomVan(std::string_view veld, std::string kop);
    TKolomGrid* Grid(int x, const std::vector<TKolom>& kolommen, const std::vector<std::vector<TBedragRef>>& refs);
    // The same grid with the given number of data rows (of which `zichtbaar` show; 0: all), left to the
    // caller to bind. `grid` is a grid of the caller's own kind, made on the page; without one a plain column
    // grid is made.
    TKolomGrid* LegeGrid(int x, const std::vector<TKolom>& kolommen, int rijen, int zichtbaar = 0,
                         TKolomGrid* grid = nullptr);
    TKolomGrid* IntCel(const std::string& label, TIntRef ref, TvalType soort, int maxKars);
    // A row with a choice: items "Nee", "Ja" (or others) stored as their first letters.
    THlvRadioGroup* Keuze(const std::string& label, TTekstRef ref,
                          const std::vector<std::string>& items = {"Nee", "Ja"});
    // An explanation button beside the last label.
    THlvSpecBitBtn* SpecKnop(int x = -1);
    // The choice alone, at a place.
    THlvRadioGroup* KeuzeOp(TTekstRef ref, const std::vector<std::string>& items, int x, int y);

    // The label of the last row.
    TNewLabel* LaatsteLabel = nullptr;
    // The controls in building order, for telling where the focus is on the page.
    std::map<const QWidget*, int>& Volgorde() { return volgorde_; }

private:
    void Volgende(const QWidget* control);
    // A grid of one cell of the value kind, in the page's order.
    TKolomGrid* EenCel(TvalType soort, int maxKars, int decimalen = 0, std::string_view veld = {});
    TNewLabel* RijLabel(const std::string& label);

    QWidget* pagina_;
    TKoppelingen& koppelingen_;
    std::map<const QWidget*, int> volgorde_;
};

// The position of the control that holds the focus among the page's controls in building order (-1 when the
// focus is elsewhere), and the position of a control.
int FocusPositie(const std::map<const QWidget*, int>& volgorde, const QWidget* focus);

// Whether the country code is not valid for a row ("NLD" and the codes of the country table are; an empty
// code is not an error here).
bool FouteLandcode(const std::string& code);

} // namespace halvorin
