/*
 * Shows and edits the fiscal unity of a return: page 0 switches it on and manages the list of
 * subsidiaries, pages 1 to 3 put the yes/no questions 2a to 2l. The constructor builds the pages
 * once; VoorKoppelen refills page 0 and binds the parent's cells, and the click handlers change
 * the profit data and then bring the screen in line with it. JaNee[87] of the return and the
 * profit data both record that the unity is on. In the profit data member 0 is the parent, so list
 * row r stands for member r + 1. The handlers of the two boxes share bezig_, which makes them
 * ignore a click while one of them is at work.
 */
#include "screens/ui/fiscal_unity_form.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/multi_line_label.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "forms/wait_cursor.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/fiscal_unity_members.h"
#include "screens/ui/fiscal_unity_member_dialog.h"
#include "screens/ui/fixed_data_controls.h"
#include "screens/ui/return_screen_parts.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace halvorin {

namespace {

// The position in this table is the page number used in the rest of the code: PaginaNr, Nb->Pagina
// and TVraag::Pagina.
constexpr std::array<TTabelPagina, 4> kPaginas{{
    {"Fiscale eenheid", "Fiscale_eenheid", "Fiscale_eenheid"},
    {"_AlgGeg 5", "Fiscale_Eenheid_vragen", "Fiscale_eenheid"},
    {"_AlgGeg 6", "Fiscale_Eenheid_vragen", "Fiscale_eenheid"},
    {"_AlgGeg 7", "Fiscale_Eenheid_vragen", "Fiscale_eenheid"},
}};

constexpr std::array<TTabelToc, 4> kToc{{
    {0, 0, "Fiscale eenheid"}, {1, 0, "1. Fiscale eenheid"}, {2, 0, "2. Fiscale eenheid"}, {3, 0, "3. Fiscale eenheid"}}};

// The questions in screen order: page, code, answer (JaNee index), own-text number (0: none) and the lines.
struct TVraag {
    // Must be 1 to 3: BouwVragen has no starting height or heading for questions on page 0.
    int Pagina;
    const char* Code;
    // Not in step with the screen order: 2g has 107, 2h has 111 and 2i has 108. The index can
    // therefore not be worked out from a question's place in the table.
    int JaNee;
    // A number above 0 gives the question an explanation button. Six rows have one, and Knoppen
    // must have a place for each of them.
    int TekstNummer;
    // Each string is one line on the screen, and BouwVragen takes the height of the question from
    // their number, so splitting or joining lines moves the questions below.
    std::vector<const char*> Regels;
};
// Built at the first call and then kept: the rows hold vectors, so the table cannot be constexpr
// like the two above. The array size must follow the number of rows, because a row left out would
// be zeroed, with page 0 and a null Code.
const std::array<TVraag, 12>& Vraagtabel()
{
    static const std::array<TVraag, 12> vragen{{
        {1, "2a", 101, 0,
         {"Is er in dit boekjaar een dochtermaatschappij gevoegd", "die al bestond voor het moment van voeging?"}},
        {1, "2b", 102, 0, {"Is in dit boekjaar een dochtermaatschappij ontvoegd?"}},
        {1, "2c", 103, 0,
         {"Is in dit boekjaar een gevoegde dochtermaatschappij - al dan",
          "niet door faillissement - ontbonden en vereffend?"}},
        {1, "2d", 104, 27,
         {"Verzoekt u verliezen uit de fiscale eenheid die aan de dochter-",
          "maatschappij zijn toe te rekenen, na ontvoeging te mogen",
          "meegeven aan die dochtermaatschappij, in de zin van artikel", "15af, 3 Vpb?"}},
        {1, "2e", 105, 0,
         {"Verzoekt u voort te wentelen rente uit de fiscale eenheid",
          "die aan de dochtermaatschappij is toe te rekenen na",
          "ontvoeging aan die dochtermaatschappij mee te geven,", "in de zin van artikel 15ahb Vpb?"}},
        {2, "2f", 106, 28,
         {"Verzoekt u de fiscale eenheid in stand te mogen laten",
          "in de zin van artikel 17 Besluit fiscale eenheid voor een",
          "in dit boekjaar juridisch gesplitste dochtermaatschappij?"}},
        {2, "2g", 107, 29,
         {"Verzoekt u verliezen uit de fiscale eenheid die aan een juridisch",
          "gesplitste dochtermaatschappij zijn toe te rekenen, na ontvoeging",
          "te mogen meegeven aan de dochtermaatschappij die als",
          "verkrijgende rechtspersoon bij deze splitsing was betrokken, in ",
          "de zin van artikel 17, 4 Besluit fiscale eenheid 2003?"}},
        {2, "2h", 111, 0,
         {"Verzoekt u voorgewentelde saldi aan renten van de fiscale eenheid",
          "die aan de juridisch gesplitste dochtermaatschappij zijn toe te rekenen,",
          "na ontvoeging mee te geven aan de dochtermaatschappij die als",
          "verkrijgende rechtspersoon bij deze splitsing was betrokken, in ",
          "de zin van artikel 17, 4 Besluit fiscale eenheid 2003?"}},
        {3, "2i", 108, 30,
         {"Verzoekt u de fiscale eenheid in stand te mogen laten ",
          "in de zin van artikel 18, 1 Besluit fiscale eenheid voor een",
          "in dit boekjaar juridisch gefuseerde dochtermaatschappij?"}},
        {3, "2j", 109, 31,
         {"Verzoekt u verliezen uit de fiscale eenheid die aan een juridisch",
          "gefuseerde dochtermaatschappij zijn toe te rekenen, na",
          "ontvoeging te mogen meegeven aan de dochtermaatschappij",
          "die als verkrijgende rechtspersoon bij deze fusie was betrokken,",
          "in de zin van artikel 18, 4 Besluit fiscale eenheid 2003?"}},
        {3, "2k", 110, 32,
         {"Verzoekt u uitdelingstekorten van de fiscale eenheid die aan de",
          "dochtermaatschappij zijn toe te rekenen, na ontvoeging aan die",
          "dochtermaatschappij te mogen meegeven, in de zin van artikel", "26, 2 Besluit fiscale eenheid 2003?"}},
        {3, "2l", 112, 0,
         {"Verzoekt u voorgewentelde saldi aan renten van de fiscale eenheid",
          "die aan een juridisch gefuseerde dochtermaatschappij zijn toe te rekenen,",
          "na ontvoeging mee te geven aan de dochtermaatschappij die als",
          "verkrijgende rechtspersoon bij deze fusie was betrokken, in ",
          "de zin van artikel 18, 4 Besluit fiscale eenheid 2003?"}},
    }};
    return vragen;
}

constexpr const char* kVraagAan =
    "Maken aangiftebestanden voor fiscale eenheid.\n\r"
    "Balans en resultatenrekening worden in beginsel berekend vanuit onderdelen fiscale eenheid.\n\r\n\r"
    "Een eventueel eerder in deze aangifte ingevulde balans en resultatenrekening\n\r"
    "wordt verwijderd (zie het eerste scherm van Jaarstuk voor bewaren in Kelvra-formaat\n\r"
    "en later opnieuw inlezen en de F1-help bij dat scherm)\n\rDoorgaan?";
// Asked when manual entry is on and is about to be ended; kVraagHandmatig is for the opposite
// step.
constexpr const char* kVraagStandaard =
    "Standaard invoer van jaarstuk van fiscale eenheid.\n\r"
    "Balans en resultatenrekening worden berekend vanuit onderdelen fiscale eenheid.\n\r\n\rDoorgaan?";
constexpr const char* kVraagHandmatig =
    "Handmatig invoer van jaarstuk van fiscale eenheid.\n\r"
    "Balans en resultatenrekening worden niet berekend vanuit onderdelen fiscale eenheid.\n\r\n\rDoorgaan?";

// Only the lower-case "j" counts as yes; an empty answer, "n" and "J" are all no.
bool IsJ(const std::string& tekst) { return tekst == "j"; }

// Only OK confirms; closing the question in another way counts as a refusal.
bool Bevestigd(const std::string& vraag) { return MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) == mrOk; }

