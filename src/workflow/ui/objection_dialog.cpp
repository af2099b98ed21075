/*
 * Builds and runs the dialog that follows a tax dispute over four tab pages, one per stage, with
 * the stage records held in Stadia.Bewerkt. BouwPagina makes the same set of controls for each
 * page from a text table, and InitVarList binds only the page shown to its record. Loading goes
 * through SetAanslagID or SetAangifteID, which fill Stadia, choose HuidigStadium and end in
 * ToonStadium. Handlers change the records and then call Ververs, after which UpdateTekst sets
 * captions and enables controls by the rules of Stadia. The notes are the exception: they are
 * copied by hand between memos and records. Closing the dialog saves, and the caller's block
 * carries the result back.
 */
#include "workflow/ui/objection_dialog.h"

#include "workflow/ui/actions_dialog.h"
#include "workflow/ui/assessment_chooser.h"
#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/interest_controls.h"

#include "database/assessments.h"
#include "database/data_module.h"
#include "database/document_files.h"
#include "database/lookups.h"
#include "database/users.h"
#include "forms/column_grid_builder.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/code_tables.h"
#include "workflow/eka_orders.h"
#include "workflow/objection_documents.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace halvorin {

namespace {

// The texts that differ between the four pages.
struct TPaginaTeksten {
    const char* tab;
    const char* achtervoegsel;  // of the control names
    const char* dagtekening;
    const char* gaanIn;
    // The objection page has four choices and the later stages three; only the first can be
    // skipped. Elsewhere a stage counts as entered when the first letter of its BezwaarStatus is a
    // lower-case j.
    std::vector<std::string> gaanInItems;
    const char* deadline;
    const char* proForma;
    const char* ingediend;
    const char* groep;
    const char* datumUitspraak;
    std::vector<std::string> uitspraken;
};

// The position in this array is the page index used throughout: 0 bezwaar, 1 beroep, 2 hoger
// beroep, 3 cassatie. The order has to agree with IndexVanCode and with the records in
// Stadia.Bewerkt.
const std::array<TPaginaTeksten, 4>& PaginaTeksten()
{
    // Built once, on the first call. The \xF3 escapes are single-byte Latin-1 letters; a hex
    // escape takes in every hex digit that follows it, so a text with a letter from a to f
    // directly after one has to be split into two literals. The ampersands mark the shortcut
    // letters.
    static const std::array<TPaginaTeksten, 4> teksten = {{
        {"Bezwaar", "Bezw", "Dagtekening aanslag", "In bezwaar gaan", {"Nee", "Ja", "Overslaan", "Ingetrokken"},
         "Bezwaarschrift indienen v\xF3\xF3r", "Pro-forma in bezwaar op", "Bezwaarschrift ingediend op",
         "Uitspraak op bezwaar", "Dagtekening uitspraak",
         {"(in beraad over uitspraak)", "Bezwaar &toegewezen", "Bezwaar &afgewezen, geen verdere aktie",
          "&In beroep"}},
        {"Beroep", "Berp", "Dagtekening UOB of aanslag ", "In beroep gaan", {"Nee", "Ja", "Ingetrokken"},
         "Beroepschrift indienen v\xF3\xF3r", "Pro-forma in beroep op ", "Beroepschrift ingediend op",
         "Uitspraak op beroep", "Datum uitspraak",
         {"(in beraad over uitspraak)", "Beroep &toegewezen", "Beroep &afgewezen, geen verdere aktie",
          "&In hoger beroep", "&In cassatie (sprongcassatie)"}},
        {"Hoger beroep", "HgBerp", "Datum uitspraak op beroep", "In hoger beroep gaan", {"Nee", "Ja", "Ingetrokken"},
         "Hoger-beroepschrift indienen v\xF3\xF3r", "Pro-forma hoger beroep ingesteld op",
         "Hoger-beroepsschrift  ingediend op", "Uitspraak in hoger beroep", "Datum uitspraak ",
         {"(in beraad over uitspraak)", "Hoger beroep &toegewezen", "Hoger beroep &afgewezen, geen verdere aktie",
          "&In cassatie"}},
        {"Cassatie", "Cass", "Datum uitspraak hof", "In cassatie gaan", {"Nee", "Ja", "Ingetrokken"},
         "Cassatie aantekenen v\xF3\xF3r", "Pro-forma in cassatie op ", "In cassatie gegaan op",
         "Uitspraak in cassatie", "Datum uitspraak cassatie",
         {"(in beraad over uitspraak)", "Cassatie &toegewezen", "Cassatie &afgewezen"}},
    }};
    return teksten;
}

// Makes the object name of a control unique across the pages by adding the page's suffix:
// Naam("kgIn", 2) gives "kgInHgBerp". The index is not checked and must be 0 to 3.
std::string Naam(const char* basis, int i)
{
    return std::string(basis) + PaginaTeksten()[static_cast<std::size_t>(i)].achtervoegsel;
}

TNewLabel* NaamLabel(QWidget* ouder, const std::string& naam, const std::string& tekst = {})
{
    auto* l = new TNewLabel(tekst, ouder);
    l->setObjectName(QString::fromStdString(naam));
    return l;
}

THlvBitBtn* Knop(QWidget* ouder, const std::string& naam, const char* tekst, const char* hint = nullptr)
{
    auto* b = new THlvBitBtn(ouder);
    b->setObjectName(QString::fromStdString(naam));
    b->SetCaption(tekst);
    b->Loaded();
    if (hint)
        b->setToolTip(NaarQString(hint));
    return b;
}

// A grid of one date column without a heading text. The number of rows is one for a single date
// and two for kgIn, which holds the pro-forma and the filing date.
TKolomGrid* DatumCel(QWidget* ouder, const std::string& naam, int rijen = 1)
{
    return MaakKolomGrid(ouder, naam.c_str(), {{valDatumEE, "", 0, false, 0}}, rijen, rijen, false);
}

THlvRadioGroup* Groep(QWidget* ouder, const std::string& naam, const std::vector<std::string>& items,
                      TArrangement schikking)
{
    auto* groep = new THlvRadioGroup(ouder);
    groep->setObjectName(QString::fromStdString(naam));
    groep->SetOldHorzSizingMethod(false);
    groep->SetArrangement(schikking);
    groep->SetItems(items);
    groep->ArrangeButtons(true);
    // The size left by arranging the buttons becomes the minimum, so that the page layout cannot
    // squeeze the choices below it.
    groep->setMinimumSize(groep->size());
    return groep;
}

// The memo takes its text as a typed value, so the string is wrapped in a record marked valTekst
// first.
void ZetMemo(THlvMemo* memo, const std::string& tekst)
{
    TTypeRec waarde;
    waarde.Soort = valTekst;
    waarde.Tekst = tekst;
    memo->ZetWaarde(waarde);
}

// An empty status gives '\0', which is unequal to every letter tested for, so callers need no
// separate check for a stage without an answer.
char Letter(const THlvBezwaarRec& r)
{
    return r.BezwaarStatus.empty() ? '\0' : r.BezwaarStatus[0];
}

// Turns a stage code into a page index: 70 gives 1, 80 gives 2, 90 gives 3. Everything else, 60
// included, gives 0, so an unknown code shows the objection page.
int IndexVanCode(std::int32_t code)
{
    return code == 70 ? 1 : code == 80 ? 2 : code == 90 ? 3 : 0;
}

// "Voeg toe" and "Zet terug" count as a change of the stage only when they changed it.
void Actie(const std::function<bool()>& doe)
{
    // The flag is only raised here, never cleared: an action that changed nothing leaves an
    // earlier change standing.
    if (doe())
        Gewijzigd = true;
}

} // namespace

