/*
 * Builds the entry grids and labelled rows of the fixed-data screens. A column's kind, decimals
 * and length come from VeldSoort, and the names of the fields travel with the grid in its "velden"
 * property.
 */
#include "screens/ui/fixed_data_controls.h"

#include "forms/variable_binding.h"
#include "screens/field_kinds.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace halvorin {

TKolomGrid* VeldGrid(QWidget* ouder, const char* naam, std::vector<TKolomOpzet> kolommen)
{
    return MaakKolomGrid(ouder, naam, kolommen, 1, 1, false);
}

TKolomOpzet TabelKolom(std::string_view veld, const char* kop)
{
    const TVeldAard& v = VeldSoort(veld);
    return {v.Soort, kop, v.Decimalen, false, v.Lengte};
}

TKolomGrid* MetVelden(TKolomGrid* grid, const QStringList& velden)
{
    grid->setProperty("velden", velden);
    return grid;
}

TKolomGrid* TabelVeldGrid(QWidget* ouder, const char* naam, const char* veld)
{
    return MetVelden(VeldGrid(ouder, naam, {TabelKolom(veld)}), {QString::fromLatin1(veld)});
}

void KoppelTekst(int kolom, int rij, TKolomGrid* grid, std::string* veld, std::size_t capaciteit)
{
    // KoppelKolomGrid can return null, so the capacity is set on a binding that was really made.
    if (TTransClass* t = KoppelKolomGrid(kolom, rij, grid, veld))
        t->Capaciteit = capaciteit;
}

void VoegRijToe(QGridLayout* laag, QWidget* label, std::initializer_list<QWidget*> controls)
{
    // An empty QGridLayout already counts one row, so the first row added lands in row 1.
    const int rij = laag->rowCount();
    laag->addWidget(label, rij, 0, Qt::AlignVCenter);
    auto* rechts = new QHBoxLayout;
    for (QWidget* c : controls)
        rechts->addWidget(c);
    rechts->addStretch(1);
    laag->addLayout(rechts, rij, 1);
}

} // namespace halvorin
