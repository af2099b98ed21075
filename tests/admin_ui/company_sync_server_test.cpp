// Sending a company with its sub-numbers to the test web server through the real web client, on both
// engines: the order of the posts, and a server error at the first sub-number that stops everything.

#include "database/office_database_fixture.h"
#include "online/corvane_fixture.h"

#include "admin/company_record.h"
#include "admin/company_sync.h"
#include "admin/sub_companies.h"
#include "database/client_saving.h"
#include "database/users.h"

namespace halvorin::testing {
namespace {

// The company models as the client models would give them: only what the test needs to tell them apart.
class WebDienst : public TBedrijfSyncDienst {
public:
    explicit WebDienst(TCorvaneSyncClient& klant) : klant_(klant) {}
    void SelectOffice(std::int64_t id) override { klant_.SelectOffice(id); }
    std::string OndernemingXml(std::int32_t klantID, const HlvSubBedrijvenRec* sub) override
    {
        return "<OndernemingModel><KlantID>" + std::to_string(klantID) + "</KlantID><SubNummer>" +
               std::to_string(sub ? sub->SubNummer : 1) + "</SubNummer></OndernemingModel>";
    }
    bool PostOnderneming(const std::string& xml) override { return klant_.PostOnderneming(xml); }
    bool LoginCancelled() const override { return klant_.LoginCancelled(); }
    std::string ErrorDetails() const override { return klant_.ErrorDetails(); }

private:
    TCorvaneSyncClient& klant_;
};

class BedrijfNaarServer : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZetTekstVersleuteling({[](const std::string& t) { return VersleutelTekst(t); },
                               [](const std::string& t) { return OntsleutelTekst(t); }});
        server_ = std::make_unique<TestWebServer>(false);
        server_->ZetBehandelaar([this](const HttpVerzoek& v) { return dienst_(v); });
        instellingen_["ClientID"] = kClientID;
        instellingen_["ClientSecret"] = VersleutelTekst(kSecret);
        instellingen_["DefaultURL"] = server_->BaseUrl();
        instellingen_["InternetURL"] = server_->BaseUrl() + "/internet";
        TCorvaneOmgeving o;
        o.LeesIniString = [this](const std::string&, const std::string& sleutel, const std::string& std) {
            const auto it = instellingen_.find(sleutel);
            return it == instellingen_.end() ? std : it->second;
        };
        o.SchrijfIniString = [this](const std::string&, const std::string& sleutel, const std::string& w) {
            instellingen_[sleutel] = w;
        };
        o.ProgrammaDataMap = [this] { return map_.filePath("programma").toStdString(); };
        o.WachtCursor = [](bool) {};
        klant_ = std::make_unique<TCorvaneSyncClient>(o, kantoren_, TCorvaneSchermen{});
        web_ = std::make_unique<WebDienst>(*klant_);
        vorige_ = InstalleerBedrijfSyncDienst(web_.get());
    }
    void TearDown() override
    {
        InstalleerBedrijfSyncDienst(vorige_);
        KantoorDatabaseTest::TearDown();
    }

    // A company with VAT and the sub-numbers 1, 2 and 3, loaded as the dialog has it, in office 1.
    TBedrijfGegevens Bedrijf()
    {
        THlvGebruikerRec gebruiker;
        gebruiker.Gebruikersnaam = "piet";
        BergGebruiker(gebruiker);
        Module().HuidigeGebruiker.ID = gebruiker.ID;
        TSubBedrijvenGegevens s;
        HlvAdressenRec bezoek, post;
        s.Bedrijf.Bedrijfsnaam = "Web BV";
        s.Bedrijf.FiNummer = "123456782";
        s.Bedrijf.BetaaltBTW = 1;
        SaveBedrijf(s.Klant, s.Bedrijf, bezoek, post);
        for (int sub : {1, 2, 3}) {
            BeginNieuwSubBedrijf(s);
            s.Huidig.SubNummer = sub;
            BewaarSubBedrijf(s);
        }
        TBedrijfGegevens g;
        TNAWBedrijfParameter p;
        p.KlantID = s.Bedrijf.KlantID;
        EXPECT_TRUE(LaadBedrijfGegevens(g, p));
        g.Klant.KantoorID = 1;
        scherm_->Wis();
        return g;
    }

    // The sub-numbers of the posted models, in order.
    std::vector<std::string> Verzonden() const
    {
        std::vector<std::string> uit;
        for (const auto& v : server_->Verzoeken())
            if (v.pad == "/klanten/onderneming") {
                const auto begin = v.body.find("<SubNummer>") + 11;
                uit.push_back(v.body.substr(begin, v.body.find('<', begin) - begin));
            }
        return uit;
    }

    Dienst dienst_;
    std::unique_ptr<TestWebServer> server_;
    std::map<std::string, std::string> instellingen_;
    GeheugenKantoren kantoren_;
    std::unique_ptr<TCorvaneSyncClient> klant_;
    std::unique_ptr<WebDienst> web_;
    TBedrijfSyncDienst* vorige_ = nullptr;
};

TEST_P(BedrijfNaarServer, SubNumbersTwoAndThreeGoFirstThenTheCompany)
{
    KantoorDatabase();
    TBedrijfGegevens g = Bedrijf();
    ASSERT_TRUE(klant_->RequestAccessToken("jan", "geheim"));
    server_->WisVerzoeken();
    EXPECT_TRUE(SynchroniseerBedrijf(g));
    EXPECT_EQ((std::vector<std::string>{"2", "3", "1"}), Verzonden());
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(BedrijfNaarServer, AServerErrorAtSubNumberTwoPostsNothingMore)
{
    KantoorDatabase();
    TBedrijfGegevens g = Bedrijf();
    ASSERT_TRUE(klant_->RequestAccessToken("jan", "geheim"));
    server_->WisVerzoeken();
    dienst_.postStatussen = {500};
    EXPECT_FALSE(SynchroniseerBedrijf(g));
    EXPECT_EQ(std::vector<std::string>{"2"}, Verzonden());
    std::vector<std::string> teksten;
    for (const auto& m : scherm_->Meldingen())
        teksten.push_back(m.tekst);
    EXPECT_EQ(std::vector<std::string>{"Fout in SynchronizeSubNummers: De server van Corvane meldt een fout (500 "
                                       "Internal Server Error) en heeft het verzoek niet uitgevoerd. Probeer het "
                                       "later opnieuw; komt deze melding terug, neem dan contact op met de helpdesk "
                                       "van Corvane."},
              teksten);
}

HALVORIN_BEIDE_ENGINES(BedrijfNaarServer);

} // namespace
} // namespace halvorin::testing
