/*
 * Tests how ticked parts become documents, without a real editor, printer or report. The
 * PrintParts fixture fills the part table with TOpnameRapport, which prints nothing but appends
 * what it was given to the global opnames. TAfdrukRun builds those reports through
 * TOpnameOmgeving, which hands out documents and answers questions, and the tests compare opnames
 * with the documents collected there. Because opnames and gooiBij outlive a test, SetUp resets
 * both. The last two tests need no run: they check the stored tick string and the names made for
 * PDF folders and files.
 */
#include "printouts/fixtures.h"
#include "printouts/print_parts.h"
#include "printouts/printout_services.h"

#include "profit/winst_data.h"
#include "reports/custom_rtf_report.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;

struct TOpname {
    int nummer;
    std::string naam, executeNaam;
    bool engels;
    int pakket;  // the active package while building: -1 the parent
};
std::vector<TOpname> opnames;
int gooiBij = -2;  // the part whose report raises

class TOpnameRapport : public TCustomRtfReport {
public:
    TOpnameRapport(std::vector<std::string>* lines, const TOnderdeelOpdracht& o) : TCustomRtfReport(lines, false), o_(o) {}
    bool Execute(bool, const std::string& name) override
    {
        // Raising before the recording below means a failed part leaves no entry in opnames, so
        // the size of that list tells built parts from failed ones.
        if (o_.Nummer == gooiBij)
            throw std::runtime_error("kapot");
        THlvWinstData* w = AfdrukWinstData();
        // The package is read here, during the build, because the run changes it between parts and
        // puts it back at the end. Without a profit component the entry gets -1, the same as for
        // the parent.
        opnames.push_back({o_.Nummer, "", name, English, w ? w->ActivePackageIndex() : -1});
        return true;
    }
    // Even parts ask for a header on the first page and odd ones do not, so a test can see that
    // each document got the answer of its own report: part 36 gives true, part 7 false.
    bool HeaderOnFirstPage() override { return o_.Nummer % 2 == 0; }
    void PageHeader(const std::string&) override {}
    void TitleBlock(const std::string&) override {}

private:
    // Held by value, since the maker receives only a reference and the report is executed after
    // the maker has returned.
    TOnderdeelOpdracht o_;
};

// Records the editor's documents and the questions.
class TOpnameOmgeving : public TAfdrukOmgeving {
public:
    struct Doc {
        std::vector<std::string> lines;
        std::string prefix, name;
        bool kop = false;
    };
    // Each Doc has its own allocation, because AddDocument gives out pointers to its members and
    // these must stay valid when the vector grows.
    std::vector<std::unique_ptr<Doc>> docs;
    std::vector<std::string> meldingen;
    // The answer returned to each question: with 1 the subsidiaries are built as well, with -1 the
    // run is cancelled. The other three count calls.
    int antwoord = 1, vragen = 0, getoond = 0, geprint = 0;
    std::set<std::string> vergrendeld;
    TAfdrukRun* run = nullptr;

    TAfdrukDocument AddDocument() override
    {
        docs.push_back(std::make_unique<Doc>());
        Doc& d = *docs.back();
        return {&d.lines, &d.prefix, &d.name, &d.kop};
    }
    void ClearDocuments() override { docs.clear(); }
    int LoadDocuments() override { return static_cast<int>(docs.size()); }
    void ShowDocuments() override { ++getoond; }
    void PrintAll() override { ++geprint; }
    int VraagJaNeeAnnuleer(const std::string&) override
    {
        ++vragen;
        // The nested run has to be refused before it asks anything; otherwise it would come back
        // to this method and recurse without end.
        if (run) {  // a second run while this one builds
            EXPECT_FALSE(run->PrintChecked(true));
        }
        return antwoord;
    }
    void Melding(const std::string& tekst) override { meldingen.push_back(tekst); }
    // Only the paths in vergrendeld are refused, so a path without a file counts as openable here
    // unless a test adds it.
    bool KanOpenen(const std::string& pad) override { return vergrendeld.count(pad) == 0; }
};

class PrintParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Keeps a copy of the whole table before the makers are replaced. TearDown puts it back,
        // which also undoes a Maker that a test sets to null.
        bewaard_ = AfdrukOnderdelen();
        for (int nr = 0; nr < kAantalOnderdelen; ++nr)
            RegistreerAfdrukRapport(nr, [](std::vector<std::string>* l, bool, const TOnderdeelOpdracht& o) {
                return std::make_unique<TOpnameRapport>(l, o);
            });
        opnames.clear();
        gooiBij = -2;
    }
    void TearDown() override { AfdrukOnderdelen() = bewaard_; }
    std::vector<int> Nummers() const
    {
        std::vector<int> n;
        for (const TOpname& o : opnames)
            n.push_back(o.nummer);
        return n;
    }
    std::vector<TAfdrukOnderdeel> bewaard_;
};

TEST_F(PrintParts, AllTickedBuildInTheFixedOrderWithNamesLanguageAndPrefix)
{
    TAfdrukFixture f("voorbeeld-bv");
    TOpnameOmgeving omg;
    TAfdrukRun run(omg);
    run.Engels = true;
    for (int nr = 0; nr < kAantalOnderdelen; ++nr)
        run.Aangevinkt.insert(nr);
    ASSERT_TRUE(run.PrintChecked(true));

    // The building order is not the numeric order: 36 comes first, 7 precedes 5, and 32 and 27
    // close the list. Parts 10, 16, 28 and 29 are ticked by the loop above but are expected to
    // give no document.
    const std::vector<int> verwacht = {36, 0,  1,  2,  3,  4,  7,  5,  6,  8,  11, 9,  12, 13, 24, 25, 14,
                                       26, 15, 17, 18, 19, 20, 21, 22, 23, 30, 31, 33, 34, 35, 32, 27};
    EXPECT_EQ(Nummers(), verwacht);
    ASSERT_EQ(omg.docs.size(), verwacht.size());
    EXPECT_EQ(omg.getoond, 1);
    for (std::size_t i = 0; i < verwacht.size(); ++i) {
        const int nr = verwacht[i];
        SCOPED_TRACE(nr);
        EXPECT_EQ(omg.docs[i]->name, AfdrukOnderdelen()[nr].DocumentNaam);
        EXPECT_EQ(omg.docs[i]->prefix, "Voorbeeld B.V.");
        EXPECT_EQ(omg.docs[i]->kop, nr % 2 == 0);
        // Parts 17 to 20 are built in Dutch even though the run is set to English.
        const bool zonderTaal = (nr >= 17 && nr <= 20);
        EXPECT_EQ(opnames[i].engels, !zonderTaal);
        // Execute normally receives the document name; parts 12 and 13 get a different one.
        const std::string executeNaam = nr == 12 ? "Investeringsaftrek" : nr == 13 ? "Desinvestering" : omg.docs[i]->name;
        EXPECT_EQ(opnames[i].executeNaam, executeNaam);
    }
    EXPECT_EQ(run.PartCount, static_cast<int>(verwacht.size()));
    EXPECT_FALSE(run.PrintBusy());

    // Printing directly prints all documents instead of showing them.
    TOpnameOmgeving direct;
    TAfdrukRun run2(direct);
    run2.Aangevinkt = {0};
    ASSERT_TRUE(run2.PrintChecked(false));
    EXPECT_EQ(direct.geprint, 1);
    EXPECT_EQ(direct.getoond, 0);
}

