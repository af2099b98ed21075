// The main form's navigation: pages by caption and by code, the page-form menu actions, the check that a
// return is open, the warnings (table-of-contents marks, the warnings dialog and the jump to a warning's
// page), the currency indicator, the actions' enabled state and the caption.

#include "shell/ui/main_form.h"

#include "forms/dialog_forms.h"
#include "forms/page_forms.h"
#include "forms/page_header.h"
#include "forms/page_scroller.h"
#include "forms/scheme_colours.h"
#include "forms/form_control_utilities.h"
#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/str_types.h"
#include "foundation/string_list.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/book_year.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "shell/return_checker_slot.h"
#include "shell/writing_actions.h"
#include "shell/ui/main_form_pages.h"
#include "shell/ui/return_dialog_entries.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

constexpr const char* kStandaardPagina = "Vaste gegevens";
constexpr int kKantoorCode = 20001;
// Registration positions (0-based) of the tax computation and the other detail lists.
constexpr int kSubFormAangifte = 5;
constexpr int kSubFormAndereSpecificaties = 8;
constexpr int kSubFormVasteGegevens = 1;

// The warning code kept as a line's object.
int CodeVan(const TStringList& lijst, int i)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(lijst.Objects(i)));
}

std::string MetSpatiesNaam(std::string tekst)
{
    std::replace(tekst.begin(), tekst.end(), '_', ' ');
    return tekst;
}

const std::pair<int, const char*> kCodePaginas[] = {
    {1, "Bedrijfsgegevens"},
    {2, "2.1 Algemene gegevens"},
    {3, "Fiscale eenheid"},
    {4, "Balans"},
    {5, "Winst- en verliesrekening"},
    {6, "3.1 Verliesverrekening Carry back"},
    {9, "1 Fiscale winst"},
    {10, "15 Belastingbedrag v\xF3\xF3r aftrek"},
    {72, "15 Belastingbedrag v\xF3\xF3r aftrek"},
    {12, "Onderneming en bijzonderheden"},
    {13, "Spec. deelnemingen"},
    {74, "Spec. deelnemingen"},
    {14, "Aandeelhouders"},
    {15, "Voorkoming dubbele belasting"},
    {21, kStandaardPagina},
    {22, "Overzicht belastingberekening"},
    {24, "Houdster-, licentie- en/of financieringsactiviteiten"},
    {101, "Houdster-, licentie- en/of financieringsactiviteiten"},
    {25, "Spec. winst uit zeescheepvaart"},
    {31, "8. Fiscaal ondernemingsvermogen"},
    {32, "Spec. willekeurige afschrijvingen"},
    {34, "Spec. herinvesteringsreserve"},
    {64, "16 Belastingverminderingen"},
    {66, "11 Deelnemingsvrijstelling"},
    {71, "Spec. schuld omzetbelasting"},
    {204, "Spec. schuld omzetbelasting"},
    {73, "13 Vennootschapsbelasting en buitenlandse belasting"},
    {205, "5. Vorderingen"},
    {206, "11. Kortlopende schulden"},
};

// The currency picture and label: a click goes to the functional-currency page.
// Both stand at a fixed distance from the right edge of the page they are on, also when that page is resized after
// they were placed (a page is often placed before its final width is known). The page's warning and note buttons
// stand at the top right too: where one of them is shown at that place, the label moves left of it.
class TValutaLabel final : public QLabel {
public:
    TValutaLabel(QWidget* ouder, std::function<void()> klik, int rechts)
        : QLabel(ouder), klik_(std::move(klik)), rechts_(rechts)
    {
        setProperty(kVolgtPagina, true);
        VolgOuder();
    }

    // Moves the label to its distance from the right edge of its parent, left of any button it would cover.
    void Plaats()
    {
        const QWidget* ouder = parentWidget();
        if (!ouder)
            return;
        QRect plek(ouder->width() - rechts_ - width(), y(), width(), height());
        // Each pass moves past one button; the buttons may stand side by side.
        for (std::size_t ronde = 0; ronde <= ontwijk_.size(); ++ronde) {
            bool verschoven = false;
            for (const QPointer<QWidget>& knop : ontwijk_) {
                if (!knop || knop->isHidden() || knop->window() != window())
                    continue;
                const QRect bezet(ouder->mapFromGlobal(knop->mapToGlobal(QPoint(0, 0))), knop->size());
                if (bezet.intersects(plek)) {
                    plek.moveRight(bezet.left() - 3);
                    verschoven = true;
                }
            }
            if (!verschoven)
                break;
        }
        move(plek.topLeft());
    }

