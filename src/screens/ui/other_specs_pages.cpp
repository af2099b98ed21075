// The layout of the 21 pages of "Andere specificaties": the list pages with their columns and totals, the
// field pages with their bindings, their visibility rules and the hyperlinks of all pages.

#include "screens/ui/other_specs_form.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/radio_group.h"
#include "forms/variable_binding.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/return_data.h"
#include "returnmodel/specification_list.h"
#include "screens/ui/list_row_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace halvorin {

namespace {

// Used for the list's own width, for sharing out its columns and for the place of the buttons,
// which start at 8 + 640 + 10 = 658. A change therefore moves all three together.
constexpr int kLijstBreedte = 640;
// The list's buttons stand right of it, the lowest of them beside the first rows below the list.
constexpr int kKnoppenX = 8 + kLijstBreedte + 10;

// A value in a second column below a list ends before the list's buttons, so that a long number stays clear of
// them.
void VoorKnoppen(QWidget* waarde)
{
    // The right edge may come no further than 658 - 4 = 654. A value placed at 550, as on page 12,
    // is at most 104 wide. The width is only ever reduced, and the widget must already be in place
    // because its x is part of the sum.
    waarde->resize(std::min(waarde->width(), kKnoppenX - 4 - waarde->x()), waarde->height());
}

// Only a lower case "j" is a yes, so a question without an answer follows the same path as one
// answered with no.
bool Ja(const std::string& antwoord) { return antwoord == "j"; }

// Leading blanks are removed, so that the amount starts at the left edge of its column like the
// other texts in the row.
std::string Bedrag(long double waarde) { return TrimSpatiesLinks(BedragTekst(waarde)); }

// Fetches the lists of the current return at each call. The bindings below call this at the moment
// they need a value and hold no pointer into a return themselves.
TAangifteLijsten& L() { return Aangifte().Lijsten; }

// An entry row of a value of the return's VpArray, with the kind, decimals and length of the field-kind table.
TKolomGrid* VpInvoer(TPaginaOpbouw& o, const std::string& label, const char* sleutel)
{
    // The key serves twice: to find the value and, with "VpArray." before it, to find the field
    // kind, as in "VpArray.vp_rab_gestaldeRente". It must therefore be a key of VpArray, although
    // BedragVan takes others too. The returned grid lets the caller hide or disable the entry
    // later.
    return o.Bedrag(label, BedragVan(sleutel), "VpArray." + std::string(sleutel));
}

// Lists come with two kinds of row access: GetAfsc gives a pointer to a row that has IsEmpty,
// GetRegel gives the row itself with IsLeeg. The choice is made at compile time and the branch not
// taken is not instantiated, so a list type needs just one of the two sets.
template <class Lijst>
bool RijLeeg(Lijst& lijst, int i)
{
    if constexpr (requires { lijst.GetAfsc(0); })
        return lijst.GetAfsc(i)->IsEmpty();
    else
        return lijst.GetRegel(i).IsLeeg();
}

// Makes the same compile-time choice as RijLeeg, so that Normaliseer can append a row without
// knowing the kind of list.
template <class Lijst>
void NieuweRij(Lijst& lijst)
{
    if constexpr (requires { lijst.GetAfsc(0); })
        lijst.NieuweRij();
    else
        lijst.NieuweRegel();
}

// Every empty row removed (from the last to the first), then one empty row appended.
template <class Lijst>
void Normaliseer(Lijst& lijst)
{
    // Going backwards, a deletion shifts only rows that were already tested. The rows A, empty, B,
    // empty become A, B, and with the new row A, B, empty. A second run gives the same rows again,
    // so it can be repeated each time the page is shown.
    for (int i = lijst.Count() - 1; i >= 0; --i)
        if (RijLeeg(lijst, i))
            lijst.Delete(i);
    NieuweRij(lijst);
}

// A value of a list object, looked up at the moment of binding.
template <class Lijst, class T>
std::function<T*()> LijstVeld(std::function<Lijst*()> lijst, T Lijst::*veld)
{
    // The getter and the member pointer are captured by value, so the function can outlive the
    // local variables of the page builder. The getter runs again at each call, and the address it
    // leads to is that of the list at that moment.
    return [lijst, veld] { return &(lijst()->*veld); };
}

} // namespace

// Hides the type of a list behind the callbacks of TLijstPagina, so that the handlers of the form
// can work on any of them. The callbacks capture the getter and fetch the list when they run. Once
// View is set here the page counts as a list page. The function kolommen must give its texts in
// the order of koppen; the row number is not among them. The builder's Y is not moved, so the
// caller has to step over the list itself.
template <class Lijst>
void TSubFormOthers::LijstPagina(int pagina, int dialoogPagina, std::function<Lijst*()> lijst,
                                 const std::vector<std::string>& koppen, std::function<bool(Lijst&, int)> markering,
                                 std::function<std::vector<std::string>(Lijst&, int)> kolommen, int y, int hoogte)
{
    TLijstPagina& l = lijsten_[static_cast<std::size_t>(pagina)];
    QWidget* blad = Nb->Pagina(pagina);
    std::vector<std::string> alle{"Nr."};
    alle.insert(alle.end(), koppen.begin(), koppen.end());
    l.View = MaakLijstView(blad, alle);
    l.View->setGeometry(8, y, kLijstBreedte, hoogte);
    l.View->setColumnWidth(0, 50);
    // Every column is at least as wide as its caption; what is left of the list's width is shared out evenly.
    const QFontMetrics maat = l.View->header()->fontMetrics();
    std::vector<int> breedte;
    int nodig = 0;
    for (std::size_t k = 1; k < alle.size(); ++k) {
        // The 16 is added to the measured caption and 70 is the least width, so a short caption
        // such as "Land" still leaves room for its values.
        breedte.push_back(std::max(70, maat.horizontalAdvance(NaarQString(alle[k])) + 16));
        nodig += breedte.back();
    }
    // Of the 640 wide list 60 is kept back, 50 of it for the row number. Three columns of 70 need
    // 210, leaving 580 - 210 = 370, so each gets 123 more and becomes 193 wide. When the captions
    // need more than 580 nothing is added. There must be at least one caption, as their number is
    // the divisor.
    const int over = std::max(0, kLijstBreedte - 60 - nodig) / static_cast<int>(breedte.size());
    for (std::size_t k = 0; k < breedte.size(); ++k)
        l.View->setColumnWidth(static_cast<int>(k) + 1, breedte[k] + over);
    l.DialoogPagina = dialoogPagina;
    l.Aantal = [lijst] { return lijst()->Count(); };
    l.Normaliseer = [lijst] {
        Lijst& lst = *lijst();
        // This list is filled up to MaxRijen rows before its totals are calculated; a list that
        // already has that many gets no more. The rows added here are empty, and the call at the
        // end removes them again.
        if constexpr (requires { lst.GetAfsc(0); }) {
            while (lst.Count() < TWillekList::MaxRijen)
                lst.NieuweRij();
            lst.CalcTotalen();
        } else if constexpr (requires { lst.BerekenTotaal(); lst.TotaalWaarde; }) {
            // Lists with both BerekenTotaal and TotaalWaarde come here, such as those of pages 14
            // and 15. They are filled up first and totalled after that, before the empty rows are
            // taken out.
            lst.VulAan(99);
            lst.BerekenTotaal();
        }
        // This is the free function above, not the callback being set here. It comes last in all
        // cases, so that the view gets the filled rows followed by one empty row, the state on
        // which adding, moving and deleting rely.
        Normaliseer(lst);
    };
    // The written return type keeps this a reference. Without it the lambda would return a copy,
    // and the form could not write the chosen row back into the list.
    l.Index = [lijst]() -> int& { return HuidigeRegelVan(*lijst()); };
    l.Kolommen = [lijst, kolommen](int i) { return kolommen(*lijst(), i); };
    // A page may pass nullptr for markering, as pages 11 and 12 do. The empty function is tested
    // first and then no row gets the mark, where calling it would throw.
    l.Markering = [lijst, markering](int i) { return markering && markering(*lijst(), i); };
    l.Verwijder = [lijst](int i) { lijst()->Delete(i); };
    l.Verplaats = [lijst](int van, int naar) { lijst()->Move(van, naar); };
    l.Wissel = [lijst](int a, int b) { lijst()->Exchange(a, b); };

    connect(l.View, &QTreeWidget::itemClicked, this, [this] { ListViewClick(); });
    connect(l.View, &QTreeWidget::itemDoubleClicked, this, [this] { ListViewDblClick(); });
    connect(l.View, &QTreeWidget::itemActivated, this, [this] { ListViewDblClick(); });

    // Order here is the order from top to bottom. The last two texts are written as UTF-8 bytes
    // and form one character each, hence the conversion with fromUtf8 below.
    const struct {
        const char* tekst;
        void (TSubFormOthers::*actie)();
    } knoppen[] = {
        {"Bewerken", &TSubFormOthers::Bewerken},   {"Toevoegen", &TSubFormOthers::Toevoegen},
        {"Invoegen", &TSubFormOthers::Invoegen},   {"Verwijderen", &TSubFormOthers::Verwijderen},
        {"\xE2\x96\xB2", &TSubFormOthers::Omhoog}, {"\xE2\x96\xBC", &TSubFormOthers::Omlaag},
    };
    int knopY = y;
    for (const auto& k : knoppen) {
        const QString tekst = QString::fromUtf8(k.tekst);
        auto* knop = new QPushButton(tekst, blad);
        // A text of one character gets a button of 32 wide, the others 90. With steps of 30 the
        // sixth button ends at y + 175. Beside the list of 110 high on page 12 the lowest buttons
        // thus reach past its end, and the second column of values there has to stay clear of
        // them.
        knop->setGeometry(kKnoppenX, knopY, tekst.size() == 1 ? 32 : 90, 25);
        // Without focus of their own the buttons leave the keyboard focus in the list when they
        // are clicked.
        knop->setFocusPolicy(Qt::NoFocus);
        knopY += 30;
        // The pointer is copied out of the table because the table is gone by the time a button is
        // clicked; the lambda must not refer to k.
        const auto actie = k.actie;
        connect(knop, &QPushButton::clicked, this, [this, actie] { (this->*actie)(); });
    }
}

