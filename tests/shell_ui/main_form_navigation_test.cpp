// The main form's navigation, warnings, currency indicator and caption, and the return's life as the form
// runs it, on the embedded database with page forms whose pages carry the captions the codes name.

#include "start_fixture.h"

#include "database/migration_rows.h"
#include "database/text_scrambler.h"
#include "online/migration_package.h"
#include "online/ui/migration_install.h"

#include <zip.h>

#include "database/addresses_notes.h"
#include "database/ui/note_store_database.h"
#include "forms/note_store.h"

#include "database/documents.h"
#include "database/return_info.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "forms/page_header.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/string_list.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/return_data.h"
#include "screens/fixed_data_services.h"
#include "screens/ui/return_page_form.h"
#include "shell/return_checker_slot.h"
#include "shell/return_lifecycle.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_pages.h"
#include "shell/ui/return_dialog_entries.h"
#include "admin/ui/database_conversion_dialog.h"
#include "admin/ui/main_form_conversion.h"
#include "admin/ui/new_return_wizard.h"
#include "database/document_links.h"
#include "returnmodel/return_document_stream.h"
#include <QTreeWidget>
#include "admin/ui/return_choice_entries.h"
#include "forms/modal_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace halvorin::testing {
namespace {

// The pages of the nine page forms: every caption the page codes name, spread over the forms.
const std::vector<std::vector<std::string>> kPaginas = {
    {"Bedrijfsgegevens", "2.1 Algemene gegevens", "Onderneming en bijzonderheden", "Algemeen"},
    {"Vaste gegevens", "Functionele valuta", "Aandeelhouders"},
    {"Fiscale eenheid"},
    {"Balans", "Winst- en verliesrekening", "5. Vorderingen", "11. Kortlopende schulden",
     "8. Fiscaal ondernemingsvermogen"},
    {"Opgaaf"},
    {"Overzicht belastingberekening", "1 Fiscale winst", "3.1 Verliesverrekening Carry back",
     "11 Deelnemingsvrijstelling", "13 Vennootschapsbelasting en buitenlandse belasting",
     "15 Belastingbedrag v\xF3\xF3r aftrek", "16 Belastingverminderingen", "Voorkoming dubbele belasting"},
    {"Spec. willekeurige afschrijvingen", "Spec. herinvesteringsreserve"},
    {"Spec. deelnemingen"},
    {"Houdster-, licentie- en/of financieringsactiviteiten", "Spec. winst uit zeescheepvaart",
     "Spec. schuld omzetbelasting"},
};

// A page form with the given pages; the fixed-data form reads and writes the return through the main form.
class ProefPagina final : public THlvSubForm {
public:
    ProefPagina(QWidget* ouder, const std::vector<std::string>& paginas, bool vasteGegevens)
        : THlvSubForm(ouder), vast_(vasteGegevens)
    {
        auto* nb = new THlvNb(this);
        for (const std::string& p : paginas)
            nb->VoegPaginaToe(p);
    }
    void OpenGegevens() override
    {
        if (vast_)
            VasteGegevensDiensten().HaalIn();
    }
    void BewaarGegevens() override
    {
        if (vast_)
            VasteGegevensDiensten().Bewaar();
    }

private:
    bool vast_;
};

class ProefControleur final : public TAangifteControleur {
public:
    std::uint8_t BepaalWinstaangiftemag(bool, TStringList& lijst, bool) override
    {
        for (const auto& [tekst, code] : codes)
            lijst.AddObject(tekst, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(code)));
        return niveau;
    }
    std::uint8_t VoegNotitiesToe(TStringList&) override { return notitieNiveau; }
    static inline std::vector<std::pair<std::string, int>> codes;
    static inline std::uint8_t niveau = 0;
    static inline std::uint8_t notitieNiveau = 0;
};

// The main form with the database document store of these tests: the document row holds the stream.
class ProefXq : public TXqHoofdForm {
public:
    int BewaarDocumentRij(int id) override
    {
        ++bewaard;
        HlvDocumentenRec rec;
        if (id != 0)
            GetDocument(id, rec, true);
        rec.Flag = 1;
        rec.Bestandsnaam = StripPath(::halvorin::HuidigBestand) + ".v22a";
        rec.SoortDocument = kAangifteSoortDocument;
        if (rec.Blobtabel.empty())
            rec.Blobtabel = "Standaardopslagtabel";
        DocumentStream().SetPosition(0);
        BergDocument(rec, "", &DocumentStream());
        return rec.ID;
    }
    bool LeesGegevens(int id) override
    {
        HlvDocumentenRec rec;
        if (!GetDocument(id, rec, false) || !LaadBlob(rec.Blobtabel, rec.BlobID, DocumentStream()))
            return false;
        ResetAlles();
        DocumentInDatabase = true;
        ZetDocumentID(id);
        ::halvorin::HuidigBestand = ::halvorin::ZonderExtensie(rec.Bestandsnaam);
        OpenAllesEnRekenDoor();
        return true;
    }
    bool Opslaan() override
    {
        ++opslaan;
        return TXqHoofdForm::Opslaan();
    }
    bool SchrijfWinstSectie(THlvWriter& schrijver) override
    {
        return !schrijfFout && TXqHoofdForm::SchrijfWinstSectie(schrijver);
    }
    int bewaard = 0;
    int opslaan = 0;
    bool schrijfFout = false;
};

