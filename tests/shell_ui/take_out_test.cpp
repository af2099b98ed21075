// The main form's operations on a whole return, on both engines with the real document store: taking a
// return out as a file and putting it back, releasing, deleting, the convert operation, undoing a fiscal
// unity, the long-book-year copy, the Solo conversion and export, and the Excel actions.

#include "start_fixture.h"

#include "admin/company_handover.h"
#include "admin/return_file_conversion.h"
#include "admin/ui/return_file_conversion_dialog.h"
#include "database/clients.h"
#include "database/document_files.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "forms/document_dialog.h"
#include "forms/modal_helpers.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "profit/profit_fixture.h"
#include "returnmodel/previous_year.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/value_names.h"
#include "screens/fixed_data_services.h"
#include "shell/ui/main_form_pages.h"
#include "shell/return_lifecycle.h"
#include "shell/ui/main_form.h"
#include "shell/writing_actions.h"
#include "shell/ui/return_conversion_entries.h"
#include "shell/ui/return_dialog_entries.h"

#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace halvorin::testing {
namespace {

// The fixed-data page form reads and writes the return through the main form, as the real one does.
class VastePagina final : public THlvSubForm {
public:
    // The notebook gets this form as its parent, which owns it under Qt's rules, so no pointer to
    // it is kept.
    explicit VastePagina(QWidget* ouder) : THlvSubForm(ouder) { (new THlvNb(this))->VoegPaginaToe("Vaste gegevens"); }
    void OpenGegevens() override { VasteGegevensDiensten().HaalIn(); }
    void BewaarGegevens() override { VasteGegevensDiensten().Bewaar(); }
};

// The main form with the folder chooser and the save-as answered by the test.
class UitnameXq : public TXqHoofdForm {
public:
    // The map argument goes both ways: it comes in as the proposed folder and goes out as the
    // chosen one. The proposal is recorded before the answer is looked at, so a test can check it.
    // An empty kiesMap plays a cancelled chooser: false, with the argument left as it came.
    bool KiesMap(std::string& map, const std::string& sleutel, const std::string&) override
    {
        ++mapGevraagd;
        voorgesteld = map;
        if (kiesMap.empty())
            return false;
        map = kiesMap;
        gekozenSleutel = sleutel;
        // The choice is stored under the caller's key, so that the next take-out finds it and
        // proposes it. The second take-out in the first test relies on this when it expects Map()
        // as the proposal.
        Inibestand().WriteDirectory(Inibestand().pc_Sectie, sleutel, map);
        return true;
    }
    // Saves nothing. It notes the name the return carries at the moment of the call, which shows a
    // name that is set just for the save and put back afterwards, and then gives the scripted
    // result.
    bool OpslaanAls() override
    {
        ++opslaanAls;
        namen.push_back(::halvorin::HuidigBestand);
        return opslaanAlsLukt;
    }
    std::string kiesMap;
    std::string gekozenSleutel;
    std::string voorgesteld;
    int mapGevraagd = 0;
    int opslaanAls = 0;
    bool opslaanAlsLukt = true;
    std::vector<std::string> namen;
};

class UitnameTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it must
        // be tested again here. Without this the rest would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(map_.isValid());
        // Set before the main form is made, so that page 2 comes from this maker from the start.
        ZetPaginaFormMaker(2, [](QWidget* ouder) -> THlvSubForm* { return new VastePagina(ouder); });
        if (!OpPostgres())
            scherm_->ZetAntwoord(mrOk);  // the first start's question
        // The question of the first start comes while the form is being made, so its answer must
        // be queued before this line.
        xq_ = MaakHoofdForm<UitnameXq>();
        ASSERT_FALSE(xq_->ApplicatieBeeindigd());
        xq_->resize(900, 600);
        xq_->show();
        xq_->kiesMap = Map();
        // Stands in for the file dialog. It keeps a copy of what the program asked for, so tests
        // can check the filter and the start folder. The lambda reads kiesBestand_ at the moment
        // of the call, so a test may change the answer between two actions; empty means cancelled.
        AangifteBestandKiezer() = [this](const TDocumentDialoog& d, std::string& gekozen, QWidget*) {
            dialogen_.push_back(d);
            if (kiesBestand_.empty())
                return false;
            gekozen = kiesBestand_;
            return true;
        };
        // Drops what the start-up reported, so that index 0 and the message counts in the tests
        // refer to the test's own messages.
        scherm_->Wis();
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and the global return it works with still stand.
        // After that the hooks are reset: they are global and hold lambdas that refer to this
        // fixture or to locals of a finished test, so the next test must not find them.
        xq_.reset();
        ZetPaginaFormMaker(2, nullptr);
        NieuweAangifteWizard() = nullptr;
        // This hook goes back to the program's own dialog function, where the others go back to
        // empty.
        AangifteBestandKiezer() = KiesDocumentBestand;
        ConversieKeuzeDialoog() = nullptr;
        VorigJaarBestandDialoog() = nullptr;
        ConversieDbDialoog() = nullptr;
        VrijgevenAangiftenDialoog() = nullptr;
        ExcelJaarstukkenIngang() = nullptr;
        WisConversieNAW();
        // The change flag is global too. Left on true, it would make a close in the next test ask
        // whether to save.
        Gewijzigd = false;
        ::halvorin::HuidigBestand.clear();
        VrijAangifte();
        StartTest::TearDown();
    }

    // Ends with a slash, because the tests put file names straight behind it and compare it with
    // the folder the program proposes.
    std::string Map() const { return map_.path().toStdString() + "/"; }

    // Makes a client with one company row and gives back the client's ID. The name and fiscal
    // number stand in the company row, which is where the name is read back later; the client row
    // is the same for each call apart from its ID.
    std::int32_t Klant(const std::string& naam, const std::string& fiNummer)
    {
        THlvDataModule& m = xq_->GetDataModule();
        m.ExecSqlRows("INSERT INTO HlvKlanten (Flag, TypeKlant, Klantnummer) VALUES (1, 'v', 'K1')");
        // The highest ID is the row just inserted as long as IDs rise and no other connection adds
        // a client in between, which holds in these tests.
        const auto id = static_cast<std::int32_t>(
            m.Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger());
        m.ExecSqlRows("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam, FiNummer) VALUES (?, ?, ?)",
                      {ado::Value(static_cast<std::int64_t>(id)), ado::Value(naam), ado::Value(fiNummer)});
        return id;
    }
    // A new database return of the client through "Nieuw" with a scripted wizard.
    int NieuweAangifte(const std::string& naam, std::int32_t klant)
    {
        // The wizard's answer 1 accepts the new return. Period 40 is the value that later tests
        // expect to find in the form and in an exported file.
        NieuweAangifteWizard() = [naam, klant](QWidget*, TNieuwDbParameters& p) {
            p.Naam = naam;
            p.KlantID = klant;
            p.Periode = 40;
            return 1;
        };
        xq_->axNieuwExecute();
        // Taken away at once, so that a later step which makes a return has to script its own
        // wizard.
        NieuweAangifteWizard() = nullptr;
        // 0 means that no return was opened, which is why the tests compare the result with 0
        // before they use it.
        return xq_->DocumentID();
    }
    // Asks the document store and not the form, so a test sees what was recorded and not what the
    // form believes. When the row is not found the test is marked as failed, and a default record
    // still comes back.
    HlvDocumentenRec Rij(int id)
    {
        HlvDocumentenRec rec;
        EXPECT_TRUE(GetDocument(id, rec, true));
        return rec;
    }
    // The stored return as raw bytes, found through the table and ID in the document's row, or an
    // empty string when it cannot be loaded. Tests use it in two ways: comparing two of these
    // strings shows that nothing was written, and searching one for a marker text shows whose
    // return is stored.
    std::string Blob(int id)
    {
        HlvDocumentenRec rec = Rij(id);
        TMemoryStream s;
        if (!LaadBlob(rec.Blobtabel, rec.BlobID, s))
            return {};
        return std::string(s.Memory().begin(), s.Memory().end());
    }
    // Needs a company row for the client, since it takes the first row of the result without
    // looking whether there is one.
    std::string Bedrijfsnaam(std::int32_t klant)
    {
        return xq_->GetDataModule()
            .Verbinding()
            ->Query("SELECT Bedrijfsnaam FROM HlvBedrijven WHERE KlantID = ?",
                    {ado::Value(static_cast<std::int64_t>(klant))})
            .rows[0][0]
            .AsText();
    }
    bool Melding(const std::string& deel) { return HeeftMelding(deel); }
    static bool Bestaat(const std::string& pad) { return std::filesystem::exists(pad); }

    // Deletes the folder and the files in it when the fixture is destroyed.
    QTemporaryDir map_;
    std::unique_ptr<UitnameXq> xq_;
    std::string kiesBestand_;
    std::vector<TDocumentDialoog> dialogen_;
};
// A TEST_P body runs through an instantiation like this one, with the engine as its parameter.
HALVORIN_START_ENGINES(UitnameTest);

