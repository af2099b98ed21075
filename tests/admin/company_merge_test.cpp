// Storing a company that a colleague stored while this user's "Bedrijfsgegevens" was open: the merge rules
// per kind of field, the checks on the merged company, what the dialog derives at loading, and a colleague's
// store made while the question is open, on both engines. No message may come while a transaction is open.

#include "database/office_database_fixture.h"

#include "admin/company_handover.h"
#include "admin/company_record.h"
#include "common/forwarding_interaction.h"
#include "company_records.h"
#include "database/client_saving.h"
#include "database/users.h"

#include <functional>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

// The fixture's recorder, behind a guard that fails the test for a message shown while the module has a
// transaction open; `bijMelding` runs before each message is answered.
class Vraagwachter final : public TDoorgeefInteractie {
public:
    Vraagwachter(RecordingUserInteraction& opname, std::function<THlvDataModule&()> module)
        : TDoorgeefInteractie(opname), module_(std::move(module))
    {
    }
    std::function<void(const std::string&)> bijMelding;

    int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int help) override
    {
        EXPECT_FALSE(module_().InTransactie()) << "a message while a transaction is open: " << melding;
        if (bijMelding)
            bijMelding(melding);
        return TDoorgeefInteractie::ToonMelding(melding, soort, knoppen, help);
    }

private:
    std::function<THlvDataModule&()> module_;
};

class BedrijfSamenvoegen : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        WisConversieNAW();
        vorige_ = InstallUserInteraction(&wachter_);
    }
    void TearDown() override
    {
        InstallUserInteraction(vorige_);
        WisConversieNAW();
        KantoorDatabaseTest::TearDown();
    }

    // The office database, with this user logged in.
    void Begin()
    {
        THlvDataModule& m = KantoorDatabase();
        THlvGebruikerRec piet;
        piet.Gebruikersnaam = "piet";
        BergGebruiker(piet);
        m.HuidigeGebruiker.ID = piet.ID;
    }

    // A live company paying VpB and VAT, with a fax number and a visiting address; its ID.
    std::int32_t MaakBedrijf(const std::string& naam)
    {
        HlvKlantenRec k;
        HlvBedrijvenRec b;
        HlvAdressenRec bezoek, post;
        k.TypeKlant = "v";
        k.DatumKlantSinds = "01012019";
        b.Bedrijfsnaam = naam;
        b.BetaaltVPB = 1;
        b.Fax = "020-9999999";
        bezoek = ProefBezoekAdres();
        SaveBedrijf(k, b, bezoek, post);
        return k.ID;
    }

    TBedrijfGegevens Laad(std::int32_t id) { return LaadBedrijf(id); }

    // A colleague's store of the company through the program's own save.
    static void Collega(std::int32_t id, const std::function<void(TBedrijfStand&)>& wijzig)
    {
        TBedrijfStand s;
        OpenBedrijf(id, s.Klant, s.Bedrijf, s.BezoekAdres, s.PostAdres);
        wijzig(s);
        SaveBedrijf(s.Klant, s.Bedrijf, s.BezoekAdres, s.PostAdres);
    }

    static TBedrijfStand Opgeslagen(std::int32_t id)
    {
        TBedrijfStand s;
        OpenBedrijf(id, s.Klant, s.Bedrijf, s.BezoekAdres, s.PostAdres);
        return s;
    }

    // This user's store, as OK in the dialog does it (his office unchanged).
    static bool Bewaar(TBedrijfGegevens& g)
    {
        return BewaarBedrijf(g, false, true, g.Klant.KantoorID, nullptr);
    }

    Vraagwachter wachter_{*scherm_, [this]() -> THlvDataModule& { return Module(); }};
    UserInteraction* vorige_ = nullptr;
};

using Stand = TBedrijfStand;

struct Regel {
    const char* naam;
    std::function<void(Stand&)> collega;             // the colleague's change
    const char* collegaSql;                          // or his program's statement (the company's ID bound)
    std::function<void(TBedrijfGegevens&)> gebruiker;  // what this user typed
    int antwoord;                                    // the answer to the question; mrNone: no question
    const char* inVraag;                             // a text the question shows
    std::function<std::string(const Stand&)> lees;   // the field looked at afterwards
    const char* verwacht;
};

std::string Fax(const Stand& s) { return s.Bedrijf.Fax; }