// The mark " ?" for a row that is neither empty nor valid by its list's test.
template <class Lijst>
static bool Ongeldig(Lijst& lijst, int i)
{
    // The empty row at the end of a list is normal and must not be marked, so emptiness is tested
    // besides validity. Rows reached through GetAfsc are judged by IsFilled, the others by
    // IsGeldig.
    if constexpr (requires { lijst.GetAfsc(0); })
        return !lijst.GetAfsc(i)->IsEmpty() && !lijst.GetAfsc(i)->IsFilled();
    else
        return !lijst.GetRegel(i).IsLeeg() && !lijst.GetRegel(i).IsGeldig();
}

// The blocks follow one pattern: heading, list at the builder's current Y, notes, totals, and
// Bewaar to hand the builder over. The height goes both to LijstPagina and to notities and must be
// the same number in both, because nothing else ties them together; a smaller one in notities
// would put the notes over the list.
void TSubFormOthers::BouwLijstPaginas()
{
    const std::string max99 = "Er worden maximaal 99 regels verzonden";
    const std::string vraagteken = "Regels met ? zijn nog niet compleet ingevuld en worden niet verzonden";
    // The page's heading, the list, the notes below it; the builder then stands below the notes.
    const auto start = [this](int pagina, const std::string& kop) {
        TPaginaOpbouw o = Opbouw(pagina);
        o.Tekst(kop, true);
        return o;
    };
    const auto notities = [&](TPaginaOpbouw& o, int hoogte, bool metVraagteken) {
        // LijstPagina has left Y at the top of the list, so its height is added here with 4 to
        // spare. For a list at Y 40 with height 200 the first note stands at 244.
        o.Y += hoogte + 4;
        o.Tekst(max99);
        if (metVraagteken)
            o.Tekst(vraagteken);
        o.Y += 4;
    };

    // Page 0: the shareholders.
    {
        TPaginaOpbouw o = start(0, "Aandeelhouders");
        // Page -1 stands for the shareholder dialog; the other list pages pass a page of the
        // shared row dialog.
        LijstPagina<TAandeelList>(
            0, -1, [] { return L().AandeelList.get(); }, {"Naam", "Adres", "Waarde"}, Ongeldig<TAandeelList>,
            [](TAandeelList& l, int i) {
                const TAandeelData& r = l.GetRegel(i);
                // The parts joined by single blanks, so that a missing part leaves a double blank; a row
                // without any address part shows an empty column.
                std::string adres = r.StraatNaam + " " + r.HuisNum + " " + r.ToevNum + " " + r.Woonplaats + " " + r.Landcode;
                if (adres.find_first_not_of(' ') == std::string::npos)
                    adres.clear();
                // The last column is the sum of three amounts of the row: 100, 20 and 30 show as
                // one value of 150.
                return std::vector<std::string>{r.Naam, adres, Bedrag(r.NominaleWaarde + r.Prior + r.Pref)};
            },
            o.Y, 200);
        notities(o, 200, true);
        // BouwLinks repeats this label text, with the blank at its end, to find the label and turn
        // it into a link.
        clOpgaaf11 = o.Calc("Totaal geplaatst aandelenkapitaal (jaarstuk 8) ", BedragVan("_OVM_gestortKap"));
        clSpec3 = o.Calc("Totaal volgens specificatie", BedragVan("AandeelTotW"));
        o.Tekst("Aandeelhouders of participanten");
        THlvSpecBitBtn* knop = o.SpecKnop();
        knop->hide();
        o.LaatsteLabel->hide();
        SpecKnop(0, knop, o.LaatsteLabel, 0, 184);
        Bewaar(0, o);
    }
    // Page 2: the transition rule for exempted foreign profit.
    {
        TPaginaOpbouw o = start(2, "Overgangsregeling vrijstelling wegens buitenlandse winst");
        LijstPagina<TBuitOvergang>(
            2, TSpOthersDlg::spBuitVrij, [] { return L().BuitOvergang.get(); }, {"Land", "Doorgeschoven winst"},
            Ongeldig<TBuitOvergang>,
            [](TBuitOvergang& l, int i) {
                const TBuitOvergangData& r = l.GetRegel(i);
                return std::vector<std::string>{r.LandCode, Bedrag(r.Gestald)};
            },
            o.Y);
        // LijstPagina got no height above, so the list has the default of 260 and the notes must
        // step over that same 260. Changing the default means changing this number on the pages
        // that rely on it.
        notities(o, 260, true);
        o.Calc("Totaal", BedragVan("BuitenLandseWinstPLUS"));
        Bewaar(2, o);
    }
    // Pages 3 and 4: withholding tax outside and inside the innovation box, with the totals of both groups.
    for (const int pagina : {3, 4}) {
        // Both pages have the same layout but lists of different types. The type is a template
        // argument, so it cannot follow from the page number at run time, and LijstPagina is
        // called separately for each.
        const bool innov = pagina == 4;
        TPaginaOpbouw o = start(pagina, innov ? "Royalty's in innovatiebox" : "Inkomsten exclusief royalty's in innovatiebox");
        const std::string streep = "-";
        // Takes the common type of both lists, so that the eight columns are written down once.
        // The small lambdas around it below only pass on the list of their own type.
        const auto kolommen = [](TBuitVerrekening& l, int i) {
            const TBuitVerrekeningData& r = l.GetRegel(i);
            return std::vector<std::string>{r.LandCode,          Bedrag(r.InkomenDividend), Bedrag(r.InkomenInterest),
                                            Bedrag(r.InkomenRoyalty), Bedrag(r.InkomenOverige), Bedrag(r.Kosten),
                                            Bedrag(r.Belasting),  Bedrag(r.OudeBelast)};
        };
        // On page 4 the captions of three kinds of income are a dash, but the columns stay. The
        // positions therefore keep matching the texts of kolommen on both pages.
        const std::vector<std::string> koppen{"Land",    innov ? streep : "Dividend", innov ? streep : "Interest",
                                              "Royalty's", innov ? streep : "Overige", "Kosten", "Tax", "Oud"};
        if (innov)
            LijstPagina<TBuitInnov>(
                4, TSpOthersDlg::spBuitBesluit, [] { return &L().BuitenBelast->BuitInnov; }, koppen,
                Ongeldig<TBuitInnov>, [kolommen](TBuitInnov& l, int i) { return kolommen(l, i); }, o.Y, 200);
        else
            LijstPagina<TBuitExInnov>(
                3, TSpOthersDlg::spBuitVerdrag, [] { return &L().BuitenBelast->BuitExInnov; }, koppen,
                Ongeldig<TBuitExInnov>, [kolommen](TBuitExInnov& l, int i) { return kolommen(l, i); }, o.Y, 200);
        notities(o, 200, true);
        const int tweede = o.WaardeX + o.WaardeBreedte + 10;
        o.Tekst("Dit jaar", false, o.WaardeX + 50);
        // Tekst has moved down one row; going back puts the second heading on the same line as the
        // first, above the second column of values.
        o.Y -= o.RijHoogte;
        o.Tekst("Oud", false, tweede + 80);
        const auto totalen = [&o, tweede](const std::string& label, TBedragRef dit, TBedragRef oud) {
            // Calc moves Y to the next row, so the row's Y is saved first and the old amount is
            // placed beside the new one with it. CalcOp gets its own place, and the next total
            // follows directly below.
            const int y = o.Y;
            o.Calc(label, std::move(dit));
            o.CalcOp(std::move(oud), tweede, y);
        };
        // These getters are captured by value in the bindings below, which are still called after
        // this block has ended. Both pages show the totals of both groups, whichever of the two
        // lists is on the page.
        auto ex = [] { return &L().BuitenBelast->BuitExInnov; };
        auto in = [] { return &L().BuitenBelast->BuitInnov; };
        auto beide = [] { return L().BuitenBelast.get(); };
        totalen("Totaal te verrekenen bronbelasting exclusief royalty's in innovatiebox ",
                [ex] { return &ex()->TotaalBelasting; }, [ex] { return &ex()->TotaalOudeBelast; });
        totalen("Totaal te verrekenen bronbelasting royalty's in innovatiebox ", [in] { return &in()->TotaalBelasting; },
                [in] { return &in()->TotaalOudeBelast; });
        totalen("Totaal te verrekenen bronbelasting beide groepen ", [beide] { return &beide()->TotaalBelasting; },
                [beide] { return &beide()->TotaalOudeBelast; });
        o.Calc("Na landencheck", BedragVan("BuitBronBElastNaLandencheckTotaal"));
        Bewaar(pagina, o);
    }
    // Page 5: low-taxed foreign investment entities.
    {
        TPaginaOpbouw o = start(5, "Verrekening wegens buitenlandse laagbelaste beleggingsonderneming");
        // The type is written out because LijstVeld derives the list type from a std::function; a
        // bare lambda would not match its parameter. The same holds for the getters of pages 8, 9,
        // 10, 12 and 13.
        const std::function<TBuitLaag*()> lijst = [] { return L().BuitLaag.get(); };
        LijstPagina<TBuitLaag>(
            5, TSpOthersDlg::spBuitPassive, lijst, {"Land", "Winst", "Oud verlies", "Geheven", "Oude belast"},
            Ongeldig<TBuitLaag>,
            [](TBuitLaag& l, int i) {
                const TBuitLaagData& r = l.GetRegel(i);
                return std::vector<std::string>{r.LandCode, Bedrag(r.WinstEuroOfFV), Bedrag(r.NegLaagbelWinst),
                                                Bedrag(r.GehevenBelasting), Bedrag(r.OudeBronbelast)};
            },
            o.Y, 200);
        notities(o, 200, true);
        // These totals are fields of the list object and not values of the return's arrays, so
        // they are bound through LijstVeld where other pages use BedragVan.
        o.Calc("Totaal winst", LijstVeld(lijst, &TBuitLaag::TotWinstEuroFuntValLaagBelWinst));
        o.Calc("Totaal uit voorafg. jaren in te halen negatieve bedragen", LijstVeld(lijst, &TBuitLaag::TotNEglaagbelWinst));
        o.Calc("Totaal in het boekjaar daadwerkelijk geheven belasting",
               LijstVeld(lijst, &TBuitLaag::TotBuitenlLaagBelWinstBelasting));
        o.Calc("Totaal voortwenteling van in voorafg. jaar niet verrekende buitenl. belasting",
               LijstVeld(lijst, &TBuitLaag::TotVoortwLaagBelWinst));
        Bewaar(5, o);
    }
    // Page 8: controlled foreign entities.
    {
        TPaginaOpbouw o = start(8, "Voordelen uit hoofde van gecontroleerde lichamen");
        const std::function<TBuitControlled*()> lijst = [] { return L().BuitControlled.get(); };
        LijstPagina<TBuitControlled>(
            8, TSpOthersDlg::spBuitControlled, lijst, {"Land", "Winst", "Oud verlies", "Geheven", "Gestald", "Naam"},
            Ongeldig<TBuitControlled>,
            [](TBuitControlled& l, int i) {
                const TBuitControlledData& r = l.GetRegel(i);
                return std::vector<std::string>{r.LandCode,
                                                Bedrag(r.ControlledWinstInput),
                                                Bedrag(r.NegControlledWinstCalc),
                                                Bedrag(r.BuitBronControlledInput),
                                                Bedrag(r.BuitBronControlledGestaldInput),
                                                r.NaamLichaam};
            },
            o.Y, 180);
        notities(o, 180, true);
        // The smaller row height applies from here on; the heading and the notes above were placed
        // with the default. The seven totals take 7 times 20 = 140 below the list of 180.
        o.RijHoogte = 20;
        o.Calc("Totaal positieve voordelen", LijstVeld(lijst, &TBuitControlled::TotControlledWinstPosVoordeel));
        o.Calc("Totaal verrekende negatieve voordelen", LijstVeld(lijst, &TBuitControlled::TOTNegControlledWinstCalcEnSend));
        o.Calc("Totaal saldo voordelen", LijstVeld(lijst, &TBuitControlled::TOTSaldoVoordelenControlled));
        o.Calc("Totaal geheven belasting", LijstVeld(lijst, &TBuitControlled::TOTBuitBronControlledInput));
        o.Calc("Totaal gestalde belasting", LijstVeld(lijst, &TBuitControlled::TOTBuitBronControlledGestaldInput));
        o.Calc("Totaal te verrekenen", LijstVeld(lijst, &TBuitControlled::TOTBuitBronControlledTeVerrekenen));
        o.Calc("Totaal verrekenbaar", LijstVeld(lijst, &TBuitControlled::TotTeVerrekenenBeperkt));
        Bewaar(8, o);
    }
    // Page 9: the object exemption.
    {
        TPaginaOpbouw o = start(9, "Objectvrijstelling voor buitenlandse ondernemingswinsten");
        const std::function<TObjVrij*()> lijst = [] { return L().ObjVrij.get(); };
        LijstPagina<TObjVrij>(
            9, TSpOthersDlg::spObjVrij, lijst,
            {"Land", "Winst", "Verliezen", "Stakingsverlies", "Objectvrijstelling", "Cum. buit. winst"},
            Ongeldig<TObjVrij>,
            [](TObjVrij& l, int i) {
                const TObjVrijData& r = l.GetRegel(i);
                return std::vector<std::string>{r.LandCode,           Bedrag(r.WinstValuta),  Bedrag(r.Verliezen),
                                                Bedrag(r.StakingVerlies), Bedrag(r.Vrijstelling), Bedrag(r.CumulatiefWinst)};
            },
            o.Y);
        notities(o, 260, false);
        o.Calc("Totaal objectvrijstelling", LijstVeld(lijst, &TObjVrij::TotaalVrijstelling));
        Bewaar(9, o);
    }
    // Page 11: the ships of the tonnage tax.
    {
        TPaginaOpbouw o = start(11, "Winst uit zeescheepvaart");
        LijstPagina<TModelC>(
            11, TSpOthersDlg::spModelC, [] { return L().ModelC.get(); }, {"Naam schip", "Tonnage", "Winst"}, nullptr,
            [](TModelC& l, int i) {
                const TModCData& r = l.GetRegel(i);
                // A tonnage of zero is shown as an empty text, so that the empty last row does not
                // show a 0 in this column.
                return std::vector<std::string>{r.NaamSchip, r.Tonnage ? std::to_string(r.Tonnage) : std::string(),
                                                Bedrag(r.Winst)};
            },
            o.Y, 200);
        notities(o, 200, true);
        o.Tekst("Winst uit zeescheepvaart naar tonnage");
        SpecKnop(11, o.SpecKnop(), o.LaatsteLabel, 0, 19);
        clTotZee = o.Calc("Winst uit zeescheepvaart naar tonnageregeling", BedragVan("vp_scheepvrtBT"));
        o.Tekst("Ga naar Aangifte: Winst uit zeescheepvaart");
        Bewaar(11, o);
    }
    // Page 12: the innovation box; its fields come with BouwPagina12.
    {
        // The list is 110 high and gets no notes. BouwPagina12 opens a second builder for the same
        // page and starts it below this list, so this block must have run by then.
        TPaginaOpbouw o = start(12, "Innovatiebox");
        LijstPagina<TInnovatiebox>(
            12, TSpOthersDlg::spOctrooiBox, [] { return L().Innovatiebox.get(); },
            {"Omschrijving", "Voortbrengingskosten", "Voordelen"}, nullptr,
            [](TInnovatiebox& l, int i) {
                const TInnovData& r = l.GetRegel(i);
                return std::vector<std::string>{r.Omsch, Bedrag(r.EigenKostenActivumDitjaar),
                                                Bedrag(r.KwalVoordeelTotaal)};
            },
            o.Y, 110);
        Bewaar(12, o);
    }
    // Page 13: arbitrary depreciation.
    {
        TPaginaOpbouw o = start(13, "Willekeurige afschrijvingen");
        const std::function<TWillekList*()> lijst = [] { return L().WillekList.get(); };
        LijstPagina<TWillekList>(
            13, TSpOthersDlg::spWillAf, lijst, {"Omschrijving", "Boekwaarde", "Afschrijving", "Indic."},
            Ongeldig<TWillekList>,
            [](TWillekList& l, int i) {
                const TWillekAfsc& r = *l.GetAfsc(i);
                // The fourth column has a caption but gets an empty text here. Leaving it out
                // would shorten the row, and VulLijst sets texts only for the columns it is given.
                return std::vector<std::string>{r.Omsch, Bedrag(r.Boekwaarde), Bedrag(r.Afgeschreven), {}};
            },
            o.Y);
        notities(o, 260, false);
        o.Calc("Totaal boekwaarde", LijstVeld(lijst, &TWillekList::TotaalBoekwaarde));
        o.Calc("Totaal afschrijving", LijstVeld(lijst, &TWillekList::TotaalAfgeschreven));
        o.Tekst("Zie ook Opgaaf 1h");
        Bewaar(13, o);
    }
    // Pages 14 and 15: fines and other non-deductible costs.
    for (const int pagina : {14, 15}) {
        // As with pages 3 and 4, one layout serves two list types, and the constant page number
        // goes with the type in each of the two calls.
        const bool boete = pagina == 14;
        TPaginaOpbouw o = start(pagina, boete ? "Van aftrek uitgesloten boetes"
                                              : "Overige kosten die niet of gedeeltelijk aftrekbaar zijn");
        // Works on the type both lists have in common, and the row is reduced to its description
        // and its amount.
        const auto kolommen = [](TKostenLijstCust& l, int i) {
            const TKostenSpec& r = l.GetRegel(i);
            return std::vector<std::string>{r.Omsch, Bedrag(r.Waarde)};
        };
        if (boete)
            LijstPagina<TBoeteLijst>(
                14, TSpOthersDlg::spBoetes, [] { return L().BoeteLijst.get(); }, {"Omschrijving", "Waarde"},
                Ongeldig<TBoeteLijst>, [kolommen](TBoeteLijst& l, int i) { return kolommen(l, i); }, o.Y);
        else
            LijstPagina<TNietAfLijst>(
                15, TSpOthersDlg::spNietAfKosten, [] { return L().NietAfLijst.get(); }, {"Omschrijving", "Waarde"},
                Ongeldig<TNietAfLijst>, [kolommen](TNietAfLijst& l, int i) { return kolommen(l, i); }, o.Y);
        notities(o, 260, false);
        if (boete)
            o.Calc("Totaal", [] { return &L().BoeteLijst->TotaalWaarde; });
        else
            o.Calc("Totaal", [] { return &L().NietAfLijst->TotaalWaarde; });
        // The same text stands on pages 14 and 15. Labels are looked up per page, so BouwLinks has
        // an entry for each of the two.
        o.Tekst("Naar Niet of gedeeltelijk aftrekbare kosten en lasten");
        Bewaar(pagina, o);
    }
    // Page 16: separated private assets; the mark follows the check step.
    {
        TPaginaOpbouw o = start(16, "Afgezonderd particulier vermogen");
        LijstPagina<TApv>(
            16, TSpOthersDlg::spAPV, [] { return L().Apv.get(); }, {"Naam Apv", "Land", "Rechtsvorm"},
            [](TApv& l, int i) {
                // This page does not use Ongeldig: a row that is filled in but has an error number
                // or a text in LandFout gets the mark. Either one is enough, so a row with Fout 0
                // and a filled LandFout is marked too.
                const TApvData& r = l.GetRegel(i);
                return !r.IsLeeg() && (r.Fout != 0 || !r.LandFout.empty());
            },
            [](TApv& l, int i) {
                const TApvData& r = l.GetRegel(i);
                return std::vector<std::string>{r.NaamApv, r.Landcode, r.RechtsvormApv};
            },
            o.Y);
        notities(o, 260, true);
        o.Tekst("Ga naar Opgaaf: vragen over APV");
        Bewaar(16, o);
    }
}