TEST_P(UitnameTest, ATakeOutMarksTheDocumentAndASecondOneOnlyWritesAnExtraCopy)
{
    const std::int32_t klant = Klant("Aap BV", "001234567");
    // A side file left in the working folder by an earlier run would make the check below fail for
    // the wrong reason.
    std::filesystem::remove(std::filesystem::current_path() / "aap2021.X22Q");
    const int id = NieuweAangifte("aap2021", klant);
    // A database return keeps its notes in its stream; no side file lands in the working folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "aap2021.X22Q"));
    ASSERT_NE(id, 0) << ::testing::PrintToString(Meldingen());
    const std::string bestand = Map() + "aap2021.V22A";

    // Shows that the return was stored before the take-out, so the later comparison of blobs does
    // not compare two empty strings.
    EXPECT_FALSE(Blob(id).empty());
    ASSERT_TRUE(xq_->Uitnemen()) << ::testing::PrintToString(Meldingen());
    // Reopened read-only with the taken-out message, then the report of the take-out.
    ASSERT_EQ(Meldingen().size(), 2u);
    EXPECT_NE(Meldingen()[0].find("Deze aangifte is uitgenomen door "), std::string::npos);
    EXPECT_EQ(xq_->gekozenSleutel, "Dir_Checkout");
    // No folder was chosen before: the documents folder was proposed.
    EXPECT_EQ(xq_->voorgesteld, GetMijnDocumentenMap());
    EXPECT_TRUE(Bestaat(bestand));
    HlvDocumentenRec rij = Rij(id);
    // A take-out shows in two columns of the row: the read-only mark, and the lock that names the
    // user who has it.
    EXPECT_TRUE(rij.AlleenLezen);
    EXPECT_EQ(rij.LockGebruikerID, xq_->GebruikerID());
    EXPECT_EQ(xq_->DocumentID(), id);
    EXPECT_TRUE(xq_->AlleenLezen());
    EXPECT_TRUE(Melding("De aangifte is uitgenomen als bestand " + bestand));

    // Again: asked, an existing file is asked for too, and only the extra copy is written.
    scherm_->Wis();
    // Kept to show that an extra copy writes nothing back into the database.
    const std::string blob = Blob(id);
    // The real copy is replaced by a file of three bytes, "oud". That makes the overwrite question
    // appear, and a size above 3 afterwards proves that the file was written anew.
    std::filesystem::remove(bestand);
    { std::ofstream(bestand) << "oud"; }
    // Answers are used in the order in which the questions come: this one goes to the extra copy,
    // the next to the overwrite.
    scherm_->ZetAntwoord(mrOk);
    scherm_->ZetAntwoord(mrOk);
    ASSERT_TRUE(xq_->Uitnemen());
    ASSERT_GE(Meldingen().size(), 3u);
    EXPECT_EQ(Meldingen()[0], "Bestand aap2021.v22a is al uitgenomen. Nog een extra kopie maken?");
    EXPECT_EQ(Meldingen()[1], "Bestand " + bestand + " bestaat al. Overschrijven?");
    EXPECT_EQ(Meldingen()[2], "De extra kopie is opgeslaan als bestand " + bestand);
    // The folder of the first take-out is now the proposal, where the first time it was the
    // documents folder.
    EXPECT_EQ(xq_->voorgesteld, Map());
    EXPECT_GT(std::filesystem::file_size(bestand), 3u);
    EXPECT_EQ(Blob(id), blob);
    EXPECT_EQ(Rij(id).LockGebruikerID, xq_->GebruikerID());

    // Refusing the overwrite writes nothing.
    scherm_->Wis();
    const auto grootte = std::filesystem::file_size(bestand);
    // The extra copy is agreed to and the overwrite refused. The file has to keep its size, and
    // the operation as a whole counts as not done.
    scherm_->ZetAntwoord(mrOk);
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(xq_->Uitnemen());
    EXPECT_EQ(std::filesystem::file_size(bestand), grootte);
}

TEST_P(UitnameTest, ARefusedCloseRemovesTheWrittenFileAndLeavesTheDocumentAsItWas)
{
    const int id = NieuweAangifte("noot2021", Klant("Noot BV", "001234568"));
    ASSERT_NE(id, 0);
    // An unsaved change makes the close inside the take-out ask. Cancel there has to undo the
    // whole operation: no file in the folder, no mark in the row and the same return still open.
    Gewijzigd = true;
    scherm_->ZetAntwoord(mrCancel);  // "U heeft gegevens gewijzigd ...": stay
    EXPECT_FALSE(xq_->Uitnemen());
    EXPECT_FALSE(Bestaat(Map() + "noot2021.V22A"));
    EXPECT_FALSE(Rij(id).AlleenLezen);
    EXPECT_EQ(xq_->DocumentID(), id);
}

TEST_P(UitnameTest, PuttingBackTakesTheFilesReturnAndAskedNoKeepsTheDatabasesCompany)
{
    const std::int32_t klant = Klant("Aap BV", "001234567");
    const int id = NieuweAangifte("aap2021", klant);
    ASSERT_NE(id, 0);
    // The file gets another company name than the database has.
    Aangifte().Strings[1] = "Aap Elders BV";
    // A marker that exists just in memory and so in the file: the change flag is not set, so the
    // close asks nothing and the database keeps its own version. Finding this text in the blob
    // later proves that the file's return was stored.
    Aangifte().Strings[58] = "uit het bestand";
    ASSERT_TRUE(xq_->Uitnemen());
    // The take-out reopened the document from the database, so the changed name is gone from
    // memory and stands in the file alone.
    EXPECT_EQ(Aangifte().Strings[1], "Aap BV");

    scherm_->Wis();
    kiesBestand_ = Map() + "aap2021.V22A";
    // No means that the name and address in the database stay as they are; the put-back itself
    // goes on.
    scherm_->ZetAntwoord(mrNo);
    ASSERT_TRUE(xq_->Terugplaatsen()) << ::testing::PrintToString(Meldingen());
    ASSERT_EQ(dialogen_.size(), 1u);
    EXPECT_EQ(dialogen_[0].BeginMap, Map());
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0].rfind("De NAW-gegevens in de database: \n\rAap BV(001234567)", 0), 0u);
    EXPECT_NE(Meldingen()[0].find("wijken af van de NAW-gegevens in de aangifte: \n\rAap Elders BV("),
              std::string::npos);
    HlvDocumentenRec rij = Rij(id);
    EXPECT_FALSE(rij.AlleenLezen);
    // The take-out lock is gone, but the document is open again, so the row may hold either no
    // lock or the lock of the user's own open return.
    EXPECT_EQ(rij.LockGebruikerID == 0 || rij.LockGebruikerID == xq_->GebruikerID(), true);
    EXPECT_FALSE(xq_->AlleenLezen());
    // After No the two sides differ on purpose: the database keeps "Aap BV" while the return now
    // open carries the name from the file.
    EXPECT_EQ(Bedrijfsnaam(klant), "Aap BV");
    EXPECT_EQ(Aangifte().Strings[1], "Aap Elders BV");
    // The document now holds the file's return.
    EXPECT_NE(Blob(id).find("uit het bestand"), std::string::npos);
}

// A company name longer than the 40 characters the file's company element keeps: the file's header holds it
// whole, so putting the file back finds the database's name again, asks nothing and cuts nothing.
TEST_P(UitnameTest, PuttingBackAFileOfACompanyWithALongNameAsksNothingAndKeepsTheNameWhole)
{
    // This name has 50 characters. Cut at 40 it would stop after "Internationale " and no longer
    // equal the database's name, which would bring up the question about differing data.
    const std::string heel = "Kranenburg Van Der Steen Internationale Holding BV";
    const std::int32_t klant = Klant(heel, "001234567");
    const int id = NieuweAangifte("kranenburg2021", klant);
    ASSERT_NE(id, 0);
    // The name is whole before it goes through the file, so a shortened name further on can only
    // come from the trip through the file.
    ASSERT_EQ(Aangifte().Strings[1], heel);
    ASSERT_TRUE(xq_->Uitnemen());

    scherm_->Wis();
    kiesBestand_ = Map() + "kranenburg2021.V22A";
    ASSERT_TRUE(xq_->Terugplaatsen()) << ::testing::PrintToString(Meldingen());
    // Looks for the one question that must not come, so an unrelated message does not fail the
    // test.
    for (const std::string& melding : Meldingen())
        EXPECT_EQ(melding.find("NAW-gegevens"), std::string::npos) << melding;
    EXPECT_EQ(Bedrijfsnaam(klant), heel);
    EXPECT_EQ(Rij(id).LockGebruikerID == 0 || Rij(id).LockGebruikerID == xq_->GebruikerID(), true);
}

