/*
 * Keeps the fixed data of the return on six pages: the overview with its links, the company data,
 * the currency, the enterprises, the substantial interests and the directors. InitVarList binds
 * the fields of the current page, CalcPagina calculates it and UpdateTekst shows the outcome, all
 * three by PaginaNr. Company data and currency are bound straight to the return, while the
 * enterprises and substantial interests are edited in the copies ond_ and ab_, which must be
 * written back before another row becomes current. The form also owns the return's data:
 * BijAanmaken makes them and the destructor frees them.
 */
#include "screens/ui/fixed_data_form.h"

#include "forms/background_panel.h"
#include "forms/column_grid_builder.h"
#include "forms/combo_box.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window_services.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/book_year.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/fixed_data_services.h"
#include "screens/page_codes.h"
#include "screens/ui/fixed_data_controls.h"
#include "screens/ui/fixed_data_director_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace halvorin {

namespace {

// The data are made together with this form, so their existence does not mean that a return is
// open. Both are asked, and the service pointer is tested first because it can be null.
bool AangifteOpen()
{
    TAangifteHoofdDiensten* d = AangifteHoofdDiensten();
    return d && d->AangifteOpen() && AangifteAangemaakt();
}

TNewLabel* Melding(QWidget* ouder, const char* tekst)
{
    auto* label = new TNewLabel(tekst, ouder);
    label->SetLabelOpmaak(loAttentie);
    return label;
}

// A row of a page: the label, then the controls side by side.
void Rij(QGridLayout* laag, const char* label, std::initializer_list<QWidget*> controls)
{
    VoegRijToe(laag, new TNewLabel(label, laag->parentWidget()), controls);
}

// The inner layout is added to the page's own layout before it is returned. That makes
// parentWidget() of the inner layout give the page, which Rij, AdresRijen and StapKnoppen use as
// the parent of what they create.
QGridLayout* PaginaLaag(QWidget* pagina)
{
    auto* buiten = new QVBoxLayout(pagina);
    auto* laag = new QGridLayout;
    laag->setHorizontalSpacing(12);
    buiten->addLayout(laag);
    buiten->addStretch(1);
    return laag;
}

// A text of the single row of a field, bound with its capacity in the return.
void KoppelTekst(int kolom, TKolomGrid* grid, std::string* veld, std::size_t capaciteit)
{
    KoppelTekst(kolom, 0, grid, veld, capaciteit);
}

// Starts a dialog modeless beside the page, through the main window's dialog chain.
void StartNaastPagina(THlvDlgForm*& dialoog, const std::function<THlvDlgForm*(QWidget*)>& maak)
{
    // Both pointers are the main window, once as the widget that owns the dialog and once as the
    // form it belongs to. Without a main window both are null.
    QWidget* venster = HoofdForm ? HoofdForm->Venster() : nullptr;
    THlvForm* ouder = HoofdForm ? HoofdForm->Venster() : nullptr;
    THlvDlgForm::MaakEnToon(dialoog, maak, venster, ouder, nullptr, false);
}

} // namespace

TsubFrmVastgeg::TsubFrmVastgeg(QWidget* ouder) : TXqSubForm(ouder)
{
    setObjectName(QStringLiteral("subFrmVastgeg"));
    lblTitel = new TNewLabel("", this);
    lblTitel->SetLabelOpmaak(loGroteKop);
    lblNaam = new TNewLabel("", this);
    lblNaam->SetLabelOpmaak(loSubKop);
    auto* nb = new THlvNb(this);
    nb->setObjectName(QStringLiteral("nbVastgeg"));
    // The pages are added in the order of kVastGegPaginas. The same position gives the page its
    // table of contents entry, help and almanac text, so a page that moves must move in the table,
    // in these calls and in the pg constants together.
    BouwOverzicht(nb->VoegPaginaToe(kVastGegPaginas[0].Caption));
    BouwVasteGegevens(nb->VoegPaginaToe(kVastGegPaginas[1].Caption));
    BouwValuta(nb->VoegPaginaToe(kVastGegPaginas[2].Caption));
    BouwOndernemingen(nb->VoegPaginaToe(kVastGegPaginas[3].Caption));
    BouwAanmerkelijkBelang(nb->VoegPaginaToe(kVastGegPaginas[4].Caption));
    BouwBestuurders(nb->VoegPaginaToe(kVastGegPaginas[5].Caption));
    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(4, 4, 4, 4);
    laag->setSpacing(2);
    laag->addWidget(lblTitel, 0, Qt::AlignHCenter);
    laag->addWidget(lblNaam, 0, Qt::AlignHCenter);
    laag->addSpacing(6);
    laag->addWidget(nb, 1);
}

TsubFrmVastgeg::~TsubFrmVastgeg()
{
    // The dialog belongs to the main window, not to this form, so it is deleted here. It goes
    // before the return's data, which it reads and writes. The QPointer is null if the dialog was
    // never made or is already gone, and deleting null does nothing.
    delete spb2Dlg_.data();
    // The return's data live as long as this form; a failure while freeing them is of no use to anyone.
    try {
        // An exception that left a destructor would end the program, hence the catch of
        // everything.
        VrijAangifte();
    } catch (...) {
    }
}

void TsubFrmVastgeg::BijAanmaken()
{
    TXqSubForm::BijAanmaken();
    // From here on AangifteAangemaakt() can hold, which the page methods test before they touch
    // the return. VrijAangifte in the destructor is the counterpart.
    MaakAangifte();
    kantoren_ = KantoorLijst();
}

// ---- building the pages

