// "NAW naar Corvane" end to end: the person record dialog stores the person and the web client posts its model
// to the test server, as UTF-8, byte for byte the model's text (both engines).

#include "admin/ui/db_list.h"
#include "admin/ui/company_dialog.h"
#include "admin/ui/person_record_dialog.h"
#include "database/office_database_fixture.h"
#include "forms/form_control_utilities.h"
#include "foundation/ini_file.h"
#include "foundation/text_encoding.h"
#include "online/client_fixture.h"
#include "online/client_models.h"
#include "online/client_sync_service.h"
#include "online/corvane_fixture.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

class PersoonSyncTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        std::filesystem::create_directories(GetInstellingenMap());
        ZetTekstVersleuteling({[](const std::string& t) { return VersleutelTekst(t); },
                               [](const std::string& t) { return OntsleutelTekst(t); }});
        server_ = std::make_unique<TestWebServer>(false);
        server_->ZetBehandelaar([this](const HttpVerzoek& v) { return dienst_(v); });
        instellingen_ = {{"ClientID", kClientID},
                         {"ClientSecret", VersleutelTekst(kSecret)},
                         {"DefaultURL", server_->BaseUrl()},
                         {"InternetURL", server_->BaseUrl() + "/internet"}};
        TCorvaneOmgeving o;
        o.LeesIniString = [this](const std::string&, const std::string& sleutel, const std::string& std) {
            const auto it = instellingen_.find(sleutel);
            return it == instellingen_.end() ? std : it->second;
        };
        o.SchrijfIniString = [this](const std::string&, const std::string& s, const std::string& w) {
            instellingen_[s] = w;
        };
        o.ProgrammaDataMap = [this] { return map_.filePath("data").toStdString(); };
        o.WachtCursor = [](bool) {};
        TCorvaneSchermen schermen;
        schermen.MaakLoginVenster = [this](TCorvaneKantoren&) {
            return std::make_unique<GescriptLoginVenster>(login_);
        };
        klant_ = std::make_unique<TCorvaneSyncClient>(o, kantoren_, schermen);
        sync_ = std::make_unique<TCorvaneKlantSynchronisatie>([this] { return klant_.get(); });
        vorige_ = InstalleerKlantSynchronisatie(sync_.get());
        bedrijfSync_ = std::make_unique<TCorvaneBedrijfSync>([this] { return klant_.get(); });
        vorigeBedrijf_ = InstalleerBedrijfSyncDienst(bedrijfSync_.get());
        ini_ = std::make_unique<TIniFile>(map_.filePath("gebruiker.ini").toStdString());
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('an', 1)");
        Module().HuidigeGebruiker.ID =
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger();
    }
    void TearDown() override
    {
        InstalleerKlantSynchronisatie(vorige_);
        InstalleerBedrijfSyncDienst(vorigeBedrijf_);
        ZetLijstGebruikersIniBron(nullptr);
        KantoorDatabaseTest::TearDown();
    }

    Dienst dienst_;
    std::unique_ptr<TestWebServer> server_;
    std::map<std::string, std::string> instellingen_;
    GeheugenKantoren kantoren_;
    GescriptLogin login_;
    std::unique_ptr<TCorvaneSyncClient> klant_;
    std::unique_ptr<TCorvaneKlantSynchronisatie> sync_;
    TKlantSynchronisatie* vorige_ = nullptr;
    std::unique_ptr<TCorvaneBedrijfSync> bedrijfSync_;
    TBedrijfSyncDienst* vorigeBedrijf_ = nullptr;
    std::unique_ptr<TIniFile> ini_;
};

TEST_P(PersoonSyncTest, PostedBodyIsTheModelInUtf8)
{
    PersoonGegevens p;
    p.persoon.Achternaam = "Jans\xE9n";
    TNAWgegevensRec rec;
    rec.KlantID = p.Bewaar();
    login_.invoer.push_back({"jan", "geheim", 1, false});

    TdlgNAWgegevens d;
    ASSERT_TRUE(d.Initialiseer(&rec));
    d.bbSyncCorvaneClick();
    std::vector<std::string> meldingen;
    for (const auto& m : scherm_->Meldingen())
        meldingen.push_back(m.tekst);
    ASSERT_FALSE(meldingen.empty());
    EXPECT_EQ("Synchronistatie voltooid.", meldingen.back()) << klant_->LastStatus;

    TNawPersoon model;
    model.Load(rec.KlantID);
    std::string xml;
    model.GetXml(xml);
    const auto verzoeken = server_->Verzoeken();
    ASSERT_FALSE(verzoeken.empty());
    const auto& post = verzoeken.back();
    EXPECT_EQ("/klanten/persoon", post.pad);
    EXPECT_EQ("application/xml; charset=utf-8", post.kop.at("content-type"));
    EXPECT_EQ(Cp1252ToUtf8(xml), post.body);
    EXPECT_NE(std::string::npos, post.body.find("<Achternaam>Jans\xC3\xA9n</Achternaam>"));
}

// "NAW naar Corvane" of the company dialog: the company is stored and its model posted as UTF-8.
TEST_P(PersoonSyncTest, TheCompanyDialogPostsTheCompanyModel)
{
    BedrijfGegevens b;
    b.bedrijf.Bedrijfsnaam = "Caf\xE9 De Hoek BV";
    TNAWBedrijfParameter parameter;
    parameter.KlantID = b.Bewaar();
    login_.invoer.push_back({"jan", "geheim", 1, false});

    // The company dialog binds its fields to the forms' variable list.
    StartFormsEenheid();
    HerstelVarList();
    TdlgNAWBedrijven d;
    d.Initialiseer(&parameter);
    d.bbSyncCorvaneClick();
    std::vector<std::string> meldingen;
    for (const auto& m : scherm_->Meldingen())
        meldingen.push_back(m.tekst);
    ASSERT_FALSE(meldingen.empty());
    EXPECT_EQ("Synchronistatie voltooid.", meldingen.back()) << ::testing::PrintToString(meldingen);

    TNawOnderneming model;
    model.Load(parameter.KlantID);
    std::string xml;
    model.GetXml(xml);
    const auto verzoeken = server_->Verzoeken();
    ASSERT_FALSE(verzoeken.empty());
    const auto& post = verzoeken.back();
    EXPECT_EQ("/klanten/onderneming", post.pad);
    EXPECT_EQ(Cp1252ToUtf8(xml), post.body);
    EXPECT_NE(std::string::npos, post.body.find("Caf\xC3\xA9 De Hoek BV"));
}

// Without a web client the service answers the message of a missing link, and posts nothing.
TEST_P(PersoonSyncTest, WithoutAWebClientTheCompanyServiceSaysSo)
{
    TCorvaneBedrijfSync zonder([]() -> TCorvaneSync* { return nullptr; });
    EXPECT_FALSE(zonder.PostOnderneming("<OndernemingModel/>"));
    EXPECT_FALSE(zonder.LoginCancelled());
    EXPECT_EQ("de koppeling met Corvane is niet beschikbaar.", zonder.ErrorDetails());
    EXPECT_TRUE(server_->Verzoeken().empty());
}

HALVORIN_BEIDE_ENGINES(PersoonSyncTest);

} // namespace
} // namespace halvorin::testing