std::string Blob(int id)
{
    HlvDocumentenRec rec;
    TMemoryStream s;
    if (!GetDocument(id, rec, true) || !LaadBlob(rec.Blobtabel, rec.BlobID, s))
        return {};
    const auto& m = s.Memory();
    return std::string(m.begin(), m.end());
}

class NavigatieTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int slot = 1; slot <= kAantalPaginaForms; ++slot)
            ZetPaginaFormMaker(slot, [slot](QWidget* ouder) -> THlvSubForm* {
                return new ProefPagina(ouder, kPaginas[static_cast<std::size_t>(slot - 1)], slot == 2);
            });
        AangifteControleurMaker() = [](THlvWinstData&) { return std::make_unique<ProefControleur>(); };
        scherm_->ZetAntwoord(mrOk);  // the first start's question
        xq_ = MaakHoofdForm<ProefXq>();
        ASSERT_FALSE(xq_->ApplicatieBeeindigd());
        xq_->resize(900, 600);
        xq_->show();
        scherm_->Wis();
    }
    void TearDown() override
    {
        xq_.reset();
        for (int slot = 1; slot <= kAantalPaginaForms; ++slot)
            ZetPaginaFormMaker(slot, nullptr);
        AangifteControleurMaker() = nullptr;
        ProefControleur::codes.clear();
        for (auto* e : {&NieuweAangifteWizard()})
            *e = nullptr;
        SnelZoekDialoog() = nullptr;
        DocumentKiezer() = nullptr;
        WaarschuwingenDialoog() = nullptr;
        Gewijzigd = false;
        ::halvorin::HuidigBestand.clear();
        VrijAangifte();
        StartTest::TearDown();
    }

    std::string Pagina()
    {
        const TTocRec* rec = xq_->GetTocRec(xq_->TocIndex());
        if (!rec)
            return {};
        std::string naam = rec->Naam;
        std::replace(naam.begin(), naam.end(), '_', ' ');
        return naam;
    }
    TTocRec* Entry(const std::string& naam)
    {
        for (int i = 0; i < xq_->TocAantal(); ++i)
            if (TTocRec* rec = xq_->GetTocRec(i); rec && rec->Naam == naam && rec->Pagina >= 0 && rec->Niveau == 2)
                return rec;
        return nullptr;
    }
    // A return "open" for the navigation: a current file name.
    void OpenAangifte()
    {
        ::halvorin::HuidigBestand = "open";
        if (!AangifteAangemaakt())
            MaakAangifte();
    }
    std::int32_t Klant(const std::string& naam)
    {
        THlvDataModule& m = xq_->GetDataModule();
        m.ExecSqlRows("INSERT INTO HlvKlanten (Flag, TypeKlant, Klantnummer) VALUES (1, 'v', 'K12')");
        const std::int32_t id = static_cast<std::int32_t>(
            m.Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger());
        m.ExecSqlRows("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam) VALUES (?, ?)",
                      {ado::Value(static_cast<std::int64_t>(id)), ado::Value(naam)});
        return id;
    }

    std::unique_ptr<ProefXq> xq_;
};
INSTANTIATE_TEST_SUITE_P(Engines, NavigatieTest, ::testing::Values(Engine::Sqlite), EngineNaam);

TEST_P(NavigatieTest, EveryPageCodeLandsOnItsCaptionAndTheOthersRunTheirActions)
{
    OpenAangifte();
    const std::pair<int, const char*> tabel[] = {
        {1, "Bedrijfsgegevens"}, {2, "2.1 Algemene gegevens"}, {3, "Fiscale eenheid"}, {4, "Balans"},
        {5, "Winst- en verliesrekening"}, {6, "3.1 Verliesverrekening Carry back"}, {9, "1 Fiscale winst"},
        {10, "15 Belastingbedrag v\xF3\xF3r aftrek"}, {72, "15 Belastingbedrag v\xF3\xF3r aftrek"},
        {12, "Onderneming en bijzonderheden"}, {13, "Spec. deelnemingen"}, {74, "Spec. deelnemingen"},
        {14, "Aandeelhouders"}, {15, "Voorkoming dubbele belasting"}, {21, "Vaste gegevens"},
        {22, "Overzicht belastingberekening"}, {24, "Houdster-, licentie- en/of financieringsactiviteiten"},
        {101, "Houdster-, licentie- en/of financieringsactiviteiten"}, {25, "Spec. winst uit zeescheepvaart"},
        {31, "8. Fiscaal ondernemingsvermogen"}, {32, "Spec. willekeurige afschrijvingen"},
        {34, "Spec. herinvesteringsreserve"}, {64, "16 Belastingverminderingen"},
        {66, "11 Deelnemingsvrijstelling"}, {71, "Spec. schuld omzetbelasting"},
        {204, "Spec. schuld omzetbelasting"}, {73, "13 Vennootschapsbelasting en buitenlandse belasting"},
        {205, "5. Vorderingen"}, {206, "11. Kortlopende schulden"},
    };
    for (const auto& [code, pagina] : tabel) {
        xq_->GaNaarPagina("Opgaaf");
        xq_->GaNaarCode(code);
        EXPECT_EQ(Pagina(), pagina) << code;
    }

    std::vector<std::string> gedaan;
    xq_->AansluitingenActie = [&] { gedaan.push_back("11"); };
    xq_->EigenBijlageActie = [&] { gedaan.push_back("17"); };
    xq_->AfdrukActie = [&] { gedaan.push_back("18"); };
    xq_->ConversieVorigJaarActie = [&] { gedaan.push_back("23"); };
    xq_->KantoorgegevensActie = [&] { gedaan.push_back("kantoor"); };
    xq_->GaNaarPagina("Balans");
    for (int code : {8, 0, 7, 99, 11, 17, 18, 19, 23, -1})
        xq_->GaNaarCode(code);
    EXPECT_EQ(Pagina(), "Balans") << "code 8 and unknown codes do nothing";
    EXPECT_EQ(gedaan, (std::vector<std::string>{"11", "17", "18", "23"}));
    EXPECT_EQ(xq_->opslaan, 1) << "19 saves";
    xq_->GaNaarWaarschuwing(20001);
    EXPECT_EQ(gedaan.back(), "kantoor");
    xq_->GaNaarWaarschuwing(6001);  // page form 6 page 1
    EXPECT_EQ(Pagina(), "1 Fiscale winst");
    xq_->GaNaarWaarschuwing(9999);
    xq_->GaNaarWaarschuwing(-1);
    EXPECT_EQ(Pagina(), "1 Fiscale winst");

    // Without an open return the reconciliations do not start.
    ::halvorin::HuidigBestand.clear();
    xq_->GaNaarCode(11);
    EXPECT_EQ(gedaan.size(), 5u);
}