void TsubFrmVastgeg::BouwOverzicht(QWidget* pagina)
{
    auto* laag = new QHBoxLayout(pagina);
    laag->setSpacing(16);
    std::map<std::string, QGridLayout*> groepen;
    // These texts are both the headings of the boxes and the keys by which a link finds its box. A
    // link's Groep must match to the letter, including the space at the end that most of them
    // have.
    const std::vector<std::string> volgorde{"Vaste gegevens ", "Fiscale eenheid ", "Jaarstukken ", "Opgaaf ",
                                            "Aangifte ", "Investeringen ", "Deelnemingen", "Andere specificaties ",
                                            "Aansluitingen "};
    // Three columns: the groups in order, the long list of other detail lists in a column of its own.
    const int kolomVan[] = {0, 0, 0, 0, 1, 1, 1, 2, 1};
    QVBoxLayout* kolommen[3];
    for (auto*& kolom : kolommen) {
        kolom = new QVBoxLayout;
        laag->addLayout(kolom, 1);
    }
    // Position g in kolomVan belongs to position g in volgorde. So "Andere specificaties " at 7
    // goes to column 2, and "Aansluitingen " at 8 goes back to column 1, below "Deelnemingen".
    for (std::size_t g = 0; g < volgorde.size(); ++g) {
        auto* box = new QGroupBox(NaarQString(volgorde[g]), pagina);
        auto* boxLaag = new QGridLayout(box);
        boxLaag->setVerticalSpacing(2);
        groepen[volgorde[g]] = boxLaag;
        kolommen[kolomVan[g]]->addWidget(box);
    }
    for (auto* kolom : kolommen)
        kolom->addStretch(1);
    // The marks are made before the links, because a link refers to its marks by number and those
    // numbers need not follow the order of the links.
    for (int i = 0; i < omAantalMerken; ++i) {
        Merken[static_cast<std::size_t>(i)] = new THlvGevuld(pagina);
        Merken[static_cast<std::size_t>(i)]->SetMode(gmPaper);
    }
    for (const TOverzichtLink& link : OverzichtLinks()) {
        QGridLayout* boxLaag = groepen[link.Groep];
        const int rij = boxLaag->rowCount();
        auto* label = new TNewLabel(link.Label, boxLaag->parentWidget());
        label->SetHyperlink(link.Doel);
        // Without an open return a click does nothing. With one, a target that GaNaarPagina does
        // not find is reported, which shows a wrong Doel in the list of links.
        label->OnHyperlinkClick = [](const std::string& doel) {
            if (AangifteOpen() && !VasteGegevensDiensten().GaNaarPagina(doel))
                DebugMelding("Pagina niet gevonden: " + doel);
        };
        Links.push_back(label);
        boxLaag->addWidget(label, rij, 0);
        // A negative number means that the link has no such mark. A mark was made as a child of
        // the page, so it gets the box as its parent before it enters the layout of that box.
        if (link.Merk1 >= 0) {
            THlvGevuld* merk = Merken[static_cast<std::size_t>(link.Merk1)];
            merk->setParent(boxLaag->parentWidget());
            boxLaag->addWidget(merk, rij, 1);
        }
        if (link.Merk2 >= 0) {
            THlvGevuld* merk = Merken[static_cast<std::size_t>(link.Merk2)];
            merk->setParent(boxLaag->parentWidget());
            boxLaag->addWidget(merk, rij, 2);
        }
        // The empty column 3 takes up the spare width, which keeps the marks close to their label.
        boxLaag->setColumnStretch(3, 1);
    }
    QGridLayout* aansluit = groepen["Aansluitingen "];
    // The position in this list is cast to TOverzichtActie on a click, so the texts must keep the
    // order of that enumeration.
    const char* acties[] = {"Aansluitingen", "Waarschuwingen", "Winstpecificatie", "Overzicht jaarstuk"};
    for (int i = 0; i < 4; ++i) {
        auto* label = new TNewLabel(acties[i], aansluit->parentWidget());
        label->setCursor(Qt::PointingHandCursor);
        // The lambda captures i by value, since the click comes long after the loop has ended.
        label->OnClick = [i] {
            if (AangifteOpen())
                VasteGegevensDiensten().OverzichtActie(static_cast<TOverzichtActie>(i));
        };
        Acties[static_cast<std::size_t>(i)] = label;
        aansluit->addWidget(label, i, 0);
    }
    lblVerschilAo = Melding(aansluit->parentWidget(), "Aangifte<>Jaarstuk");
    lblVerschilAs = Melding(aansluit->parentWidget(), "A/O <> Spec.");
    // The two warnings stand in rows 0 and 1, beside the first two actions. UpdateOverzicht shows
    // or hides them.
    aansluit->addWidget(lblVerschilAo, 0, 1);
    aansluit->addWidget(lblVerschilAs, 1, 1);
}