TdlgInBezwaar::TdlgInBezwaar(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgInBezwaar"));
    setWindowTitle(QStringLiteral("Bezwaar en beroep"));
    Stadia.AangifteInfoRec = THlvAangifteInfoRec{};

    auto* hoofd = new QVBoxLayout(this);
    auto* kop = new QHBoxLayout;
    LClient = Label(this, "LClient");
    LClient->SetLabelOpmaak(loSubKop);
    LAangifte = Label(this, "LAangifte");
    LAangifte->SetLabelOpmaak(loSubKop);
    kop->addWidget(LClient);
    kop->addStretch(1);
    kop->addWidget(LAangifte);
    hoofd->addLayout(kop);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The pages are added in index order, because the tab position is used directly as the index
    // into Paginas and Stadia.Bewerkt.
    for (int i = 0; i < 4; ++i)
        BouwPagina(i);
    hoofd->addWidget(PageControl, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    bbOK = VoegKnopToe(this, knoppen, "bbOK", "OK");
    bbHelp = VoegKnopToe(this, knoppen, "bbHelp", "&Help");
    bbOK->setDefault(true);
    hoofd->addLayout(knoppen);

    // Connected after the pages are built, since adding the first tab already makes it current and
    // would emit this signal. The handlers run inside VangUitzondering because Qt does not support
    // exceptions that leave a slot.
    connect(PageControl, &QTabWidget::currentChanged, this,
            [this](int index) { VangUitzondering([this, index] { PaginaGewisseld(index); }); });
    connect(bbOK, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbOKClick(); }); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        SetHelpContext();
        ToonHelp();
    });
}