TEST_P(NavigatieTest, WithoutAReturnEveryReturnActionTellsTheUserAndShowsTheFixedData)
{
    xq_->GaNaarPagina("Balans");
    xq_->MenuExecute(3);
    xq_->WaarschuwingenExecute();
    xq_->WarningLocaalExecute();
    const auto meldingen = Meldingen();
    ASSERT_EQ(meldingen.size(), 3u);
    for (const std::string& m : meldingen)
        EXPECT_EQ(m, "Er is geen aangiftebestand geopend.\n\r"
                     "Klik op \"Bestand\" in het menu en kies daarna \"Nieuw\"\n\r"
                     "of kies \"Openen...\" om te starten.");
    EXPECT_EQ(Pagina(), "Vaste gegevens");
    EXPECT_TRUE(xq_->GaNaarPagina(""));
    EXPECT_FALSE(xq_->GaNaarPagina("Bestaat niet"));

    OpenAangifte();
    xq_->MenuExecute(3);  // the tab after Tag + 1: "Jaarstukken"
    EXPECT_EQ(xq_->HuidigeSubForm()->TabNaam(), "Jaarstukken");
}

TEST_P(NavigatieTest, WarningsMarkTheirEntriesAndTheCurrentPageComesFirst)
{
    OpenAangifte();
    ProefControleur::codes = {{"ergens", 24000}, {"algemeen", 21003}, {"hier", 16002}, {"naast", 26001}};
    xq_->GaNaarPagina("3.1 Verliesverrekening Carry back");  // page form 6, page 2
    xq_->BepaalTocNiveaus();
    TTocRec* algemeen = Entry("Algemeen");
    ASSERT_NE(algemeen, nullptr);
    EXPECT_EQ(algemeen->Pagina, 3);
    EXPECT_EQ(algemeen->Niveau0, 2);
    EXPECT_EQ(Entry("Balans")->Niveau0, 2);
    EXPECT_EQ(Entry("1 Fiscale winst")->Niveau0, 2);
    EXPECT_EQ(Entry("3.1 Verliesverrekening Carry back")->Niveau0, 1);
    EXPECT_EQ(xq_->TocWaarschuwingen().Text(), "hier\r\nnaast\r\nergens\r\nalgemeen\r\n");
    EXPECT_EQ(xq_->TocWaarschuwingTekst(0), "hier");

    ProefControleur::codes = {{"later", 11003}};
    xq_->BepaalTocNiveaus();
    EXPECT_EQ(algemeen->Niveau0, 2) << "a later level 1 keeps 2";

    // The local warnings go to the dialog with level 1; the chosen page code is opened.
    int niveau = -1;
    std::string eerste;
    WaarschuwingenDialoog() = [&](QWidget*, const TStringList& lijst, int n) {
        niveau = n;
        eerste = lijst.Count() ? lijst.Strings(0) : "";
        return 1003;
    };
    xq_->WarningLocaalExecute();
    EXPECT_EQ(niveau, 1);
    EXPECT_EQ(eerste, "later");
    EXPECT_EQ(Pagina(), "Algemeen");

    // The warnings action runs the checker and passes its level; none chosen goes nowhere.
    ProefControleur::niveau = 3;
    WaarschuwingenDialoog() = [&](QWidget*, const TStringList&, int n) {
        niveau = n;
        return -1;
    };
    xq_->WaarschuwingenExecute();
    EXPECT_EQ(niveau, 3);
    EXPECT_EQ(Pagina(), "Algemeen");

    // The worse of checker and notes.
    ProefControleur::niveau = 0;
    ProefControleur::notitieNiveau = 2;
    EXPECT_EQ(xq_->ControleerAangifte(), 2);
    ProefControleur::niveau = 3;
    EXPECT_EQ(xq_->ControleerAangifte(), 3);
    ProefControleur::niveau = 0;
    ProefControleur::notitieNiveau = 0;
}

