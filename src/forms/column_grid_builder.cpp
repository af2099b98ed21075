#include "forms/column_grid_builder.h"

#include <QScrollBar>

namespace halvorin {

TKolomGrid* MaakKolomGrid(QWidget* ouder, const char* naam, const std::vector<TKolomOpzet>& kolommen, int rijen,
                          int rijenZichtbaar, bool kop)
{
    auto* grid = new TKolomGrid(ouder);
    grid->setObjectName(QLatin1String(naam));
    const int n = static_cast<int>(kolommen.size());
    if (kop)
        grid->Model().ZetFixedRows(1);
    grid->Model().ZetAfmetingen(n, rijen, n, rijenZichtbaar);
    for (int k = 0; k < n; ++k) {
        const TKolomOpzet& opzet = kolommen[static_cast<std::size_t>(k)];
        TColObject& kolom = grid->Kolom(k);
        kolom.SetValidatie(opzet.Soort);
        kolom.SetDecs(static_cast<std::uint8_t>(opzet.Decimalen));
        if (opzet.Breedte > 0)
            kolom.SetMaxKars(static_cast<std::int16_t>(opzet.Breedte));
        kolom.KopRegel = opzet.Kop;
        kolom.SetReadonly(opzet.AlleenLezen);
    }
    grid->NaLaden();
    // Dates and years get room for their first digit beside the cell margin; the grid then takes exactly the
    // size of its columns and shown rows, with a scroll bar when not every row is shown.
    THlvGridModel& m = grid->Model();
    int breedte = 2 * grid->frameWidth();
    for (int k = 0; k < n; ++k) {
        const TvalType soort = kolommen[static_cast<std::size_t>(k)].Soort;
        m.ZetColWidth(k, m.ColWidth(k) + (soort == valDatumEE ? 20 : soort == valJaarInt ? 8 : 0));
        breedte += m.ColWidth(k) + m.GridLineWidth();
    }
    int hoogte = 2 * grid->frameWidth();
    for (int r = 0; r < m.ShownRowCount(); ++r)
        hoogte += m.RowHeight(r) + m.GridLineWidth();
    const bool scrollen = rijenZichtbaar < rijen;
    if (scrollen)
        breedte += grid->verticalScrollBar()->sizeHint().width();
    grid->setFixedSize(breedte, hoogte);
    grid->ZetScrollBars(scrollen ? TScrollStyle::ssVertical : TScrollStyle::ssNone);
    // Every column is in view: the grid does not scroll sideways to its first editable column.
    m.ZetLeftCol(0);
    return grid;
}

} // namespace halvorin