void TsubFrmVastgeg::BouwVasteGegevens(QWidget* p)
{
    QGridLayout* laag = PaginaLaag(p);
    // A read-only cell still shows its value from the return. The name, address and telephone
    // cells are such cells: they are changed through the Wijzigen button, which opens the client
    // dialog and has the page filled again.
    const auto tekst = [p](const char* naam, int breedte, bool alleenLezen) {
        return VeldGrid(p, naam, {{valTekst, "", 0, alleenLezen, breedte}});
    };
    // The name shows whole and as typed (accents, the euro sign): as wide as the company data hold it (the
    // company dialog takes 50 characters). So do the address and the place the company data give.
    kgNaam = VeldGrid(p, "kgNaam", {{valTekstMetAcc, "", 0, true, 50}});
    Rij(laag, "Naam onderneming", {kgNaam});
    kgFiscnr = tekst("kgFiscnr", 9, true);
    lblFiscFout = Melding(p, "<<< Fiscaal nummer niet correct");
    Rij(laag, "Fiscaal nummer", {kgFiscnr, lblFiscFout});
    kgAdres = VeldGrid(p, "kgAdres",
                       {{valTekstMetAcc, "", 0, true, 35}, {valTekst, "", 0, true, 6}, {valTekst, "", 0, true, 6}});
    Rij(laag, "Adres/huisnummer/toev. *", {kgAdres});
    kgPostcode = VeldGrid(p, "kgPostcode", {{valTekst, "", 0, true, 7}, {valTekstMetAcc, "", 0, true, 40}});
    Rij(laag, "Postcode en plaats *", {kgPostcode});
    kgLand = tekst("kgLand", 3, true);
    Rij(laag, "Land *", {kgLand});
    kgPerAdres = tekst("kgPerAdres", 40, false);
    Rij(laag, "Per adres *", {kgPerAdres});
    kgTelefoon = tekst("kgTelefoon", 16, true);
    Rij(laag, "Telefoonnummer *", {kgTelefoon});
    kgFax = tekst("kgFax", 16, true);
    Rij(laag, "Faxnummer *", {kgFax});
    kgEmail = tekst("kgEmail", 40, true);
    Rij(laag, "E-mail *", {kgEmail});
    kgContact = tekst("kgContact", 40, false);
    Rij(laag, "Contactpersoon *", {kgContact});
    kgActiviteiten = tekst("kgActiviteiten", 40, false);
    Rij(laag, "Activiteiten onderneming", {kgActiviteiten});
    kgTeam = tekst("kgTeam", 15, false);
    Rij(laag, "Team/dossiernummer *", {kgTeam});
    cbKantoor = new THlvComboBox(p);
    cbKantoor->setObjectName(QStringLiteral("cbKantoor"));
    cbKantoor->SetHetType(valInt);
    cbKantoor->setMinimumContentsLength(30);
    // The box is disabled because the user does not pick the office here: KiesBelastingkantoor
    // does, and UpdateVasteGegevens shows the result.
    cbKantoor->setEnabled(false);
    Rij(laag, "Belastingkantoor *", {cbKantoor});
    kgOudKantoor = tekst("kgOudKantoor", 25, true);
    lblOudeNotatie = new TNewLabel(">> oude notatie:", p);
    lblAkkoord = new TNewLabel("Akkoord met nieuwe notatie (klik hier)", p);
    lblAkkoord->SetLabelOpmaak(loAttentie);
    lblAkkoord->setCursor(Qt::PointingHandCursor);
    lblAkkoord->OnClick = [this] { Akkoord(); };
    VoegRijToe(laag, lblOudeNotatie, {kgOudKantoor, lblAkkoord});
    kgRekening = tekst("kgRekening", 18, false);
    Rij(laag, "Rekeningnummer *", {kgRekening});
    kgBegin = VeldGrid(p, "kgBegin", {{valDatumEE, "", 0, false, 0}});
    Rij(laag, "Aanvang boekjaar", {kgBegin});
    kgEinde = VeldGrid(p, "kgEinde", {{valDatumEE, "", 0, false, 0}});
    // Both messages start empty and get their text in UpdateVasteGegevens.
    lblBoekjaar = Melding(p, "");
    lblMaakAangifte = Melding(p, "");
    Rij(laag, "Einde boekjaar", {kgEinde, lblBoekjaar, lblMaakAangifte});
    rgCBiljet = new THlvRadioGroup(p);
    rgCBiljet->setObjectName(QStringLiteral("rgCBiljet"));
    rgCBiljet->SetSoortgroep(sgNeeJa);
    rgCBiljet->SetArrangement(baHorizontal);
    rgCBiljet->setMinimumSize(140, 26);
    Rij(laag, "Aangifte voor buitenlandse belastingplichtige? (C-biljet Vpb) ", {rgCBiljet});
    rgMeesturen = new THlvRadioGroup(p);
    rgMeesturen->setObjectName(QStringLiteral("rgMeesturen"));
    rgMeesturen->SetSoortgroep(sgNeeJa);
    rgMeesturen->SetArrangement(baHorizontal);
    rgMeesturen->setMinimumSize(140, 26);
    Rij(laag, "Wilt u jaarstukken meesturen met het C-biljet?", {rgMeesturen});
    auto* voet = new QHBoxLayout;
    voet->addWidget(new TNewLabel("* Niet in elektronische aangifte ", p));
    voet->addStretch(1);
    btnWijzigen = new QPushButton(QStringLiteral("Wijzigen"), p);
    btnWijzigen->setObjectName(QStringLiteral("btnWijzigen"));
    connect(btnWijzigen, &QPushButton::clicked, this, [this] { Wijzigen(); });
    voet->addWidget(btnWijzigen);
    laag->addLayout(voet, laag->rowCount(), 0, 1, 2);
}

void TsubFrmVastgeg::BouwValuta(QWidget* p)
{
    QGridLayout* laag = PaginaLaag(p);
    cbValuta = new THlvComboBox(p);
    cbValuta->setObjectName(QStringLiteral("cbValuta"));
    cbValuta->SetHetType(valInt);
    cbValuta->setMinimumContentsLength(24);
    // Choosing a currency changes the return at once. The guard skips changes that come from
    // filling the screen, which are no entry by the user, and an index of -1, which a combo box
    // has while nothing is selected.
    cbValuta->OnChange = [this] {
        if (BezigNaarScherm || !AangifteAangemaakt() || cbValuta->currentIndex() < 0)
            return;
        Aangifte().ValutaIndex = cbValuta->currentIndex();
        Gewijzigd = true;
        // The page is calculated with the new currency before the other screens are told of it and
        // a recalculation is requested, so they do not start from the rate of the previous
        // currency.
        CalcPagina();
        VasteGegevensDiensten().VernieuwValuta();
        VraagHerberekening(0);
    };
    Rij(laag, "Valuta", {cbValuta});
    const auto rij = [laag](TNewLabel* label, std::initializer_list<QWidget*> controls) {
        VoegRijToe(laag, label, controls);
    };
    // The byte 0x80 is the euro sign in Windows-1252; in Latin-1 it is a control character.
    lblKoers = new TNewLabel("Gemiddelde koers boekjaar in \x80", p);
    kgKoers = TabelVeldGrid(p, "kgKoers", "BiljetArray.b_koersfunctioneelinput");
    lblKoersMelding = Melding(p, "");
    rij(lblKoers, {kgKoers, lblKoersMelding});
    lblRekenkoers = new TNewLabel("Rekenkoers", p);
    clRekenkoers = new TCalcLabel(p);
    clRekenkoers->setObjectName(QStringLiteral("clRekenkoers"));
    clRekenkoers->SetHetType(valExt);
    clRekenkoers->SetDecimalen(8);
    clRekenkoers->setMinimumWidth(140);
    rij(lblRekenkoers, {clRekenkoers});
    lblFactor = new TNewLabel("Valutafactor", p);
    kgFactor = TabelVeldGrid(p, "kgFactor", "BiljetArray.b_factorFunctioneelInput");
    lblFactorTekst = new TNewLabel("", p);
    rij(lblFactor, {kgFactor, lblFactorTekst});
    lblCode = new TNewLabel("Valutacode voor afdruk", p);
    kgCode = VeldGrid(p, "kgCode", {{valTekst, "", 0, false, 30}});
    lblCodeMelding = Melding(p, "<<<3 letters");
    rij(lblCode, {kgCode, lblCodeMelding});
    lblHelpValuta1 = Melding(p, "Lees de  Help bij dit scherm (F1)  voor het invullen van een aangifte met functionele valuta! ");
    lblHelpValuta2 = Melding(p, "De valutafactor is vastgesteld door de Belastingdienst. ");
    laag->addWidget(lblHelpValuta1, laag->rowCount(), 0, 1, 2);
    laag->addWidget(lblHelpValuta2, laag->rowCount(), 0, 1, 2);
}

