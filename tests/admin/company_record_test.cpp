// The company record: loading and locking, the fiscal-number checks per tax kind, the duplicate offer, the
// storing steps with their warnings and rows, the hand-over record and address unsharing, on both engines.

#include "database/office_database_fixture.h"

#include "admin/company_handover.h"
#include "admin/company_record.h"
#include "company_records.h"
#include "database/client_saving.h"
#include "database/client_year_record.h"
#include "database/document_groups.h"
#include "database/field_operations.h"
#include "database/offices.h"
#include "database/users.h"
#include "database/vat_year.h"
#include "foundation/date_routines.h"

#include <chrono>
#include <thread>

namespace halvorin::testing {
namespace {

// A number that passes the VAT check but not the RSIN check, and one that passes both.
const std::string kAlleenOB = "012345672";
// With the eleven test's weights 9 down to 2 and -1 for the last digit this gives 8*9 - 6 = 66,
// which is 6*11. The number above gives 110, so it passes that test too and fails as RSIN on its
// range alone.
const std::string kRSIN = "800000006";

// Two pieces of program-wide state outlive a test: the hand-over record behind ConversieNAW() and
// HuidigKantoor. SetUp clears the first, TearDown both, so the tests may run in any order and a
// new company starts unfilled unless a test fills the record itself.
class BedrijfsGegevens : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        WisConversieNAW();
    }
    void TearDown() override
    {
        WisConversieNAW();
        HuidigKantoor = THuidigKantoor{};
        KantoorDatabaseTest::TearDown();
    }

    // Needs an open office database, so call it after KantoorDatabase(). The ID is read back from
    // the record after saving, and tests put it in HuidigeGebruiker so that locks carry the ID of
    // an existing user.
    std::int32_t MaakGebruiker(const std::string& login)
    {
        THlvGebruikerRec g;
        g.Gebruikersnaam = login;
        g.GebrAchternaam = login;
        BergGebruiker(g);
        return g.ID;
    }

    // A live company client; its ID.
    std::int32_t MaakBedrijf(const std::string& naam, const std::string& fiNummer, bool vpb = true, bool btw = false,
                             std::int32_t bezoekAdresID = 0)
    {
        // Goes straight to SaveBedrijf, past the checks of BewaarBedrijf. That lets a test set up
        // companies with an empty number, or with a client kind that does not match the ticks.
        HlvKlantenRec k;
        HlvBedrijvenRec b;
        HlvAdressenRec bezoek, post;
        // Fixed at "v" even when vpb is false. A later BewaarBedrijf sets the kind from the ticks,
        // which the tests see as a change to "b".
        k.TypeKlant = "v";
        b.Bedrijfsnaam = naam;
        b.FiNummer = fiNummer;
        b.BetaaltVPB = vpb ? 1 : 0;
        b.BetaaltBTW = btw ? 1 : 0;
        if (bezoekAdresID != 0) {
            // Loading the existing row, instead of filling a new record with the same text, makes
            // the new company refer to that row. This is how a test gets a shared visiting
            // address.
            GetAdres(bezoekAdresID, bezoek);
        } else {
            bezoek = ProefBezoekAdres();
        }
        SaveBedrijf(k, b, bezoek, post);
        return k.ID;
    }

    // Loads as the dialog does, so it also takes the lock for the current user. Set
    // HuidigeGebruiker first where the lock's owner matters.
    TBedrijfGegevens Laad(std::int32_t id) { return LaadBedrijf(id); }
};

