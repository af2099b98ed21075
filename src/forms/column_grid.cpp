#include "forms/column_grid.h"

#include "forms/calculator.h"
#include "forms/column_grid_rules.h"
#include "forms/column_popup.h"
#include "forms/date_field.h"
#include "forms/form_messages.h"
#include "forms/hlv_form.h"
#include "forms/inplace_edit.h"
#include "forms/note_keeper.h"
#include "forms/house_fonts.h"
#include "forms/text_input_guard.h"
#include "forms/variable_binding.h"
#include "foundation/later_calls.h"
#include "foundation/run_time_errors.h"
#include "foundation/str_types.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/value_cell_drawing.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace halvorin {

namespace {

const char* const kEenDagVraag = "U heeft een periode van maar 1 dag ingevuld. Is dat uw bedoeling?\r\n\r\n"
                                 "Het hele jaar vult u in als 01/01-31/12 (Ctrl+J)";
const char* const kRekenfout = "Er is een rekenfout opgetreden doordat een eind- \n\r"
                               "of tussenresultaat groter is dan toegestaan.\n\r"
                               "Voer een kleiner getal in.";

} // namespace

std::function<void()> TKolomGrid::Piep = [] { QApplication::beep(); };

TKolomGrid::TKolomGrid(QWidget* ouder) : THlvDrawGrid(ouder)
{
    Model().ZetOptions(Model().Options() | GridOptie(goEditing) | GridOptie(goAlwaysShowEditor));
    setFont(HuisFont("Courier New", 9));
    ZetBorderColor(QColor(0xC0, 0xC0, 0xC0));
    ZetReadOnlyColor(QColor(0xF6, 0xF6, 0xF6));
    ZetFixedColor(QColor(0xE0, 0xE0, 0xE0));
    PasKolommenAan();
    popup_ = new TKolomPopUp(this);
    popup_->Koppel(this);
    PopupMenu = popup_;
    viewport()->setAcceptDrops(true);
}

TKolomGrid::~TKolomGrid()
{
    try {
        if (QWidget* ouder = parentWidget()) {
            for (QObject* kind : ouder->children())
                if (auto* gebonden = dynamic_cast<TKolomGebonden*>(kind); gebonden && gebonden->KolomGrid() == this)
                    gebonden->OntkoppelGrid();
        }
    } catch (const std::exception& fout) {
        MessageDialog(std::string("Fout in KolSGrid.destroy:\r\n") + fout.what(), mtError, mbOKAlleen, 0);
    }
}

// ---- columns ----

TColObject& TKolomGrid::Kolom(int kolom)
{
    if (colData_.Count() != KolomCount())
        PasKolommenAan();
    return colData_[kolom];
}

void TKolomGrid::PasKolommenAan()
{
    while (colData_.Count() < KolomCount()) {
        auto kolom = std::make_unique<TColObject>(this);
        kolom->KolomNummer = static_cast<std::int16_t>(colData_.Count());
        colData_.Add(std::move(kolom));
    }
    while (colData_.Count() > KolomCount())
        colData_.Delete(colData_.Count() - 1);
}

void TKolomGrid::NaLaden()
{
    PasKolommenAan();
    for (int k = 0; k < KolomCount(); ++k)
        Model().ZetTabStop(k, !KolomAlleenLezen(k));
    ControleerAlleenLezen();
    NaarEersteBewerkbareKolom();
    ZetKopRegels();
    SetSizeGridGoed();
    // The editor always shows on the current cell.
    ShowEditor();
}

void TKolomGrid::VervangTeksten(const std::function<std::string(const std::string&)>& vervang)
{
    for (int k = 0; k < KolomCount(); ++k)
        Kolom(k).KopRegel = vervang(Kolom(k).KopRegel);
    ZetKopRegels();
}

void TKolomGrid::ZetTextMarge(int marge)
{
    textMarge_ = marge;
    viewport()->update();
}

void TKolomGrid::ZetDecimalen(std::uint8_t waarde)
{
    decimalen_ = waarde;
    MessageDialog("Fout in " + objectName().toStdString() + ": Decimalen mag geen waarde meer bevatten.\r\n"
                  "Decimalen zijn nu een property van een kolom! Verwijder waarde uit DFM!",
                  mtError, mbOKAlleen, 0);
}