    // The buttons to keep clear of; the label is placed again whenever one of them moves, shows or hides.
    void Ontwijk(const std::vector<QWidget*>& knoppen)
    {
        for (QWidget* knop : knoppen) {
            if (!knop || std::find(ontwijk_.begin(), ontwijk_.end(), knop) != ontwijk_.end())
                continue;
            knop->installEventFilter(this);
            ontwijk_.emplace_back(knop);
        }
        Plaats();
    }

    // Follows the size of the current parent (call after a change of parent).
    void VolgOuder()
    {
        if (QWidget* ouder = parentWidget(); ouder && ouder != gevolgd_) {
            if (gevolgd_)
                gevolgd_->removeEventFilter(this);
            ouder->installEventFilter(this);
            gevolgd_ = ouder;
        }
        Plaats();
    }

protected:
    void mousePressEvent(QMouseEvent* /*muis*/) override
    {
        if (klik_)
            klik_();
    }

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (object == parentWidget() && gebeurtenis->type() == QEvent::Resize)
            Plaats();
        else if (object != parentWidget() && object->isWidgetType()) {
            switch (gebeurtenis->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
                Plaats();
                break;
            default:
                break;
            }
        }
        return QLabel::eventFilter(object, gebeurtenis);
    }

private:
    std::function<void()> klik_;
    int rechts_ = 0;
    QPointer<QWidget> gevolgd_;
    std::vector<QPointer<QWidget>> ontwijk_;
};

void Voer(const std::function<void()>& actie)
{
    if (actie)
        actie();
}

} // namespace

bool TXqHoofdForm::GaNaarPagina(const std::string& caption)
{
    const std::string gezocht = caption.empty() ? std::string(kStandaardPagina) : caption;
    for (int i = 0; i < TocAantal(); ++i) {
        TTocRec* rec = GetTocRec(i);
        if (rec && (rec->Naam == gezocht || MetSpatiesNaam(rec->Naam) == gezocht))
            return GaNaarTocRec(rec);
    }
    return false;
}

void TXqHoofdForm::StandaardPagina()
{
    GaNaarPagina(kStandaardPagina);
}

void TXqHoofdForm::GaNaarCode(int code)
{
    for (const auto& [c, pagina] : kCodePaginas) {
        if (c == code) {
            GaNaarPagina(pagina);
            LaatSchermBij();
            return;
        }
    }
    switch (code) {
    case 11:
        if (DocumentOpen())
            Voer(AansluitingenActie);
        break;
    case 17: Voer(EigenBijlageActie); break;
    case 18: Voer(AfdrukActie); break;
    case 19: axOpslaanExecute(); break;
    case 23: Voer(ConversieVorigJaarActie); break;
    default: return;
    }
    LaatSchermBij();
}

void TXqHoofdForm::MenuExecute(int tag)
{
    const int slot = tag + 1;
    if (slot < 1 || slot > kAantalPaginaForms)
        return;
    GaNaarSubForm(PaginaFormNaam(slot));
}

bool TXqHoofdForm::GaNaarSubForm(const std::string& naam)
{
    if (!ControleerAangifteOpen())
        return false;
    return THlvDbHoofdForm::GaNaarSubForm(naam);
}

bool TXqHoofdForm::StartDialoogMetParameter(THlvDlgForm*& dialoog, const TDialoogMaker& maak, void* parameter,
                                            bool modaal)
{
    if (THlvDlgForm* open = ActieveDialoog(); open && open != dialoog && open->isVisible() && !open->isModal())
        open->hide();
    return THlvDbHoofdForm::StartDialoogMetParameter(dialoog, maak, parameter, modaal);
}

bool TXqHoofdForm::ControleerAangifteOpen()
{
    if (!::halvorin::HuidigBestand.empty() || ConversieSluit)
        return true;
    const std::string regelEinde = "\n\r";
    MessageDialog("Er is geen aangiftebestand geopend." + regelEinde +
                      "Klik op \"Bestand\" in het menu en kies daarna \"Nieuw\"" + regelEinde +
                      "of kies \"Openen...\" om te starten.",
                  mtInformation, mbOKAlleen, 0);
    if (auto* kop = dynamic_cast<THlvHeader*>(Header()))
        kop->SetTabIndex(0);
    StandaardPagina();
    return false;
}