TEST_P(BedrijfsGegevens, ANewCompanyStartsWithVpbTodayAndTheUsersOffice)
{
    KantoorDatabase();
    // The office of the return opened last is not the user's own: a new client starts on his own office.
    HuidigKantoor.ID = 7;
    TBedrijfGegevens g;
    // An empty parameter has no client ID, which asks for a new company. The same g is loaded
    // again below, so each load has to set the fields anew.
    ASSERT_TRUE(LaadBedrijfGegevens(g, {}));
    EXPECT_TRUE(g.Klant.NieuweKlant);
    EXPECT_EQ(1, g.Bedrijf.BetaaltVPB);
    EXPECT_EQ(VandaagTekst(), g.Klant.DatumKlantSinds);
    EXPECT_EQ(EigenKantoorVanGebruiker(HuidigeModule().HuidigeGebruiker.ID), g.Klant.KantoorID);
    EXPECT_NE(7, g.Klant.KantoorID);
    // A GUID in its braced form: 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(38u, g.Klant.KlantGUID.size());
    EXPECT_EQ(kUitSchatVelden, g.JaarTabel);

    TNAWBedrijfParameter extra;
    extra.Periode = kPeriodeExtraJaar;
    ASSERT_TRUE(LaadBedrijfGegevens(g, extra));
    EXPECT_EQ(kUitExtraJaar, g.JaarTabel);

    // Drops the messages recorded so far, so that Teksten() below holds just those of the failing
    // load.
    scherm_->Wis();
    TNAWBedrijfParameter weg;
    // No company has been stored in this test, so any ID other than zero is unknown. The failure
    // must show in the return value, in InitFout and in the message.
    weg.KlantID = 99;
    EXPECT_FALSE(LaadBedrijfGegevens(g, weg));
    EXPECT_TRUE(g.InitFout);
    EXPECT_EQ(std::vector<std::string>{"Bedrijf met Id = 99 niet gevonden in de database"}, Teksten());
}

TEST_P(BedrijfsGegevens, TheFiscalNumberIsCheckedPerTickedTaxKind)
{
    // The strictest ticked kind decides. 012345672 is good for VAT or LB alone but wrong once VpB
    // is ticked as well; 800000007 gives 72 - 7 = 65, no multiple of 11, and fails on VAT alone.
    // An empty number is valid.
    const struct {
        const char* nummer;
        int vpb, btw, lb;
        bool geldig;
    } gevallen[] = {
        {"012345672", 0, 1, 0, true},  {"012345672", 1, 1, 0, false}, {"012345672", 0, 0, 1, true},
        {"800000006", 1, 1, 1, true},  {"800000007", 0, 1, 0, false}, {"", 0, 0, 0, true},
        {"012345672", 0, 0, 0, true},
    };
    for (const auto& geval : gevallen) {
        // Names the failing row by its number and three ticks: the second row reads "012345672
        // 110".
        SCOPED_TRACE(std::string(geval.nummer) + " " + std::to_string(geval.vpb) + std::to_string(geval.btw) +
                     std::to_string(geval.lb));
        HlvBedrijvenRec b;
        b.FiNummer = geval.nummer;
        b.BetaaltVPB = geval.vpb;
        b.BetaaltBTW = geval.btw;
        b.BetaaltLB = geval.lb;
        EXPECT_EQ(geval.geldig, FiscaalNummerGeldig(b));
    }
}