// ---- field pages ----

void TSubFormOthers::BouwPagina1()
{
    TPaginaOpbouw o = Opbouw(1);
    // The place of the answers has to be set before the first Keuze. Questions that are too long
    // for one row are split: the first part is a plain text and the second part is the label of
    // the Keuze below it.
    o.WaardeX = 600;
    o.Tekst("Voorkoming dubbele belasting", true);
    o.Tekst("Verzoekt u de buitenlandse belasting over in dit jaar genoten dividenden, interest en royalty\x92s ");
    o.Keuze("niet te verrekenen maar van de winst af te trekken, in de zin van artikel 38 Bvdb 2001?",
            JaNeeVan("jn_Art15_18Art36_38NietToep"), {"Ja", "Nee"});
    o.Keuze("Ziet u af van de gezamenlijke methode voor verrekening van buitenlandse bronbelasting?",
            JaNeeVan("jn_AfzienVerrGezMethode"), {"Ja", "Nee"});
    o.Y += 8;
    // The heading, the text and the answers are kept in members because VoorKoppelen enables or
    // disables the three together each time the page is bound.
    lbGobainKop = o.Tekst("Uitsluitend bij C-biljet", true);
    lbGobain = o.Tekst("Wilt u buitenlandse bronbelasting verrekenen voor een vaste inrichting in Nederland op grond van");
    rgGobain = o.Keuze("het besluit van 21 januari 2004, IFZ nr. 2003/558M (St. Gobain-besluit)?",
                       JaNeeVan("jn_GobainBesluit"), {"Ja", "Nee"});
    o.Y += 12;
    // These eight texts become links to the other pages. BouwLinks finds them by the same text,
    // including the blank at the end of number 4, and skips a label it cannot find; a text changed
    // only here would lose its link without a message.
    for (const char* tekst : {"1 Overgangsregeling vrijstelling wegens buitenlandse winst",
                              "2 Verrekening buitenlandse bronbelasting (excl. innovatiebox-royalty's)",
                              "3 Verrekening buitenlandse bronbelasting over royalty's in innovatiebox",
                              "4 Verrekening wegens buitenlandse laagbelaste beleggingsonderneming ",
                              "5 Voordelen uit hoofde van gecontroleerde lichamen",
                              "6 Objectvrijstelling voor buitenlandse ondernemingswinsten",
                              "Overzicht en overrulen (bij 1-4)", "Toelichting op de berekening (1-4)"})
        o.Tekst(tekst);
    Bewaar(1, o);
}