TEST_P(NavigatieTest, TheCurrencyIndicatorFollowsThePageAndTheFunctionalCurrency)
{
    OpenAangifte();
    xq_->GaNaarPagina("Bedrijfsgegevens");
    xq_->ToonValuta();
    EXPECT_EQ(xq_->ValutaStatus(), 0);
    EXPECT_EQ(xq_->ValutaHint, "In deze aangifte wordt de EURO als valuta gebruikt");

    // The recalculation of a page change sets the currency items again: they are put in before each look.
    long double factor = 1000;
    const auto toon = [&] {
        Aangifte().JaNee[70] = "j";
        Aangifte().Strings[16] = "USD";
        Aangifte().BiljetArray[160] = factor;
        xq_->ToonValuta();
    };
    toon();
    EXPECT_EQ(xq_->ValutaStatus(), 4);
    EXPECT_EQ(xq_->LbValuta()->text().toStdString(), "1.000 USD");
    EXPECT_EQ(xq_->ValutaHint, "In deze aangifte wordt de 1.000 USD als valuta gebruikt\nU vult de aangifte in per 1.000 USD");
    EXPECT_EQ(xq_->ValutaIndicatorTekst, "1.000 USD");
    EXPECT_TRUE(xq_->LbValuta()->isVisibleTo(xq_->LbValuta()->parentWidget()));
    EXPECT_FALSE(xq_->ImValuta()->isVisibleTo(xq_->ImValuta()->parentWidget()));

    xq_->GaNaarPagina("Voorkoming dubbele belasting");  // page 7 of the tax computation
    toon();
    EXPECT_EQ(xq_->ValutaStatus(), 2);
    EXPECT_EQ(xq_->ValutaHint, "LET OP: Hier wordt de EURO als valuta gebruikt!");
    EXPECT_TRUE(xq_->ImValuta()->isVisibleTo(xq_->ImValuta()->parentWidget()));
    EXPECT_EQ(xq_->ImValuta()->toolTip().toStdString(), xq_->ValutaHint);

    xq_->GaNaarPagina("1 Fiscale winst");  // page 1: amounts in the functional currency
    toon();
    EXPECT_EQ(xq_->ValutaStatus(), 4);
    xq_->GaNaarPagina("Overzicht belastingberekening");  // page 0: no indicator
    toon();
    EXPECT_EQ(xq_->ValutaStatus(), 5);
    EXPECT_EQ(xq_->ValutaHint, "");

    factor = 1;
    xq_->GaNaarPagina("Bedrijfsgegevens");
    toon();
    EXPECT_EQ(xq_->LbValuta()->text().toStdString(), "USD");

    // Both keep to the right edge of their page when the page gets its width after they were placed.
    QWidget* pagina = xq_->LbValuta()->parentWidget();
    ASSERT_NE(pagina, nullptr);
    for (const int breedte : {210, 760}) {
        pagina->resize(breedte, pagina->height());
        EXPECT_EQ(xq_->LbValuta()->geometry().right(), breedte - 20 - 1);
        EXPECT_EQ(xq_->ImValuta()->geometry().right(), breedte - 28 - 1);
    }
}

TEST_P(NavigatieTest, TheCaptionElidesTheFileNameAndTellsWhyTheReturnIsReadOnly)
{
    xq_->VulCaption();
    const QString basis = xq_->windowTitle();
    EXPECT_EQ(basis.toStdString(), "Corvane Devaruv ADU Vevizuduv 2022 Database " + xq_->Inibestand().pc_Versienummer);

    OpenAangifte();
    ::halvorin::HuidigBestand = "een_heel_lange_naam_van_een_aangifte_die_niet_past_" + std::string(200, 'x') + "_eind";
    xq_->resize(700, 500);
    xq_->VulCaption();
    const QString kop = xq_->windowTitle();
    EXPECT_TRUE(kop.startsWith(basis + "  een_heel"));
    EXPECT_TRUE(kop.endsWith("_eind"));
    EXPECT_TRUE(kop.contains(QChar(0x2026)));
    QFont verdana(QStringLiteral("Verdana"), 10);
    verdana.setBold(true);
    EXPECT_LE(QFontMetrics(verdana).horizontalAdvance(kop), 700);

    xq_->ZetAlleenLezen(true);
    xq_->Vergrendelstatus = 0;
    xq_->VulCaption();
    EXPECT_TRUE(xq_->windowTitle().endsWith(" (alleen-lezen)"));
    xq_->Vergrendelstatus = 1;
    xq_->VulCaption();
    EXPECT_TRUE(xq_->windowTitle().endsWith(" (uitgenomen)"));
    xq_->ZetAlleenLezen(false);

    Aangifte().Strings[1] = "Aap BV";
    Aangifte().Strings[30] = "  K12 ";
    xq_->VulCaption();
    EXPECT_EQ(xq_->HeaderCaption(), "K12 - Aap BV");
    Aangifte().Strings[30] = " ";
    xq_->VulCaption();
    EXPECT_EQ(xq_->HeaderCaption(), "Aap BV");
    xq_->ToonValuta();
    xq_->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("shell_navigation.png")));
}