// Fills Paginas[i] and adds the page as a tab. The record holds plain pointers; the widgets are
// owned by their Qt parents. In the grid column 0 holds the labels, 1 the values, 2 the buttons,
// and 3 takes the spare width. Each row's last widget advances rij, so a new row must keep its
// rij++ on the last call.
void TdlgInBezwaar::BouwPagina(int i)
{
    const TPaginaTeksten& t = PaginaTeksten()[static_cast<std::size_t>(i)];
    TStadiumPagina& p = Paginas[static_cast<std::size_t>(i)];
    p.Pagina = new QWidget(PageControl);
    p.Pagina->setObjectName(QString::fromStdString(Naam("ts", i)));
    auto* rooster = new QGridLayout(p.Pagina);
    int rij = 0;

    p.LDagtekening = NaamLabel(p.Pagina, Naam("LDagtekening", i), t.dagtekening);
    p.kgDagtekening = DatumCel(p.Pagina, Naam("kgDagtekening", i));
    rooster->addWidget(p.LDagtekening, rij, 0);
    rooster->addWidget(p.kgDagtekening, rij++, 1, Qt::AlignLeft);

    p.LtxtAanslagNr = NaamLabel(p.Pagina, Naam("LtxtAanslagNr", i), "Aanslagnummer");
    p.LAanslagNr = NaamLabel(p.Pagina, Naam("LAanslagNr", i), kGeenAanslagGekozen);
    p.LAanslagNr->SetLabelOpmaak(loSubKop);
    p.LAanslagNr->setCursor(Qt::PointingHandCursor);
    p.btnAanslagNr = Knop(p.Pagina, Naam("btnAanslagNr", i), "Kies", "Kies aanslag uit lijst of maak nieuwe aanslag");
    rooster->addWidget(p.LtxtAanslagNr, rij, 0);
    rooster->addWidget(p.LAanslagNr, rij, 1);
    rooster->addWidget(p.btnAanslagNr, rij++, 2);

    p.LGaanIn = NaamLabel(p.Pagina, Naam("LGaanIn", i), t.gaanIn);
    p.ErgGaanIn = Groep(p.Pagina, Naam("ErgGaanIn", i), t.gaanInItems, baHorizontal);
    rooster->addWidget(p.LGaanIn, rij, 0);
    rooster->addWidget(p.ErgGaanIn, rij++, 1, 1, 3, Qt::AlignLeft);

    p.LDeadline = NaamLabel(p.Pagina, Naam("LDeadline", i), t.deadline);
    p.kgDeadline = DatumCel(p.Pagina, Naam("kgDeadline", i));
    rooster->addWidget(p.LDeadline, rij, 0);
    rooster->addWidget(p.kgDeadline, rij++, 1, Qt::AlignLeft);

    p.LtxtMedewrk = NaamLabel(p.Pagina, Naam("LtxtMedewrk", i), "Verantwoordelijke medewerker");
    p.LMedewrk = NaamLabel(p.Pagina, Naam("LMedewrk", i));
    p.LMedewrk->SetLabelOpmaak(loSubKop);
    p.sbMedewrk = Knop(p.Pagina, Naam("sbMedewrk", i), "Kies");
    rooster->addWidget(p.LtxtMedewrk, rij, 0);
    rooster->addWidget(p.LMedewrk, rij, 1);
    rooster->addWidget(p.sbMedewrk, rij++, 2);

    // The pro-forma and filing dates in one grid, a row each, with their documents beside them.
    p.Lproforma = NaamLabel(p.Pagina, Naam("Lproforma", i), t.proForma);
    p.Lin = NaamLabel(p.Pagina, Naam("Lin", i), t.ingediend);
    p.kgIn = DatumCel(p.Pagina, Naam("kgIn", i), 2);
    // These names follow the values of TBezwaarDocument: the button arrays are indexed both by
    // this counter and by the bd constants, and the click handlers cast the counter back to the
    // enumeration.
    const char* const documentNamen[] = {"ProForma", "Ingediend", "Uitspraak"};
    for (int d = 0; d < 3; ++d) {
        const std::string n = std::string(documentNamen[d]);
        p.btnToon[static_cast<std::size_t>(d)] =
            Knop(p.Pagina, Naam(("btnToon" + n).c_str(), i), "Toon", "In database opgeslagen document openen");
        p.btnVoegToe[static_cast<std::size_t>(d)] = Knop(p.Pagina, Naam(("btnVoegToe" + n).c_str(), i), "Voeg toe",
                                                         "Document toevoegen aan de database");
        p.btnVerwijder[static_cast<std::size_t>(d)] = Knop(p.Pagina, Naam(("btnVerwijder" + n).c_str(), i),
                                                           "Verwijder",
                                                           "In database opgeslagen documen in de prullenbak plaatsen");
    }
    // Lays out the three buttons of one document in a row. It only places existing buttons, so it
    // is called after the loop above has made them. The stretch keeps the visible ones to the left
    // when ToonDocumentKnoppen hides others.
    const auto documentRij = [&](int d) {
        auto* rijKnoppen = new QHBoxLayout;
        rijKnoppen->addWidget(p.btnToon[static_cast<std::size_t>(d)]);
        rijKnoppen->addWidget(p.btnVoegToe[static_cast<std::size_t>(d)]);
        rijKnoppen->addWidget(p.btnVerwijder[static_cast<std::size_t>(d)]);
        rijKnoppen->addStretch(1);
        return rijKnoppen;
    };
    auto* labels = new QVBoxLayout;
    labels->addWidget(p.Lproforma);
    labels->addWidget(p.Lin);
    auto* documenten = new QVBoxLayout;
    documenten->addLayout(documentRij(bdProForma));
    documenten->addLayout(documentRij(bdBezwaarschrift));
    rooster->addLayout(labels, rij, 0);
    rooster->addWidget(p.kgIn, rij, 1, Qt::AlignLeft);
    rooster->addLayout(documenten, rij++, 2, 1, 2);

    p.LUitsprVoor = NaamLabel(p.Pagina, Naam("LUitsprVoor", i), "Uitspraak verwacht v\xF3\xF3r");
    p.kgUitsprVoor = DatumCel(p.Pagina, Naam("kgUitsprVoor", i));
    rooster->addWidget(p.LUitsprVoor, rij, 0);
    rooster->addWidget(p.kgUitsprVoor, rij++, 1, Qt::AlignLeft);

    p.gbUitspraak = new QGroupBox(NaarQString(t.groep), p.Pagina);
    p.gbUitspraak->setObjectName(QString::fromStdString(Naam("gb", i)));
    auto* groep = new QGridLayout(p.gbUitspraak);
    p.LnrUitspraak = NaamLabel(p.gbUitspraak, Naam("LnrUitspraak", i), "Aanslagnummer");
    p.LUitspraakNr = NaamLabel(p.gbUitspraak, Naam("LUitspraakNr", i), kGeenAanslagGekozen);
    p.LUitspraakNr->SetLabelOpmaak(loSubKop);
    p.LUitspraakNr->setCursor(Qt::PointingHandCursor);
    p.btnKiesUitspraak = Knop(p.gbUitspraak, Naam("btnKiesUitspraak", i), "Kies",
                              "Kies aanslag uit lijst of maak nieuwe aanslag");
    groep->addWidget(p.LnrUitspraak, 0, 0);
    groep->addWidget(p.LUitspraakNr, 0, 1);
    groep->addWidget(p.btnKiesUitspraak, 0, 2);
    p.LdatUitspraak = NaamLabel(p.gbUitspraak, Naam("LdatUitspraak", i), t.datumUitspraak);
    p.kgDatUitspraak = DatumCel(p.gbUitspraak, Naam("kgDatUitspraak", i));
    groep->addWidget(p.LdatUitspraak, 1, 0);
    groep->addWidget(p.kgDatUitspraak, 1, 1, Qt::AlignLeft);
    // The decision's document buttons belong to the group.
    for (THlvBitBtn* b : {p.btnToon[bdUitspraak], p.btnVoegToe[bdUitspraak], p.btnVerwijder[bdUitspraak]})
        b->setParent(p.gbUitspraak);
    groep->addLayout(documentRij(bdUitspraak), 1, 2, 1, 2);
    p.erxUitspraak = Groep(p.gbUitspraak, Naam("erx", i), t.uitspraken, baVertical);
    groep->addWidget(p.erxUitspraak, 2, 0, 1, 4, Qt::AlignLeft);
    groep->setColumnStretch(3, 1);
    rooster->addWidget(p.gbUitspraak, rij++, 0, 1, 4);

    p.LNotitie = NaamLabel(p.Pagina, Naam("LNotitie", i), "Notitie");
    p.mmNotitie = new THlvMemo(p.Pagina);
    p.mmNotitie->setObjectName(QString::fromStdString(Naam("mm", i)));
    // Room for about four lines in the dialog's font plus a fixed margin: with a font height of 16
    // pixels this is 16 * 4 + 12 = 76 pixels.
    p.mmNotitie->setFixedHeight(QFontMetrics(font()).height() * 4 + 12);
    rooster->addWidget(p.LNotitie, rij++, 0);
    rooster->addWidget(p.mmNotitie, rij++, 0, 1, 4);
    rooster->setColumnStretch(3, 1);
    // By now rij is one past the memo's row, so this empty row takes the spare height and the
    // controls stay together at the top.
    rooster->setRowStretch(rij, 1);
    PageControl->addTab(p.Pagina, NaarQString(t.tab));

    // The handlers copy i, and below also d, by value: they run long after this function has
    // returned, when references to its locals would no longer be valid.
    connect(p.btnAanslagNr, &QPushButton::clicked, this,
            [this, i] { VangUitzondering([this, i] { btnAanslagNrClick(i); }); });
    connect(p.btnKiesUitspraak, &QPushButton::clicked, this,
            [this, i] { VangUitzondering([this, i] { btnKiesUitspraakClick(i); }); });
    connect(p.sbMedewrk, &QPushButton::clicked, this,
            [this, i] { VangUitzondering([this, i] { sbMedewrkClick(i); }); });
    for (int d = 0; d < 3; ++d) {
        const auto k = static_cast<std::size_t>(d);
        connect(p.btnToon[k], &QPushButton::clicked, this,
                [this, i, d] { VangUitzondering([this, i, d] { btnToonClick(i, d); }); });
        connect(p.btnVoegToe[k], &QPushButton::clicked, this,
                [this, i, d] { VangUitzondering([this, i, d] { btnVoegToeClick(i, d); }); });
        connect(p.btnVerwijder[k], &QPushButton::clicked, this,
                [this, i, d] { VangUitzondering([this, i, d] { btnVerwijderClick(i, d); }); });
    }
    // The labels are no buttons and offer a callback instead of a signal. The flag tells the
    // shared handler which of the two assessments was clicked: false the disputed one, true the
    // decision.
    p.LAanslagNr->OnClick = [this, i] { VangUitzondering([this, i] { LAanslagNrClick(i, false); }); };
    p.LUitspraakNr->OnClick = [this, i] { VangUitzondering([this, i] { LAanslagNrClick(i, true); }); };
}

