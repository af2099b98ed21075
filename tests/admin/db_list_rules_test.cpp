// The database list's start sort, popup menu, client-type icons and messages, without a display.

#include "admin/db_list_rules.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

TEST(StartSortering, FixedStoredAndUnknownColumns)
{
    const std::vector<std::string> kolommen = {"Naam", "Plaats", "DatumAanmaak"};
    using O = std::optional<TOpgeslagenSortering>;
    const struct {
        const char* naam;
        bool vast;
        const char* standaard;
        int standaardRichting;
        O opgeslagen;
        const char* kolom;
        int richting;
    } gevallen[] = {
        {"no settings: unsorted", false, "Naam", 1, std::nullopt, "", 1},
        {"fixed sort wins", true, "DatumAanmaak", 1, O({"Plaats", 2}), "DatumAanmaak", 1},
        {"stored sort", false, "Naam", 0, O({"Plaats", 1}), "Plaats", 1},
        {"stored direction 0 keeps the standard", false, "Naam", 2, O({"Plaats", 0}), "Plaats", 2},
        {"nothing stored: the standard", false, "Naam", 0, O({"Naam", 0}), "Naam", 0},
        {"a column the list no longer has", false, "Naam", 0, O({"Verdwenen", 2}), "", 2},
        {"a clause is never a column", false, "Naam", 0, O({"Naam; DROP TABLE HlvKlanten", 2}), "", 2},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const TStartSortering s = BepaalStartSortering(g.vast, g.standaard, g.standaardRichting, g.opgeslagen,
                                                       kolommen);
        EXPECT_EQ(g.kolom, s.Kolom);
        EXPECT_EQ(g.richting, s.Richting);
    }
}

std::string Captions(const std::vector<TLijstMenuItem>& items)
{
    std::string s;
    for (const auto& i : items)
        s += i.Caption + "[" + i.Naam + "," + i.Sneltoets + "]";
    return s;
}

TEST(LijstMenu, ItemsInOrderWithTheDesignersBehind)
{
    TLijstMenuOpties alles;
    alles.OpenenToegewezen = alles.InvoegenToegewezen = alles.VerwijderenToegewezen = true;
    alles.NieuwToegewezen = alles.SelectieToegewezen = true;
    alles.MenuTextCtrlN = "Nieuwe klant...";
    EXPECT_EQ("Openen...[mOpenen,Enter]Invoegen[mInvoegen,Ins]Verwijderen...[mVerwijderen,Del]"
              "Nieuwe klant...[mNieuweklant,Ctrl+N]-[N1,]Afdrukken lijst...[mAfdrukkenlijst,Ctrl+P]"
              "Kolommen kiezen...[mKolommenkiezen,Ctrl+K]Excel export[mExcelexport,Ctrl+E]-[N2,]"
              "Filteren...[mFilteren,Ctrl+Shift+F]Zoeken...[mZoeken,Ctrl+F]",
              Captions(BouwLijstMenu(alles, {})));

    // Without the owner's handlers: no Openen, Invoegen, Verwijderen, Nieuw or Filteren. A designer's items
    // stay, behind; one with the same shortcut or name keeps its place and the list's own is left out.
    const std::vector<TLijstMenuItem> ontwerp = {{"mEigen", "Eigen actie", "Ctrl+J", TLijstActie::Geen},
                                                 {"N1", "-", "", TLijstActie::Geen},
                                                 {"mMijnZoeken", "Mijn zoeken", "Ctrl+F", TLijstActie::Geen}};
    EXPECT_EQ("-[N2,]Afdrukken lijst...[mAfdrukkenlijst,Ctrl+P]Kolommen kiezen...[mKolommenkiezen,Ctrl+K]"
              "Excel export[mExcelexport,Ctrl+E]-[N3,]Eigen actie[mEigen,Ctrl+J]-[N1,]"
              "Mijn zoeken[mMijnZoeken,Ctrl+F]",
              Captions(BouwLijstMenu(TLijstMenuOpties{}, ontwerp)));
}

TEST(KlantTypen, IconPerLetter)
{
    const struct {
        const char* type;
        int icoon;
    } gevallen[] = {{"p", 0}, {"P", 0}, {"d", 1}, {"o", 2}, {"V", 3}, {"bv", 4}, {"x", -1}, {"", -1}, {"1", -1}};
    for (const auto& g : gevallen)
        EXPECT_EQ(g.icoon, KlantTypeIcoon(g.type)) << g.type;
}

TEST(LijstMeldingen, Texts)
{
    EXPECT_EQ("Sorteren < ORDER BY Naam ASC> niet gelukt. ", SorteerFoutMelding(" ORDER BY Naam ASC"));
    EXPECT_EQ("Fout in frmKlanten.dblKlanten bij uitvoeren query:\r\nfout\r\n SELECT 1\r\n",
              QueryFoutMelding("frmKlanten", "dblKlanten", "fout", " SELECT 1", ""));
}

} // namespace
} // namespace halvorin
