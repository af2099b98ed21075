// The column grid's commands: the undo snapshots and the shared undo list, the block paste behind every
// command that changes cells, the editor's clipboard operations and the commands of the context menu.

#include "forms/column_grid.h"

#include "forms/column_grid_rules.h"
#include "forms/column_popup.h"
#include "forms/country_chooser.h"
#include "forms/date_picker.h"
#include "forms/form_messages.h"
#include "forms/grid_copy_dialog.h"
#include "forms/inplace_edit.h"
#include "forms/note_keeper.h"
#include "forms/pasted_pieces.h"
#include "forms/pasted_values.h"
#include "forms/text_input_guard.h"
#include "forms/variable_binding.h"
#include "foundation/date_routines.h"
#include "foundation/float_routines.h"
#include "foundation/run_time_errors.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace halvorin {

namespace {

// A currency conversion reads the figure with every decimal extended precision carries, and its note shows the
// converted figure to six decimals.
constexpr int kVolleDecimalen = 18;
constexpr int kNotitieDecimalen = 6;

// A control character of a system text (Windows-1252 has none above 127 but DEL).
bool IsStuurByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
}

// A text piece takes a control character as a blank, as every text field does; tab, LF and CR are the block's.
std::string StuurbytesAlsSpatie(std::string tekst)
{
    for (char& c : tekst)
        if (IsStuurByte(c) && c != '\t' && c != '\n' && c != '\r')
            c = ' ';
    return tekst;
}

// Update requests are off for the duration of a paste; the former state comes back on every path.
class THerberekenUit {
public:
    THerberekenUit() : oud_(HerberekenAan) { HerberekenAan = false; }
    ~THerberekenUit() { Herstel(); }
    void Herstel() { HerberekenAan = oud_; }

private:
    bool oud_;
};

// A piece as a note names it: its first characters, a control character as a blank, without the blanks around them.
std::string StukNaam(const std::string& stuk)
{
    std::string naam(std::string_view(stuk).substr(0, 256));
    for (char& c : naam)
        if (IsStuurByte(c))
            c = ' ';
    return Trim(naam);
}

std::string Hoofdletters(std::string tekst)
{
    for (char& c : tekst)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return tekst;
}

} // namespace

// ---- undo snapshots ----

std::string TKolomGrid::HuidigeCelTekst()
{
    const TGridCoord cel = Model().Current();
    if (QLineEdit* editor = Editor(); editor && editor->isVisible() && EditorMode())
        return VanQString(editor->text());
    return GetCells(cel.X, cel.Y);
}

void TKolomGrid::OnthoudCel(int kolom, int rij)
{
    if (snapshotOpen_ && snapshot_.Grid == this && snapshot_.Kolom == kolom && snapshot_.Rij == rij)
        return;
    if (kolom < 0 || kolom >= KolomCount() || rij < 0 || rij >= Model().RowCount() || CelIsLeeg(kolom, rij))
        return;
    snapshot_.Grid = this;
    snapshot_.Kolom = kolom;
    snapshot_.Rij = rij;
    snapshot_.Tekst = GetCells(kolom, rij) + "\r\n";
    snapshotOpen_ = true;
}

void TKolomGrid::BewaarOngedaan()
{
    if (!snapshotOpen_ || !(Model().Current() == TGridCoord{snapshot_.Kolom, snapshot_.Rij}))
        return;
    GedeeldeUndoList().Push(snapshot_);
    snapshotOpen_ = false;
}

bool TKolomGrid::CelIsLeeg(int kolom, int rij)
{
    const TColObject& def = Kolom(kolom);
    if (def.Readonly())
        return true;
    const std::string tekst = Trim(GetCells(kolom, rij));
    if (tekst.empty())
        return true;
    switch (def.Validatie()) {
    case val1KarStr:
    case valJN:
    case valTekst:
    case valTekstMetAcc: return false;
    default: return tekst.find_first_not_of(" %,-./0") == std::string::npos;
    }
}

bool TKolomGrid::RegelIsLeeg(int rij)
{
    for (int k = 0; k < KolomCount(); ++k)
        if (!CelIsLeeg(k, rij))
            return false;
    return true;
}