// Starts a run of the dialog. It sets aside the program-wide Gewijzigd flag, which closeEvent puts
// back, so the dialog can track its own changes. An assessment in the block takes precedence over
// a return; with neither, nothing is loaded and closing saves nothing.
void TdlgInBezwaar::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    bewaardGewijzigd_ = Gewijzigd;
    Gewijzigd = false;
    gestart_ = true;
    // Without a parameter blok_ points to the dialog's own empty block, so that the handlers that
    // write the result back never meet a null pointer.
    blok_ = parameter ? static_cast<TBezwaarBlok*>(parameter) : &leeg_;
    if (blok_->AanslagID != 0)
        SetAanslagID(blok_->AanslagID);
    else if (blok_->AangifteID != 0)
        SetAangifteID(blok_->AangifteID);
}

int TdlgInBezwaar::HuidigeIndex() const
{
    return IndexVanCode(HuidigStadium);
}

// Loads a return with its four stages and shows the furthest stage entered. ID 0 and the return
// already loaded are ignored, so a repeated call does not read over edits in progress.
void TdlgInBezwaar::SetAangifteID(std::int32_t id)
{
    if (id == 0 || id == Stadia.AangifteInfoRec.ID)
        return;
    // Another return is still loaded: its notes and stages are stored first, because the reading
    // below replaces them.
    if (Stadia.AangifteInfoRec.ID != 0) {
        NotitiesNaarStadia();
        Stadia.Opslaan(DatumNaarTekst(HoofdFormNu()));
    }
    // While Klaar is false PaginaGewisseld does nothing, so a page change cannot work on
    // half-loaded stages.
    Stadia.Klaar = false;
    THlvAangifteInfoRec info;
    if (!GetAangifteInfo(id, info))
        throw std::runtime_error("TdlgInBezwaar.SetAangifteID ID=" + std::to_string(id) + " niet gevonden");
    Stadia.AangifteInfoRec = info;
    Stadia.LeesStadia(id);
    for (int i = 0; i < 4; ++i) {
        THlvBezwaarRec& r = Stadia.Bewerkt[static_cast<std::size_t>(i)];
        Stadia.KiesAanslag(r.AanslagID, i);
        Stadia.KiesUitspraak(r.AanslagUitsprID, i);
        TStadiumPagina& p = Paginas[static_cast<std::size_t>(i)];
        p.LMedewrk->SetCaption(GetGebruikerNaam(r.GebruikerID));
        // InitVarList couples the memo without a variable, so the note is put in by hand here and
        // fetched back by NotitiesNaarStadia.
        ZetMemo(p.mmNotitie, r.Notitie);
    }
    const auto& middelen = BelastingMiddelTabel();
    // A tax kind outside the table gives an empty abbreviation instead of reading past the end;
    // the heading then shows just the year.
    const std::string afkorting = info.BelastingMiddel >= 0 && static_cast<std::size_t>(info.BelastingMiddel) <
                                                                    middelen.size()
                                      ? middelen[static_cast<std::size_t>(info.BelastingMiddel)].Afkorting
                                      : std::string();
    LAangifte->SetCaption(afkorting + " " + std::to_string(info.Jaar));
    LClient->SetCaption(GetKlantNaam(info.KlantID));
    Stadia.KopieerStadia();
    // When SetAanslagID is the caller it still has links to add, and it sets Klaar itself once
    // they are in place.
    if (!Laden)
        Stadia.Klaar = true;
    // The search runs from the last stage back, so the furthest one wins: with "Ja" in both beroep
    // (1) and hoger beroep (2), index 2 is met first and that page opens. Index 0 needs no test
    // because 60 already stands for it.
    HuidigStadium = 60;
    for (int i = 3; i >= 1; --i)
        if (Letter(Stadia.Bewerkt[static_cast<std::size_t>(i)]) == 'j') {
            HuidigStadium = StadiumCode(i);
            break;
        }
    ToonStadium();
}

