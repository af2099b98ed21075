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
    return grid;
}

} // namespace halvorin