TEST_P(UitnameTest, AFileOfAnotherDatabaseOrAnotherUsersTakeOutIsNotPutBack)
{
    const std::int32_t klant = Klant("Mies BV", "001234569");
    const int id = NieuweAangifte("mies2021", klant);
    ASSERT_NE(id, 0);
    const std::string bestand = Map() + "mies2021.V22A";
    ASSERT_TRUE(xq_->Uitnemen());
    // Each refusal below is checked against this copy or against the row, to show that the stored
    // return was not touched.
    const std::string blob = Blob(id);
    kiesBestand_ = bestand;

    // Another database identity in the header.
    {
        TXQ_IOStream& stroom = xq_->AangifteStroom();
        ASSERT_TRUE(stroom.ReadFile(bestand));
        // The stream belongs to the main form and is used again after this block, so its own
        // database identity is kept here and put back once the foreign file is written.
        const std::string eigen = stroom.DbGUID;
        stroom.DbGUID = "{11111111-2222-3333-4444-555555555555}";
        // The name is given without an extension: the stream adds it, and the file is picked below
        // as vreemd.V22A.
        ASSERT_TRUE(stroom.WriteToFile(Map() + "vreemd"));
        stroom.DbGUID = eigen;
    }
    kiesBestand_ = Map() + "vreemd.V22A";
    scherm_->Wis();
    EXPECT_FALSE(xq_->Terugplaatsen());
    EXPECT_TRUE(Melding("Kan bestand " + kiesBestand_ + " niet terugplaatsen."));
    // The refusal leaves the take-out standing, so the right file can still be put back later.
    EXPECT_TRUE(Rij(id).AlleenLezen);

    // Another user's take-out: refused for a user who is no database administrator, whatever the header says.
    THlvDataModule& m = xq_->GetDataModule();
    m.ExecSqlRows("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('ander', 'ander', 1)");
    const std::int64_t ander = m.Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger();
    // The own take-out is ended first, and then the document is taken out in the other user's
    // name. The file stays the same, so the refusal that follows comes from the row and not from
    // the header.
    ASSERT_TRUE(CheckInDocument(id));
    CheckOutDocument(id, ander);
    // These three fields make up one remembered answer: for whom, what, and that it is filled in.
    // Filling them makes the current user no administrator, whatever rights the test database
    // gives him.
    m.BeheerderCacheNaam = m.HuidigeGebruiker.Gebruikersnaam;
    m.BeheerderCacheAntwoord = false;
    m.BeheerderCacheGevuld = true;
    kiesBestand_ = bestand;
    scherm_->Wis();
    EXPECT_FALSE(xq_->Terugplaatsen());
    EXPECT_TRUE(Melding("Kan bestand " + bestand + " niet terugplaatsen."));
    EXPECT_EQ(Rij(id).LockGebruikerID, ander);
    EXPECT_EQ(Blob(id), blob);

    // A document that is not taken out: asked first; Cancel changes nothing.
    ASSERT_TRUE(CheckInDocument(id));
    scherm_->Wis();
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(xq_->Terugplaatsen());
    // The whole list is compared: after Cancel the question stands alone, without a refusal behind
    // it.
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Aangifte mies2021.V22A is niet uit genomen. Doorgaan?"});
    EXPECT_EQ(Blob(id), blob);

    // A file that does not exist.
    kiesBestand_ = Map() + "weg.V22A";
    scherm_->Wis();
    EXPECT_FALSE(xq_->Terugplaatsen());
    // A missing file has its own message and is not reported as a file that cannot be put back.
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Kan " + kiesBestand_ + " niet vinden."});
}

TEST_P(UitnameTest, DeletingMarksTheDocumentAndItsLinksAndARefusedCloseDeletesNothing)
{
    const std::int32_t klant = Klant("Wim BV", "001234570");
    const int id = NieuweAangifte("wim2021", klant);
    ASSERT_NE(id, 0);
    Gewijzigd = true;
    // The delete question is agreed to. The return must then be closed, and the change flag makes
    // that close ask as well.
    scherm_->ZetAntwoord(mrOk);
    scherm_->ZetAntwoord(mrCancel);  // the save question: stay
    xq_->kqAangifteverwijderenExecute();
    EXPECT_EQ(Meldingen()[0], "Weet u zeker dat deze aangifte: wim2021.v22a wilt verwijderen?");
    EXPECT_TRUE(BestaatDocument(id, false));
    // A refused close stops the delete: the document still exists and is still the open one.
    EXPECT_EQ(xq_->DocumentID(), id);

    // Without unsaved changes the close is silent, so one answer is enough this time.
    Gewijzigd = false;
    scherm_->ZetAntwoord(mrOk);
    xq_->kqAangifteverwijderenExecute();
    // Deleting marks the row and does not remove it: the lookup without deleted documents misses
    // it, and the one that includes them finds it.
    EXPECT_FALSE(BestaatDocument(id, false));
    EXPECT_TRUE(BestaatDocument(id, true));
    // A link with Flag 0 counts as deleted. The query counts the links that are still in use, and
    // none may be left.
    EXPECT_EQ(xq_->GetDataModule()
                  .Verbinding()
                  ->Query("SELECT COUNT(*) FROM HlvKlantenDocumenten WHERE DocumentID = ? AND Flag <> 0",
                          {ado::Value(static_cast<std::int64_t>(id))})
                  .rows[0][0]
                  .AsInteger(),
              0);
    EXPECT_EQ(::halvorin::HuidigBestand, "");
}

TEST_P(UitnameTest, ReleasingClosesTheOpenReturnFirstAndThenStartsTheDialog)
{
    ASSERT_NE(NieuweAangifte("zus2021", Klant("Zus BV", "001234571")), 0);
    int gestart = 0;
    // The dialog itself checks that no return is open at the moment it starts, which shows the
    // order and not just the end state.
    VrijgevenAangiftenDialoog() = [&](QWidget*) {
        ++gestart;
        EXPECT_EQ(::halvorin::HuidigBestand, "");
        return 1;
    };
    scherm_->ZetAntwoord(mrCancel);
    xq_->kqdbVrijgevenAangiftenExecute();
    EXPECT_EQ(gestart, 0);
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"De geopende aangifte zus2021 wordt eerst gesloten. Doorgaan?"});
    EXPECT_EQ(::halvorin::HuidigBestand, "zus2021");
    // No answer is queued for this second run. The question goes through on the screen's own
    // answer, the return is closed and the dialog starts once.
    xq_->kqdbVrijgevenAangiftenExecute();
    EXPECT_EQ(gestart, 1);
}

TEST_P(UitnameTest, TheConvertOperationRunsTheChosenKindAndMarksAReopenedReturn)
{
    const std::int32_t klant = Klant("Jet BV", "001234572");
    int keuze = 0;
    // The choice is read through the reference at each call, so one hook serves the three choices
    // below.
    ConversieKeuzeDialoog() = [&](QWidget*) { return keuze; };
    std::vector<std::string> gestart;
    // The dialog must work on the main form's own conversion side and not on a copy, hence the
    // comparison of addresses.
    VorigJaarBestandDialoog() = [&](QWidget*, TConversieHoofdForm& kant) {
        gestart.push_back("105");
        EXPECT_EQ(&kant, &xq_->ConversieKant());
        return 1;
    };
    ConversieDbDialoog() = [&](QWidget*, TConversieHoofdForm& kant) {
        gestart.push_back("115");
        // The dialog opens a converted return through the main form; its workflow stands at 2000.
        std::int32_t k = klant;
        EXPECT_TRUE(kant.NieuweAangifte("jet2021", k, 40));
        xq_->Aangifterecord().ZetStatus(kStatusGeopend);
        return 1;
    };
    keuze = 105;
    EXPECT_EQ(xq_->Converteer(), 105);
    // A choice that belongs to neither dialog is handed back as it is and starts nothing; the log
    // still holds just the 105 of before.
    keuze = 2;
    EXPECT_EQ(xq_->Converteer(), 2);
    EXPECT_EQ(gestart, std::vector<std::string>{"105"});

    // Set just before choice 115, the one whose dialog makes a new return.
    NieuweAangifteWizard() = [klant](QWidget*, TNieuwDbParameters& p) {
        p.KlantID = klant;
        return 1;
    };
    keuze = 115;
    EXPECT_EQ(xq_->Converteer(), 115);
    EXPECT_EQ(gestart, (std::vector<std::string>{"105", "115"}));
    ASSERT_NE(xq_->DocumentID(), 0);
    // The dialog left the workflow at opened. The convert operation moves it on to being worked on
    // and remembers that it did so, because the converted return stays open in the form.
    EXPECT_EQ(GetHuidigeStatusCode(xq_->AangifteID()), kStatusInBehandeling);
    EXPECT_TRUE(xq_->Aangifterecord().StatusBezigGemarkeerd());
    // The flag that asks for closing after a conversion must be down again, or it would carry over
    // into the next one.
    EXPECT_FALSE(xq_->ConversieSluit);
    ASSERT_NE(xq_->HuidigeSubForm(), nullptr);
    EXPECT_EQ(xq_->HuidigeSubForm()->objectName().toStdString(), "Algemeen");

    // Code 23: the same dialog, and the return is closed again afterwards.
    xq_->GaNaarCode(23);
    xq_->ConversieVorigJaarDb();
    EXPECT_EQ(gestart.back(), "115");
    // Unlike choice 115 above, this road ends with no return open.
    EXPECT_EQ(::halvorin::HuidigBestand, "");
}

