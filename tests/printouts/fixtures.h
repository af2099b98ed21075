#pragma once

// The fixture returns of the printout tests, built in code on the real return model and the real profit
// component with the chart of rows and totals of the annual-accounts pages:
//   voorbeeld-bv     a resident company, calendar year 2021, tax office 130, fiscal number 123456782, a few
//                    items in every part of the chart, signer filled, layout settings at their defaults;
//   fiscale-eenheid  a parent with subsidiaries that joined, left, joined and left, and was dissolved during
//                    the year, excluded items ("j" and "J"), provisions in members, line-drawing arrows;
//   buitenlands      a foreign taxpayer (short return form) with a functional currency (rate with 8 decimals);
//   specificaties    the detail lists, filled by the printouts that need them.
// Every fixture fixes its current office and its today. A fixture object owns the open return, the profit
// component and the layout settings file while it lives, and installs them in the printouts' slots.

#include "profit/profit_row_chart.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {
class THlvIniFile;
class THlvWinstData;
}

namespace halvorin::testing {

inline const std::vector<std::string>& FixtureNamen()
{
    static const std::vector<std::string> namen = {"voorbeeld-bv", "fiscale-eenheid", "buitenlands", "specificaties"};
    return namen;
}

// Sets a value of the open return by its stream key (amount or text, by the key's array).
void ZetBedrag(std::string_view key, long double waarde);
void ZetTekst(std::string_view key, const std::string& waarde);

// Fills the detail lists of the fixture "specificaties" (fixture_specifications.cpp).
void VulSpecificaties();
// Losses, provisional assessments and comparison values on top of the fixture "voorbeeld-bv" (its own goldens
// stay as they are); the comparisons-and-losses tests call it.
void VulVoorbeeldOverige();
// The estimate values (both years, the English profit breakdown and explanations) on top of "buitenlands".
void VulSchatting();
// The innovation box on top of "voorbeeld-bv": rows 1 and 3 filled (row 2 empty), the threshold computation and
// benefits claimed earlier.
void VulInnovatiebox();
// The foreign taxpayer's profit, enterprises, substantial interests and directors on top of "buitenlands".
void VulBuitenlander();
// The interest deduction limitation's results, interest of earlier years and a bank with loan interest.
void VulRenteaftrek();
// The foreign results on top of "specificaties": 41 transition rows, two relief lists, 40 low-taxed rows, two
// controlled entities (one valid) and 40 object-exemption rows.
void VulBuitenlandseResultaten();
// The fixture "fiscale-eenheid": the amounts and answers of its joined, left and dissolved subsidiaries; and the
// variant with three joined, one joined-and-left and seven dissolved subsidiaries (amounts included).
void VoegingBedragen(THlvWinstData& d);
void VoegingVariant(THlvWinstData& d);
// The fixture "specificaties" with 120 counting participations (nominal values rising in list order).
void DeelnemingenVariant();

class TAfdrukFixture {
public:
    explicit TAfdrukFixture(const std::string& naam);
    ~TAfdrukFixture();
    TAfdrukFixture(const TAfdrukFixture&) = delete;
    TAfdrukFixture& operator=(const TAfdrukFixture&) = delete;

    THlvWinstData& Winst() { return *winst_; }
    THlvIniFile& Instellingen() { return *ini_; }
    // Today of the fixture, "ddmmyyyy".
    std::string Vandaag;

private:
    QTemporaryDir map_;
    std::unique_ptr<THlvIniFile> ini_;
    std::unique_ptr<THlvWinstData> winst_;
    std::vector<std::unique_ptr<TSchemaGrid>> grids_;
};

} // namespace halvorin::testing