// Serves both the enterprises and the substantial interests. The suffix keeps the object names
// apart, as in kgAdresOnd and kgAdresAB, and the new grids are returned through the two
// references, which are members of the form.
void TsubFrmVastgeg::AdresRijen(QGridLayout* laag, const std::string& achtervoegsel, TKolomGrid*& adres,
                                TKolomGrid*& plaats)
{
    QWidget* p = laag->parentWidget();
    adres = VeldGrid(p, ("kgAdres" + achtervoegsel).c_str(),
                     {{valTekst, "", 0, false, 24}, {valTekst, "", 0, false, 5}, {valTekst, "", 0, false, 4}});
    Rij(laag, "Straat, huisnummer en toevoeging", {adres});
    plaats = VeldGrid(p, ("kgPlaats" + achtervoegsel).c_str(), {{valTekst, "", 0, false, 7}, {valTekst, "", 0, false, 24}});
    Rij(laag, "Postcode en vestigingsplaats", {plaats});
}

void TsubFrmVastgeg::StapKnoppen(QGridLayout* laag, bool ondernemingen, const char* vorige, const char* volgende,
                                 QPushButton*& terug, QPushButton*& verder)
{
    QWidget* p = laag->parentWidget();
    terug = new QPushButton(QString::fromLatin1(vorige), p);
    verder = new QPushButton(QString::fromLatin1(volgende), p);
    // The flag is captured by value, so each pair of buttons stays tied to its own kind of record.
    // StapRecord keeps the row within its bounds.
    connect(terug, &QPushButton::clicked, this, [this, ondernemingen] { StapRecord(ondernemingen, -1); });
    connect(verder, &QPushButton::clicked, this, [this, ondernemingen] { StapRecord(ondernemingen, 1); });
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(terug);
    knoppen->addWidget(verder);
    knoppen->addStretch(1);
    laag->addLayout(knoppen, laag->rowCount(), 1);
}

void TsubFrmVastgeg::BouwOndernemingen(QWidget* p)
{
    QGridLayout* laag = PaginaLaag(p);
    laag->addWidget(new TNewLabel("U kunt maximaal 20 namen invoeren ", p), 0, 0, 1, 2);
    lblNrOnd = new TNewLabel("", p);
    Rij(laag, "Nr.", {lblNrOnd});
    kgNaamOnd = VeldGrid(p, "kgNaamOnd", {{valTekst, "", 0, false, 50}});
    Rij(laag, "Naam onderneming in Nederland", {kgNaamOnd});
    AdresRijen(laag, "Ond", kgAdresOnd, kgPlaatsOnd);
    kgActiviteitenOnd = VeldGrid(p, "kgActiviteitenOnd", {{valTekst, "", 0, false, 50}});
    Rij(laag, "Feitelijke activiteiten", {kgActiviteitenOnd});
    StapKnoppen(laag, true, "Vorige onderneming", "Volgende onderneming", btnVorigeOnd, btnVolgendeOnd);
}

void TsubFrmVastgeg::BouwAanmerkelijkBelang(QWidget* p)
{
    QGridLayout* laag = PaginaLaag(p);
    laag->addWidget(new TNewLabel("Vermeld de vennootschappen binnen Nederland waarin dit boekjaar (aangiftejaar) een "
                                  "aanmerkelijk belang bestond. ",
                                  p),
                    0, 0, 1, 2);
    lblNrAB = new TNewLabel("", p);
    Rij(laag, "Nr.", {lblNrAB});
    kgNaamAB = VeldGrid(p, "kgNaamAB", {{valTekst, "", 0, false, 50}});
    Rij(laag, "Naam vennootschap aanmerkelijk belang", {kgNaamAB});
    AdresRijen(laag, "AB", kgAdresAB, kgPlaatsAB);
    kgSoortAB = VeldGrid(p, "kgSoortAB", {{valTekst, "", 0, false, 50}});
    Rij(laag, "Soort aandelen", {kgSoortAB});
    // One column with three rows and no headings. Each label beside it gets a third of the grid's
    // height and the spacing is 0, so label and row stay level.
    kgBedragenAB = MaakKolomGrid(p, "kgBedragenAB", {{valExt, "", 0, false, 14}}, 3, 3, false);
    auto* bedragLabels = new QVBoxLayout;
    for (const char* t : {"Nominale waarde aandelenbezit", "Aantal winstbewijzen", "Winst uit aanmerkelijk belang"}) {
        auto* label = new TNewLabel(t, p);
        label->setFixedHeight(kgBedragenAB->height() / 3);
        bedragLabels->addWidget(label);
    }
    bedragLabels->setSpacing(0);
    const int r = laag->rowCount();
    laag->addLayout(bedragLabels, r, 0);
    auto* rechts = new QHBoxLayout;
    rechts->addWidget(kgBedragenAB);
    rechts->addStretch(1);
    laag->addLayout(rechts, r, 1);
    StapKnoppen(laag, false, "Vorig AB", "Volgend AB", btnVorigAB, btnVolgendAB);
}

void TsubFrmVastgeg::BouwBestuurders(QWidget* p)
{
    auto* laag = new QVBoxLayout(p);
    lbBestuurders = new THlvListBox(p);
    lbBestuurders->setObjectName(QStringLiteral("lbBestuurders"));
    QFont vast(QStringLiteral("Courier New"));
    // The style hint lets Qt choose another fixed-width font where Courier New is not installed.
    vast.setStyleHint(QFont::Monospace);
    lbBestuurders->setFont(vast);
    // A double click, the button and, through ToetsVooraf, the Enter key all end in Bewerken.
    connect(lbBestuurders, &QListWidget::itemDoubleClicked, this, [this] { Bewerken(); });
    laag->addWidget(lbBestuurders, 1);
    auto* knoppen = new QHBoxLayout;
    btnBewerken = new QPushButton(QStringLiteral("Bewerken"), p);
    btnBewerken->setObjectName(QStringLiteral("btnBewerken"));
    connect(btnBewerken, &QPushButton::clicked, this, [this] { Bewerken(); });
    knoppen->addWidget(btnBewerken);
    knoppen->addStretch(1);
    laag->addLayout(knoppen);
}

