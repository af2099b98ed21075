/*
 * Shows and edits the rows of the shareholder list in two dialogs. Both find their data through
 * HuidigeRij, which follows the list's HuidigeRegel, so that index is the state they share:
 * TSp3Dlg moves it, the persons dialog only reads it. The constructors lay out the controls and
 * collect bindings in koppelingen_; InitVarList runs them against the current row, and UpdateTekst
 * shows or hides hints and groups by its contents. After a step the dialog initialises again, so
 * that its fields go over to the other row.
 */
#include "screens/ui/shareholder_dialogs.h"
#include "screens/ui/row_dialog_instance.h"

#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace halvorin {

namespace {

QPointer<TSp3Dlg>& Instantie()
{
    static QPointer<TSp3Dlg> instantie;
    return instantie;
}

TAandeelList* Lijst() { return AangifteAangemaakt() ? Aangifte().Lijsten.AandeelList.get() : nullptr; }

// The current shareholder; a list without rows first gets its empty row.
TAandeelData* HuidigeRij()
{
    TAandeelList* lijst = Lijst();
    if (!lijst)
        return nullptr;
    // Must come before the clamp below, whose upper bound would be -1 without rows. The clamp
    // serves this call alone and does not change HuidigeRegel: an index of 7 in a list of 3 gives
    // row 2.
    if (lijst->Count() == 0)
        lijst->NieuweRegel();
    return &lijst->GetRegel(std::clamp<int>(lijst->HuidigeRegel, 0, lijst->Count() - 1));
}

template <class T>
std::function<T*()> Veld(T TAandeelData::*veld)
{
    // Captures the member, not a row: each call takes the row that is current then, so the same
    // binding serves whichever row is shown. HuidigeRij must give a row here; the InitVarList
    // methods check that before they run the bindings.
    return [veld] { return &(HuidigeRij()->*veld); };
}

TNewLabel* Hint(QWidget* ouder, const std::string& tekst, int x, int y)
{
    auto* label = new TNewLabel(tekst, ouder);
    label->SetFontKleur(RGBKleur(255, 0, 0));
    label->move(x, y + 3);
    label->hide();
    return label;
}

// The buttons "Help" and "Sluiten" at the bottom right of a dialog.
void StandaardKnoppen(THlvDlgForm* dialoog, int breedte, int y)
{
    auto* help = new QPushButton(QStringLiteral("Help"), dialoog);
    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), dialoog);
    help->setGeometry(breedte - 170, y, 75, 25);
    sluiten->setGeometry(breedte - 87, y, 75, 25);
    for (QPushButton* knop : {help, sluiten})
        knop->setFocusPolicy(Qt::NoFocus);
    QObject::connect(help, &QPushButton::clicked, dialoog, [dialoog] { dialoog->ToonHelp(); });
    QObject::connect(sluiten, &QPushButton::clicked, dialoog, [dialoog] { dialoog->close(); });
}

} // namespace

// ---- TSp3Dlg ----