void TKolomGrid::BewaarBlokOngedaan(int kolom, int rij, const std::string& tekst)
{
    const std::size_t eersteCr = tekst.find('\r');
    const auto breedte = std::count(tekst.begin(), eersteCr == std::string::npos ? tekst.end()
                                                                                 : tekst.begin() + static_cast<std::ptrdiff_t>(eersteCr), '\t');
    auto regels = std::count(tekst.begin(), tekst.end(), '\r');
    // A last line without a line end is pasted as well, so its row belongs to the block too.
    if (!tekst.empty() && tekst.back() != '\r' && tekst.back() != '\n')
        ++regels;
    const int laatsteKolom = std::min(kolom + static_cast<int>(breedte), KolomCount() - 1);
    // Lines past the grid's last row are kept as empty lines: a grid that adds a row for each pasted line (a
    // row page of the annual accounts) then empties those rows again when the paste is undone.
    const int laatsteRij = rij + std::max(static_cast<int>(regels) - 1, 0);
    if (kolom < 0 || rij < 0 || kolom > laatsteKolom || rij >= Model().RowCount())
        return;
    TUndoInfo info;
    info.Grid = this;
    info.Kolom = kolom;
    info.Rij = rij;
    for (int r = rij; r <= laatsteRij; ++r) {
        for (int k = kolom; k <= laatsteKolom; ++k) {
            if (k > kolom)
                info.Tekst += '\t';
            if (r < Model().RowCount())
                info.Tekst += GetCells(k, r);
        }
        info.Tekst += "\r\n";
    }
    GedeeldeUndoList().Push(info);
}

// ---- the block paste ----

bool TKolomGrid::IsEenCel()
{
    return KolomCount() - Model().FixedCols() == 1 && Model().RowCount() - Model().FixedRows() == 1;
}

bool TKolomGrid::IsBewerkbareCel(int kolom, int rij)
{
    return kolom >= Model().FixedCols() && rij >= Model().FixedRows() && kolom < KolomCount()
           && rij < Model().RowCount() && !KolomAlleenLezen(kolom);
}

namespace {

// A pasted piece of a column that holds no single value (a text, a code, a period) in the column's clean form; a
// value column's piece is read by LeesWaarde instead. The characters the column's set left out that the user is
// told of (those a text column does not take) are added to weggelaten, each once.
std::string SchoonStuk(const std::string& stuk, const TColObject& def, int ruimte, std::string& weggelaten)
{
    std::string uit;
    std::string schoon = NormaliseerInvoer(stuk, def.SpecStr(), def.Validatie(), ruimte, def.Decs(), &uit);
    for (const char c : uit)
        if (NoemtGeweigerdTeken(def.Validatie(), c) && weggelaten.find(c) == std::string::npos)
            weggelaten += c;
    return schoon;
}

} // namespace

std::string TKolomGrid::PlakTekst(int kolom, int rij, const std::string& tekst)
{
    if (tekst.empty())
        return {};
    THerberekenUit herberekenUit;
    bool mislukt = false;
    // What the text columns left out of the pieces they took; a refused piece took nothing.
    std::string weggelaten;
    if (tekst.find_first_of("\t\r\n") == std::string::npos) {
        weggelaten = PlakInEditor(tekst);
    } else {
        int k = kolom, r = rij;
        std::string stuk;
        bool regelZonderRij = false;   // a piece of the running line found no row to go in
        const auto verwerk = [&] {
            if (k >= KolomCount())
                return;
            if (r >= Model().RowCount()) {
                if (r == Model().RowCount())
                    RegelTekort();
                if (r >= Model().RowCount()) {
                    regelZonderRij = regelZonderRij || !Trim(stuk).empty();
                    return;
                }
            }
            if (IsBewerkbareCel(k, r)) {
                const TColObject& def = Kolom(k);
                // A piece the cell does not take leaves it as it was.
                bool afgerond = false;
                if (const std::optional<std::string> gelezen = KlembordStuk(stuk, def, afgerond)) {
                    std::string weg;
                    std::string waarde = *gelezen;
                    if (!IsWaardeSoort(def.Validatie())) {
                        const std::string schoon = SchoonStuk(*gelezen, def, def.MaxInvoerLengte(), weg);
                        // A text longer than the column takes is cut to it, and the note names it.
                        std::string heel;
                        if (klembordPlak_
                            && SchoonStuk(*gelezen, def, def.MaxInvoerLengte() + static_cast<int>(gelezen->size()),
                                          heel).size() > schoon.size())
                            ingekorteStukken_.push_back({StukNaam(stuk), def.MaxInvoerLengte()});
                        waarde = StripString(schoon, def);
                    }
                    std::string melding;
                    if (ValideerCel(waarde, def, melding) != 0) {
                        mislukt = true;
                        foutmelding_ = melding;
                    } else {
                        for (const char c : weg)
                            if (weggelaten.find(c) == std::string::npos)
                                weggelaten += c;
                        if (afgerond)
                            afgerondeStukken_.push_back({StukNaam(stuk), *gelezen, def.Validatie(), def.Decs()});
                        SetCells(k, r, Weergave(waarde, k));
                        ControlVerlaten(ItemNummer(k, Model().DataRij(r)), this);
                    }
                }
            }
            ++k;
        };
        bool regelOpen = false;   // something of the running line is not handled yet
        const auto regelEinde = [&] {
            if (regelZonderRij && klembordPlak_)
                ++regelsZonderRij_;
            regelZonderRij = false;
        };
        for (std::size_t i = 0; i < tekst.size(); ++i) {
            const char c = tekst[i];
            if (c == '\t') {
                verwerk();
                stuk.clear();
                regelOpen = true;
            } else if (c == '\r' || c == '\n') {
                verwerk();
                stuk.clear();
                if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n')
                    ++i;
                regelEinde();
                k = kolom;
                ++r;
                regelOpen = false;
            } else {
                stuk += c;
                regelOpen = true;
            }
        }
        if (regelOpen) {
            verwerk();
            regelEinde();
        }
    }
    if (mislukt)
        MessageDialog(foutmelding_, mtWarning, mbOKAlleen, 0);
    HervormCel();
    // The snapshot of the current cell holds what the paste left there.
    snapshotOpen_ = false;
    OnthoudCel(Model().Col(), Model().Row());
    herberekenUit.Herstel();
    const TGridCoord cel = Model().HuidigeDataCel();
    MetOverloopMelding([&] { VraagHerberekening(ItemNummer(cel.X, cel.Y)); });
    return weggelaten;
}

