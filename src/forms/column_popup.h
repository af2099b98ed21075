#pragma once

// The context menu of every column grid: eighteen entries (three separators) in a fixed order, each calling a
// command of its grid. The shortcuts are actions of the grid itself, so they work with the menu closed and
// whatever the menu last showed; the menu only shows their keys. Opening the menu shows and enables the
// entries that fit the current column.

#include <QMenu>
#include <QPointer>

#include <array>

namespace halvorin {

class TKolomGrid;

class TKolomPopUp : public QMenu {
public:
    static constexpr int AantalItems = 18;
    enum Item {
        miOngedaan = 0, miKopieer, miPlak, miKnip, miScheiding1, miInvoegenRegel, miLeegmakenRegel,
        miScheiding2, miEuroNaarGulden, miGuldenNaarEuro, miRekenmachine, miDatumVandaag, miLandcode,
        miNaarIBAN, miKalender, miScheiding3, miMeerdereCellen, miDoorkopieren
    };

    explicit TKolomPopUp(QWidget* ouder = nullptr);

    // Binds the entries and the grid's shortcuts to the grid's commands (nothing for no grid or the bound one).
    void Koppel(TKolomGrid* grid);
    TKolomGrid* Grid() const { return grid_; }
    QAction* Actie(int index) const { return items_[static_cast<std::size_t>(index)]; }
    // The visibility and enabled state of the entries for the grid's current column.
    void BijOpenen();

private:
    QPointer<TKolomGrid> grid_;
    std::array<QAction*, AantalItems> items_{};
};

} // namespace halvorin