TSp3Dlg::TSp3Dlg(QWidget* eigenaar) : TRegelDlg(eigenaar)
{
    setWindowTitle(QStringLiteral("Specificatie"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* blad = new QWidget(this);
    blad->setGeometry(0, 0, 760, 700);
    // The builder lives only in this constructor; the controls belong to blad and the bindings to
    // the dialog, so both remain.
    TPaginaOpbouw o(blad, koppelingen_, 330);
    o.RijHoogte = 21;
    o.Tekst("Aandeelhouder", true);
    new TNewLabel("Volgnummer:", blad);
    blad->findChildren<TNewLabel*>().back()->move(600, 11);
    lbVolgnummer = new TNewLabel("1", blad);
    lbVolgnummer->move(690, 11);
    o.Tekst("Verplichte velden (OF BSN Dga, OF Adres/woonplaats/land voor lichamen/andere personen) ");
    o.TekstCel("Naam persoon of lichaam", Veld(&TAandeelData::Naam), 30);
    o.Tekst("Indien Directeur groot-aandeelhouder", true);
    kgFiscNr = o.TekstCel("BSN", Veld(&TAandeelData::FiscNumAandeelhouder), 9, 110, valTekst);
    lbBsnFout = Hint(blad, "<BSN fout", kgFiscNr->x() + kgFiscNr->width() + 8, kgFiscNr->y());
    lbNietVanPersoon = Hint(blad, "(niet van persoon) ", kgFiscNr->x() + kgFiscNr->width() + 80, kgFiscNr->y());
    o.Tekst("Anders (bij lichaam of indien BSN niet bekend) ", true);
    // Street, number and addition on one line; postcode and place on the next.
    const auto naast = [&o](TKolomGrid* links, TKolomGrid* cel) {
        // TekstCel has already made a row of its own. With RijHoogte 21 and the street at 200, the
        // number is made at 221 and leaves Y at 242; this puts Y back to 221, and the cell moves
        // up beside the street. Returning the cell lets the next one be placed beside it in turn.
        o.Y -= o.RijHoogte;
        cel->move(links->x() + links->width() + 6, links->y());
        return cel;
    };
    o.WaardeX = 200;
    TKolomGrid* straat = o.TekstCel("Adres/huisnummer/toev.", Veld(&TAandeelData::StraatNaam), 24, 190);
    // TekstCel aligns to the right; this gives the street a fixed left edge, before the cells
    // beside it take their x from it.
    straat->move(200, straat->y());
    TKolomGrid* nummer = naast(straat, o.TekstCel("", Veld(&TAandeelData::HuisNum), 6, 60));
    naast(nummer, o.TekstCel("", Veld(&TAandeelData::ToevNum), 6, 60));
    TKolomGrid* postcode = o.TekstCel("Postcode/Woonplaats", Veld(&TAandeelData::Postcode), 9, 90);
    postcode->move(200, postcode->y());
    naast(postcode, o.TekstCel("", Veld(&TAandeelData::Woonplaats), 24, 190));
    // Back to the column of the other rows, since the amounts and the hints below reckon from
    // WaardeX.
    o.WaardeX = 330;
    TKolomGrid* land = o.TekstCel("Land", Veld(&TAandeelData::Landcode), 3, 110, valTekst);
    auto* landHulp = new TNewLabel("NLD of druk Ctrl+L ", blad);
    landHulp->move(land->x() + land->width() + 8, land->y() + 3);
    lbLandFout = Hint(blad, "Fout landcode", landHulp->x() + 130, land->y());
    o.Tekst("(bijv. bij buitenlandse DGA) ");
    o.Y += 4;
    o.Tekst("Verdeling aandelenkapitaal", true);
    o.Bedrag("Nominale waarde begin boekjaar", Veld(&TAandeelData::NomW_bj), "TAandeelData.NomW_bj");
    o.Tekst("Nominale waarde eind boekjaar van:");
    o.Bedrag("gewone aandelen", Veld(&TAandeelData::NominaleWaarde), "TAandeelData.NominaleWaarde");
    o.Bedrag("preferente aandelen", Veld(&TAandeelData::Pref), "TAandeelData.Pref");
    o.Bedrag("prioriteitsaandelen", Veld(&TAandeelData::Prior), "TAandeelData.Prior");
    o.Tekst("Vul minstens \xE9\xE9n waarde in ", false, 480);
    // The field names take the shareholder's side, the captions that of the company: what the
    // company claims is the shareholder's Schuld, and the interest it receives is BetaaldeRente.
    // The two rows after those mirror in the same way.
    o.Bedrag("Vordering op aandeelhouder", Veld(&TAandeelData::Schuld), "TAandeelData.Schuld");
    o.Bedrag("Van aandeelhouder ontvangen rente", Veld(&TAandeelData::BetaaldeRente), "TAandeelData.BetaaldeRente");
    o.Bedrag("Schuld aan aandeelhouder", Veld(&TAandeelData::Vordering), "TAandeelData.Vordering");
    o.Bedrag("Aan aandeelhouder betaalde rente", Veld(&TAandeelData::OntvangenRente), "TAandeelData.OntvangenRente");
    o.Tekst("Bij AB: Dit boekjaar ter beschikking ");
    TKolomGrid* dividend = o.Bedrag("gesteld dividend (onder div.belasting)", Veld(&TAandeelData::Dividendaandeelhouder),
                                    "TAandeelData.Dividendaandeelhouder");
    lbDividendEuro = Hint(blad, "Dividend DGA in Euro's invullen. ", dividend->x() + dividend->width() + 8,
                          dividend->y());
    o.Keuze("Kreeg informele kapitaalstorting via aandeelhouder?", Veld(&TAandeelData::IsInformeel), {"Ja", "Nee"});
    pbSpecPersonen = new QPushButton(QStringLiteral("Specificeer"), blad);
    // Keuze has moved Y on, so the row itself is at Y - RijHoogte. Its two-item group is 130 wide
    // and ends at 460; the button starts at 470.
    pbSpecPersonen->setGeometry(o.WaardeX + 140, o.Y - o.RijHoogte, 90, 23);
    connect(pbSpecPersonen, &QPushButton::clicked, this, [this] { Specificeer(); });
    o.Keuze("Is sprake van een co\xF6peratie?", Veld(&TAandeelData::IsCooperatie), {"Ja", "Nee"});
    lbCooperatie = Hint(blad, "Percentage kapitaal in verzending = 0% ", o.WaardeX + 140, o.Y - o.RijHoogte);
    o.Y += 4;
    const int toelY = o.Y;
    o.Tekst("Toelichtingen", true);
    o.Tekst("Voor eigen gebruik");
    // Two columns are laid out side by side: Y goes back to the height of the left heading before
    // the right heading is made.
    o.Y = toelY;
    o.Tekst("Toelichtingen in Engels", true, 480);
    o.Y = toelY + o.RijHoogte;
    const std::array<std::string TAandeelData::*, 3> nl{&TAandeelData::Opmerking1, &TAandeelData::Opmerking2,
                                                       &TAandeelData::opmerking3};
    const std::array<std::string TAandeelData::*, 3> en{&TAandeelData::Remark1, &TAandeelData::Remark2,
                                                       &TAandeelData::Remark3};
    // nl and en go in pairs by index. Both cells of a pair are made at the same y, so each turn
    // moves Y down by one row and not two.
    for (std::size_t i = 0; i < 3; ++i) {
        const int y = o.Y;
        TKolomGrid* cel = o.TekstCel("", Veld(nl[i]), 25);
        cel->move(160, y);
        o.Y = y;
        TKolomGrid* eng = o.TekstCel("", Veld(en[i]), 25);
        eng->move(480, y);
    }
    o.Y += 4;
    o.Tekst("De invoer van decimalen bij de waarde einde jaar is bedoeld om het percentage van geplaatst kapitaal te ");
    o.Tekst("berekenen, ook bij zeer kleine bedragen. In afdruk en verzending worden deze bedragen afgerond. ");

    auto* vorige = new QPushButton(QStringLiteral("<"), this);
    auto* volgende = new QPushButton(QStringLiteral(">"), this);
    vorige->setGeometry(8, 708, 32, 25);
    volgende->setGeometry(44, 708, 32, 25);
    // Without focus of their own the buttons leave it in the field being edited, so Stap itself
    // has to leave that field.
    for (QPushButton* knop : {vorige, volgende})
        knop->setFocusPolicy(Qt::NoFocus);
    connect(vorige, &QPushButton::clicked, this, [this] { VorigeRegel(); });
    connect(volgende, &QPushButton::clicked, this, [this] { VolgendeRegel(); });
    StandaardKnoppen(this, 760, 708);
    setFixedSize(760, 742);
}

TSp3Dlg::~TSp3Dlg() = default;

void TSp3Dlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    VervangJaarCodesInControls(this);
    TAandeelList* lijst = Lijst();
    if (!lijst || !HuidigeRij())
        return;
    // Counts from 1 for the user: index 2 shows 3. HuidigeRij in the test above has seen to it
    // that there is a row, which the clamp needs.
    lbVolgnummer->SetCaption(std::to_string(std::clamp<int>(lijst->HuidigeRegel, 0, lijst->Count() - 1) + 1));
    for (const auto& koppel : koppelingen_)
        koppel();
}

void TSp3Dlg::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    if (AangifteAangemaakt())
        Herbereken();
}