// ---- cells ----

void TKolomGrid::SetCells(int kolom, int rij, const std::string& tekst)
{
    if (cellen_.Tekst(kolom, rij) == tekst)
        return;   // nothing changes, nothing to repaint
    cellen_.ZetTekst(kolom, rij, tekst);
    CelGewijzigd(kolom, rij);
}

void TKolomGrid::SetObjects(int kolom, int rij, void* object)
{
    cellen_.ZetObject(kolom, rij, object);
    CelGewijzigd(kolom, rij);
}

void TKolomGrid::CelGewijzigd(int kolom, int rij)
{
    if (updateState_)
        tekenenOpen_ = true;
    else
        viewport()->update(CellRect(kolom, rij));
    // An editor on a page that is not shown yet counts as well: it must show the new text when the page comes.
    // It shows the cell's edit form (the figure without its display padding), whether or not the grid has the
    // focus; a fresh editor stays fresh.
    if (bewerkDiepte_ == 0 && Model().Current() == TGridCoord{kolom, rij})
        if (QLineEdit* editor = Editor(); editor && !editor->isHidden()) {
            const QString tekst = GetEditText(kolom, rij);
            // The cell's text goes into the editor whole, also when it is longer than may be typed there.
            if (editor->maxLength() < tekst.size())
                editor->setMaxLength(static_cast<int>(tekst.size()));
            if (auto* edit = dynamic_cast<THlvInplaceEdit*>(editor))
                edit->NieuweCelTekst(tekst, Model().OverwriteMode());
            else if (editor->text() != tekst)
                editor->setText(tekst);
            ZetEditLimiet();
        }
}

void TKolomGrid::ZetUpdateState(bool aan)
{
    updateState_ = aan;
    if (!aan && tekenenOpen_) {
        tekenenOpen_ = false;
        viewport()->update();
    }
}

TKolomGridStrings& TKolomGrid::Rows(int rij)
{
    auto& view = views_[rij + 1];
    if (!view)
        view = std::make_unique<TKolomGridStrings>(*this, rij + 1);
    return *view;
}

TKolomGridStrings& TKolomGrid::Cols(int kolom)
{
    auto& view = views_[-(kolom + 1)];
    if (!view)
        view = std::make_unique<TKolomGridStrings>(*this, -(kolom + 1));
    return *view;
}

// ---- values ----

int TKolomGrid::ItemNummer(int kolom, int rij) const
{
    if (NummerStyle == nsVert)
        return ItemOffset() + rij;
    return rij * KolomCount() + ItemOffset() + kolom;
}

std::string TKolomGrid::Weergave(const std::string& waarde, int kolom)
{
    const TColObject& k = Kolom(kolom);
    // A text is shown whole: one longer than may be typed in the column (stored before, or by another program)
    // is never cut merely by showing it, so that leaving its cell unchanged keeps it.
    int lengte = k.CelLengte();
    if (k.Validatie() == valTekst || k.Validatie() == valTekstMetAcc)
        lengte = std::max(lengte, static_cast<int>(waarde.size()));
    return FormatteerWaarde(waarde, !k.DisplayNul, k.Decs(), k.Validatie(), lengte, k.ValutaDisp() != vdGeen,
                            k.ValutaStr());
}