TEST_P(BedrijfsGegevens, AnEightDigitNumberGetsItsLeadingZeroAndIsStoredSo)
{
    KantoorDatabase();
    TBedrijfGegevens g;
    ASSERT_TRUE(LaadBedrijfGegevens(g, {}));
    g.Bedrijf.Bedrijfsnaam = "Nul BV";
    // A new company starts with VpB ticked, and 012345672 is refused under VpB. Without this line
    // and the next the entered number would not be accepted.
    g.Bedrijf.BetaaltVPB = 0;
    g.Bedrijf.BetaaltBTW = 1;
    bool gewijzigd = false;
    // Zero means that no other company has this number; otherwise the result is that company's ID.
    // The completed number is written into g, and gewijzigd tells the caller that the cell's text
    // has to follow.
    EXPECT_EQ(0, ControleerIngevoerdFiscaalNummer(g, "12345672", gewijzigd));
    EXPECT_TRUE(gewijzigd);
    EXPECT_EQ(kAlleenOB, g.Bedrijf.FiNummer);
    // With this flag true and VpB unticked, storing first asks for confirmation, as the unticking
    // test below shows. Here the question would only get in the way.
    g.VpBBijLaden = false;
    ASSERT_TRUE(BewaarBedrijf(g, true, true, 0, nullptr));
    EXPECT_EQ(1, Aantal("HlvBedrijven", "FiNummer = '012345672'"));
    EXPECT_EQ("b", g.Klant.TypeKlant);

    // Ticking VpB as well makes the stored number wrong for storing.
    g.Bedrijf.BetaaltVPB = 1;
    EXPECT_FALSE(FiscaalNummerGeldig(g.Bedrijf));
    EXPECT_FALSE(BewaarBedrijf(g, true, true, 0, nullptr));
    // The list holds everything told since the start of the test, so it also proves that the
    // first, accepted save gave no message.
    EXPECT_EQ(std::vector<std::string>{"Fiscaalnummer [012345672] nummer niet correct.\n"
                                       "Het nummer valt niet in de reeks van fiscale nummers (RSIN) van bedrijven.\n"
                                       "Met een leeg fiscaalnummer kunt u dit scherm evt. verlaten."},
              Teksten());
    // Each reason by the rule the number breaks; a number that passes has none.
    for (const auto& [nummer, reden] : std::vector<std::pair<std::string, std::string>>{
             {"812345678", ""},
             {"812345679", "Het laatste cijfer klopt niet met de elfproef (controlecijfer onjuist)."},
             {"81234", "Een fiscaal nummer bestaat uit negen cijfers."},
             {"8123456789", "Een fiscaal nummer bestaat uit negen cijfers."},
             {"012345672", "Het nummer valt niet in de reeks van fiscale nummers (RSIN) van bedrijven."}}) {
        // 812345678 sums to 184 - 8 = 176 = 16*11 and passes; a last digit 9 gives 175 and fails.
        // The numbers of five and ten digits get the length reason, not that of the check digit.
        // 012345672 passes the eleven test, so its range is what remains.
        HlvBedrijvenRec b;
        b.BetaaltVPB = 1;
        b.FiNummer = nummer;
        EXPECT_EQ(reden, FiscaalNummerReden(b)) << nummer;
    }
}

TEST_P(BedrijfsGegevens, ANumberOfAnotherLiveCompanyIsOfferedAndThenRefusedAtStoring)
{
    KantoorDatabase();
    const std::int32_t ander = MaakBedrijf("Ander BV", kRSIN);
    TBedrijfGegevens g;
    ASSERT_TRUE(LaadBedrijfGegevens(g, {}));
    g.Bedrijf.Bedrijfsnaam = "Nieuw BV";
    bool gewijzigd = false;
    // The number is valid, so the check goes on to look for another holder and returns its ID. The
    // caller can then offer to open that company.
    EXPECT_EQ(ander, ControleerIngevoerdFiscaalNummer(g, kRSIN, gewijzigd));
    // The user refused to open it: the number stays in the cell and OK refuses.
    g.Bedrijf.FiNummer = kRSIN;
    // Storing looks for the duplicate again by itself, so it does not depend on what the user did
    // with the earlier offer.
    EXPECT_FALSE(BewaarBedrijf(g, true, true, 0, nullptr));
    EXPECT_EQ(std::vector<std::string>{"Fiscaalnummer 800000006 is al aanwezig in de database.\r\nBedrijf: Ander BV "
                                       "(Rec.ID=" + std::to_string(ander) +
                                       ")\r\nKies dit andere bedrijf of verander het fiscale nummer .\r\nMet een "
                                       "leeg fiscaalnummer kunt u dit scherm evt. verlaten."},
              Teksten());
    EXPECT_EQ(1, Aantal("HlvBedrijven"));
}

TEST_P(BedrijfsGegevens, EmptyNameAndNoTaxKindAreRefused)
{
    KantoorDatabase();
    TBedrijfGegevens g;
    ASSERT_TRUE(LaadBedrijfGegevens(g, {}));
    // VpB is still ticked from the new-company defaults, so the empty name is the sole reason for
    // this refusal. The second call has a name but no tax kind left.
    EXPECT_FALSE(BewaarBedrijf(g, true, true, 0, nullptr));
    g.Bedrijf.Bedrijfsnaam = "Geen Soort BV";
    g.Bedrijf.BetaaltVPB = 0;
    EXPECT_FALSE(BewaarBedrijf(g, true, true, 0, nullptr));
    // One message for each refused call, in order: a refusal stops at its first reason.
    EXPECT_EQ((std::vector<std::string>{"De bedrijfsnaam is nog niet ingevuld",
                                        "U heeft nog niet aangegeven voor welke belastingsoort(en) \r\nhet bedrijf "
                                        "belastingplichtig is. "}),
              Teksten());
    EXPECT_EQ(0, Aantal("HlvKlanten"));
}

