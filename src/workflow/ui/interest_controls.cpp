#include "workflow/ui/interest_controls.h"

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
    // Dates and years get room for their first digit beside the cell margin.
    int extra = 0;
    for (int k = 0; k < n; ++k) {
        const TvalType soort = kolommen[static_cast<std::size_t>(k)].Soort;
        const int ruimte = soort == valDatumEE ? 20 : soort == valJaarInt ? 8 : 0;
        grid->Model().ZetColWidth(k, grid->Model().ColWidth(k) + ruimte);
        extra += ruimte;
    }
    grid->resize(grid->width() + extra, grid->height());
    // The grid keeps the size of its cells in the dialog's layouts.
    grid->setFixedSize(grid->size());
    return grid;
}

} // namespace halvorin