void TSp3Dlg::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    lbBsnFout->hide();
    lbNietVanPersoon->hide();
    TAandeelData* rij = HuidigeRij();
    if (!rij)
        return;
    std::string nummer = Trim(rij->FiscNumAandeelhouder);
    if (!nummer.empty()) {
        // A number of 8 characters gets a zero in front, so 12345678 is checked as 012345678. Both
        // checks look at the same number, each for its own hint.
        if (nummer.size() == 8)
            nummer = "0" + nummer;
        lbBsnFout->setVisible(!SoFiNummerOk(nummer));
        lbNietVanPersoon->setVisible(RSINOk(nummer));
    }
    // Writes the trimmed and padded number back into the row and onto the screen. The comparison
    // keeps this from repeating: on the next pass the row already holds that text. A field of
    // spaces becomes empty this way too.
    if (nummer != rij->FiscNumAandeelhouder) {
        rij->FiscNumAandeelhouder = nummer;
        AllesNaarScherm();
    }
    lbLandFout->setVisible(FouteLandcode(rij->Landcode));
    lbCooperatie->setVisible(rij->IsCooperatie == "j");
    lbDividendEuro->setVisible(Aangifte().JaNee[70] == "j");
}

void TSp3Dlg::SetHelpContext() { HelpContextString = "Aandeelhouders"; }

