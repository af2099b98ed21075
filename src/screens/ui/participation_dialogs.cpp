/*
 * Builds two dialogs over the same participation row of the return: TSpDeelDlg with the
 * participation and its events, and TPersonenSpecDlg with the details of a hidden dividend. Their
 * cells are bound through getters that look up the row at HuidigeRegel on each call, so moving
 * that index and reloading is enough to show another row. InitVarList runs the bindings in
 * koppelingen_, UpdateTekst derives hints, visible boxes and enabled questions from the row, and
 * CalcPagina of the first dialog recalculates the participations. The bindings need an existing
 * return, which InitVarList checks through HuidigeRij before running them.
 */
#include "screens/ui/participation_dialogs.h"
#include "screens/ui/row_dialog_instance.h"

#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/participations.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace halvorin {

namespace {

// Becomes null by itself when the dialog is destroyed, so DeelnemingDialoog returns null then
// instead of a dangling pointer.
QPointer<TSpDeelDlg>& Instantie()
{
    static QPointer<TSpDeelDlg> instantie;
    return instantie;
}

TDeelneming* Lijst() { return AangifteAangemaakt() ? Aangifte().Lijsten.Deelneming.get() : nullptr; }

// The list's current row: below 0 the first, beyond the list the last; a list without rows gets its empty row.
TDeelnemingData* HuidigeRij()
{
    TDeelneming* lijst = Lijst();
    if (!lijst)
        return nullptr;
    // The clamp below needs at least one row, as its upper bound would otherwise be -1.
    // HuidigeRegel itself is not corrected here: with 3 rows, -1 yields row 0 and 7 yields row 2,
    // while the index keeps its value.
    if (lijst->Count() == 0)
        lijst->NieuweRegel();
    return &lijst->GetRegel(std::clamp<int>(lijst->HuidigeRegel, 0, lijst->Count() - 1));
}

// Binds a cell to a member rather than to an address: the row is looked up at each call, so the
// binding stays right after a step or after the list has grown. It dereferences HuidigeRij without
// a check and may therefore run only while a return exists.
template <class T>
std::function<T*()> Veld(T TDeelnemingData::*veld)
{
    return [veld] { return &(HuidigeRij()->*veld); };
}

// The same for a member of an entity inside the row, in two hops: wie picks the entity and veld
// its text. It has the same need for an existing return.
std::function<std::string*()> PersoonVeld(TPersoonGegevens TDeelnemingData::*wie, std::string TPersoonGegevens::*veld)
{
    return [wie, veld] { return &((HuidigeRij()->*wie).*veld); };
}

// Made hidden; UpdateTekst decides when it shows. The 3 pixels bring the text down to the height
// of the text in the cell beside it.
TNewLabel* Hint(QWidget* ouder, const std::string& tekst, int x, int y)
{
    auto* label = new TNewLabel(tekst, ouder);
    label->SetFontKleur(RGBKleur(255, 0, 0));
    label->move(x, y + 3);
    label->hide();
    return label;
}

// The x just right of a widget with a gap of 6: a cell at 200 that is 90 wide gives 296. The
// widget must have its final place and width by then.
int Naast(const QWidget* w) { return w->x() + w->width() + 6; }

// Puts a cell just made on the row of another cell, to the right of it.
TKolomGrid* ErNaast(TPaginaOpbouw& o, TKolomGrid* links, TKolomGrid* cel)
{
    // Making cel has already moved the builder on by one row. Taking that back lets the next line
    // follow directly below; without it each cell placed beside another would leave an empty row.
    o.Y -= o.RijHoogte;
    cel->move(Naast(links), links->y());
    return cel;
}

// Both buttons are placed from the right edge: at width 1000, Help starts at 830 and Sluiten at
// 913, which leaves 12 pixels. Neither takes the focus, so a click leaves it in the cell being
// edited.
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

// A group box of an event at a place, with a builder over it.
QGroupBox* Groep(QWidget* ouder, const char* titel, int x, int y, int breedte, int rijen)
{
    // The height is 24 for the frame and title plus 21 for each row, so 2 rows make 66. It fits
    // only while the builder inside uses the same row height of 21. The box starts hidden because
    // the answers are not known yet.
    auto* groep = new QGroupBox(NaarQString(titel), ouder);
    groep->setGeometry(x, y, breedte, 24 + rijen * 21);
    groep->hide();
    return groep;
}

} // namespace