void TKolomGrid::ZetWaarde(const TTypeRec& waarde, int kolom, int rij)
{
    TColObject& k = Kolom(kolom);
    if (!SoortPastInKolom(waarde.Soort, k.Validatie()))
        throw EGridFout("Type fout bij het brengen van waarden naar scherm.");
    const int gridRij = Model().GridRij(rij);
    const std::size_t index = static_cast<std::size_t>(gridRij) * static_cast<std::size_t>(KolomCount())
                              + static_cast<std::size_t>(kolom);
    const std::size_t cellen = static_cast<std::size_t>(Model().RowCount()) * static_cast<std::size_t>(KolomCount());
    if (getoond_.size() != cellen)
        getoond_.assign(cellen, TGetoond{});
    TGetoond* getoond = index < getoond_.size() ? &getoond_[index] : nullptr;
    const std::uint32_t formaat = static_cast<std::uint32_t>(k.Decs()) | (k.DisplayNul ? 0x100u : 0u)
                                  | (static_cast<std::uint32_t>(k.Validatie()) << 9)
                                  | (static_cast<std::uint32_t>(k.ValutaDisp()) << 17);
    const bool zelfde = getoond && getoond->geldig && getoond->formaat == formaat
                        && getoond->waarde.Soort == waarde.Soort && getoond->waarde.Tekst == waarde.Tekst
                        && getoond->waarde.Geheel == waarde.Geheel && getoond->waarde.Bedrag == waarde.Bedrag
                        && getoond->waarde.Geheel64 == waarde.Geheel64 && getoond->valuta == k.ValutaStr()
                        && getoond->tekst == GetCells(kolom, gridRij);
    if (!zelfde) {
        // What is shown is noted before the cell takes it: the editor on the cell loads it then, and a text
        // longer than the column is known there as the stored one (StripCel).
        const std::string tekst = Weergave(MaakTypeToStr(waarde, k.Decs()), kolom);
        if (getoond) {
            getoond->geldig = true;
            getoond->waarde = waarde;
            getoond->tekst = tekst;
            getoond->formaat = formaat;
            getoond->valuta = k.ValutaStr();
        }
        SetCells(kolom, gridRij, tekst);
        if (getoond)
            getoond->tekst = GetCells(kolom, gridRij);
    }
    // The current cell of a focused grid keeps its edit form.
    if (Model().Current() == TGridCoord{kolom, gridRij} && (hasFocus() || (Editor() && Editor()->hasFocus())))
        HervormCel();
}

void TKolomGrid::ZetWaarde(int kolom, int rij, std::int32_t waarde)
{
    TTypeRec r;
    r.Soort = valInt;
    r.Geheel = waarde;
    ZetWaarde(r, kolom, rij);
}

void TKolomGrid::ZetWaarde(int kolom, int rij, char waarde)
{
    TTypeRec r;
    r.Soort = val1KarStr;
    r.Tekst = std::string(1, waarde);
    ZetWaarde(r, kolom, rij);
}

void TKolomGrid::ZetWaarde(int kolom, int rij, const std::string& waarde)
{
    TTypeRec r;
    r.Soort = Kolom(kolom).Validatie() == valTekstMetAcc ? valTekstMetAcc : valTekst;
    r.Tekst = waarde;
    ZetWaarde(r, kolom, rij);
}

std::string TKolomGrid::StripCel(int kolom, int gridRij)
{
    const std::string tekst = GetCells(kolom, gridRij);
    const std::size_t index = static_cast<std::size_t>(gridRij) * static_cast<std::size_t>(KolomCount())
                              + static_cast<std::size_t>(kolom);
    const bool opgeslagen = gridRij >= 0 && kolom >= 0 && index < getoond_.size() && getoond_[index].geldig
                            && getoond_[index].tekst == tekst;
    return StripString(tekst, Kolom(kolom), opgeslagen);
}

const TKolomGrid::TGetoond* TKolomGrid::OngewijzigdeTekst(int kolom, int gridRij)
{
    const TvalType soort = Kolom(kolom).Validatie();
    if (soort != valTekst && soort != valTekstMetAcc)
        return nullptr;
    const std::size_t index = static_cast<std::size_t>(gridRij) * static_cast<std::size_t>(KolomCount())
                              + static_cast<std::size_t>(kolom);
    if (gridRij < 0 || kolom < 0 || index >= getoond_.size() || !getoond_[index].geldig)
        return nullptr;
    const TGetoond& getoond = getoond_[index];
    const std::string tekst = GetCells(kolom, gridRij);
    return tekst == getoond.tekst || tekst == StripString(getoond.tekst, Kolom(kolom), true) ? &getoond : nullptr;
}

