// The dialog "Afdrukinstellingen".

#include "common/temporary_home.h"
#include "foundation/error_routine.h"
#include "foundation/layered_settings.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"
#include "reports/print_settings.h"
#include "reports/report_services.h"
#include "forms/main_window.h"
#include "reports/ui/print_settings_dialog.h"
#include "forms/modal_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// Drives the print settings dialog without a user and checks what it changes outside itself: the
// global printer settings, the line engine, the storage folder and its printer.prs file. The file
// choice is replaced by an override that returns a path set beforehand, the choice of a folder by
// a hook in the print services, and message boxes by a recorder with prepared answers. Each answer
// therefore has to be set before the click or call that asks for it.
class ProefDialoog : public TfrmPrIns {
public:
    bool KiesBestand(std::string& bestand) override {
        bestand = ander;
        return true;
    }
    std::string ander;
};

class AfdrukDialoogTest : public ::testing::Test {
protected:
    // Gives the dialog its own world: a settings file in the temporary folder, an existing storage
    // folder, and default settings. The services are emptied before the hooks are filled in, so
    // nothing set by an earlier test is left.
    void SetUp() override {
        fs::create_directories(TekstNaarPad(GetLogBestandsNaam()).parent_path());
        ini_ = std::make_unique<THlvIniFile>(map_.filePath("HalvorinLokaal.ini").toStdString());
        ini_->pc_Sectie = "Vpb";
        // The former source is kept so that TearDown can put it back; the new one hands out a
        // pointer that the fixture owns.
        vorige_ = ZetRapportInstellingenBron([this] { return ini_.get(); });
        fs::create_directories(Map("opslag"));
        ZetOpslagPrinter(Map("opslag"));
        PrinterInstellingen() = TPrinterInstellingen{};
        RegelEngine() = TRegelEngine{};
        PrintDiensten() = {};
        PrintDiensten().ValutaOpScherm = [this] { return valutaOpScherm_; };
        PrintDiensten().ZetValutaOpScherm = [this](bool w) { valutaOpScherm_ = w; };
        PrintDiensten().GegevensGewijzigd = [this] { gewijzigd_ = true; };
        // Stands in for the folder choice: it returns whatever a test has put in nieuweMap_ and
        // counts as confirmed.
        PrintDiensten().KiesOpslaggebied = [this](std::string& map, const std::string&, const std::string&) {
            map = nieuweMap_;
            return true;
        };
    }
    // The source and the hooks all hold this, so they must be gone before the fixture is.
    void TearDown() override {
        ZetRapportInstellingenBron(vorige_);
        PrintDiensten() = {};
    }
    std::string Map(const std::string& naam) const { return map_.filePath(QString::fromStdString(naam)).toStdString(); }
    // Writes in binary mode, so the \r\n in the given text reaches the file unchanged on every
    // platform.
    static void SchrijfPrs(const std::string& map, const std::string& inhoud) {
        fs::create_directories(map);
        std::ofstream(fs::path(map) / "printer.prs", std::ios::binary) << inhoud;
    }

    testing::TemporaryHome home_;
    ScopedRecordingInteraction meldingen_;
    QTemporaryDir map_;
    std::unique_ptr<THlvIniFile> ini_;
    RapportInstellingenBron vorige_;
    bool valutaOpScherm_ = true, gewijzigd_ = false;
    std::string nieuweMap_;
};

TEST_F(AfdrukDialoogTest, OpslagValutaEnBestanden) {
    ProefDialoog d;
    d.resize(900, 720);
    ASSERT_TRUE(d.Start());
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.opslag->title(), QStringLiteral("Bestand afdrukinstellingen (printer.prs)"));
    EXPECT_EQ(d.opslagLabel->text(), QString::fromStdString(Map("opslag")));
    d.grab().save(QApplication::applicationDirPath() + "/afdrukinstellingen.png");
    EXPECT_TRUE(meldingen_->Meldingen().empty());

    // A folder that is gone, and the central setting for all users.
    ZetOpslagPrinter(Map("weg"));
    d.Vernieuw();
    EXPECT_EQ(d.opslagLabel->text(), QStringLiteral("Klik op Opslaggebied wijzigen om een opslaggebied te kiezen"));
    PrintDiensten().VoorAlleGebruikers = [] { return true; };
    // The storage folder is still the missing one here, so the central setting must win over the
    // request to choose a folder.
    d.Vernieuw();
    EXPECT_EQ(d.opslagLabel->text(), QStringLiteral("Instelling geldt voor alle gebruikers"));
    EXPECT_FALSE(d.bbWijzigAanmaakdir->isEnabled());
    PrintDiensten().VoorAlleGebruikers = {};
    ZetOpslagPrinter(Map("opslag"));

    // The database choice: caption "Afdrukinstellingen", no folder.
    d.cbOpslaanInDb->setChecked(true);
    EXPECT_EQ(d.opslag->title(), QStringLiteral("Afdrukinstellingen"));
    EXPECT_FALSE(d.bbWijzigAanmaakdir->isVisible());
    EXPECT_TRUE(InstellingenInDatabase());
    d.cbOpslaanInDb->setChecked(false);

    // The two currency questions.
    meldingen_->ZetAntwoord(mrYes);
    d.ergValuta->button(0)->click();
    EXPECT_FALSE(valutaOpScherm_);
    meldingen_->ZetAntwoord(mrYes);
    d.ergValuta->button(2)->click();
    EXPECT_TRUE(valutaOpScherm_);
    const auto meldingen = meldingen_->Meldingen();
    ASSERT_EQ(meldingen.size(), 2u);
    EXPECT_EQ(meldingen[0].tekst, "Ook voor de schermweergave en aanbiedingsbrieven \r\ngeen valutateken meer gebruiken?");
    EXPECT_EQ(meldingen[1].tekst, "Ook voor de schermweergave en aanbiedingsbrieven \r\nhet gekozen valutateken gebruiken?");

    // Another file: its settings, the data marked changed, the storage place unchanged.
    SchrijfPrs(Map("ander"), "[Printer]\r\nLinkerM=3\r\n");
    // The path that the overridden file choice will return; it has to be in place before the next
    // call.
    d.ander = Map("ander") + "/printer.prs";
    d.OphalenUitAnderBestand();
    EXPECT_EQ(PrinterInstellingen().LinkerM, 3);
    EXPECT_TRUE(gewijzigd_);
    EXPECT_EQ(OpslagPrinter(), Map("opslag"));

    // A new storage folder that holds printer.prs, opened.
    SchrijfPrs(Map("nieuw"), "[Printer]\r\nLinkerM=6\r\nRasterZ=3\r\n");
    nieuweMap_ = Map("nieuw");
    meldingen_->ZetKeuze(0);
    d.OpslaggebiedWijzigen();
    EXPECT_EQ(OpslagPrinter(), Map("nieuw"));
    EXPECT_EQ(PrinterInstellingen().LinkerM, 6);
    // The 3 of RasterZ in the new file must arrive in the line engine as grey value 192, so
    // opening the file updates the engine as well as the settings.
    EXPECT_EQ(RegelEngine().RasterGrijs, 192);
    // The old folder got the settings as they were before the change.
    std::ifstream oud(fs::path(Map("opslag")) / "printer.prs");
    std::string inhoud((std::istreambuf_iterator<char>(oud)), {});
    // The 3 was read from the folder "ander", not from this one. Finding it here shows that the
    // settings in memory were written to the old folder before the 6 of the new folder replaced
    // them.
    EXPECT_NE(inhoud.find("LinkerM=3"), std::string::npos);
    d.close();
}