const Regel kRegels[] = {
    {"a field the colleague emptied stays empty", [](Stand& s) { s.Bedrijf.Fax.clear(); }, nullptr,
     [](TBedrijfGegevens& g) { g.Bedrijf.Email = "info@a.nl"; }, mrNone, nullptr, Fax, ""},
    {"a field emptied here is stored empty", [](Stand& s) { s.Bedrijf.Telefoon = "070-1234567"; }, nullptr,
     [](TBedrijfGegevens& g) { g.Bedrijf.Fax.clear(); }, mrNone, nullptr, Fax, ""},
    {"emptied here, changed there, Nee keeps his", [](Stand& s) { s.Bedrijf.Fax = "030-3333333"; }, nullptr,
     [](TBedrijfGegevens& g) { g.Bedrijf.Fax.clear(); }, mrNo, "uw invoer: (leeg)", Fax, "030-3333333"},
    {"emptied here, changed there, Ja empties it", [](Stand& s) { s.Bedrijf.Fax = "030-3333333"; }, nullptr,
     [](TBedrijfGegevens& g) { g.Bedrijf.Fax.clear(); }, mrYes, "opgeslagen: 030-3333333", Fax, ""},
    {"NULL stored against empty text is no change", nullptr, "UPDATE HlvBedrijven SET Website = NULL WHERE KlantID = ?",
     [](TBedrijfGegevens& g) { g.Bedrijf.Website = "www.a.nl"; }, mrNone, nullptr,
     [](const Stand& s) { return s.Bedrijf.Website; }, "www.a.nl"},
    {"dates: each his own", [](Stand& s) { s.Klant.DatumKlantTot = "31122021"; }, nullptr,
     [](TBedrijfGegevens& g) { g.Klant.VolMachtOntvangen = "01022021"; }, mrNone, nullptr,
     [](const Stand& s) { return s.Klant.DatumKlantTot + " " + s.Klant.VolMachtOntvangen; }, "31122021 01022021"},
    {"dates both changed, Nee keeps his", [](Stand& s) { s.Klant.DatumKlantTot = "31122021"; }, nullptr,
     [](TBedrijfGegevens& g) { g.Klant.DatumKlantTot = "30062021"; }, mrNo,
     "opgeslagen: 31-12-2021\r\n    uw invoer: 30-06-2021", [](const Stand& s) { return s.Klant.DatumKlantTot; },
     "31122021"},
    {"numbers: the colleague's tax office stays", [](Stand& s) { s.Klant.Inspectiecode = 12; }, nullptr,
     [](TBedrijfGegevens& g) { g.Bedrijf.Email = "info@a.nl"; }, mrNone, nullptr,
     [](const Stand& s) { return std::to_string(s.Klant.Inspectiecode); }, "12"},
    {"numbers both changed, Ja keeps this user's", [](Stand& s) { s.Klant.Inspectiecode = 12; }, nullptr,
     [](TBedrijfGegevens& g) { g.Klant.Inspectiecode = 34; }, mrYes, "uw invoer: 34",
     [](const Stand& s) { return std::to_string(s.Klant.Inspectiecode); }, "34"},
    {"both changed to the same value: no question", [](Stand& s) { s.Bedrijf.Telefoon = "070-5555555"; }, nullptr,
     [](TBedrijfGegevens& g) { g.Bedrijf.Telefoon = "070-5555555"; }, mrNone, nullptr,
     [](const Stand& s) { return s.Bedrijf.Telefoon; }, "070-5555555"},
    {"a tax kind the colleague ticked stays ticked", [](Stand& s) { s.Bedrijf.BetaaltBTW = 1; }, nullptr,
     [](TBedrijfGegevens& g) { g.Bedrijf.Email = "info@a.nl"; }, mrNone, nullptr,
     [](const Stand& s) { return std::to_string(s.Bedrijf.BetaaltBTW) + s.Bedrijf.Email; }, "1info@a.nl"},
};

TEST_P(BedrijfSamenvoegen, TheMergeRulesPerKindOfField)
{
    Begin();
    int nummer = 0;
    for (const Regel& regel : kRegels) {
        SCOPED_TRACE(regel.naam);
        const std::int32_t id = MaakBedrijf("Regel " + std::to_string(++nummer));
        TBedrijfGegevens g = Laad(id);
        if (regel.collega)
            Collega(id, regel.collega);
        else
            Direct()->Execute(regel.collegaSql, {ado::Value(static_cast<std::int64_t>(id))});
        regel.gebruiker(g);
        scherm_->Wis();
        if (regel.antwoord != mrNone)
            scherm_->ZetAntwoord(regel.antwoord);
        ASSERT_TRUE(Bewaar(g)) << ::testing::PrintToString(Teksten());
        const std::vector<std::string> teksten = Teksten();
        ASSERT_EQ(regel.antwoord == mrNone ? 0u : 1u, teksten.size()) << ::testing::PrintToString(teksten);
        if (regel.inVraag) {
            EXPECT_NE(std::string::npos, teksten[0].find(regel.inVraag)) << teksten[0];
        }
        EXPECT_EQ(regel.verwacht, regel.lees(Opgeslagen(id)));
    }
}