void TSubFormOthers::BouwPagina6()
{
    TPaginaOpbouw o = Opbouw(6);
    o.RijHoogte = 21;
    o.WaardeX = 540;
    o.Tekst("Overzicht en overrulen", true);
    // Shown or hidden by VoorKoppelen when the page is bound, on the same answer that governs
    // lbInvoer at the bottom.
    lbFunctioneel6 = o.Tekst("In functionele valuta, eindbedragen in Euro's. ");
    o.Calc("Vrij te stellen buitenlandse winst (overgangsregeling)", BedragVan("BuitenLandseWinstPLUS"));
    {
        // Saving Y before the first value lets CalcOp put a second one on the same row, 110
        // further to the right, at 540 + 110 = 650. The braces keep y local, so the later rows can
        // use the same name.
        const int y = o.Y;
        o.Calc("Belastbaar bedrag (noemer) en belasting", BedragVan("el_noemerFunctioneel"));
        o.CalcOp(BedragVan("b_belVoorEl"), o.WaardeX + 110, y);
    }
    {
        const int y = o.Y;
        // The left field takes an entry and the right one shows b_EldersEvEnr. That same amount
        // decides in UpdateTekst whether the first hint on page 7 appears.
        o.Bedrag("Buitenl.winst/totale winst x Versch. belasting (of overrule)", BedragVan("B_ipElders1Evenr"));
        o.CalcOp(BedragVan("b_EldersEvEnr"), o.WaardeX + 110, y);
    }
    o.Calc("Door te schuiven buitenlandse winsten", BedragVan("BuitenlandseWinstResteert"));
    {
        const int y = o.Y;
        o.Calc("Op inkomsten exclusief royalty's in innovatiebox", BedragVan("BuitBronBElastNaLandencheckNormaalS"));
        o.CalcOp(BedragVan("BuitBronbelastNaMaxEvenredigheidNormaal"), o.WaardeX + 110, y);
    }
    {
        const int y = o.Y;
        o.Calc("Op royalty's in innovatiebox", BedragVan("BuitBronBElastNaLandencheckroyaltie"));
        o.CalcOp(BedragVan("BuitBronbelastNaMaxEvenredigheidRoyaltie"), o.WaardeX + 110, y);
    }
    o.Calc("Totaal (maximaal: tarief  x  inkomsten)", BedragVan("BuitBronbelastNaMaxEvenredigheidTotaal"));
    {
        const int y = o.Y;
        // Entry on the left and result on the right, as in the row for the exempted profit. The
        // result b_EldersVerBron decides on the second hint of page 7.
        o.Bedrag("Of overrule (bij afzien van de gezamenlijke methode) ", BedragVan("B_ipElders2Bron"));
        o.CalcOp(BedragVan("b_EldersVerBron"), o.WaardeX + 110, y);
    }
    o.Calc("Totaal te verrekenen buitenlandse belasting (zie aangifte)", BedragVan("b_TotEldersBruto"));
    o.Y += 6;
    o.Keuze("Verzoekt u verrekening van daadwerkelijk geheven belasting? (23d, lid 3 Vpb)",
            JaNeeVan("jn_VerrBelastingLaAgBelWinst"), {"Ja", "Nee"});
    o.Calc("Buitenlandse winsten ", BedragVan("LaagbelasteWinstFunctioneel"));
    o.Calc("Maximaal 5 %", BedragVan("LaagbelastVijfprocentInEuro"));
    o.Calc("Belastingdruk", BedragVan("LaagbelastMaxInEuro"));
    o.Calc("Daadwerkelijke belasting ", BedragVan("LaagbelastDaadwerkelijkeBelasting"));
    o.Calc("Te verrekenen wegens buitenlandse laagbelaste beleggingsonderneming", BedragVan("LaagbelastResultaat"));
    o.Calc("Verliesbrutering over ", BedragVan("b_verliesbruteringover"));
    // Starts out like any other text; UpdateTekst hides it unless answer 70 is yes.
    lbInvoer = o.Tekst("Invoer altijd in euro's");
    Bewaar(6, o);
}

