/*
 * Checks how the printer settings are stored, read back and turned into values for the line
 * engine. WinPrinterLees fills the shared PrinterInstellingen() from the file or the user's
 * database settings, WinPrinterCalc then derives the values in RegelEngine() from it, and
 * WinPrinterSchrijf stores it. Because both objects are global, each test starts by resetting them
 * and by pointing the settings sources at a temporary folder.
 */
#include "reports/print_settings.h"

#include "foundation/layered_settings.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"
#include "reports/report_services.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <map>

namespace halvorin {
namespace {

// Binary, so the CR LF line ends can be compared; a missing file gives an empty text.
std::string Inhoud(const std::filesystem::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The user's settings in the database as the print settings see them, kept in memory.
struct GeheugenInstellingen : GebruikersInstellingen {
    bool HeeftSectie(const std::string& sectie) override { return secties.count(sectie) > 0; }
    std::optional<std::string> Lees(const std::string& sectie, const std::string& sleutel) override {
        const auto& s = secties[sectie];
        for (const auto& [k, w] : s)
            if (k == sleutel) return w;
        return std::nullopt;
    }
    // Replaces the section as a whole and keeps the order of the pairs, so a test can check which
    // key was written first.
    void Schrijf(const std::string& sectie, const std::vector<std::pair<std::string, std::string>>& w) override {
        secties[sectie] = w;
    }
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> secties;
};

class AfdrukInstellingenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ini_ = std::make_unique<THlvIniFile>(map_.filePath("HalvorinLokaal.ini").toStdString());
        ini_->pc_Sectie = "Vpb";
        // The source captures this test object, so TearDown has to put the former one back before
        // the object is gone.
        vorige_ = ZetRapportInstellingenBron([this] { return ini_.get(); });
        ZetOpslagPrinter(map_.filePath("opslag").toStdString());
        VergeetInstellingenInDatabase();
        RegelEngine() = TRegelEngine{};
        PrinterInstellingen() = TPrinterInstellingen{};
    }
    void TearDown() override {
        ZetRapportInstellingenBron(vorige_);
        ZetGebruikersInstellingen(nullptr);
    }
    QTemporaryDir map_;
    std::unique_ptr<THlvIniFile> ini_;
    RapportInstellingenBron vorige_;
    ScopedRecordingInteraction meldingen_;
};

TEST_F(AfdrukInstellingenTest, NieuweInstallatie) {
    PrinterInstellingen().LinkerM = 3;
    WinPrinterLees();
    WinPrinterCalc();
    // Missing settings on a first start are normal: defaults apply and the user sees no message.
    EXPECT_TRUE(meldingen_->Meldingen().empty());
    const auto& e = RegelEngine();
    EXPECT_EQ(e.Standaard.Naam, "Arial");
    EXPECT_EQ(e.Standaard.Grootte, 10);
    EXPECT_EQ(e.Marge, std::string(8, ' '));
    EXPECT_EQ(e.RasterGrijs, 224);
    EXPECT_TRUE(e.ValutaAfdrukken);
    EXPECT_EQ(ValutaTekenCode(e.ValutaCode), "\x80");
    EXPECT_EQ(e.BovenMarge, 2);
    EXPECT_EQ(e.OnderMarge, 0);
    EXPECT_EQ(NulTekst(), "NIHIL");
    EXPECT_EQ(PrinterInstellingen().RKopIB, "Toelichting inkomen 2021");
}

TEST_F(AfdrukInstellingenTest, SchrijvenInVolgordeEnTerugLezen) {
    auto& r = PrinterInstellingen();
    r.LinkerM = 5;
    r.Nihilprint = 0;
    // Longer than a font name may be: it is written in full, but reading keeps the first 40
    // characters.
    r.HetFont = std::string(60, 'x');
    // With these five out of use the file holds the [Printer] section and no other.
    r.InGebruik[igKop1] = false;
    r.InGebruik[igKop2] = false;
    r.InGebruik[igSubKop] = false;
    r.InGebruik[igPaginaKop] = false;
    r.InGebruik[igKoppen] = false;
    WinPrinterSchrijf();
    const auto pad = std::filesystem::path(map_.filePath("opslag/printer.prs").toStdString());
    EXPECT_EQ(Inhoud(pad), "[Printer]\r\nWysiwyg=1\r\nHetFont=" + std::string(60, 'x') +
                               "\r\nLinkerM=5\r\nBovenM=4\r\nOnderM=4\r\nValSymAfdruk=2\r\nEuroSymbool=\x80\r\n"
                               "GuldenSymbool=\x83\r\nNulAfdruk=1\r\nKantNaamErboven=1\r\nNihilprint=0\r\nLijnSoort=1\r\n"
                               "LijnOnderGetal=1\r\nRasterZ=2\r\nStandaardGr=10\r\n");
    // Clears what was just written, so the values checked next can only come from the file.
    r = TPrinterInstellingen{};
    WinPrinterLees();
    EXPECT_EQ(r.LinkerM, 5);
    EXPECT_EQ(r.HetFont, std::string(40, 'x'));
    WinPrinterCalc();
    // Nihilprint was stored as 0; on a new installation the same call gives "NIHIL".
    EXPECT_EQ(NulTekst(), "0");
    // The database choice without a "Printer" section reads the file; writing goes to the database.
    GeheugenInstellingen db;
    ZetGebruikersInstellingen(&db);
    ZetInstellingenInDatabase(true);
    r = TPrinterInstellingen{};
    WinPrinterLees();
    EXPECT_EQ(r.LinkerM, 5);
    r.LinkerM = 9;
    WinPrinterSchrijf();
    ASSERT_TRUE(db.HeeftSectie("Printer"));
    EXPECT_EQ(db.secties["Printer"].front().first, "Wysiwyg");
    r.LinkerM = 1;
    WinPrinterLees();
    // Memory held 1 and the file was written with 5, so 9 can only come from the database.
    EXPECT_EQ(r.LinkerM, 9);
    VergeetInstellingenInDatabase();
    EXPECT_TRUE(InstellingenInDatabase()); // kept in the local settings
}

} // namespace
} // namespace halvorin