TEST_P(UitnameTest, UndoingTheFiscalUnityLeavesOnlyTheParentAndReopensTheSavedReturn)
{
    const int id = NieuweAangifte("fe2021", Klant("Moeder BV", "001234573"));
    ASSERT_NE(id, 0);
    THlvWinstData& winst = xq_->HlvWinstData1();
    // A fiscal unity stands in two places: the profit data with its slaves, and the yes/no answer
    // in the return. Both are set here, and both must be undone below.
    winst.SetFiscaleEenheid(true);
    winst.AddSlave();
    Aangifte().JaNee[WaardePlek("jn_fiscale_eenheid").Index] = "j";
    ASSERT_TRUE(winst.IsFiscaleEenheid());

    scherm_->ZetAntwoord(mrCancel);
    xq_->kqOngedaanFEExecute();
    EXPECT_TRUE(winst.IsFiscaleEenheid());
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0].rfind("Ongedaan maken aangiftebestanden fiscale eenheid\n\ren overgang", 0), 0u);
    // The tail is 13 characters long: four for the two line ends and nine for "Doorgaan?". The
    // list of what will be changed, between the start and this tail, is left open.
    EXPECT_EQ(Meldingen()[0].substr(Meldingen()[0].size() - 13), "\n\r\n\rDoorgaan?");

    scherm_->ZetAntwoord(mrOk);
    xq_->kqOngedaanFEExecute();
    EXPECT_EQ(xq_->DocumentID(), id);
    // Asked through the form again, because the return was saved and reopened since the reference
    // above was taken.
    EXPECT_FALSE(xq_->HlvWinstData1().IsFiscaleEenheid());
    EXPECT_EQ(xq_->HlvWinstData1().SlaveCount(), 0);
    EXPECT_EQ(Aangifte().JaNee[WaardePlek("jn_fiscale_eenheid").Index], "n");
    // The undo is saved as part of the operation, so nothing is left for the user to save.
    EXPECT_FALSE(Gewijzigd);
}

TEST_P(UitnameTest, TheLongBookYearCopyMovesLastYearsFiguresOnlyAfterTheCopyIsSaved)
{
    ASSERT_NE(NieuweAangifte("lang2021", Klant("Lang BV", "001234574")), 0);
    THlvWinstData& winst = xq_->HlvWinstData1();
    testing_profit::FakeGrid grid(TRekeningType::rtActiva);
    TLRowData* rij = grid.Register(winst, "1");
    ASSERT_NE(rij, nullptr);
    // The four numbers are this year's amount and change, then last year's amount and change. The
    // first item has 0 and 0 now and 100 and 5 last year; the second has 7 and 3 now and nothing
    // last year.
    testing_profit::AddItem(*rij, 0, 0, 100, 5);
    testing_profit::AddItem(*rij, 7, 3, 0, 0);

    // A refused save-as must leave the return as it was. The copy's name is set for the save-as,
    // as the recorded list shows, and afterwards the old name is back and the figures have not
    // moved.
    xq_->opslaanAlsLukt = false;
    xq_->kqLangeboekjaarExecute();
    EXPECT_EQ(xq_->namen, std::vector<std::string>{"lang2021 (kopie)"});
    EXPECT_EQ(::halvorin::HuidigBestand, "lang2021");
    EXPECT_EQ(rij->GetItem(0)->Comm_VJ, 100);
    EXPECT_EQ(rij->GetItem(0)->Commerc, 0);

    xq_->opslaanAlsLukt = true;
    xq_->kqLangeboekjaarExecute();
    // Last year's 100 and 5 are now this year's, and last year's own fields are emptied.
    EXPECT_EQ(rij->GetItem(0)->Commerc, 100);
    EXPECT_EQ(rij->GetItem(0)->Mutatie, 5);
    EXPECT_EQ(rij->GetItem(0)->Comm_VJ, 0);
    EXPECT_EQ(rij->GetItem(0)->Muta_VJ, 0);
    // The figures are replaced and not added up: last year's zeros overwrite the 7 and 3 of this
    // item.
    EXPECT_EQ(rij->GetItem(1)->Commerc, 0);
    EXPECT_EQ(rij->GetItem(1)->Mutatie, 0);

    // Period 0 is ignored and 40 stays; a real period such as 41 is taken over.
    xq_->ZetAangiftePeriode(0);
    EXPECT_EQ(xq_->AangiftePeriode, 40);
    xq_->ZetAangiftePeriode(41);
    EXPECT_EQ(xq_->AangiftePeriode, 41);
}

TEST_P(UitnameTest, TheSoloExportReadsBackIntoAnEqualReturnAndAFailureIsReported)
{
    ASSERT_NE(NieuweAangifte("solo2021", Klant("Solo BV", "001234575")), 0);
    Aangifte().Strings[58] = "export";
    Aangifte().VpArray[3] = 1234;
    // The reader takes the fiscal-unity answer from the profit specification: a real return has it answered.
    Aangifte().JaNee[WaardePlek("jn_fiscale_eenheid").Index] = "n";
    // The save dialog and the open dialog go through the same hook, so this path is now the answer
    // to where the export is saved.
    kiesBestand_ = Map() + "export.V22A";
    scherm_->Wis();
    xq_->kqExportToSoloExecute();
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"De aangifte is opgeslagen in:\r\n" + kiesBestand_});
    // Copies just the value part of the return, which is the part the file has to bring back.
    TAangifteWaarden voor = Aangifte();
    voor.ValutaIndex = -1;  // found by the recalculation, not stored
    ASSERT_EQ(dialogen_.size(), 1u);
    EXPECT_TRUE(dialogen_[0].Opslaan);
    EXPECT_EQ(dialogen_[0].Filter, "Vpb programma bestand (*.V22A)|*.V22A");
    EXPECT_EQ(dialogen_[0].Bestandsnaam, "solo2021.V22A");
    ASSERT_TRUE(Bestaat(kiesBestand_));

    // Empties the return in memory, so that an equal result after reading can only come from the
    // file.
    InitAangifte();
    ASSERT_TRUE(xq_->AangifteStroom().ReadFile(kiesBestand_));
    // The cast picks the comparison of the values alone, without whatever else the return object
    // holds.
    EXPECT_TRUE(static_cast<const TAangifteWaarden&>(Aangifte()) == voor);
    // The period travels in the file beside the values; 40 was set by the wizard when the return
    // was made.
    EXPECT_EQ(xq_->AangifteStroom().AangiftePeriode, 40);

    scherm_->Wis();
    // The folders in this path do not exist, so the export cannot write its file.
    kiesBestand_ = Map() + "geen/map/export.V22A";
    xq_->kqExportToSoloExecute();
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Fout bij exporteren naar " + kiesBestand_});
}

// The annual accounts to and from Excel, through a scripted workbook run.
class ProefExcel final : public TExcelJaarstukken {
public:
    // The log belongs to the test and must outlive the workbook, because the destructor still
    // writes to it.
    explicit ProefExcel(std::vector<std::string>& log) : log_(log) {}
    // Puts the release into the same list as the steps, so a test sees that it comes last and that
    // it also comes after a cancel.
    ~ProefExcel() override { log_.push_back("vrij"); }
    void Voorbereiden() override { log_.push_back("voorbereiden"); }
    // Logs the option as it came in and then changes it to 2. A later "importeer 2" therefore
    // shows that the import uses the dialog's choice and not the proposal.
    int ToonImport(bool heeftCijfers, int& optie) override
    {
        log_.push_back(std::string("dialoog ") + (heeftCijfers ? "cijfers " : "leeg ") + std::to_string(optie));
        optie = 2;
        return antwoord;
    }
    void Importeer(int optie) override { log_.push_back("importeer " + std::to_string(optie)); }
    // True means that there was nothing to export, which makes the program ask before it saves.
    bool Exporteer() override
    {
        log_.push_back("exporteer");
        return leeg;
    }
    void Bewaar() override { log_.push_back("bewaar"); }
    int antwoord = 1;
    bool leeg = false;

private:
    std::vector<std::string>& log_;
};