// ---- TSpDeelDlg ----

TSpDeelDlg::TSpDeelDlg(QWidget* eigenaar) : TRegelDlg(eigenaar)
{
    setObjectName(QStringLiteral("SpDeelDlg"));
    setWindowTitle(QStringLiteral("Specificatie"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    Nb = new THlvNb(this);
    Nb->setGeometry(0, 0, 1000, 720);
    Nb->VoegPaginaToe("Deelneming");
    QWidget* blad = Nb->Pagina(0);

    // Left: the participation and its figures; below them the join, liquidation and article 13a boxes.
    TPaginaOpbouw o(blad, koppelingen_, 330);
    o.RijHoogte = 21;
    o.Tekst("Specificatie deelnemingen", true);
    auto* volgnummer = new TNewLabel("Volgnummer:", blad);
    volgnummer->move(330, 11);
    lbVolgnummer = new TNewLabel("1", blad);
    lbVolgnummer->move(420, 11);
    o.WaardeX = 160;
    o.WaardeBreedte = 90;
    TKolomGrid* naam = o.TekstCel("Naam van de deelneming", Veld(&TDeelnemingData::Naam), 32);
    // Only x changes; the y that the builder gave stays, since the builder goes on counting rows
    // from it.
    naam->move(200, naam->y());
    TKolomGrid* finum = o.TekstCel("Fiscaal nummer (NLD)", Veld(&TDeelnemingData::Finum), 9, 90, valTekst);
    finum->move(200, finum->y());
    lbFinumFout = Hint(blad, "Fiscaal nummer niet correct", Naast(finum), finum->y());
    TKolomGrid* straat = o.TekstCel("Straat, huisnummer, toev.", Veld(&TDeelnemingData::Adres), 24);
    straat->move(200, straat->y());
    TKolomGrid* nummer = ErNaast(o, straat, o.TekstCel("", Veld(&TDeelnemingData::Huisnummer), 5, 40, valTekst));
    ErNaast(o, nummer, o.TekstCel("", Veld(&TDeelnemingData::HuisnummerToevoeging), 4, 40, valTekst));
    TKolomGrid* postcode = o.TekstCel("Postcode en plaats", Veld(&TDeelnemingData::Postcode), 9, 90, valTekst);
    postcode->move(200, postcode->y());
    TKolomGrid* plaats = ErNaast(o, postcode, o.TekstCel("", Veld(&TDeelnemingData::Plaats), 24));
    lbPlaatsFout = Hint(blad, "???", Naast(plaats), plaats->y());
    TKolomGrid* land = o.TekstCel("Vestigingsland ", Veld(&TDeelnemingData::Land), 3, 90, valTekst);
    land->move(200, land->y());
    auto* landHulp = new TNewLabel("druk Ctrl+L ", blad);
    landHulp->move(Naast(land), land->y() + 3);
    // The extra 80 pixels leave room for the key hint that stands directly beside the cell.
    lbLandFout = Hint(blad, "???", Naast(land) + 80, land->y());
    // From here on the values stand further to the right than the address cells, which were moved
    // to 200 by hand.
    o.WaardeX = 330;
    kgAandeel = o.Bedrag("Aandelenbezit", Veld(&TDeelnemingData::Aandeel), "TDeelnemingData.Aandeel");
    auto* procent = new TNewLabel("%", blad);
    procent->move(Naast(kgAandeel), kgAandeel->y() + 3);
    o.Bedrag("Nominale waarde", Veld(&TDeelnemingData::Nominal), "TDeelnemingData.Nominal");
    o.Bedrag("Opgeofferd bedrag", Veld(&TDeelnemingData::Opgeoffer), "TDeelnemingData.Opgeoffer");
    o.Bedrag("Fiscale balanswaardering", Veld(&TDeelnemingData::Waardering), "TDeelnemingData.Waardering");
    o.Bedrag("Netto voordelen", Veld(&TDeelnemingData::VoordelenOnbelast),
             "TDeelnemingData.VoordelenOnbelast");
    o.Bedrag("Vorderingen op de deelneming", Veld(&TDeelnemingData::Vordering), "TDeelnemingData.Vordering");
    o.Bedrag("Ontvangen rente", Veld(&TDeelnemingData::RenteVorderingOntvangen),
             "TDeelnemingData.RenteVorderingOntvangen");
    o.Bedrag("Schulden aan de deelneming", Veld(&TDeelnemingData::Schuld), "TDeelnemingData.Schuld");
    o.Bedrag("Betaalde rente", Veld(&TDeelnemingData::RenteSchuldBetaald),
             "TDeelnemingData.RenteSchuldBetaald");

    // The group boxes: each with its own builder over the shared bindings.
    const auto groep = [this](int index, const char* titel, int x, int y, int breedte, int rijen) {
        // The index is the box's place in Groepen and has to match the order of the answers in
        // UpdateTekst: box 3 is shown by the fourth answer there. The boxes are made in another
        // order because the left column holds 0, 3 and 4 and the right one 1, 2 and 5.
        QGroupBox* g = Groep(Nb->Pagina(0), titel, x, y, breedte, rijen);
        Groepen[static_cast<std::size_t>(index)] = g;
        // The builder writes into the same koppelingen_ as the page, so InitVarList also loads the
        // cells in boxes that are hidden at that time.
        TPaginaOpbouw b(g, koppelingen_, breedte - 130);
        b.RijHoogte = 21;
        b.Y = 20;
        return b;
    };
    int y = o.Y + 10;
    {
        TPaginaOpbouw b = groep(0, "Toelichting voeging/ontvoeging", 8, y, 470, 2);
        b.TekstCel("Datum voeging", Veld(&TDeelnemingData::DatumVoeging), 10, 110, valDatumEE);
        b.TekstCel("Datum ontvoeging", Veld(&TDeelnemingData::DatumOntvoeging), 10, 110, valDatumEE);
        // Each box keeps a fixed place of its own: 66 high plus a gap of 6 puts the next one 72
        // lower, whether or not this one is visible.
        y += Groepen[0]->height() + 6;
    }
    {
        TPaginaOpbouw b = groep(3, "Toelichting liquidatie van de deelneming", 8, y, 470, 2);
        b.TekstCel("Datum vereffening", Veld(&TDeelnemingData::Liq_Datum), 10, 110, valDatumEE);
        b.Bedrag("Liquidatieverlies", Veld(&TDeelnemingData::Liq_Verlies), "TDeelnemingData.Liq_Verlies");
        y += Groepen[3]->height() + 6;
    }
    {
        TPaginaOpbouw b = groep(4, "Toelichting toepassing van art. 13a", 8, y, 470, 3);
        b.Bedrag("Waarde econ. verkeer", Veld(&TDeelnemingData::T13a_Waarde), "TDeelnemingData.T13a_Waarde");
        b.Bedrag("Waarde van 25% belang", Veld(&TDeelnemingData::T13a_WaardeMutatie),
                 "TDeelnemingData.T13a_WaardeMutatie");
        b.Keuze("Is % gedaald <25%", Veld(&TDeelnemingData::T13a_IsGedald), {"Ja", "Nee"});
    }

    // Right: the events of the book year and the acquisition, disposal and low-taxed boxes.
    TPaginaOpbouw v(blad, koppelingen_, 820);
    v.RijHoogte = 21;
    v.LabelX = 500;
    v.Y = 30;
    v.Tekst("Gebeurtenissen in het boekjaar ", true);
    // These six are in the order of the box indexes 0 to 5: each question answered with "j" opens
    // the box of the same index.
    const std::array<std::pair<const char*, std::string TDeelnemingData::*>, 6> vragen{{
        {"Is gevoegd/ontvoegd?", &TDeelnemingData::IsGevoegd},
        {"Is verworven/uitgebreid?", &TDeelnemingData::IsVerworven},
        {"Is vervreemd/verkleind?", &TDeelnemingData::IsVervreemd},
        {"Is geliquideerd?", &TDeelnemingData::IsLiquideerd},
        {"Is art 13a. van toepassing?", &TDeelnemingData::IsToepasing13a},
        {"Is niet-kwalfic.belegdeelnem?", &TDeelnemingData::IsLaagbelaste},
    }};
    for (const auto& [tekst, veld] : vragen)
        v.Keuze(tekst, Veld(veld), {"Ja", "Nee"});
    // Kept out of the list above because it has no box of its own; its details are in
    // TPersonenSpecDlg, which the button beside it opens.
    v.Keuze("Kreeg verkapt dividend  via deeln.?", Veld(&TDeelnemingData::IsVerkapt_dividend), {"Ja", "Nee"});
    auto* zoJa = new TNewLabel("Zo ja: ", blad);
    zoJa->move(v.LabelX + 220, v.Y + 3);
    pbSpecificeer = new QPushButton(QStringLiteral("Specificeer"), blad);
    pbSpecificeer->setGeometry(v.LabelX + 270, v.Y, 90, 23);
    connect(pbSpecificeer, &QPushButton::clicked, this, [this] { Specificeer(); });
    // Clears the 23 high button with 9 pixels to spare before the right column of boxes starts.
    y = v.Y + 32;
    {
        TPaginaOpbouw b = groep(1, "Toelichting verwerving/uitbreiding", 500, y, 490, 5);
        b.WaardeX = 360;
        TKolomGrid* pc = b.Bedrag("Aandelenbezit ", Veld(&TDeelnemingData::Worv_PcAndeel),
                                  "TDeelnemingData.Worv_PcAndeel");
        auto* teken = new TNewLabel("%", Groepen[1]);
        teken->move(Naast(pc), pc->y() + 3);
        b.Bedrag("Nominale waarde", Veld(&TDeelnemingData::Worv_Nominal), "TDeelnemingData.Worv_Nominal");
        b.Bedrag("Opgeofferd bedrag", Veld(&TDeelnemingData::Worv_Opgeofferd),
                 "TDeelnemingData.Worv_Opgeofferd");
        b.Bedrag("Kosten verwerving/uitbreiding", Veld(&TDeelnemingData::Worv_Kosten),
                 "TDeelnemingData.Worv_Kosten");
        b.Keuze("Verwerving van verbonden lichaam/nat.persoon?", Veld(&TDeelnemingData::Worv_IsVanPersoon),
                {"Ja", "Nee"});
        y += Groepen[1]->height() + 6;
    }
    {
        TPaginaOpbouw b = groep(2, "Toelichting vervreemding/verkleining", 500, y, 490, 5);
        b.WaardeX = 360;
        TKolomGrid* pc = b.Bedrag("Aandelenbezit ", Veld(&TDeelnemingData::Vremd_PcAndeel),
                                  "TDeelnemingData.Vremd_PcAndeel");
        auto* teken = new TNewLabel("%", Groepen[2]);
        teken->move(Naast(pc), pc->y() + 3);
        b.Bedrag("Nominale waarde", Veld(&TDeelnemingData::Vremd_Nominal), "TDeelnemingData.Vremd_Nominal");
        b.Bedrag("Opbrengst vervreemding/verkleining", Veld(&TDeelnemingData::Vremd_Oprengst),
                 "TDeelnemingData.Vremd_Oprengst");
        b.Bedrag("Kosten vervreemding/verkleining", Veld(&TDeelnemingData::Vremd_Kosten),
                 "TDeelnemingData.Vremd_Kosten");
        b.Keuze("Vervreemding aan verbonden lichaam/nat.persoon?", Veld(&TDeelnemingData::Vremd_IsVanPersoon),
                {"Ja", "Nee"});
        y += Groepen[2]->height() + 6;
    }
    {
        // Nine rows, counting the two lines of text whose choice stands on a row of its own below
        // them: 24 + 9 * 21 = 213 high.
        TPaginaOpbouw b = groep(5, "Toelichting niet-kwalificerende beleggingsdeelneming", 500, y, 490, 9);
        b.WaardeX = 360;
        b.Bedrag("Brutering van voordeel", Veld(&TDeelnemingData::Laag_Brutering),
                 "TDeelnemingData.Laag_Brutering");
        b.Bedrag("Afgetrokken kosten", Veld(&TDeelnemingData::Laag_Kosten), "TDeelnemingData.Laag_Kosten");
        b.Tekst("Is deeln in EU/EER en winst als voordeel (art 23c lid 3 en 4)?");
        b.Keuze("", Veld(&TDeelnemingData::Laag_IsEU), {"Ja", "Nee"});
        // LaagVragen holds the two questions at 0 and 1 and the labels of the amounts that depend
        // on them at 2 and 3, so 2 goes with 0 and 3 with 1. UpdateTekst relies on these places.
        LaagVragen[0] = b.Keuze("Verzoekt u verrekening werkelijke winstbelasting?",
                                Veld(&TDeelnemingData::Laag_IsBrutering), {"Ja", "Nee"});
        b.Bedrag("Winstbelasting die op voordeel drukt ", Veld(&TDeelnemingData::Laag_winstbelasting),
                 "TDeelnemingData.Laag_winstbelasting");
        // LaatsteLabel is the builder's own and is read right after Bedrag, before a further line
        // is made.
        LaagVragen[2] = b.LaatsteLabel;
        b.Tekst("Verzoekt u afwijkende verrekening bij belaste winstuitkering (23c, 5) ");
        LaagVragen[1] = b.Keuze("", Veld(&TDeelnemingData::Laag_IsAfwijk), {"Ja", "Nee"});
        b.Bedrag("Winstbelasting die drukt op belast voordeel vorig jaar",
                 Veld(&TDeelnemingData::Laag_WinstbelastingVorigJaar),
                 "TDeelnemingData.Laag_WinstbelastingVorigJaar");
        LaagVragen[3] = b.LaatsteLabel;
    }

    btVorige = new QPushButton(QStringLiteral("<"), this);
    btVorige->setToolTip(QStringLiteral("Vorige (PgUp)"));
    btVolgende = new QPushButton(QStringLiteral(">"), this);
    btVolgende->setToolTip(QStringLiteral("Volgende (PgDn)"));
    btVorige->setGeometry(8, 728, 32, 25);
    btVolgende->setGeometry(44, 728, 32, 25);
    // A click does not take the focus out of the cell, so the cell is not left by it; Stap calls
    // VerlaatVeldOk for that reason.
    for (QPushButton* knop : {btVorige, btVolgende})
        knop->setFocusPolicy(Qt::NoFocus);
    connect(btVorige, &QPushButton::clicked, this, [this] { VorigeRegel(); });
    connect(btVolgende, &QPushButton::clicked, this, [this] { VolgendeRegel(); });
    StandaardKnoppen(this, 1000, 728);
    setFixedSize(1000, 762);
}

TSpDeelDlg::~TSpDeelDlg() = default;

// The same bounds as in HuidigeRij, but without adding a row: an empty list or no return gives 0,
// and the caller adds 1 for the number on screen.
int TSpDeelDlg::GetoondeRegel() const
{
    TDeelneming* lijst = Lijst();
    if (!lijst || lijst->Count() == 0)
        return 0;
    return std::clamp<int>(lijst->HuidigeRegel, 0, lijst->Count() - 1);
}

void TSpDeelDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    // The bindings belong to page 0, so another page stops the load before a field is filled.
    if (Nb->currentIndex() != 0)
        throw EDeelnemingPagina("foutieve HlvNb1.PageIndex");
    VervangJaarCodesInControls(this);
    // Besides giving an empty list its first row, this keeps the bindings from running without a
    // return, where their getters would dereference null.
    if (!HuidigeRij())
        return;
    lbVolgnummer->SetCaption(std::to_string(GetoondeRegel() + 1));
    for (const auto& koppel : koppelingen_)
        koppel();
}

void TSpDeelDlg::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    if (AangifteAangemaakt())
        BerekenDeelnemingen(Aangifte());
}

