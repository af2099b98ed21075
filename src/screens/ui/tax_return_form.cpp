/*
 * Computes and presents the pages of the tax return on top of the table-driven page form. The
 * constructor lays out the pages; after that PaginaNr decides in CalcPagina which model
 * computations run and in UpdateTekst which captions, visibility and enabled states are refreshed.
 * Both work on the shared return data and do nothing beyond the base class step while no return
 * exists. The reserve rows come from the profit data of the main form instead. The control
 * pointers are used without a null check, so the pages must be built before these methods run.
 */
#include "screens/ui/tax_return_form.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "profit/profit_packages.h"
#include "profit/profit_rows.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/specification_list.h"
#include "returnmodel/tax_computation.h"
#include "returnmodel/taxable_amount.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace halvorin {

namespace {

// The position in this table is the page number that the switches in CalcPagina and UpdateTekst
// and the first column of kToc use, so moving or inserting a row means renumbering those as well.
constexpr std::array<TTabelPagina, TsubFrmAangifte::kPaginas> kPaginaInfo{{
    {"Overzicht aangifte", "Overzicht", "Overzicht aangifte"},
    {"Berekening belastbaar bedrag", "Berekening_belastbaar_bedrag", "Berekening_belastbaar_bedrag 1"},
    {"_Belastbaar 2", "Berekening_belastbaar_bedrag", "Berekening_belastbaar_bedrag 2"},
    {"_Belastbaar 3", "Berekening_belastbaar_bedrag", "Berekening_belastbaar_bedrag 3"},
    {"_Niet aftrekbare rente", "Berekening_belastbaar_bedrag", "Berekening_belastbaar_bedrag 4"},
    {"_Deelnemingvrijstelling", "Aangifte_Deelnemingsvrijst", "Berekening_belastbaar_bedrag 5"},
    {"BuitenlandseLichamen", "Aangifte_Buitenlandse_winsten", "Berekening_belastbaar_bedrag 5"},
    {"_Belastbaar 5", "Aangifte_Belangenwijziging", "Berekening_belastbaar_bedrag 5"},
    {"_Belastingbedrag voor aftrek", "Berekening_belasting", "Berekening_belasting 1"},
    {"_Belastingbedrag", "Belastingverminderingen", "Berekening_belasting 2"},
    {"_Voorlopige aanslagen", "Belastingverminderingen", "Berekening_belasting 2"},
    {"Winst C-biljet", "C_biljet", ""},
}};

// Each row is page, sub-item and name. The accented letters are written as single-byte escapes; a
// hex escape takes in every hex digit that follows, so a letter from a to f directly after one
// would change the character.
constexpr std::array<TTabelToc, 20> kToc{{
    {0, 0, "Overzicht belastingberekening"},
    {1, 0, "1 Fiscale winst"},
    {1, 1, "2 Vrijgestelde winstbestanddelen"},
    {2, 0, "3 Niet-aftrekbare kosten en lasten"},
    {2, 1, "4 Fictieve personeelskosten"},
    {2, 2, "5 Correctie winst uit zeescheepvaart"},
    {2, 3, "6 Investeringsregelingen"},
    {3, 0, "7 Wijzigingen in toelaatbare reserves"},
    {4, 0, "8 Saldo niet aftrekbare rente en royalty's (art 8c Vpb)"},
    {4, 0, "9 Niet-aftrekbare rente en hybride mismatches"},
    {4, 2, "10 Innovatiebox"},
    {5, 0, "11 Deelnemingsvrijstelling"},
    {6, 0, "12 Buitenlandse ondernemingswinsten en generieke rentebeperking"},
    {7, 0, "13 Aftrekbare giften"},
    {7, 1, "14 Belastbaar bedrag"},
    {8, 0, "15 Belastingbedrag v\xF3\xF3r aftrek"},
    {9, 0, "16 Belastingverminderingen"},
    {9, 1, "17 Voorheffingen"},
    {10, 0, "Voorlopige aanslagen"},
    {11, 0, "Winst C-biljet"},
}};

// Only a lowercase "j" counts as yes; an unanswered, empty question counts as no.
bool IsJ(const std::string& antwoord) { return antwoord == "j"; }

} // namespace

