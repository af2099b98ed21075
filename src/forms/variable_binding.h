#pragma once

// The screen-variable binding. At every initialisation a form registers each entry control together with the
// variable it shows in the current binding list. The list then moves values both ways: every variable to its
// control at the end of each update cycle (AllesNaarScherm), and one control's value into its variable when
// the user leaves the control (ControlVerlaten). A changed variable marks the return as modified and asks the
// current form for an update. The list also numbers the bound controls, sets their tab order and finds the
// first and last control for the focus.
//
// Variables are held as typed references: a binding whose value kind does not match its variable's storage
// moves nothing. Text variables keep at most their capacity (one character for the one-character
// registrations, 255 otherwise), as the fixed-size text variables of the return do.

#include "foundation/value_kinds.h"
#include "forms/house_controls.h"
#include "forms/undo_list.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace halvorin {

using TVariabele = std::variant<std::monostate, std::string*, std::int32_t*, long double*, std::int64_t*>;

// One binding.
struct TTransClass {
    TvalType Soort = val1KarStr;
    TVariabele Variabele;
    std::size_t Capaciteit = 255;   // of a text variable
    QPointer<QWidget> Control;      // not owned
    int ItemNr = 0;
    int Kolom = 0;
    int Rij = 0;
    bool Toegewezen = false;        // a variable is bound
    // The variable lies in a screen's working copy, which the screen writes back itself with the marks of
    // what it changed; other variables are live data, and a write into one is counted (GebondenWijzigingen,
    // or GebondenAangifteWijzigingen for the return's own values).
    bool Werkkopie = false;
};

class TVarList {
public:
    TVarList();

    // Used count back to 1 and the undo list emptied; the binding objects stay for the next registrations.
    void Reset();
    // The undo list of the column grids (see GedeeldeUndoList).
    TUndoList& UndoList() { return undoList_; }
    // The binding at an index (index 0 and indexes at or past the length give nullptr).
    TTransClass* GetTrans(int index) const;
    // The next free index: 1 when empty.
    int Gebruikt() const { return gebruikt_; }
    // Number of slots, index 0 included; never shrinks.
    int Lengte() const { return static_cast<int>(items_.size()); }

    // The index of the binding with that item number, or -1.
    int ZoekItemNr(int itemNr) const;
    // The first (last) bound control that can take the focus, or nullptr.
    QWidget* EersteControl() const;
    QWidget* LaatsteControl() const;
    // The tab order of the bound windowed controls in binding order.
    void ZetTabVolgorde() const;

    // Adds one binding and answers it.
    TTransClass* VoegToe(TvalType soort, TVariabele variabele, QWidget* control, int itemNr, int kolom,
                         int rij, std::size_t capaciteit = 255);

private:
    std::vector<std::unique_ptr<TTransClass>> items_;   // index 0 stays empty
    int gebruikt_ = 1;
    TUndoList undoList_;
};

// Globals of the binding.
extern TVarList* HuidigeVarList;     // the list that registration, transfers and the focus step use
extern TVarList* StandaardVarList;   // the program-wide default list
extern bool BezigNaarScherm;         // set while AllesNaarScherm runs: control exits are ignored
extern std::uint8_t TabRichting;     // direction of the last Tab key: 1 forward, 2 backward
extern int MaxItemNr;                // exits of this item number or higher are not transferred

// Registration into HuidigeVarList. The item number of a non-grid control is its index; the control keeps it
// (THuisControl::ZetItemNr). Grid cells take the grid's item number of the cell.
TTransClass* KoppelKolomGrid(int kolom, int rij, THuisControl* grid, std::string* variabele);
TTransClass* KoppelKolomGridInteger(int kolom, int rij, THuisControl* grid, std::int32_t* variabele);
TTransClass* KoppelKolomGridExtended(int kolom, int rij, THuisControl* grid, long double* variabele);
TTransClass* KoppelKolomGridInt64(int kolom, int rij, THuisControl* grid, std::int64_t* variabele);
TTransClass* KoppelRadioGroup(THuisControl* groep, std::string* variabele);
TTransClass* KoppelRadioGroupInteger(THuisControl* groep, std::int32_t* variabele);
TTransClass* KoppelRadioGroupExt(THuisControl* groep, std::string* variabele);
TTransClass* KoppelRadioGroupExtInteger(THuisControl* groep, std::int32_t* variabele);
TTransClass* KoppelCheckBox(THuisControl* box, std::string* variabele);
TTransClass* KoppelCheckBoxInteger(THuisControl* box, std::int32_t* variabele);
TTransClass* KoppelCalcLabel(THuisControl* label, std::string* variabele);
TTransClass* KoppelCalcLabelInteger(THuisControl* label, std::int32_t* variabele);
TTransClass* KoppelCalcLabelExtended(THuisControl* label, long double* variabele);
TTransClass* KoppelMemo(THuisControl* memo, std::string* variabele);
TTransClass* KoppelComboBox(THuisControl* combo, std::string* variabele);
TTransClass* KoppelComboBoxInteger(THuisControl* combo, std::int32_t* variabele);
// A control bound only for the tab order and the focus.
TTransClass* KoppelControl(QWidget* control);

// Every variable of the current list to its control.
void AllesNaarScherm();
// One binding's variable to its control.
void VarNaarScherm(const TTransClass& binding);
// The exit notification of a house control: moves the control's value into the variable of its binding.
void ControlVerlaten(int itemNr, QWidget* control);
// The control's value into the binding's variable, when it differs; then Gewijzigd and an update request.
void SchermNaarVar(const TTransClass& binding);
// A grid refused the edited text of a cell: focus the grid and send it back to the cell.
void WaardeGeweigerd(THuisControl* grid, int componentIndex, int kolom, int rij, int itemNr);
// The grid whose cell was refused last and that the cursor went back to; null once a field was left successfully
// (or when that grid is gone).
QWidget* GeweigerdControl();

// The value record that a binding's variable gives (zero-filled by kind).
TTypeRec VariabeleNaarRecord(const TTransClass& binding);

} // namespace halvorin