bool TKolomGrid::HaalWaarde(TTypeRec& waarde, int kolom, int rij)
{
    const TColObject& k = Kolom(kolom);
    const int gridRij = Model().GridRij(rij);
    // A text the user did not change goes back to its variable as it came: the cell shows a plain-text column's
    // text without its accents, but a visit to the cell is no reason to store it so.
    if (const TGetoond* getoond = OngewijzigdeTekst(kolom, gridRij)) {
        waarde.Soort = k.Validatie();
        waarde.Tekst = getoond->waarde.Tekst;
        return true;
    }
    StringToType(StripCel(kolom, gridRij), k.Validatie(), k.Decs(), waarde);
    return true;
}

TvalType TKolomGrid::HetType(int kolom) const
{
    return kolom >= 0 && kolom < colData_.Count() ? colData_[kolom].Validatie() : valInt;
}

void TKolomGrid::HuidigeCel(int& kolom, int& rij) const
{
    const TGridCoord cel = Model().HuidigeDataCel();
    kolom = cel.X;
    rij = cel.Y;
}

// ---- the leave check ----

void TKolomGrid::Weigeren(int kolom, int rij)
{
    WaardeGeweigerd(this, ComponentIndex(this), kolom, rij, ItemNummer(kolom, rij));
}

int TKolomGrid::VerlaatCel(int doelKolom, int doelRij)
{
    const int vk = Model().VorigeKolom(), vr = Model().VorigeRij();
    if (bezigMetMaat_ || vk < 0 || vk >= KolomCount() || vr < Model().FixedRows() || vr >= Model().RowCount()
        || !KanFocusKrijgen())
        return 0;
    TColObject& kolom = Kolom(vk);
    if (kolom.Readonly())
        return 0;
    // The editor's text is the cell's text, once the user has changed it: an editor he has not typed in leaves
    // the cell as it is, whatever the editor shows.
    auto* edit = dynamic_cast<THlvInplaceEdit*>(Editor());
    // A typed text of a value column is read as a pasted one is (LeesWaarde): what does not read as one value is
    // refused in the paste's words, decimals past the column's are rounded and said.
    std::optional<TWaardeLezing> lezing;
    std::string getypt;
    if (QLineEdit* editor = Editor(); editor && editor->isVisible() && Model().Current() == TGridCoord{vk, vr}
                                      && (!edit || edit->Gewijzigd())) {
        getypt = VanQString(editor->text());
        std::string invoer = getypt;
        if (IsWaardeSoort(kolom.Validatie())) {
            lezing = LeesWaarde(getypt, WaardeVeld(kolom));
            if (lezing->Gelezen())
                invoer = lezing->Waarde;
        }
        ++bewerkDiepte_;
        SetCells(vk, vr, invoer);
        --bewerkDiepte_;
        if (edit)
            edit->TekstIsCelTekst();
    }
    const int dataRij = Model().DataRij(vr);
    const std::string tekst = StripCel(vk, vr);
    int code = 0;
    if (lezing && !lezing->Gelezen()) {
        const TvalType soort = kolom.Validatie();
        code = soort == valDatum ? 2 : soort == valDatumEE ? 9 : 5;
        foutmelding_ = OngeldigeInvoerMeldingen[static_cast<std::size_t>(code)] + "\r\n"
                       + NietGelezenZin({Trim(getypt), soort, lezing->Uitkomst, WaardeVeld(kolom).Lengte});
    } else {
        code = ValideerCel(tekst, kolom, foutmelding_);
    }
    if (code == 0 && kolom.Validatie() == valPeriode && tekst == "0101-0101" && HerberekenAan
        && MessageDialog(kEenDagVraag, mtConfirmation, mbJaNee, 0) != mrYes) {
        Weigeren(vk, dataRij);
        return 3;
    }
    bool magVerlaten = code == 0;
    // The form's own check sees only a text the cell's check took: a refused text is no value to judge.
    if (OnExitField && magVerlaten)
        OnExitField(*this, tekst, magVerlaten);
    if (!magVerlaten) {
        if (code == 0) {
            code = 10;
            foutmelding_ = OngeldigeInvoerMeldingen[10] + "\r\n";
        }
        // One warning per refused text: further keys on the same cell with the same text leave the cursor
        // there without a new box, and a leave that the open warning itself causes shows no second one.
        const TGeweigerd geweigerd{vk, vr, tekst};
        const bool alGemeld = VerlatenMetToets() && geweigerd_ && *geweigerd_ == geweigerd;
        if (!alGemeld && !waarschuwingOpen_) {
            waarschuwingOpen_ = true;
            MessageDialog(foutmelding_, mtWarning, mbOKAlleen, 0);
            waarschuwingOpen_ = false;
        }
        geweigerd_ = geweigerd;
        geweigerdeCelTekst_ = GetCells(vk, vr);
        Weigeren(vk, dataRij);
        return code;
    }
    geweigerd_.reset();
    SetCells(vk, vr, tekst);
    if (MetOverloopMelding([&] { ControlVerlaten(ItemNummer(vk, dataRij), this); })) {
        Weigeren(vk, dataRij);
        return 10;
    }
    SetCells(vk, vr, Weergave(StripCel(vk, vr), vk));
    if (doelKolom >= 0 && doelKolom < KolomCount() && doelRij >= 0 && doelRij < Model().RowCount())
        SetCells(doelKolom, doelRij, StripCel(doelKolom, doelRij));
    if (lezing && lezing->Afgerond) {
        // Said once the key that left the cell is done: the editor moving to the next cell would take the note away.
        const QString notitie =
            NaarQString(AfgerondZin({Trim(getypt), lezing->Waarde, kolom.Validatie(), kolom.Decs()}));
        Straks(this, [this, notitie] {
            NoemNotitie(this, notitie);
            HoudNotitieVast(this);
        });
    }
    return 0;
}