// The busy flag for the duration of a handler, cleared also when an error passes.
class TBezig {
public:
    // The destructor sets the flag to false and not back to its former value, so guards on one
    // flag must not be nested. The handlers see to that by returning when the flag is already set.
    explicit TBezig(bool& vlag) : vlag_(vlag) { vlag_ = true; }
    ~TBezig() { vlag_ = false; }
    // A copy would clear the flag at its own end, while the first guard is still in use.
    TBezig(const TBezig&) = delete;
    TBezig& operator=(const TBezig&) = delete;

private:
    bool& vlag_;
};

} // namespace

TsubFrmFiscEen::TsubFrmFiscEen(QWidget* ouder)
    : TTabelPaginaForm(ouder, kPaginas, kToc, {"Foute InitVarList bij Opgaaf", "Foute HelpContextString bij Opgaaf"})
{
    setObjectName(QStringLiteral("FiscaleEenheid"));
    BouwPagina0();
    BouwVragen();
    Nb->setCurrentIndex(0);
}

TsubFrmFiscEen::~TsubFrmFiscEen() = default;

void TsubFrmFiscEen::BouwPagina0()
{
    QWidget* p = Nb->Pagina(0);
    auto* kop = new TNewLabel("Fiscale eenheid", p);
    kop->SetLabelOpmaak(loSubKop);
    kop->move(16, 12);
    (new TNewLabel("Als u aangifte doet voor een fiscale eenheid in de zin van Artikel 15 Vpb:", p))->move(16, 44);
    cbIsFiscaleEenheid = new THlvCheckBox(QStringLiteral("Maak aangiftebestanden voor fiscale eenheid"), p);
    cbIsFiscaleEenheid->setGeometry(16, 66, 330, 22);
    (new TNewLabel("Ongedaan maken via menu Instellingen", p))->move(36, 88);
    cbManualFE = new THlvCheckBox(QStringLiteral("Tellingen vanuit dochters/moeder uitschakelen bij consolidatie"), p);
    cbManualFE->setGeometry(16, 108, 460, 22);
    // The boxes use clicked and not toggled: Qt does not send clicked for setChecked, so
    // VulDochterLijst can fill the boxes, and a handler can put a tick back, without starting
    // these handlers.
    connect(cbIsFiscaleEenheid, &QCheckBox::clicked, this, [this] { cbIsFiscaleEenheidClick(); });
    connect(cbManualFE, &QCheckBox::clicked, this, [this] { cbManualFEClick(); });

    (new TNewLabel("Naam Moedermaatschappij", p))->move(16, 141);
    kgMoederNaam = VeldGrid(p, "kgMoederNaam", {{valTekstMetAcc, "", 0, false, 40}});
    kgMoederNaam->move(200, 138);
    (new TNewLabel("Fiscaal nummer ", p))->move(16, 167);
    kgMoederFiscNr = VeldGrid(p, "kgMoederFiscNr", {{valTekst, "", 0, true, 9}});
    kgMoederFiscNr->move(200, 164);

    (new TNewLabel("Dochtermaatschappij(en) in de Fiscale eenheid", p))->move(16, 192);
    ibHolding = new QListWidget(p);
    ibHolding->setObjectName(QStringLiteral("ibHolding"));
    // The lines are text with columns made by character position, which line up only in a
    // fixed-width font. The heading "Fiscaal nummer" is placed at character 40 for that reason:
    // with characters 8 wide it stands at x = 16 + 4 + 320 = 340.
    ibHolding->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const int teken = ibHolding->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    (new TNewLabel("Fiscaal nummer", p))->move(16 + 4 + 40 * teken, 206);
    ibHolding->setGeometry(16, 224, 52 * teken + 24, 146);
    // A double click does the same as "Bewerken"; the handler itself checks that the button is
    // enabled.
    connect(ibHolding, &QListWidget::itemDoubleClicked, this, [this] { ebModifyHoldingClick(); });
    // Also sent when the code changes the current row, so ZetKnoppen can run in the middle of a
    // refill and has to cope with row -1.
    connect(ibHolding, &QListWidget::currentRowChanged, this, [this] { ZetKnoppen(); });

    const int knopX = ibHolding->x() + ibHolding->width() + 10;
    auto knop = [&](const char* tekst, int y) {
        auto* k = new QPushButton(QString::fromLatin1(tekst), p);
        k->setGeometry(knopX, y, 96, 26);
        return k;
    };
    ebHoldingAdd = knop("Toevoegen", 224);
    ebHoldingDel = knop("Verwijderen", 256);
    ebModifyHolding = knop("Bewerken", 288);
    connect(ebHoldingAdd, &QPushButton::clicked, this, [this] { ebHoldingAddClick(); });
    connect(ebHoldingDel, &QPushButton::clicked, this, [this] { ebHoldingDelClick(); });
    connect(ebModifyHolding, &QPushButton::clicked, this, [this] { ebModifyHoldingClick(); });
    sbUp = new QToolButton(p);
    sbUp->setArrowType(Qt::UpArrow);
    sbUp->setGeometry(knopX, 322, 26, 24);
    sbDown = new QToolButton(p);
    sbDown->setArrowType(Qt::DownArrow);
    sbDown->setGeometry(knopX + 30, 322, 26, 24);
    connect(sbUp, &QToolButton::clicked, this, [this] { sbUpClick(true); });
    connect(sbDown, &QToolButton::clicked, this, [this] { sbUpClick(false); });
}

