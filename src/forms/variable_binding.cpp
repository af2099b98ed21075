/*
 * Ties variables to controls through numbered slots and carries values between them in a TTypeRec.
 * The Koppel functions fill the slots of HuidigeVarList, which has to be set before the first of
 * them runs. VarNaarScherm then shows a variable and marks its binding as shown, and SchermNaarVar
 * refuses a binding without that mark, so showing must come before reading back. A control's exit
 * clears the last refusal, finds its binding by item number and stores the value; a refused cell
 * sets the refusal again and draws the focus back.
 */
#include "forms/variable_binding.h"

#include "forms/form_messages.h"
#include "foundation/bound_writes.h"
#include "foundation/float_routines.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_set>

namespace halvorin {

TVarList* HuidigeVarList = nullptr;
TVarList* StandaardVarList = nullptr;
bool BezigNaarScherm = false;
std::uint8_t TabRichting = 0;
int MaxItemNr = 25000;

TVarList::TVarList()
{
    // The empty slot makes real indexes start at 1, so 0 can stand for no binding.
    items_.push_back(nullptr);
}

void TVarList::Reset()
{
    // The slots past the count keep their old contents and are overwritten by the next
    // registrations. A TTransClass pointer kept from before a reset may therefore describe another
    // control later.
    gebruikt_ = 1;
    undoList_.Leegmaken();
}

TTransClass* TVarList::GetTrans(int index) const
{
    // The bound is the number of slots, not the used count, so after a reset an index can still
    // give a binding of the former round. Loops over live bindings stop at Gebruikt().
    if (index <= 0 || index >= Lengte())
        return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

int TVarList::ZoekItemNr(int itemNr) const
{
    if (itemNr <= 0 || itemNr >= gebruikt_)
        return -1;
    // A control outside a grid has its index as item number, so item 7 is normally found at slot 7
    // at once. Grid cells carry the number their grid gives, which may differ from the slot and
    // needs the search below.
    if (items_[static_cast<std::size_t>(itemNr)]->ItemNr == itemNr)
        return itemNr;
    for (int i = 1; i < gebruikt_; ++i)
        if (items_[static_cast<std::size_t>(i)]->ItemNr == itemNr)
            return i;
    return -1;
}

namespace {

bool KanBindingFocus(QWidget* control)
{
    if (!control)
        return false;
    // A house control with a focus test of its own decides alone; the general test is for the
    // others.
    if (THuisControl* huis = AlsHuisControl(control); huis && huis->HeeftEigenFocusTest())
        return huis->KanFocus();
    return IsVensterControl(control) && PlatformKanFocus(control);
}

} // namespace

QWidget* TVarList::EersteControl() const
{
    for (int i = 1; i < gebruikt_; ++i)
        if (QWidget* c = items_[static_cast<std::size_t>(i)]->Control.data(); KanBindingFocus(c))
            return c;
    return nullptr;
}

QWidget* TVarList::LaatsteControl() const
{
    // Walks back from the last used slot, so a grid bound by many cells is tested again for each
    // cell until one control accepts.
    for (int i = gebruikt_ - 1; i >= 1; --i)
        if (QWidget* c = items_[static_cast<std::size_t>(i)]->Control.data(); KanBindingFocus(c))
            return c;
    return nullptr;
}

void TVarList::ZetTabVolgorde() const
{
    // Every windowed binding takes the next tab position; a grid bound cell by cell ends at the position of its
    // last cell, so the controls bound after it follow it.
    std::map<QWidget*, int> positie;
    // A later binding of the same control overwrites its position. A grid with four cells followed
    // by one field gets 0, 1, 2 and finally 3, and the field gets 4; the gaps do no harm because
    // only the order counts.
    int teller = 0;
    for (int i = 1; i < gebruikt_; ++i) {
        QWidget* c = items_[static_cast<std::size_t>(i)]->Control.data();
        if (c && IsVensterControl(c))
            positie[c] = teller++;
    }
    // A tab position orders a control among the controls of its own container, as in the window's layout: the
    // bound controls of one container take the places in the tab chain that they held there, in binding order,
    // so that the unbound controls between them (a chooser, a button) stay where the user reads them. A
    // container whose bound controls are in binding order already keeps its chain as it is.
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> perOuder;
    for (const auto& [control, pos] : positie)
        perOuder[control->parentWidget()].emplace_back(pos, control);
    for (auto& [ouder, controls] : perOuder) {
        if (controls.size() < 2)
            continue;
        // The pairs compare on position first, and positions are unique, so this gives binding
        // order.
        std::sort(controls.begin(), controls.end());
        std::map<QWidget*, int> inKeten;
        QWidget* venster = controls.front().second->window();
        int plaats = 0;
        // The focus chain is a ring, so the walk starts after the window and ends when it comes
        // round to it.
        for (QWidget* w = venster->nextInFocusChain(); w && w != venster; w = w->nextInFocusChain())
            inKeten.emplace(w, plaats++);
        bool opVolgorde = true;
        // Comparing neighbours is enough. Chain places 4, 9 and 6 for three controls fail at 9
        // against 6, and the container is chained again.
        for (std::size_t i = 1; i < controls.size() && opVolgorde; ++i)
            opVolgorde = inKeten[controls[i - 1].second] < inKeten[controls[i].second];
        if (opVolgorde)
            continue;
        // Each call places the second control after the first, so the pairs have to be linked from
        // front to back.
        for (std::size_t i = 1; i < controls.size(); ++i)
            QWidget::setTabOrder(controls[i - 1].second, controls[i].second);
    }
}

namespace {

// The bindings whose variable has been shown in their control since they were made. Until then a control
// holds whatever it showed before (another variable's value, or nothing), and leaving it moves nothing into
// this variable: a control the update has not filled yet never changes the variable it was just bound to.
std::unordered_set<const TTransClass*>& Getoond()
{
    // Keyed by the address of the slot and shared by all binding lists. Since slots are reused,
    // VoegToe has to take the address out again for every new registration.
    static std::unordered_set<const TTransClass*> getoond;
    return getoond;
}

} // namespace

TTransClass* TVarList::VoegToe(TvalType soort, TVariabele variabele, QWidget* control, int itemNr, int kolom,
                               int rij, std::size_t capaciteit)
{
    // A new slot is made only when no slot from before a reset is free. A reused one holds old
    // values, so every field has to be set below; a field added to TTransClass needs its line here
    // too.
    if (gebruikt_ >= Lengte())
        items_.push_back(std::make_unique<TTransClass>());
    TTransClass& t = *items_[static_cast<std::size_t>(gebruikt_)];
    t.Soort = soort;
    // A typed null pointer counts as no variable, just like an empty variant. Both are stored as
    // an empty variant, so the transfers never follow a null pointer.
    t.Toegewezen = std::visit([](auto p) {
        if constexpr (std::is_same_v<decltype(p), std::monostate>)
            return false;
        else
            return p != nullptr;
    }, variabele);
    t.Variabele = t.Toegewezen ? variabele : TVariabele{};
    t.Capaciteit = capaciteit;
    t.Control = control;
    t.ItemNr = itemNr;
    t.Kolom = kolom;
    t.Rij = rij;
    t.Werkkopie = false;
    // Without this, a reused slot would still count as shown, and leaving the control could write
    // the former variable's text into the new one.
    Getoond().erase(&t);
    ++gebruikt_;
    return &t;
}

namespace {

TVarList& Lijst()
{
    Q_ASSERT(HuidigeVarList);
    return *HuidigeVarList;
}

TTransClass* KoppelGewoon(THuisControl* control, TvalType soort, TVariabele variabele, std::size_t capaciteit)
{
    // Read before VoegToe raises the count, so the item number equals the index the binding gets.
    const int itemNr = Lijst().Gebruikt();
    // A null control still takes a slot and a number; the transfers pass over it.
    TTransClass* t = Lijst().VoegToe(soort, variabele, control ? control->Widget() : nullptr, itemNr, 0, 0,
                                     capaciteit);
    if (control)
        control->ZetItemNr(itemNr);
    return t;
}

TTransClass* KoppelCel(int kolom, int rij, THuisControl* grid, TVariabele variabele)
{
    // Cell (0, 0) hands the grid the index it is about to take, before ItemNummer is asked for a
    // number. Registered after other cells, it would hand over a higher index than that of the
    // grid's first binding.
    if (kolom == 0 && rij == 0)
        grid->ZetItemOffset(Lijst().Gebruikt());
    return Lijst().VoegToe(grid->HetType(kolom), variabele, grid->Widget(), grid->ItemNummer(kolom, rij), kolom,
                           rij);
}

} // namespace

TTransClass* KoppelKolomGrid(int kolom, int rij, THuisControl* grid, std::string* variabele)
{
    return KoppelCel(kolom, rij, grid, variabele);
}
TTransClass* KoppelKolomGridInteger(int kolom, int rij, THuisControl* grid, std::int32_t* variabele)
{
    return KoppelCel(kolom, rij, grid, variabele);
}
TTransClass* KoppelKolomGridExtended(int kolom, int rij, THuisControl* grid, long double* variabele)
{
    return KoppelCel(kolom, rij, grid, variabele);
}
TTransClass* KoppelKolomGridInt64(int kolom, int rij, THuisControl* grid, std::int64_t* variabele)
{
    return KoppelCel(kolom, rij, grid, variabele);
}
TTransClass* KoppelRadioGroup(THuisControl* groep, std::string* variabele)
{
    return KoppelGewoon(groep, val1KarStr, variabele, 1);
}
TTransClass* KoppelRadioGroupInteger(THuisControl* groep, std::int32_t* variabele)
{
    // The capacity plays no part for a number; only text is cut to it.
    return KoppelGewoon(groep, valInt, variabele, 255);
}
TTransClass* KoppelRadioGroupExt(THuisControl* groep, std::string* variabele)
{
    return KoppelGewoon(groep, val1KarStr, variabele, 1);
}
TTransClass* KoppelRadioGroupExtInteger(THuisControl* groep, std::int32_t* variabele)
{
    return KoppelGewoon(groep, valInt, variabele, 255);
}
TTransClass* KoppelCheckBox(THuisControl* box, std::string* variabele)
{
    return KoppelGewoon(box, val1KarStr, variabele, 1);
}
TTransClass* KoppelCheckBoxInteger(THuisControl* box, std::int32_t* variabele)
{
    return KoppelGewoon(box, valInt, variabele, 255);
}
TTransClass* KoppelCalcLabel(THuisControl* label, std::string* variabele)
{
    return KoppelGewoon(label, label->HetType(0), variabele, 255);
}
TTransClass* KoppelCalcLabelInteger(THuisControl* label, std::int32_t* variabele)
{
    return KoppelGewoon(label, label->HetType(0), variabele, 255);
}
TTransClass* KoppelCalcLabelExtended(THuisControl* label, long double* variabele)
{
    return KoppelGewoon(label, label->HetType(0), variabele, 255);
}
TTransClass* KoppelMemo(THuisControl* memo, std::string* variabele)
{
    return KoppelGewoon(memo, valTekst, variabele, 255);
}
TTransClass* KoppelComboBox(THuisControl* combo, std::string* variabele)
{
    return KoppelGewoon(combo, combo->HetType(0), variabele, 255);
}
TTransClass* KoppelComboBoxInteger(THuisControl* combo, std::int32_t* variabele)
{
    return KoppelGewoon(combo, combo->HetType(0), variabele, 255);
}

TTransClass* KoppelControl(QWidget* control)
{
    // With no variable the binding stays unassigned, so both transfers skip it and the kind given
    // here is never used. A plain widget is accepted as well; only a house control is told its
    // number.
    const int itemNr = Lijst().Gebruikt();
    TTransClass* t = Lijst().VoegToe(valInt, TVariabele{}, control, itemNr, 0, 0);
    if (THuisControl* huis = AlsHuisControl(control))
        huis->ZetItemNr(itemNr);
    return t;
}

namespace {

bool IsTekstSoort(TvalType soort)
{
    // Relies on the declaration order of TvalType: a kind inserted before valJaarStr becomes text
    // here.
    return soort <= valJaarStr || soort == valTekstMetAcc;
}
bool IsIntegerSoort(TvalType soort)
{
    return soort == valJaarInt || soort == valPosInt || soort == valInt;
}
bool IsExtSoort(TvalType soort)
{
    return soort == valPercExt || soort == valPerc_ || soort == valPosExt || soort == valExt;
}
bool IsInt64Soort(TvalType soort)
{
    return soort == valPosInt64 || soort == valInt64;
}

template <typename T>
T* Als(const TTransClass& binding)
{
    // A variable of another type gives nullptr, which the callers take as nothing to move.
    if (auto* p = std::get_if<T*>(&binding.Variabele))
        return *p;
    return nullptr;
}

// The roles that are switched on for the moment of showing a value when they are disabled.
bool WordtTijdelijkIngeschakeld(THuisRol rol)
{
    return rol == THuisRol::KolomGrid || rol == THuisRol::CheckBox || rol == THuisRol::Memo
           || rol == THuisRol::ComboBox;
}

bool KrijgtWaarde(THuisRol rol)
{
    return rol == THuisRol::CalcLabel || rol == THuisRol::KolomGrid || rol == THuisRol::RadioGroup
           || rol == THuisRol::CheckBox || rol == THuisRol::Memo || rol == THuisRol::ComboBox;
}

bool GeeftWaarde(THuisRol rol)
{
    // A calculated label is missing here though it receives values: it shows a result and never
    // writes one back.
    return rol == THuisRol::KolomGrid || rol == THuisRol::RadioGroup || rol == THuisRol::CheckBox
           || rol == THuisRol::Memo || rol == THuisRol::ComboBox;
}

} // namespace

TTypeRec VariabeleNaarRecord(const TTransClass& binding)
{
    // Kinds are reduced to one per storage type: a valPosInt variable holding 12 gives valInt with
    // Geheel 12. When kind and variable type do not match, the record stays an empty one-character
    // text.
    TTypeRec rec;   // zero-filled: Soort val1KarStr, empty text
    const TvalType soort = binding.Soort;
    if (soort == val1KarStr || soort == valJN) {
        if (auto* v = Als<std::string>(binding)) {
            rec.Soort = val1KarStr;
            rec.Tekst = *v;
        }
    } else if (IsTekstSoort(soort)) {
        if (auto* v = Als<std::string>(binding)) {
            rec.Soort = valTekst;
            rec.Tekst = *v;
        }
    } else if (IsIntegerSoort(soort)) {
        if (auto* v = Als<std::int32_t>(binding)) {
            rec.Soort = valInt;
            rec.Geheel = *v;
        }
    } else if (IsExtSoort(soort)) {
        if (auto* v = Als<long double>(binding)) {
            rec.Soort = valExt;
            rec.Bedrag = *v;
        }
    } else if (IsInt64Soort(soort)) {
        if (auto* v = Als<std::int64_t>(binding)) {
            rec.Soort = valInt64;
            rec.Geheel64 = *v;
        }
    }
    return rec;
}

void VarNaarScherm(const TTransClass& binding)
{
    if (!binding.Toegewezen || !binding.Control)
        return;
    THuisControl* huis = AlsHuisControl(binding.Control.data());
    if (!huis || !KrijgtWaarde(huis->Rol()))
        return;
    const TTypeRec rec = VariabeleNaarRecord(binding);
    QWidget* w = binding.Control.data();
    const bool tijdelijk = WordtTijdelijkIngeschakeld(huis->Rol()) && IsZelfUitgeschakeld(w);
    if (tijdelijk)
        w->setEnabled(true);
    // The control must not stay enabled when showing fails, so the state is put back before the
    // exception goes on.
    try {
        huis->ZetWaarde(rec, binding.Kolom, binding.Rij);
    } catch (...) {
        if (tijdelijk)
            w->setEnabled(false);
        throw;
    }
    if (tijdelijk)
        w->setEnabled(false);
    // Reached only when ZetWaarde succeeded, so a first showing that fails leaves the binding
    // closed to SchermNaarVar.
    Getoond().insert(&binding);
}

void AllesNaarScherm()
{
    if (!HuidigeVarList)
        return;
    // The destructor clears the flag even when a control throws; otherwise every later exit would
    // be ignored.
    struct Vlag {
        Vlag() { BezigNaarScherm = true; }
        ~Vlag() { BezigNaarScherm = false; }
    } vlag;
    for (int i = 1; i < HuidigeVarList->Gebruikt(); ++i)
        VarNaarScherm(*HuidigeVarList->GetTrans(i));
}

void SchermNaarVar(const TTransClass& binding)
{
    if (!binding.Toegewezen || !binding.Control)
        return;
    QWidget* w = binding.Control.data();
    THuisControl* huis = AlsHuisControl(w);
    // A disabled control, or one not yet shown this variable, must not overwrite it.
    if (!huis || !GeeftWaarde(huis->Rol()) || IsZelfUitgeschakeld(w) || !Getoond().count(&binding))
        return;
    TTypeRec rec;
    if (!huis->HaalWaarde(rec, binding.Kolom, binding.Rij))
        return;

    bool veranderd = false;
    // The kind in the record decides the branch, not the binding's own kind. If the variable has
    // another type, nothing is stored and no update is asked for.
    if (IsTekstSoort(rec.Soort)) {
        if (auto* v = Als<std::string>(binding)) {
            // Cut before comparing, so that only what would be stored counts: with capacity 1,
            // "ABC" against a stored "A" is no change.
            const std::string nieuw = rec.Tekst.substr(0, binding.Capaciteit);
            if (*v != nieuw) {
                *v = nieuw;
                veranderd = true;
            }
        }
    } else if (IsIntegerSoort(rec.Soort)) {
        if (auto* v = Als<std::int32_t>(binding); v && *v != rec.Geheel) {
            *v = rec.Geheel;
            veranderd = true;
        }
    } else if (IsExtSoort(rec.Soort)) {
        if (auto* v = Als<long double>(binding); v && !SameFloat(*v, rec.Bedrag)) {
            *v = rec.Bedrag;
            veranderd = true;
        }
    } else if (IsInt64Soort(rec.Soort)) {
        if (auto* v = Als<std::int64_t>(binding); v && *v != rec.Geheel64) {
            *v = rec.Geheel64;
            veranderd = true;
        }
    }
    // The obsolete real kinds are never stored.
    if (veranderd) {
        // A write into a working copy is not counted as a write into live data, but it still marks
        // the return as modified and asks for an update.
        if (!binding.Werkkopie)
            GebondenWaardeGeschreven(std::visit([](auto v) -> const void* {
                if constexpr (std::is_same_v<decltype(v), std::monostate>)
                    return nullptr;
                else
                    return v;
            }, binding.Variabele));
        Gewijzigd = true;
        VraagHerberekening(binding.ItemNr);
    }
}

namespace {

QPointer<QWidget>& Geweigerd()
{
    // A QPointer, so it turns null by itself when the grid is destroyed.
    static QPointer<QWidget> geweigerd;
    return geweigerd;
}

} // namespace

QWidget* GeweigerdControl()
{
    return VeldVerlatenOk ? nullptr : Geweigerd().data();
}

void ControlVerlaten(int itemNr, QWidget* control)
{
    // The refusal is cleared before any check, so even an exit that moves no value ends it.
    // Clearing after the transfer would wipe out a refusal raised during it.
    VeldVerlatenOk = true;
    Geweigerd() = nullptr;
    if (BezigNaarScherm || itemNr >= MaxItemNr || !HuidigeVarList)
        return;
    const int index = HuidigeVarList->ZoekItemNr(itemNr);
    if (index < 0)
        return;
    const TTransClass& binding = *HuidigeVarList->GetTrans(index);
    // Item numbers are given out again after a reset. A control from an earlier registration could
    // carry a number that now belongs to another binding, so the control itself must match too.
    if (binding.Control.data() == control)
        SchermNaarVar(binding);
}

void WaardeGeweigerd(THuisControl* grid, int componentIndex, int kolom, int rij, int itemNr)
{
    if (BezigNaarScherm || !grid || componentIndex == INT_MAX)
        return;
    QWidget* w = grid->Widget();
    // A grid that cannot take the focus is not held on to: the refusal is dropped and the user can
    // move on.
    if (!ControlKanFocus(w))
        return;
    // Set before the binding is looked up, so the field counts as not left even when no binding
    // matches; GeweigerdControl then has no new grid to give.
    VeldVerlatenOk = false;
    if (!HuidigeVarList)
        return;
    const int index = HuidigeVarList->ZoekItemNr(itemNr);
    if (index < 0 || HuidigeVarList->GetTrans(index)->Control.data() != w)
        return;
    Geweigerd() = w;
    w->setFocus(Qt::OtherFocusReason);
    // Posted rather than sent, so the move to the cell runs from the event loop after the current
    // focus handling. Qt takes ownership of the event and deletes it.
    QCoreApplication::postEvent(w, new TNaarCelBericht(componentIndex, kolom, rij, itemNr));
}

} // namespace halvorin