// ---- the page protocol

void TsubFrmVastgeg::InitVarList()
{
    TXqSubForm::InitVarList();
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    auto& S = a.Strings;
    // Just the fields of the current page are bound. The overview has no case, since it has
    // nothing to enter.
    switch (PaginaNr) {
    case pgVasteGegevens:
        // A negative index means that no office has been chosen yet. The lookup is skipped while
        // Strings[29] is blank, and once an index has been found later visits to the page keep it.
        if (kantoorIndex_ < 0 && !Trim(S[29]).empty())
            kantoorIndex_ = KiesBelastingkantoor(a, kantoren_);
        // The client's data are loaded before the cells are bound, so that the cells start with
        // what was loaded.
        VasteGegevensDiensten().LaadKlantGegevens();
        KoppelTekst(0, kgNaam, &S[1], 35);
        KoppelTekst(0, kgFiscnr, &S[4], 9);
        KoppelTekst(0, kgAdres, &S[21], 35);
        KoppelTekst(1, kgAdres, &S[22], 6);
        KoppelTekst(2, kgAdres, &S[23], 6);
        KoppelTekst(0, kgPostcode, &S[20], 7);
        KoppelTekst(1, kgPostcode, &S[3], 40);
        KoppelTekst(0, kgLand, &S[28], 3);
        KoppelTekst(0, kgPerAdres, &S[12], 40);
        KoppelTekst(0, kgTelefoon, &S[25], 16);
        KoppelTekst(0, kgFax, &S[26], 16);
        KoppelTekst(0, kgEmail, &S[27], 40);
        KoppelTekst(0, kgContact, &S[2], 40);
        KoppelTekst(0, kgActiviteiten, &S[24], 40);
        KoppelTekst(0, kgTeam, &S[5], 15);
        KoppelTekst(0, kgOudKantoor, &S[11], 25);
        KoppelTekst(0, kgRekening, &S[43], 18);
        KoppelTekst(0, kgBegin, &S[7], 8);
        KoppelTekst(0, kgEinde, &S[8], 8);
        KoppelRadioGroup(rgCBiljet, &a.JaNee[149]);
        KoppelRadioGroup(rgMeesturen, &a.JaNee[150]);
        KoppelControl(btnWijzigen);
        break;
    case pgValuta:
        // The box is bound to the same ValutaIndex that its OnChange handler sets, so the bound
        // value and the handler cannot disagree.
        KoppelComboBoxInteger(cbValuta, &a.ValutaIndex);
        KoppelKolomGridExtended(0, 0, kgKoers, &a.BiljetArray[152]);
        KoppelCalcLabelExtended(clRekenkoers, &a.BiljetArray[151]);
        KoppelKolomGridExtended(0, 0, kgFactor, &a.BiljetArray[160]);
        KoppelTekst(0, kgCode, &S[16], 30);
        break;
    case pgOndernemingen:
        // The records count from 1. The clamp keeps the index within the array whatever the return
        // holds: a row of 0 gives record 1. The copy is filled before the cells are bound to it.
        ond_.Lees(a.OndRecords[std::clamp(a.OndHuidigeRij, 1, kAantalOndRecords)]);
        KoppelTekst(0, kgNaamOnd, &ond_.NaamOnd, 70);
        KoppelTekst(0, kgAdresOnd, &ond_.Adresond, 40);
        KoppelTekst(1, kgAdresOnd, &ond_.Huisnummerond, 10);
        KoppelTekst(2, kgAdresOnd, &ond_.Toevoegingond, 10);
        KoppelTekst(0, kgPlaatsOnd, &ond_.PostcodeOnd, 10);
        KoppelTekst(1, kgPlaatsOnd, &ond_.PlaatsOnd, 40);
        KoppelTekst(0, kgActiviteitenOnd, &ond_.ActiviteitenOND, 70);
        KoppelControl(btnVorigeOnd);
        KoppelControl(btnVolgendeOnd);
        break;
    case pgAanmerkelijkBelang:
        ab_.Lees(a.ABRecords[std::clamp(a.ABHuidigeRij, 1, kAantalABRecords)]);
        KoppelTekst(0, kgNaamAB, &ab_.NaamVennootschap, 70);
        KoppelTekst(0, kgAdresAB, &ab_.AdresAB, 40);
        KoppelTekst(1, kgAdresAB, &ab_.HuisnummerAB, 10);
        KoppelTekst(2, kgAdresAB, &ab_.ToevoegingAB, 10);
        KoppelTekst(0, kgPlaatsAB, &ab_.PostcodeAB, 10);
        KoppelTekst(1, kgPlaatsAB, &ab_.PlaatsAB, 40);
        KoppelTekst(0, kgSoortAB, &ab_.SoortAB, 70);
        // The second argument is the row: the nominal value, the number and the profit stand below
        // each other, in the order of the labels made in BouwAanmerkelijkBelang.
        KoppelKolomGridExtended(0, 0, kgBedragenAB, &ab_.NominaleWaardeAB);
        KoppelKolomGridExtended(0, 1, kgBedragenAB, &ab_.AantalAB);
        KoppelKolomGridExtended(0, 2, kgBedragenAB, &ab_.WinstAB);
        KoppelControl(btnVorigAB);
        KoppelControl(btnVolgendAB);
        break;
    case pgBestuurders:
        KoppelControl(lbBestuurders);
        KoppelControl(btnBewerken);
        break;
    default:
        break;
    }
}