// Stacks the questions on their pages from top to bottom, with a separate running height for each
// page. The table order is thus the screen order, and Vragen[i] belongs to row i of the table.
void TsubFrmFiscEen::BouwVragen()
{
    constexpr int kBoven = 40, kRegel = 16, kTekstX = 30, kKeuzeX = 472;
    std::array<int, 4> y{0, kBoven, kBoven, kBoven};
    std::size_t knop = 0;
    for (std::size_t i = 0; i < Vraagtabel().size(); ++i) {
        const TVraag& v = Vraagtabel()[i];
        QWidget* p = Nb->Pagina(v.Pagina);
        int& hier = y[static_cast<std::size_t>(v.Pagina)];
        // The height is still at its start only for the first question of a page, so the heading
        // is made once; each question then moves it down by at least 34.
        if (hier == kBoven) {
            auto* kop = new TNewLabel("Fiscale eenheid", p);
            kop->SetLabelOpmaak(loSubKop);
            kop->move(8, 10);
        }
        (new TNewLabel(v.Code, p))->move(8, hier);
        auto* tekst = new THlvEtiket(p);
        tekst->SetLines(std::vector<std::string>(v.Regels.begin(), v.Regels.end()));
        // Four lines give 4 * 16 + 4 = 68.
        const int hoogte = static_cast<int>(v.Regels.size()) * kRegel + 4;
        tekst->setGeometry(kTekstX, hier, kKeuzeX - kTekstX - 4, hoogte);
        TPaginaOpbouw o = Opbouw(v.Pagina);
        Vragen[i] = o.KeuzeOp(JN(v.JaNee), {"Ja", "Nee"}, kKeuzeX, hier - 3);
        Vragen[i]->setObjectName(QString::fromLatin1(v.Code));
        // A one-line text is 20 high, less than the room kept for the choice beside it, hence the
        // minimum of 24.
        int blok = std::max(hoogte, 24);
        if (v.TekstNummer > 0) {
            // The explanation button stands under the choice.
            THlvSpecBitBtn* b = o.SpecKnop(kKeuzeX);
            b->setGeometry(kKeuzeX + 8, hier + 22, 110, 24);
            Knoppen[knop++] = b;
            SpecKnop(v.Pagina, b, tekst, 0, v.TekstNummer);
            // The button ends at hier + 46, so the block must be at least 48 or the next question
            // could run into it. The shortest questions that have a button now count three lines,
            // which is 52 already.
            blok = std::max(blok, 48);
        }
        // On page 1 the questions 2a to 2e have 2, 1, 2, 4 and 4 lines, so they start at 40, 86,
        // 120, 166 and 244.
        hier += blok + 10;
    }
}