std::optional<std::string> TKolomGrid::KlembordStuk(const std::string& stuk, const TColObject& def, bool& afgerond)
{
    afgerond = false;
    if (!IsWaardeSoort(def.Validatie()))
        return StuurbytesAlsSpatie(stuk);
    // A piece from outside is read as it came; a cell's own text (undo, a row moved, a value copied down) in its
    // edit form.
    const TWaardeVeld veld = WaardeVeld(def);
    const TWaardeLezing lezing = LeesWaarde(klembordPlak_ ? stuk : StripString(stuk, def), veld);
    if (!lezing.Gelezen()) {
        geweigerdeStukken_.push_back({StukNaam(stuk), veld.Soort, lezing.Uitkomst, veld.Lengte});
        return std::nullopt;
    }
    afgerond = lezing.Afgerond;
    return lezing.Waarde;
}

std::string TKolomGrid::PlakBlok(const std::string& tekst, bool metOngedaan)
{
    const TGridCoord cel = Model().Current();
    if (metOngedaan)
        BewaarBlokOngedaan(cel.X, cel.Y, tekst);
    return PlakTekst(cel.X, cel.Y, tekst);
}

std::string TKolomGrid::PlakInEditor(const std::string& binnen)
{
    const TGridCoord cel = Model().Current();
    if (!IsBewerkbareCel(cel.X, cel.Y))
        return {};
    const TColObject& def = Kolom(cel.X);
    const bool waardeSoort = IsWaardeSoort(def.Validatie());
    const std::string invoer = waardeSoort ? binnen : StuurbytesAlsSpatie(binnen);
    QLineEdit* editor = Editor();
    const bool metEditor = editor && editor->isVisible();
    auto* inplace = dynamic_cast<THlvInplaceEdit*>(editor);
    const QString oud = metEditor ? editor->text() : NaarQString(GetCells(cel.X, cel.Y));
    const int selStart = !metEditor                   ? 0
                         : editor->hasSelectedText() ? editor->selectionStart()
                                                     : editor->cursorPosition();
    const int selLengte = metEditor ? static_cast<int>(editor->selectedText().size()) : static_cast<int>(oud.size());
    std::string weggelaten;
    QString waarde;
    QString nieuw = oud;
    bool afgerond = false;
    std::string gelezenStuk = invoer;
    if (waardeSoort) {
        const TWaardeVeld veld = WaardeVeld(def);
        // A cell the user entered and has not typed in takes the pasted value in place of its own, as a spreadsheet
        // does. After typing, or over a selection, the piece goes in at the caret and the text the cell then holds is
        // read as one value: a piece that does not make one value with what the cell holds leaves the cell as it
        // was, and the note names that text.
        const bool getypt = metEditor && (!inplace || inplace->Gewijzigd());
        const bool vervang = !metEditor || (!getypt && !editor->hasSelectedText());
        if (!vervang) {
            nieuw.replace(selStart, selLengte, NaarQString(invoer));
            gelezenStuk = VanQString(nieuw);
        }
        const TWaardeLezing lezing = LeesWaarde(gelezenStuk, veld);
        if (!lezing.Gelezen()) {
            geweigerdeStukken_.push_back({StukNaam(gelezenStuk), veld.Soort, lezing.Uitkomst, veld.Lengte});
            return {};
        }
        afgerond = lezing.Afgerond;
        nieuw = NaarQString(lezing.Waarde);
        waarde = nieuw;
        plakAfgekapt_ = false;
    } else {
        const int ruimte = std::max(def.MaxInvoerLengte() - static_cast<int>(oud.size()) + selLengte, 0);
        waarde = NaarQString(SchoonStuk(invoer, def, ruimte, weggelaten));
        // What the field's length cut off the paste is told of, as a key past it is.
        std::string weg;
        plakAfgekapt_ = SchoonStuk(invoer, def, ruimte + static_cast<int>(invoer.size()), weg).size() >
                        static_cast<std::size_t>(waarde.size());
        nieuw.replace(selStart, selLengte, waarde);
    }
    SetCells(cel.X, cel.Y, VanQString(nieuw));
    Model().ZetVorigeCel(cel.X, cel.Y);
    if (VerlaatCel(cel.X, cel.Y) != 0) {
        SetCells(cel.X, cel.Y, VanQString(oud));
        if (metEditor) {
            editor->setText(oud);
            editor->setSelection(selStart, selLengte);
        }
        return {};
    }
    if (afgerond)
        afgerondeStukken_.push_back({StukNaam(gelezenStuk), VanQString(nieuw), def.Validatie(), def.Decs()});
    if (metEditor) {
        // The caret stands after what was pasted (a value: at its end), nothing selected, and the value is being
        // edited: the next key goes in after the paste instead of replacing it.
        const int kars = waardeSoort ? static_cast<int>(editor->text().size())
                                     : std::min(selStart + static_cast<int>(waarde.size()),
                                                static_cast<int>(editor->text().size()));
        if (inplace)
            inplace->BewerkWaarde();
        editor->deselect();
        editor->setCursorPosition(kars);
    }
    return weggelaten;
}

