/*
 * Lays out the settings of a sending in blocks for the signer, the electronic sending and the
 * report, above a row of buttons. The constructor creates the controls and connects their clicks;
 * InitVarList ties them to storage by handing over pointers into the return's data, so the class
 * keeps no values of its own but a fallback for the report format. UpdateTekst derives from those
 * values which controls are enabled. Doorgaan and Annuleren just set the modal result, on which
 * the caller decides whether to go on.
 */
#include "filing/ui/send_settings_dialog.h"

#include "filing/sending_report.h"
#include "filing/ui/dialog_buttons.h"
#include "filing/storage_areas.h"
#include "filing/ui/sending_report_form.h"
#include "filing/vpb_declarant.h"
#include "forms/character_set_field.h"
#include "forms/column_grid.h"
#include "forms/house_labels.h"
#include "forms/inplace_edit.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/error_routine.h"
#include "reports/report_services.h"
#include "returnmodel/return_data.h"
#include "workflow/ui/interest_controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace halvorin {

namespace {

// Makes a horizontal radio group that a layout cannot squeeze below its arranged size. The order
// counts: the items go in before ArrangeButtons, and the size is read after it to serve as the
// minimum.
THlvRadioGroup* Groep(QWidget* ouder, const char* naam, const std::vector<std::string>& items)
{
    auto* groep = new THlvRadioGroup(ouder);
    groep->setObjectName(QLatin1String(naam));
    groep->SetOldHorzSizingMethod(false);
    groep->SetArrangement(baHorizontal);
    groep->SetItems(items);
    groep->ArrangeButtons(true);
    groep->setMinimumSize(groep->size());
    return groep;
}

} // namespace

TkxDlgBapiTeken::TkxDlgBapiTeken(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("kxDlgBapiTeken"));
    setWindowTitle(QStringLiteral("Verzendinstellingen"));
    auto* hoofd = new QVBoxLayout(this);

    auto* ond = new QGroupBox(QStringLiteral("Ondertekenaar: "), this);
    auto* ondLaag = new QGridLayout(ond);
    kgNaam_ond = MaakKolomGrid(ond, "kgNaam_ond", {{valTekst, "Voorl.", 0, false, 8}, {valTekst, "-xx-", 0, false, 8},
                                                  {valTekst, "Naam", 0, false, 30}},
                               1, 1, true);
    kgFunctie_ond = MaakKolomGrid(ond, "kgFunctie_ond", {{valTekst, "Functie", 0, false, 30}}, 1, 1, true);
    kgTelp = MaakKolomGrid(ond, "kgTelp", {{valTekst, "Telefoonnummer", 0, false, 16}}, 1, 1, true);
    TelefoonKolom(kgTelp->Kolom(0));
    ondLaag->addWidget(kgNaam_ond, 0, 0, 1, 2);
    ondLaag->addWidget(kgFunctie_ond, 1, 0);
    ondLaag->addWidget(kgTelp, 1, 1);
    hoofd->addWidget(ond);

    auto* elek = new QGroupBox(QStringLiteral("Elektronisch verzenden"), this);
    auto* elekLaag = new QGridLayout(elek);
    int rij = 0;
    // Label and group share a row; rij goes up only after the group is placed, so the next call
    // starts one row lower.
    const auto regel = [&](QWidget* label, QWidget* groep) {
        elekLaag->addWidget(label, rij, 0);
        elekLaag->addWidget(groep, rij++, 1);
    };
    ergECM = Groep(elek, "ergECM", {"Digipoort", "Webservice"});
    regel(new TNewLabel("Verzenden via", elek), ergECM);
    ergAkkoord = Groep(elek, "ergAkkoord", {"Nee", "Ja"});
    regel(new TNewLabel("Wacht met verzenden van deze aangifte op akkoordverklaring klant", elek), ergAkkoord);
    // Kept as a member, unlike the other labels here, because UpdateTekst enables and disables it
    // together with its group.
    LHoeAkkoord = new TNewLabel("Akkoordverklaring via", elek);
    LHoeAkkoord->setObjectName(QStringLiteral("LHoeAkkoord"));
    ergHoeAkkoord = Groep(elek, "ergHoeAkkoord", {"Handtekening Service Provider", "E-mail", "Anders"});
    regel(LHoeAkkoord, ergHoeAkkoord);
    rgVergrendel = Groep(elek, "rgVergrendel", {"Nee", "Ja"});
    regel(new TNewLabel("Deze aangifte vergrendelen na het aanmaken van de verzendbestanden.", elek), rgVergrendel);
    hoofd->addWidget(elek);

    auto* verslag = new QGroupBox(QStringLiteral("Verzendverslag"), this);
    auto* verslagLaag = new QHBoxLayout(verslag);
    ergEngels = Groep(verslag, "ergEngels", {"Nederlands", "Engels"});
    verslagLaag->addWidget(new TNewLabel("Taal:", verslag));
    verslagLaag->addWidget(ergEngels);
    ergFormaat = Groep(verslag, "ergFormaat", {"PDF", "RTF"});
    verslagLaag->addWidget(new TNewLabel("Formaat:", verslag));
    verslagLaag->addWidget(ergFormaat);
    verslagLaag->addStretch(1);
    bbVerzendVerslag = RijKnop(verslag, verslagLaag, "bbVerzendVerslag", "Samenstellen..");
    hoofd->addWidget(verslag);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    // Alt+D presses it, and so does Enter wherever the focused control leaves Enter alone (all but a grid cell,
    // where Enter confirms the cell).
    bbDoorgaan = RijKnop(this, knoppen, "bbDoorgaan", "&Doorgaan..");
    bbDoorgaan->setDefault(true);
    bbCancel = RijKnop(this, knoppen, "bbCancel", "Annuleren");
    bbHelp = RijKnop(this, knoppen, "bbHelp", "&Help");
    hoofd->addLayout(knoppen);

    connect(bbDoorgaan, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbVerzendVerslag, &QPushButton::clicked, this, [this] { bbVerzendVerslagClick(); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        SetHelpContext();
        ToonHelp();
    });
    // A click on a format passes through ergFormaatClick, which can turn PDF back into RTF.
    ergFormaat->OnClick = [this] { ergFormaatClick(); };
}