// The base goes first, because the records must exist before their level can be changed.
void TsubFrmFiscEen::BouwTocRecs()
{
    TTabelPaginaForm::BouwTocRecs();
    // The question pages stand one level below "Fiscale eenheid".
    for (int i = 2; i < Toc().Count(); ++i)
        Toc().GetTocRec(i)->Niveau = 3;
}

// Only page 0 has work here; the answers of the question pages are tied to their choices in
// BouwVragen.
void TsubFrmFiscEen::VoorKoppelen()
{
    if (PaginaNr != 0)
        return;
    VulDochterLijst();
    THlvWinstData* winst = WinstDataVanHoofdForm();
    TLWinstSlave* moeder = winst && winst->IsFiscaleEenheid() ? winst->GetSlave(0) : nullptr;
    // Stands in for the parent's fields while there is no fiscal unity, so that both cells are
    // still bound to an existing string. It is emptied each time, so that nothing left in it shows
    // up as a name or number.
    leeg_.clear();
    KoppelTekst(0, 0, kgMoederNaam, moeder ? &moeder->Bedrijfsnaam : &leeg_, 255);
    KoppelTekst(0, 0, kgMoederFiscNr, moeder ? &moeder->FiscNum : &leeg_, 255);
    for (QWidget* w : std::initializer_list<QWidget*>{cbIsFiscaleEenheid, cbManualFE, ibHolding, ebHoldingAdd,
                                                     ebHoldingDel, ebModifyHolding})
        KoppelControl(w);
}