void TSubFormOthers::BouwPagina7()
{
    TPaginaOpbouw o = Opbouw(7);
    o.Tekst("Toelichting op berekening buitenlandse winst/verlies", true);
    o.Keuze("Onze berekening afdrukken/verzenden?", JaNeeVan("PrintVerzendEldersBelast"),
            {"Beiden", "Alleen afdruk", "Niet"});
    o.Y += 10;
    // The position of a heading decides its own text number and its place in lbEigenToelichting,
    // which holds three hints. An entry may have more than one line, as the third has.
    const std::vector<std::vector<std::string>> koppen{
        {"Eigen toelichting (op berekening) vrijstellingsmethode"},
        {"Eigen toelichting (op berekening) verrekeningsmethode"},
        {"Eigen toelichting (op berekening) verrekening wegens buitenlandse", "passieve winst"}};
    for (std::size_t i = 0; i < koppen.size(); ++i) {
        TNewLabel* kop = o.Tekst(koppen[i][0]);
        for (std::size_t r = 1; r < koppen[i].size(); ++r)
            o.Tekst(koppen[i][r]);
        // Further lines of a heading have made themselves the last label. Setting it back to the
        // first line ties the button to that line, also for the heading of two lines.
        o.LaatsteLabel = kop;
        THlvSpecBitBtn* knop = o.SpecKnop(420);
        // The own texts are 174, 175 and 176 in the order of the headings. UpdateTekst uses 174
        // with hint 0 and 175 with hint 1, so the order must not be changed here alone.
        SpecKnop(7, knop, kop, 0, 174 + static_cast<int>(i));
        // The hint is made directly on the page and not by the builder, so it takes no row of its
        // own. It stands beside the heading and stays hidden until UpdateTekst shows it.
        auto* hint = new TNewLabel("Eigen toelichting invullen", o.Pagina());
        hint->SetFontKleur(RGBKleur(255, 0, 0));
        hint->move(540, kop->y());
        hint->hide();
        lbEigenToelichting[i] = hint;
        o.Y += 10;
    }
    Bewaar(7, o);
}

void TSubFormOthers::BouwPagina10()
{
    TPaginaOpbouw o = Opbouw(10);
    o.Tekst("Houdster-, licentie- en/of financieringsactiviteiten", true);
    const std::array<const char*, 3> labels{"Opbrengsten activiteiten", "Kosten activiteiten",
                                            "Saldo fiscale winstberekening"};
    // Each of the three rows is a grid of its own with a single row. The first two take entries in
    // four columns; the third is locked throughout, and the total column is locked in all three.
    for (int rij = 0; rij < 3; ++rij) {
        const bool invoer = rij < 2;
        // The row number is captured by value, so the binding does not depend on the loop
        // variable. Row and list are looked up again at each call.
        const auto veld = [rij](long double TModelBData::*v) -> TBedragRef {
            return [rij, v] { return &(L().ModelB->GetRegel(rij).*v); };
        };
        o.Tekst(labels[static_cast<std::size_t>(rij)]);
        // Goes back to the row of the label, so that the grid stands beside it, starting at 190.
        o.Y -= o.RijHoogte;
        kgModelB[static_cast<std::size_t>(rij)] =
            o.Grid(190, {{valExt, 11, "Houdster", !invoer}, {valExt, 11, "Licentie", !invoer},
                         {valExt, 11, "Financiering", !invoer}, {valExt, 11, "Overige", !invoer},
                         {valExt, 11, "Totaal", true}},
                   {{veld(&TModelBData::Houdster), veld(&TModelBData::Licentie), veld(&TModelBData::Financiering),
                     veld(&TModelBData::Overige), veld(&TModelBData::Totaal)}});
    }
    rgZonderResultaat = o.Keuze("Houdstermij zonder resultaat? ", JaNeeVan("Jn_modelBGeldtmaarIsLeeg"), {"Ja", "Nee"});
    // The label made by the last call has to be picked up before the builder makes another one.
    // PaginaRegels needs it to hide the question and its answers together.
    lbZonderResultaat = o.LaatsteLabel;
    const std::function<TModelB*()> modelB = [] { return L().ModelB.get(); };
    o.Y += 6;
    o.Tekst("1. Bestaan de werkzaamheden hoofdzakelijk uit het ontvangen en betalen van interest, royalty's,");
    o.Keuze("huur- of leasetermijnen binnen het concern?", LijstVeld(modelB, &TModelB::WerkzaamhedenBinnenConcern),
            {"Ja", "Nee"});
    // The groups for questions 2, 3 and 3a hold labels and answers mixed. PaginaRegels treats them
    // differently: in the first two groups it greys the labels alone, while the group for 3a is
    // shown or hidden as a whole. A new row belongs in the group of its question, or it will not
    // follow these rules.
    modelBVraag2.push_back(o.Tekst("2. Is een beroep gedaan of had een beroep gedaan kunnen worden op een verdrag,"));
    modelBVraag2.push_back(o.Keuze("de interest- en royaltyrichtlijn of de nationale implementatie daarvan?",
                                   LijstVeld(modelB, &TModelB::BeroepOpVerdrag), {"Ja", "Nee"}));
    modelBVraag2.push_back(o.LaatsteLabel);
    modelBVraag3.push_back(o.Tekst("3. Is gedurende het gehele jaar voldaan aan alle vereisten van aanwezigheid"));
    modelBVraag3.push_back(o.Keuze("in Nederland?", LijstVeld(modelB, &TModelB::VereistenAanwezigheid), {"Ja", "Nee"}));
    modelBVraag3.push_back(o.LaatsteLabel);
    modelBVraag3.push_back(o.Tekst("Let op: als er sprake is van een fiscale eenheid, dan worden deze eisen per lichaam getoetst"));
    modelBVraag3a.push_back(o.Tekst("Bij vraag 3 = Nee: Zie voor uitleg over aan te leveren gegevens F1-help."));
    modelBVraag3a.push_back(o.Keuze("Zijn de vereiste documenten ingeval vraag 3= nee verzonden? ",
                                    JaNeeVan("jn_benodigdeDocumentenModelB"), {"Ja", "Nee"}));
    modelBVraag3a.push_back(o.LaatsteLabel);
    o.Y += 6;
    o.Calc("Fiscale winst volgens Aangifte 1h", BedragVan("b_SaldoFW"));
    Bewaar(10, o);
}