void TKolomGrid::WisBlok(int eersteKolom, int laatsteKolom, int eersteRij, int laatsteRij)
{
    std::string tekst;
    for (int r = eersteRij; r <= laatsteRij; ++r)
        tekst += std::string(static_cast<std::size_t>(std::max(laatsteKolom - eersteKolom, 0)), '\t') + "\r\n";
    Model().FocusCell(eersteKolom, eersteRij, true);
    PlakBlok(tekst, true);
}

// ---- the editor's operations ----

namespace {

// Other programs end lines with LF alone, CR alone or CR LF: each becomes CR LF. One pass (a clipboard of millions
// of lines is answered at once).
std::string MetRegeleinden(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size() + tekst.size() / 8);
    const qsizetype n = tekst.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = tekst.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && tekst.at(i + 1) == QLatin1Char('\n'))
                ++i;
            uit += QLatin1String("\r\n");
        } else {
            uit += c;
        }
    }
    return VanQString(uit);
}

} // namespace

std::string TKolomGrid::KlembordTekst()
{
    return MetRegeleinden(QApplication::clipboard()->text());
}

bool TKolomGrid::KopieerSelectie()
{
    if (QLineEdit* editor = Editor(); editor && editor->hasSelectedText())
        QApplication::clipboard()->setText(editor->selectedText());
    return true;
}

bool TKolomGrid::KnipSelectie()
{
    BewaarOngedaan();
    if (QLineEdit* editor = Editor(); editor && editor->hasSelectedText()) {
        QApplication::clipboard()->setText(editor->selectedText());
        editor->del();
    }
    return true;
}