// Page 0: the boxes, the parent's cells and the list of subsidiaries, one line per member package 1 and up.
void TsubFrmFiscEen::VulDochterLijst()
{
    TAangifteData& a = Aangifte();
    THlvWinstData* winst = WinstDataVanHoofdForm();
    const bool fe = IsJ(a.JaNee[87]);
    // The two boxes are opposites: the unity can be switched on only while it is off, and manual
    // entry can be chosen only while it is on.
    cbIsFiscaleEenheid->SetEnabled(!fe);
    cbManualFE->SetEnabled(fe);
    cbIsFiscaleEenheid->setChecked(fe);
    cbManualFE->setChecked(winst && winst->ManualFiscaleEenheid == "j");

    // clear() drops the current row, so its number is kept and set again if the shorter or longer
    // list still has it. It is the row number that is restored, not the company: after an
    // addition, a deletion or a move the caller picks the row itself.
    const int gekozen = ibHolding->currentRow();
    ibHolding->clear();
    if (winst)
        for (const std::string& regel : DochterRegels(*winst))
            ibHolding->addItem(NaarQString(regel));
    if (gekozen >= 0 && gekozen < ibHolding->count())
        ibHolding->setCurrentRow(gekozen);
}

// Sets the list and its buttons from the stored state and the current row. Handlers call it after
// each refill, since ebModifyHoldingClick and others look at the enabled state of their button
// before they act.
void TsubFrmFiscEen::ZetKnoppen()
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    const bool fe = AangifteAangemaakt() && IsJ(Aangifte().JaNee[87]);
    const int rij = ibHolding->currentRow();
    const bool gekozen = fe && ibHolding->count() > 0 && rij >= 0;
    ibHolding->setEnabled(fe);
    ebHoldingAdd->setEnabled(fe);
    ebHoldingDel->setEnabled(gekozen);
    ebModifyHolding->setEnabled(gekozen);
    // With true as second argument MoveSlave is only asked whether the move is possible; sbUpClick
    // passes false to carry it out. It gets the list row itself, whereas DeleteSlave gets the row
    // plus one. Because gekozen is tested first, row -1 is not passed on.
    sbUp->setEnabled(gekozen && winst && winst->MoveSlave(true, true, rij));
    sbDown->setEnabled(gekozen && winst && winst->MoveSlave(false, true, rij));
}

void TsubFrmFiscEen::UpdateTekst()
{
    TTabelPaginaForm::UpdateTekst();
    if (!GeldigePagina()) {
        DebugMelding("Foute UpdateTekst bij VastGeg");
        return;
    }
    if (!AangifteAangemaakt())
        return;
    if (PaginaNr == 0) {
        ZetKnoppen();
        const bool fe = IsJ(Aangifte().JaNee[87]);
        // The parent's name can be typed only while the unity is on, when VoorKoppelen has a
        // parent to bind the cell to.
        kgMoederNaam->Kolom(0).SetReadonly(!fe);
        kgMoederNaam->setEnabled(fe);
        return;
    }
    // One answer, JaNee[100], governs the explanation buttons of the three question pages
    // together, not just those of the page shown.
    const bool basis = IsJ(Aangifte().JaNee[100]);
    for (THlvSpecBitBtn* knop : Knoppen)
        knop->setEnabled(basis);
}