void TSubFormOthers::BouwPagina12()
{
    TPaginaOpbouw o = Opbouw(12);
    // The fields begin 4 below the list, whose place is read from the view itself: a list at 40
    // with height 110 gives 154. Without BouwLijstPaginas the view would still be null here.
    o.Y = lijsten_[12].View->y() + lijsten_[12].View->height() + 4;
    o.RijHoogte = 21;
    o.WaardeX = 440;
    o.Tekst("De specificatie kan vanaf 2019 niet meer worden verzonden. ");
    const std::function<TInnovatiebox*()> box = [] { return L().Innovatiebox.get(); };
    // The reference to box is harmless to the bindings: it is used only while this method runs,
    // and LijstVeld copies the getter into the function it returns.
    const auto veld = [&box](long double TInnovatiebox::*v) { return LijstVeld(box, v); };
    o.Bedrag("Saldo drempel vorig boekjaar", veld(&TInnovatiebox::SaldoDrempelVB));
    {
        const int y = o.Y;
        o.Calc("Voortbrengingskosten en voordelen in dit boekjaar ", veld(&TInnovatiebox::TotVoortbr));
        // The second value stands at 440 + 110 = 550 and would otherwise run under the buttons
        // that reach down beside the list.
        VoorKnoppen(o.CalcOp(veld(&TInnovatiebox::GenotenVoordelen), o.WaardeX + 110, y));
    }
    o.Bedrag("Exploitatieverliezen in dit boekjaar", veld(&TInnovatiebox::ExplVerliezen));
    o.Bedrag("Voordelen in de periode van octrooi-aanvraag", veld(&TInnovatiebox::VoordelenTijdensAanvraagInput));
    o.Bedrag("Overgenomen (of overgedragen -/-) drempel bij voeging/ontvoeging", veld(&TInnovatiebox::OvergDrempelVoegOntv));
    o.Calc("Drempel", veld(&TInnovatiebox::SaldoDrempelVoorVerrekening));
    o.Calc("De in het jaar genoten voordelen boven de drempel (standaard) ", veld(&TInnovatiebox::GenotVoordGrDrempel));
    o.Keuze("Toepassen forfait? ", JaNeeVan("Jn_InnovatieBoxforfaitInput"), {"Ja", "Nee"});
    // Control and label are both put in the group, so that they appear and disappear together when
    // PaginaRegels goes through it.
    forfait.push_back(o.Keuze("Samenwerkingsverband?", JaNeeVan("Jn_InnovatieBoxSamenwerkingsverband"), {"Ja", "Nee"}));
    forfait.push_back(o.LaatsteLabel);
    {
        const int y = o.Y;
        forfaitZonderSamenwerking.push_back(o.Calc("Voordelen (forfaitair)", B(192)));
        forfaitZonderSamenwerking.push_back(o.LaatsteLabel);
        // Y is set back, so the next row lies exactly over this one: a calculated amount and an
        // entry field with the same caption in the same place. PaginaRegels must show at most one
        // of the two, which its conditions ensure.
        o.Y = y;
        samenwerking.push_back(o.Bedrag("Voordelen (forfaitair)", BedragVan("b_VOordelenBovenDrempelSamenwerking")));
        samenwerking.push_back(o.LaatsteLabel);
    }
    forfait.push_back(o.Calc("Winst waarover", BedragVan("b_InkomenVoorInnovatieForfait")));
    forfait.push_back(o.LaatsteLabel);
    o.Calc("Niet in aanmerking te nemen", BedragVan("B_InnovatieboxNietInAanmerking"));
    o.Bedrag("Eerder geclaimd voordeel waarvan octrooi/kwekersrecht is afgewezen ",
             veld(&TInnovatiebox::EerderGeclaimdVoordeel));
    {
        const int y = o.Y;
        o.Bedrag("Daarover niet in aanmerking genomen winst", BedragVan("B_InnovatieboxWeerInInAanmerking"));
        VoorKnoppen(o.CalcOp(BedragVan("B_InnovatieboxWeerInInAanmerking"), o.WaardeX + 110, y));
    }
    o.Calc("Restant drempel", veld(&TInnovatiebox::SaldoDrempelEB));
    o.Tekst("Heeft vennootschap vaststellingsovereenkomst innovatiebox voor dit boekjaar? ");
    // The question already stands on the row above, so the label is empty and this row holds only
    // the answers.
    o.Keuze("", JaNeeVan("jn_InnovatieboxVaststellingsovereenkomst"), {"Ja", "Nee"});
    Bewaar(12, o);
}

// Rows made with VpInvoer take an entry, rows made with Calc only show a result. The results of
// pages 17 to 20 come from one calculation, BerekenRenteaftrekbeperking, which RekenPagina runs
// for whichever of the four is open.
void TSubFormOthers::BouwPagina17()
{
    TPaginaOpbouw o = Opbouw(17);
    o.RijHoogte = 21;
    o.WaardeX = 540;
    o.Tekst("Generieke renteaftrekbeperking (1/4)", true);
    o.Calc("Som van de kosten van schulden volgens winst- en verliesrekening", BedragVan("Vp_Rab_somkostenschulden"));
    VpInvoer(o, "Als kosten in aanmerking genomen rente (die geactiveerd was)",
             "vp_Rab_GeactiveerdeRenteCorrectie");
    VpInvoer(o, "Correctie op de kosten van schulden", "Vp_Rab_Corrkostenschulden");
    o.Calc("Som van de rente(kosten) van schulden", BedragVan("Vp_rab_saldoKosten"));
    o.Calc("Som van de opbrengsten van vorderingen volgens winst- en verliesrekening", BedragVan("Vp_Rab_somopbrengsten"));
    VpInvoer(o, "Correctie op de opbrengsten van vorderingen", "Vp_Rab_CorrOpbrengsten");
    o.Calc("Som van de renteopbrengsten van vorderingen", BedragVan("Vp_rab_saldoOpbrengsten"));
    {
        const int y = o.Y;
        // Both fields of this row are bound to the same value, so the one on the right shows what
        // was entered on the left. Page 18 shows that value again as an amount that cannot be
        // changed there.
        VpInvoer(o, "In het boekjaar geactiveerde rente art. 15b -6", "vp_Rab_GeactiveerdeRenteInitieel");
        o.CalcOp(BedragVan("vp_Rab_GeactiveerdeRenteInitieel"), o.WaardeX + 110, y);
    }
    VpInvoer(o, "Hierop betrekking hebbende afschrijving", "vp_Rab_GeactiveerdeRenteAfschrijvingInitieel");
    o.Calc("Rente als bedoeld in art. 10a (zie Aangifte)", BedragVan("Vp_Rab_RenteAlsBedoeldIn10a"));
    o.Calc("Vergoedingen en waardemutaties als bedoeld in art. 10b (zie Aangifte) ", BedragVan("Vp_Rab_vergoedingen10b"));
    VpInvoer(o, "Rente in neutraliserende hybride mismatch", "Vp_Rab_RenteInNeutraliserendeHybride");
    VpInvoer(o, "Rente in objectvrijstelling", "Vp_Rab_RenteInObjectVrijstelling");
    // The balance carries over to page 18, where it appears in two rows.
    o.Calc("Saldo aan renten (tenminste nihil) art. 15b-2", BedragVan("Vp_rab_SaldoRenten"));
    Bewaar(17, o);
}