// Shows the stage in which an assessment plays a part. If the loaded stages already mention it,
// only the page changes; otherwise its return is loaded and the assessment may be linked to the
// objection. An ID that cannot be read is ignored.
void TdlgInBezwaar::SetAanslagID(std::int32_t id)
{
    if (Stadia.Klaar) {
        // The last stage is tried first because one assessment can occur twice: as the decision
        // that ends one stage and as the subject of the next. If number 12 closes stage 0 and is
        // disputed in stage 1, stage 1 is shown, provided both have "Ja".
        for (int i = 3; i >= 0; --i) {
            const THlvBezwaarRec& r = Stadia.Bewerkt[static_cast<std::size_t>(i)];
            if (Letter(r) == 'j' && (r.AanslagID == id || r.AanslagUitsprID == id)) {
                GetoondAanslagID = id;
                HuidigStadium = StadiumCode(i);
                ToonStadium();
                return;
            }
        }
    }
    THlvAanslagRec a;
    if (!GetAanslag(id, a))
        return;
    if (a.AanslagCode == "CALC")
        throw std::runtime_error("KalkAanslag in Bezwaar en Beroep??");
    // Stages belong to a return, so an assessment without one must get it first. If that does not
    // succeed, the dialog keeps what it had.
    if (a.AangifteID == 0 && !ZorgVoorAangifteBijAanslag(a))
        return;
    // Remembered so that a failure during loading can put Klaar back as it was before the
    // exception is passed on.
    const bool wasKlaar = Stadia.Klaar;
    Laden = true;
    Stadia.Klaar = false;
    try {
        GetoondAanslagID = id;
        SetAangifteID(a.AangifteID);
        THlvBezwaarRec& bezwaar = Stadia.Bewerkt[0];
        // A decision on objection, code UOB in upper or lower case, is linked as the outcome of
        // the objection, but only if that was entered and has no decision yet. Any other
        // assessment is linked as the disputed one, but only if the objection was not entered and
        // has none. An existing link is therefore never replaced here.
        if (GelijkZonderHoofdletters(a.AanslagCode, "UOB")) {
            if (Letter(bezwaar) == 'j' && bezwaar.AanslagUitsprID == 0)
                Stadia.KiesUitspraak(id, 0);
        } else if (Letter(bezwaar) != 'j' && bezwaar.AanslagID == 0) {
            Stadia.KiesAanslag(id, 0);
        }
        // A stage with "Ja" that disputes the assessment (or ends with it) is shown; else the objection.
        HuidigStadium = 60;
        for (int i = 3; i >= 0; --i) {
            const THlvBezwaarRec& r = Stadia.Bewerkt[static_cast<std::size_t>(i)];
            if (Letter(r) == 'j' && (r.AanslagID == id || r.AanslagUitsprID == id)) {
                HuidigStadium = StadiumCode(i);
                break;
            }
        }
        // These automatic links count as loaded: they are stored only with a later change of the stage.
        Stadia.KopieerStadia();
    } catch (...) {
        // Laden has to be cleared on this path too, otherwise a later SetAangifteID would leave
        // Klaar false.
        Laden = false;
        Stadia.Klaar = wasKlaar;
        throw;
    }
    Laden = false;
    Stadia.Klaar = true;
    ToonStadium();
}