void TsubFrmFiscEen::CalcPagina()
{
    TTabelPaginaForm::CalcPagina();
    if (!GeldigePagina())
        DebugMelding("Foute CalcPagina bij Opgaaf");
}

// Page 0 does not need a fiscal unity, since that is where it is switched on. The question pages
// look at the profit data and not at JaNee[87], so they stay closed when there is no profit data.
bool TsubFrmFiscEen::PaginaGeldig(int index)
{
    if (!TTabelPaginaForm::PaginaGeldig(index))
        return false;
    if (index == 0)
        return true;
    THlvWinstData* winst = WinstDataVanHoofdForm();
    return winst && winst->IsFiscaleEenheid();
}

void TsubFrmFiscEen::VernieuwValuta()
{
    if (TAangifteHoofdDiensten* diensten = AangifteHoofdDiensten(); diensten && GeldigePagina())
        diensten->PlaatsValuta(Nb->Pagina(PaginaNr));
}

// Switching the fiscal unity on. Switching off is done through the main window's settings menu, so a ticked
// box stays ticked here.
void TsubFrmFiscEen::cbIsFiscaleEenheidClick()
{
    // A click during the work of one of the two box handlers is ignored, and so is one without a
    // return.
    if (bezig_ || !AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    // The click has already taken the tick away, so it is put back before the box is disabled.
    if (IsJ(a.JaNee[87])) {
        cbIsFiscaleEenheid->setChecked(true);
        cbIsFiscaleEenheid->SetEnabled(false);
        return;
    }
    if (!cbIsFiscaleEenheid->isChecked())
        return;
    // After a refusal the box must again agree with JaNee[87], which has not been touched yet.
    if (!Bevestigd(kVraagAan)) {
        cbIsFiscaleEenheid->setChecked(false);
        return;
    }
    // Runs VernieuwValuta on leaving the handler, also when an error passes. Locals are destroyed
    // in reverse order, so as the first one declared it comes last, after the wait cursor has gone
    // and bezig_ is false again.
    struct TEinde {
        TsubFrmFiscEen* form;
        ~TEinde() { form->VernieuwValuta(); }
    } einde{this};
    TBezig bezig(bezig_);
    TWachtCursor wacht;
    // JaNee[87] is not "j" yet, so this keeps the list and its buttons disabled during the change.
    ZetKnoppen();
    if (THlvWinstData* winst = WinstDataVanHoofdForm()) {
        // Clearing comes first: the user has just agreed that figures entered earlier are removed.
        // The parent's name and number are written after it, so that they are not cleared along
        // with the rest.
        winst->ClearData();
        winst->SetFiscaleEenheid(true);
        winst->InitConsolidation();
        // The parent is the company of this return: its name and fiscal number are the return's own
        // (Strings 1 and 4), filled together.
        if (TLWinstSlave* moeder = winst->GetSlave(0)) {
            moeder->Bedrijfsnaam = a.Strings[1];
            moeder->FiscNum = a.Strings[4];
        }
    }
    // Set only after the profit data has been switched over: if an error passes before this, the
    // return does not claim a fiscal unity. The ZetKnoppen that follows reads this answer and now
    // enables the list and "Toevoegen".
    a.JaNee[87] = "j";
    ZetKnoppen();
    Gewijzigd = true;
    HerInit(false);
}

void TsubFrmFiscEen::cbManualFEClick()
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    if (bezig_ || !winst)
        return;
    const bool handmatig = winst->ManualFiscaleEenheid == "j";
    // The box already shows what is stored, so there is nothing to ask or change.
    if (cbManualFE->isChecked() == handmatig)
        return;
    // handmatig is the state being left, so the question describes the other one; after a refusal
    // the box goes back to the stored state.
    if (!Bevestigd(handmatig ? kVraagStandaard : kVraagHandmatig)) {
        cbManualFE->setChecked(handmatig);
        return;
    }
    struct TEinde {
        TsubFrmFiscEen* form;
        ~TEinde() { form->VernieuwValuta(); }
    } einde{this};
    TBezig bezig(bezig_);
    winst->ManualFiscaleEenheid = cbManualFE->isChecked() ? "j" : "n";
    WinstGewijzigd();
    // Recalculated twice: first with the new setting, then again after the row cache and the
    // consolidation have been renewed, so that the final figures rest on those.
    Herbereken();
    winst->UpdateRowCache();
    winst->InitConsolidation();
    Herbereken();
    Gewijzigd = true;
    // Must be the same text as the first entry of kToc, which leads to page 0.
    GaNaarTocTekst("Fiscale eenheid");
}

