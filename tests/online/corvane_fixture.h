#pragma once

// What the web-service client tests share: a temporary home, the settings of the deployment in memory, the
// offices in memory, a scripted login form and the test server playing the web service's side.

#include "common/temporary_home.h"
#include "database/text_scrambler.h"
#include "foundation/login_scrambler.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"
#include "online/corvane_sync.h"
#include "test_web_server.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace halvorin::testing {

inline const std::string kClientID = "halvorin-test";
inline const std::string kSecret = "qwertzuiopa";

// The web service's side of the contract, with knobs for the failures the tests need.
struct Dienst {
    std::string gebruiker = "jan";
    std::string wachtwoord = "geheim";        // as the client sends it, URL-encoded
    bool verversenGeldig = true;
    int apiStatus = 200;
    std::deque<int> postStatussen;            // status of the next model posts (then 200)
    std::deque<int> internetStatussen;        // status of the next internet checks (then 200)
    std::deque<int> tokenStatussen;           // status of the next token requests (then as ever)
    std::string smfStatus = "Finished";
    std::string tokenAntwoord;                // when set, the token reply as it is
    int tokens = 0;

    static int Volgende(std::deque<int>& statussen)
    {
        if (statussen.empty())
            return 0;
        const int s = statussen.front();
        statussen.pop_front();
        return s;
    }
    static const char* Reden(int status)
    {
        return status == 503 ? "Service Unavailable" : status == 500 ? "Internal Server Error" : "OK";
    }

    HttpAntwoord operator()(const HttpVerzoek& v)
    {
        if (v.pad == "/internet") {
            if (const int s = Volgende(internetStatussen))
                return {s, Reden(s), "", {}};
        }
        if (v.pad == "/token") {
            if (const int s = Volgende(tokenStatussen))
                return {s, Reden(s), "", {}};
        }
        if (v.pad == "/" || v.pad == "/internet")
            return {v.pad == "/" ? apiStatus : 200, v.pad == "/" && apiStatus == 503 ? "Service Unavailable" : "OK", "", {}};
        if (v.pad == "/token") {
            const std::string wachtwoordGrant = "username=" + gebruiker + "&password=" + wachtwoord +
                                                "&grant_type=password&client_id=" + kClientID +
                                                "&client_secret=" + kSecret;
            const bool verversing = v.body.rfind("grant_type=refresh_token&refresh_token=r", 0) == 0;
            if (v.body != wachtwoordGrant && !(verversing && verversenGeldig))
                return {401, "Unauthorized", "", {}};
            ++tokens;
            if (!tokenAntwoord.empty())
                return {200, "OK", tokenAntwoord, {}};
            return {200, "OK",
                    "{\"access_token\":\"a" + std::to_string(tokens) +
                        "\",\"token_type\":\"bearer\",\"expires_in\":3600,\"refresh_token\":\"r" +
                        std::to_string(tokens) + "\"}",
                    {}};
        }
        const std::string bearer = v.kop.count("authorization") ? v.kop.at("authorization") : "";
        if (bearer.rfind("bearer a", 0) != 0)
            return {401, "Unauthorized", "", {}};
        if (v.pad.rfind("/klanten/", 0) == 0) {
            int status = 200;
            if (!postStatussen.empty()) {
                status = postStatussen.front();
                postStatussen.pop_front();
            }
            const char* reden = status == 200 ? "OK" : status == 401 ? "Unauthorized"
                              : status == 403 ? "Forbidden" : "Internal Server Error";
            return {status, reden, "", {}};
        }
        if (v.pad == "/uploadSmf")
            return {200, "OK", "{\"SessionId\":\"x\"}", {}};
        if (v.pad.rfind("/GetSmfStatus?SmfSessionId=", 0) == 0)
            return {200, "OK", "{\"Status\":\"" + smfStatus + "\"}", {}};
        return {404, "Not Found", "", {}};
    }
};

class GeheugenKantoren : public TCorvaneKantoren {
public:
    std::map<std::int64_t, std::pair<std::string, std::string>> kantoren{
        {1, {"123456  Kantoor Noord", "jan"}}, {2, {"234567  Kantoor Zuid", ""}}};
    bool beheerder = true;
    std::int64_t huidig = 1;

