#include "reports/line_report.h"

#include "foundation/user_interaction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

// Shows control bytes readably: <0E> and so on.
std::string Zicht(const std::string& s) {
    std::string uit;
    for (unsigned char c : s) {
        if (c < 32) {
            static const char* hex = "0123456789ABCDEF";
            uit += '<';
            uit += hex[c >> 4];
            uit += hex[c & 15];
            uit += '>';
        } else {
            uit += static_cast<char>(c);
        }
    }
    return uit;
}

TEST(RegelNormaliseren, VierStappen) {
    struct Geval {
        std::string in, uit;
    } gevallen[] = {
        {"abc", "<02><0E>abc<0F>"},
        {"ab\x04\x0E" "12\x0F", "<02><0E>ab<0F><04><0E>12<0F>"},
        {"\x0E" "1\x0F" " x \x0E" "2\x0F", "<0E>1<0F><02><0E> x <0F><0E>2<0F>"},
        {"\x0E" "1\x0F" "staart", "<0E>1<0F><02><0E>staart<0F>"},
        {"A_B", "<02><0E>A <0F><02><0E>B<0F>"},
        {"\x0E" "a\x18" "b\x19" "c\x0F", "<18><0E>abc<0F><19>"},
        {"\x0E\x0F", "<0E><0F>"},
        {"\x0E" "open", "<0E>open<0F>"},
        {"\x0E" "1\x0F\x0E" "open", "<0E>1<0F><0E><02>open<0F>"},
    };
    for (const auto& g : gevallen) EXPECT_EQ(Zicht(NormaliseerRegel(g.in)), g.uit) << Zicht(g.in);
}

class LijnEngineTest : public ::testing::Test {
protected:
    struct Opname : RegelApparaat {
        bool Open() override { return true; }
        void Sluit() override { ++gesloten; }
        void NieuwePagina() override { regels.push_back("<pagina>"); }
        void StuurRegel(const std::string& r) override {
            if (fout) throw EPrinter("Printer is weg");
            regels.push_back(r);
        }
        std::vector<std::string> regels;
        int gesloten = 0;
        bool fout = false;
    } apparaat;
    void SetUp() override {
        RegelEngine() = TRegelEngine{};
        vorige_ = ZetRegelApparaat(&apparaat);
    }
    void TearDown() override { ZetRegelApparaat(vorige_); }
    // Screen output collected, pages of `regels` lines (MaxRegels regels - 3), top margin `boven`, one head line.
    void OpenVerzameld(int regels, int boven) {
        auto& e = RegelEngine();
        e.OutputSoort = 0;
        e.Verzamelen = e.NieuweVerzameling = true;
        e.RegelsPerPagina = regels;
        e.OnderMarge = 0;
        e.BovenMarge = boven;
        e.Marge = "";
        InitKopRegels();
        SchrijfKopRegel("Kop pagina ###");
        ASSERT_TRUE(OpenOutput());
    }
    void Blok(const std::string& naam, int aantal, std::vector<int> leeg = {}) {
        for (int i = 1; i <= aantal; ++i)
            SchrijfRegel(std::find(leeg.begin(), leeg.end(), i) != leeg.end() ? "" : naam + std::to_string(i));
        LeegRegelBuffer();
    }
    // The collected page that holds the line with this text; 0 when none.
    static int PaginaVan(const std::string& tekst) {
        const auto& e = RegelEngine();
        for (std::size_t i = 1; i < e.SchermRegels.size(); ++i) {
            if (e.SchermRegels[i].find("\x0E" + tekst + "\x0F") == std::string::npos) continue;
            int pagina = 0;
            for (std::size_t p = 1; p < e.SchermPaginas.size(); ++p)
                if (e.SchermPaginas[p].Props->EersteRegel <= static_cast<int>(i)) pagina = static_cast<int>(p);
            return pagina;
        }
        return 0;
    }
    RegelApparaat* vorige_ = nullptr;
    ScopedRecordingInteraction opname_;
};