void TsubFrmFiscEen::ebHoldingAddClick()
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    if (!winst || !ebHoldingAdd->isEnabled())
        return;
    Gewijzigd = true;
    // The new member's number is one above its row: the second subsidiary gets index 2 and stands
    // in row 1.
    const int index = winst->AddSlave();
    // The list and the buttons must be up to date before the dialog is opened, because
    // ebModifyHoldingClick takes the member from the current row and does nothing while "Bewerken"
    // is disabled.
    VulDochterLijst();
    ibHolding->setCurrentRow(index - 1);
    ZetKnoppen();
    ebModifyHoldingClick();
    // Filled a second time because the dialog may have changed the texts from which the line is
    // made. The new member was added before the dialog opened and is not taken out here
    // afterwards.
    VulDochterLijst();
    ibHolding->setCurrentRow(index - 1);
    ZetKnoppen();
}

void TsubFrmFiscEen::ebHoldingDelClick()
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    const int rij = ibHolding->currentRow();
    if (!winst || rij < 0 || !ebHoldingDel->isEnabled())
        return;
    if (!Bevestigd("Verwijderen data van " + VanQString(ibHolding->item(rij)->text())))
        return;
    // Row 0 is member 1, as the parent has no line; the parent can therefore not be deleted from
    // this list.
    winst->DeleteSlave(rij + 1);
    Gewijzigd = true;
    // The consolidation is set up again without the deleted member before the list is rebuilt and
    // the figures are recalculated.
    winst->ActivateMaster();
    winst->UpdateConsolidationStatus();
    winst->InitConsolidation();
    winst->MatchAll(false);
    // Selects the line above the deleted one: after row 2 that is row 1. After row 0 it stays 0,
    // the line that moved up, and when the list has become empty the check below turns it into -1.
    const int nieuw = std::max(rij - 1, 0);
    VulDochterLijst();
    ibHolding->setCurrentRow(nieuw < ibHolding->count() ? nieuw : -1);
    ZetKnoppen();
    Herbereken();
    VernieuwValuta();
}

void TsubFrmFiscEen::sbUpClick(bool omhoog)
{
    THlvWinstData* winst = WinstDataVanHoofdForm();
    const int rij = ibHolding->currentRow();
    // When MoveSlave returns false the list and the selection stay as they are.
    if (!winst || rij < 0 || !winst->MoveSlave(omhoog, false, rij))
        return;
    // The lines are built again, so that their numbers follow the new order.
    const int buur = omhoog ? rij - 1 : rij + 1;
    VulDochterLijst();
    // VulDochterLijst restores the old row number, where the neighbour now stands. The selection
    // has to follow the moved member, so that clicking the arrow again moves the same one further.
    ibHolding->setCurrentRow(buur);
    ZetKnoppen();
}

void TsubFrmFiscEen::ebModifyHoldingClick()
{
    const int rij = ibHolding->currentRow();
    // Also reached by a double click and from ebHoldingAddClick, so the state of the button is
    // tested here and not left to the button itself.
    if (!ebModifyHolding->isEnabled() || rij < 0 || !HoofdForm)
        return;
    int index = rij + 1;
    // The dialog gets the address of a local variable, so it must have finished with it by the
    // time ModaleDialoog returns.
    HoofdForm->ModaleDialoog([](QWidget* eigenaar) -> THlvDlgForm* { return new TFE_NAWDlg(eigenaar); }, &index);
}

THlvSubForm* MaakFiscaleEenheidForm(QWidget* ouder) { return new TsubFrmFiscEen(ouder); }

} // namespace halvorin