namespace {

// The most lines a paste reads past a grid's last row, for a grid that adds a row for each (RegelTekort).
constexpr qsizetype kRegelsErbij = 1000;

// A note names this many pieces and counts the rest; a named piece is cut to kNaamLengte characters.
constexpr std::size_t kGenoemdeStukken = 5;
constexpr std::size_t kNaamLengte = 24;

std::string Geciteerd(const std::string& stuk)
{
    return "\"" + (stuk.size() > kNaamLengte ? stuk.substr(0, kNaamLengte) + "..." : stuk) + "\"";
}

// "\"Kantoorpand aan de Dorps...\" is ingekort tot 40 tekens.", by length.
std::string IngekortNotitie(const std::vector<std::pair<std::string, int>>& stukken)
{
    std::vector<int> lengtes;
    for (const auto& [stuk, lengte] : stukken)
        if (std::find(lengtes.begin(), lengtes.end(), lengte) == lengtes.end())
            lengtes.push_back(lengte);
    std::string uit;
    for (const int lengte : lengtes) {
        std::string namen;
        std::size_t aantal = 0;
        for (const auto& [stuk, l] : stukken) {
            if (l != lengte)
                continue;
            if (aantal < kGenoemdeStukken)
                namen += (aantal > 0 ? ", " : "") + Geciteerd(stuk);
            ++aantal;
        }
        if (aantal > kGenoemdeStukken)
            namen += " en nog " + std::to_string(aantal - kGenoemdeStukken);
        uit += (uit.empty() ? "" : " ") + namen + (aantal == 1 ? " is" : " zijn") + " ingekort tot "
               + std::to_string(lengte) + " tekens.";
    }
    return uit;
}

// The lines of a block that found no row in the grid.
std::string RegelsNotitie(std::size_t regels)
{
    if (regels == 0)
        return {};
    return "Dit overzicht heeft geen regels meer: " + GroupWholePart(std::to_string(regels))
           + (regels == 1 ? " regel is" : " regels zijn") + " niet overgenomen.";
}

std::string Zinnen(const std::vector<std::string>& delen)
{
    std::string uit;
    for (const std::string& deel : delen)
        if (!deel.empty())
            uit += (uit.empty() ? "" : " ") + deel;
    return uit;
}

} // namespace

bool TKolomGrid::PlakKlembord()
{
    return PlakVanBuiten(QApplication::clipboard()->text());
}

bool TKolomGrid::PlakVanBuiten(const QString& klembord)
{
    // What the cells cannot take is left out and the rest is pasted; one note at the end names what was left
    // out: the characters the system's texts cannot hold, those a text column does not take, and the pieces a
    // value cell did not take or rounded.
    // A grid of one cell is a field of one line: a block's columns and lines go into a text cell a word apart
    // instead of to cells it does not have; a cell of one value takes the block's first piece, since the digits
    // of several pieces run together would make a figure the user never had. The text is cut into its pieces
    // before anything is taken out of it.
    std::vector<char32_t> onbewaarbaar;
    const TGridCoord start = Model().Current();
    const bool waardeCel = start.X >= 0 && start.X < KolomCount() && IsWaardeSoort(Kolom(start.X).Validatie());
    std::vector<std::string> overige;
    std::size_t overigeAantal = 0;
    qsizetype overigeRegels = 0;
    QString tekst;
    if (IsEenCel() && waardeCel)
        tekst = NeemBewaarbaarOver(EersteStuk(klembord, overige, overigeAantal), onbewaarbaar);
    else if (IsEenCel())
        tekst = NeemBewaarbaarOver(OpEenRegel(klembord), onbewaarbaar);
    else
        // Only what can land in the grid is read (a clipboard of millions of lines is answered at once): its
        // columns from the current one on, its rows from the current one on and the rows a grid may add for a
        // paste (a row page of the annual accounts adds up to 99).
        tekst = NeemBewaarbaarOver(BlokVoorGrid(klembord, std::max(KolomCount() - start.X, 1),
                                                std::max(Model().RowCount() - start.Y, 0) + kRegelsErbij,
                                                &overigeRegels),
                                   onbewaarbaar);
    std::string nietToegestaan;
    plakAfgekapt_ = false;
    geweigerdeStukken_.clear();
    afgerondeStukken_.clear();
    ingekorteStukken_.clear();
    regelsZonderRij_ = static_cast<std::size_t>(overigeRegels);
    if (!tekst.isEmpty() || klembord.isEmpty()) {
        // The clipboard paste's mark on the grid, taken away again on every path.
        const QScopedValueRollback plak(klembordPlak_, true);
        nietToegestaan = PlakBlok(MetRegeleinden(tekst), true);
    }
    QWidget* editor = Editor();
    const TGridCoord cel = Model().Current();
    const QString stukken =
        NaarQString(Zinnen({NietOvergenomenNotitie(geweigerdeStukken_, overige, afgerondeStukken_, overigeAantal),
                            IngekortNotitie(ingekorteStukken_), RegelsNotitie(regelsZonderRij_)}));
    QWidget* bij = editor && editor->isVisible() ? editor : this;
    const int afgekaptOp = plakAfgekapt_ && cel.X >= 0 && cel.X < KolomCount() ? Kolom(cel.X).MaxInvoerLengte() : 0;
    // A paste from a menu or a dialog: its note stays up when the window gets its focus back.
    if (NoemWeggelaten(bij, onbewaarbaar, nietToegestaan, afgekaptOp, stukken))
        HoudNotitieVast(bij);
    geweigerdeStukken_.clear();
    afgerondeStukken_.clear();
    ingekorteStukken_.clear();
    regelsZonderRij_ = 0;
    return true;
}