TEST_P(NavigatieTest, NewAsksToSaveAChangedReturnFirstAndStopsWhenRefused)
{
    OpenAangifte();
    Gewijzigd = true;
    bool wizard = false;
    NieuweAangifteWizard() = [&](QWidget*, TNieuwDbParameters&) {
        wizard = true;
        return 2;
    };
    scherm_->ZetAntwoord(mrCancel);
    xq_->axNieuwExecute();
    EXPECT_FALSE(wizard);
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(::halvorin::HuidigBestand, "open");
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_NE(Meldingen()[0].find("U heeft gegevens gewijzigd"), std::string::npos);

    // Declined, and the wizard cancelled: nothing took the return's place, which stays open with the changes.
    scherm_->ZetAntwoord(mrNo);
    xq_->axNieuwExecute();
    EXPECT_TRUE(wizard);
    EXPECT_EQ(::halvorin::HuidigBestand, "open");
    EXPECT_TRUE(Gewijzigd);
}

TEST_P(NavigatieTest, ANewReturnIsSavedAndReopensByteForByteWithItsStatus)
{
    const std::int32_t klant = Klant("Aap BV");
    NieuweAangifteWizard() = [&](QWidget*, TNieuwDbParameters& p) {
        p.Naam = "aap2021";
        p.KlantID = klant;
        p.Periode = 40;
        return 1;
    };
    xq_->axNieuwExecute();
    const int id = xq_->DocumentID();
    ASSERT_NE(id, 0) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ(::halvorin::HuidigBestand, "aap2021");
    EXPECT_EQ(Aangifte().Strings[1], "Aap BV");
    EXPECT_EQ(xq_->HeaderCaption(), "K12 - Aap BV");
    EXPECT_TRUE(xq_->ActiesIngeschakeld["axOpslaan"]);
    const std::string opgeslagen = Blob(id);
    ASSERT_FALSE(opgeslagen.empty());

    // The workflow moved to 2000 elsewhere; opening through the quick search adds 2100.
    xq_->Aangifterecord().ZetStatus(kStatusGeopend);
    ASSERT_TRUE(xq_->SluitAangifte());
    EXPECT_FALSE(xq_->ActiesIngeschakeld["axOpslaan"]);
    SnelZoekDialoog() = [](QWidget*, std::string& waarde, std::string& veld) {
        waarde = "aap2021";
        veld = "Bestandsnaam";
        return 1;
    };
    xq_->axOpenenExecute();
    ASSERT_EQ(xq_->DocumentID(), id) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ(xq_->KlantID(), klant);
    EXPECT_EQ(xq_->AangifteStatus, kStatusInBehandeling);
    EXPECT_EQ(GetHuidigeStatusCode(xq_->AangifteID()), kStatusInBehandeling);
    EXPECT_EQ(Pagina(), "Vaste gegevens");

    // Written, read back and written again: the same bytes but for the time of writing in the header.
    EXPECT_FALSE(opgeslagen.empty());
    const auto bytes = [&] {
        const auto& m = xq_->DocumentStream().Memory();
        return std::string(m.begin(), m.end());
    };
    QWidget* framemarker = xq_->NotitieControl;
    xq_->NotitieControl = nullptr;
    xq_->LosseNotities = {"los 1", "los 2"};
    xq_->Bewaar();
    const std::string eerst = bytes();
    ASSERT_TRUE(xq_->HaalIn());
    xq_->Bewaar();
    const std::string daarna = bytes();
    ASSERT_EQ(daarna.size(), eerst.size());
    std::size_t eerste = eerst.size(), laatste = 0;
    for (std::size_t i = 0; i < eerst.size(); ++i)
        if (eerst[i] != daarna[i]) {
            eerste = std::min(eerste, i);
            laatste = i;
        }
    EXPECT_TRUE(eerste == eerst.size() || laatste - eerste < 10) << eerste << " " << laatste;
    // Without a notes marker the notes section is empty (its count 0), whatever loose lines there were.
    EXPECT_EQ(eerst.find("los 1"), std::string::npos);
    // With one, the loose lines travel in the document.
    QLabel marker;
    xq_->NotitieControl = &marker;
    xq_->Bewaar();
    EXPECT_NE(bytes().find("los 1"), std::string::npos);
    xq_->LosseNotities.clear();
    ASSERT_TRUE(xq_->HaalIn());
    EXPECT_EQ(xq_->LosseNotities, (std::vector<std::string>{"los 1", "los 2"}));
    xq_->NotitieControl = framemarker;
}

TEST_P(NavigatieTest, TheReturnsNotesInTheDatabaseComeOnTheirPagesAndMarkTheirEntries)
{
    const std::int32_t klant = Klant("Noot BV");
    NieuweAangifteWizard() = [&](QWidget*, TNieuwDbParameters& p) {
        p.Naam = "noot2021";
        p.KlantID = klant;
        p.Periode = 40;
        return 1;
    };
    xq_->axNieuwExecute();
    ASSERT_GT(xq_->AangifteID(), 0) << ::testing::PrintToString(Meldingen());
    TDatabaseNotitieOpslag opslag;
    TNotitieOpslag* vorige = InstalleerNotitieOpslag(&opslag);
    const std::string subForm = xq_->HuidigeSubFormNaam();
    THlvSubForm* form = xq_->ZoekSubForm(subForm);
    ASSERT_NE(form, nullptr);
    const std::string pagina = form->PaginaNamen().at(1);
    for (const auto& [p, tekst] : {std::pair<std::string, std::string>{pagina, "Nakijken\r\nbij de klant"},
                                   {"Geen pagina", "Blijft weg"}}) {
        THlvNotitieRec n;
        n.AangifteID = xq_->AangifteID();
        n.SubForm = subForm;
        n.Pagina = p;
        n.Tekst = tekst;
        n.Severity = 7;
        BergNotitie(n);
    }
    const int markeringen = xq_->PaginaMarkeringen.Count();

    xq_->VoorzieVanNotities("");
    const std::vector<std::string>* regels = form->PaginaNotitie(pagina);
    ASSERT_NE(regels, nullptr);
    EXPECT_EQ(*regels, (std::vector<std::string>{"Nakijken", "bij de klant"}));
    EXPECT_EQ(xq_->PaginaMarkeringen.Count(), markeringen + 1) << "a page the form does not have marks nothing";
    int niveau = 0;
    std::string tekst;
    EXPECT_TRUE(xq_->ZoekMarkeringOpNaam(subForm, pagina, tekst, niveau));
    EXPECT_EQ(niveau, 7);
    InstalleerNotitieOpslag(vorige);
}

