#pragma once

// What the objection tests share on top of a workflow fixture: an alert term of 10 days, an office with two
// users, a client with its 2021 corporate-income-tax return in a given task and its year row, and the
// client's assessments.

#include "workflow_fixture.h"

#include "database/assessments.h"
#include "database/client_year_record.h"
#include "workflow/eka_alert.h"

#include <string>

namespace halvorin::testing {

template <class Basis>
class BezwaarFixture : public Basis {
protected:
    void SetUp() override
    {
        Basis::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        EkaAlertInstellingen() = TEkaAlertInstellingen{};
        EkaAlertInstellingen().DagenTermijn = 10;
        EkaAlertInstellingen().Geladen = true;
    }
    void TearDown() override
    {
        ResetEkaAlertInstellingen();
        Basis::TearDown();
    }

    // The current user is ik; the return's current task is taak.
    THlvDataModule& Kantoor(std::int32_t taak)
    {
        THlvDataModule& m = this->KantoorDatabase();
        ik = this->Gebruiker("Jan Jansen");
        collega = this->Gebruiker("Piet Pieters");
        m.HuidigeGebruiker.ID = ik;
        klant = this->Klant("Bakkerij De Gouden Korst BV");
        aangifte = this->Aangifte(klant, 2021, 4, 40, 0, taak);
        EXPECT_TRUE(CreateUitschatveldenRec(klant, 2021, kUitSchatVelden));
        return m;
    }

    std::int32_t Aanslag(const std::string& code, double datum, int status,
                         const std::string& nummer = "123456789V1601", std::int32_t eka = 0)
    {
        THlvAanslagRec a;
        a.KlantID = klant;
        a.Jaar = 2021;
        a.BelastingSoort = 200;
        a.AanslagCode = code;
        a.Aanslagnummer = nummer;
        a.Datum = datum;
        a.EkaID = eka;
        a.AangifteID = aangifte;
        a.WijktAf = status;
        a.Flag = 1;
        BergAanslag(a);
        return a.ID;
    }

    std::int32_t ik = 0;
    std::int32_t collega = 0;
    std::int32_t klant = 0;
    std::int32_t aangifte = 0;
};

} // namespace halvorin::testing