TEST_F(PrintParts, SubsidiariesRoundsParentPackageAndRestoreAlsoAfterAnError)
{
    TAfdrukFixture f("fiscale-eenheid");
    THlvWinstData& w = f.Winst();
    // Brings the fixture to exactly two subsidiaries, whatever number it starts with, because the
    // expected names and package numbers below depend on that.
    while (w.SlaveCount() > 2)
        w.DeleteSlave(w.SlaveCount() - 1);
    while (w.SlaveCount() < 2)
        w.AddSlave();
    w.EenLidFE = false;
    ASSERT_TRUE(w.IsFiscaleEenheid());

    TOpnameOmgeving omg;
    TAfdrukRun run(omg);
    run.Aangevinkt = {2, 5};
    // Starting from the second subsidiary instead of the parent makes the restore visible: the run
    // must switch to -1 for the parent's parts and come back to 1.
    w.ActivateSlave(1);
    ASSERT_TRUE(run.PrintChecked(true));
    EXPECT_EQ(omg.vragen, 1);
    std::vector<std::string> namen;
    for (auto& d : omg.docs)
        namen.push_back(d->name);
    // Part 2 is built once, for the parent. Part 5 is built for the parent and then per
    // subsidiary, the suffix being the package index plus one: package 0 gives "Jaarstuk 1".
    EXPECT_EQ(namen, (std::vector<std::string>{"Vermogensopstelling", "Jaarstuk", "Jaarstuk 1", "Jaarstuk 2"}));
    ASSERT_EQ(opnames.size(), 4u);
    EXPECT_EQ(opnames[0].pakket, -1);
    EXPECT_EQ(opnames[1].pakket, -1);
    EXPECT_EQ(opnames[2].pakket, 0);
    EXPECT_EQ(opnames[3].pakket, 1);
    EXPECT_EQ(w.ActivePackageIndex(), 1);

    // A report that raises: that part is reported and skipped, the other parts are still built, the package
    // before is active again and the run is free again.
    opnames.clear();
    omg.docs.clear();
    gooiBij = 3;
    run.Aangevinkt = {3, 0};
    EXPECT_TRUE(run.PrintChecked(true));
    EXPECT_EQ(w.ActivePackageIndex(), 1);
    EXPECT_FALSE(run.PrintBusy());
    EXPECT_EQ(omg.meldingen, std::vector<std::string>{"Het onderdeel Jaarstuk uitgebreid kan niet worden afgedrukt:\r\nkapot"});
    ASSERT_EQ(opnames.size(), 1u);
    EXPECT_EQ(opnames[0].nummer, 0);
    omg.meldingen.clear();
    opnames.clear();

    // Cancel builds nothing and answers false; a second run during the question is refused.
    gooiBij = -2;
    run.Aangevinkt = {5, 0};
    omg.antwoord = -1;
    // From here the question handler starts a second run on the same object while the first waits
    // for its answer.
    omg.run = &run;
    EXPECT_FALSE(run.PrintChecked(true));
    EXPECT_TRUE(omg.docs.empty());
    EXPECT_TRUE(opnames.empty());
    // The one message comes from the refused second run; cancelling gives no message of its own.
    ASSERT_EQ(omg.meldingen.size(), 1u);
    EXPECT_EQ(omg.meldingen[0], "De programma/printer is bezig. Wacht even voordat u opnieuw gaat printen.");
}

TEST_F(PrintParts, SinglePartsLockedLettersAndMissingPrintouts)
{
    TAfdrukFixture f("voorbeeld-bv");
    TOpnameOmgeving omg;
    TAfdrukRun run(omg);
    QTemporaryDir brieven;
    const std::string model = brieven.filePath("xqBrief1.rtf").toStdString();
    std::ofstream(model) << "{\\rtf1 }";
    run.Sjablonen[0] = model;
    // The file exists but is marked as locked, so part 17 must fail on the lock and not on a
    // missing file.
    omg.vergrendeld.insert(model);

    run.DrukOnderdeel(16, true, true, false);
    EXPECT_TRUE(omg.docs.empty());
    EXPECT_EQ(omg.getoond, 1);

    run.DrukOnderdeel(17, true, true, false);
    EXPECT_TRUE(omg.docs.empty());
    ASSERT_EQ(omg.meldingen.size(), 1u);
    EXPECT_EQ(omg.meldingen[0], "Kan bestand : " + model + " niet openen\romdat het nog in gebruik is door "
                                "een editor.\rGa naar de editor en sluit dit bestand.");
    // A model that is gone is named as missing.
    run.Sjablonen[1] = brieven.filePath("xqBrief2.rtf").toStdString();
    // Locked and absent at once: the message for a missing file must win over the one about the
    // editor.
    omg.vergrendeld.insert(run.Sjablonen[1]);
    run.DrukOnderdeel(18, true, true, false);
    EXPECT_TRUE(omg.docs.empty());
    ASSERT_EQ(omg.meldingen.size(), 2u);
    EXPECT_EQ(omg.meldingen[1], "Bestand niet gevonden:\r\n" + run.Sjablonen[1]);

    run.DrukOnderdeel(8, true, false, false);
    ASSERT_EQ(omg.docs.size(), 1u);
    EXPECT_EQ(omg.docs[0]->name, "Aansluitingen");
    EXPECT_EQ(omg.geprint, 1);
    // Four DrukOnderdeel calls have been made, for 16, 17, 18 and 8, and only the last left a
    // document, so the count is not the number of documents.
    EXPECT_EQ(run.PartCount, 4);

    // A part whose printout is not there builds nothing, also when ticked.
    AfdrukOnderdelen()[14].Maker = nullptr;
    run.Aangevinkt = {14};
    EXPECT_TRUE(run.PrintChecked(true));
    EXPECT_TRUE(omg.docs.empty());
}

