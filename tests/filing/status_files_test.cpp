/*
 * Checks the .sts answer files that belong to sent messages: writing one from a status record,
 * reading one back, and turning its answers into workflow statuses. The processing tests put a
 * record in the waiting list, write an answer file with the same BerichtID, process it, and then
 * look at the statuses captured in koppeling_.gezet and at the StatusGezet key inside the file.
 * That key is what keeps a status from being set twice. The folder run also needs the UpdateNodig
 * marker and gathers the errors of several files in one message.
 */
#include "filing/status_files.h"

#include "filing/status_list.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "status_test_support.h"

namespace halvorin {
namespace {

using testing::LeesAlles;
using testing::SchrijfAlles;
namespace fs = std::filesystem;

class StatusFiles : public testing::StatusStoreTest {
protected:
    // Places a record of this office in the waiting list.
    void Eigen(const std::string& berichtID)
    {
        // Each its own return, so that one does not replace another.
        ASSERT_TRUE(StatusRecInStatusLijstZetten(Rec(berichtID, 1, 206, std::to_string(++klanten_))));
        // Placing a record can itself set a workflow status, so the capture is emptied here; what
        // a test finds in it later comes from the answer file.
        koppeling_.gezet.clear();
    }
    std::string Sts(const std::string& naam) const { return VerzendDir() + naam + ".sts"; }
    void Antwoord(const std::string& naam, const std::string& berichtID, const std::string& secties)
    {
        // The text of secties follows directly on the BerichtID line, so keys before its first
        // bracketed header still belong to [ZvmStatus]. The folder test adds Jaar=twintig to that
        // section in this way.
        SchrijfAlles(Sts(naam), "[ZvmStatus]\r\nBerichtID=" + berichtID + "\r\n" + secties);
    }
    // A processing run removes the marker, so it has to be placed again before another run can do
    // anything.
    void Marker() { SchrijfAlles(VerzendDir() + "UpdateNodig", ""); }
    int klanten_ = 0;
};

TEST_F(StatusFiles, WrittenKeysMatchTheGoldenFile)
{
    const std::string golden = LeesAlles(fs::path(TEST_DATA_DIR) / "status_two_records.bpi");
    const TStatusRec rec = LeesStatusRec(reinterpret_cast<const unsigned char*>(golden.data()));
    SchrijfStsBestand(rec, "PARTNER-7");
    EXPECT_EQ(StsBestandNaam(rec.BerichtID), VerzendDir() + "123456789V-21-01.sts");
    EXPECT_EQ(LeesAlles(Sts("123456789V-21-01")), LeesAlles(fs::path(TEST_DATA_DIR) / "status_written.sts"));

    // A BerichtID that would lead out of the send folder must end in an exception, not in a path.
    TStatusRec onveilig = rec;
    onveilig.BerichtID = "../../etc/x";
    EXPECT_THROW(SchrijfStsBestand(onveilig, ""), std::runtime_error);
}

TEST_F(StatusFiles, ReadingCutsTextsAndUnwrapsThePinCode)
{
    TStatusRec rec;
    ASSERT_TRUE(LeesStsBestand((fs::path(TEST_DATA_DIR) / "status_answer.sts").string(), rec));
    EXPECT_EQ(rec.BerichtID, "123456789V-21-01");
    // The name is cut at 40 bytes: "Caf\xE9 " takes 5 and the 35 x's fill the rest.
    EXPECT_EQ(rec.Naam, "Caf\xE9 " + std::string(35, 'x'));
    EXPECT_EQ(rec.Achternaam, "M\xFCller-\xC5ngstr\xF6m");
    EXPECT_EQ(rec.FiNummer, "123456789");
    EXPECT_EQ(rec.Jaar, 2021);
    EXPECT_EQ(rec.Runnummer, 0);
    EXPECT_EQ(rec.KlantAkkoordVia, 2);
    EXPECT_EQ(rec.StatusIndex, 1);
    EXPECT_EQ(rec.PinCode, "PIN-0042");
    EXPECT_EQ(rec.StatusDatum, VandaagTekst());

    SchrijfAlles(Sts("zonder"), "[ZvmStatus]\r\nNaam=Iemand\r\n");
    EXPECT_FALSE(LeesStsBestand(Sts("zonder"), rec));
    EXPECT_FALSE(LeesStsBestand(Sts("bestaat-niet"), rec));
    // Before these two calls rec held the first answer, so the empty name shows that a failed read
    // does not leave old values behind.
    EXPECT_EQ(rec.Naam, "");
}

TEST_F(StatusFiles, ApprovalAnswersSetTheirWorkflowStatusOnce)
{
    const std::pair<int, int> gevallen[] = {{2, 5100}, {3, 5150}, {4, 5200}, {5, 5300}, {6, 5400}};
    for (const auto& [antwoord, status] : gevallen) {
        SCOPED_TRACE(antwoord);
        const std::string id = "123456789V-21-0" + std::to_string(antwoord);
        Eigen(id);
        Antwoord(id, id, "[AkkoordKlant]\r\nStatusGezet=0\r\nKlantAkkoord=" + std::to_string(antwoord) + "\r\n");
        std::string fout;
        EXPECT_TRUE(VerwerkStsBestand(Sts(id), fout));
        // The first call wrote StatusGezet into the file, so the second finds nothing to do: it
        // returns false without an error text and adds no second entry to the capture.
        EXPECT_FALSE(VerwerkStsBestand(Sts(id), fout));
        EXPECT_EQ(fout, "");
        EXPECT_EQ(koppeling_.gezet, (std::vector<std::pair<std::string, int>>{{id, status}}));
        EXPECT_TRUE(TIniFile(Sts(id)).ReadBool("AkkoordKlant", "StatusGezet", false));
        EXPECT_NE(LeesAlles(GetLogBestandsNaam()).find("Status " + std::to_string(status) + " gezet voor bericht " +
                                                       id + " uit " + Sts(id)),
                  std::string::npos);
    }
    EXPECT_TRUE(dialogen_->Meldingen().empty());
}

TEST_F(StatusFiles, PlacedInTheModuleGives6000AndOtherAnswersNothing)
{
    Eigen("A-1");
    // Answer 1 has no workflow status of its own, so of the two open sections only [Verzending]
    // leads to one, 6000.
    Antwoord("A-1", "A-1", "[AkkoordKlant]\r\nStatusGezet=0\r\nKlantAkkoord=1\r\n"
                           "[Verzending]\r\nStatusGezet=0\r\nInZVMgeplaatst=15122026\r\n");
    std::string fout;
    EXPECT_TRUE(VerwerkStsBestand(Sts("A-1"), fout));
    EXPECT_EQ(koppeling_.gezet, (std::vector<std::pair<std::string, int>>{{"A-1", 6000}}));
    EXPECT_TRUE(TIniFile(Sts("A-1")).ReadBool("Verzending", "StatusGezet", false));
    // The default is true here, so the check passes only if the key is still in the file with its
    // old value 0.
    EXPECT_FALSE(TIniFile(Sts("A-1")).ReadBool("AkkoordKlant", "StatusGezet", true));

    Eigen("A-2");
    Antwoord("A-2", "A-2", "[Verzending]\r\nStatusGezet=0\r\nInZVMgeplaatst=\r\n");
    koppeling_.gezet.clear();
    // An empty InZVMgeplaatst means not placed yet, even though the key is present.
    EXPECT_FALSE(VerwerkStsBestand(Sts("A-2"), fout));
    EXPECT_TRUE(koppeling_.gezet.empty());
}

TEST_F(StatusFiles, OnlySendingsOfThisOfficeAreActedOn)
{
    Antwoord("vreemd", "VREEMD-1", "[AkkoordKlant]\r\nStatusGezet=0\r\nKlantAkkoord=2\r\n");
    std::string fout;
    EXPECT_FALSE(VerwerkStsBestand(Sts("vreemd"), fout));
    EXPECT_TRUE(koppeling_.gezet.empty());
    // The refused file keeps StatusGezet=0, which is why the same file can still be processed
    // below once its BerichtID is known.
    EXPECT_FALSE(TIniFile(Sts("vreemd")).ReadBool("AkkoordKlant", "StatusGezet", true));

    // A database sending of the office counts as well.
    koppeling_.databaseIDs.insert("VREEMD-1");
    EXPECT_TRUE(VerwerkStsBestand(Sts("vreemd"), fout));
    EXPECT_EQ(koppeling_.gezet.size(), 1u);
}

TEST_F(StatusFiles, FolderRunNeedsTheMarkerAndShowsErrorsOnce)
{
    Eigen("B-1");
    Eigen("B-2");
    Antwoord("B-1", "B-1", "[AkkoordKlant]\r\nStatusGezet=0\r\nKlantAkkoord=3\r\n");
    // This answer lies in a subfolder, so the 6000 for B-2 also proves that the run descends into
    // folders.
    SchrijfAlles(VerzendDir() + "sub/B-2.sts",
                 "[ZvmStatus]\r\nBerichtID=B-2\r\n[Verzending]\r\nStatusGezet=0\r\nInZVMgeplaatst=15122026\r\n");
    // Both faulty files carry a text where a number belongs. This one names B-1 with answer 2, so
    // a 5100 in the capture would betray that a file with a read error was acted on.
    Antwoord("fout1", "B-1", "Jaar=twintig\r\n[AkkoordKlant]\r\nStatusGezet=0\r\nKlantAkkoord=2\r\n");
    Antwoord("fout2", "B-2", "ProgramID=x\r\n[Verzending]\r\nStatusGezet=0\r\nInZVMgeplaatst=15122026\r\n");

    VerwerkAkkoordStatussen();
    EXPECT_TRUE(koppeling_.gezet.empty());
    EXPECT_TRUE(dialogen_->Meldingen().empty());

    Marker();
    VerwerkAkkoordStatussen();
    EXPECT_FALSE(fs::exists(VerzendDir() + "UpdateNodig"));
    auto gezet = koppeling_.gezet;
    // The order in which a folder is walked is not fixed, so the pairs are sorted before
    // comparing.
    std::sort(gezet.begin(), gezet.end());
    EXPECT_EQ(gezet, (std::vector<std::pair<std::string, int>>{{"B-1", 5150}, {"B-2", 6000}}));
    const auto meldingen = dialogen_->Meldingen();
    ASSERT_EQ(meldingen.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // message.
    EXPECT_EQ(meldingen[0].tekst.rfind("Fout(en) bij bijwerken statussen:\n\r", 0), 0u) << meldingen[0].tekst;
    EXPECT_NE(meldingen[0].tekst.find("fout1.sts: "), std::string::npos);
    EXPECT_NE(meldingen[0].tekst.find("fout2.sts: "), std::string::npos);
    EXPECT_EQ(meldingen[0].dialoogSoort, mtError);
}

} // namespace
} // namespace halvorin