void TSubFormOthers::BouwPagina18()
{
    TPaginaOpbouw o = Opbouw(18);
    o.RijHoogte = 21;
    o.WaardeX = 560;
    o.Tekst("Generieke renteaftrekbeperking (2/4)", true);
    // BouwLinks repeats this text with the same escaped bytes. They have to stay equal in both
    // places for the label to be found.
    o.Calc("Winst als uitgangspunt v\xF3\xF3r toepassing renteaftrekbeperking", BedragVan("Vp_rab_WinstUItgangspunt"));
    o.Calc("Som van de afschrijvingen volgens winst- en verliesrekening", BedragVan("Vp_Rab_somAfschrijvingen"));
    VpInvoer(o, "Afwaarderingen naar lagere bedrijfswaarde van bedrijfsmiddelen (-/- terugnamen daarvan) ",
             "Vp_rab_Afwaardering");
    o.Calc("Saldo rente 15b-3c (tenminste nihil) ", BedragVan("Vp_rab_SaldoRenten"));
    o.Calc("Als kosten in aanmerking genomen rente (eerder geactiveerd) ", BedragVan("vp_Rab_GeactiveerdeRenteCorrectie"));
    o.Calc("In het boekjaar geactiveerde rente art. 15b-3c jo. 15b-6d ", BedragVan("vp_Rab_GeactiveerdeRenteInitieel"));
    o.Calc("Gecorrigeerde winst voor de toepassing van art. 15b (tenminste nihil)", BedragVan("Vp_rab_GecorrigeerdeWinst"));
    o.Calc("Saldo rente", BedragVan("Vp_rab_SaldoRenten"));
    o.Calc("Hoogste van 30% van de gecorrigeerde winst of vast bedrag ", BedragVan("vp_rab_HoogsteBEdrag"));
    o.Calc("Niet-aftrekbare rente ", BedragVan("vp_rab_NietAftrekBareRente"));
    o.Calc("Bij voorrang niet-aftrekbare rente", BedragVan("vp_rab_BijVoorrangNietAftrekbaar"));
    o.Calc("Restant niet aftrekbaar (geactiveerde rente) ", BedragVan("vp_rab_RestantNietAftrekbaarGeactiveerd"));
    o.Calc("Hier op betrekking hebbende afschrijving ", BedragVan("vp_Rab_GeactiveerdeRenteAfschrijvingCorrectie"));
    o.Tekst("Is dit boekjaar het uiteindelijke belang in de vennootschap in belangrijke mate gewijzigd? ");
    // This answer governs more than this page: it enables the two entries below and on page 19
    // chooses which field for the room is shown.
    o.Keuze("", JaNeeVan("jn_Rab_belangenwijziging"), {"Ja", "Nee"});
    // The grid that VpInvoer returns and the label it made go into the group as a pair, so that
    // PaginaRegels enables or disables the whole row.
    belangenwijziging18.push_back(
        VpInvoer(o, "Niet-aftrekbare rente in periode voor belangenwijziging ",
                 "vp_rab_DeelVoorBelangenwijzigingInput"));
    belangenwijziging18.push_back(o.LaatsteLabel);
    belangenwijziging18.push_back(
        VpInvoer(o, "Niet-aftrekbare rente in periode na belangenwijziging ",
                 "vp_rab_DeelnaBelangenwijzigingInput"));
    belangenwijziging18.push_back(o.LaatsteLabel);
    Bewaar(18, o);
}

void TSubFormOthers::BouwPagina19()
{
    TPaginaOpbouw o = Opbouw(19);
    o.WaardeX = 560;
    o.Tekst("Generieke renteaftrekbeperking (3/4)", true);
    {
        const int y = o.Y;
        // Two fields share this place and one label: an entry for the period before the change of
        // interest, and the calculated room of this year. PaginaRegels shows one of them and sets
        // the caption of the label to match.
        kgRuimteBijWisseling = VpInvoer(o, "Ruimte dit jaar voor gestalde niet-aftrekbare rente ",
                                        "vp_Rab_RuimteBijWisseling");
        lbRuimte = o.LaatsteLabel;
        // CelOp adds a cell at a given place without a label of its own. It is made read-only
        // because vp_rab_NegatiefVerschil is shown here as a result and not as an entry.
        kgRuimteDitJaar = o.CelOp(BedragVan("vp_rab_NegatiefVerschil"), valExt, 11, o.WaardeX, y, o.WaardeBreedte);
        kgRuimteDitJaar->Kolom(0).SetReadonly(true);
    }
    VpInvoer(o, "Niet-aftrekbare rente uit voorgaande jaren (earningsstripping) ", "vp_rab_gestaldeRente");
    o.Calc("Dit jaar in aanmerking te nemen voor aftrek", BedragVan("vp_rab_verrekenbareGestaldeRente"));
    o.Y += 8;
    lbSplits = o.Tekst("(splits hierna) ");
    // The four captions stand on one row: Y is set back after each, and moved down one row once
    // all are placed. They are collected so that they can be disabled along with the grid.
    const int kopY = o.Y;
    for (const auto& [tekst, x] : std::vector<std::pair<const char*, int>>{
             {"Naam dochter/moeder (niet verzonden)", 8}, {"Begin", 300}, {"Fiscaal nr.", 400}, {"Verrekening rente", 520}})
        rabFeKoppen.push_back(o.Tekst(tekst, false, x)), o.Y = kopY;
    o.Y += o.RijHoogte;
    // The columns count from 0, and the binding below uses the same numbers 0 to 5. A column added
    // in between shifts the numbers after it there as well. Column 4 is locked and has no caption.
    kgRabFE = o.LegeGrid(8, {{valTekstMetAcc, 30, "Naam"}, {valDatumEE, 9, "Begin"}, {valDatumEE, 9, "Einde"},
                             {valTekst, 9, "Fiscaal nr."}, {valTekst, 3, "", true},
                             TPaginaOpbouw::KolomVan("TCarryForwardFeRabRec.VerrekeningRente", "Rente")},
                         10, 4);
    // The number of rows depends on the return, so this grid cannot be bound once like the others.
    // The step added here sets the row count and binds the cells again when it runs, and captures
    // the grid as a plain pointer.
    Koppelingen(19).push_back([grid = kgRabFE] {
        TCarryForwardFeRabList& lijst = *L().CarryForwardFeRabList;
        // At most 10 rows are shown, of which 4 at a time: a list of 14 gives 10 rows, and a list
        // of 2 gives 2, both in view. The grid is resized only when the number differs from what
        // it has.
        const int aantal = std::min(lijst.Count(), 10);
        if (grid->RijCount() != aantal)
            grid->Model().ZetRijen(aantal, std::min(aantal, 4));
        for (int r = 0; r < aantal; ++r) {
            // The cells get addresses inside this row of the list, so the row must be taken by
            // reference. A copy would take the entries and be lost at the end of the loop step.
            TCarryForwardFeRabRec& rij = lijst.GetRegel(r);
            KoppelKolomGrid(0, r, grid, &rij.NaamDochter);
            KoppelKolomGrid(1, r, grid, &rij.BeginBoekjaar);
            KoppelKolomGrid(2, r, grid, &rij.EindeBoekjaar);
            KoppelKolomGrid(3, r, grid, &rij.FinrDochter);
            KoppelKolomGrid(4, r, grid, &rij.Vraagteken);
            KoppelKolomGridExtended(5, r, grid, &rij.VerrekeningRente);
        }
    });
    Bewaar(19, o);
}

void TSubFormOthers::BouwPagina20()
{
    TPaginaOpbouw o = Opbouw(20);
    o.WaardeX = 560;
    o.Tekst("Generieke renteaftrekbeperking (4/4)", true);
    o.Keuze("Bent u een bank/verzekeraar en hebt u rente waarvoor minimumkapitaalregeling geldt?",
            JaNeeVan("jn_bentubank"), {"Ja", "Nee"});
    VpInvoer(o, "Rente ter zake van geldleningen ", "vp_mkr_RenteGeldleningen");
    // The labels of both entries are kept because PaginaRegels enables or disables them, and gives
    // the second one another caption depending on answer 149.
    lbRenteGeldleningen = o.LaatsteLabel;
    VpInvoer(o, "Leverage of eigenvermogen ratio", "vp_mkr_LeverageRation");
    lbRatio = o.LaatsteLabel;
    {
        const int y = o.Y;
        TCalcLabel* teller = o.Calc("Berekende factor", BedragVan("vp_mkr_tellerBerekendeFactor"));
        TCalcLabel* noemer = o.CalcOp(BedragVan("vp_mkr_noemerBerekendefactor"), o.WaardeX + 110, y);
        // Numerator and denominator of the factor are both shown with one decimal, so that they
        // read as one pair.
        for (TCalcLabel* l : {teller, noemer})
            l->SetDecimalen(1);
    }
    o.Calc("Rente", BedragVan("vp_mkr_RenteUitRation"));
    // The key of this value ends in a blank: it is bound by its index.
    o.Calc("Niet-aftrekbare rente earningsstripping", V(373));
    o.Calc("Niet-aftrekbare rente earningsstripping (voor belangenwijziging) ",
           BedragVan("vp_rab_DeelVoorBelangenwijzigingVerzend"));
    o.Calc("Niet aftrekbare rente (minimumkapitaalregeling)", BedragVan("vp_mkr_NietAftrekbareRente"));
    Bewaar(20, o);
}