void TsubFrmVastgeg::CalcPagina()
{
    TXqSubForm::CalcPagina();
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    switch (PaginaNr) {
    // The profit component keeps a fiscal number of its own, which follows the one in the return
    // each time this page is calculated.
    case pgVasteGegevens:
        if (WinstData)
            WinstData->FiscNum = a.Strings[4];
        break;
    case pgValuta: {
        // An empty text means that there is nothing to report. Otherwise the user gets a warning,
        // and the calculation is by then already done.
        const std::string melding = BerekenValutaPagina(a);
        if (!melding.empty())
            MessageDialog(melding, mtWarning, mbOKAlleen, 0);
        break;
    }
    case pgOndernemingen:
        // The copy goes into its record before the check, which works on the return and would
        // otherwise see the previous values. Reading the record back lets the cells show what the
        // check made of it. The substantial interests below follow the same three steps.
        ond_.Schrijf(a.OndRecords[std::clamp(a.OndHuidigeRij, 1, kAantalOndRecords)]);
        ControleerOndEvc(a);
        ond_.Lees(a.OndRecords[a.OndHuidigeRij]);
        break;
    case pgAanmerkelijkBelang:
        ab_.Schrijf(a.ABRecords[std::clamp(a.ABHuidigeRij, 1, kAantalABRecords)]);
        BerekenAbEvc(a);
        ab_.Lees(a.ABRecords[a.ABHuidigeRij]);
        break;
    case pgBestuurders:
        // There is no copy to write back on this page, because the director dialog writes to the
        // records itself.
        BerekenCBiljet(a);
        break;
    default:
        break;
    }
}

void TsubFrmVastgeg::UpdateTekst()
{
    TXqSubForm::UpdateTekst();
    lblTitel->SetCaption(kVastGegTitel);
    // The heading stays empty as long as there are no return data. It is set before
    // CentreerKoppen, which sizes the label to its text.
    lblNaam->SetCaption(AangifteAangemaakt() ? Aangifte().Strings[1] : std::string());
    CentreerKoppen();
    switch (PaginaNr) {
    case pgOverzicht:
        UpdateOverzicht();
        break;
    case pgVasteGegevens:
        UpdateVasteGegevens();
        break;
    case pgValuta:
        UpdateValuta();
        break;
    case pgOndernemingen:
        if (AangifteAangemaakt()) {
            // The buttons show where stepping ends: on row 1 the previous button is disabled, on
            // the last row the next one.
            const int nr = Aangifte().OndHuidigeRij;
            lblNrOnd->SetCaption(std::to_string(nr));
            btnVorigeOnd->setEnabled(nr > 1);
            btnVolgendeOnd->setEnabled(nr < kAantalOndRecords);
        }
        break;
    case pgAanmerkelijkBelang:
        if (AangifteAangemaakt()) {
            const int nr = Aangifte().ABHuidigeRij;
            lblNrAB->SetCaption(std::to_string(nr));
            btnVorigAB->setEnabled(nr > 1);
            btnVolgendAB->setEnabled(nr < kAantalABRecords);
        }
        break;
    case pgBestuurders:
        if (AangifteAangemaakt()) {
            // Clearing the list loses the selection, so the row is remembered and selected again
            // if the new list still has it. With nothing selected currentRow() is -1 and nothing
            // is restored.
            const int gekozen = lbBestuurders->currentRow();
            lbBestuurders->clear();
            for (const std::string& regel : BestuurderRegels(Aangifte()))
                lbBestuurders->addItem(NaarQString(regel));
            if (gekozen >= 0 && gekozen < lbBestuurders->count())
                lbBestuurders->setCurrentRow(gekozen);
        }
        break;
    default:
        break;
    }
}

void TsubFrmVastgeg::UpdateOverzicht()
{
    const bool open = AangifteOpen();
    for (THlvCustomLabel* link : Links)
        link->setEnabled(open);
    for (THlvCustomLabel* actie : Acties)
        actie->setEnabled(open);
    // All marks start as false, so without an open return each of them is shown empty.
    std::array<bool, omAantalMerken> merken{};
    if (open)
        merken = OverzichtMerken(Aangifte(), WinstData && WinstData->IsFiscaleEenheid());
    for (int i = 0; i < omAantalMerken; ++i)
        Merken[static_cast<std::size_t>(i)]->SetGevuld(merken[static_cast<std::size_t>(i)]);
    // Both tests begin with open, so the return is not read when there is none. A value other than
    // 0 in the entry brings up its warning.
    lblVerschilAo->setVisible(open && Aangifte().GwwArray[99] != 0);
    lblVerschilAs->setVisible(open && Aangifte().GwwArray[100] != 0);
}

void TsubFrmVastgeg::UpdateVasteGegevens()
{
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    // The check comes first, because the message it leaves in the return is read on the next line.
    ControleerBoekjaar(a);
    lblBoekjaar->SetCaption(a.BoekjaarMelding);
    const std::string maak = MaakAangifteInTekst(a);
    lblMaakAangifte->SetCaption(maak);
    lblMaakAangifte->setVisible(!maak.empty());
    lblFiscFout->setVisible(!a.Strings[4].empty() && !RSINOk(a.Strings[4]));
    // Strings[11] holds the office in the old notation. While it is filled the three controls are
    // visible; Akkoord empties it, and the next update hides them.
    const bool oud = !a.Strings[11].empty();
    kgOudKantoor->setVisible(oud);
    lblOudeNotatie->setVisible(oud);
    lblAkkoord->setVisible(oud);
    // Sending the annual accounts along is a question about the C-biljet, so it can be answered
    // only after a "j" to the question before it.
    rgMeesturen->setEnabled(a.JaNee[149] == "j");
    // The box is filled again only when its number of items differs from the list, which saves the
    // work at each update. A new list of the same length is not noticed here; ResetGegevens
    // therefore fills the box itself.
    if (cbKantoor->count() != static_cast<int>(kantoren_.size())) {
        cbKantoor->clear();
        for (const TKantoorItem& k : kantoren_)
            cbKantoor->addItem(NaarQString(k.Tekst), k.Code);
    }
    // The index is set after the filling, which would disturb it. An index of -1 leaves the box
    // without a selection.
    cbKantoor->setCurrentIndex(kantoorIndex_);
    VasteGegevensDiensten().VulCaption();
}