void TSpDeelDlg::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    TDeelnemingData* r = HuidigeRij();
    if (!r)
        return;
    const std::string finum = Trim(r->Finum);
    // An empty row or an empty number gives no hint; it shows only for a number that was filled in
    // and that RSINOk refuses.
    lbFinumFout->setVisible(!r->IsLeeg() && !finum.empty() && !RSINOk(finum));
    // The check gets a copy that it may change. The row is written and the screen refreshed only
    // when the two differ, for instance "nl" against "NL", so a second pass finds them equal and
    // does nothing more.
    std::string land = r->Land;
    const bool landGoed = IsGeldigeLandCode(land, true, true, true);
    lbLandFout->setVisible(!landGoed);
    if (land != r->Land) {
        // The check keeps the code in upper case; the cell shows it so.
        r->Land = land;
        AllesNaarScherm();
    }
    // The place is asked for only once a country is filled in; a row without a country shows no
    // hint here.
    lbPlaatsFout->setVisible(!Trim(r->Land).empty() && Trim(r->Plaats).empty());
    const std::array<const std::string*, 6> antwoorden{&r->IsGevoegd, &r->IsVerworven, &r->IsVervreemd,
                                                       &r->IsLiquideerd, &r->IsToepasing13a, &r->IsLaagbelaste};
    // Only "j" shows a box; "n" and no answer hide it. Hiding does not clear the fields, so what
    // was entered is still there when the answer goes back to "j".
    for (std::size_t i = 0; i < Groepen.size(); ++i)
        Groepen[i]->setVisible(*antwoorden[i] == "j");
    const bool eu = r->Laag_IsEU == "j";
    LaagVragen[0]->setEnabled(eu);
    LaagVragen[1]->setEnabled(eu);
    // An amount's label needs two answers: the EU question and its own question must both be "j".
    // A "j" that remains in Laag_IsBrutering has no effect here while the EU question is not "j".
    LaagVragen[2]->setEnabled(eu && r->Laag_IsBrutering == "j");
    LaagVragen[3]->setEnabled(eu && r->Laag_IsAfwijk == "j");
}