std::uint8_t TXqHoofdForm::ControleerAangifte(TStringList* lijst)
{
    TStringList eigen;
    TStringList& doel = lijst ? *lijst : eigen;
    if (!controleur_)
        return 0;
    const std::uint8_t a = controleur_->BepaalWinstaangiftemag(false, doel, true);
    const std::uint8_t b = controleur_->VoegNotitiesToe(doel);
    return std::max(a, b);
}

void TXqHoofdForm::GaNaarWaarschuwing(int code)
{
    if (code == kKantoorCode) {
        Voer(KantoorgegevensActie);
        return;
    }
    if (code < 0)
        return;
    const int subForm = code / 1000 - 1;
    const int pagina = code % 1000;
    for (int i = 0; i < TocAantal(); ++i) {
        TTocRec* rec = GetTocRec(i);
        if (rec && rec->SubFormIndex == subForm && rec->Pagina == pagina) {
            GaNaarTocRec(rec);
            return;
        }
    }
}

void TXqHoofdForm::WaarschuwingenExecute()
{
    if (!ControleerAangifteOpen())
        return;
    Herbereken();
    winstData_->CalcAllSaldos();
    // The checks with the workflow warnings, and the note warnings of the pages after them.
    TStringList lijst;
    std::uint8_t niveau = 0;
    if (controleur_) {
        niveau = controleur_->BepaalWinstaangiftemag(false, lijst, true);
        niveau = std::max(niveau, controleur_->VoegNotitiesToe(lijst));
    }
    if (const TWaarschuwingenDialoog& toon = WaarschuwingenDialoog())
        GaNaarWaarschuwing(toon(this, lijst, niveau));
}

void TXqHoofdForm::WarningLocaalExecute()
{
    if (!ControleerAangifteOpen())
        return;
    if (const TWaarschuwingenDialoog& toon = WaarschuwingenDialoog())
        GaNaarWaarschuwing(toon(this, *waarschuwingen_, 1));
}

void TXqHoofdForm::BepaalTocNiveaus()
{
    HerberekenGeforceerd();
    THlvDbHoofdForm::BepaalTocNiveaus();

    TStringList& lijst = *waarschuwingen_;
    lijst.Clear();
    if (DocumentOpen() && controleur_)
        controleur_->BepaalWinstaangiftemag(false, lijst, false);

    for (int i = 0; i < lijst.Count(); ++i) {
        const int code = CodeVan(lijst, i);
        const int niveau = code / 10000;
        const int subForm = (code % 10000) / 1000 - 1;
        const int pagina = code % 1000;
        for (int t = 0; t < TocAantal(); ++t) {
            TTocRec* rec = GetTocRec(t);
            if (rec && rec->SubFormIndex == subForm && rec->Pagina == pagina) {
                rec->Niveau0 = std::max(rec->Niveau0, niveau);
                break;
            }
        }
    }

    // The warnings of the active page form first, and among those the current page's.
    THlvSubForm* actief = HuidigeSubForm();
    const int actiefNummer = actief ? SubFormNaamIndex(actief->objectName().toStdString()) + 1 : 0;
    const int huidigePagina = actief ? actief->PaginaNr : -1;
    std::vector<std::pair<std::string, TObject*>> pagina, subForm, rest;
    for (int i = 0; i < lijst.Count(); ++i) {
        const int code = CodeVan(lijst, i);
        auto regel = std::make_pair(lijst.Strings(i), lijst.Objects(i));
        if (actief && (code % 10000) / 1000 == actiefNummer)
            (code % 1000 == huidigePagina ? pagina : subForm).push_back(std::move(regel));
        else
            rest.push_back(std::move(regel));
    }
    lijst.Clear();
    for (const auto* deel : {&pagina, &subForm, &rest})
        for (const auto& [tekst, object] : *deel)
            lijst.AddObject(tekst, object);

    for (THlvSubForm* sub : SubForms())
        sub->PaginaWaarschuwingen();
}

std::string TXqHoofdForm::TocWaarschuwingTekst(int /*kolom*/)
{
    return waarschuwingen_->Count() > 0 ? waarschuwingen_->Strings(0) : std::string();
}