void TsubFrmVastgeg::UpdateValuta()
{
    if (!AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    // The conversion factor is determined before anything is shown, since the tests and texts
    // below depend on the currency fields of the return.
    BepaalOmrekenfactor(a);
    // At index 31 the user may enter the factor and the code; at any other index both cells are
    // read-only.
    const bool eigen = a.ValutaIndex == 31;
    kgFactor->Kolom(0).SetReadonly(!eigen);
    kgCode->Kolom(0).SetReadonly(!eigen);
    // At index 0 or below the rows for rate, factor and code disappear altogether, labels
    // included.
    const bool gekozen = a.ValutaIndex > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblKoers, kgKoers, lblRekenkoers, clRekenkoers, lblFactor, kgFactor,
                                                      lblCode, kgCode})
        w->setVisible(gekozen);
    const std::string koers = ValutaKoersMelding(a);
    lblKoersMelding->SetCaption(koers);
    lblKoersMelding->setVisible(!koers.empty());
    const std::string factorTekst = ValutaFactorTekst(a);
    lblFactorTekst->SetCaption(factorTekst);
    lblFactorTekst->setVisible(gekozen && !factorTekst.empty());
    // Spaces around the code do not count. "USD" passes and "US" brings up the message, while an
    // empty code is left alone.
    const std::string code = Trim(a.Strings[16]);
    lblCodeMelding->setVisible(!code.empty() && code.size() != 3);
    // The two help texts appear for a factor above 1: a factor of 1 hides them, a factor of 1000
    // shows them.
    lblHelpValuta1->setVisible(a.BiljetArray[160] > 1);
    lblHelpValuta2->setVisible(a.BiljetArray[160] > 1);
    VasteGegevensDiensten().VernieuwValuta();
}

std::string TsubFrmVastgeg::KiesHelpContext()
{
    // PaginaNr is tested on both sides before it is used as an index; outside the table the help
    // context is empty.
    return PaginaNr >= 0 && PaginaNr < static_cast<int>(kVastGegPaginas.size())
               ? kVastGegPaginas[static_cast<std::size_t>(PaginaNr)].Help
               : std::string();
}

void TsubFrmVastgeg::SetAlmanakContext()
{
    // Outside the table the almanac text keeps its previous value and the omission is reported.
    if (PaginaNr >= 0 && PaginaNr < static_cast<int>(kVastGegPaginas.size()))
        AlmanakContextString = kVastGegPaginas[static_cast<std::size_t>(PaginaNr)].Almanak;
    else
        DebugMelding("AlmanakContextString is not set yet");
}

// Calculating the form means recalculating the whole return, not just the pages of this form.
void TsubFrmVastgeg::CalcForm()
{
    TXqSubForm::CalcForm();
    if (AangifteAangemaakt())
        Herbereken();
}

bool TsubFrmVastgeg::PaginaGeldig(int index)
{
    // The overview is the start page, also without an open return.
    if (index == pgOverzicht)
        return THlvSubForm::PaginaGeldig(index);
    return TXqSubForm::PaginaGeldig(index);
}

void TsubFrmVastgeg::StartSubForm(int pagina)
{
    TXqSubForm::StartSubForm(pagina);
    lblTitel->SetCaption(kVastGegTitel);
    CentreerKoppen();
}

void TsubFrmVastgeg::BouwTocRecs()
{
    // The list is emptied first, so building it again does not double the entries. Each page gets
    // one entry, whose Pagina is its position in the table.
    Toc().Clear();
    for (std::size_t i = 0; i < kVastGegPaginas.size(); ++i) {
        TTocRec rec;
        rec.Naam = kVastGegPaginas[i].Toc;
        rec.Niveau = kVastGegPaginas[i].Niveau;
        rec.Pagina = static_cast<int>(i);
        rec.SubItem = 0;
        Toc().VoegToe(rec);
    }
}

// The cells are bound to the copies, not to the records. So this has to run whenever the current
// row changes or the return gets other contents, or the cells would show the old record and the
// next calculation would write it back over the new one.
void TsubFrmVastgeg::LeesRecordKopieen()
{
    TAangifteData& a = Aangifte();
    ond_.Lees(a.OndRecords[std::clamp(a.OndHuidigeRij, 1, kAantalOndRecords)]);
    ab_.Lees(a.ABRecords[std::clamp(a.ABHuidigeRij, 1, kAantalABRecords)]);
}

void TsubFrmVastgeg::ResetGegevens()
{
    TXqSubForm::ResetGegevens();
    InitAangifte();
    // The office of the previous return is forgotten, so that InitVarList looks it up again for
    // the next one.
    kantoorIndex_ = -1;
    cbKantoor->setCurrentIndex(0);
    cbValuta->clear();
    for (const std::string& naam : ValutaNamen())
        cbValuta->addItem(NaarQString(naam));
    kantoren_ = KantoorLijst();
    cbKantoor->clear();
    for (const TKantoorItem& k : kantoren_)
        cbKantoor->addItem(NaarQString(k.Tekst), k.Code);
    cbKantoor->setCurrentIndex(0);
    // The copies still hold the previous return at this point. They are read after InitAangifte,
    // so that they take over the new contents of the records.
    LeesRecordKopieen();
}

void TsubFrmVastgeg::HaalGegevensIn()
{
    TXqSubForm::HaalGegevensIn();
    // The return is loaded first, because the record copies, the office and the message below are
    // all taken from it.
    VasteGegevensDiensten().HaalIn();
    LeesRecordKopieen();
    KiesKantoor();
    // A text in the old notation means that the office needs a look from the user, who confirms it
    // with Akkoord on the company data page.
    if (!Aangifte().Strings[11].empty())
        MessageDialog("Controleer de \"Eenheid Belastingdienst\" bij \"Vaste gegevens bedrijf\"", mtInformation,
                      mbOKAlleen, 0);
}

void TsubFrmVastgeg::BewaarGegevens()
{
    TXqSubForm::BewaarGegevens();
    VasteGegevensDiensten().Bewaar();
}

void TsubFrmVastgeg::BuildArray()
{
    if (!AangifteAangemaakt())
        return;
    const TAangifteData& a = Aangifte();
    // The company data count as filled in as soon as the name or the fiscal number is present.
    if (!a.Strings[1].empty() || !a.Strings[4].empty())
        MarkeerIngevuld(pgVasteGegevens);
    // The currency page is marked by the first character of the answer, in either case, so "j" and
    // "Ja" both count. The test for empty comes before the character is read.
    const std::string& fv = a.JaNee[70];
    if (!fv.empty() && (fv[0] == 'j' || fv[0] == 'J'))
        MarkeerIngevuld(pgValuta);
}