TEST_F(AfdrukDialoogTest, HetHoofdvensterOpentDeDialoog) {
    InstalleerLijnRapporten();
    ASSERT_TRUE(AfdrukinstellingenActie());
    QString titel;
    // Arranged before the action is called, because the action returns only after its modal window
    // has closed; the callback reads the title and closes that window.
    test::BijModaalVenster([&titel](QWidget* w) {
        titel = w->windowTitle();
        w->close();
    });
    AfdrukinstellingenActie()(nullptr);
    EXPECT_EQ(titel, QStringLiteral("Afdrukinstellingen"));
    // Closing wrote the settings.
    EXPECT_TRUE(fs::exists(fs::path(Map("opslag")) / "printer.prs"));
}

TEST_F(AfdrukDialoogTest, HelpVraagtDeHelpVanDeDialoog) {
    std::vector<THelpAanvraag> aanvragen;
    // The handler holds a reference to the local list, so it is removed again before the test
    // ends.
    ZetHelpToner([&aanvragen](const THelpAanvraag& a) { aanvragen.push_back(a); });
    {
        // The inner block destroys the dialog while the help handler is still installed.
        ProefDialoog d;
        d.show();
        QTest::mouseClick(d.bbHelp, Qt::LeftButton);
    }
    ZetHelpToner(nullptr);
    ASSERT_EQ(aanvragen.size(), 1u);
    EXPECT_EQ(aanvragen[0].soort, THelpAanvraag::Soort::Context);
    EXPECT_EQ(aanvragen[0].context, 2013);
}

} // namespace
// A setting not in use hides its label with its field: a list printout uses only the left margin.
TEST_F(AfdrukDialoogTest, EenMargeLabelStaatAlleenBijZijnVeld) {
    auto& inGebruik = PrinterInstellingen().InGebruik;
    // Every group is in use except the top and bottom margins. This is set before Start so that
    // the dialog finds it when it fills its fields.
    for (int g = 0; g < kAantalGroepen; ++g)
        inGebruik[g] = g != igBovenM && g != igOnderM;
    ProefDialoog d;
    ASSERT_TRUE(d.Start());
    d.show();
    QApplication::processEvents();
    const struct {
        const char* label;
        bool zichtbaar;
    } gevallen[] = {{"Linkermarge", true}, {"Bovenmarge", false}, {"Ondermarge", false}};
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.label);
        QLabel* label = nullptr;
        // Labels are found by their visible text, as the dialog offers no member for them here.
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text() == QLatin1String(geval.label))
                label = l;
        ASSERT_NE(label, nullptr);
        auto* raster = qobject_cast<QGridLayout*>(label->parentWidget()->layout());
        ASSERT_NE(raster, nullptr);
        int rij = 0, kolom = 0, rijen = 0, kolommen = 0;
        // The field that belongs to a label is looked up by place: the same grid row, column 1.
        // The call fills four values, of which the row is the one used.
        raster->getItemPosition(raster->indexOf(label), &rij, &kolom, &rijen, &kolommen);
        QWidget* veld = raster->itemAtPosition(rij, 1)->widget();
        ASSERT_TRUE(qobject_cast<QSpinBox*>(veld));
        // isVisible is true only when all parent widgets are shown as well, so the dialog had to
        // be shown before these checks. Field and label are compared with the same expectation and
        // can't drift apart unnoticed.
        EXPECT_EQ(veld->isVisible(), geval.zichtbaar);
        EXPECT_EQ(label->isVisible(), geval.zichtbaar);
    }
    d.close();
}

} // namespace halvorin