TEST_P(BedrijfsGegevens, StoringGivesTheClientKindAndTheVatYearRowOfSubNumberOne)
{
    THlvDataModule& m = KantoorDatabase();
    m.HuidigeGebruiker.ID = MaakGebruiker("piet");
    TBedrijfGegevens g;
    ASSERT_TRUE(LaadBedrijfGegevens(g, {}));
    g.Bedrijf.Bedrijfsnaam = "Btw BV";
    g.Bedrijf.BetaaltBTW = 1;
    g.Bedrijf.FiNummer = kRSIN;
    TNAWBedrijfParameter p;
    // The last argument is filled with the ID of the stored client, which the caller has no other
    // way to know before a new company is saved.
    ASSERT_TRUE(BewaarBedrijf(g, true, true, 0, &p)) << ::testing::PrintToString(Teksten());
    EXPECT_NE(0, p.KlantID);
    // Both VpB and VAT are ticked here, and VpB decides: "v". With VAT alone the kind becomes "b",
    // as further down.
    EXPECT_EQ("v", g.Klant.TypeKlant);
    EXPECT_EQ(1, Aantal("HlvKlanten", "TypeKlant = 'v'"));
    EXPECT_TRUE(BestaatBtwJaar(p.KlantID, 2022, 1));
    // The live client gets its 2021 row with an empty data block.
    UitschatveldenRec jaar;
    ASSERT_TRUE(GetUitSchatVelden(p.KlantID, 2021, jaar));
    EXPECT_EQ("01012021", jaar.BeginBoekJaar);
    EXPECT_EQ("31122021", jaar.EindeBoekJaar);
    EXPECT_TRUE(g.WijzigingenOpgeslagen);

    // Not from OK: no VAT-year row.
    const std::int32_t b = MaakBedrijf("Ander", "", false, true);
    TBedrijfGegevens h = Laad(b);
    EXPECT_TRUE(h.Gelockt);
    // With both flags false the record is still stored and its client kind worked out again, from
    // the "v" of MaakBedrijf to "b". The VAT-year row is what stays out.
    ASSERT_TRUE(BewaarBedrijf(h, false, false, 0, nullptr));
    EXPECT_FALSE(h.Gelockt) << "storing the client released its lock";
    EXPECT_EQ("b", h.Klant.TypeKlant);
    EXPECT_FALSE(BestaatBtwJaar(b, 2022, 1));
}