bool TKolomGrid::MetOverloopMelding(const std::function<void()>& overdracht)
{
    overloop_ = false;
    const TVervangUitzonderingWeergave* vervanging = nullptr;
    TVervangUitzonderingWeergave weergave([this, &vervanging](const std::exception& fout) {
        if (dynamic_cast<const RangeError*>(&fout)) {
            if (!overloop_)
                MessageDialog(kRekenfout, mtError, mbOKAlleen, 0);
            overloop_ = true;
        } else {
            vervanging->ToonOud(fout);
        }
    });
    vervanging = &weergave;
    try {
        overdracht();
    } catch (const std::exception& fout) {
        ToonUitzondering(fout);
    }
    const bool gebeurd = overloop_;
    overloop_ = false;
    return gebeurd;
}

int TKolomGrid::BevestigCel()
{
    Model().OnthoudVorigeCel();
    const int code = VerlaatCel(-1, -1);
    HervormCel();
    return code;
}

void TKolomGrid::HervormCel()
{
    const TGridCoord cel = Model().Current();
    if (cel.X < 0 || cel.X >= KolomCount() || cel.Y < Model().FixedRows() || Kolom(cel.X).Readonly())
        return;
    // What the user has typed in the cell's editor meanwhile stays: the reform only turns a shown value into
    // its edit form (keys typed right after a click arrive before the posted reform).
    if (auto* edit = dynamic_cast<THlvInplaceEdit*>(Editor()); edit && edit->isVisible() && edit->Gewijzigd())
        return;
    // A text the cell refused stays as the user typed it, for him to correct: its edit form would be another text
    // ("1.5" would show as "15", which the next leave takes).
    if (geweigerd_ && geweigerd_->kolom == cel.X && geweigerd_->rij == cel.Y
        && GetCells(cel.X, cel.Y) == geweigerdeCelTekst_)
        return;
    SetCells(cel.X, cel.Y, StripCel(cel.X, cel.Y));
}

