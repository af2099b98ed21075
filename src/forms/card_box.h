#pragma once

// The card box ("kaartenbak"): a panel that shows the cards of a card store, one card per row of its own
// column grid, with up to nineteen total labels and lines under the grid's columns and a limit on the
// visible rows. Leaving the grid forward past its last row adds a new card while there is room. The store,
// its position counter and the column configuration are the owner's.

#include "forms/column_grid.h"
#include "forms/house_controls.h"
#include "forms/house_labels.h"
#include "forms/lines_arrows.h"
#include "forms/theme_applier.h"

#include <QFrame>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class TDoos;

// The data record of a card.
struct TKaartGegevens {
    std::string Soort;                       // kind code, at most 7 characters
    std::string Naam;
    std::array<std::string, 3> Teksten;      // the three further optional texts
    std::array<std::int32_t, 19> Getallen{}; // indexed 0 to 18
    std::string Teken;                       // one character
};

// A card: its state (0 free, other values in use) and its data.
struct TKaart {
    std::uint16_t Staat = 0;
    TKaartGegevens Gegevens;
    char Code = ' ';
    bool Vlag = false;
};

// The columns a box shows, besides the name in column 0.
struct TKaartConfig {
    std::string Soort;                        // copied into every new card
    char Code = ' ';                          // the one-character code of a new card
    std::array<bool, 3> Teksten{};            // the further texts shown
    std::array<bool, 19> Posities{};          // the integers shown, by position
    int Modus = 0;                            // 3: integer i in column order; else the fixed order
    bool Teken = false;                       // the one-character text shown
};

// The most cards a store holds.
inline constexpr int kMaxKaarten = 1600;

class TDsGrid : public TKolomGrid {
public:
    explicit TDsGrid(TDoos& doos, QWidget* ouder);
    TDoos& Doos() const { return doos_; }

    // Sizes itself, then the box lays itself out around it.
    void SetSizeGridGoed() override;
    // Forward past the last row with room in the box: a new card, and the focus stays.
    bool VerlaatGrid(int richting) override;

protected:
    // Shift+F1 beeps and is swallowed.
    void keyPressEvent(QKeyEvent* e) override;

private:
    TDoos& doos_;
};

class TDsCalc : public TCalcLabel {
public:
    explicit TDsCalc(QWidget* ouder);
};

class TDsLijn : public THlvLijn {
public:
    explicit TDsLijn(QWidget* ouder);
};

class TDoos : public QFrame, public THuisControl, public TThemaControl {
public:
    explicit TDoos(QWidget* ouder = nullptr);

    THuisRol Rol() const override { return THuisRol::Doos; }
    QWidget* Widget() override { return this; }
    // The page's read-only lock reaches the grid.
    void ZetAlleenLezen(bool waarde) override;

    TDsGrid* Grid() const { return grid_; }
    TDsCalc* Calc(int n) const { return calcs_.at(static_cast<std::size_t>(n)); }
    TDsLijn* Lijn(int n) const { return lijnen_.at(static_cast<std::size_t>(n)); }

    TColor TekstKleur() const { return tekstKleur_; }
    void SetTekstKleur(TColor kleur);
    TColor AchtergrondKleur() const { return achtergrondKleur_; }
    void SetAchtergrondKleur(TColor kleur) { achtergrondKleur_ = kleur; }
    int TopMargin() const { return topMargin_; }
    void SetTopMargin(int waarde);
    int LeftMargin() const { return leftMargin_; }
    void SetLeftMargin(int waarde);
    int MaxRijCount() const { return maxRijCount_; }
    void SetMaxRijCount(int waarde);

    // The owner's store, its position counter and the column configuration.
    void ZetKaartenbak(std::vector<TKaart>* kaarten, int* teller) { kaarten_ = kaarten; teller_ = teller; }
    TKaartConfig Config;

    int HuidigeKaart() const { return huidigeKaart_; }
    const std::vector<TKaart*>& Kaarten() const { return getoond_; }

    // No card shown, labels and lines hidden and untied, the binding list reset.
    void Reset();
    // A free card from the store, cleared and marked in use; none when the store is full.
    TKaart* NieuweKaart();
    // Shows the card in the next row of the grid and binds its fields there.
    void VoegKaartToe(TKaart* kaart);
    // Binds a card's fields to a grid row, the cells filled at once.
    void KoppelKaart(TKaartGegevens& gegevens, int rij);
    // There is room for a new card: fewer cards than rows, or one of the last cards is in state 1.
    bool HeeftRuimte() const;
    // The cursor to the current card's row, and the focus to the grid.
    void ZetFocus();

    // Lays the box out around its grid: its size, then the lines and labels under it.
    void Indeling();

    // The scheme: the text and background colours, and the grid treatment of the column grids.
    void PasThemaToe(const TThema& thema) override;

private:
    TDsGrid* grid_;
    std::vector<TDsCalc*> calcs_;
    std::vector<TDsLijn*> lijnen_;
    std::vector<TKaart*> getoond_;
    std::vector<TKaart>* kaarten_ = nullptr;
    int* teller_ = nullptr;
    int huidigeKaart_ = -1;
    TColor tekstKleur_ = RGBKleur(0, 0, 0);
    TColor achtergrondKleur_ = RGBKleur(255, 255, 255);
    int topMargin_ = 24;
    int leftMargin_ = 10;
    int maxRijCount_ = 4;
};

} // namespace halvorin