void TXqHoofdForm::MaakValuta()
{
    QWidget* ouder = Header() ? Header() : this;
    const auto naarValuta = [this] { GaNaarPagina("Functionele valuta"); };
    imValuta_ = new TValutaLabel(ouder, naarValuta, 28);
    imValuta_->setObjectName(QStringLiteral("imValuta"));
    imValuta_->hide();
    lbValuta_ = new TValutaLabel(ouder, naarValuta, 20);
    lbValuta_->setObjectName(QStringLiteral("lbValuta"));
    lbValuta_->hide();
    for (QLabel* l : {imValuta_, lbValuta_})
        l->setCursor(Qt::PointingHandCursor);
}

void TXqHoofdForm::ToonValuta()
{
    ZetActies();
    if (!imValuta_)
        MaakValuta();
    // The euro sign in the scheme's text colour (a fixed black one hardly showed on a dark page) and at the
    // window's character size.
    const int grootte = std::max(FontGrootte(), 9);
    QPixmap beeld(MulDiv(16, grootte, 9), MulDiv(16, grootte, 9));
    beeld.fill(Qt::transparent);
    {
        QPainter p(&beeld);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(MulDiv(14, grootte, 9));
        p.setFont(f);
        p.setPen(NaarQColor(KleurTekst));
        p.drawText(beeld.rect(), Qt::AlignCenter, QString(QChar(0x20AC)));
    }
    imValuta_->setPixmap(beeld);
    imValuta_->resize(beeld.size());
    const bool functioneel = AangifteAangemaakt() && Aangifte().JaNee[70] == "j";
    THlvSubForm* actief = HuidigeSubForm();
    const int subForm = actief ? SubFormNaamIndex(actief->objectName().toStdString()) : -1;
    const int pagina = actief ? actief->PaginaNr : -1;
    const bool euroPagina = (subForm == kSubFormAangifte && !(pagina >= 1 && pagina <= 6) && pagina != 10) ||
                            (subForm == kSubFormAndereSpecificaties && pagina == 6);
    valutaStatus_ = functioneel ? (euroPagina ? 2 : 4) : 0;
    if (subForm == kSubFormAangifte && pagina == 0)
        valutaStatus_ = 5;

    const std::string valuta = AangifteAangemaakt() ? Aangifte().Strings[16] : std::string();
    const long double factor = AangifteAangemaakt() ? Aangifte().BiljetArray[160] : 0;
    const std::string factorTekst = factor > 1 ? GroupThousands(FloatToStrPoint(factor)) : std::string();
    const std::string label = factor > 1 ? factorTekst + " " + valuta : valuta;
    lbValuta_->setText(NaarQString(label));
    switch (valutaStatus_) {
    case 0: ValutaHint = "In deze aangifte wordt de EURO als valuta gebruikt"; break;
    case 2: ValutaHint = "LET OP: Hier wordt de EURO als valuta gebruikt!"; break;
    case 4:
        ValutaHint = "In deze aangifte wordt de " + label + " als valuta gebruikt";
        if (factor > 1)
            ValutaHint += "\n" + std::string("U vult de aangifte in per ") + factorTekst + " " + valuta;
        break;
    default: ValutaHint.clear(); break;
    }
    imValuta_->setVisible(valutaStatus_ == 0 || valutaStatus_ == 2);
    lbValuta_->setVisible(valutaStatus_ == 4);
    for (QLabel* l : {imValuta_, lbValuta_})
        l->setToolTip(NaarQString(ValutaHint));
    lbValuta_->adjustSize();
    for (QLabel* l : {imValuta_, lbValuta_}) {
        static_cast<TValutaLabel*>(l)->VolgOuder();
        static_cast<TValutaLabel*>(l)->Ontwijk({Indicator, NotitieControl});
    }
    // What the profit grids show of the indicator.
    ValutaIndicatorTekst = valutaStatus_ == 4 ? label : std::string();
}