namespace {

// The editable cell under a viewport point that a drop may go to; -1, -1 when there is none.
TGridCoord DropCel(TKolomGrid& grid, const QDropEvent& e)
{
    const QPoint punt = e.position().toPoint();
    const TGridCoord cel = grid.MouseCoord(punt.x(), punt.y());
    if (!e.mimeData()->hasText() || !grid.Actief() || !grid.CanEditModify() || !grid.IsBewerkbareCel(cel.X, cel.Y)
        || !grid.Model().TabStop(cel.X))
        return {-1, -1};
    return cel;
}

} // namespace

void TKolomGrid::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasText())
        e->acceptProposedAction();
    else
        e->ignore();
}

void TKolomGrid::dragMoveEvent(QDragMoveEvent* e)
{
    if (DropCel(*this, *e).X >= 0)
        e->acceptProposedAction();
    else
        e->ignore();
}

void TKolomGrid::dropEvent(QDropEvent* e)
{
    const TGridCoord cel = DropCel(*this, *e);
    if (cel.X < 0) {
        e->ignore();
        return;
    }
    if (!(cel == Model().Current())) {
        // As a click on the cell: the cell left is checked first, and a refusal keeps the cursor there.
        Model().OnthoudVorigeCel();
        HideEdit();
        setFocus(Qt::MouseFocusReason);
        Model().MoveCurrent(cel.X, cel.Y, true, true);
        if (!(Model().Current() == cel)) {
            e->ignore();
            return;
        }
    }
    ShowEditor();
    if (QLineEdit* editor = Editor(); editor && editor->isVisible())
        editor->setFocus(Qt::MouseFocusReason);
    PlakVanBuiten(e->mimeData()->text());
    e->acceptProposedAction();
}

bool TKolomGrid::MaakOngedaan()
{
    TUndoList& lijst = GedeeldeUndoList();
    if (!HeeftBruikbaarOngedaan(lijst)) {
        Piep();
        return false;
    }
    Model().OnthoudVorigeCel();
    if (VerlaatCel(-1, -1) != 0)
        return false;
    TUndoInfo info;
    lijst.Pop(info);
    auto* doel = dynamic_cast<TKolomGrid*>(info.Grid.data());
    if (!doel || info.Kolom >= doel->KolomCount() || info.Rij >= doel->Model().RowCount())
        return true;
    doel->Model().FocusCell(info.Kolom, info.Rij, true);
    doel->PlakTekst(info.Kolom, info.Rij, info.Tekst);
    QCoreApplication::postEvent(doel, new TNaarCelBericht(ComponentIndex(doel), doel->Model().DataKolom(info.Kolom),
                                                          doel->Model().DataRij(info.Rij)));
    return true;
}

bool TKolomGrid::KanOngedaanMaken() const
{
    return GedeeldeUndoList().Count() > 0;
}

// ---- the commands ----

namespace {

THlvInplaceEdit* InplaceEditor(TKolomGrid& grid)
{
    return dynamic_cast<THlvInplaceEdit*>(grid.Editor());
}

} // namespace

void TKolomGrid::CmdOngedaanMaken()
{
    if (THlvInplaceEdit* editor = InplaceEditor(*this))
        editor->Ongedaan();
    else
        MaakOngedaan();
}

void TKolomGrid::CmdKopieer()
{
    if (THlvInplaceEdit* editor = InplaceEditor(*this))
        editor->Kopieer();
}

void TKolomGrid::CmdPlak()
{
    if (THlvInplaceEdit* editor = InplaceEditor(*this))
        editor->Plak();
    else if (CanEditModify())
        PlakKlembord();
}

void TKolomGrid::CmdKnip()
{
    if (THlvInplaceEdit* editor = InplaceEditor(*this))
        editor->Knip();
}

namespace {

int EersteBewerkbareKolom(TKolomGrid& grid)
{
    for (int k = grid.Model().FixedCols(); k < grid.KolomCount(); ++k)
        if (!grid.KolomAlleenLezen(k))
            return k;
    return -1;
}

} // namespace