void TdlgInBezwaar::ToonStadium()
{
    const int index = HuidigeIndex();
    if (PageControl->currentIndex() != index) {
        // The tab is changed by the program here, not by the user. Without the blocker the signal
        // would run PaginaGewisseld, which calls VolgendStadium for all stages and refreshes a
        // second time.
        const QSignalBlocker stil(PageControl);
        PageControl->setCurrentIndex(index);
    }
    LaatSchermBij();
    Ververs();
    LaatSchermBij();
}

void TdlgInBezwaar::PaginaGewisseld(int index)
{
    if (!Stadia.Klaar)
        return;
    // The stages are handled in ascending order while HuidigStadium still names the page being
    // left. Only then does it change, because InitVarList uses it to choose the page and record to
    // bind.
    for (int i = 0; i < 4; ++i)
        Stadia.VolgendStadium(i);
    HuidigStadium = StadiumCode(index);
    Ververs();
}

// The common last step after a change to a stage or a switch of page. It does nothing while
// UpdateStatus is 7.
void TdlgInBezwaar::Ververs()
{
    if (UpdateStatus != 7)
        initzelfstandig();
}

// Binds the controls of the current page to the fields of its stage record. The bindings hold
// addresses inside Stadia.Bewerkt, so they have to be made again whenever HuidigStadium changes,
// and the records must stay where they are.
void TdlgInBezwaar::InitVarList()
{
    THlvDlgForm::InitVarList();
    const int i = HuidigeIndex();
    TStadiumPagina& p = Paginas[static_cast<std::size_t>(i)];
    THlvBezwaarRec& r = Stadia.Bewerkt[static_cast<std::size_t>(i)];
    KoppelKolomGrid(0, 0, p.kgDagtekening, &r.Dagtekening);
    KoppelRadioGroup(p.ErgGaanIn, &r.BezwaarStatus);
    KoppelKolomGrid(0, 0, p.kgDeadline, &r.IndienenVoor);
    // The grid coordinates are column and row: both dates share column 0 of kgIn, the pro-forma
    // date in row 0 and the filing date in row 1, matching the order of the labels.
    KoppelKolomGrid(0, 0, p.kgIn, &r.DatumProForma);
    KoppelKolomGrid(0, 1, p.kgIn, &r.DatumIngediend);
    KoppelKolomGrid(0, 0, p.kgUitsprVoor, &r.UitspraakVoor);
    KoppelKolomGrid(0, 0, p.kgDatUitspraak, &r.DatumUitspraak);
    KoppelRadioGroupInteger(p.erxUitspraak, &r.ResultaatCode);
    KoppelControl(p.mmNotitie);
}