void TSp3Dlg::Stap(bool vooruit)
{
    // Comes first, while the index still points to the old row: what is being entered belongs to
    // that row, and IsLeeg below judges it.
    VerlaatActiefControl();
    TAandeelList* lijst = Lijst();
    if (!lijst || !HuidigeRij())
        return;
    int& index = lijst->HuidigeRegel;
    index = std::clamp<int>(index, 0, lijst->Count() - 1);
    if (vooruit) {
        // An empty row is not left forwards, so stepping on does not pile up empty rows. From a
        // filled last row, index 2 of 3, the index becomes 3 and a new row is added; from index 1
        // it becomes 2 and none is added.
        if (lijst->GetRegel(index).IsLeeg())
            return;
        ++index;
        while (index > lijst->Count() - 1)
            lijst->NieuweRegel();
    } else {
        if (index < 1)
            return;
        --index;
    }
    // Reached only when the index moved; the bindings still point at the old row until the dialog
    // initialises again.
    initzelfstandig();
}

void TSp3Dlg::VorigeRegel() { Stap(false); }
void TSp3Dlg::VolgendeRegel() { Stap(true); }

void TSp3Dlg::Specificeer()
{
    TAandPersonenDlg* dialoog = nullptr;
    DoeModaleDialoog(dialoog, Lijst());
}

bool TSp3Dlg::ToetsVooraf(QKeyEvent* toets)
{
    // PgUp on the first row and PgDn on an empty one change nothing, yet count as handled and do
    // not reach the base.
    if (StapToets(toets, QEvent::KeyPress, [this](bool vooruit) { Stap(vooruit); }))
        return true;
    return THlvDlgForm::ToetsVooraf(toets);
}

TSp3Dlg* OpenAandeelhouderDialoog(THlvBasisForm* achter)
{
    return OpenEnigeDialoog(Instantie(), [&](TSp3Dlg& nieuw) {
        nieuw.Achter = achter;
    });
}

TSp3Dlg* AandeelhouderDialoog() { return Instantie().data(); }

// ---- TAandPersonenDlg ----