TEST_P(NavigatieTest, TheMigrationFileHoldsTheReturnWithItsMetadataAndNeverTakesAnotherUsersLock)
{
    // Without a return the test action only says so.
    xq_->kqMaakMigratieBestandExecute();
    ASSERT_EQ(Meldingen(), std::vector<std::string>{"Open een aangifte te importeren a.u.b."});
    scherm_->Wis();

    const std::int32_t klant = Klant("Export BV");
    NieuweAangifteWizard() = [&](QWidget*, TNieuwDbParameters& p) {
        p.Naam = "export2021";
        p.KlantID = klant;
        p.Periode = 40;
        return 1;
    };
    xq_->axNieuwExecute();
    const int id = xq_->DocumentID();
    ASSERT_NE(id, 0) << ::testing::PrintToString(Meldingen());
    THlvDataModule& m = xq_->GetDataModule();
    const auto guid = [&] {
        const auto v = m.Verbinding()->Query("SELECT KlantGUID FROM HlvKlanten WHERE ID = ?", {ado::Value(klant)});
        return v.rows[0][0].IsNull() ? std::string() : v.rows[0][0].AsText();
    };
    ASSERT_TRUE(xq_->SluitAangifte());
    m.ExecSqlRows("UPDATE HlvKlanten SET KlantGUID = NULL WHERE ID = ?", {ado::Value(klant)});
    ASSERT_EQ(guid(), "");
    // Another workstation has the return open.
    m.ExecSqlRows("UPDATE HlvDocumenten SET LockGebruikerID = 777 WHERE ID = ?", {ado::Value(id)});

    QTemporaryDir map;
    const std::string uit = map.path().toStdString() + "/";
    std::string fout;
    ASSERT_TRUE(xq_->MaakSaasXML(std::to_string(id), uit, fout, "export2021")) << fout << ::testing::PrintToString(Meldingen());
    const std::string bestand = uit + "export2021.SaaS.xml";
    ASSERT_TRUE(std::filesystem::exists(bestand));
    std::ifstream in(bestand, std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), {});
    const std::string nieuw = guid();
    EXPECT_EQ(nieuw.size(), 38u) << "a client without a GUID gets one, stored first";
    EXPECT_NE(xml.find(nieuw), std::string::npos);
    EXPECT_NE(xml.find("Export BV"), std::string::npos);
    EXPECT_EQ(m.Verbinding()->Query("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = ?", {ado::Value(id)})
                  .rows[0][0]
                  .AsInteger(),
              777)
        << "the export leaves another user's lock alone";

    fout.clear();
    EXPECT_FALSE(xq_->MaakSaasXML("999", uit, fout, "weg"));
    EXPECT_EQ(fout, "Kan bestand weg [DocID=999] niet lezen.");
    fout.clear();
    EXPECT_FALSE(xq_->MaakSaasXML(std::to_string(id), uit + "geen/map/", fout, "export2021"));
    EXPECT_EQ(fout, "Kan bestand " + uit + "geen/map/export2021.SaaS.xml niet maken.");
}

TEST_P(NavigatieTest, TheMigrationToolsBuildExportsTheRealReturnIntoTheEncryptedZip)
{
    const std::int32_t klant = Klant("Migratie BV");
    NieuweAangifteWizard() = [&](QWidget*, TNieuwDbParameters& p) {
        p.Naam = "migratie2021";
        p.KlantID = klant;
        p.Periode = 40;
        return 1;
    };
    xq_->axNieuwExecute();
    const int id = xq_->DocumentID();
    ASSERT_NE(id, 0) << ::testing::PrintToString(Meldingen());
    ASSERT_TRUE(xq_->SluitAangifte());

    xq_->SchrijfString("CorvaneSync", kZipWachtwoordSleutel, VersleutelTekst("proef-wachtwoord"));
    QTemporaryDir map;
    const std::string zip = map.path().toStdString() + "/partij.zip";
    std::atomic<std::uint16_t> voortgang{0};
    std::atomic<bool> annuleren{false};
    std::string fout;
    ASSERT_TRUE(MaakMigratieBestand(MigratieOmgevingVan(*xq_, true), zip, std::to_string(id), fout, voortgang,
                                    annuleren))
        << fout;
    int code = 0;
    zip_t* archief = zip_open(zip.c_str(), ZIP_RDONLY, &code);
    ASSERT_NE(archief, nullptr);
    zip_set_default_password(archief, "proef-wachtwoord");
    char naam[16];
    std::snprintf(naam, sizeof naam, "%010d", id);
    const std::string lid = std::string(naam) + ".SaaS.xml";
    zip_stat_t st;
    ASSERT_EQ(0, zip_stat(archief, lid.c_str(), 0, &st));
    std::string xml(st.size, '\0');
    zip_file_t* f = zip_fopen(archief, lid.c_str(), 0);
    ASSERT_NE(f, nullptr);
    zip_fread(f, xml.data(), st.size);
    zip_fclose(f);
    zip_close(archief);
    EXPECT_NE(xml.find("Migratie BV"), std::string::npos);
    THlvDataModule& m = xq_->GetDataModule();
    EXPECT_EQ(m.Verbinding()->Query("SELECT Flag FROM HlvDocumenten WHERE ID = ?", {ado::Value(id)}).rows[0][0]
                  .AsInteger(),
              3);
    EXPECT_EQ(GetMigratieIDBijDocument(id) != 0, true);
}