// One colleague unticks VAT, this user VpB: the company as it would be stored pays no tax at all, which the
// dialog's own check refuses; nothing is stored.
TEST_P(BedrijfSamenvoegen, TheChecksRunOnTheMergedCompany)
{
    Begin();
    const std::int32_t id = MaakBedrijf("Twee Soorten BV");
    Collega(id, [](Stand& s) { s.Bedrijf.BetaaltBTW = 1; });
    TBedrijfGegevens g = Laad(id);
    Collega(id, [](Stand& s) { s.Bedrijf.BetaaltBTW = 0; });
    g.Bedrijf.BetaaltVPB = 0;
    scherm_->Wis();
    EXPECT_FALSE(Bewaar(g));
    EXPECT_EQ((std::vector<std::string>{"U heeft nog niet aangegeven voor welke belastingsoort(en) \r\nhet bedrijf "
                                        "belastingplichtig is. "}),
              Teksten());
    const Stand s = Opgeslagen(id);
    EXPECT_EQ(1, s.Bedrijf.BetaaltVPB);
    EXPECT_EQ(0, s.Bedrijf.BetaaltBTW);
}

// The dialog fills an empty start of the service from the entry date when it loads: that is not the user's
// change, so a colleague's date meanwhile is stored without a question.
TEST_P(BedrijfSamenvoegen, TheStartDateDerivedAtLoadingIsNotTheUsersChange)
{
    Begin();
    const std::int32_t id = MaakBedrijf("Afgeleid BV");
    Direct()->Execute("UPDATE HlvKlanten SET DatumKlantSinds = NULL WHERE ID = ?",
                      {ado::Value(static_cast<std::int64_t>(id))});
    TBedrijfGegevens g = Laad(id);
    ASSERT_FALSE(g.Klant.DatumKlantSinds.empty()) << "derived from the entry date";
    Collega(id, [](Stand& s) { s.Klant.DatumKlantSinds = "01032020"; });
    g.Bedrijf.Email = "info@a.nl";
    scherm_->Wis();
    ASSERT_TRUE(Bewaar(g));
    EXPECT_EQ(std::vector<std::string>{}, Teksten());
    EXPECT_EQ("01032020", Opgeslagen(id).Klant.DatumKlantSinds);
    EXPECT_EQ("info@a.nl", Opgeslagen(id).Bedrijf.Email);
}

// What the colleague's dialog stored is the record as both dialogs showed it (the fiscal number in nine digits,
// the start date derived from the entry date): that is no change of his, so this user's own change of the same
// field is stored without a question.
TEST_P(BedrijfSamenvoegen, WhatTheColleaguesDialogStoredAsShownIsNotHisChange)
{
    struct Geval {
        const char* naam;
        const char* zoalsGeladen;                        // the stored row before both opened it
        std::function<void(Stand&, const TBedrijfGegevens&)> collega;   // his store of what the dialog showed
        std::function<void(TBedrijfGegevens&)> gebruiker;
        std::function<std::string(const Stand&)> lees;
        const char* verwacht;
    };
    const Geval gevallen[] = {
        {"the fiscal number in nine digits", "UPDATE HlvBedrijven SET FiNummer = '12345678' WHERE KlantID = ?",
         [](Stand& s, const TBedrijfGegevens& d) { s.Bedrijf.FiNummer = d.Getoond.Bedrijf.FiNummer; },
         [](TBedrijfGegevens& g) { g.Bedrijf.FiNummer = "812345678"; },
         [](const Stand& s) { return s.Bedrijf.FiNummer; }, "812345678"},
        {"the start date derived at loading", "UPDATE HlvKlanten SET DatumKlantSinds = NULL WHERE ID = ?",
         [](Stand& s, const TBedrijfGegevens& d) { s.Klant.DatumKlantSinds = d.Getoond.Klant.DatumKlantSinds; },
         [](TBedrijfGegevens& g) { g.Klant.DatumKlantSinds = "01022020"; },
         [](const Stand& s) { return s.Klant.DatumKlantSinds; }, "01022020"},
    };
    Begin();
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        const std::int32_t id = MaakBedrijf(geval.naam);
        Direct()->Execute(geval.zoalsGeladen, {ado::Value(static_cast<std::int64_t>(id))});
        TBedrijfGegevens g = Laad(id);
        // His dialog shows what this user's shows.
        Collega(id, [&](Stand& s) { geval.collega(s, g); });
        geval.gebruiker(g);
        scherm_->Wis();
        ASSERT_TRUE(Bewaar(g)) << ::testing::PrintToString(Teksten());
        EXPECT_EQ(std::vector<std::string>{}, Teksten()) << "no question: only this user changed the field";
        EXPECT_EQ(geval.verwacht, geval.lees(Opgeslagen(id)));
    }
}

