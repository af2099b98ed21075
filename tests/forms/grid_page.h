/*
 * Arranges a page around one GridStaat that the test owns. The constructor sets up the columns,
 * InitVarList ties each cell to an element of that state, and CalcPagina writes the totals back
 * into the same state. The page keeps only a reference, so the GridStaat must outlive it, and a
 * test can change or read the values there directly.
 */
#pragma once

// A bound test page with one column grid of four rows: text, country code, date, period, whole number, amount,
// text with accents and a read-only total. The page calculation totals amount and number per row and counts
// its update cycles.

#include "forms/basis_form.h"
#include "forms/column_grid.h"
#include "forms/variable_binding.h"

#include <QVBoxLayout>

#include <array>
#include <functional>
#include <string>

namespace halvorin::test {

// The order is the column index and must match the rows of kolommen in GridPagina. kAantalKol
// stands last and so equals the number of columns, 8.
enum GridKol { kNaam, kLand, kDatum, kPeriode, kAantal, kBedrag, kOpm, kTotaal, kAantalKol };
constexpr int kRijen = 4;

struct GridStaat {
    std::array<std::string, kRijen> naam{"Jansen", "de Vries", "Bakker", "Visser"};
    std::array<std::string, kRijen> land{"NLD", "deu", "", "XYZ"};
    std::array<std::string, kRijen> datum{"31052021", "", "01012020", "15082019"};
    std::array<std::string, kRijen> periode{"0101-3112", "", "", "0103-3105"};
    std::array<std::int32_t, kRijen> aantal{1, 2, 3, 4};
    std::array<long double, kRijen> bedrag{1000.0L, 20.5L, 0.0L, 400.25L};
    std::array<std::string, kRijen> opm{"", "", "", ""};
    std::array<long double, kRijen> totaal{};
};

class GridPagina : public THlvBasisForm {
public:
    explicit GridPagina(GridStaat& s) : staat(s)
    {
        setWindowTitle(QStringLiteral("Grid"));
        auto* laag = new QVBoxLayout(this);
        grid = new TKolomGrid(this);
        grid->setObjectName(QStringLiteral("Grid"));
        grid->Model().ZetAfmetingen(kAantalKol, kRijen, kAantalKol, kRijen);
        grid->Model().ZetFixedRows(1);
        // One entry per column in GridKol order; a breedte of 0 leaves SetMaxKars uncalled, as for
        // kDatum and kPeriode.
        const struct {
            TvalType soort;
            const char* kop;
            int breedte;
        } kolommen[] = {{valTekst, "Naam", 12},      {valTekst, "Land", 3},   {valDatumEE, "Datum", 0},
                        {valPeriode, "Periode", 0}, {valInt, "Aantal", 9},   {valExt, "Bedrag", 11},
                        {valTekstMetAcc, "Opmerking", 12}, {valExt, "Totaal", 11}};
        for (int k = 0; k < kAantalKol; ++k) {
            TColObject& kol = grid->Kolom(k);
            kol.SetValidatie(kolommen[k].soort);
            if (kolommen[k].breedte > 0)
                kol.SetMaxKars(static_cast<std::int16_t>(kolommen[k].breedte));
            kol.KopRegel = kolommen[k].kop;
        }
        grid->Kolom(kBedrag).SetDecs(2);
        grid->Kolom(kTotaal).SetDecs(2);
        grid->Kolom(kTotaal).SetReadonly(true);
        grid->NaLaden();
        laag->addWidget(grid);
        laag->addStretch();
        // Reads the grid's size after NaLaden, once kinds, widths and decimals are set.
        resize(grid->width() + 24, grid->height() + 40);
    }
    void InitVarList() override
    {
        THlvBasisForm::InitVarList();
        // Passes addresses of array elements, which stay put for the life of staat.
        for (int r = 0; r < kRijen; ++r) {
            KoppelKolomGrid(kNaam, r, grid, &staat.naam[r]);
            KoppelKolomGrid(kLand, r, grid, &staat.land[r]);
            KoppelKolomGrid(kDatum, r, grid, &staat.datum[r]);
            KoppelKolomGrid(kPeriode, r, grid, &staat.periode[r]);
            KoppelKolomGridInteger(kAantal, r, grid, &staat.aantal[r]);
            KoppelKolomGridExtended(kBedrag, r, grid, &staat.bedrag[r]);
            KoppelKolomGrid(kOpm, r, grid, &staat.opm[r]);
            KoppelKolomGridExtended(kTotaal, r, grid, &staat.totaal[r]);
        }
    }
    void CalcPagina() override
    {
        ++cycli;
        // With the starting values row 0 gives 1000 + 1 = 1001 and row 3 gives 400.25 + 4 =
        // 404.25. Each run overwrites totaal, so a value put there by other means does not last.
        for (int r = 0; r < kRijen; ++r)
            staat.totaal[r] = staat.bedrag[r] + staat.aantal[r];
    }

    GridStaat& staat;
    TKolomGrid* grid = nullptr;
    int cycli = 0;
};

} // namespace halvorin::test