void TKolomGrid::RekenResultaat()
{
    const TGridCoord cel = Model().Current();
    if (cel.X < 0 || cel.X >= KolomCount())
        return;
    BewaarOngedaan();
    const TColObject& kolom = Kolom(cel.X);
    const TvalType soort = kolom.Validatie();
    if (soort == valTekst || soort == valTekstMetAcc)
        SetCells(cel.X, cel.Y, GetCells(cel.X, cel.Y) + halvorin::RekenResultaat);
    else if (soort >= valJaarInt && soort <= valInt64) {
        // The result is read as a typed figure is: decimals past the column's are rounded and said; a result the
        // column does not take (decimals in a whole number, too many digits) leaves the cell as it was, and the
        // note names the result.
        const TWaardeVeld veld = WaardeVeld(kolom);
        const TWaardeLezing lezing = LeesWaarde(halvorin::RekenResultaat, veld);
        if (!lezing.Gelezen()) {
            if (auto* edit = dynamic_cast<THlvInplaceEdit*>(Editor()); edit && edit->isVisible())
                edit->Herstel(Model().OverwriteMode());
            QWidget* bij = Editor() && Editor()->isVisible() ? static_cast<QWidget*>(Editor()) : this;
            NoemNotitie(bij, NaarQString(NietOvergenomenNotitie(
                                 {{halvorin::RekenResultaat, soort, lezing.Uitkomst, veld.Lengte}}, {})));
            HoudNotitieVast(bij);
            return;
        }
        SetCells(cel.X, cel.Y, lezing.Waarde);
        if (BevestigCel() == 0 && lezing.Afgerond)
            NoemNotitie(this, NaarQString(AfgerondZin({halvorin::RekenResultaat, lezing.Waarde, soort, kolom.Decs()})));
        return;
    }
    BevestigCel();
}

// ---- read-only ----

bool TKolomGrid::KolomAlleenLezen(int kolom)
{
    return alleenLezen_ || (kolom >= 0 && kolom < colData_.Count() && colData_[kolom].Readonly());
}

void TKolomGrid::ZetNegeerAlleenLezen(bool waarde)
{
    if (waarde)
        ZetAlleenLezen(false);
    negeerAlleenLezen_ = waarde;
}

void TKolomGrid::ZetAlleenLezen(bool waarde)
{
    if (negeerAlleenLezen_ || waarde == alleenLezen_)
        return;
    alleenLezen_ = waarde;
    for (int k = 0; k < KolomCount(); ++k)
        Model().ZetTabStop(k, !KolomAlleenLezen(k));
    ControleerAlleenLezen();
    viewport()->update();
}

void TKolomGrid::ControleerAlleenLezen()
{
    if (colData_.Count() != KolomCount())
        return;
    bool alles = true;
    for (int k = Model().FixedCols(); k < KolomCount(); ++k)
        alles = alles && KolomAlleenLezen(k);
    ZetAllesAlleenLezen(alles);
}

void TKolomGrid::NaarEersteBewerkbareKolom()
{
    if (AllesAlleenLezen() || Model().TabStop(Model().Col()))
        return;
    int doel = KolomCount() > Model().FixedCols() ? KolomCount() - 1 : 0;
    for (int k = Model().FixedCols(); k < KolomCount(); ++k)
        if (Model().TabStop(k)) {
            doel = k;
            break;
        }
    Model().ZetCol(doel);
}

// ---- hooks ----

bool TKolomGrid::WeigerMuisCel(int x, int y)
{
    const TGridCoord cel = MouseCoord(x, y);
    if ((cel.X >= 0 && !Model().TabStop(cel.X)) || !Actief()) {
        Piep();
        return true;
    }
    return false;
}

void TKolomGrid::DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState staat)
{
    if (!DefaultDrawing() || kolom >= colData_.Count()) {
        THlvDrawGrid::DrawCell(canvas, kolom, rij, rect, staat);
        return;
    }
    const TColObject& k = colData_[kolom];
    const bool vast = rij < Model().FixedRows();
    TekenWaardeInCel(cellen_.Tekst(kolom, rij), rect, canvas, textMarge_, 2, k.Validatie(),
                     vast ? vdGeen : k.ValutaDisp(), vast ? std::string() : k.ValutaStr());
}

bool TKolomGrid::SelectCell(int kolom, int rij)
{
    OnthoudCel(kolom, rij);
    return THlvDrawGrid::SelectCell(kolom, rij);
}

bool TKolomGrid::IsGetalKolom(std::uint8_t& kolomSoort)
{
    const int k = Model().Col();
    if (k < 0 || k >= KolomCount())
        return false;
    kolomSoort = Kolom(k).Validatie();
    return IsGetalKolomSoort(Kolom(k).Validatie());
}

