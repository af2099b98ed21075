#include "screens/ui/return_page_form.h"
#include "foundation/service_slots.h"

#include "forms/house_buttons.h"
#include "forms/main_window_services.h"
#include "forms/multi_line_label.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_messages.h"
#include "foundation/user_interaction.h"
#include "returnmodel/return_data.h"
#include "screens/page_codes.h"
#include "screens/ui/own_text_links.h"

#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace halvorin {

namespace {

HLV_INGANG(TAangifteHoofdDiensten*, AangifteHoofdDienstenIngang, nullptr);

HLV_INGANG(TEigenTekstStarter, EigenTekstStarter);

std::vector<std::string> LabelRegels(QWidget* label)
{
    if (auto* etiket = dynamic_cast<THlvEtiket*>(label))
        return etiket->Lines();
    if (auto* tekst = dynamic_cast<QLabel*>(label))
        return {VanQString(tekst->text())};
    return {};
}

} // namespace

void ZetAangifteHoofdDiensten(TAangifteHoofdDiensten* diensten) { AangifteHoofdDienstenIngang() = diensten; }
TAangifteHoofdDiensten* AangifteHoofdDiensten() { return AangifteHoofdDienstenIngang(); }
void ZetEigenTekstStarter(TEigenTekstStarter starter) { EigenTekstStarter() = std::move(starter); }

TXqSubForm::TXqSubForm(QWidget* ouder) : THlvSubForm(ouder) {}
TXqSubForm::~TXqSubForm() = default;

static bool AangifteIsOpen() { return AangifteHoofdDienstenIngang() && AangifteHoofdDienstenIngang()->AangifteOpen() && AangifteAangemaakt(); }

void TXqSubForm::VolledigeInit()
{
    THlvSubForm::VolledigeInit();
    helpTrefwoord_ = HelpContextString;
}

void TXqSubForm::UpdateTekst()
{
    THlvSubForm::UpdateTekst();
    for (THlvSpecBitBtn* knop : specKnoppen_)
        VernieuwSpecKnop(knop);
}

void TXqSubForm::SetHelpContext()
{
    HelpContextString = KiesHelpContext();
    if (HelpContextString.empty())
        HelpContextString = "Contents";
}

void TXqSubForm::EscapeToets()
{
    if (AangifteIsOpen())
        THlvSubForm::EscapeToets();
}

bool TXqSubForm::PaginaGeldig(int index) { return AangifteIsOpen() && THlvSubForm::PaginaGeldig(index); }

void TXqSubForm::NaUpdate()
{
    THlvSubForm::NaUpdate();
    if (!AangifteHoofdDienstenIngang())
        return;
    AangifteHoofdDienstenIngang()->ZetInfoPaneel(2, AangifteHoofdDienstenIngang()->NotitieMarkeringZichtbaar() ? "F8 - Notitie" : "");
    if (Notebook() && PaginaNr >= 0 && PaginaNr < AantalPaginas())
        AangifteHoofdDienstenIngang()->PlaatsValuta(Notebook()->Pagina(PaginaNr));
}

void TXqSubForm::InitInHoofdForm(QWidget* plaatsHouder)
{
    specKnoppen_.clear();
    THlvSubForm::InitInHoofdForm(plaatsHouder);
}

void TXqSubForm::RegistreerSpecKnop(THlvSpecBitBtn* knop, QWidget* label, int bedragIndex, int tekstNummer)
{
    KoppelControl(knop);
    if (!specKnoppen_.empty() && std::find(specKnoppen_.begin(), specKnoppen_.end(), knop) != specKnoppen_.end()) {
        VernieuwSpecKnop(knop);
        return;
    }
    QObject::connect(knop, &QPushButton::clicked, this, [this, knop] { SpecKnopClick(knop); });
    knop->SetMustFill(bedragIndex > 0);
    knop->Bedrag = bedragIndex > 0 && AangifteAangemaakt() ? &Aangifte().BiljetArray[bedragIndex] : nullptr;
    BtLinkMgr().Register(knop, label, -1, tekstNummer);
    specKnoppen_.push_back(knop);
    VernieuwSpecKnop(knop);
}

void TXqSubForm::VernieuwSpecKnop(THlvSpecBitBtn* knop)
{
    QWidget* label = nullptr;
    int rij = 0;
    if (!AangifteAangemaakt() || !BtLinkMgr().Find(knop, label, rij))
        return;
    knop->SetNLIngevuld(TekstGevuld(Aangifte(), 0, rij));
    knop->SetENIngevuld(TekstGevuld(Aangifte(), 1, rij));
}

void TXqSubForm::SpecKnopClick(THlvSpecBitBtn* knop)
{
    QWidget* label = nullptr;
    int rij = 0;
    if (!BtLinkMgr().Find(knop, label, rij) || !EigenTekstStarter())
        return;
    TEigenTekstVerzoek verzoek;
    verzoek.Kop = LabelRegels(label);
    verzoek.TekstNummer = rij;
    verzoek.MaxRegels = kEigenTekstRegels;
    verzoek.PaginaModus = true;
    verzoek.Label = label;
    verzoek.Knop = knop;
    EigenTekstStarter()(verzoek);
}

void TXqSubForm::OpenBuurTekst(const QWidget* knop, int stap)
{
    const auto links = BtLinkMgr().VanForm(this);
    std::vector<const TBtLinkRec*> zichtbaar;
    for (const TBtLinkRec* rec : links)
        if (rec->Button->isVisibleTo(this))
            zichtbaar.push_back(rec);
    if (zichtbaar.empty())
        return;
    int hier = -1;
    for (std::size_t i = 0; i < zichtbaar.size(); ++i)
        if (zichtbaar[i]->Button == knop)
            hier = static_cast<int>(i);
    const int volgende = RijMetOmloop(hier + stap, static_cast<int>(zichtbaar.size()));
    if (auto* buur = dynamic_cast<THlvSpecBitBtn*>(zichtbaar[static_cast<std::size_t>(volgende)]->Button.data()))
        SpecKnopClick(buur);
}

void TXqSubForm::MarkeerIngevuld(int tocIndex)
{
    if (TTocRec* rec = Toc().GetTocRec(tocIndex))
        rec->Niveau0 = StatusMetGegevens(rec->Niveau0);
}

bool TXqSubForm::event(QEvent* gebeurtenis)
{
    if (gebeurtenis->type() == VensterBerichtType(WM_KLAAR)) {
        const auto* bericht = static_cast<TVensterBericht*>(gebeurtenis);
        if (bericht->LParam() != 0)
            OpenBuurTekst(reinterpret_cast<const QWidget*>(bericht->LParam()), bericht->WParam() == 2 ? -1 : 1);
        else
            Klaar(static_cast<int>(bericht->WParam()));
        return true;
    }
    return THlvSubForm::event(gebeurtenis);
}

void TXqSubForm::Klaar(int rij)
{
    QListWidget* lijst = KlaarLijst();
    if (!lijst) {
        DebugMelding(objectName().toStdString() + ": WMKlaar. ListBox is unknown");
        return;
    }
    const int aantal = lijst->count();
    const int gekozen = RijMetOmloop(rij, aantal);
    if (gekozen < 0)
        return;
    lijst->setCurrentRow(gekozen);
    OpenRijDialoog(gekozen);
    // Opening may rebuild the list; the dialog then shows the selected row of the new list.
    if (lijst->count() != aantal) {
        lijst->setCurrentRow(RijMetOmloop(gekozen, lijst->count()));
        OpenRijDialoog(lijst->currentRow());
    }
}

} // namespace halvorin