TsubFrmAangifte::TsubFrmAangifte(QWidget* ouder)
    : TTabelPaginaForm(ouder, kPaginaInfo, kToc, {"Foute InitVarList bij Aangifte", "HelpContextString is not set yet"})
{
    BouwPagina0();
    BouwPagina1();
    BouwPagina2();
    BouwPagina3();
    BouwPagina4();
    BouwPagina5();
    BouwPagina6();
    BouwPagina7();
    BouwPagina8();
    BouwPagina9();
    BouwPagina10();
    BouwPagina11();
}

TsubFrmAangifte::~TsubFrmAangifte() = default;

// ---- framework operations ----

void TsubFrmAangifte::CalcPagina()
{
    TTabelPaginaForm::CalcPagina();
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    switch (PaginaNr) {
    case 0:
        // The summary page shows both results, so it runs both computations, the taxable amount
        // before the tax.
        BerekenBelastbaarBedrag(a);
        BerekenVerschuldigdeBelasting(a);
        break;
    case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        BerekenBelastbaarBedrag(a);
        break;
    case 8:
        BerekenVerschuldigdeBelasting(a);
        // Page 8 has its own taxable amount label, so its caption is set again after the
        // computation.
        ValutaPresentatie();
        break;
    case 9: case 10:
        BerekenVerschuldigdeBelasting(a);
        break;
    default:
        break;
    }
}

// The sub-items: page 2 holds four entries while the focus only tells the investment section from the
// rest, so from the investment cells on it is sub-item 3 (question 6), before them sub-item 0; page 8 has a
// single entry.

void TsubFrmAangifte::UpdateTekst()
{
    TTabelPaginaForm::UpdateTekst();
    if (!GeldigePagina()) {
        DebugMelding("Foute UpdateTekst bij Aangifte");
        return;
    }
    if (!AangifteAangemaakt())
        return;
    const TAangifteData& a = Aangifte();
    const bool cBiljet = IsJ(a.JaNee[149]);
    switch (PaginaNr) {
    case 0:
        ValutaPresentatie();
        break;
    case 1:
        // The answer only selects the sentence here; nothing on the page is shown or hidden by it.
        lbVorigJaar->SetCaption(IsJ(a.JaNee[142]) ? "Balansgegevens fiscaal vorig jaar worden OOK verzonden."
                                                  : "Balansgegevens fiscaal vorig jaar niet in verzending.");
        lbCbiljetWinst->setVisible(cBiljet);
        kgCbiljetWinst->setVisible(cBiljet);
        // The cell needs two answers: question 149 "j" shows it, and only an explicit "n" to
        // question 150 opens it for input. With 149 "j" and 150 still empty it is visible but
        // disabled.
        kgCbiljetWinst->setEnabled(cBiljet && a.JaNee[150] == "n");
        // Reads the state back from the grid, so the label also follows when a disabled parent
        // keeps the grid disabled.
        lbCbiljetWinst->setEnabled(kgCbiljetWinst->isEnabled());
        break;
    case 3:
        ToonReserves();
        break;
    case 7:
        // The two lines react differently to the same answer: this one disappears, while the AB
        // line stays visible and is only disabled.
        lbCbiljetOnd->setVisible(cBiljet);
        clCbiljetOnd->setVisible(cBiljet);
        lbCbiljetAB->setEnabled(cBiljet);
        clCbiljetAB->setEnabled(cBiljet);
        ValutaPresentatie();
        break;
    case 8:
        ValutaPresentatie();
        break;
    default:
        break;
    }
}

