#pragma once

// The codes that the workflow, assessment and filing screens of the program and its sibling programs share:
// tax kinds, periods, workflow tasks and statuses, objection stages, declaration and assessment kinds,
// statuses of electronic assessment copies, filing media and migration statuses, with their lookups and
// conversions. These are the program's constant tables; the code tables of the office database are filled
// from them. The fiscal-number checks that belong with them are in eleven_test.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

struct TCodeOmsRec {
    std::int32_t Code = 0;
    std::string Oms;
};

struct TStatusCodeOmsRec {
    std::int32_t Code = 0;
    std::string Oms;
    std::int32_t TaakCode = 0;  // the task that follows the status
};

struct TBelastingMiddelRec {
    std::string Afkorting;
    std::string Omschrijving;
};

struct TEkaStatusRec {
    std::int32_t Code = 0;
    std::string Tekst;   // 40
    char Letter = ' ';
    std::string Symbool;  // 4
};

struct TVerzendMediumRec {
    char Letter = '\0';
    std::string Tekst;
};

// Tax kinds 0 to 13 (index = code).
const std::vector<TBelastingMiddelRec>& BelastingMiddelTabel();
// Periods, 55 rows in table order.
const std::vector<TCodeOmsRec>& PeriodeTabel();
// Workflow tasks, 10 rows: 100 (empty), 200 ... 900, 999.
const std::vector<TCodeOmsRec>& TaakCodeTabel();
// Objection stages, 4 rows: 60, 70, 80, 90.
const std::vector<TCodeOmsRec>& BezwaarBeroepTabel();
// Workflow statuses, 81 rows in table order (status 8400 stands twice).
const std::vector<TStatusCodeOmsRec>& StatusCodeTabel();
// Declaration kinds, 14 rows.
const std::vector<TCodeOmsRec>& AangifteSoortTabel();
// Assessment kinds, 24 rows; the code is a text.
struct TAanslagSoortRec {
    std::string Code;
    std::string Omschrijving;
};
const std::vector<TAanslagSoortRec>& AanslagSoortTabel();
// Statuses of electronic assessment copies, 13 rows.
const std::vector<TEkaStatusRec>& EkaStatusTabel();
// Filing media, 12 rows; row 0 has letter code 0 and an empty text.
const std::vector<TVerzendMediumRec>& VerzendMediumTabel();

inline constexpr std::int32_t kTaakIngediend = 998;  // "Ingediend" in the task choosers

std::string BelastingMiddelNaam(std::int32_t code);
std::string PeriodeNaam(std::int32_t code);
// The last month of a period, 1 to 14 (13 and 14: January and February of the next year); 0 for other codes.
std::int32_t LaatsteMaandVanPeriode(std::int32_t code);

// The book year after one that ends on oudEinde ("ddmmyyyy"): it must begin on the first of a month and the
// old end may not lie after 31 December of the campaign year. Failures are reported and answer false.
bool ConverteerBoekjaar(const std::string& oudEinde, std::string& nieuwBegin, std::string& nieuwEinde);

// The description of the assessment kind with exactly this code, else "Onbekend (<code>)".
std::string AanslagCodeOmschrijving(const std::string& code);
bool IsVoorlopigeAanslag(std::string_view code);
bool IsDefinitieveAanslag(std::string_view code);

std::int32_t AangifteSoortNaarBelastingMiddel(std::int32_t soort);
std::string AangifteSoortAfkorting(std::int32_t soort);
std::string AangifteSoortLetter(std::int32_t soort);

// The row of the copy-status table with this code, 0 when none; its text and key letter.
std::int32_t EkaStatusIndex(std::int32_t code);
std::string EkaStatusTekst(std::int32_t code);
char EkaStatusLetter(std::int32_t code);

// The migration status of a state text of the web service; an empty text answers false, an unknown one is
// reported and answers false.
bool MigratieStatusUitTekst(const std::string& tekst, std::int32_t& status);
std::string MigratieStatusTekst(std::int32_t status);

// The planning month of a date "ddmmyyyy": its month plus 12 for every year after the campaign year; 0 for
// an empty date, and (reported) for a date before the campaign year or one that is no date.
std::int32_t DatumToPlanMaand(const std::string& datum, std::int32_t campagneJaar);
std::string PlanMaandTekst(std::int32_t maand);

// The medium of the first character of the text; empty when none.
std::string VerzendMediumTekst(std::string_view letter);
// The letter of row index as a one-character text; empty for row 0 and outside the table.
std::string VerzendMediumLetter(std::int32_t index);

// The assessment numbers that can be chosen for a declaration kind and year.
void VulAanslagnummers(std::int32_t soort, std::int32_t jaar, std::vector<std::string>& lijst);

std::int32_t StatusCodeIndex(std::int32_t code);
std::int32_t StatusCodeVolgendeTaak(std::int32_t code);

// Task index 0 to 8 to its code (200 ... 900, 999); another index raises std::out_of_range with the message
// "tk=<index> niet gevonden in TTAken2TaakCode".
std::int32_t TTAken2TaakCode(std::int32_t index);
// A task code to its index; false (index 0) for any other code.
bool TaakCode2TTaken(std::int32_t code, std::int32_t& index);
// Stage index 0 to 3 to its code (60 ... 90); another index raises std::out_of_range.
std::int32_t TBezwaarBeroep2bbCode(std::int32_t index);

} // namespace halvorin