TAandPersonenDlg::TAandPersonenDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setWindowTitle(QStringLiteral("Specificatie"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* blad = new QWidget(this);
    blad->setGeometry(0, 0, 900, 560);
    TPaginaOpbouw o(blad, koppelingen_, 560);
    o.RijHoogte = 21;
    o.Tekst("Is de uiteindelijke bevoordeling afkomstig");
    RgVoorDeelOntgaan =
        o.Keuze("van de directe aandeelhouder?", Veld(&TAandeelData::HeeftVoordeelvanAandeelhouder), {"Ja", "Nee"});
    o.Bedrag("Wat is de omvang van de informele kapitaalstorting? ", Veld(&TAandeelData::OmVangInformeelKapitaal));
    o.Tekst("Waarom bent u van mening dat sprake is van een informele kapitaalstorting?");
    for (auto veld : {&TAandeelData::RedenInformeelKapitaal1, &TAandeelData::RedenInformeelKapitaal2,
                      &TAandeelData::RedenInformeelKapitaal3})
        o.TekstCel("", Veld(veld), 55);
    o.Tekst("In het Engels (voor afdruk)");
    for (auto veld : {&TAandeelData::EngRedenInformeelKapitaal1, &TAandeelData::EngRedenInformeelKapitaal2,
                      &TAandeelData::EngRedenInformeelKapitaal3})
        o.TekstCel("", Veld(veld), 55);
    o.Y += 4;
    // The order must match the list of pointers in persoon, which couples by column number. The
    // columns without a heading hold the house number, its addition and the place.
    const std::vector<TPaginaOpbouw::TKolom> kolommen{
        {valTekstMetAcc, 40, "Naam"},     {valTekstMetAcc, 24, "Adres"}, {valTekst, 5, ""},
        {valTekst, 4, ""},                {valTekst, 9, "PC/Plaats"},    {valTekstMetAcc, 24, ""},
        {valTekst, 3, "Land"}};
    const auto persoon = [&](TPersoonGegevens TAandeelData::*wie, std::vector<QWidget*>* groep) {
        TKolomGrid* grid = o.LegeGrid(8, kolommen, 1);
        // Runs after the constructor has ended, so it captures grid and wie by value; the
        // surrounding lambda captures by reference and is called only within the constructor.
        koppelingen_.push_back([grid, wie] {
            TPersoonGegevens& p = HuidigeRij()->*wie;
            int k = 0;
            for (std::string* veld : {&p.Naam, &p.Adres, &p.Huisnummer, &p.Huisnummertoevoeging, &p.Postcode,
                                      &p.Plaats, &p.Land})
                KoppelKolomGrid(k++, 0, grid, veld);
        });
        // A grid outside the group, as that of the parent company, stays visible whatever the
        // answer.
        if (groep)
            groep->push_back(grid);
    };
    o.Tekst("Vermeld de gegevens van uw uiteindelijke moedermaatschappij:", true);
    persoon(&TAandeelData::MoederMij, nullptr);
    Personen.push_back(o.Tekst("Vermeld de gegevens van de rechtspersoon/ rechtspersonen die de", true));
    Personen.push_back(o.Tekst("uiteindelijke bevoordeling heeft/hebben gedaan:", true));
    for (auto wie : {&TAandeelData::Persoon1, &TAandeelData::Persoon2, &TAandeelData::Persoon3})
        persoon(wie, &Personen);
    StandaardKnoppen(this, 900, 568);
    setFixedSize(900, 602);
}

TAandPersonenDlg::~TAandPersonenDlg() = default;

void TAandPersonenDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    if (!HuidigeRij())
        return;
    for (const auto& koppel : koppelingen_)
        koppel();
}

void TAandPersonenDlg::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    const TAandeelData* rij = HuidigeRij();
    // Only an explicit no shows the headings and grids of the persons; an open question, a yes or
    // the lack of a row hides them.
    const bool nee = rij && rij->HeeftVoordeelvanAandeelhouder == "n";
    for (QWidget* w : Personen)
        w->setVisible(nee);
}

void TAandPersonenDlg::SetHelpContext() { HelpContextString = "Aandeelhouders"; }

} // namespace halvorin