// Unlike the lookup in InitVarList this one also runs when an office was chosen before, as after
// loading a return or changing the client's data.
void TsubFrmVastgeg::KiesKantoor()
{
    kantoorIndex_ = -1;
    kantoorIndex_ = KiesBelastingkantoor(Aangifte(), kantoren_);
}

void TsubFrmVastgeg::Akkoord()
{
    if (!AangifteAangemaakt())
        return;
    // Emptying the text is the whole confirmation: UpdateVasteGegevens shows the old notation only
    // while there is one. Because this changes the return, the form is marked as changed and a
    // recalculation is requested.
    Aangifte().Strings[11].clear();
    Gewijzigd = true;
    VraagHerberekening(0);
}

void TsubFrmVastgeg::Wijzigen()
{
    const bool opgeslagen = VasteGegevensDiensten().WijzigingNAW();
    // The office is looked up again and a recalculation requested whether or not the dialog stored
    // anything; binding the page again happens only after storing.
    KiesKantoor();
    // The page shows the client's data as the dialog stored them at once: its fields are bound and filled
    // again. The update request below goes to the window that has the keys, which need not be the main window
    // yet in the moment the dialog has closed.
    if (opgeslagen)
        HerInit(false);
    VraagHerberekening(0);
}

void TsubFrmVastgeg::StapRecord(bool ondernemingen, int stap)
{
    // The value being edited must be accepted first.
    if (!VerlaatControlOk() || !AangifteAangemaakt())
        return;
    TAangifteData& a = Aangifte();
    // The copy is written to the row it came from before the row number changes; the other way
    // round it would overwrite the neighbour. The clamp makes a step beyond either end stay put:
    // from row 1 a step of -1 gives row 1 again.
    if (ondernemingen) {
        ond_.Schrijf(a.OndRecords[std::clamp(a.OndHuidigeRij, 1, kAantalOndRecords)]);
        a.OndHuidigeRij = std::clamp(a.OndHuidigeRij + stap, 1, kAantalOndRecords);
    } else {
        ab_.Schrijf(a.ABRecords[std::clamp(a.ABHuidigeRij, 1, kAantalABRecords)]);
        a.ABHuidigeRij = std::clamp(a.ABHuidigeRij + stap, 1, kAantalABRecords);
    }
    // The copies are read for the new row first, and HerInit then fills the cells from them.
    LeesRecordKopieen();
    HerInit(false);
}

void TsubFrmVastgeg::Bewerken()
{
    // An empty list has no director to open. If there are lines but none is selected, the first
    // one is taken.
    if (lbBestuurders->count() == 0)
        return;
    if (lbBestuurders->currentRow() < 0)
        lbBestuurders->setCurrentRow(0);
    OpenBestuurder(lbBestuurders->currentRow());
}

void TsubFrmVastgeg::OpenBestuurder(int rij)
{
    // One dialog serves all directors and is made at the first use. It is made here and not left
    // to the starter, because Setup must have been called before it is shown.
    if (!spb2Dlg_) {
        spb2Dlg_ = new TSpb2Dlg(HoofdForm ? static_cast<QWidget*>(HoofdForm->Venster()) : window());
        spb2Dlg_->VoltooiAanmaken();
    }
    spb2Dlg_->Setup(rij, this);
    // The starter takes a reference to a THlvDlgForm pointer, which a QPointer to the derived
    // class cannot supply, hence the local pointer.
    THlvDlgForm* dialoog = spb2Dlg_.data();
    StartNaastPagina(dialoog, [](QWidget* eigenaar) -> THlvDlgForm* { return new TSpb2Dlg(eigenaar); });
    // A dialog that is still active gets no new activation from the platform: it is initialised here.
    spb2Dlg_->Activeer(false);
}

// The list is offered on the directors' page and null is returned on the others, where there are
// no lines to step through.
QListWidget* TsubFrmVastgeg::KlaarLijst() { return PaginaNr == pgBestuurders ? lbBestuurders : nullptr; }

void TsubFrmVastgeg::OpenRijDialoog(int rij)
{
    // The list follows the return before the dialog opens on the line.
    UpdateTekst();
    OpenBestuurder(rij);
}

bool TsubFrmVastgeg::ToetsVooraf(QKeyEvent* toets)
{
    if (PaginaNr == pgOverzicht && toets->type() == QEvent::KeyPress && !toets->text().isEmpty()
        && (toets->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        // On the overview a typed character is a shortcut to a page. Shift and the numeric keypad
        // are allowed, while combinations with Ctrl or Alt go to the base class. A known character
        // is consumed even when no return is open; it then just has no effect.
        const int code = OverzichtToetsCode(toets->text().at(0).unicode());
        if (code > 0) {
            if (AangifteOpen())
                VasteGegevensDiensten().GaNaarCode(code);
            return true;
        }
    }
    // Enter opens the selected director when the list itself has the focus; elsewhere on the page
    // the key keeps its usual meaning.
    if (PaginaNr == pgBestuurders && toets->type() == QEvent::KeyPress
        && (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) && lbBestuurders->hasFocus()) {
        Bewerken();
        return true;
    }
    return TXqSubForm::ToetsVooraf(toets);
}

void TsubFrmVastgeg::CentreerKoppen()
{
    // The layout centres the headings over the page; each takes the width of its text.
    for (TNewLabel* kop : {lblTitel, lblNaam}) {
        kop->adjustSize();
        kop->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

void TsubFrmVastgeg::resizeEvent(QResizeEvent* gebeurtenis)
{
    // The headings are sized again after the base class has dealt with the new size of the form.
    TXqSubForm::resizeEvent(gebeurtenis);
    CentreerKoppen();
}

THlvSubForm* MaakVasteGegevensForm(QWidget* ouder) { return new TsubFrmVastgeg(ouder); }

// The result is null until a director has been opened for the first time, and again after the
// dialog has been destroyed.
TSpb2Dlg* TsubFrmVastgeg::BestuurderDialoog() const
{
    return spb2Dlg_;
}

} // namespace halvorin