// Copies the notes of all four pages, not just the visible one, since a memo on another page may
// have been edited before the switch. It has to run before each save.
void TdlgInBezwaar::NotitiesNaarStadia()
{
    for (int i = 0; i < 4; ++i)
        Stadia.Bewerkt[static_cast<std::size_t>(i)].Notitie = Paginas[static_cast<std::size_t>(i)].mmNotitie->Tekst();
}

void TdlgInBezwaar::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    NotitiesNaarStadia();
    Stadia.PasDatumsAan();
}

void TdlgInBezwaar::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    // The assessment labels are refreshed on all pages; what follows applies only to the page
    // shown, as the others get their turn when they are opened.
    for (int i = 0; i < 4; ++i) {
        TStadiumPagina& p = Paginas[static_cast<std::size_t>(i)];
        p.LAanslagNr->SetCaption(Stadia.AanslagLabel[static_cast<std::size_t>(i)]);
        p.LUitspraakNr->SetCaption(Stadia.UitspraakLabel[static_cast<std::size_t>(i)]);
    }
    const int i = HuidigeIndex();
    TStadiumPagina& p = Paginas[static_cast<std::size_t>(i)];
    const THlvBezwaarRec& r = Stadia.Bewerkt[static_cast<std::size_t>(i)];
    // On the objection page a date can be typed only while no assessment is linked to it:
    // AanslagID locks the first date, AanslagUitsprID the date of the decision.
    if (i == 0) {
        p.kgDagtekening->ZetAlleenLezen(r.AanslagID != 0);
        p.kgDatUitspraak->ZetAlleenLezen(r.AanslagUitsprID != 0);
    }
    // The employee may have come with the dates.
    p.LMedewrk->SetCaption(GetGebruikerNaam(r.GebruikerID));
    // The rules decide from the record which groups of controls are open; the code below only
    // carries that out, group by group.
    const TStadiumGroepen g = BepaalStadiumGroepen(r);
    p.LGaanIn->setEnabled(g.GaanIn);
    p.ErgGaanIn->setEnabled(g.GaanIn);
    for (QWidget* w : std::initializer_list<QWidget*>{p.LDeadline, p.kgDeadline, p.LtxtMedewrk, p.LMedewrk, p.sbMedewrk})
        w->setEnabled(g.Deadline);
    for (QWidget* w : std::initializer_list<QWidget*>{p.Lproforma, p.Lin, p.kgIn, p.LUitsprVoor, p.kgUitsprVoor})
        w->setEnabled(g.Indienen);
    for (int d : {bdProForma, bdBezwaarschrift})
        for (QWidget* w : std::initializer_list<QWidget*>{p.btnToon[static_cast<std::size_t>(d)],
                                                          p.btnVoegToe[static_cast<std::size_t>(d)]})
            w->setEnabled(g.Indienen);
    // Disabling a group box disables everything in it, so the decision's document buttons need no
    // handling of their own. The outcome choices are usable only when both Uitspraak and Resultaat
    // hold.
    p.gbUitspraak->setEnabled(g.Uitspraak);
    p.erxUitspraak->setEnabled(g.Resultaat);
    ToonDocumentKnoppen(i);
}

// Shows or hides each document's buttons according to its document ID. The add button's caption
// and hint are rewritten each time it is shown, since it serves for adding as well as for putting
// back.
void TdlgInBezwaar::ToonDocumentKnoppen(int i)
{
    TStadiumPagina& p = Paginas[static_cast<std::size_t>(i)];
    THlvBezwaarRec& r = Stadia.Bewerkt[static_cast<std::size_t>(i)];
    for (int d = 0; d < 3; ++d) {
        const auto k = static_cast<std::size_t>(d);
        const TDocumentKnoppen knoppen = BepaalDocumentKnoppen(BezwaarDocumentID(r, static_cast<TBezwaarDocument>(d)));
        p.btnToon[k]->setVisible(knoppen.Toon);
        p.btnVerwijder[k]->setVisible(knoppen.Verwijder);
        p.btnVoegToe[k]->setVisible(knoppen.Toevoegen);
        if (knoppen.Toevoegen) {
            p.btnVoegToe[k]->SetCaption(knoppen.ToevoegenTekst);
            p.btnVoegToe[k]->setToolTip(NaarQString(knoppen.ToevoegenHint));
        }
    }
}

void TdlgInBezwaar::SetHelpContext()
{
    HelpContextString = "Bezwaar_en_Beroep";
}

// Offers the assessments of the loaded return. The argument is written only after OK, so a
// cancelled choice leaves the caller's value alone.
bool TdlgInBezwaar::KiesUitLijst(std::int32_t& aanslagID)
{
    TdlgKiesAanslag* kiezer = nullptr;
    TKiesAanslagParameter blok;
    blok.Aangifte = Stadia.AangifteInfoRec;
    if (DoeModaleDialoog(kiezer, &blok) != mrOk)
        return false;
    aanslagID = blok.GekozenAanslagID;
    return true;
}