int TKolomGrid::InvoegenRegel()
{
    const int eerste = EersteBewerkbareKolom(*this);
    if (eerste < 0)
        return 0;
    if (!RegelIsLeeg(Model().RowCount() - 1))
        RegelTekort();
    const TGridCoord oud = Model().Current();
    const int laatste = KolomCount() - 1;
    std::string tekst = std::string(static_cast<std::size_t>(laatste - eerste), '\t') + "\r\n";
    for (int r = oud.Y; r <= Model().RowCount() - 2; ++r) {
        for (int k = eerste; k <= laatste; ++k) {
            if (k > eerste)
                tekst += '\t';
            tekst += GetCells(k, r);
        }
        tekst += "\r\n";
    }
    if (BijInvoegenRegel)
        BijInvoegenRegel(*this, tekst);
    if (Model().Col() != eerste)
        Model().FocusCell(eerste, oud.Y, true);
    PlakBlok(tekst, true);
    QCoreApplication::postEvent(this, new TNaarCelBericht(ComponentIndex(this), Model().DataKolom(oud.X),
                                                          Model().DataRij(oud.Y)));
    return 0;
}

void TKolomGrid::CmdInvoegenRegel()
{
    InvoegenRegel();
}

void TKolomGrid::CmdLeegmakenRegel()
{
    const int eerste = EersteBewerkbareKolom(*this);
    if (eerste < 0)
        return;
    const TGridCoord oud = Model().Current();
    const std::string tekst = std::string(static_cast<std::size_t>(KolomCount() - 1 - eerste), '\t') + "\r\n";
    if (Model().Col() != eerste)
        Model().FocusCell(eerste, oud.Y, true);
    PlakBlok(tekst, true);
    QCoreApplication::postEvent(this, new TNaarCelBericht(ComponentIndex(this), Model().DataKolom(oud.X),
                                                          Model().DataRij(oud.Y)));
}

void TKolomGrid::Valutaconversie(bool naarGulden)
{
    const TGridCoord cel = Model().Current();
    if (!IsBewerkbareCel(cel.X, cel.Y))
        return;
    const TColObject& def = Kolom(cel.X);
    int decimalen = 0;
    switch (def.Validatie()) {
    case valTekst:
    case valTekstMetAcc: decimalen = 2; break;
    case valPosInt:
    case valInt:
    case valPosInt64:
    case valInt64: decimalen = 0; break;
    case valPosExt:
    case valExt: decimalen = def.Decs(); break;
    default: return;
    }
    // The figure the user sees is converted: the cell's text (the editor's while it is open) is read by the one
    // reader with every decimal it shows (a text column holds an amount in cents), multiplied, and rounded once to
    // the column's decimals (FloatToStrFixedSep: half away from zero). A figure with more decimals than the column
    // holds is not rounded first: the note names it and what it became. A text that is no figure leaves the cell
    // as it was, and the note says why.
    TWaardeVeld veld;
    veld.Soort = valExt;
    veld.Decimalen = IsWaardeSoort(def.Validatie()) ? kVolleDecimalen : 2;
    const std::string tekst = HuidigeCelTekst();
    const TWaardeLezing lezing = LeesWaarde(tekst, veld);
    if (!lezing.Gelezen() && IsWaardeSoort(def.Validatie())) {
        // Refused as leaving the cell refuses it, with the same warning.
        BevestigCel();
        return;
    }
    if (!lezing.Gelezen()) {
        QWidget* editor = Editor();
        QWidget* bij = editor && editor->isVisible() ? editor : this;
        NoemNotitie(bij, NaarQString(NietGelezenZin({StukNaam(tekst), veld.Soort, lezing.Uitkomst, veld.Lengte})));
        HoudNotitieVast(bij);
        return;
    }
    std::string notitie;
    if (!lezing.Waarde.empty()) {
        try {
            // The reader's value: digits, an optional "-" and a decimal comma.
            const long double factor = naarGulden ? kGuldensPerEuro : kEurosPerGulden;
            const long double omgerekend = StrToFloatNL(lezing.Waarde) * factor;
            const std::string waarde = FloatToStrFixedSep(omgerekend, decimalen, ',');
            SetCells(cel.X, cel.Y, waarde);
            const std::size_t komma = lezing.Waarde.find(',');
            if (komma != std::string::npos && lezing.Waarde.size() - komma - 1 > static_cast<std::size_t>(decimalen))
                notitie = OmgerekendZin(StukNaam(tekst), FloatToStrFixedSep(omgerekend, kNotitieDecimalen, ','),
                                        waarde, def.Validatie(), decimalen);
        } catch (const ConversionError&) {
            DebugMelding("Fout in Valutacoversie: " + tekst);
        }
    }
    if (BevestigCel() == 0 && !notitie.empty()) {
        NoemNotitie(this, NaarQString(notitie));
        HoudNotitieVast(this);
    }
}