TEST_F(LijnEngineTest, Velden) {
    auto& e = RegelEngine();
    EXPECT_EQ(ZichtbareLengte("\x02\x0E" "ab \x0F"), 3);
    e.NulOnderdrukken = true;
    EXPECT_EQ(Zicht(BedragVeld(0)), "<04><0E>           <0F>");
    e.NulOnderdrukken = false;
    e.ValutaAfdrukken = false;
    EXPECT_EQ(Zicht(BedragVeld(0)), "<04><0E>          0<0F>");
    e.ValutaAfdrukken = true;
    EXPECT_EQ(Zicht(BedragVeld(-1234)), "<02><0E>\x80<0F><04><0E>    -1.234<0F>");
    e.ValutaSymbolen = {"E", "f", "$", "L", "Y", "o"};
    e.ValutaCode = 2;
    EXPECT_EQ(Zicht(BedragVeld(5)), "<02><0E>f<0F><04><0E>         5<0F>");
    // A number that leaves no room for the symbol is one right-aligned run.
    EXPECT_EQ(Zicht(BedragVeld(12345678901)), "<04><0E>12345678901<0F>");
    e.ValutaAfdrukken = false;
    EXPECT_EQ(Zicht(GetalVeld(1234567.5, 14, 2, false)), "<04><0E>  1.234.567,50<0F>");
    EXPECT_EQ(Zicht(GetalVeld(1234567890, 14, 0, false)), "<04><0E> 1.234.567.890<0F>");
    EXPECT_EQ(Zicht(GetalVeld(-123, 6, 0, false)), "<04><0E>  -123<0F>");
    EXPECT_EQ(GetalVeld(0, 5, 2, true), "     ");
    e.ValutaAfdrukken = true;
    e.ValutaCode = 1;
    EXPECT_EQ(Zicht(GetalVeld(12.5, 8, 2, false)), "<02><0E>E<0F><04><0E>  12,50<0F>");
    EXPECT_EQ(Zicht(TotaalLijnVeld('+', 5)), "<02><0E>+ <0F><05><0E>---<0F>");
    EXPECT_EQ(Zicht(CentreerInVeld("ab", 7)), "<03><0E>  ab   <0F>");
    EXPECT_EQ(VulPaginaNummer("Blz ###", 7), "Blz   7");
    EXPECT_EQ(VulPaginaNummer("Blz ###", 1234), "Blz 1234");
}

TEST_F(LijnEngineTest, BlokVanTwintigRegels) {
    // 23 usable lines, a head of one line: 10 free lines either on an empty page or under one body line.
    struct Geval {
        int boven, vooraf;
        int pagina;
    } gevallen[] = {{12, 0, 1}, {11, 1, 2}};
    for (const auto& g : gevallen) {
        OpenVerzameld(26, g.boven);
        if (g.vooraf) Blok("v", g.vooraf);
        Blok("b", 20);
        EXPECT_EQ(PaginaVan("b1"), g.pagina) << g.boven;
        EXPECT_EQ(PaginaVan("b20"), g.pagina) << g.boven;
        SluitOutput();
    }
}

TEST_F(LijnEngineTest, BlokLangerDanEenPagina) {
    // 61 usable lines, page start at line 3 (two margin lines, one head line).
    struct Geval {
        int vooraf;
        std::vector<int> leeg;
        std::string laatsteOpPagina1, eersteOpPagina2;
        int paginas;
    } gevallen[] = {
        {46, {}, "", "b1", 3},                   // 12 free lines on a used page: a new page first
        {18, {11, 31, 46}, "b30", "b32", 2},     // 40 free: before the last empty line among 21-40
        {18, {11, 46}, "b40", "b41", 2},         // none empty there: after line 40
    };
    for (const auto& g : gevallen) {
        OpenVerzameld(64, 2);
        Blok("v", g.vooraf);
        Blok("b", 70, g.leeg);
        if (!g.laatsteOpPagina1.empty()) {
            EXPECT_EQ(PaginaVan(g.laatsteOpPagina1), 1) << g.vooraf;
        }
        EXPECT_EQ(PaginaVan(g.eersteOpPagina2), 2) << g.vooraf;
        EXPECT_EQ(PaginaVan("b70"), g.paginas);
        SluitOutput();
        // Every collected page is a full page.
        EXPECT_EQ(RegelEngine().SchermRegels.size(), 1u + static_cast<std::size_t>(g.paginas) * 64u);
    }
}