void TdlgInBezwaar::btnAanslagNrClick(int i)
{
    std::int32_t id = 0;
    // Only a cancelled chooser stops here; OK without a chosen assessment passes on ID 0.
    if (!KiesUitLijst(id))
        return;
    Stadia.KiesAanslag(id, i);
    Ververs();
}

void TdlgInBezwaar::btnKiesUitspraakClick(int i)
{
    std::int32_t id = 0;
    if (!KiesUitLijst(id))
        return;
    Stadia.KiesUitspraak(id, i);
    Ververs();
}

void TdlgInBezwaar::sbMedewrkClick(int i)
{
    const TKiesMedewerker& kies = KiesMedewerkerIngang();
    THlvBezwaarRec& r = Stadia.Bewerkt[static_cast<std::size_t>(i)];
    // The chooser works on a copy, so breaking it off leaves the record untouched. The entry point
    // can also be empty, in which case the button does nothing.
    std::int32_t gebruiker = r.GebruikerID;
    if (!kies || !kies(this, gebruiker))
        return;
    r.GebruikerID = gebruiker;
    Stadia.StandaardGebruiker = gebruiker;
    Paginas[static_cast<std::size_t>(i)].LMedewrk->SetCaption(GetGebruikerNaam(gebruiker));
    // Set by hand, because the employee is not among the controls bound in InitVarList.
    Gewijzigd = true;
    Ververs();
}

void TdlgInBezwaar::btnToonClick(int i, int document)
{
    ShowDocument(BezwaarDocumentID(Stadia.Bewerkt[static_cast<std::size_t>(i)],
                                   static_cast<TBezwaarDocument>(document)));
    Ververs();
}

void TdlgInBezwaar::btnVoegToeClick(int i, int document)
{
    Actie([&] { return VoegBezwaarDocumentToe(Stadia, i, static_cast<TBezwaarDocument>(document)); });
    Ververs();
}

void TdlgInBezwaar::btnVerwijderClick(int i, int document)
{
    Actie([&] { return VerwijderBezwaarDocument(Stadia, i, static_cast<TBezwaarDocument>(document)); });
    Ververs();
}

// A click on an assessment number closes the dialog and asks the caller to open that assessment.
// The block is filled before the modal result is set, as the caller reads it from there. Without a
// linked assessment the click has no effect.
void TdlgInBezwaar::LAanslagNrClick(int i, bool uitspraak)
{
    const THlvBezwaarRec& r = Stadia.Bewerkt[static_cast<std::size_t>(i)];
    const std::int32_t id = uitspraak ? r.AanslagUitsprID : r.AanslagID;
    if (id == 0)
        return;
    GetoondAanslagID = id;
    blok_->AangifteID = Stadia.AangifteInfoRec.ID;
    blok_->AanslagID = id;
    ZetModalResult(mrNaarAanslag);
}

void TdlgInBezwaar::bbOKClick()
{
    // The field being edited has to be accepted first; if it is not, the dialog stays open.
    if (!VerlaatVeldOk())
        return;
    blok_->AangifteID = Stadia.AangifteInfoRec.ID;
    blok_->AanslagID = GetoondAanslagID;
    ZetModalResult(mrOk);
}

void TdlgInBezwaar::closeEvent(QCloseEvent* gebeurtenis)
{
    // The base class goes first because it may refuse to close; an event that is not accepted then
    // leaves the dialog running and nothing is saved.
    THlvDlgForm::closeEvent(gebeurtenis);
    if (!gebeurtenis->isAccepted() || !gestart_)
        return;
    // Cleared before the save, so that a second close event in the same run neither saves again
    // nor restores the flag twice.
    gestart_ = false;
    // Every close saves; a failed save was rolled back and is shown, and the dialog still closes.
    if (Stadia.AangifteInfoRec.ID != 0)
        VangUitzondering([this] {
            NotitiesNaarStadia();
            Stadia.Opslaan(DatumNaarTekst(HoofdFormNu()));
        });
    // Puts back the flag of the surrounding program from Initialiseer, so changes made inside this
    // dialog do not mark the caller's work as changed.
    Gewijzigd = bewaardGewijzigd_;
}

std::int32_t OpenBezwaarEnBeroep(std::int32_t aanslagID, std::int32_t aangifteID)
{
    // The block takes the return first and the assessment second, the reverse of this function's
    // parameters. It lives until the modal run ends, which the dialog needs because it keeps a
    // pointer to it.
    TBezwaarBlok blok{aangifteID, aanslagID};
    const int resultaat =
        ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgInBezwaar(e); }, &blok);
    // OK also writes an assessment ID into the block, so the modal result has to decide: only
    // mrNaarAanslag means that the user asked to see it.
    return resultaat == mrNaarAanslag ? blok.AanslagID : 0;
}

} // namespace halvorin
