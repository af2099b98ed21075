#include "admin/ui/db_list.h"
#include "foundation/service_slots.h"

#include "database/queries.h"
#include "forms/form_messages.h"
#include "forms/hlv_form.h"
#include "forms/house_images.h"
#include "forms/main_window.h"
#include "forms/wait_cursor.h"
#include "database/lookups.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/ini_file.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace halvorin {

namespace {

HLV_INGANG(std::function<TIniFile*()>, DbLijstIniBron);

HLV_INGANG(TLijstDiensten*, DbLijstDiensten, nullptr);

const char* const kTypeKlantKleur = "TypeKlantKleur";

} // namespace

TIniFile* LijstGebruikersIni()
{
    if (DbLijstIniBron())
        return DbLijstIniBron()();
    auto* hoofd = dynamic_cast<THlvHoofdForm*>(HoofdForm);
    return hoofd && hoofd->HeeftInibestand() ? hoofd->GebruikersIni() : nullptr;
}

void ZetLijstGebruikersIniBron(std::function<TIniFile*()> bron)
{
    DbLijstIniBron() = std::move(bron);
}

TLijstDiensten* InstalleerLijstDiensten(TLijstDiensten* diensten)
{
    TLijstDiensten* vorige = DbLijstDiensten();
    DbLijstDiensten() = diensten;
    return vorige;
}

THlvDbLijst::THlvDbLijst(QWidget* ouder) : THlvDbGrid(ouder), query_(std::make_unique<THlvAdoQuery>(1))
{
    ZetMultiSelect(true);
    GridStyle = gsUsePropertys;
    HeaderStyle = hsButtons;
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    ZetDataSet(query_.get());
}

THlvDbLijst::~THlvDbLijst()
{
    ZetDataSet(nullptr);
}

void THlvDbLijst::ZetPopupMenu(QMenu* menu)
{
    menu_ = menu;
}

std::string THlvDbLijst::EigenaarNaam() const
{
    return window()->objectName().toStdString();
}

bool THlvDbLijst::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == VensterBerichtType(WM_EERSTETOON)) {
        VangUitzondering([this] { Initialiseer(); });
        return true;
    }
    if (gebeurtenis->type() == VensterBerichtType(WM_SLUITVRAAG)) {
        VangUitzondering([this] { BewaarInstellingen(); });
        return true;
    }
    return THlvDbGrid::event(gebeurtenis);
}

void THlvDbLijst::Initialiseer()
{
    if (geinitialiseerd_)
        return;
    // The list is not painted while it initialises and runs its first query; also not left so on a failure.
    struct Bijwerken {
        QWidget* w;
        bool uit;
        ~Bijwerken()
        {
            if (uit)
                w->setUpdatesEnabled(true);
        }
    } bijwerken{this, !GeenQueryBijStart};
    if (bijwerken.uit)
        setUpdatesEnabled(false);
    ConnectQuery(*query_, 1);
    if (OnInitialiseer)
        OnInitialiseer(this);
    int richting = StandaardSortOrder;
    std::string kolom;
    if (TIniFile* ini = LijstGebruikersIni()) {
        if (IniSection.empty())
            IniSection = objectName().toStdString();
        LeesKolomInstellingen(IniSection, *ini);
        std::vector<std::string> namen;
        for (const TGridKolom& k : Kolommen())
            namen.push_back(k.VeldNaam);
        const TStartSortering start = BepaalStartSortering(
            VasteSortering, StandaardOrderBy, StandaardSortOrder,
            TOpgeslagenSortering{ini->ReadString(IniSection, "OrderBy", StandaardOrderBy),
                                 ini->ReadInteger(IniSection, "SortOrder", StandaardSortOrder)},
            namen);
        kolom = start.Kolom;
        richting = start.Richting;
    }
    BouwPopupMenu();
    if (!kolom.empty() && KolomIndex(kolom) >= 0)
        ZetSortering(kolom, richting);
    geinitialiseerd_ = true;
    if (!GeenQueryBijStart)
        UitvoerenQuery();
}

