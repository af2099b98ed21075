// The package file of the annual accounts: export and import of the active package, the marks an import
// into the consolidated package clears, and the messages of a file that cannot be written or read.

#include "../profit/profit_fixture.h"
#include "foundation/memory_stream.h"
#include "foundation/hlv_writer.h"
#include "foundation/user_interaction.h"
#include "screens/package_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace halvorin::test {
namespace {

using testing_profit::AddItem;
using testing_profit::ProfitFixture;

// Returns the raw bytes; binary mode keeps line ends as they are. A file that cannot be opened
// gives an empty string, so two missing files would compare equal, and the tests assert the export
// first.
std::string Lees(const std::string& naam)
{
    std::ifstream in(naam, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fiscal unity of a parent and one subsidiary that joined and left; every package has row 97 filled.
void MaakEenheid(ProfitFixture& f)
{
    // Leaves the consolidated package active, so a test that wants to export or import has to
    // activate a member first. Row 97 gets 50 in member 0 and 51 in member 1, which lets a test
    // see whether both are emptied.
    THlvWinstData& d = *f.data;
    f.reserves.Register(d, "97");
    d.SetFiscaleEenheid(true);
    d.AddSlave();
    d.ActivateMaster();
    for (int p : {0, 1})
        AddItem(f.Row("97", p), 50 + p);
    TLWinstSlave& dochter = *d.GetSlave(1);
    dochter.Bedrijfsnaam = "Dochter B.V.";
    dochter.WasGevoegd = "j";
    dochter.WasOntvoegd = "j";
    dochter.StuurAlleenComm = "j";
    AddItem(f.Row("1", 1), 1000, -200, 900, 10);
}

TEST(PackageFiles, ExportReadBackIntoAnotherReturnGivesTheSamePackage)
{
    QTemporaryDir map;
    const std::string eerste = map.filePath("a.V22W").toStdString();
    const std::string tweede = map.filePath("b.V22W").toStdString();
    ProfitFixture bron;
    AddItem(bron.Row("1"), 1234, 5, 1000, 0).Omsch = "Inventaris";
    // Not checked by name below: this value belongs to the package itself and not to a row, and
    // the byte comparison of both files covers it.
    bron.data->Master().WaardSchuldDo = 77;
    // An empty string means that no error is reported; a failure returns the message text.
    ASSERT_EQ(ExporteerPakket(*bron.data, eerste), "");

    ProfitFixture doel;
    ASSERT_EQ(ImporteerPakket(*doel.data, eerste), "");
    EXPECT_EQ(doel.Row("1").GetItem(0)->Commerc, 1234);
    EXPECT_EQ(doel.Row("1").GetItem(0)->Omsch, "Inventaris");
    ASSERT_EQ(ExporteerPakket(*doel.data, tweede), "");
    EXPECT_EQ(Lees(eerste), Lees(tweede));
}

TEST(PackageFiles, SubsidiaryFileIntoTheConsolidatedPackageClearsMarksAndRow97)
{
    QTemporaryDir map;
    const std::string bestand = map.filePath("dochter.V22W").toStdString();
    ProfitFixture bron;
    MaakEenheid(bron);
    // The consolidated view takes no file; the subsidiary does.
    EXPECT_FALSE(MagPakketImporteren(*bron.data));
    // With the consolidated package active the export returns no message and yet writes nothing.
    // An empty result therefore does not prove that there is a file.
    EXPECT_EQ(ExporteerPakket(*bron.data, bestand), "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(bestand)));
    bron.data->ActivateSlave(1);
    ASSERT_TRUE(MagPakketImporteren(*bron.data));
    ASSERT_EQ(ExporteerPakket(*bron.data, bestand), "");

    ProfitFixture alleen;   // a single company: its only package
    ASSERT_EQ(ImporteerPakket(*alleen.data, bestand), "");
    const TLWinstPackage& pakket = *alleen.data->GetActivePackage();
    // The file was exported from a subsidiary with "j" in these three fields; in a company on its
    // own they have to be empty after the import.
    EXPECT_EQ(pakket.WasGevoegd, "");
    EXPECT_EQ(pakket.WasOntvoegd, "");
    EXPECT_EQ(pakket.StuurAlleenComm, "");
    EXPECT_EQ(alleen.Row("1").GetItem(0)->Commerc, 1000);

    ProfitFixture ander;    // another fiscal unity: the file goes into a member, row 97 of every member goes
    MaakEenheid(ander);
    // MaakEenheid left the consolidated package active, which takes no file.
    ander.data->ActivateSlave(0);
    ASSERT_EQ(ImporteerPakket(*ander.data, bestand), "");
    EXPECT_EQ(ander.Row("1", 0).GetItem(0)->Commerc, 1000);
    for (int p : {0, 1}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(ander.Row("97", p).IsEmpty());
    }
}

TEST(PackageFiles, FilesThatCannotBeWrittenOrReadChangeNothing)
{
    QTemporaryDir map;
    ProfitFixture f;
    AddItem(f.Row("1"), 10);
    const std::string oud = map.filePath("oud.V22W").toStdString();
    ASSERT_EQ(ExporteerPakket(*f.data, oud), "");
    const std::string inhoud = Lees(oud);
    // Read-only for everyone. This step needs an ordinary user, as root may write to such a file
    // all the same.
    ASSERT_EQ(0, ::chmod(oud.c_str(), 0444));
    // Makes the figures differ from the file: had the refused export written anything, the bytes
    // would no longer equal inhoud. The same item, number 1 with 20, later shows that the refused
    // imports left the figures alone.
    AddItem(f.Row("1"), 20);
    EXPECT_EQ(ExporteerPakket(*f.data, oud), "Kan bestand " + oud + " niet overschrijven");
    EXPECT_EQ(Lees(oud), inhoud);
    const std::string nergens = map.filePath("geen-map/x.V22W").toStdString();
    EXPECT_EQ(ExporteerPakket(*f.data, nergens), "Kan bestand " + nergens + " niet overschrijven");

    const std::string kwijt = map.filePath("kwijt.V22W").toStdString();
    EXPECT_EQ(ImporteerPakket(*f.data, kwijt), "Kan bestand " + kwijt + " niet vinden");

    const std::string onleesbaar = "Dit bestand is niet goed leesbaar. Maak de aangifte opnieuw.";
    const std::string kapot = map.filePath("kapot.V22W").toStdString();
    // Half a file starts like a real one, so the failure can come after reading has begun, and the
    // return must still be as it was.
    std::ofstream(kapot, std::ios::binary) << inhoud.substr(0, inhoud.size() / 2);
    const std::string tekst = map.filePath("brief.V22W").toStdString();
    std::ofstream(tekst, std::ios::binary) << "Geachte heer,\r\nHierbij de jaarcijfers.\r\n";
    const std::string oudeVersie = map.filePath("2005.V22W").toStdString();
    {
        TMemoryStream stroom;
        THlvWriter schrijver(stroom);
        schrijver.WriteInteger(2005007);
        // The writer collects its bytes; they have to be in the stream before that is saved.
        schrijver.FlushBuffer();
        ASSERT_TRUE(stroom.SaveToFile(oudeVersie));
    }
    // Only the refused old version asks to make the return again; a file that is no package says so.
    const std::pair<std::string, std::string> gevallen[] = {
        {kapot, "Het bestand " + kapot + " is geen jaarstuk in Kelvra-formaat en is niet ingelezen."},
        {tekst, "Het bestand " + tekst + " is geen jaarstuk in Kelvra-formaat en is niet ingelezen."},
        {oudeVersie, onleesbaar},
    };
    ScopedRecordingInteraction scherm;
    for (const auto& [bestand, melding] : gevallen) {
        SCOPED_TRACE(bestand);
        // Starts at true, so the false below has to come from the import. The message is returned
        // to the caller and nothing is shown on the screen, which the empty recording confirms.
        bool ingelezen = true;
        EXPECT_EQ(ImporteerPakket(*f.data, bestand, ingelezen), melding);
        EXPECT_FALSE(ingelezen);
        EXPECT_TRUE(scherm->Meldingen().empty());
        ASSERT_NE(f.Row("1").GetItem(1), nullptr);
        EXPECT_EQ(f.Row("1").GetItem(1)->Commerc, 20);
    }
}

TEST(PackageFiles, AnImportOverFiguresAsksFirstAndNoKeepsThem)
{
    QTemporaryDir map;
    const std::string bestand = map.filePath("eerste klant.V22W").toStdString();
    ProfitFixture bron;
    AddItem(bron.Row("1"), 1234);
    ASSERT_EQ(ExporteerPakket(*bron.data, bestand), "");

    ProfitFixture doel;
    doel.data->Bedrijfsnaam = "Tweede B.V.";
    doel.data->FiscNum = "123456782";
    AddItem(doel.Row("1"), 99);
    const std::string vraag = "Het jaarstuk van Tweede B.V. (123456782) bevat al gegevens.\r\nWilt u deze vervangen "
                              "door het jaarstuk uit het bestand\r\n" + bestand + "?";
    // No has to come first, because it must find 99 still in place. After yes the row holds 1234,
    // and a refusal could no longer be told from an import. Refusing is no error either: the
    // returned message stays empty and ingelezen tells the two apart.
    for (const int antwoord : {mrNo, mrYes}) {
        SCOPED_TRACE(antwoord);
        ScopedRecordingInteraction scherm;
        scherm->ZetAntwoord(antwoord);
        bool ingelezen = false;
        EXPECT_EQ(ImporteerPakket(*doel.data, bestand, ingelezen), "");
        const auto meldingen = scherm->Meldingen();
        ASSERT_EQ(meldingen.size(), 1u);
        EXPECT_EQ(meldingen[0].tekst, vraag);
        EXPECT_EQ(ingelezen, antwoord == mrYes);
        EXPECT_EQ(doel.Row("1").GetItem(0)->Commerc, antwoord == mrYes ? 1234 : 99);
    }

    // An empty package takes the file without a question.
    ProfitFixture leeg;
    ScopedRecordingInteraction scherm;
    bool ingelezen = false;
    EXPECT_EQ(ImporteerPakket(*leeg.data, bestand, ingelezen), "");
    EXPECT_TRUE(ingelezen);
    EXPECT_TRUE(scherm->Meldingen().empty());
}

} // namespace
} // namespace halvorin::test