// Deleting the return and importing into it ask whether this program may write the return: not after a
// colleague freed it and opened it himself (the first refusal says who has it, once), nor when it was opened
// read-only while he has it (the delete is then off in the menu too). The return stays, and nothing is imported.
TEST_P(UitnameTest, DeletingAndImportingAreRefusedOnAReturnThisProgramMayNotWrite)
{
    const int id = NieuweAangifte("vos2021", Klant("Vos BV", "001234579"));
    ASSERT_NE(id, 0);
    Gewijzigd = false;
    std::vector<std::string> log;
    // No workbook may be made in this test. If one were, its steps or its release would show up in
    // the log.
    ExcelJaarstukkenIngang() = [&](QWidget*, THlvWinstData&) { return std::make_unique<ProefExcel>(log); };
    THlvDataModule& m = xq_->GetDataModule();
    m.ExecSqlRows("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('klaas', 'Klaas Klaassen', 1)");
    const std::int64_t klaas =
        m.Verbinding()->Query("SELECT ID FROM HlvGebruikers WHERE Gebruikersnaam = 'klaas'", {}).rows[0][0].AsInteger();
    // His program chose "Bestand vrijgeven en openen": its own connection holds the lock and the highest mark.
    std::unique_ptr<ado::Connection> ander = m.OpenEigenVerbinding();
    ander->Execute("UPDATE HlvDocumenten SET LockGebruikerID = ? WHERE ID = ?",
                   {ado::Value(klaas), ado::Value(static_cast<std::int64_t>(id))});
    ASSERT_TRUE(ander->TakeSessionMark(id, 1000));

    // A refusal is the reason, a space and the consequence for this action, so the two parts can
    // be combined freely below.
    const auto weigering = [](const char* waarom, const char* gevolg) {
        return std::string(waarom) + " " + gevolg;
    };
    scherm_->Wis();
    xq_->kqAangifteverwijderenExecute();
    std::vector<std::string> meldingen = Meldingen();
    // Exactly one message: the refusal comes in place of the delete question and not after it.
    ASSERT_EQ(meldingen.size(), 1u) << "no question whether to delete";
    EXPECT_NE(meldingen[0].find("wijzigt, wordt niet meer opgeslagen"), std::string::npos) << meldingen[0];
    EXPECT_NE(meldingen[0].find("Klaas Klaassen heeft de aangifte vrijgegeven en geopend"), std::string::npos);
    // \xEF is the letter ï as a single byte. The escape ends at the m that follows, since m is no
    // hexadecimal digit.
    const struct {
        std::function<void()> actie;
        std::string gevolg;
    } acties[] = {{[&] { xq_->kqAangifteverwijderenExecute(); }, "De aangifte kan hier niet worden verwijderd."},
                  {[&] { xq_->kqExcelImportExecute(); }, "Er kunnen hier geen jaarstukken in worden ge\xEFmporteerd."}};
    // Each action refuses with the reason and its own consequence, and leaves the return as it is.
    const auto weigertElkeActie = [&](const char* waarom) {
        for (const auto& a : acties) {
            SCOPED_TRACE(a.gevolg);
            scherm_->Wis();
            a.actie();
            meldingen = Meldingen();
            // A fatal assertion leaves just this lambda, which is why the calls to it stand inside
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_EQ(meldingen.size(), 1u);
            EXPECT_NE(meldingen[0].find(weigering(waarom, a.gevolg.c_str())), std::string::npos) << meldingen[0];
        }
        EXPECT_TRUE(BestaatDocument(id, false));
        EXPECT_EQ(log, std::vector<std::string>{});
    };
    ASSERT_NO_FATAL_FAILURE(weigertElkeActie("Klaas Klaassen houdt deze aangifte nu vast."));

    // Opened again read-only while he has it.
    scherm_->Wis();
    ASSERT_TRUE(xq_->SluitAangifte());
    // The choice is queued before the open, because the question who may have the return comes
    // while it is being opened.
    scherm_->ZetKeuze(1);  // "Bestand als Alleen-lezen openen"
    ASSERT_TRUE(xq_->OpenDocument(id));
    ASSERT_TRUE(xq_->AlleenLezen());
    // The menu has both actions off now. They are still run directly after this, because the
    // refusal may not depend on the menu.
    EXPECT_FALSE(xq_->ActiesIngeschakeld["kqAangifteverwijderen"]);
    EXPECT_FALSE(xq_->ActiesIngeschakeld["kqExcelImport"]);
    ASSERT_NO_FATAL_FAILURE(weigertElkeActie("Deze aangifte is alleen-lezen geopend: Klaas Klaassen heeft haar open."));
    // Opening read-only must leave the colleague's lock where it is. A row without a lock reads as
    // "0" here and would fail the comparison.
    EXPECT_EQ(std::to_string(klaas), Rij(id).LockGebruikerID == 0 ? "0" : std::to_string(Rij(id).LockGebruikerID));
    ander.reset();
}

// The one list of the actions that write the return, against every held state: the menu switches each on where
// the state lets it write (a locked return keeps its workflow), and each, run all the same, asks the state anew:
// refused in words that name who has the return, the document properties dialog never opens and the return keeps
// its name. Taking the return out is refused the same way, and the read-only view stays open.
TEST_P(UitnameTest, EveryWritingActionFollowsTheHeldStateInTheMenuAndWhenItRuns)
{
    const int id = NieuweAangifte("vos2021", Klant("Vos BV", "001234579"));
    ASSERT_NE(id, 0);
    Gewijzigd = false;
    THlvDataModule& m = xq_->GetDataModule();
    m.ExecSqlRows("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('klaas', 'Klaas Klaassen', 1)");
    const std::int64_t klaas =
        m.Verbinding()->Query("SELECT ID FROM HlvGebruikers WHERE Gebruikersnaam = 'klaas'", {}).rows[0][0].AsInteger();
    int dialogen = 0;
    // Counts how often the dialog opens. The result 0 tells the program that nothing was changed.
    DocumentEigenschappenDialoog() = [&](QWidget*, std::int32_t) {
        ++dialogen;
        return 0;
    };
    std::vector<std::string> log;
    ExcelJaarstukkenIngang() = [&](QWidget*, THlvWinstData&) { return std::make_unique<ProefExcel>(log); };
    // Lives outside the loop because his session spans several cases: it begins with "displaced",
    // is still there for "opened read-only" and is ended at the start of "taken out".
    std::unique_ptr<ado::Connection> ander;
    const auto neemOver = [&] {
        // His program chose "Bestand vrijgeven en openen": its own connection holds the lock and the highest mark.
        ander = m.OpenEigenVerbinding();
        ander->Execute("UPDATE HlvDocumenten SET LockGebruikerID = ? WHERE ID = ?",
                       {ado::Value(klaas), ado::Value(static_cast<std::int64_t>(id))});
        ASSERT_TRUE(ander->TakeSessionMark(id, 1000));
    };
    // Closes without a save question and opens the same document again, with the given choice
    // ready for the case that the program asks how to open it.
    const auto heropen = [&](int keuze) {
        Gewijzigd = false;
        ASSERT_TRUE(xq_->SluitAangifte());
        scherm_->ZetKeuze(keuze);
        ASSERT_TRUE(xq_->OpenDocument(id));
    };
    struct Geval {
        const char* stand;
        bool inhoud, werkstroom; // what the menu switches on
        const char* waarom;      // the refusal's reason; empty: the action runs
    };
    // The order of the rows matters: each case starts from the state in which the previous one
    // left the return and the database.
    const Geval gevallen[] = {
        {"held", true, true, ""},
        {"locked", false, true, "Deze aangifte is vergrendeld."},
        {"displaced", true, true, "Klaas Klaassen houdt deze aangifte nu vast."},
        {"opened read-only", false, false, "Deze aangifte is alleen-lezen geopend: Klaas Klaassen heeft haar open."},
        {"taken out", false, false, "Deze aangifte is uitgenomen door Klaas Klaassen."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.stand);
        const std::string stand = g.stand;
        if (stand == "locked") {
            ASSERT_TRUE(xq_->Vergrendel());
        } else if (stand == "displaced") {
            // The lock of the previous case is lifted first, so that the refusal is about the
            // colleague and not about the locked return.
            ASSERT_TRUE(xq_->Ontgrendel());
            ASSERT_NO_FATAL_FAILURE(neemOver());
            // The first write says once who has it now; from then on each refusal names him on its line.
            scherm_->Wis();
            xq_->kqDocumentEigenschapExecute();
        } else if (stand == "opened read-only") {
            ASSERT_NO_FATAL_FAILURE(heropen(1)); // "Bestand als Alleen-lezen openen"
        } else if (stand == "taken out") {
            // His session ends, but the lock in the row still names him. Together with the
            // read-only mark, set directly here, that is how a take-out by him looks.
            ander.reset();
            m.ExecSqlRows("UPDATE HlvDocumenten SET AlleenLezen = " + SqlBoolean(true) + " WHERE ID = " +
                          std::to_string(id));
            ASSERT_NO_FATAL_FAILURE(heropen(0));
        }
        // "displaced" is the exception among the refused cases: the form still holds the return as
        // writable. That is why its menu stays on and the refusal comes when the action runs.
        ASSERT_EQ(stand != "held" && stand != "displaced", xq_->AlleenLezen());
        for (const TSchrijvendeActie& actie : kSchrijvendeActies) {
            SCOPED_TRACE(actie.naam);
            // The list says of each action whether it changes the content or the workflow, and
            // that picks the column. For "locked" the content actions must be off while the
            // workflow actions stay on.
            EXPECT_EQ(actie.inhoud ? g.inhoud : g.werkstroom, xq_->ActiesIngeschakeld[actie.naam]);
        }
        // Read from the row just before the actions run, to compare with afterwards.
        const std::string naam = Rij(id).Bestandsnaam;
        scherm_->Wis();
        dialogen = 0;
        xq_->kqDocumentEigenschapExecute();
        xq_->kqExcelImportExecute();
        const std::vector<std::string> meldingen = Meldingen();
        // An empty reason is the case in which writing is allowed: the properties dialog opens
        // once and the workbook runs. The log is emptied because the next cases expect nothing in
        // it.
        if (*g.waarom == '\0') {
            EXPECT_EQ(1, dialogen);
            EXPECT_FALSE(log.empty());
            log.clear();
            continue;
        }
        EXPECT_EQ(0, dialogen);
        EXPECT_EQ(log, std::vector<std::string>{});
        // One refusal for each of the two actions; the first is checked word for word on the
        // properties action.
        ASSERT_EQ(2u, meldingen.size()) << ::testing::PrintToString(meldingen);
        EXPECT_NE(meldingen[0].find(std::string(g.waarom) +
                                    " De naam, de omschrijving en de documentgroep worden niet gewijzigd."),
                  std::string::npos)
            << meldingen[0];
        EXPECT_EQ(naam, Rij(id).Bestandsnaam);
        if (stand == "displaced" || stand == "opened read-only") {
            // Taking out: refused with the same reason, before anything is written; the view stays as it was.
            scherm_->Wis();
            EXPECT_FALSE(xq_->Uitnemen());
            const std::vector<std::string> uit = Meldingen();
            ASSERT_EQ(1u, uit.size()) << ::testing::PrintToString(uit);
            EXPECT_NE(uit[0].find(std::string(g.waarom) + " De aangifte wordt niet uitgenomen."), std::string::npos)
                << uit[0];
            EXPECT_EQ(id, xq_->DocumentID());
            // The row may not carry the take-out mark, since the refusal comes before the document
            // is touched.
            EXPECT_FALSE(Rij(id).AlleenLezen);
        }
    }
    ander.reset();
    // TearDown does not reset this hook, and its lambda refers to a local of this test.
    DocumentEigenschappenDialoog() = nullptr;
}