// The currency of the return: euros unless jn_functioneel is "j"; with a factor above 1 the amounts are
// entered per that many units.
void TsubFrmAangifte::ValutaPresentatie()
{
    // Sets the controls of pages 0, 7 and 8 in one go, whichever page is current, so the captions
    // on these pages cannot drift apart.
    if (!AangifteAangemaakt())
        return;
    const TAangifteData& a = Aangifte();
    const bool functioneel = IsJ(a.JaNee[70]);
    const std::string code = a.Strings[16];
    const long double factor = a.BiljetArray[160];
    // Rounded to a whole number for display: 1000 gives "1000". A factor of 1 or less gives no
    // text, and the captions below then name the currency code alone.
    const std::string factorTekst = factor > 1 ? std::to_string(static_cast<long long>(std::llround(factor))) : "";

    std::string hint = "In deze aangifte wordt de EURO als valuta gebruikt";
    std::string bedragLabel = "Belastbaar bedrag";
    // With code "USD" and factor 1000 the label becomes "Belastbaar bedrag (per 1000 USD)"; with
    // factor 1 it becomes "Belastbaar bedrag (in USD)". Without a functional currency the factor
    // does not affect the hint or this label.
    if (functioneel) {
        hint = "In deze aangifte wordt de " + code + " als valuta gebruikt.";
        if (factor > 1) {
            hint += "\r\nU vult de aangifte in per " + factorTekst + " " + code;
            bedragLabel = "Belastbaar bedrag (per " + factorTekst + " " + code + ")";
        } else {
            bedragLabel = "Belastbaar bedrag (in " + code + ")";
        }
    }
    // The caption is set even for a return in euros, which does no harm because the next line
    // hides the label then. The code label and the euro picture take turns, so both get the same
    // hint.
    lbValuta->SetCaption(factor > 1 ? factorTekst + " " + code : code);
    lbValuta->setVisible(functioneel);
    imEuro->setVisible(!functioneel);
    const QString hintQ = NaarQString(hint);
    imEuro->setToolTip(hintQ);
    lbValuta->setToolTip(hintQ);
    imEuro2->setToolTip(NaarQString(functioneel ? "LET OP: Hier wordt de EURO als valuta gebruikt!"
                                                : "In deze aangifte wordt de EURO als valuta gebruikt"));
    for (TNewLabel* label : {lbBelastbaar0, lbBelastbaar7, lbBelastbaar8})
        label->SetCaption(bedragLabel);
}

namespace {

// The numbers of the reserve rows of the profit statement, in the order of question 7's rows a to h.
constexpr std::array<int, TsubFrmAangifte::kReserveRijen> kReserveNummers{90, 91, 92, 93, 96, 97, 98, 99};

// A reserve movement as the read-only columns of question 7 show it: an amount, also when it is 0.
std::string ReserveBedrag(const TLRowData* rij, long double (TLRowData::*waarde)() const)
{
    // A missing row and an amount that BedragTekst renders as empty text both end as "0". The
    // member pointer lets additions and withdrawals share this rule.
    const std::string tekst = rij ? BedragTekst((rij->*waarde)()) : std::string();
    return tekst.empty() ? "0" : tekst;
}

} // namespace

// Question 7: the additions and withdrawals of the reserve rows of the consolidated profit statement.
void TsubFrmAangifte::ToonReserves()
{
    // Without profit data or without the package every row pointer is null, so all lines are reset
    // to "0" and no amounts of an earlier display remain.
    THlvWinstData* winst = WinstDataVanHoofdForm();
    TLWinstPackage* pakket = winst ? winst->GivePackage(-1) : nullptr;
    for (int i = 0; i < kReserveRijen; ++i) {
        TLRowData* rij = pakket ? pakket->GetRowDataByNr(kReserveNummers[static_cast<std::size_t>(i)]) : nullptr;
        lbToevoeging[static_cast<std::size_t>(i)]->SetCaption(ReserveBedrag(rij, &TLRowData::GetToevoeg));
        lbOnttrekking[static_cast<std::size_t>(i)]->SetCaption(ReserveBedrag(rij, &TLRowData::GetOnttrek));
    }
}

void TsubFrmAangifte::ReserveKnopClick(int rij)
{
    // The range test comes first in the condition below, so the table is never indexed with a bad
    // row. The numbers skip from 93 to 96: row 4 is number 93 and row 5 is number 96, which is why
    // the row is looked up and not calculated.
    THlvWinstData* winst = WinstDataVanHoofdForm();
    TLWinstPackage* pakket = winst ? winst->GivePackage(-1) : nullptr;
    // The reserve row of the button's line (rows are numbered from 1).
    TLRowData* profitRij = rij >= 1 && rij <= kReserveRijen && pakket
                               ? pakket->GetRowDataByNr(kReserveNummers[static_cast<std::size_t>(rij - 1)])
                               : nullptr;
    if (!profitRij)
        return;
    // The destination is a text path: the section heading, a backslash and the description of the
    // row, so the heading must match the one used in the annual accounts.
    ToonJaarstuk("8. Fiscaal ondernemingsvermogen\\" + profitRij->Omschrijving);
}

// Returns a raw pointer; when no parent is given, deleting the form is up to the caller.
THlvSubForm* MaakAangifteForm(QWidget* ouder) { return new TsubFrmAangifte(ouder); }

} // namespace halvorin