void TSpDeelDlg::SetHelpContext() { HelpContextString = "Dochtermaatschappijen"; }

void TSpDeelDlg::Stap(bool vooruit)
{
    // This has to come before the index moves: the cell's binding looks up the current row at each
    // call, so text delivered after the move would land in the other row.
    VerlaatVeldOk();
    TDeelneming* lijst = Lijst();
    if (!lijst || !HuidigeRij())
        return;
    // A reference into the list, so the step changes the row that both dialogs work on. The
    // HuidigeRij call above has already given an empty list its first row.
    int& index = lijst->HuidigeRegel;
    if (vooruit) {
        if (index < 0)
            index = 0;
        // Stepping on from an empty row does nothing, so pressing PgDn repeatedly does not pile up
        // empty rows.
        if (index < lijst->Count() && lijst->GetRegel(index).IsLeeg())
            return;
        ++index;
        // Stepping past the last row adds one: with 2 filled rows and index 1, the index becomes 2
        // and a third row is made. Stepping back stops at row 0 and adds nothing.
        while (index > lijst->Count() - 1)
            lijst->NieuweRegel();
    } else if (index > 0) {
        --index;
    }
    initzelfstandig();
}

void TSpDeelDlg::VorigeRegel() { Stap(false); }
void TSpDeelDlg::VolgendeRegel() { Stap(true); }