TEST_P(UitnameTest, TheExcelActionsRunTheWorkbookAndReleaseItInEveryCase)
{
    ASSERT_NE(NieuweAangifte("xls2021", Klant("Xls BV", "001234576")), 0);
    std::vector<std::string> log;
    int antwoord = 1;
    bool leeg = false;
    // The workbook is made anew for each action and takes over the answer and the emptiness as
    // they stand at that moment.
    ExcelJaarstukkenIngang() = [&](QWidget*, THlvWinstData&) {
        auto e = std::make_unique<ProefExcel>(log);
        e->antwoord = antwoord;
        e->leeg = leeg;
        return e;
    };
    Gewijzigd = false;
    xq_->kqExcelImportExecute();
    // The new return has no figures, hence "leeg", and option 1 is proposed. The dialog turns it
    // into 2, and the import runs with 2 before the workbook is released.
    EXPECT_EQ(log, (std::vector<std::string>{"voorbereiden", "dialoog leeg 1", "importeer 2", "vrij"}));
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(Aangifte().JaNee[WaardePlek("jn_fiscale_eenheid").Index], "n");

    log.clear();
    // An answer other than 1 cancels: the import step is missing from the log, the workbook is
    // still released and the return does not count as changed.
    antwoord = 2;
    Gewijzigd = false;
    xq_->kqExcelImportExecute();
    EXPECT_EQ(log, (std::vector<std::string>{"voorbereiden", "dialoog leeg 1", "vrij"}));
    EXPECT_FALSE(Gewijzigd);

    log.clear();
    leeg = true;
    scherm_->Wis();
    // The export asks whether to go on with empty accounts. Cancel skips the save but not the
    // release.
    scherm_->ZetAntwoord(mrCancel);
    xq_->kqExportExcelExecute();
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"De jaarstuk(en) is leeg. Door gaan?"});
    EXPECT_EQ(log, (std::vector<std::string>{"exporteer", "vrij"}));
    log.clear();
    scherm_->ZetAntwoord(mrOk);
    xq_->kqExportExcelExecute();
    // The emptiness is known from the export step itself, so the question falls between
    // "exporteer" and "bewaar".
    EXPECT_EQ(log, (std::vector<std::string>{"exporteer", "bewaar", "vrij"}));
}


class SoloTest : public UitnameTest {
protected:
    // A Solo file of a return with the fiscal number and company name, written by the export.
    std::string SoloBestand(const std::string& naam, const std::string& fiNummer, const std::string& bedrijf)
    {
        // The source client gets a number derived from the file's: "001122334" gives "00" +
        // "112233" + "9" = "001122339". The database then holds no client with the file's own
        // number, as long as that number does not end in 9 itself.
        EXPECT_NE(NieuweAangifte("bron " + naam, Klant("Bron " + naam, "00" + fiNummer.substr(2, 6) + "9")), 0);
        // Name and number are changed in memory alone, so they reach the exported file but not the
        // stored source return.
        Aangifte().Strings[1] = bedrijf;
        Aangifte().Strings[4] = fiNummer;
        Aangifte().Strings[58] = "uit solo";
        kiesBestand_ = Map() + naam + ".V22A";
        xq_->kqExportToSoloExecute();
        // Lowered so that the close asks nothing and the changes above are dropped.
        Gewijzigd = false;
        EXPECT_TRUE(xq_->SluitAangifte());
        scherm_->Wis();
        dialogen_.clear();
        // kiesBestand_ keeps this path as well, so a conversion that follows picks the file
        // without further setting.
        return kiesBestand_;
    }
};
// Instantiation goes per suite: this one needs its own, and the tests of the base fixture do not
// run a second time under it.
HALVORIN_START_ENGINES(SoloTest);

TEST_P(SoloTest, WithoutClientOrDocumentNoWriteBackIsAskedAndTheWizardMakesTheReturn)
{
    const std::string bestand = SoloBestand("nieuw", "001122334", "Nieuw B.V.");
    bool gevuldInWizard = false;
    std::string voorgesteld;
    std::int32_t klant = 0;
    // The client is made inside the wizard, because the test needs a database without one when the
    // conversion starts. At that moment the name and address from the file must already be filled
    // in, so that the wizard can use them.
    NieuweAangifteWizard() = [&](QWidget*, TNieuwDbParameters& p) {
        gevuldInWizard = ConversieNAWGevuld() && ConversieNAW().Bedrijf.Bedrijfsnaam == "Nieuw B.V.";
        voorgesteld = p.Naam;
        klant = Klant("Nieuw B.V.", "001122334");
        p.KlantID = klant;
        return 1;
    };
    // No client in the database: nothing to overwrite, so no question.
    ASSERT_TRUE(xq_->ConverteerSoloBestand()) << ::testing::PrintToString(Meldingen());
    ASSERT_EQ(dialogen_.size(), 1u);
    EXPECT_EQ(dialogen_[0].Filter, "Kelvra2022 Solo (*.V22A)|*.V22A");
    EXPECT_EQ(Meldingen(), std::vector<std::string>{});
    EXPECT_TRUE(gevuldInWizard);
    // The proposed name is the file's name without folder and extension.
    EXPECT_EQ(voorgesteld, "nieuw");
    // The name and address are kept just for the length of the conversion. Left filled, they would
    // turn up in the next new return.
    EXPECT_FALSE(ConversieNAW().Gevuld);
    const int id = xq_->DocumentID();
    ASSERT_NE(id, 0);
    EXPECT_EQ(xq_->KlantID(), klant);
    EXPECT_EQ(Aangifte().Strings[58], "uit solo");
    // The file's return is both open in the form and stored in the new document, and no unsaved
    // change is left.
    EXPECT_NE(Blob(id).find("uit solo"), std::string::npos);
    EXPECT_FALSE(Gewijzigd);
}