TkxDlgBapiTeken::~TkxDlgBapiTeken() = default;

void TkxDlgBapiTeken::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    std::string reden;
    // A failure is handed to FoutMelding with its reason; Initialiseer has no result by which its
    // caller could learn of it.
    if (!HaalZVMdirsUitINI(reden))
        FoutMelding(reden);
}

// Returns a pointer rather than a value, so that the radio group and ergFormaatClick work on the
// same string: the one the current report environment supplies, else eigenFormaat_, which starts
// as "r".
std::string* TkxDlgBapiTeken::Formaat()
{
    std::string* formaat = HuidigeVerslagOmgeving().Formaat;
    return formaat ? formaat : &eigenFormaat_;
}

void TkxDlgBapiTeken::InitVarList()
{
    THlvDlgForm::InitVarList();
    // Without a return there is no data to point at, so the controls stay unbound, the format
    // group among them.
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    // Both helpers look up a variable by name and give the address of its element in the return's
    // own arrays. The return must therefore stay in place as long as the controls are bound to it.
    const auto s = [&a](const char* naam) { return &a.Strings[StringIndex(naam)]; };
    const auto jn = [&a](const char* naam) { return &a.JaNee[JaNeeIndex(naam)]; };
    // The first number is the column: 0, 1 and 2 follow the order in which the constructor gave
    // kgNaam_ond its columns, so a change of that order must be made here too.
    KoppelKolomGrid(0, 0, kgNaam_ond, s("_Ond_Voorletter"));
    KoppelKolomGrid(1, 0, kgNaam_ond, s("_Ond_Tussen"));
    KoppelKolomGrid(2, 0, kgNaam_ond, s("_Ond_AchterNaam"));
    KoppelKolomGrid(0, 0, kgFunctie_ond, s("_Ond_Functie"));
    KoppelKolomGrid(0, 0, kgTelp, s("_Ond_Telefoon"));
    KoppelRadioGroup(ergECM, jn("Antw_VerzendenVia"));
    KoppelRadioGroup(ergAkkoord, jn("jn_wachtOpAkkoordKlant"));
    KoppelRadioGroup(ergHoeAkkoord, jn("Antw_HoeAkkoordKlant"));
    KoppelRadioGroup(rgVergrendel, jn("jn_Vergrendel"));
    KoppelRadioGroup(ergEngels, jn("Antw_TAAL"));
    KoppelRadioGroup(ergFormaat, Formaat());
}

void TkxDlgBapiTeken::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    // The way of approval counts only while the sending waits for approval, so any value but "j"
    // greys it out; the choice stored for it is not cleared. The test for a return comes first, so
    // that Aangifte() is not called without one.
    const bool wacht = AangifteAangemaakt() && Aangifte().JaNee[JaNeeIndex("jn_wachtOpAkkoordKlant")] == "j";
    LHoeAkkoord->setEnabled(wacht);
    ergHoeAkkoord->setEnabled(wacht);
}

bool TkxDlgBapiTeken::ToetsVooraf(QKeyEvent* toets)
{
    // Enter presses "Doorgaan.." wherever the focus is but in a cell being edited (where Enter confirms the cell)
    // or on a button (which Enter presses itself); the radio groups would otherwise take it to move on.
    const bool enter = toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter;
    // Qt marks the Enter of the numeric keypad with KeypadModifier, so that bit is masked out and
    // both Enter keys work. Ctrl+Enter or Shift+Enter still goes to the base class.
    if (toets->type() == QEvent::KeyPress && enter && (toets->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && bbDoorgaan->isVisible() && bbDoorgaan->isEnabled()) {
        QWidget* focus = QApplication::focusWidget();
        // Focus in another window, or no focus at all, must not press this form's button.
        const bool eigen = focus && focus->window() == this;
        if (eigen && !dynamic_cast<THlvInplaceEdit*>(focus) && !qobject_cast<QPushButton*>(focus)) {
            // click() runs the connected handler at once, so mrOk is set before this returns; the
            // base class does not see the key.
            bbDoorgaan->click();
            return true;
        }
    }
    return THlvDlgForm::ToetsVooraf(toets);
}

void TkxDlgBapiTeken::SetHelpContext()
{
    HelpContextString = "Verzendinstellingen";
}

void TkxDlgBapiTeken::bbVerzendVerslagClick()
{
    ToonVerzendVerslagVoorkeur(this);
}

void TkxDlgBapiTeken::ergFormaatClick()
{
    std::unique_ptr<PdfSchrijver> pdf = MaakPdfSchrijver();
    // Relies on the clicked choice already being in the bound string. Choosing PDF without a
    // usable writer finds "p" here and overwrites it with "r" in the setting itself.
    std::string* formaat = Formaat();
    // Nothing to install here: without a PDF writer that can write, the report stays RTF.
    if (*formaat == "p" && (!pdf || !pdf->PdfPrinterAanwezig())) {
        *formaat = "r";
        // The string was changed outside the radio group, so an update is requested for the group
        // to show RTF again.
        UpdateVerzoek();
    }
}

} // namespace halvorin