// A colleague's save of the company while a save on another workplace that writes the client's 2021 row (the first
// save of a new return) is not finished: the company is stored, and the year row waits for that other save, which
// then lands with its own row. The save counts as done, and is not told as a failure to store the company.
TEST_P(BedrijfsGegevens, AYearRowHeldByAnotherSaveIsNotToldAsAFailedCompanySave)
{
    if (!OpPostgres())
        GTEST_SKIP() << "a waiting session is seen in pg_locks";
    THlvDataModule& m = KantoorDatabase();
    m.HuidigeGebruiker.ID = MaakGebruiker("piet");
    const std::int32_t klant = MaakBedrijf("Drukkerij Het Anker B.V.", kRSIN);
    auto ander = Direct();
    ander->Execute("BEGIN", {});
    // Left uncommitted on its own connection. The row is invisible to the load below, while a
    // second insert of the same client and year has to wait until this transaction ends.
    ander->Execute("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, DatumInvoer, DatumMutatie) VALUES (?, 2021,"
                   " CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)",
                   {klant});
    // BewaarBedrijf blocks the main thread while it waits, so the commit that frees it has to come
    // from a second thread. The main thread leaves ander alone until the join.
    std::thread einde([&] {
        // The other save's COMMIT comes once the colleague's save waits for its row.
        auto kijk = Direct();
        // At most 60000 rounds of at least one millisecond. After that the commit follows anyway,
        // so a save that does not wait cannot hang the test.
        for (int i = 0; i < 60000; ++i) {
            if (kijk->Query("SELECT COUNT(*) FROM pg_locks WHERE NOT granted", {}).rows[0][0].AsInteger() > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ander->Execute("COMMIT", {});
    });
    TBedrijfGegevens g = Laad(klant);
    g.Bedrijf.Telefoon = "030-1234567";
    // The result is kept and judged after the join. Leaving the test with the thread still
    // joinable would end the whole program.
    const bool opgeslagen = BewaarBedrijf(g, true, true, 0, nullptr);
    einde.join();
    EXPECT_TRUE(opgeslagen);
    EXPECT_EQ(1, Aantal("HlvBedrijven", "Telefoon = '030-1234567'"));
    // Exactly one row: the waiting save must not add a second one for 2021 next to the row of the
    // other save.
    EXPECT_EQ(1, Aantal("HlvUitSchatVelden", "KlantID = " + std::to_string(klant)));
    // The other save's row is the one the company needed: nothing is missing, nothing to tell.
    EXPECT_TRUE(Teksten().empty());
}

TEST_P(BedrijfsGegevens, UntickingVpbAsksAndClearsTheDeferralOfTheYearRow)
{
    THlvDataModule& m = KantoorDatabase();
    m.HuidigeGebruiker.ID = MaakGebruiker("piet");
    const std::int32_t id = MaakBedrijf("Uitstel BV", kRSIN);
    // Each deferral and estimate field gets a value other than its cleared one, so that the checks
    // at the end can tell cleared from not filled.
    UitschatveldenRec jaar;
    jaar.KlantID = id;
    jaar.Jaar = 2021;
    jaar.UitstelRegeling = "j";
    jaar.SchattingsRegeling = "j";
    jaar.UitstelMedium = "E";
    jaar.UitstelTot = "01052022";
    jaar.UitstelVerzonden = "01032022";
    jaar.SchattingVerzonden = "02032022";
    jaar.UitstelStatus = 3;
    jaar.SchattingStatus = 4;
    BergUitSchatVelden(jaar);

    TBedrijfGegevens g = Laad(id);
    // Taken from the stored company at loading. Storing compares it with the tick to see that VpB
    // was removed.
    EXPECT_TRUE(g.VpBBijLaden);
    g.Bedrijf.BetaaltVPB = 0;
    // Keeps one tax kind ticked; otherwise the save would be refused for having none and the
    // question would not be reached. kRSIN is valid for VAT too.
    g.Bedrijf.BetaaltBTW = 1;
    scherm_->Wis();
    scherm_->ZetAntwoord(mrNo);
    // Answering No cancels the whole save, not just the clearing, and the year row keeps its "j".
    EXPECT_FALSE(BewaarBedrijf(g, true, true, 0, nullptr));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    // Position 0 means that the message begins with this text; the rest of the wording is left
    // open.
    EXPECT_EQ(0u, scherm_->Meldingen()[0].tekst.find("U heeft het 'vinkje': Belastingplichtig voor VPB  verwijderd."));
    EXPECT_EQ(mbJaNee, scherm_->Meldingen()[0].knoppen);
    ASSERT_TRUE(GetUitSchatVelden(id, 2021, jaar));
    EXPECT_EQ("j", jaar.UitstelRegeling);

    scherm_->ZetAntwoord(mrYes);
    // The question comes again, since the refused save left VpBBijLaden as it was. With Yes the
    // two arrangement flags become "n", the dates and medium empty and the statuses 0.
    ASSERT_TRUE(BewaarBedrijf(g, true, true, 0, nullptr));
    ASSERT_TRUE(GetUitSchatVelden(id, 2021, jaar));
    EXPECT_EQ("n", jaar.UitstelRegeling);
    EXPECT_EQ("n", jaar.SchattingsRegeling);
    EXPECT_EQ("", jaar.UitstelMedium);
    EXPECT_EQ("", jaar.UitstelTot);
    EXPECT_EQ("", jaar.UitstelVerzonden);
    EXPECT_EQ("", jaar.SchattingVerzonden);
    EXPECT_EQ(0, jaar.UitstelStatus);
    EXPECT_EQ(0, jaar.SchattingStatus);
    EXPECT_EQ("b", g.Klant.TypeKlant);
}

TEST_P(BedrijfsGegevens, AChangedNumberOfAClientWithDeferralWarns)
{
    THlvDataModule& m = KantoorDatabase();
    m.HuidigeGebruiker.ID = MaakGebruiker("piet");
    const std::int32_t id = MaakBedrijf("Uitstel BV", kRSIN);
    UitschatveldenRec jaar;
    jaar.KlantID = id;
    jaar.Jaar = 2021;
    // A sending date alone is enough for the warning; the arrangement flag and status are left at
    // their defaults.
    jaar.UitstelVerzonden = "01032022";
    BergUitSchatVelden(jaar);
    TBedrijfGegevens g = Laad(id);
    scherm_->Wis();
    bool gewijzigd = false;
    // 800000018 gives 72 + 2 - 8 = 66, so it is valid, and no company has it, hence the 0. The
    // message shows both numbers in groups of four, two and three digits.
    EXPECT_EQ(0, ControleerIngevoerdFiscaalNummer(g, "800000018", gewijzigd));
    EXPECT_EQ(std::vector<std::string>{"Voor BSN 8000 00 006 heeft u uitstel aangevraagd. \n\r\n\rU moet mogelijk "
                                       "voor BSN 8000 00 018 opnieuw uitstel aanvragen."},
              Teksten());
    // A text that passes no check is left alone.
    gewijzigd = false;
    // Two digits are not completed with zeros as eight are. The 0 here does not mean accepted:
    // gewijzigd stays false and the number entered before is kept.
    EXPECT_EQ(0, ControleerIngevoerdFiscaalNummer(g, "12", gewijzigd));
    EXPECT_FALSE(gewijzigd);
    EXPECT_EQ("800000018", g.Bedrijf.FiNummer);
}

TEST_P(BedrijfsGegevens, TheHandOverRecordFillsANewCompanyAndGetsTheRecordsBackAtClose)
{
    KantoorDatabase();
    // A reference to the one shared record, not a copy: the test fills it before the load and
    // reads through it what the close wrote back.
    TXQ_NAW& naw = ConversieNAW();
    // Marks the record as holding data to take over. The load is asked for a new company, and the
    // fields come from here instead of the usual defaults.
    naw.Gevuld = true;
    naw.Bedrijf.Bedrijfsnaam = "Overgenomen BV";
    naw.Bedrijf.FiNummer = kRSIN;
    naw.Bedrijf.BetaaltVPB = 1;
    // Different places for the two addresses, so that a mix-up of visiting and postal address
    // would show.
    naw.BezoekAdres.Plaats = "Goes";
    naw.PostAdres.Plaats = "Echt";
    naw.Klant.Klantnummer = "K1";
    TBedrijfGegevens g;
    ASSERT_TRUE(LaadBedrijfGegevens(g, {}));
    EXPECT_EQ("Overgenomen BV", g.Bedrijf.Bedrijfsnaam);
    EXPECT_EQ(kRSIN, g.Bedrijf.FiNummer);
    EXPECT_EQ("Goes", g.BezoekAdres.Plaats);
    EXPECT_EQ("Echt", g.PostAdres.Plaats);
    EXPECT_EQ("K1", g.Klant.Klantnummer);
    EXPECT_TRUE(g.Klant.NieuweKlant);
    EXPECT_TRUE(g.Bedrijf.Nieuw);

    // As the dialog leaves them, also without storing (Annuleren).
    g.Bedrijf.Bedrijfsnaam = "Gewijzigd BV";
    g.BezoekAdres.Plaats = "Zwolle";
    // Writes the records back into the hand-over record whether or not anything was stored; the
    // count of zero clients below shows that no save took place.
    SluitBedrijfGegevens(g);
    EXPECT_TRUE(naw.Gevuld);
    EXPECT_EQ("Gewijzigd BV", naw.Bedrijf.Bedrijfsnaam);
    EXPECT_EQ("Zwolle", naw.BezoekAdres.Plaats);
    EXPECT_EQ("K1", naw.Klant.Klantnummer);
    EXPECT_EQ(0, Aantal("HlvKlanten"));
}

TEST_P(BedrijfsGegevens, UnsharingAnAddressGivesTheCompanyANewRowAndTheSharedRowStays)
{
    THlvDataModule& m = KantoorDatabase();
    m.HuidigeGebruiker.ID = MaakGebruiker("piet");
    const std::int32_t eerste = MaakBedrijf("Een", "");
    HlvBedrijvenRec b;
    ASSERT_TRUE(GetBedrijf(eerste, b));
    const std::int32_t gedeeld = b.BezoekAdresID;
    MaakBedrijf("Twee", "", true, false, gedeeld);
    const std::int32_t derde = MaakBedrijf("Drie", "", true, false, gedeeld);
    // One reference from each of the companies Een, Twee and Drie.
    EXPECT_EQ(3, TelAdresVerwijzingen(gedeeld));

    TBedrijfGegevens g = Laad(derde);
    EXPECT_TRUE(g.BezoekAdresGedeeld);
    EXPECT_FALSE(g.PostAdresGedeeld);
    // A fresh record drops the ID of the shared row, so storing makes a new row. Changing only the
    // text fields would leave the company tied to the row that Een and Twee use.
    g.BezoekAdres = HlvAdressenRec{};
    g.BezoekAdres.StraatPostbus = "Kerkstraat";
    g.BezoekAdres.Huisnr = "4";
    g.BezoekAdres.Postcode = "8011 AA";
    g.BezoekAdres.Plaats = "Zwolle";
    // Een and Twee have an empty fiscal number as well, so this save also shows that an empty
    // number does not count as a duplicate.
    ASSERT_TRUE(BewaarBedrijf(g, true, true, 0, nullptr)) << ::testing::PrintToString(Teksten());
    EXPECT_NE(gedeeld, g.Bedrijf.BezoekAdresID);
    // Three references less the one of Drie. The old row must keep its text, "Echt", for the two
    // others.
    EXPECT_EQ(2, TelAdresVerwijzingen(gedeeld));
    HlvAdressenRec oud;
    ASSERT_TRUE(GetAdres(gedeeld, oud));
    EXPECT_EQ("Echt", oud.Plaats);
    ASSERT_TRUE(GetBedrijf(derde, b));
    EXPECT_EQ(g.Bedrijf.BezoekAdresID, b.BezoekAdresID);
}

// Opening the other company that has the entered number locks it first; refused, the dialog keeps its own
// company and lock. At close only the lock this dialog holds is released.
TEST_P(BedrijfsGegevens, OpeningTheOtherCompanyLocksItBeforeReleasingTheFirst)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int32_t piet = MaakGebruiker("piet");
    const std::int32_t klaas = MaakGebruiker("klaas");
    m.HuidigeGebruiker.ID = piet;
    const std::int32_t eigen = MaakBedrijf("Eigen BV", "");
    const std::int32_t ander = MaakBedrijf("Ander BV", kRSIN);
    // A second connection plays the colleague: it sets and clears his lock directly in the table,
    // outside the dialog's own session.
    auto tweede = Direct();
    tweede->Execute("UPDATE HlvKlanten SET LockGebruikerID = ? WHERE ID = ?", {klaas, ander});

    TBedrijfGegevens g = Laad(eigen);
    ASSERT_TRUE(g.Gelockt);
    scherm_->Wis();
    scherm_->ZetAntwoord(mrOk);
    // The lock on the other company fails, so g must be left as it was: same client, and its own
    // row still locked by piet.
    EXPECT_FALSE(OpenAnderBedrijf(g, ander));
    EXPECT_EQ(std::vector<std::string>{"De gegevens van Ander BV\r\nworden momenteel bewerkt door klaas"}, Teksten());
    EXPECT_EQ(eigen, g.Klant.ID);
    EXPECT_EQ(1, Aantal("HlvKlanten", "ID = " + std::to_string(eigen) + " AND LockGebruikerID = " +
                                          std::to_string(piet)));

    tweede->Execute("UPDATE HlvKlanten SET LockGebruikerID = NULL WHERE ID = ?", {ander});
    // After the switch there is one lock, on the newly opened company. Both rows are checked,
    // since a lock left on the first would keep colleagues out of it.
    ASSERT_TRUE(OpenAnderBedrijf(g, ander));
    EXPECT_EQ("Ander BV", g.Bedrijf.Bedrijfsnaam);
    EXPECT_EQ(kRSIN, g.GeladenFiNummer);
    EXPECT_EQ(0, Aantal("HlvKlanten", "ID = " + std::to_string(eigen) + " AND LockGebruikerID IS NOT NULL"));
    EXPECT_EQ(1, Aantal("HlvKlanten", "ID = " + std::to_string(ander) + " AND LockGebruikerID = " +
                                          std::to_string(piet)));
    SluitBedrijfGegevens(g);
    EXPECT_EQ(0, Aantal("HlvKlanten", "LockGebruikerID IS NOT NULL"));

    // A dialog that went on without the lock (Ignore) leaves the other user's lock alone at close.
    tweede->Execute("UPDATE HlvKlanten SET LockGebruikerID = ? WHERE ID = ?", {klaas, eigen});
    scherm_->ZetAntwoord(mrIgnore);
    TBedrijfGegevens h = Laad(eigen);
    // Set by hand so that the close is tested on this flag alone. Clearing the lock by client ID
    // without looking at the flag would throw out klaas while he is working.
    h.Gelockt = false;
    SluitBedrijfGegevens(h);
    EXPECT_EQ(1, Aantal("HlvKlanten", "LockGebruikerID = " + std::to_string(klaas)));
}

// A TEST_P body runs only once its suite is instantiated; this line gives every test above its run
// on each engine.
HALVORIN_BEIDE_ENGINES(BedrijfsGegevens);

// Rights on the server: a NAW operator and a user restricted to the personal list may look but not store.
class BedrijfsRechten : public DocumentgroepenTest {};

TEST_P(BedrijfsRechten, ANawOperatorAndAPersonalListUserMayNotStoreChanges)
{
    KantoorDatabase();
    if (!OpPostgres()) {
        EXPECT_FALSE(AlleenNAWRaadplegen()) << "an SQLite file is never secured";
        return;
    }
    const std::string groep = MaakGroep("g");
    // PostgreSQL logins belong to the whole server, not to one database, so fixed names could
    // collide with those of another test.
    const std::string naw = Uniek("naw");
    MaakServerLogin(naw, {groep, "er_nawop"});
    const std::string lijst = Uniek("lijst");
    MaakServerLogin(lijst, {groep, "er_lijstop"});
    const std::string gewoon = Uniek("gewoon");
    MaakServerLogin(gewoon, {groep});
    Sql("CREATE TABLE HlvAutoFilter (ID INTEGER)");
    // A null melding marks the login that may store. It passes the check of rights and is then
    // stopped by the empty name.
    const struct {
        std::string login;
        bool raadplegen;
        const char* melding;
    } gevallen[] = {
        {naw, true, "NAW operator: u heeft alleen rechten om NAW gegevens te raadplegen, \r\nniet om te wijzigen."},
        {lijst, false, nullptr},
        {gewoon, true, "Klantgegevens kunnen alleen door Lijst operator aangemaakt of gewijzigd worden."},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.login);
        THlvDataModule& m = AlsLogin(geval.login);
        // Has to run again after each change of login and before the rights are asked, since its
        // outcome belongs to the user now logged in.
        BepaalAutoFilter(m);
        EXPECT_EQ(geval.raadplegen, AlleenNAWRaadplegen());
        TBedrijfGegevens g;
        // The empty name makes the save fail for every login, so nothing is stored. Which message
        // appears tells how far the save came: the rights are checked before the name.
        g.Bedrijf.Bedrijfsnaam = "";
        scherm_->Wis();
        EXPECT_FALSE(BewaarBedrijf(g, true, true, 0, nullptr));
        ASSERT_EQ(1u, scherm_->Meldingen().size());
        EXPECT_EQ(geval.melding ? geval.melding : "De bedrijfsnaam is nog niet ingevuld",
                  scherm_->Meldingen()[0].tekst);
    }
}

HALVORIN_BEIDE_ENGINES(BedrijfsRechten);

} // namespace
} // namespace halvorin::testing