void TXqHoofdForm::ZetActies()
{
    VulCaption();
    const bool open = DocumentOpen();
    const bool fiscaleEenheid = winstData_ && winstData_->IsFiscaleEenheid();
    THlvSubForm* actief = HuidigeSubForm();
    const bool vasteGegevens = actief && SubFormNaamIndex(actief->objectName().toStdString()) == kSubFormVasteGegevens;
    const bool kortBoekjaar = open && AangifteAangemaakt() && Aangifte().JaNee[71] == "d";
    auto& a = ActiesIngeschakeld;
    for (const char* naam : {"axOpslaanAls", "kqExportExcel", "kqSluitenAangifte"})
        a[naam] = open;
    a["kqJaarstukVerplaats"] = kortBoekjaar;
    a["kqOngedaanFE"] = fiscaleEenheid;
    a["kqdbUitnemen"] = open && DocumentInDatabase;
    for (const char* naam : {"sbVolgende", "axZoeken", "axWaarschuwingen", "axNotitie", "kqOverzichtJaarstuk",
                             "kqAansluitingen", "kqWinstaangiftespecificatie", "kqExportToSolo"})
        a[naam] = open || !vasteGegevens;
    ZetSchrijvendeActies();
    Voer(OnActiesGewijzigd);
    // The frame's states and its client text at the bottom follow the return that is open now, and so do the
    // pages the tree offers.
    UpdateActies();
    BoomVolgtAangifte();
}

void TXqHoofdForm::ZetSchrijvendeActies()
{
    // With a return open, every action that writes it follows the held state as this program knows it (a
    // return opened read-only or taken out by a colleague is not written here; a locked one keeps its workflow).
    const bool open = DocumentOpen();
    const TSchrijfStand stand = DocumentToegang().BekendeSchrijfStand();
    for (const TSchrijvendeActie& actie : kSchrijvendeActies)
        ActiesIngeschakeld[actie.naam] = open ? SchrijvenToegestaan(stand, actie.inhoud) : actie.zonderAangifte;
}

void TXqHoofdForm::ZetAlleenLezen(bool waarde)
{
    THlvDbHoofdForm::ZetAlleenLezen(waarde);
    ZetSchrijvendeActies();
    Voer(OnActiesGewijzigd);
}

void TXqHoofdForm::VulCaption()
{
    const std::string naam = HeeftInibestand() ? Inibestand().pc_Naam : std::string();
    const std::string versie = HeeftInibestand() ? Inibestand().pc_Versienummer : std::string();
    QString kop = NaarQString(VervangJaarCodes(naam + " " + versie, this));
    if (!::halvorin::HuidigBestand.empty() && HuidigeSubForm()) {
        QFont verdana(QStringLiteral("Verdana"), 10);
        verdana.setBold(true);
        const QFontMetrics maat(verdana);
        const QString basis = kop + QStringLiteral("  ");
        const int ruimte = std::max(0, width() - maat.horizontalAdvance(basis));
        kop = basis + maat.elidedText(NaarQString(::halvorin::HuidigBestand), Qt::ElideMiddle, ruimte);
    }
    // A return opened while the server takes no changes is read-only as long as that lasts: said at once, not
    // only at the first save that is refused.
    if (AlleenLezen() || GeopendZonderWijzigingen())
        kop += QString::fromLatin1(AlleenLezen() && Vergrendelstatus == 1 ? " (uitgenomen)" : " (alleen-lezen)");
    setWindowTitle(kop);

    const bool aangifte = AangifteAangemaakt() && DocumentOpen();
    const std::string bedrijf = aangifte ? Aangifte().Strings[1] : std::string();
    const std::string klantNr = aangifte ? Trim(Aangifte().Strings[30]) : std::string();
    headerCaption_ = klantNr.empty() ? bedrijf : klantNr + " - " + bedrijf;
    if (auto* kop2 = dynamic_cast<THlvHeader*>(Header()))
        kop2->SetCaption(KopNaam().empty() ? headerCaption_ : KopNaam());
}

void TXqHoofdForm::keyPressEvent(QKeyEvent* toets)
{
    if (toets->key() == Qt::Key_F12 &&
        (toets->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (!HuidigeSubForm() || HuidigeSubForm()->VerlaatPagOk())
            Calchoofdform();
        return;
    }
    THlvDbHoofdForm::keyPressEvent(toets);
}

void TXqHoofdForm::resizeEvent(QResizeEvent* gebeurtenis)
{
    THlvDbHoofdForm::resizeEvent(gebeurtenis);
    if (ZwevendForm) {
        ZwevendForm->close();
        ZwevendForm->deleteLater();
        ZwevendForm = nullptr;
    }
}

} // namespace halvorin