    std::vector<TKantoorRegel> Kantoren() override
    {
        std::vector<TKantoorRegel> l;
        for (const auto& [id, k] : kantoren)
            l.push_back({id, k.first});
        return l;
    }
    std::string CorvaneTenant(std::int64_t id) override { return kantoren.count(id) ? kantoren[id].second : ""; }
    void ZetCorvaneTenant(std::int64_t id, const std::string& t) override { kantoren[id].second = t; }
    std::string Omschrijving(std::int64_t id) override { return kantoren.count(id) ? kantoren[id].first : ""; }
    std::int64_t HuidigKantoorID() override { return huidig; }
    bool IsDbBeheerder() override { return beheerder; }
};

// The login form as a script: each showing takes the next answer (user, password, office); none left
// means Cancel. What the client put into the form is kept.
struct GescriptLogin {
    struct Invoer { std::string gebruiker, wachtwoord; std::int64_t kantoor; bool onthouden; };
    std::deque<Invoer> invoer;
    std::vector<std::string> getoondeNamen;
    std::vector<std::string> getoondeStatus;
    int keren = 0;
};

class GescriptLoginVenster : public TCorvaneLoginVenster {
public:
    explicit GescriptLoginVenster(GescriptLogin& s) : s_(s) {}
    void ZetStatus(const std::string& st) override { status_ = st; }
    void SetKantoorID(std::int64_t id) override { kantoor_ = id; }
    std::int64_t GetKantoorID() override { return kantoor_; }
    void SetGebruikersnaam(const std::string& n) override { naam_ = n; }
    std::string GetGebruikersnaam() override { return naam_; }
    std::string GetWachtwoord() override { return wachtwoord_; }
    void ZetOnthouden(bool a) override { onthouden_ = a; }
    bool Onthouden() override { return onthouden_; }
    bool Toon() override
    {
        ++s_.keren;
        s_.getoondeNamen.push_back(naam_);
        s_.getoondeStatus.push_back(status_);
        if (s_.invoer.empty())
            return false;
        const auto i = s_.invoer.front();
        s_.invoer.pop_front();
        naam_ = i.gebruiker;
        wachtwoord_ = i.wachtwoord;
        kantoor_ = i.kantoor;
        onthouden_ = i.onthouden;
        return true;
    }

private:
    GescriptLogin& s_;
    std::string status_, naam_, wachtwoord_;
    std::int64_t kantoor_ = 0;
    bool onthouden_ = false;
};

class CorvaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(GetInstellingenMap());
        ZetTekstVersleuteling({[](const std::string& t) { return VersleutelTekst(t); },
                               [](const std::string& t) { return OntsleutelTekst(t); }});
        server_ = std::make_unique<TestWebServer>(false);
        server_->ZetBehandelaar([this](const HttpVerzoek& v) { return dienst_(v); });
        instellingen_["ClientID"] = kClientID;
        instellingen_["ClientSecret"] = VersleutelTekst(kSecret);
        instellingen_["DefaultURL"] = server_->BaseUrl();
        instellingen_["InternetURL"] = server_->BaseUrl() + "/internet";
    }

    TCorvaneOmgeving Omgeving()
    {
        TCorvaneOmgeving o;
        o.LeesIniString = [this](const std::string& sectie, const std::string& sleutel, const std::string& std) {
            EXPECT_EQ("CorvaneSync", sectie);
            const auto it = instellingen_.find(sleutel);
            return it == instellingen_.end() ? std : it->second;
        };
        o.SchrijfIniString = [this](const std::string&, const std::string& sleutel, const std::string& w) {
            instellingen_[sleutel] = w;
        };
        o.ProgrammaDataMap = [this] { return (home_.Root() / "data").string(); };
        o.WachtCursor = [this](bool aan) { cursor_.push_back(aan); };
        return o;
    }

    TCorvaneSyncClient& Klant()
    {
        if (!klant_) {
            TCorvaneSchermen schermen;
            schermen.MaakLoginVenster = [this](TCorvaneKantoren&) {
                return std::make_unique<GescriptLoginVenster>(login_);
            };
            klant_ = std::make_unique<TCorvaneSyncClient>(Omgeving(), kantoren_, schermen);
        }
        return *klant_;
    }

    std::vector<std::string> Paden() const
    {
        std::vector<std::string> p;
        for (const auto& v : server_->Verzoeken())
            p.push_back(v.methode + " " + v.pad);
        return p;
    }

    TemporaryHome home_;
    ScopedRecordingInteraction scherm_;
    Dienst dienst_;
    std::unique_ptr<TestWebServer> server_;
    std::map<std::string, std::string> instellingen_;
    GeheugenKantoren kantoren_;
    GescriptLogin login_;
    std::unique_ptr<TCorvaneSyncClient> klant_;
    std::vector<bool> cursor_;
};

} // namespace halvorin::testing