// The store holds the company's row before it reads it again and writes: when the row cannot be held (here a
// trigger refuses the update that holds it, as a colleague's lock or a lost connection would) nothing is
// written and the user is told, after the transaction.
TEST_P(BedrijfSamenvoegen, ARowThatCannotBeHeldIsNotWritten)
{
    Begin();
    const std::int32_t id = MaakBedrijf("Vast BV");
    TBedrijfGegevens g = Laad(id);
    if (OpPostgres()) {
        Sql("CREATE FUNCTION weiger() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'rij bezet'; END $$ "
            "LANGUAGE plpgsql");
        Sql("CREATE TRIGGER weiger BEFORE UPDATE ON HlvKlanten FOR EACH ROW WHEN (NEW.DatumKlantTot IS NOT "
            "DISTINCT FROM OLD.DatumKlantTot) EXECUTE FUNCTION weiger()");
    } else {
        Sql("CREATE TRIGGER weiger BEFORE UPDATE ON HlvKlanten WHEN NEW.DatumKlantTot IS OLD.DatumKlantTot BEGIN "
            "SELECT RAISE(ABORT, 'rij bezet'); END");
    }
    g.Klant.DatumKlantTot = "31122021";   // the store's own update of the row passes the trigger
    scherm_->Wis();
    EXPECT_FALSE(Bewaar(g));
    const std::vector<std::string> teksten = Teksten();
    ASSERT_EQ(1u, teksten.size()) << ::testing::PrintToString(teksten);
    EXPECT_EQ(0u, teksten[0].find("Fout bij opslaan bedrijfsgegevens: ")) << teksten[0];
    EXPECT_NE(std::string::npos, teksten[0].find("rij bezet")) << teksten[0];
    EXPECT_EQ("", Opgeslagen(id).Klant.DatumKlantTot);
}

// While the question about a field both changed is open, the colleague stores once more, in his own program
// (a connection of its own): the store finds the row moved, merges again and asks again; his second change
// stays.
TEST_P(BedrijfSamenvoegen, AColleaguesStoreWhileTheQuestionIsOpenIsNotOverwritten)
{
    Begin();
    const std::int32_t id = MaakBedrijf("Vraag Open BV");
    TBedrijfGegevens g = Laad(id);
    Collega(id, [](Stand& s) { s.Bedrijf.Telefoon = "020-1111111"; });
    g.Bedrijf.Telefoon = "030-2222222";
    int vragen = 0;
    wachter_.bijMelding = [&](const std::string&) {
        if (++vragen == 1)
            Direct()->Execute("UPDATE HlvBedrijven SET Email = 'tweede@b.nl' WHERE KlantID = ?",
                              {ado::Value(static_cast<std::int64_t>(id))});
    };
    scherm_->Wis();
    scherm_->ZetAntwoord(mrYes);
    scherm_->ZetAntwoord(mrYes);
    ASSERT_TRUE(Bewaar(g));
    const std::vector<std::string> teksten = Teksten();
    ASSERT_EQ(2u, teksten.size()) << ::testing::PrintToString(teksten);
    for (const std::string& vraag : teksten)
        EXPECT_NE(std::string::npos, vraag.find("opgeslagen: 020-1111111")) << vraag;
    const Stand s = Opgeslagen(id);
    EXPECT_EQ("030-2222222", s.Bedrijf.Telefoon);
    EXPECT_EQ("tweede@b.nl", s.Bedrijf.Email);
    EXPECT_EQ("tweede@b.nl", g.Bedrijf.Email) << "the dialog holds what was stored";
}

HALVORIN_BEIDE_ENGINES(BedrijfSamenvoegen);

} // namespace
} // namespace halvorin::testing