QString TKolomGrid::GetEditText(int kolom, int rij)
{
    // While the user is in the grid its editor holds the edit form of the cell: a figure without the padding and
    // separators of its display. A grid the user is not in shows a figure in its editor as the cell shows it
    // (thousands separators, decimals), only without the padding before it.
    std::string tekst = GetCells(kolom, rij);
    if (kolom >= 0 && kolom < KolomCount() && rij >= Model().FixedRows() && !Kolom(kolom).Readonly()) {
        QWidget* focus = QApplication::focusWidget();
        const bool bewerkt = focus && (focus == this || focus == Editor());
        if (bewerkt || !IsGetalKolomSoort(Kolom(kolom).Validatie()))
            tekst = StripCel(kolom, rij);
        else
            tekst.erase(0, std::min(tekst.find_first_not_of(' '), tekst.size()));
    }
    QString waarde = NaarQString(tekst);
    if (OnGetEditText)
        OnGetEditText(kolom, rij, waarde);
    return waarde;
}

void TKolomGrid::SetEditText(int kolom, int rij, const QString& tekst)
{
    ++bewerkDiepte_;
    SetCells(kolom, rij, VanQString(tekst));
    --bewerkDiepte_;
    THlvDrawGrid::SetEditText(kolom, rij, tekst);
}

int TKolomGrid::GetEditLimit()
{
    const int kolom = Model().Col();
    if (kolom < 0 || kolom >= KolomCount())
        return 0;
    const TColObject& k = Kolom(kolom);
    return k.Validatie() == valTekst || k.Validatie() == valTekstMetAcc ? k.MaxInvoerLengte() : 0;
}

void TKolomGrid::KeyPress(char& teken)
{
    const TGridCoord cel = Model().Current();
    if (cel.X < 0 || cel.X >= KolomCount())
        return;
    QLineEdit* editor = Editor();
    QWidget* bij = editor && editor->isVisible() ? static_cast<QWidget*>(editor) : this;
    const TToetsBesluit besluit =
        ToetsInEditor(teken, Kolom(cel.X), editor, editor ? std::string() : GetCells(cel.X, cel.Y), bij);
    if (besluit.VolJaar) {
        SetCells(cel.X, cel.Y, "01/01-31/12");
        teken = 0;
        return;
    }
    if (besluit.Piep) {
        Piep();
        teken = 0;
        return;
    }
    if (besluit.BewaarOngedaan)
        BewaarOngedaan();
    teken = besluit.Teken;
}

void TKolomGrid::DoEnter()
{
    OnthoudCel(Model().Col(), Model().Row());
    MeldControlBetreden(this);
    Model().ZetOptions(Model().Options() | GridOptie(goTabs));
    const int index = ComponentIndex(this);
    if (TabRichting != 0) {
        const int rij = TabRichting == 1   ? 0
                        : TabRichting == 2 ? Model().RijCount() - 1
                                           : Model().HuidigeDataCel().Y;
        QCoreApplication::postEvent(this, new TNaarCelBericht(index, Model().FixedCols(), rij));
    }
    if (Actief() && !AllesAlleenLezen())
        TabRichting = 0;
    QCoreApplication::postEvent(this, new TVensterBericht(WM_HERVORMCEL, index, 0));
}

void TKolomGrid::contextMenuEvent(QContextMenuEvent* e)
{
    if (PopupMenu)
        PopupMenu->popup(e->globalPos());
    e->accept();
}

bool TKolomGrid::event(QEvent* e)
{
    if (e->type() == VensterBerichtType(WM_HERVORMCEL)) {
        if (auto* bericht = static_cast<TVensterBericht*>(e); bericht->WParam() == ComponentIndex(this))
            HervormCel();
        return true;
    }
    if (e->type() == VensterBerichtType(WM_REKENRESULTAAT)) {
        VangUitzondering([this] { RekenResultaat(); });
        return true;
    }
    return THlvDrawGrid::event(e);
}

} // namespace halvorin