TEST_P(NavigatieTest, ADamagedDocumentIsNotOpenedAndAFailedWriteKeepsTheStoredOne)
{
    const std::int32_t klant = Klant("Aap BV");
    NieuweAangifteWizard() = [&](QWidget*, TNieuwDbParameters& p) {
        p.KlantID = klant;
        return 1;
    };
    xq_->axNieuwExecute();
    const int id = xq_->DocumentID();
    ASSERT_NE(id, 0);
    const std::string goed = Blob(id);
    const int bewaard = xq_->bewaard;

    // A failed write: the save stops before the document row, which keeps its bytes.
    xq_->schrijfFout = true;
    Gewijzigd = true;
    EXPECT_FALSE(xq_->Opslaan());
    EXPECT_EQ(xq_->bewaard, bewaard);
    EXPECT_EQ(Blob(id), goed);
    xq_->schrijfFout = false;

    // A damaged document: the open stops, the return is reset and nothing can be saved over it.
    TMemoryStream kapot;
    const std::string bytes = "dit is geen aangifte";
    kapot.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    xq_->DocumentStream().LoadFromStream(kapot);
    EXPECT_THROW(xq_->HaalIn(), std::runtime_error);
    EXPECT_EQ(xq_->DocumentID(), 0);
    EXPECT_EQ(::halvorin::HuidigBestand, "");
    EXPECT_FALSE(xq_->DocumentOpen());
    xq_->axOpslaanExecute();
    EXPECT_EQ(Blob(id), goed);
}

TEST_P(NavigatieTest, TheQuickSearchAnswersItsThreeOutcomes)
{
    std::vector<std::pair<std::string, std::string>> zoekopdrachten = {
        {"niets", "Bestandsnaam"}, {"Aap", "Bedrijfsnaam"}};
    std::size_t beurt = 0;
    SnelZoekDialoog() = [&](QWidget*, std::string& waarde, std::string& veld) {
        if (beurt >= zoekopdrachten.size())
            return 2;
        waarde = zoekopdrachten[beurt].first;
        veld = zoekopdrachten[beurt].second;
        ++beurt;
        return 1;
    };
    int kiezer = 0;
    DocumentKiezer() = [&](QWidget*) {
        ++kiezer;
        return 77;
    };
    // Two returns of companies named Aap: the list decides.
    for (const char* naam : {"Aap BV", "Aap Holding"}) {
        const std::int32_t k = Klant(naam);
        THlvDataModule& m = xq_->GetDataModule();
        m.ExecSqlRows("INSERT INTO HlvDocumenten (Flag, Bestandsnaam, SoortDocument) VALUES (1, ?, 'Kelvra2022')",
                      {ado::Value(std::string(naam) + ".v22a")});
        m.ExecSqlRows("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) "
                      "SELECT ?, MAX(ID), 1 FROM HlvDocumenten",
                      {ado::Value(static_cast<std::int64_t>(k))});
    }
    EXPECT_EQ(xq_->KiesDocument(), 77);
    EXPECT_EQ(kiezer, 1);
    const auto meldingen = Meldingen();
    ASSERT_EQ(meldingen.size(), 2u);
    EXPECT_EQ(meldingen[0], "Geen aangiften gevonden die voldoen aan de voorwaarde:\r\nBestandsnaam = niets");
    EXPECT_EQ(meldingen[1], "Meerdere aangiften gevonden die voldoen aan de voorwaarde:\r\n"
                            "Bedrijfsnaam = Aap. A.u.b. van het lijst selecteren.");

    // Abort opens the list; Cancel ends.
    SnelZoekDialoog() = [](QWidget*, std::string&, std::string&) { return static_cast<int>(mrAbort); };
    EXPECT_EQ(xq_->KiesDocument(), 77);
    SnelZoekDialoog() = [](QWidget*, std::string&, std::string&) { return static_cast<int>(mrCancel); };
    EXPECT_EQ(xq_->KiesDocument(), 0);
    EXPECT_EQ(kiezer, 2);
}