void THlvDbLijst::BewaarInstellingen()
{
    if (!geinitialiseerd_)
        return;
    if (TIniFile* ini = LijstGebruikersIni())
        BewaarKolomInstellingen(IniSection, *ini);
}

std::vector<int> THlvDbLijst::GemarkeerdeIDs() const
{
    std::vector<int> ids;
    for (int rij : GeselecteerdeRijen())
        if (const ado::Value* v = Veld(rij, VeldID))
            ids.push_back(static_cast<int>(v->AsInteger()));
    return ids;
}

void THlvDbLijst::MarkeerIDs(const std::vector<int>& ids)
{
    if (ids.empty() || VeldID.empty())
        return;
    std::vector<int> gesorteerd = ids;
    std::sort(gesorteerd.begin(), gesorteerd.end());
    for (int rij = 0; rij < RijAantal(); ++rij) {
        const ado::Value* v = Veld(rij, VeldID);
        if (v && std::binary_search(gesorteerd.begin(), gesorteerd.end(), static_cast<int>(v->AsInteger())))
            selectionModel()->select(model()->index(rij, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void THlvDbLijst::UitvoerenQuery()
{
    if (!geinitialiseerd_)
        return;
    TWachtCursor wacht;
    const std::vector<int> gemarkeerd = GemarkeerdeIDs();
    std::string clausule = OrderByTekst();
    try {
        query_->Close();
        std::vector<ado::Value> parameters;
        if (OnSetSQLStr) {
            sqlTekst_.clear();
            OnSetSQLStr(this, sqlTekst_, parameters);
        }
        try {
            query_->OpenSQL(sqlTekst_ + clausule, parameters);
        } catch (const std::exception&) {
            if (clausule.empty())
                throw;
            // The engine refused the sort: the rows come unsorted and the sort is cleared.
            query_->OpenSQL(sqlTekst_, parameters);
            MessageDialog(SorteerFoutMelding(clausule), mtWarning, mbOKAlleen, 0);
            ZetSortering("", 0);
            clausule.clear();
        }
        DataVernieuwd();
        ZetZichtbareVelden();
        MarkeerIDs(gemarkeerd);
        HerstelPositie();
        if (OnAfterSQL)
            OnAfterSQL(this);
        if (isVisible() && isEnabled())
            setFocus();
    } catch (const std::exception& e) {
        query_->Close();
        DataVernieuwd();
        FoutMelding(QueryFoutMelding(EigenaarNaam(), objectName().toStdString(), e.what(), sqlTekst_, clausule));
    }
}

void THlvDbLijst::ZetZichtbareVelden()
{
    std::vector<TLijstKolom> kolommen;
    for (const TGridKolom& k : Kolommen())
        kolommen.push_back({k.VeldNaam, k.Titel, k.Breedte, k.Breedte > 0, k.VeldNaam});
    KoppelVeldenAanKolommen(*query_, kolommen);
}

void THlvDbLijst::BewaarPositie()
{
    onthoudenID_ = GetHuidigID();
    const int rij = HuidigeRij();
    onthoudenRij_ = rij >= 0 ? rij - BovensteRij() + 1 : 1;
}

void THlvDbLijst::HerstelPositie()
{
    GaNaarID(onthoudenID_);
    if (RijAantal() == 0)
        return;
    const int rij = HuidigeRij();
    if (rij >= 0)
        ZetSchermRij(rij, std::clamp(onthoudenRij_, 1, ZichtbareRijen()));
    if (GetHuidigID() != onthoudenID_)
        GaNaarID(onthoudenID_);
}

int THlvDbLijst::GetHuidigID() const
{
    if (VeldID.empty())
        return 0;
    try {
        const ado::Value* v = Veld(HuidigeRij(), VeldID);
        return v ? static_cast<int>(v->AsInteger()) : 0;
    } catch (const std::exception& e) {
        DebugMelding(std::string("GetHuidigID: ") + e.what());
        return 0;
    }
}

void THlvDbLijst::GaNaarID(int id)
{
    if (id == 0 || VeldID.empty())
        return;
    for (int rij = 0; rij < RijAantal(); ++rij) {
        const ado::Value* v = Veld(rij, VeldID);
        if (!v)
            return;
        if (v->AsInteger() == id) {
            // Going to a record keeps the marked rows, as a locate does.
            ZetHuidigeRij(rij, true);
            return;
        }
    }
}

void THlvDbLijst::DefinieerKolommen(const std::vector<TKolomDefinitie>& definities)
{
    std::vector<TGridKolom> kolommen;
    if (ZokKleuren) {
        if (std::find(zoekUitzonderingen_.begin(), zoekUitzonderingen_.end(), kTypeKlantKleur) ==
            zoekUitzonderingen_.end())
            zoekUitzonderingen_.push_back(kTypeKlantKleur);
        kolommen.push_back({kTypeKlantKleur, "   ", 17, TUitlijning::Links});
    }
    for (TGridKolom& k : KolommenVan(definities))
        kolommen.push_back(std::move(k));
    ZetKolomLijst(std::move(kolommen));
    // The widths were chosen for a smaller screen font; the client-type colour column has no caption to show.
    constexpr int kSorteerPijl = 12;
    for (int k = ZokKleuren ? 1 : 0; k < KolomAantal(); ++k) {
        const int nodig = MinimaleKolomBreedte(k) + kSorteerPijl;
        if (KolomBreedte(k) > 0 && KolomBreedte(k) < nodig)
            ZetKolomBreedte(k, nodig);
    }
    BewaarBeginIndeling();
}

void THlvDbLijst::KiesKolommen()
{
    ZetKolommen();
    ZetZichtbareVelden();
}

void THlvDbLijst::SorteerOp(const std::string& kolom)
{
    BewaarPositie();
    ZetSortering(kolom, 0);
    UitvoerenQuery();
    if (TIniFile* ini = LijstGebruikersIni()) {
        ini->WriteString(IniSection, "OrderBy", kolom);
        ini->WriteInteger(IniSection, "SortOrder", SorteerRichting());
    }
}

void THlvDbLijst::DoSetVeldNaam(std::string& veldNaam)
{
    if (ZokKleuren && veldNaam == kTypeKlantKleur)
        veldNaam = VeldTypeKlant;
    THlvDbGrid::DoSetVeldNaam(veldNaam);
}

void THlvDbLijst::TitleClick(int kolom)
{
    THlvDbGrid::TitleClick(kolom);
    if (kolom >= 0 && kolom < KolomAantal())
        SorteerOp(Kolommen()[static_cast<std::size_t>(kolom)].VeldNaam);
}

// ---- Actions.

void THlvDbLijst::Openen()
{
    if (OnDblClick)
        OnDblClick();
}

void THlvDbLijst::Invoegen()
{
    if (OnInsPress)
        OnInsPress();
}

void THlvDbLijst::Verwijderen()
{
    if (OnDelPress)
        OnDelPress();
}

void THlvDbLijst::Nieuw()
{
    if (OnNieuw)
        OnNieuw();
}

void THlvDbLijst::MaakSelectie()
{
    if (OnMaakSelectie)
        OnMaakSelectie();
}

void THlvDbLijst::Zoeken()
{
    if (DbLijstDiensten())
        DbLijstDiensten()->Zoeken(*this);
}

void THlvDbLijst::AfdrukDialoog()
{
    if (DbLijstDiensten())
        DbLijstDiensten()->AfdrukDialoog(*this);
}

void THlvDbLijst::ExcelExport()
{
    if (DbLijstDiensten())
        DbLijstDiensten()->ExcelExport(*this);
}

void THlvDbLijst::VoerActieUit(TLijstActie actie)
{
    switch (actie) {
    case TLijstActie::Openen: Openen(); break;
    case TLijstActie::Invoegen: Invoegen(); break;
    case TLijstActie::Verwijderen: Verwijderen(); break;
    case TLijstActie::Nieuw: Nieuw(); break;
    case TLijstActie::AfdrukDialoog: AfdrukDialoog(); break;
    case TLijstActie::KiesKolommen: KiesKolommen(); break;
    case TLijstActie::ExcelExport: ExcelExport(); break;
    case TLijstActie::MaakSelectie: MaakSelectie(); break;
    case TLijstActie::Zoeken: Zoeken(); break;
    case TLijstActie::Geen: break;
    }
}

void THlvDbLijst::BouwPopupMenu()
{
    if (!menu_) {
        // The list's own menu, named by the lowest free "PopUpMenu" number among its owner's children.
        eigenMenu_ = std::make_unique<QMenu>();
        for (int n = 1;; ++n) {
            const QString naam = QStringLiteral("PopUpMenu%1").arg(n);
            if (!window()->findChild<QMenu*>(naam)) {
                eigenMenu_->setObjectName(naam);
                break;
            }
        }
        menu_ = eigenMenu_.get();
    }
    std::vector<TLijstMenuItem> bestaand;
    const QList<QAction*> oud = menu_->actions();
    for (QAction* a : oud)
        bestaand.push_back({a->objectName().toStdString(), a->isSeparator() ? "-" : VanQString(a->text()),
                            a->shortcut().toString(QKeySequence::PortableText).toStdString(), TLijstActie::Geen});
    TLijstMenuOpties opties;
    opties.MenuTextEnter = MenuTextEnter;
    opties.MenuTextDel = MenuTextDel;
    opties.MenuTextCtrlN = MenuTextCtrlN;
    opties.OpenenToegewezen = static_cast<bool>(OnDblClick);
    opties.InvoegenToegewezen = static_cast<bool>(OnInsPress);
    opties.VerwijderenToegewezen = static_cast<bool>(OnDelPress);
    opties.NieuwToegewezen = static_cast<bool>(OnNieuw);
    opties.SelectieToegewezen = static_cast<bool>(OnMaakSelectie);
    const std::vector<TLijstMenuItem> items = BouwLijstMenu(opties, bestaand);
    for (QAction* a : oud)
        menu_->removeAction(a);
    // The list's own items come first; the items that were there follow in their order.
    const std::size_t eigen = items.size() - bestaand.size();
    for (std::size_t i = 0; i < eigen; ++i) {
        const TLijstMenuItem& item = items[i];
        QAction* a = item.Caption == "-" ? menu_->addSeparator() : menu_->addAction(NaarQString(item.Caption));
        a->setObjectName(QString::fromStdString(item.Naam));
        if (!item.Sneltoets.empty()) {
            // The keys themselves are handled by the list; the menu only shows them.
            a->setShortcut(QKeySequence(QString::fromStdString(item.Sneltoets)));
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        const TLijstActie actie = item.Actie;
        connect(a, &QAction::triggered, this, [this, actie] { VangUitzondering([&] { VoerActieUit(actie); }); });
    }
    for (QAction* a : oud)
        menu_->addAction(a);
}

void THlvDbLijst::contextMenuEvent(QContextMenuEvent* gebeurtenis)
{
    if (menu_ && !menu_->isEmpty())
        menu_->popup(gebeurtenis->globalPos());
}

namespace {

// A key that types one letter the system's texts hold (a-z, or one with an accent).
bool IsZoekLetter(const QKeyEvent& toets)
{
    const QString tekst = toets.text();
    if (tekst.size() != 1 || !tekst.at(0).isLetter())
        return false;
    const std::string letter = VanQString(tekst);
    return letter.size() == 1 && letter != "?";
}

} // namespace

void THlvDbLijst::keyPressEvent(QKeyEvent* toets)
{
    const Qt::KeyboardModifiers mods = toets->modifiers() & ~Qt::KeypadModifier;
    const int key = toets->key();
    const int laatste = RijAantal() - 1;
    if (MultiSelect() && laatste >= 0) {
        const int rij = std::max(0, HuidigeRij());
        auto markeer = [&](int van, int tot) {
            for (int r = std::min(van, tot); r <= std::max(van, tot); ++r)
                selectionModel()->select(model()->index(r, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        if (mods == Qt::ShiftModifier && key == Qt::Key_End) {
            markeer(rij, laatste);
            return;
        }
        if (mods == Qt::ShiftModifier && key == Qt::Key_Home) {
            markeer(0, rij);
            return;
        }
        if (mods == Qt::ControlModifier && key == Qt::Key_A) {
            markeer(0, laatste);
            return;
        }
    }
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return;
        case Qt::Key_F: Zoeken(); break;
        case Qt::Key_N: Nieuw(); break;
        case Qt::Key_P: AfdrukDialoog(); break;
        case Qt::Key_E: ExcelExport(); break;
        default: break;
        }
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_F) {
        MaakSelectie();
    } else if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && !VeldKlantNaam.empty() &&
               IsZoekLetter(*toets)) {
        // A letter typed with or without Shift searches the names: a name is typed as it is written ("Bak",
        // "\xD6l"); the search folds both sides, so "o" and "\xF6" find the same names.
        if (DbLijstDiensten())
            DbLijstDiensten()->ZoekTypen(*this, VanQString(toets->text()).front());
        return;
    } else if (mods == Qt::NoModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Openen();
            return;
        }
        if (key == Qt::Key_Insert) {
            Invoegen();
            return;
        }
        if (key == Qt::Key_Delete) {
            Verwijderen();
            return;
        }
    }
    THlvDbGrid::keyPressEvent(toets);
}

// ---- Drawing.

int THlvDbLijst::KlantIcoon(int rij) const
{
    const ado::Value* type = Veld(rij, VeldTypeKlant);
    return type ? KlantTypeIcoon(type->AsText()) : -1;
}

std::string THlvDbLijst::WeergaveTekst(int rij, int kolom) const
{
    if (ZokKleuren && !VeldSofiNum.empty() && kolom >= 0 && kolom < KolomAantal() &&
        Kolommen()[static_cast<std::size_t>(kolom)].VeldNaam == VeldSofiNum) {
        const ado::Value* nummer = Veld(rij, VeldSofiNum);
        return nummer ? FiscaalNummerOpmaak(nummer->AsText()) : std::string();
    }
    return CelTekst(rij, kolom);
}

void THlvDbLijst::TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom)
{
    THlvDbGrid::TekenCel(painter, optie, rij, kolom);
    if (!ZokKleuren || kolom < 0 || kolom >= KolomAantal())
        return;
    try {
        const std::string& naam = Kolommen()[static_cast<std::size_t>(kolom)].VeldNaam;
        const bool geselecteerd = IsRijGeselecteerd(rij);
        const QColor achter = Q(geselecteerd ? SelectedColor
                                             : naam == SorteerKolom() ? SortedColumnColor
                                                                      : ((rij + 1) % 2 ? OddRowColor : EvenRowColor));
        if (naam == kTypeKlantKleur) {
            // The colour cell: filled, then the type's icon at the top, 2 pixels from the left.
            painter.fillRect(optie.rect, achter);
            const int icoon = KlantIcoon(rij);
            if (icoon >= 0 && dmHlvImages())
                painter.drawPixmap(optie.rect.left() + 2, optie.rect.top(),
                                   dmHlvImages()->imlKlantTypen.Beeld(icoon));
        } else if (!VeldSofiNum.empty() && naam == VeldSofiNum) {
            painter.fillRect(optie.rect, achter);
            painter.setPen(Q(geselecteerd ? SelectedTextColor : TekstKleur));
            painter.setFont(font());
            painter.setClipRect(optie.rect);
            painter.drawText(optie.rect.left() + 3, optie.rect.top() + 2 + painter.fontMetrics().ascent(),
                             NaarQString(WeergaveTekst(rij, kolom)));
        }
    } catch (const std::exception& e) {
        DebugMelding(std::string("Fout in DrawColumnCell: ") + e.what());
    }
}

} // namespace halvorin