// A client with the file's fiscal number but no return of it: its data may be overwritten, so the question comes;
// Cancel stops before anything is made.
TEST_P(SoloTest, AClientWithoutAReturnIsAskedAboutOnce)
{
    const std::string bestand = SoloBestand("klant", "001122334", "Klant Solo B.V.");
    const std::int32_t klant = Klant("Klant B.V.", "001122334");
    bool wizard = false;
    // Only notes that it was reached, which may not happen after Cancel.
    NieuweAangifteWizard() = [&](QWidget*, TNieuwDbParameters&) {
        wizard = true;
        return 0;
    };
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(xq_->ConverteerSoloBestand());
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Wilt u de NAW-gegevens in de database overschrijven met de\r"
                                                    "NAW-gegevens uit de aangifte?"});
    EXPECT_FALSE(wizard);
    EXPECT_EQ(Bedrijfsnaam(klant), "Klant B.V.");
    EXPECT_FALSE(ConversieNAW().Gevuld);
}

TEST_P(SoloTest, AnExistingReturnIsOverwrittenOnlyAfterBothQuestionsAndCancelWritesNothing)
{
    const std::int32_t klant = Klant("Aap BV", "001234567");
    const int id = NieuweAangifte("aap2021", klant);
    ASSERT_NE(id, 0);
    Gewijzigd = false;
    // The existing return is closed, so that the conversion has to find it in the database by its
    // fiscal number.
    ASSERT_TRUE(xq_->SluitAangifte());
    const std::string blob = Blob(id);
    const std::string bestand = SoloBestand("aap", "001234567", "Aap Solo BV");

    // The overwrite question, then the name-and-address question answered Cancel: nothing changes.
    scherm_->ZetAntwoord(mrOk);
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(xq_->ConverteerSoloBestand());
    ASSERT_EQ(Meldingen().size(), 2u) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ(Meldingen()[0], "Aangifte Kelvra2022 met fiscaalnummer 001234567 bestaat al.\nBestandsnaam is "
                              "aap2021.v22a. Overschrijf dit bestand?");
    // On this road the lines are separated by a lone \r, where the put-back uses \n\r; the texts
    // are matched exactly.
    EXPECT_EQ(Meldingen()[1].rfind("De NAW-gegevens in de database: \rAap BV(001234567)", 0), 0u);
    EXPECT_NE(Meldingen()[1].find("\r\rwijken af van de NAW-gegevens in de aangifte: \rAap Solo BV(001234567)"),
              std::string::npos);
    EXPECT_EQ(Blob(id), blob);
    EXPECT_EQ(Bedrijfsnaam(klant), "Aap BV");
    // After Cancel the form is left without an open return, even though an existing document had
    // been found.
    EXPECT_EQ(::halvorin::HuidigBestand, "");
    EXPECT_EQ(xq_->DocumentID(), 0);
    EXPECT_FALSE(ConversieNAW().Gevuld);

    // A file that is no return is reported and changes nothing.
    const std::string kapot = Map() + "kapot.V22A";
    { std::ofstream(kapot) << "geen aangifte"; }
    kiesBestand_ = kapot;
    scherm_->Wis();
    EXPECT_FALSE(xq_->ConverteerSoloBestand());
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Kan bestand " + kapot + " niet converteren.\r\nHet bestand is "
                                                    "geen aangiftebestand vennootschapsbelasting 2022 van dit programma."});
    EXPECT_EQ(Blob(id), blob);
    // Back to the good file for the two runs that follow.
    kiesBestand_ = bestand;

    // Refusing the overwrite stops at once.
    scherm_->Wis();
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(xq_->ConverteerSoloBestand());
    // The question about name and address is not reached once the overwrite is refused.
    EXPECT_EQ(Meldingen().size(), 1u);

    // OK and Yes: the database's company takes the file's data and the document the file's return.
    scherm_->Wis();
    scherm_->ZetAntwoord(mrOk);
    // Yes takes the file's name and address into the database, the opposite of the No in the
    // put-back test.
    scherm_->ZetAntwoord(mrYes);
    ASSERT_TRUE(xq_->ConverteerSoloBestand()) << ::testing::PrintToString(Meldingen());
    // The same ID: the existing document is overwritten in place and no second one is made.
    EXPECT_EQ(xq_->DocumentID(), id);
    EXPECT_EQ(Bedrijfsnaam(klant), "Aap Solo BV");
    EXPECT_EQ(Aangifte().Strings[1], "Aap Solo BV");
    EXPECT_NE(Blob(id).find("uit solo"), std::string::npos);
    EXPECT_FALSE(ConversieNAW().Gevuld);
}


// A return stream that writes documents as last year's program did.
class VorigJaarStroom : public TXQ_IOStream {
public:
    // The year stands in the first four digits of the program version: 2021005 is read as data of
    // 2021.
    VorigJaarStroom() : TXQ_IOStream("V21", "A", {}, {}) { SetProgramVersion(2021005); }
};

class VasteKiezer final : public TBestandKiezer {
public:
    // Ignores what the dialog asks for and gives the fixed path; an empty answer plays a cancelled
    // chooser.
    bool Kies(const std::string&, const std::string&, const std::string&, const std::string&,
              std::string& gekozen) override
    {
        gekozen = antwoord;
        return !antwoord.empty();
    }
    std::string antwoord;
};

// Choice 105 in the running program: the administration's conversion dialog over the main form's side.
TEST_P(SoloTest, ChoiceOneHundredFiveConvertsLastYearsFileOverTheExistingReturn)
{
    const std::int32_t klant = Klant("Vorig BV", "001234580");
    const int id = NieuweAangifte("vorig2021", klant);
    ASSERT_NE(id, 0);
    Gewijzigd = false;
    ASSERT_TRUE(xq_->SluitAangifte());
    const std::string blob = Blob(id);

    InitAangifte();
    Aangifte().Strings[1] = "Vorig BV";
    Aangifte().Strings[4] = "001234580";
    Aangifte().Strings[7] = "01012021";
    Aangifte().Strings[8] = "31122021";
    // A figure from one of the lists, so that the source file holds more than loose texts.
    Aangifte().Lijsten.CFMoederList->GetRegel(0).Resteert = 5001;
    const std::string bron = Map() + "vorig.V21A";
    {
        VorigJaarStroom oud;
        TMemoryStream inhoud;
        ASSERT_TRUE(oud.SaveToStream(inhoud));
        ASSERT_TRUE(inhoud.SaveToFile(bron));
    }
    // Clears the old return from memory, so that what the conversion stores has to come from the
    // file.
    InitAangifte();

    VasteKiezer kiezer;
    kiezer.antwoord = bron;
    // The chooser is a local object, so the previous one is kept and put back as soon as the
    // conversion is done.
    TBestandKiezer* vorige = InstalleerBestandKiezer(&kiezer);
    ConversieKeuzeDialoog() = [](QWidget*) { return 105; };
    // The program's real dialog this time, where the earlier convert test used a scripted one.
    VorigJaarBestandDialoog() = ToonConvertDlg;
    // Arranged beforehand, because the dialog is modal and Converteer does not return until it is
    // closed. The source file has to be selected before the start button is pressed.
    test::BijModaalVenster([](QWidget* d) {
        d->findChild<QPushButton*>("bSelect")->click();
        d->findChild<QPushButton*>("bStart")->click();
    });
    scherm_->ZetAntwoord(mrOk);  // "bestaat al ... Overschrijf dit bestand?"
    EXPECT_EQ(xq_->Converteer(), 105);
    InstalleerBestandKiezer(vorige);

    EXPECT_EQ(Meldingen().at(0).rfind("Aangifte Kelvra2022 met fiscaalnummer 001234580 bestaat al.", 0), 0u)
        << ::testing::PrintToString(Meldingen());
    EXPECT_EQ(xq_->DocumentID(), id);
    EXPECT_EQ(xq_->KlantID(), klant);
    // The document kept its ID and client, but its stored return is another one now.
    EXPECT_NE(Blob(id), blob);
    EXPECT_FALSE(ConversieNAW().Gevuld);
    EXPECT_FALSE(xq_->ConversieSluit);
}

// A return stream that writes this edition's documents under another program version.
class VersieStroom : public TXQ_IOStream {
public:
    explicit VersieStroom(std::int32_t versie) : TXQ_IOStream("V22", "A", {}, {}) { SetProgramVersion(versie); }
};