// UpdateTekst calls this after it has checked that there is a return and a valid page. Each rule
// sets its widgets both ways, on and off, so no earlier state has to be undone when an answer
// changes.
void TSubFormOthers::PaginaRegels()
{
    const TAangifteData& a = Aangifte();
    switch (PaginaNr) {
    case 10: {
        const TModelB& b = *a.Lijsten.ModelB;
        // The questions form a chain in which a later answer counts only when the earlier ones are
        // yes. The answers j, j, n show group 3a; j, n, n hide it, although the third answer is
        // still stored. An unanswered third question does not count as no here, because it is
        // compared with "n" itself.
        const bool v1 = Ja(b.WerkzaamhedenBinnenConcern);
        const bool v12 = v1 && Ja(b.BeroepOpVerdrag);
        const bool v3nee = v12 && b.VereistenAanwezigheid == "n";
        // The cast picks the labels out of the mixed group. The answers themselves stay enabled;
        // greying the text is the only sign that the question does not apply yet.
        for (QWidget* w : modelBVraag2)
            if (dynamic_cast<TNewLabel*>(w)) w->setEnabled(v1);
        for (QWidget* w : modelBVraag3)
            if (dynamic_cast<TNewLabel*>(w)) w->setEnabled(v12);
        for (QWidget* w : modelBVraag3a)
            w->setVisible(v3nee);
        // The question about a holding without result makes sense only while the model has no
        // data, so label and answers disappear as soon as there is some.
        const bool leeg = !b.HeeftGegevens();
        lbZonderResultaat->setVisible(leeg);
        rgZonderResultaat->setVisible(leeg);
        break;
    }
    case 12: {
        const bool forf = Ja(*JaNeeVan("Jn_InnovatieBoxforfaitInput")());
        // The second answer counts only together with the first, so a "j" left over from before
        // has no effect once the first is no. No gives neither row with the flat-rate benefit, yes
        // and no gives the calculated one, yes and yes the entry.
        const bool samen = forf && Ja(*JaNeeVan("Jn_InnovatieBoxSamenwerkingsverband")());
        for (QWidget* w : forfait)
            w->setVisible(forf);
        for (QWidget* w : forfaitZonderSamenwerking)
            w->setVisible(forf && !samen);
        for (QWidget* w : samenwerking)
            w->setVisible(samen);
        break;
    }
    case 18: {
        // The entries stay visible but cannot be changed without a yes; amounts already entered
        // are not cleared here.
        const bool wijziging = Ja(*JaNeeVan("jn_Rab_belangenwijziging")());
        for (QWidget* w : belangenwijziging18)
            w->setEnabled(wijziging);
        break;
    }
    case 19: {
        // Without a yes to answer 13 the grid and its captions are greyed, while the text above
        // them is hidden altogether.
        const bool fe = Ja(a.JaNee[13]);
        kgRabFE->setEnabled(fe);
        for (QWidget* w : rabFeKoppen)
            w->setEnabled(fe);
        lbSplits->setVisible(fe);
        // The two fields are set to opposite values, so exactly one of them is visible in the
        // shared place. The caption changes in the same step and always belongs to the visible
        // one.
        const bool wijziging = Ja(*JaNeeVan("jn_Rab_belangenwijziging")());
        kgRuimteBijWisseling->setVisible(wijziging);
        kgRuimteDitJaar->setVisible(!wijziging);
        lbRuimte->SetCaption(wijziging ? "Ruimte periode pre-belangenwijziging voor gestalde niet-aftrekbare rente"
                                       : "Ruimte dit jaar voor gestalde niet-aftrekbare rente");
        break;
    }
    case 20: {
        // Answer 149 is the one that also enables the question for a foreign taxpayer on page 1.
        lbRatio->SetCaption(Ja(a.JaNee[149]) ? "Gelijkwaardige ratio (buitenlandse belastingplichtige)"
                                             : "Leverage of eigenvermogen ratio");
        // Only the two labels are greyed for a taxpayer that answers no; the entry fields beside
        // them are left as they are.
        const bool bank = Ja(*JaNeeVan("jn_bentubank")());
        lbRatio->setEnabled(bank);
        lbRenteGeldleningen->setEnabled(bank);
        break;
    }
    // UpdateTekst sends every page except 6 and 7 here, so a page without rules is normal and
    // gives no message.
    default:
        break;
    }
}

// ---- hyperlinks ----

void TSubFormOthers::BouwLinks()
{
    // A link is a label on a page, known by its text, and a target, known by its text in the table
    // of contents. Some targets are captions of this form itself, others, such as "10
    // Innovatiebox", are not in kTocInfo.
    struct TLink {
        int Pagina;
        const char* Tekst;
        const char* Doel;
    };
    // The texts must equal those given to the page builders, trailing blanks included. The page
    // number is part of the key, as the same text can occur on more than one page.
    static constexpr TLink kLinks[] = {
        {0, "Totaal geplaatst aandelenkapitaal (jaarstuk 8) ", "8. Fiscaal ondernemingsvermogen"},
        {1, "1 Overgangsregeling vrijstelling wegens buitenlandse winst",
         "Overgangsregeling vrijstelling wegens buitenlandse winst"},
        {1, "2 Verrekening buitenlandse bronbelasting (excl. innovatiebox-royalty's)",
         "Inkomsten exclusief royalty's in innovatiebox"},
        {1, "3 Verrekening buitenlandse bronbelasting over royalty's in innovatiebox", "Royalty's in innovatiebox"},
        {1, "4 Verrekening wegens buitenlandse laagbelaste beleggingsonderneming ",
         "Verrekening wegens buitenlandse laagbelaste beleggingsonderneming"},
        {1, "5 Voordelen uit hoofde van gecontroleerde lichamen", "Voordelen uit hoofde van gecontroleerde lichamen"},
        {1, "6 Objectvrijstelling voor buitenlandse ondernemingswinsten",
         "Objectvrijstelling voor buitenlandse ondernemingswinsten"},
        {1, "Overzicht en overrulen (bij 1-4)", "Overzicht en overrulen"},
        {1, "Toelichting op de berekening (1-4)", "Toelichting op berekening buitenlandse winst/verlies"},
        {6, "Vrij te stellen buitenlandse winst (overgangsregeling)",
         "Overgangsregeling vrijstelling wegens buitenlandse winst"},
        {6, "Op inkomsten exclusief royalty's in innovatiebox", "Inkomsten exclusief royalty's in innovatiebox"},
        {6, "Op royalty's in innovatiebox", "Royalty's in innovatiebox"},
        {6, "Of overrule (bij afzien van de gezamenlijke methode) ", "Voorkoming dubbele belasting"},
        {6, "Totaal te verrekenen buitenlandse belasting (zie aangifte)", "16 Belastingverminderingen"},
        {9, "Totaal objectvrijstelling", "11 Deelnemingsvrijstelling"},
        {11, "Ga naar Aangifte: Winst uit zeescheepvaart", "5 Correctie winst uit zeescheepvaart"},
        {12, "Niet in aanmerking te nemen", "10 Innovatiebox"},
        {13, "Zie ook Opgaaf 1h", "2.1 Algemene gegevens"},
        {14, "Naar Niet of gedeeltelijk aftrekbare kosten en lasten", "3 Niet-aftrekbare kosten en lasten"},
        {15, "Naar Niet of gedeeltelijk aftrekbare kosten en lasten", "3 Niet-aftrekbare kosten en lasten"},
        {16, "Ga naar Opgaaf: vragen over APV", "2.4 Algemene gegevens"},
        {17, "Rente als bedoeld in art. 10a (zie Aangifte)", "9 Niet-aftrekbare rente en hybride mismatches"},
        {17, "Vergoedingen en waardemutaties als bedoeld in art. 10b (zie Aangifte) ",
         "9 Niet-aftrekbare rente en hybride mismatches"},
        {18, "Winst als uitgangspunt v\xF3\xF3r toepassing renteaftrekbeperking",
         "12 Buitenlandse ondernemingswinsten en generieke rentebeperking"},
        {18, "Niet-aftrekbare rente ", "12 Buitenlandse ondernemingswinsten en generieke rentebeperking"},
        {19, "Dit jaar in aanmerking te nemen voor aftrek",
         "12 Buitenlandse ondernemingswinsten en generieke rentebeperking"},
        {20, "Niet aftrekbare rente (minimumkapitaalregeling)",
         "12 Buitenlandse ondernemingswinsten en generieke rentebeperking"},
    };
    for (const TLink& link : kLinks) {
        // A label that is not found is skipped without a message, so a mistyped text shows up only
        // as a missing underline on the page.
        TNewLabel* label = FindLabel(link.Tekst, link.Pagina);
        if (!label)
            continue;
        // Works on a copy of the label's font, so that only the underline changes and the size and
        // weight from the builder remain.
        QFont f = label->font();
        f.setUnderline(true);
        label->SetFont(f);
        label->SetFontKleur(RGBKleur(0, 0, 255));
        label->setCursor(Qt::PointingHandCursor);
        label->SetHyperlink(link.Doel);
        // The target arrives as an argument, so the handler captures nothing and does not depend
        // on the table or the loop variable.
        label->OnHyperlinkClick = [](const std::string& doel) { GaNaarTocTekst(doel); };
    }
}

} // namespace halvorin