TEST(PrintSettings, DrukkenPaddedAndRoundTrip)
{
    // A text that is too short is read as if the rest were not ticked. Writing it back gives the
    // full 34 characters: the editor flag and 33 ticks.
    const TDrukKeuze kort = LeesDrukken("YN");
    EXPECT_TRUE(kort.ExterneEditor);
    EXPECT_TRUE(kort.Aangevinkt.empty());
    EXPECT_EQ(SchrijfDrukken(kort), "Y" + std::string(33, 'N'));

    TDrukKeuze k;
    // A part number is not its position in the text: 36 lies beyond the last index, 33, and still
    // has to survive the round trip.
    k.Aangevinkt = {0, 7, 36, 6};
    const std::string tekst = SchrijfDrukken(k);
    ASSERT_EQ(tekst.size(), 34u);
    EXPECT_EQ(tekst[1], 'Y');
    EXPECT_EQ(tekst[33], 'Y');
    EXPECT_EQ(tekst[28], 'Y');
    EXPECT_EQ(LeesDrukken(tekst).Aangevinkt, k.Aangevinkt);
    EXPECT_FALSE(LeesDrukken(tekst).ExterneEditor);
}

TEST(PdfBatchNames, FoldersFilesAndSubjects)
{
    QTemporaryDir tmp;
    const std::string teksten = tmp.path().toStdString();
    std::string fout;
    // The spaces around the name are dropped, so all three calls want the same folder. It exists
    // after the first call, and the next ones count on with _01 and _02 instead of reusing it.
    const std::string m0 = MaakPdfMap(teksten, " Voorbeeld BV ", "123456789", fout);
    const std::string m1 = MaakPdfMap(teksten, "Voorbeeld BV", "123456789", fout);
    const std::string m2 = MaakPdfMap(teksten, "Voorbeeld BV", "123456789", fout);
    EXPECT_EQ(m0, teksten + "/Pdf bestanden/Voorbeeld BV_123456789");
    EXPECT_EQ(m1, m0 + "_01");
    EXPECT_EQ(m2, m0 + "_02");
    // With both texts empty only the separator between name and number remains.
    EXPECT_EQ(MaakPdfMap(teksten, "", "", fout), teksten + "/Pdf bestanden/_");
    // A company name with a path in it stays one folder under "Pdf bestanden".
    EXPECT_EQ(MaakPdfMap(teksten, "../A/B", "1", fout), teksten + "/Pdf bestanden/.._A_B_1");
    EXPECT_TRUE(std::filesystem::is_directory(m2));

    EXPECT_EQ(PdfBasisNaam("Aangifte"), "Aangifte");
    // Only an rtf extension is cut off, in upper case too; the dot in "Max. 99" does not start an
    // extension.
    EXPECT_EQ(PdfBasisNaam("Deelnemingen (Max. 99)"), "Deelnemingen (Max. 99)");
    EXPECT_EQ(PdfBasisNaam("brief.RTF"), "brief");
    EXPECT_EQ(PdfBasisNaam("a/b"), "a_b");
    EXPECT_EQ(PdfOnderwerp("Aangifte", "Voorbeeld BV", "123456789"), "Aangifte van Voorbeeld BV (123456789)");
    EXPECT_EQ(PdfOnderwerp("Aangifte", "", ""), "Aangifte");
    EXPECT_EQ(TwoDigits(3), "03");
    EXPECT_EQ(TwoDigits(123), "123");
}

} // namespace
} // namespace halvorin