// Every file the "2022 Solo" conversion refused said only "Kan bestand <pad> niet converteren.", and the put
// back only "niet terugplaatsen.": the reader knew why and the user was not told.
TEST_P(SoloTest, AFileThatCannotBeReadIsRefusedWithItsReasonOnEveryFileRoad)
{
    const std::string goed = SoloBestand("goed", "001234598", "Goed BV");
    std::string inhoud;
    {
        std::ifstream bestand(TekstNaarPad(goed), std::ios::binary);
        inhoud.assign(std::istreambuf_iterator<char>(bestand), {});
    }
    // The half file below should be a real return broken off midway, so the good one must have
    // some length.
    ASSERT_GT(inhoud.size(), 100u);
    // Writes the given bytes unchanged, for files that are no return, or not a whole one.
    const auto schrijf = [this](const std::string& naam, const std::string& bytes) {
        const std::string pad = Map() + naam + ".V22A";
        std::ofstream(TekstNaarPad(pad), std::ios::binary) << bytes;
        return pad;
    };
    // Writes a well-formed file that differs in its program version, so the refusal can only be
    // about the version. Memory is emptied before and after, so that neither file nor later checks
    // carry leftovers.
    const auto metVersie = [this](const std::string& naam, std::int32_t versie) {
        InitAangifte();
        Aangifte().Strings[4] = "001234598";
        VersieStroom stroom(versie);
        TMemoryStream geschreven;
        EXPECT_TRUE(stroom.SaveToStream(geschreven));
        const std::string pad = Map() + naam + ".V22A";
        EXPECT_TRUE(geschreven.SaveToFile(pad));
        InitAangifte();
        return pad;
    };
    const struct {
        const char* soort;
        std::string bestand;
        std::string reden;
    } gevallen[] = {
        {"tekst", schrijf("tekst", "geen aangifte"),
         "Het bestand is geen aangiftebestand vennootschapsbelasting 2022 van dit programma."},
        {"leeg", schrijf("leeg", ""), "Het bestand is leeg."},
        {"ander jaar", metVersie("vorigjaar", 2021005), "Fout. Data is van het jaar 2021 en niet van 2022"},
        {"nieuwer", metVersie("nieuwer", 2099001), "Er is een update nodig om de gegevens te lezen"},
        {"afgebroken", schrijf("afgebroken", inhoud.substr(0, inhoud.size() / 2)),
         "Het bestand is beschadigd of onvolledig en kan niet worden gelezen."},
    };
    const struct {
        const char* naam;
        std::function<bool()> weg;
        const char* melding;
    } wegen[] = {
        {"2022 Solo", [this] { return xq_->ConverteerSoloBestand(); }, " niet converteren."},
        {"terugplaatsen", [this] { return xq_->Terugplaatsen(); }, " niet terugplaatsen."},
    };
    // Five files over two roads give ten refusals, each with the same reason on both roads.
    for (const auto& weg : wegen)
        for (const auto& geval : gevallen) {
            SCOPED_TRACE(std::string(weg.naam) + ", " + geval.soort);
            kiesBestand_ = geval.bestand;
            scherm_->Wis();
            EXPECT_FALSE(weg.weg());
            // The one message, in Dutch with its reason, under an error icon; no English box before it.
            const auto gezien = scherm_->Meldingen();
            ASSERT_EQ(gezien.size(), 1u) << ::testing::PrintToString(Meldingen());
            // The text has three parts: the file, what could not be done with it, and the reader's
            // reason on a second line.
            EXPECT_EQ(gezien[0].tekst, "Kan bestand " + geval.bestand + weg.melding + "\r\n" + geval.reden);
            EXPECT_EQ(gezien[0].dialoogSoort, mtError);
            // SoloBestand closed its source return, so no document was open before, and a refused
            // file may not open one.
            EXPECT_EQ(xq_->DocumentID(), 0);
            EXPECT_FALSE(ConversieNAW().Gevuld);
        }
}

// A line of the own attachment longer than it holds (70 characters), in a stored return or a Solo file, was cut
// by the read without a word.
TEST_P(SoloTest, AnOwnAttachmentLineTooLongIsCutWithAWordWhenTheReturnIsOpened)
{
    const std::string zeventig(70, 'a');
    const std::string melding = "In \"Eigen bijlage\" van deze aangifte stonden regels van meer dan 70 tekens. Ze "
                                "zijn ingekort tot 70 tekens; weggevallen is:\r\nregel 2: \"bcdef\"\r\nregel 7: \"" +
                                std::string(30, 'z') + "\"";
    const auto vulBijlage = [&] {
        Aangifte().VrijeBijlage[1] = "kort";
        Aangifte().VrijeBijlage[2] = zeventig + "bcdef";
        Aangifte().VrijeBijlage[3] = zeventig;
        Aangifte().VrijeBijlage[7] = zeventig + std::string(30, 'z');
    };
    const auto gecontroleerd = [&] {
        EXPECT_EQ(Aangifte().VrijeBijlage[1], "kort");
        EXPECT_EQ(Aangifte().VrijeBijlage[2], zeventig);
        EXPECT_EQ(Aangifte().VrijeBijlage[3], zeventig);
        EXPECT_EQ(Aangifte().VrijeBijlage[7], zeventig);
    };

    // A stored return, opened from the database.
    const std::int32_t klant = Klant("Bijlage BV", "001234610");
    const int id = NieuweAangifte("bijlage", klant);
    ASSERT_NE(id, 0);
    vulBijlage();
    // Saved, closed and opened again from the database.
    const auto bewaarEnHeropen = [&] {
        // Filling the lines directly does not raise the change flag, so it is set by hand to make
        // the save take place.
        Gewijzigd = true;
        xq_->axOpslaanExecute();
        Gewijzigd = false;
        ASSERT_TRUE(xq_->SluitAangifte());
        // Messages from saving and closing are dropped, so what is left afterwards comes from
        // opening the return.
        scherm_->Wis();
        ASSERT_TRUE(xq_->OpenDocument(id));
    };
    bewaarEnHeropen();
    // The assertions inside the lambda end the lambda and not the test, so the test has to stop
    // here itself.
    if (HasFatalFailure())
        return;
    {
        const auto gezien = scherm_->Meldingen();
        ASSERT_EQ(gezien.size(), 1u) << ::testing::PrintToString(Meldingen());
        EXPECT_EQ(gezien[0].tekst, melding);
        EXPECT_EQ(gezien[0].dialoogSoort, mtWarning);
    }
    gecontroleerd();
    // Saved cut, the return opens without a word.
    bewaarEnHeropen();
    if (HasFatalFailure())
        return;
    // The second save stored the lines already cut to 70, so this opening has nothing left to
    // shorten.
    EXPECT_EQ(Meldingen(), std::vector<std::string>{});
    Gewijzigd = false;
    ASSERT_TRUE(xq_->SluitAangifte());

    // A Solo file read by the "2022 Solo" conversion.
    ASSERT_NE(NieuweAangifte("bron solo", Klant("Bron Solo BV", "001234629")), 0);
    // Name and number differ from those of the source client, so the conversion finds no client
    // for the file and goes through the wizard below.
    Aangifte().Strings[1] = "Solo Bijlage BV";
    Aangifte().Strings[4] = "001234637";
    vulBijlage();
    kiesBestand_ = Map() + "bijlage.V22A";
    xq_->kqExportToSoloExecute();
    Gewijzigd = false;
    ASSERT_TRUE(xq_->SluitAangifte());
    scherm_->Wis();
    NieuweAangifteWizard() = [this](QWidget*, TNieuwDbParameters& p) {
        p.KlantID = Klant("Solo Bijlage BV", "001234637");
        return 1;
    };
    ASSERT_TRUE(xq_->ConverteerSoloBestand()) << ::testing::PrintToString(Meldingen());
    const auto gezien = Meldingen();
    // Searched for among the messages and not counted, because on this road it need not be the
    // only one.
    EXPECT_NE(std::find(gezien.begin(), gezien.end(), melding), gezien.end()) << ::testing::PrintToString(gezien);
    gecontroleerd();
}

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

// The real file dialog of the put-back starts in the take-out folder with the Solo filter.
TEST_P(UitnameTest, ThePutBackDialogIsTheProgramsFileDialogInTheTakeOutFolder)
{
    // The take-out folder is stored under the same key that a take-out writes, without doing a
    // take-out first.
    xq_->Inibestand().WriteDirectory(xq_->Inibestand().pc_Sectie, "Dir_Checkout", Map());
    // Replaces the fixture's scripted answer by the program's own dialog for this test.
    AangifteBestandKiezer() = KiesDocumentBestand;
    std::string map;
    QStringList filters;
    // Registered before the call, because the dialog is modal. It notes the folder and the filters
    // and then rejects the dialog, which makes the put-back end with false.
    test::BijModaalVenster([&](QWidget* w) {
        if (auto* d = qobject_cast<QFileDialog*>(w)) {
            map = d->directory().absolutePath().toStdString();
            filters = d->nameFilters();
            test::BewaarBeeld(d, "terugplaatsen_bestand.png");
            d->reject();
        }
    });
    EXPECT_FALSE(xq_->Terugplaatsen());
    // Qt gives the folder without a closing slash, so one is added before the comparison.
    EXPECT_EQ(map + "/", Map());
    // Qt gets just the part of the filter before the bar; the pattern behind it is already between
    // the brackets.
    EXPECT_EQ(filters, QStringList{"Kelvra2022 Solo (*.V22A)"});
}

} // namespace
} // namespace halvorin::testing