// The whole road of a new return: "Nieuw", the administration's wizard answered as a user would (its fields
// found by name), and the main form creating the document with the client link and status 1000.
TEST_P(NavigatieTest, TheWizardsChoicesBecomeANewReturnWithStatus1000)
{
    const std::int32_t klant = Klant("Wizard B.V.");
    NieuweAangifteWizard() = ToonWizardMetParameters<TNieuwDbParameters>;
    WizardBedrijfKiezer() = [klant](QWidget*, TKiesBedrijfRec& rec) {
        rec.KlantID = klant;
        return true;
    };
    test::BijModaalVenster([](QWidget* wizard) {
        wizard->findChild<QRadioButton*>("rbBestaand")->setChecked(true);
        wizard->findChild<QPushButton*>("bbVolgende")->click();
        QTest::keyClicks(wizard->findChild<QLineEdit*>("kgNaamAangifte"), "Wizard 2021");
        wizard->findChild<QPushButton*>("bbVoltooien")->click();
    });
    xq_->axNieuwExecute();
    WizardBedrijfKiezer() = ToonKiesOnderneming;

    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_EQ(xq_->KlantID(), klant);
    ado::Connection& c = *xq_->GetDataModule().Verbinding();
    const ado::QueryResult r = c.Query(
        "SELECT d.Bestandsnaam, a.Periode, s.StatusCode FROM HlvAangifte a INNER JOIN HlvDocumenten d ON"
        " d.ID = a.DocumentID INNER JOIN HlvStatusRegel s ON s.ID = a.HuidigeStatusID WHERE a.KlantID = ?",
        {ado::Value(static_cast<std::int64_t>(klant))});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].AsText(), "Wizard 2021.v22a");   // as the test's document store names it
    EXPECT_EQ(r.rows[0][1].AsInteger(), 40);
    EXPECT_EQ(r.rows[0][2].AsInteger(), 1000);
}

TEST_P(NavigatieTest, LastYearsReturnInTheDatabaseIsConvertedThroughTheMainForm)
{
    const std::int32_t klant = Klant("Vorig B.V.");
    // Last year's return as last year's program stored it.
    if (!AangifteAangemaakt())
        MaakAangifte();
    InitAangifte();
    Aangifte().Strings[1] = "Vorig B.V.";
    Aangifte().Strings[7] = "01012020";
    Aangifte().Strings[8] = "31122020";
    Aangifte().Lijsten.CFMoederList->GetRegel(0).Resteert = 4321;
    TMemoryStream blob;
    {
        struct VorigJaarStroom : TXQ_IOStream {
            VorigJaarStroom() : TXQ_IOStream("V21", "A", {}, {}) { SetProgramVersion(2021005); }
        } oud;
        ASSERT_TRUE(oud.SaveToStream(blob));
    }
    InitAangifte();
    HlvDocumentenRec vorig;
    vorig.Flag = 1;
    vorig.Bestandsnaam = "vorig.v21a";
    vorig.SoortDocument = "Kelvra2021";
    vorig.Blobtabel = "Standaardopslagtabel";
    blob.SetPosition(0);
    BergDocument(vorig, "", &blob);
    THlvDataModule& m = xq_->GetDataModule();
    m.ExecSqlRows("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)",
                  {ado::Value(static_cast<std::int64_t>(klant)), ado::Value(static_cast<std::int64_t>(vorig.ID))});
    m.ExecSqlRows("INSERT INTO HlvAangifte (KlantID, DocumentID, Jaar, Periode, BelastingMiddel, HuidigeStatusID,"
                  " HuidigeTaakCode, SubNummer) VALUES (?, ?, 2020, 40, 4, 0, 100, 0)",
                  {ado::Value(static_cast<std::int64_t>(klant)), ado::Value(static_cast<std::int64_t>(vorig.ID))});

    test::BijModaalVenster([](QWidget* w) {
        auto* d = qobject_cast<TConvDbDlg*>(w);
        ASSERT_NE(nullptr, d);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->Gelezen(); }, 5000));
        ASSERT_EQ(1, d->ListView1->topLevelItemCount());
        d->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
        d->sbConvertClick();
        d->ebClose->click();
    });
    scherm_->ZetAntwoord(mrOk);
    EXPECT_EQ(QDialog::Rejected, ConverteerVorigJaarDB(*xq_));
    EXPECT_EQ(std::vector<std::string>{"Converteer de geselecteerde (1) aangiftes van vorig jaar naar dit jaar?"},
              Meldingen());
    const std::int32_t nieuw = GetConversieDocumentDJ(vorig.ID);
    ASSERT_NE(0, nieuw);
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(nieuw, rec, false));
    EXPECT_EQ("vorig.v22a", rec.Bestandsnaam);
    // The last converted return stays open in the main form, in use by its user until it is closed.
    EXPECT_EQ(nieuw, xq_->DocumentID());
    ASSERT_TRUE(xq_->SluitAangifte());
    ASSERT_TRUE(GetDocument(nieuw, rec, false));
    EXPECT_EQ(0, rec.LockGebruikerID);
    EXPECT_EQ(klant, KlantVanDocument(nieuw));
    EXPECT_FALSE(xq_->Batchverwerking);
    EXPECT_FALSE(xq_->StilleBatch);
    EXPECT_FALSE(xq_->IsConversie());
    // The stored return holds last year's loss and reopens with the fresh conversion's status.
    ASSERT_TRUE(xq_->OpenDocument(nieuw));
    EXPECT_EQ(4321, Aangifte().Lijsten.CFMoederList->GetRegel(0).VerliesDochter);
    EXPECT_EQ(kStatusGeopend, GetHuidigeStatusCode(xq_->AangifteID()));
}

} // namespace
} // namespace halvorin::testing
