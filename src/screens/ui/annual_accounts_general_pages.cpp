/*
 * Builds five pages of the annual accounts and ties their widgets to the active profit package.
 * The constructor lays out each page once and fills one list of bindings per page. Koppel runs the
 * list of the page shown, UpdateTekst then decides which follow-up questions are visible, and Calc
 * sets the hints of the first page. The bindings look up the active package when they are used, so
 * a switch of package needs no rebuilding. The change boxes, a package import and an external
 * import change the data behind the pages and therefore end in HerInit on the form.
 */
#include "screens/ui/annual_accounts_general_pages.h"
#include "foundation/service_slots.h"

#include "forms/column_grid.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/export_places.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/ui/file_chooser.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "screens/fiscal_unity_members.h"
#include "screens/package_files.h"
#include "screens/print_part_hook.h"
#include "screens/ui/fixed_data_controls.h"
#include "screens/ui/return_page_form.h"

#include <QFileDialog>
#include <QPushButton>

namespace halvorin {

namespace {

// Used here as an accessor that returns an assignable function: the setter below assigns it, and
// VraagBestand tests it for empty before calling.
HLV_INGANG(TPakketBestandVraag, PakketBestandVraag);

HLV_INGANG(std::function<bool()>, ExternePakketImport);

// Returns the chosen path, or an empty string when the user cancels; both callers stop silently on
// empty. An installed question replaces the dialog altogether and its answer is passed on
// unchanged.
std::string VraagBestand(QWidget* ouder, bool opslaan)
{
    if (PakketBestandVraag())
        return PakketBestandVraag()(opslaan);
    const QString filter = QStringLiteral("Kelvra-jaarstuk (*.V22W)");
    QFileDialog dialoog(ouder ? ouder->window() : nullptr, QString(), NaarQString(BeginMapOfDocumenten()), filter);
    MaakKiezerNederlands(dialoog);
    dialoog.setAcceptMode(opslaan ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet, which saving needs; for opening,
    // the file must already be there.
    dialoog.setFileMode(opslaan ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt adds this suffix when the typed name has none, so "jaarstuk" is returned as
    // "jaarstuk.V22W".
    dialoog.setDefaultSuffix(QStringLiteral("V22W"));
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty())
        return {};
    return VanQString(dialoog.selectedFiles().front());
}

// Fetched anew at each call and not kept, because the data can be absent; callers test the result
// for null.
THlvWinstData* Winst() { return WinstDataVanHoofdForm(); }
TLWinstPackage* Pakket()
{
    THlvWinstData* winst = Winst();
    return winst ? winst->GetActivePackage() : nullptr;
}

// A field of the active package; without a package a spare value that nothing else reads.
TBedragRef Bedrag(long double TLWinstPackage::*veld)
{
    // The closure holds just the pointer to member, not an address inside a package. Each call
    // therefore finds the field in whichever package is active at that moment. Capturing the
    // address itself would leave the page tied to the package that was active when it was built.
    return [veld]() -> long double* {
        // Being static, this value outlives the call, so the returned pointer stays valid. There
        // is one closure type here, so all amount bindings share the same spare value.
        static long double reserve = 0;
        TLWinstPackage* p = Pakket();
        return p ? &(p->*veld) : &reserve;
    };
}
TTekstRef Tekst(std::string TLWinstPackage::*veld)
{
    return [veld]() -> std::string* {
        static std::string reserve;
        TLWinstPackage* p = Pakket();
        return p ? &(p->*veld) : &reserve;
    };
}

// Just the exact lower-case "j" counts as yes. An empty string, meaning a question not answered
// yet, gives the same result as "n".
bool IsJ(const std::string& tekst) { return tekst == "j"; }

const std::vector<std::string> kJaNee{"Ja", "Nee"};

// The text is read as Latin-1, and the button belongs to its parent widget, which deletes it.
QPushButton* MaakKnop(QWidget* ouder, const char* tekst, int x, int y, int breedte = 210)
{
    auto* knop = new QPushButton(QString::fromLatin1(tekst), ouder);
    knop->setGeometry(x, y, breedte, 24);
    return knop;
}

void ToonAlle(const std::vector<QWidget*>& widgets, bool zichtbaar)
{
    for (QWidget* w : widgets)
        w->setVisible(zichtbaar);
}

} // namespace

void ZetPakketBestandVraag(TPakketBestandVraag vraag) { PakketBestandVraag() = std::move(vraag); }
// Until a function is installed the button for external annual accounts does nothing when clicked.
void ZetExterneJaarstukImport(std::function<bool()> start) { ExternePakketImport() = std::move(start); }

// Notebook pages 5 to 9 correspond to pages 0 to 4 in Koppel, UpdateTekst and Calc, and to the
// same indexes in koppelingen_. Keep these three numberings in step when a page is added. The form
// is the QObject parent, so it deletes this object.
TJaarstukAlgemeen::TJaarstukAlgemeen(TXqSubForm* form, THlvNb* nb) : QObject(form), form_(form)
{
    BouwAlgemeen(nb->Pagina(5));
    BouwVoeging(nb->Pagina(6));
    BouwOntvoeging1(nb->Pagina(7));
    BouwOntvoeging2(nb->Pagina(8));
    BouwOntbinding(nb->Pagina(9));
}

void TJaarstukAlgemeen::BouwAlgemeen(QWidget* p)
{
    // The package chooser of a fiscal unity stands at the top of this page (the form places it).
    const int x = 12, waarde = 150;
    (new TNewLabel("Naam onderneming", p))->move(x, 47);
    kgCompanyName = VeldGrid(p, "kgCompanyName", {{valTekstMetAcc, "", 0, false, 50}});
    kgCompanyName->move(waarde, 44);
    // Two labels with the same text share one spot: a plain one and a blue, underlined one that
    // jumps to the company data. KoppelAlgemeen shows one of the two, depending on whether there
    // is somewhere to jump to.
    lbFiscNumNormaal = new TNewLabel("Fiscaal nummer", p);
    lbFiscNumNormaal->move(x, 73);
    lbFiscNumJump = new TNewLabel("Fiscaal nummer", p);
    lbFiscNumJump->move(x, 73);
    QFont f = lbFiscNumJump->font();
    f.setUnderline(true);
    lbFiscNumJump->SetFont(f);
    lbFiscNumJump->SetFontKleur(RGBKleur(0, 0, 255));
    lbFiscNumJump->setCursor(Qt::PointingHandCursor);
    lbFiscNumJump->SetHyperlink("Bedrijfsgegevens");
    lbFiscNumJump->OnHyperlinkClick = [](const std::string& doel) { GaNaarTocTekst(doel); };
    kgVgFiscNr = VeldGrid(p, "kgVgFiscNr", {{valTekst, "", 0, false, 9}});
    kgVgFiscNr->move(waarde, 70);
    lFiscaalAttentie = new TNewLabel("<<< Fiscaal nummer niet correct", p);
    lFiscaalAttentie->SetLabelOpmaak(loAttentie);
    // The warning is placed from the width of the number grid, so the grid must be made first.
    lFiscaalAttentie->move(waarde + kgVgFiscNr->width() + 10, 73);
    (new TNewLabel("Activiteiten", p))->move(x, 99);
    kgVgActiviteiten = VeldGrid(p, "kgVgActiviteiten", {{valTekst, "", 0, false, 40}});
    kgVgActiviteiten->move(waarde, 96);

    (new TNewLabel("Commercieel jaarstuk gelijk aan fiscaal jaarstuk", p))->move(x, 131);
    // The layout helper is handed the list of page 0, the list that Koppel runs for this page.
    // Each builder must pass the list with its own page number, or its fields are bound when
    // another page is shown.
    TPaginaOpbouw o(p, koppelingen_[0], waarde);
    rgAlleenFiscaalSturen = o.KeuzeOp(Tekst(&TLWinstPackage::CommJaarstGelijkFiscJaarst), kJaNee, 300, 126);
    lbAlleenFiscaalSturen = new TNewLabel("", p);
    lbAlleenFiscaalSturen->move(x, 153);
    cbSendOnlyComm = new THlvCheckBox(QStringLiteral("Bij dochter alleen commercieel verzenden"), p);
    cbSendOnlyComm->setGeometry(x, 172, 320, 20);
    cbSendOnlyComm->hide();

    static const char* wijzigingen[4] = {"Dochter is gevoegd in de loop van 2021", "Dochter is ontvoegd in de loop van 2021",
                                         "Dochter is ontbonden in de loop van 2021",
                                         "Dochter is gevoegd en daarna ontvoegd in de loop van 2021"};
    // The boxes are 21 pixels apart, at 176, 197, 218 and 239. The last one ends at 259, just
    // above the hint at 264, so a fifth box would need the hint and the buttons moved down.
    for (int i = 0; i < 4; ++i) {
        auto* box = new THlvCheckBox(QString::fromLatin1(wijzigingen[i]), p);
        box->setGeometry(x, 176 + 21 * i, 420, 20);
        // Qt sends clicked for a user action but not for setChecked. KoppelAlgemeen can therefore
        // set the boxes from the package without starting cbIsGevoegdClick, which would write the
        // flags and call HerInit again.
        connect(box, &QCheckBox::clicked, this, [this, box] { cbIsGevoegdClick(box); });
        // The position in this array decides which flag a box stands for; it must match the order
        // of vlaggen in KoppelAlgemeen and cbIsGevoegdClick.
        Wijzigingen[static_cast<std::size_t>(i)] = box;
    }
    lbMaxEen = new TNewLabel("vv Kies maximaal \xE9\xE9n", p);
    lbMaxEen->SetLabelOpmaak(loAttentie);
    lbMaxEen->move(440, 179);
    lbVoegHint = new TNewLabel("Kies bij (ont)voeging eerst hierboven het JAARSTUK van de dochter en vul dan extra "
                               "schermen in voor die dochter.", p);
    lbVoegHint->SetLabelOpmaak(loInfo);
    // Automatic sizing is switched off so that the label keeps the fixed width at which its long
    // text wraps.
    lbVoegHint->SetAutoSize(false);
    lbVoegHint->setWordWrap(true);
    lbVoegHint->setGeometry(x, 264, 560, 34);

    sbExportLocaal = MaakKnop(p, "Exporteren Kelvra-formaat", x, 300);
    sbImportLocaal = MaakKnop(p, "Importeren Kelvra-formaat", x, 328);
    slImportTotaal = MaakKnop(p, "Importeren externe jaarstukken", x, 356);
    ebPrinter = MaakKnop(p, "Jaarstuk printen     ", 250, 300);
    sbInvoerPrt = MaakKnop(p, "Ingevoerde gegevens printen", 250, 328);
    sbVoegingPrint = MaakKnop(p, "Wijzigingen in fiscale eenheid", 250, 356);
    sbOmzetPrint = MaakKnop(p, "Omzetbelasting printen", 470, 300, 150);
    connect(sbExportLocaal, &QPushButton::clicked, this, [this] { ebExportClick(); });
    connect(sbImportLocaal, &QPushButton::clicked, this, [this] { ebImportClick(); });
    connect(slImportTotaal, &QPushButton::clicked, this, [this] {
        // The first test asks whether an import is installed, the second call runs it. A false
        // answer, such as a cancelled dialog, leaves the page as it is.
        if (ExternePakketImport() && ExternePakketImport()())
            form_->HerInit(false);
    });
    connect(ebPrinter, &QPushButton::clicked, this, [] { DrukOnderdeel(5, true, true); });
    connect(sbInvoerPrt, &QPushButton::clicked, this, [] { DrukOnderdeel(28, true, true); });
    connect(sbVoegingPrint, &QPushButton::clicked, this, [] { DrukOnderdeel(23, true, true); });
}

// The entry rows and the calculated rows are both bound to package fields. The differences 1c, 2c,
// 3c and 3e are shown from their own fields; nothing in this class computes them.
void TJaarstukAlgemeen::BouwVoeging(QWidget* p)
{
    using P = TLWinstPackage;
    TPaginaOpbouw o(p, koppelingen_[1], 540);
    o.Tekst("Verhoudingen gevoegde dochter", true);
    o.TekstCel("Datum voeging", Tekst(&P::StartBoekjaarGeVoegdedochter), 8, 110, valDatumEE);
    o.Tekst("Vordering van andere maatschappij(en) op de dochtermaatschappij", true);
    o.Bedrag("1a. Waardering schuld op balans dochter (nominale waarde)", Bedrag(&P::WaardSchuldDo), valPosExt);
    o.Bedrag("1b. Waardering vordering op balans andere mij. (bedrijfsw. of lagere nom. waarde)",
             Bedrag(&P::WaardVordMa), valPosExt);
    o.Calc("1c. Afwaardering van de schuld bij dochtermaatschappij", Bedrag(&P::VerschilSchuldDoVordMa));
    o.Tekst("Vordering van de dochtermaatschappij op andere maatschappij(en)", true);
    o.Bedrag("2a. Waardering schuld op balans andere mij. (nominale waarde)", Bedrag(&P::WaardSchuldMa), valPosExt);
    o.Bedrag("2b. Waardering vordering op balans dochter (bedrijfsw. of lagere nom. waarde)",
             Bedrag(&P::WaardVordDo), valPosExt);
    o.Calc("2c. Afwaardering van de schuld bij de andere maatschappij", Bedrag(&P::VerschilSchuldMaVordDo));
    o.Tekst("Deelneming in en fiscaal vermogen van de dochtermaatschappij", true);
    o.Bedrag("3a. Waarde economisch verkeer deelneming in dochter", Bedrag(&P::DeelnDo), valPosExt);
    o.Bedrag("3b. Waardering deelneming in dochter op balans moeder", Bedrag(&P::WaardDeelnDo), valPosExt);
    o.Calc("3c. Herwaardering van de deelneming door de moeder maatschappij", Bedrag(&P::VerschilDeelnDo));
    o.Bedrag("3d. Fiscaal vermogen dochter", Bedrag(&P::FiscVermDo), valExt);
    o.Calc("3e. Vermogenssprong van de moedermaatschappij bij voeging (3a - 3d)",
           Bedrag(&P::VerschilDeelnFiscVermDo));
}

void TJaarstukAlgemeen::BouwOntvoeging1(QWidget* p)
{
    using P = TLWinstPackage;
    TPaginaOpbouw o(p, koppelingen_[2], 540);
    // Set before the first row is added, so that the height applies to the whole of this long
    // page.
    o.RijHoogte = 21;
    o.Tekst("Verhoudingen ontvoegde dochter", true);
    o.TekstCel("Datum ontvoeging", Tekst(&P::EindeBoekjaarOntvoegdedochter), 8, 110, valDatumEE);
    o.Bedrag("Eigen vermogen min toelaatbare reserves van de dochtermaatschappij", Bedrag(&P::OntvDoMaOpgBedrag));
    o.Tekst("Vordering van de dochtermaatschappij op andere maatschappij, direct voor ontvoeging", true);
    o.Bedrag("Waardering op de balans van de dochtermaatschappij (nominaal of lager)", Bedrag(&P::WaardVordOntvDo),
             valPosExt);
    o.Bedrag("Waardering op de balans van andere maatschappij (nominale waarde)", Bedrag(&P::WaardSchuldOntvDo),
             valPosExt);
    o.Tekst("Vordering van de andere maatschappij op de dochtermaatschappij, direct voor ontvoeging", true);
    o.Bedrag("Waardering op de balans van andere maatschappij (nominaal of lager)", Bedrag(&P::WaardOndVordMa),
             valPosExt);
    o.Bedrag("Waardering op de balans van de dochtermaatschappij (nominale waarde)", Bedrag(&P::WaardOndSchuldMa),
             valPosExt);
    o.Tekst("Herinvesteringsreserve en/of voornemens tot vervanging", true);
    o.Tekst("Staat op de balans van de ontvoegde dochter een herinvesteringsreserve waarvan");
    o.Keuze("een andere maatschappij het vervangingsvoornemen heeft?", Tekst(&P::HerinvResBalansOntvDoMa), kJaNee);
    o.Tekst("Staat op de balans van een andere maatschappij een herinvesteringsreserve waarvan");
    o.Keuze("de ontvoegde dochter het vervangingsvoornemen heeft?", Tekst(&P::VervVoornOntvDoMa), kJaNee);
    o.Tekst("Overdracht van vermogensbestanddelen", true);
    o.Tekst("Zijn binnen de FE aan/door de ontvoegende dochter vermogensbestanddelen overgedragen");
    rgToepArt15ai = o.Keuze("met een waarde economisch verkeer boven de boekwaarde [A]", Tekst(&P::ToepArt15ai), kJaNee);
    rgArt15aiBezitOvern = o.Keuze("Is het betreffende vermogensbestanddeel nog in bezit van de overnemer [B]",
                                  Tekst(&P::Art15aiBezitOvern), kJaNee);
    // LaatsteLabel still refers to the label of question B at this point. A row added between the
    // question and this line would put the wrong label in the list, and B's own label would stay
    // visible when the question is hidden.
    BVraag = {o.LaatsteLabel, rgArt15aiBezitOvern};
    // The control argument is evaluated before the body runs, so the new row already exists and
    // LaatsteLabel is the label that belongs to it. Label and control go into the list together
    // and are later shown or hidden as a pair.
    auto groep = [&](std::vector<QWidget*>& lijst, QWidget* control) {
        lijst.push_back(o.LaatsteLabel);
        lijst.push_back(control);
    };
    groep(grOntvoeging1, o.Bedrag("Waarde economisch verkeer vermogensbestanddeel bij ontvoeging [1]",
                                  Bedrag(&P::VermBestOntv), valPosExt));
    groep(grOntvoeging1, o.Bedrag("Waardering bij gebruik van de tegenbewijsregeling [2]",
                                  Bedrag(&P::WaardVermBestTegenb), valPosExt));
    groep(grOntvoeging1, o.Bedrag("Boekwaarde van het vermogensbestanddeel bij ontvoeging [3]",
                                  Bedrag(&P::BoekwaardeVermBestOntv), valPosExt));
    groep(grOntvoeging1, o.Calc("Saldo winst fiscale eenheid", Bedrag(&P::WinstFEOverdr)));
}

void TJaarstukAlgemeen::BouwOntvoeging2(QWidget* p)
{
    using P = TLWinstPackage;
    TPaginaOpbouw o(p, koppelingen_[3], 470);
    o.Tekst("Verhoudingen ontvoegde dochter (vervolg)", true);
    rgArt15aiNietBezitOvern = o.Keuze("Heeft de overnemer het betreffende vermogensbestanddeel vervreemd [C]",
                                      Tekst(&P::Art15aiNietBezitOvern), kJaNee);
    // Each question gets its own list, because UpdateTekst reveals C, D and E one after the other
    // as the answers come in.
    CVraag = {o.LaatsteLabel, rgArt15aiNietBezitOvern};
    rgVormHerinvRes = o.Keuze("Heeft de overnemer bij de vervreemding een HIR gevormd [D]",
                              Tekst(&P::VormHerinvRes), kJaNee);
    DVraag = {o.LaatsteLabel, rgVormHerinvRes};
    rgAanwHerinvRes = o.Keuze("Is de betreffende HIR reeds afgeboekt [E]", Tekst(&P::AanwHerinvRes), kJaNee);
    EVraag = {o.LaatsteLabel, rgAanwHerinvRes};
    o.Y += 8;
    // Remembers where the first branch begins, so that the second can be laid over it. The overlap
    // is harmless on screen because UpdateTekst shows the one for answer E is yes and the other
    // for anything else, never both.
    const int y = o.Y;
    auto groep = [&](std::vector<QWidget*>& lijst, QWidget* control) {
        lijst.push_back(o.LaatsteLabel);
        lijst.push_back(control);
    };
    groep(grOntvoeging2, o.Bedrag("WEV van het vervangende bedrijfsmiddel", Bedrag(&P::VervBedrijfsmidOntv),
                                  valPosExt));
    groep(grOntvoeging2, o.Bedrag("Boekwaarde van het vervangende bedrijfsmiddel",
                                  Bedrag(&P::BoekwaardeVervBedrijfsmidOntv), valPosExt));
    groep(grOntvoeging2, o.Calc("Verschil waarde economisch verkeer en fiscale boekwaarde",
                                Bedrag(&P::WinstFEVrijvHerinvRes)));
    // A continuation line has no control of its own, so it is added by itself; left out of the
    // list, it would stay on screen after its group is hidden.
    grOntvoeging2.push_back(o.Vervolg("van het vervangende bedrijfsmiddel, direct voor het moment van ontvoeging"));
    // The other branch stands in the same place.
    o.Y = y;
    groep(grOntvoeging3, o.Bedrag("Bedrag gevormde herinvesteringsreserve", Bedrag(&P::WinstFEHerwVervBedrijfsmid),
                                  valPosExt));
    grOntvoeging3.push_back(o.Vervolg("(Dit bedrag wordt tot de winst van de fiscale eenheid gerekend)."));
}

// No row here depends on another answer, so UpdateTekst and Calc have nothing to do for this page.
void TJaarstukAlgemeen::BouwOntbinding(QWidget* p)
{
    using P = TLWinstPackage;
    TPaginaOpbouw o(p, koppelingen_[4], 470);
    o.Tekst("Ontbinding en vereffening", true);
    o.TekstCel("Datum vereffening", Tekst(&P::DatumVereffOntbDoMa), 8, 110, valDatumEE);
    o.Bedrag("Onbetaald gebleven schulden van ontbonden dochter", Bedrag(&P::OnbSchuldVereffDoMa), valPosExt);
}

// Can be called each time a page is shown. A page outside 0 to 4 is ignored, which also keeps the
// index within the five lists.
void TJaarstukAlgemeen::Koppel(int pagina, int pakketIndex)
{
    if (pagina < 0 || pagina > 4)
        return;
    pakketIndex_ = pakketIndex;
    // Page 0 has fields that depend on the package index and cannot be expressed as fixed
    // bindings; they are set here, before the general list runs.
    if (pagina == 0)
        KoppelAlgemeen(pakketIndex);
    for (const auto& koppel : koppelingen_[static_cast<std::size_t>(pagina)])
        koppel();
}

// Does nothing without profit data or before a return has been made. Otherwise it chooses between
// the data of the return and that of a member of the fiscal unity, then sets the boxes, labels and
// buttons to match.
void TJaarstukAlgemeen::KoppelAlgemeen(int pakketIndex)
{
    THlvWinstData* winst = Winst();
    if (!winst || !AangifteAangemaakt())
        return;
    // The export button follows the same condition as the two import buttons, and ebExportClick
    // and ebImportClick test it again.
    const bool bestanden = MagPakketImporteren(*winst);
    for (QPushButton* knop : {sbExportLocaal, sbImportLocaal, slImportTotaal})
        knop->setEnabled(bestanden);

    // A negative index gives null without asking GetSlave. A null from GetSlave itself leads to
    // the same read-only branch, so lid is not followed further down without a test.
    auto* lid = pakketIndex >= 0 ? winst->GetSlave(pakketIndex) : nullptr;
    bool link = false;
    if (!lid) {
        // The consolidated or only package shows the return's own company data, read-only.
        const TAangifteData& a = Aangifte();
        // The return is reached through a const reference, so its strings are copied. The copies
        // are members and not locals because their addresses go to KoppelTekst and must still be
        // valid after this method returns.
        naam_ = a.Strings[1];
        fiscNr_ = a.Strings[4];
        activiteit_ = a.Strings[24];
        for (TKolomGrid* g : {kgCompanyName, kgVgFiscNr, kgVgActiviteiten})
            g->Kolom(0).SetReadonly(true);
        KoppelTekst(0, 0, kgCompanyName, &naam_, 255);
        KoppelTekst(0, 0, kgVgFiscNr, &fiscNr_, 255);
        KoppelTekst(0, 0, kgVgActiviteiten, &activiteit_, 255);
        lFiscaalAttentie->hide();
        link = winst->IsFiscaleEenheid();
    } else {
        kgCompanyName->Kolom(0).SetReadonly(false);
        kgVgActiviteiten->Kolom(0).SetReadonly(false);
        // The parent's number comes from the fiscal-unity page.
        kgVgFiscNr->Kolom(0).SetReadonly(pakketIndex == 0);
        KoppelTekst(0, 0, kgCompanyName, &lid->Bedrijfsnaam, 255);
        KoppelTekst(0, 0, kgVgFiscNr, &lid->FiscNum, 255);
        KoppelTekst(0, 0, kgVgActiviteiten, &lid->Activiteit, 255);
        lFiscaalAttentie->setVisible(FiscNrOnjuist(lid->FiscNum));
        link = pakketIndex == 0;
    }
    lbAlleenFiscaalSturen->SetCaption(lid ? "Vanaf 2011 worden alleen commerci\xEBle totaalbedragen bij moeder/dochter "
                                            "verzonden"
                                          : "Alleen fiscale totaalbedragen worden verzonden");
    TLWinstPackage* pakket = winst->GetActivePackage();
    KoppelCheckBox(cbSendOnlyComm, &pakket->StuurAlleenComm);
    // The change boxes are for a subsidiary alone: index -1 and index 0, the parent, hide them.
    const bool dochter = pakketIndex >= 1 && lid;
    std::string* vlaggen[4] = {&pakket->WasGevoegd, &pakket->WasOntvoegd, &pakket->WasOntbonden,
                               &pakket->WasVoegOntvoeg};
    for (std::size_t i = 0; i < 4; ++i) {
        Wijzigingen[i]->setVisible(dochter);
        // For a package that is not a subsidiary the box is also cleared, so no tick of the
        // previous package remains in it.
        Wijzigingen[i]->setChecked(dochter && IsJ(*vlaggen[i]));
        if (dochter)
            KoppelControl(Wijzigingen[i]);
    }
    // One of the two overlapping labels is always visible. The link appears for the parent and for
    // the consolidated view of a fiscal unity; a subsidiary or a single company gets the plain
    // label.
    lbFiscNumJump->setVisible(link);
    lbFiscNumNormaal->setVisible(!link);
    sbVoegingPrint->setEnabled(winst->HasVoegingen());
    for (QPushButton* knop : {sbExportLocaal, sbImportLocaal, slImportTotaal, ebPrinter, sbInvoerPrt, sbVoegingPrint})
        KoppelControl(knop);
}

// Writes the flag of the clicked box and leaves the other three alone. Ticking the first and then
// the second box thus leaves both WasGevoegd and WasOntvoegd at "j"; the choice is not refused,
// and Calc shows or hides lbMaxEen from the package's own check.
void TJaarstukAlgemeen::cbIsGevoegdClick(THlvCheckBox* box)
{
    TLWinstPackage* pakket = Pakket();
    if (!pakket)
        return;
    std::string* vlaggen[4] = {&pakket->WasGevoegd, &pakket->WasOntvoegd, &pakket->WasOntbonden,
                               &pakket->WasVoegOntvoeg};
    for (std::size_t i = 0; i < 4; ++i)
        if (Wijzigingen[i] == box)
            *vlaggen[i] = box->isChecked() ? "j" : "n";
    // The change is recorded before the form is refreshed, so the refresh already works with the
    // new flag and the changed state.
    Gewijzigd = true;
    form_->HerInit(false);
}

// Shows a follow-up question when the answers leading to it are yes. With A, C and D at "j" and E
// at "n", page 3 shows questions C, D and E and the group grOntvoeging3. If A then becomes "n",
// all of them disappear, although the stored answers to C, D and E are not cleared and count again
// once A is "j".
void TJaarstukAlgemeen::UpdateTekst(int pagina)
{
    TLWinstPackage* pakket = Pakket();
    if (!pakket)
        return;
    const bool a = IsJ(pakket->ToepArt15ai), b = IsJ(pakket->Art15aiBezitOvern),
               c = IsJ(pakket->Art15aiNietBezitOvern), d = IsJ(pakket->VormHerinvRes), e = IsJ(pakket->AanwHerinvRes);
    if (pagina == 2) {
        ToonAlle(BVraag, a);
        ToonAlle(grOntvoeging1, a && b);
    } else if (pagina == 3) {
        ToonAlle(CVraag, a);
        ToonAlle(DVraag, a && c);
        ToonAlle(EVraag, a && c && d);
        ToonAlle(grOntvoeging2, a && c && d && e);
        // An unanswered E counts as no, so this group already appears as soon as D is yes.
        ToonAlle(grOntvoeging3, a && c && d && !e);
    }
}

// Page 0 is the one page with something to update here; the other page numbers return at once.
void TJaarstukAlgemeen::Calc(int pagina)
{
    if (pagina != 0)
        return;
    THlvWinstData* winst = Winst();
    if (!winst)
        return;
    cbSendOnlyComm->hide();
    lbVoegHint->setVisible(winst->IsSlaveActive() || winst->IsFiscaleEenheid());
    lbMaxEen->setVisible(winst->GetActivePackage()->HasMultipleVoegStatus());
}

void TJaarstukAlgemeen::ebExportClick()
{
    THlvWinstData* winst = Winst();
    // The button may have been enabled under earlier conditions and this method is public, so the
    // permission is tested again before a file is asked for.
    if (!winst || !MagPakketImporteren(*winst))
        return;
    const std::string bestand = VraagBestand(sbExportLocaal, true);
    if (bestand.empty())
        return;
    const std::string melding = ExporteerPakket(*winst, bestand);
    // An empty message from ExporteerPakket means success; any other text is shown to the user as
    // the error.
    if (!melding.empty())
        MessageDialog(melding, mtError, Knop(mbOK), 0);
    else
        MeldOpgeslagen("Het jaarstuk", bestand);
}

void TJaarstukAlgemeen::ebImportClick()
{
    THlvWinstData* winst = Winst();
    if (!winst || !MagPakketImporteren(*winst))
        return;
    const std::string bestand = VraagBestand(sbImportLocaal, false);
    if (bestand.empty())
        return;
    // Kept apart from the message because the two are independent here: a message may be shown
    // while data was read after all. In that case the page must still be refreshed, so the message
    // alone does not end the method.
    bool ingelezen = false;
    const std::string melding = ImporteerPakket(*winst, bestand, ingelezen);
    if (!melding.empty())
        MessageDialog(melding, mtError, Knop(mbOK), 0);
    if (!ingelezen)
        return;
    Gewijzigd = true;
    form_->HerInit(false);
    // Comes after the refresh, so the jump to the page starts from the form with the imported
    // data.
    GaNaarTocTekst("Gegevens jaarstuk");
}

} // namespace halvorin
