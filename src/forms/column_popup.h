#pragma once

// The context menu of every column grid: eighteen entries (three separators) in a fixed order, each calling a
// command of its grid. The shortcuts are actions of the grid itself, so they work with the menu closed and
// whatever the menu last showed; the menu only shows their keys. A key that the grid's window binds itself
// (the main window's Ctrl+V of "Plakken", its F5 of "Rekenmachine") is that window's alone: the grid's action
// for it is off while the grid shows in such a window, so that one key has one binding and works; the
// window's command reaches the grid's editor all the same. Opening the menu shows and enables the entries
// that fit the current column.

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

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    // Switches off the grid's shortcut actions whose key the grid's window binds itself.
    void StemAfOpVenster();

    QPointer<TKolomGrid> grid_;
    std::array<QAction*, AantalItems> items_{};
    std::array<QAction*, AantalItems> sneltoetsen_{};
};

} // namespace halvorin