// The second dialog is not handed a row: its getters go through HuidigeRij as well, so it edits
// the participation shown here.
void TSpDeelDlg::Specificeer()
{
    TPersonenSpecDlg* dialoog = nullptr;
    DoeModaleDialoog(dialoog, Lijst());
}

bool TSpDeelDlg::ToetsVooraf(QKeyEvent* toets)
{
    // The steps run when the key is let go.
    if (StapToets(toets, QEvent::KeyRelease, [this](bool vooruit) { Stap(vooruit); }))
        return true;
    return THlvDlgForm::ToetsVooraf(toets);
}

TSpDeelDlg* OpenDeelnemingDialoog(THlvBasisForm* achter)
{
    return OpenEnigeDialoog(Instantie(), [&](TSpDeelDlg& nieuw) {
        nieuw.Achter = achter;
    });
}

TSpDeelDlg* DeelnemingDialoog() { return Instantie().data(); }

// ---- TPersonenSpecDlg ----

TPersonenSpecDlg::TPersonenSpecDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("PersonenSpecDlg"));
    setWindowTitle(QStringLiteral("Specificatie"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto* blad = new QWidget(this);
    blad->setGeometry(0, 0, 900, 700);
    TPaginaOpbouw o(blad, koppelingen_, 480);
    o.RijHoogte = 21;
    o.Tekst("Specificatie deelnemingen vervolg: Toelichting verkapte dividenden", true);
    o.Y += 4;
    o.Tekst("Is het uw directe deelneming die zich  ");
    RgVoordeelOntgaan = o.Keuze("een voordeel heeft laten ontgaan?", Veld(&TDeelnemingData::HeeftVoordeelLatenOntgaan),
                                {"Ja", "Nee"});
    o.Bedrag("Wat is de omvang van het verkapte dividend? ", Veld(&TDeelnemingData::OmVangVerkapt),
             "TDeelnemingData.OmVangVerkapt");
    o.Tekst("Waarom bent u van mening dat sprake is van een verkapte dividenduitkering?");
    // The heading of the right column has to stand level with the first free row on the left. The
    // left cells start one row lower; o.Y then returns to redenY, so that the English heading
    // fills that row and both columns of three cells line up.
    const int redenY = o.Y;
    o.Y += o.RijHoogte;
    for (auto veld : {&TDeelnemingData::RedenVerkapteUitkering1, &TDeelnemingData::RedenVerkapteUitkering2,
                      &TDeelnemingData::RedenVerkapteUitkering3})
        o.TekstCel("", Veld(veld), 55)->move(8, o.Y - o.RijHoogte);
    o.Y = redenY;
    o.Tekst("In het Engels (voor afdruk) ", false, 450);
    // o.Y is read after TekstCel has made the cell and moved on, so subtracting one row height
    // gives the row that the cell belongs to.
    for (auto veld : {&TDeelnemingData::EngRedenVerkapteUitkering1, &TDeelnemingData::EngRedenVerkapteUitkering2,
                      &TDeelnemingData::EngRedenVerkapteUitkering3})
        o.TekstCel("", Veld(veld), 55)->move(450, o.Y - o.RijHoogte);
    o.Y += 6;
    o.Tekst("Vul bedrag, mening en gegevens uiteindelijke moedermij  in ");
    o.Y += 6;

    // One entity: four lines of a label and its cells, in a column of its own.
    const auto entiteit = [&](TPersoonGegevens TDeelnemingData::*wie, int x, int y, bool schakelbaar) {
        // Sets the builder's Y and LabelX and leaves them changed, which is why LabelX is put back
        // to 8 before the next headings. Only the first cell on a row goes through cel, which
        // moves it to x + 70; the cells beside it follow from that place.
        o.Y = y;
        o.LabelX = x;
        const auto cel = [&](const char* label, std::string TPersoonGegevens::*veld, int maxKars, int breedte) {
            TKolomGrid* g = o.TekstCel(label, PersoonVeld(wie, veld), maxKars, breedte);
            g->move(x + 70, g->y());
            // Collects the label and cell that UpdateTekst switches on and off. The number, suffix
            // and place cells do not come through here and are added separately at the end.
            if (schakelbaar) {
                if (o.LaatsteLabel)
                    Entiteiten.push_back(o.LaatsteLabel);
                Entiteiten.push_back(g);
            }
            return g;
        };
        cel("Naam", &TPersoonGegevens::Naam, 40, 200);
        TKolomGrid* adres = cel("Adres", &TPersoonGegevens::Adres, 24, 200);
        TKolomGrid* nummer = ErNaast(o, adres, o.TekstCel("", PersoonVeld(wie, &TPersoonGegevens::Huisnummer), 5, 40,
                                                            valTekst));
        TKolomGrid* toev = ErNaast(o, nummer, o.TekstCel("", PersoonVeld(wie, &TPersoonGegevens::Huisnummertoevoeging),
                                                          4, 40, valTekst));
        TKolomGrid* postcode = cel("PC/Plaats", &TPersoonGegevens::Postcode, 9, 90);
        TKolomGrid* plaats = ErNaast(o, postcode, o.TekstCel("", PersoonVeld(wie, &TPersoonGegevens::Plaats), 24));
        cel("Land", &TPersoonGegevens::Land, 3, 40);
        if (schakelbaar)
            for (QWidget* w : {static_cast<QWidget*>(nummer), static_cast<QWidget*>(toev),
                               static_cast<QWidget*>(plaats)})
                Entiteiten.push_back(w);
    };
    o.Tekst("Vermeld de gegevens van uw uiteindelijke moedermaatschappij:", true);
    const int moederY = o.Y;
    // The parent company is not switchable: its cells stay out of Entiteiten and can be filled in
    // whatever the answer is.
    entiteit(&TDeelnemingData::MoederMij, 8, moederY, false);
    o.LabelX = 8;
    o.Y += 6;
    Entiteiten.push_back(o.Tekst("Vermeld de gegevens van de rechtspersoon/ rechtspersonen die zich", true));
    Entiteiten.push_back(o.Tekst("het voordeel heeft/hebben laten ontgaan:", true));
    // The first two persons share this Y and stand side by side. Each takes four rows and ends at
    // the same height, so o.Y after the second also lies below the first and the third can follow
    // 6 pixels lower.
    const int personenY = o.Y;
    entiteit(&TDeelnemingData::Persoon1, 8, personenY, true);
    entiteit(&TDeelnemingData::Persoon2, 450, personenY, true);
    const int derdeY = o.Y + 6;
    entiteit(&TDeelnemingData::Persoon3, 8, derdeY, true);
    // The height follows from the rows above: the buttons start 12 below the last row and are 25
    // high, so 46 leaves 9 pixels under them.
    StandaardKnoppen(this, 900, o.Y + 12);
    setFixedSize(900, o.Y + 46);
}

TPersonenSpecDlg::~TPersonenSpecDlg() = default;

void TPersonenSpecDlg::InitVarList()
{
    THlvDlgForm::InitVarList();
    VervangJaarCodesInControls(this);
    if (!HuidigeRij())
        return;
    for (const auto& koppel : koppelingen_)
        koppel();
}

void TPersonenSpecDlg::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    const TDeelnemingData* r = HuidigeRij();
    // The other persons matter only when the own direct participation did not forgo the benefit.
    // An unanswered question, "j" or no return keeps their headings, labels and cells disabled;
    // values already entered are not cleared.
    const bool nee = r && r->HeeftVoordeelLatenOntgaan == "n";
    for (QWidget* w : Entiteiten)
        w->setEnabled(nee);
}

void TPersonenSpecDlg::SetHelpContext() { HelpContextString = "Dochtermaatschappijen"; }

} // namespace halvorin
