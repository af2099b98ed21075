#pragma once

// Small pieces of the company tests: the visiting address a test company gets, and the company as the dialog
// loads it.

#include "admin/company_record.h"
#include "database/client_saving.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace halvorin::testing {

inline HlvAdressenRec ProefBezoekAdres()
{
    HlvAdressenRec bezoek;
    bezoek.StraatPostbus = "Dorpsstraat";
    bezoek.Huisnr = "1";
    bezoek.Postcode = "1234 AB";
    bezoek.Plaats = "Echt";
    return bezoek;
}

inline TBedrijfGegevens LaadBedrijf(std::int32_t klantID)
{
    TBedrijfGegevens g;
    TNAWBedrijfParameter p;
    p.KlantID = klantID;
    EXPECT_TRUE(LaadBedrijfGegevens(g, p));
    return g;
}

} // namespace halvorin::testing
