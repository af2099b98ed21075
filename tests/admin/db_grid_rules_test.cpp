// The database grid's sort clause, layout texts and title computations, without a display.

#include "admin/db_grid_layout.h"
#include "admin/db_grid_sorting.h"
#include "admin/db_grid_titles.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

TEST(ZetSortering, BuildsTheClauseByTheTableOfCases)
{
    const struct {
        const char* naam;
        const char* vooraf;      // clause before
        const char* kolom;
        const char* tekst;       // the mapped sort text
        int richting;
        const char* clausule;
        int sorteerRichting;
    } gevallen[] = {
        {"toggle starts ascending", "", "Naam", "Naam", 0, " ORDER BY Naam ASC", 2},
        {"toggle ASC to DESC", " ORDER BY Naam ASC", "Naam", "Naam", 0, " ORDER BY Naam DESC", 1},
        {"toggle DESC to ASC", " ORDER BY Naam DESC", "Naam", "Naam", 0, " ORDER BY Naam ASC", 2},
        {"another column starts ASC", " ORDER BY Naam ASC", "Plaats", "Plaats", 0, " ORDER BY Plaats ASC", 2},
        {"another column after DESC", " ORDER BY Naam DESC", "Plaats", "Plaats", 0, " ORDER BY Plaats ASC", 2},
        {"a longer name that starts alike", " ORDER BY Naam ASC", "Naam2", "Naam2", 0, " ORDER BY Naam2 ASC", 2},
        {"mapped, ascending", "", "Bedrijf", "Bedrijfsnaam, Plaats", 2,
         " ORDER BY Bedrijfsnaam ASC, Plaats ASC", 2},
        {"mapped, descending", "", "Naam", "Naam,Plaats", 1, " ORDER BY Naam DESC, Plaats DESC", 1},
        {"empty parts dropped", "", "Naam", " , Naam,, ", 1, " ORDER BY Naam DESC", 1},
        {"toggle of a mapped clause", " ORDER BY Naam ASC, Plaats ASC", "Naam", "Naam,Plaats", 0,
         " ORDER BY Naam DESC, Plaats DESC", 1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TGridSortering s;
        s.OrderByTekst = g.vooraf;
        ZetSortering(s, g.kolom, g.tekst, g.richting);
        EXPECT_EQ(g.clausule, s.OrderByTekst);
        EXPECT_EQ(g.sorteerRichting, s.SorteerRichting);
        EXPECT_EQ(g.kolom, s.SorteerKolom);
    }
}

TEST(ZetSortering, AnEmptySortTextClearsTheClauseButKeepsTheColumn)
{
    TGridSortering s;
    ZetSortering(s, "Naam", "Naam", 1);
    ZetSortering(s, "Icoon", " , ", 0);
    EXPECT_EQ("", s.OrderByTekst);
    EXPECT_EQ("Icoon", s.SorteerKolom);
    EXPECT_EQ(1, s.SorteerRichting);
}

std::vector<TGridKolom> Kolommen(std::initializer_list<std::pair<const char*, int>> lijst)
{
    std::vector<TGridKolom> kolommen;
    for (const auto& [naam, breedte] : lijst)
        kolommen.push_back({naam, "", breedte});
    return kolommen;
}

std::string Namen(const std::vector<TGridKolom>& k)
{
    return GetKolomIndeling(k).Namen + "|" + GetKolomIndeling(k).Breedten;
}

TEST(KolomIndeling, RoundTripsAndAppliesWidthsAndPlaces)
{
    auto grid = Kolommen({{"Naam", 120}, {"Plaats", 0}, {"", 40}});
    EXPECT_EQ("Naam;Plaats;-;|120;0;40;", Namen(grid));

    const struct {
        const char* naam;
        const char* namen;
        const char* breedten;
        const char* resultaat;
        bool volledig;
    } gevallen[] = {
        {"round trip", "Naam;Plaats;-;", "120;0;40;", "Naam;Plaats;-;|120;0;40;", true},
        {"order and widths", "-;Naam;Plaats;", "50;90;70;", "-;Naam;Plaats;|50;90;70;", true},
        {"width 3 becomes 8, 0 hides", "Plaats;Naam;", "3;0;", "Plaats;Naam;-;|8;0;40;", true},
        {"runs of separators count as one", ";;Plaats;;Naam;", "7;;80;", "Plaats;Naam;-;|8;80;40;", true},
        {"an unknown name leaves its place", "Oud;Plaats;Naam;", "10;20;30;", "Plaats;-;Naam;|20;40;30;", true},
        {"no width number ends the walk", "Plaats;Naam;-;", "33;x;50;", "Plaats;Naam;-;|33;120;40;", false},
        {"a missing width ends it too", "Plaats;Naam;", "33;", "Plaats;Naam;-;|33;120;40;", false},
        {"case counts", "naam;", "10;", "Naam;Plaats;-;|120;0;40;", true},
        {"empty names do nothing", "", "10;", "Naam;Plaats;-;|120;0;40;", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        auto k = Kolommen({{"Naam", 120}, {"Plaats", 0}, {"", 40}});
        const TIndelingResultaat r = ZetKolomIndeling(k, g.namen, g.breedten);
        EXPECT_EQ(g.resultaat, Namen(k));
        EXPECT_EQ(g.volledig, r.Volledig);
        EXPECT_EQ(g.volledig, r.Fout.empty());
    }
}

TEST(KolomIndeling, TitlesAndDescriptions)
{
    TGridKolom k{"FiNummer", "  Fiscaal_num-mer ", 50};
    EXPECT_EQ("Fiscaal_num-mer", KolomTitel(k));
    EXPECT_EQ("Fiscaalnummer", KolomOmschrijving(k));
    k.Titel = "   ";
    EXPECT_EQ("FiNummer", KolomTitel(k));
    auto v = Kolommen({{"A", 1}, {"B", 2}, {"C", 3}});
    VerplaatsKolom(v, 0, 2);
    VerplaatsKolom(v, 5, 0);
    EXPECT_EQ("B;C;A;|2;3;1;", Namen(v));
    const auto d = KolommenVan({{"Naam", 100, TUitlijning::Rechts, "Naam", true},
                                {"Plaats", 80, TUitlijning::Links, "Plaats", false}});
    EXPECT_EQ("Naam;Plaats;|100;0;", Namen(d));
    EXPECT_EQ(TUitlijning::Rechts, d[0].Uitlijning);
}

// Seven pixels a character: simple to count.
int Meet(const std::string& s)
{
    return static_cast<int>(s.size()) * 7;
}

TEST(Titels, TwoLinesFromSixteenPoints)
{
    TTitelRegels groot = SplitsTitel("Naam_ Plaats", 16);
    EXPECT_TRUE(groot.TweeRegels);
    EXPECT_EQ("Naam", groot.Eerste);
    EXPECT_EQ("Plaats", groot.Tweede);
    TTitelRegels klein = SplitsTitel("Naam_Plaats", 10);
    EXPECT_FALSE(klein.TweeRegels);
    EXPECT_EQ("Naam_Plaats", klein.Eerste);
    EXPECT_EQ("Naam", SplitsTitel("Naam", 16).Eerste);
    EXPECT_FALSE(SplitsTitel("Naam", 16).TweeRegels);
}

TEST(Titels, ShortenedToTheRoom)
{
    const struct {
        const char* tekst;
        int ruimte;
        bool gesorteerd;
        const char* kort;
    } gevallen[] = {
        {"Plaats", 48, false, "Plaats"},  // 42 + 6 fits
        {"Plaats", 47, false, "Pl..."},   // 42 + 6 > 47; "Pla..." is 42 + 6 too
        {"Plaats", 48, true, "P..."},      // 12 go to the triangle
        {"Plaats", 5, false, "P..."},      // never less than the first character
        {"X", 1, true, "X"},
        {"", 0, false, ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(g.kort, KortTitelIn(g.tekst, g.ruimte, g.gesorteerd, Meet)) << g.tekst << " " << g.ruimte;
}

TEST(Titels, PositionsWidthsColoursAndTriangle)
{
    EXPECT_EQ(13, TitelX(TUitlijning::Links, 10, 110, 40, true));
    EXPECT_EQ(67, TitelX(TUitlijning::Rechts, 10, 110, 40, false));
    EXPECT_EQ(55, TitelX(TUitlijning::Rechts, 10, 110, 40, true));
    EXPECT_EQ(40, TitelX(TUitlijning::Midden, 10, 110, 40, false));
    EXPECT_EQ(7 * 7 + 6, MinimaleKolomBreedte("Fiscaal_nummer", Meet));
    EXPECT_EQ(7 * 4 + 6, MinimaleKolomBreedte("Naam", Meet));
    EXPECT_EQ(RGBKleur(255, 40, 140), TitelLicht(RGBKleur(230, 0, 100)));
    EXPECT_EQ(RGBKleur(190, 0, 60), TitelDonker(RGBKleur(230, 0, 100)));

    const auto neer = SorteerDriehoek(100, 20, 1);
    EXPECT_EQ(96, neer[0].x1);
    EXPECT_EQ(7, neer[0].y1);
    EXPECT_EQ(88, neer[0].x2);
    EXPECT_EQ(92, neer[1].x2);  // the point
    EXPECT_EQ(14, neer[1].y2);
    EXPECT_FALSE(neer[1].licht);
    EXPECT_TRUE(neer[2].licht);
    const auto op = SorteerDriehoek(100, 20, 2);
    EXPECT_EQ(88, op[0].x1);
    EXPECT_EQ(14, op[0].y1);
    EXPECT_EQ(92, op[1].x2);
    EXPECT_EQ(7, op[1].y2);
    EXPECT_TRUE(op[1].licht);
    EXPECT_FALSE(op[2].licht);
}

} // namespace
} // namespace halvorin