void TKolomGrid::CmdEuroNaarGulden()
{
    Valutaconversie(true);
}

void TKolomGrid::CmdGuldenNaarEuro()
{
    Valutaconversie(false);
}

void TKolomGrid::CmdRekenmachine()
{
    if (THlvInplaceEdit* editor = InplaceEditor(*this))
        editor->OpenRekenmachine(0, QString());
}

void TKolomGrid::CmdKalender()
{
    const TGridCoord cel = Model().Current();
    if (!IsBewerkbareCel(cel.X, cel.Y))
        return;
    const TvalType soort = Kolom(cel.X).Validatie();
    if (soort != valTekst && soort != valTekstMetAcc && soort != valDatumEE)
        return;
    std::string datum = VandaagTekst();
    // Cancelled: the cell stays as it was.
    if (KiesDatum(datum, 8, window()))
        SetCells(cel.X, cel.Y, soort == valDatumEE ? datum : DatumVoluit(datum));
    BevestigCel();
}

void TKolomGrid::CmdDatumVandaag()
{
    const TGridCoord cel = Model().Current();
    if (!IsBewerkbareCel(cel.X, cel.Y))
        return;
    switch (Kolom(cel.X).Validatie()) {
    case valTekst:
    case valTekstMetAcc: SetCells(cel.X, cel.Y, DatumVoluit(VandaagTekst())); break;
    case valDatum: SetCells(cel.X, cel.Y, VandaagKortTekst()); break;
    case valDatumEE: SetCells(cel.X, cel.Y, VandaagTekst()); break;
    default: return;
    }
    BevestigCel();
}

void TKolomGrid::CmdLandcode()
{
    const TGridCoord cel = Model().Current();
    if (!IsBewerkbareCel(cel.X, cel.Y))
        return;
    const TvalType soort = Kolom(cel.X).Validatie();
    if (soort != valTekst && soort != valTekstMetAcc)
        return;
    std::unique_ptr<TLandKiezer> kiezer = MaakLandKiezer(window());
    if (!kiezer)
        return;
    kiezer->LaadLanden(1);
    kiezer->ZoekOpCode(Hoofdletters(Trim(HuidigeCelTekst())));
    if (kiezer->ToonModaal())
        SetCells(cel.X, cel.Y, kiezer->GekozenCode());
    kiezer.reset();
    BevestigCel();
}

void TKolomGrid::CmdMeerdereCellen()
{
    if (RijCount() == 1 && KolomCount() == 1) {
        // In a grid of one cell the command selects the cell's value, for what is typed next to replace it. The
        // editor takes the keys first: while the grid itself holds them, the next key would hand them to the
        // editor, and that entry drops the selection (the caret at the end of a whole date took no digit).
        ShowEditor();
        if (QLineEdit* editor = Editor(); editor && editor->isVisible()) {
            if (hasFocus())
                editor->setFocus(Qt::OtherFocusReason);
            editor->selectAll();
        }
        return;
    }
    if (RijCount() <= 1 && KolomCount() <= 1)
        return;
    TGridCopyDlg dialoog(this);
    dialoog.Vul(*this);
    const int resultaat = dialoog.exec();
    const TGridRect blok = dialoog.Selectie();
    if (resultaat == TGridCopyDlg::ResultaatJa) {
        WisBlok(blok.Left, blok.Right, blok.Top, blok.Bottom);
    } else if (resultaat == TGridCopyDlg::ResultaatPlak && IsBewerkbareCel(blok.Left, blok.Top) && CanEditModify()) {
        // The clipboard goes in at the block's first cell, as a paste in the grid itself.
        Model().FocusCell(blok.Left, blok.Top, true);
        PlakKlembord();
    }
    // The dialog stood over the grid: coming back into the cell is an entry, as the user's preference has it.
    if (THlvInplaceEdit* editor = InplaceEditor(*this); editor && editor->isVisible())
        editor->KomTerugInCel();
}

void TKolomGrid::Doorkopieren()
{
    const TGridCoord cel = Model().Current();
    if (!IsBewerkbareCel(cel.X, cel.Y))
        return;
    // The cell's text is read first as leaving the cell reads it: a text that is no value is refused with the same
    // warning and nothing is copied; every row below then takes the value the cell holds.
    if (BevestigCel() != 0)
        return;
    const std::string waarde = HuidigeCelTekst();
    std::string tekst;
    for (int r = cel.Y; r < Model().RowCount(); ++r)
        tekst += waarde + "\r\n";
    PlakBlok(tekst, true);
}

void TKolomGrid::CmdDoorkopieren()
{
    Doorkopieren();
}

} // namespace halvorin