TEST_F(LijnEngineTest, LegeRegelsTussenruimteEnKop) {
    auto& e = RegelEngine();
    OpenVerzameld(64, 2);
    Blok("v", 56); // position 59, 2 free
    SchrijfRegel("x1");
    SchrijfRegel("x2");
    SchrijfRegel("   ");
    SchrijfRegel("");
    SchrijfRegel("   ");
    LeegRegelBuffer();
    EXPECT_EQ(PaginaVan("x2"), 1);
    EXPECT_EQ(e.PaginaPositie, 61);
    Blok("n", 1);
    EXPECT_EQ(PaginaVan("n1"), 2);
    // The second page starts with its margin and head; the blank lines were not carried over.
    const int eerste = e.SchermPaginas[2].Props->EersteRegel;
    EXPECT_EQ(Zicht(e.SchermRegels[static_cast<std::size_t>(eerste + 2)]), "<1F><02><0E>Kop pagina   2<0F><1C>");
    EXPECT_EQ(e.SchermRegels[static_cast<std::size_t>(eerste + 3)], "\x02\x0En1\x0F");
    // Three spacing lines take one line.
    const int voor = e.PaginaPositie;
    SchrijfRegel("a");
    SchrijfTussenruimte();
    SchrijfTussenruimte();
    SchrijfTussenruimte();
    SchrijfRegel("b");
    LeegRegelBuffer();
    EXPECT_EQ(e.PaginaPositie, voor + 3);
    // The 100th line flushes at once.
    const auto lijnen = e.SchermRegels.size();
    for (int i = 0; i < 99; ++i) SchrijfRegel("z");
    EXPECT_EQ(e.BufferAantal, 99);
    EXPECT_EQ(e.SchermRegels.size(), lijnen);
    SchrijfRegel("z");
    EXPECT_EQ(e.BufferAantal, 0);
    EXPECT_GT(e.SchermRegels.size(), lijnen + 99);
    SluitOutput();
    EXPECT_FALSE(e.OutputOpen);
}

TEST_F(LijnEngineTest, KopZonderRuimte) {
    auto& e = RegelEngine();
    OpenVerzameld(12, 2); // 9 usable lines
    for (int i = 0; i < 7; ++i) SchrijfKopRegel("extra");
    EXPECT_EQ(e.KopAantal, 7);
    Blok("b", 20);
    // The top margin gives way: every page carries body lines and nothing is lost.
    for (int i = 1; i <= 20; ++i) EXPECT_GT(PaginaVan("b" + std::to_string(i)), 0) << i;
    EXPECT_LE(e.PaginaTeller, 20);
    SluitOutput();
}

TEST_F(LijnEngineTest, ApparaatEnPrintJob) {
    auto& e = RegelEngine();
    EXPECT_THROW(MaxopPagina(), std::logic_error);
    e.OutputSoort = 2;
    e.RegelsPerPagina = 10;
    e.BovenMarge = 0;
    e.Marge = "";
    InitKopRegels();
    PrintJob([] {
        EXPECT_EQ(MaxopPagina(), 6); // 10 lines less the bottom margin of 4
        for (int i = 0; i < 12; ++i) SchrijfRegel("r" + std::to_string(i));
        LeegRegelBuffer();
    });
    EXPECT_FALSE(e.OutputOpen);
    EXPECT_EQ(e.AantalPaginas, 2);
    EXPECT_EQ(std::count(apparaat.regels.begin(), apparaat.regels.end(), "<pagina>"), 1);
    EXPECT_EQ(apparaat.gesloten, 1);
    // A failing report still closes the output; a printer error is shown and raised again.
    EXPECT_THROW(PrintJob([] { throw std::runtime_error("rapport"); }), std::runtime_error);
    EXPECT_FALSE(e.OutputOpen);
    EXPECT_EQ(apparaat.gesloten, 2);
    EXPECT_THROW(PrintJob([] { throw EPrinter("Printer is weg"); }), EPrinter);
    EXPECT_FALSE(e.OutputOpen);
    ASSERT_FALSE(opname_->Meldingen().empty());
    EXPECT_EQ(opname_->Meldingen().back().tekst, "Printer is weg");
    // A device error while sending stops the output once; later lines are skipped.
    apparaat.fout = true;
    PrintJob([] {
        SchrijfRegel("a");
        SchrijfRegel("b");
        LeegRegelBuffer();
    });
    EXPECT_TRUE(e.Afgebroken);
    EXPECT_NE(opname_->Meldingen().back().tekst.find("Fout in StuurNaarOutput: Printer is weg"), std::string::npos);
}

} // namespace
} // namespace halvorin
