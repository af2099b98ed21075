/*
 * Guards the built-in table of tax offices against accidental edits, by its totals, its first and
 * last rows and a few rows that differ from the rest. It also checks the line that shows an office
 * with its code.
 */
#include "foundation/tax_offices.h"

#include <gtest/gtest.h>

#include <set>

using namespace halvorin;

TEST(TaxOffices, TableHoldsUniqueCodesAndTheirTaxes)
{
    const auto& tabel = Inspecties();
    std::set<int> codes;
    int ibVpb = 0;
    for (const auto& rij : tabel) {
        codes.insert(rij.BeCode);
        // An exact match: the offices with "Erf" or "Erf Schenk" added, checked further down, are
        // not counted.
        if (rij.Middelen == "IB VPB")
            ++ibVpb;
        EXPECT_TRUE(rij.Regio.empty());
    }
    EXPECT_EQ(96u, codes.size());
    EXPECT_EQ(92, ibVpb);
    EXPECT_EQ(130, tabel.front().BeCode);
    EXPECT_EQ("pO", tabel.front().SoortInsp);
    const auto& h = tabel.front();
    // Joining the fields lets one comparison catch a value that shifted to a neighbouring column.
    EXPECT_EQ("Nieuwe Steen 4|1625 HV|58944|1040 EE|45637|1040 VE|0229-255222|0229-255338|Amsterdam|Hoorn NH",
              h.Straat + "|" + h.PcStraat + "|" + h.Postbus + "|" + h.PcPostbus + "|" + h.AntwoordNr + "|" +
                  h.PcAntwNr + "|" + h.TelefoonNr + "|" + h.FaxNr + "|" + h.PostPlaats + "|" + h.BezoekPlaats);
    EXPECT_EQ(121, tabel.back().BeCode);
    EXPECT_EQ("Zwolle", tabel.back().Plaats);
    for (const auto& rij : tabel) {
        if (rij.BeCode == 30 || rij.BeCode == 27) {
            EXPECT_EQ("IB VPB Erf Schenk", rij.Middelen);
        }
        if (rij.BeCode == 68 || rij.BeCode == 121) {
            EXPECT_EQ("IB VPB Erf", rij.Middelen);
        }
        if (rij.BeCode == 128) {
            EXPECT_EQ("Den Haag (vh Rijswijk)", rij.Plaats);
        }
    }
}

TEST(TaxOffices, InspectieWeergaveAlignsTheCode)
{
    TInspectieRec rij;
    rij.BeCode = 2;
    rij.Plaats = "Amsterdam";
    // The code is padded to three places, so 2 gets two spaces and 130 none.
    EXPECT_EQ("  2 Amsterdam", InspectieWeergave(rij));
    rij.BeCode = 130;
    rij.Plaats = "Hoorn";
    EXPECT_EQ("130 Hoorn", InspectieWeergave(rij));
}
