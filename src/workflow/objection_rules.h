#pragma once

// The rules of a return's objection and appeal: four stages (index 0 to 3 for the stage codes 60 bezwaar,
// 70 beroep, 80 hoger beroep, 90 cassatie), the dates that follow from each other, the carrying of a decided
// stage into the next one, the workflow status each stage implies, the assessment statuses that follow from
// the stages, and the save that writes all of it.
//
// The stage set keeps every stage twice: as last read or stored (Geladen) and as being edited (Bewerkt). Only
// stages that differ from their loaded copy are stored. "Today" is a parameter of everything that dates a
// status, so the rules never read the clock.
//
// Opslaan runs in one nested transaction: a failure leaves HlvBezwaar, HlvTaken, the status lines and the
// assessment statuses as they were and reaches the caller; only a failure to update the client's year row is
// reported and lets the save go on.

#include "database/objection_stages.h"
#include "database/return_info.h"

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

inline constexpr const char* kGeenAanslagGekozen = "(geen aanslag gekozen)";
inline constexpr std::int32_t kBezwaarTaak = 900;
// The status code of a stage that implies no workflow status.
inline constexpr std::int32_t kGeenStadiumStatus = 999;

// The workflow status a stage implies, with its status date and planning date ("ddmmyyyy", empty for none).
struct TStadiumStatus {
    std::int32_t Code = kGeenStadiumStatus;
    std::string StatusDatum;
    std::string PlanningsDatum;
};

// The stage code of an index 0 to 3.
std::int32_t StadiumCode(int index);

// The status of a stage (60, 70, 80 or 90 in rec.BezwBerpCode); dagenTermijn is the alert term in days.
TStadiumStatus BepaalStadiumStatus(const THlvBezwaarRec& rec, const std::string& vandaag, std::int32_t dagenTermijn);

// The assessment status a stage gives its disputed assessment (0: leave it alone) and its decision.
std::int32_t AanslagStatusVanStadium(const THlvBezwaarRec& rec);
std::int32_t UitspraakStatusVanStadium(const THlvBezwaarRec& rec);

// Sets the assessment's WijktAf (and its EKA's Status) to the code, unless the code is 0, the assessment
// cannot be read, or its status is in the same group already (equal, both in {1, 3, 5}, or both in
// {20, 25, 999}). True when something was written.
bool ZetAanslagStatus(std::int32_t aanslagID, std::int32_t code);

// Which control groups of a stage's page can be used: (a) the "go into the stage" radio, (b) the deadline and
// the employee, (c) the pro-forma and filing dates with their documents and the expected decision, (d) the
// decision group, (e) the decision radio. Each needs the one before it.
struct TStadiumGroepen {
    bool GaanIn = false;
    bool Deadline = false;
    bool Indienen = false;
    bool Uitspraak = false;
    bool Resultaat = false;
};
TStadiumGroepen BepaalStadiumGroepen(const THlvBezwaarRec& rec);

class TBezwaarStadia {
public:
    TBezwaarStadia();

    // Reads the return's four stages into the edited records (a stage without row gets the return, its code
    // and no result) and the default employee. The return-info record must be set.
    void LeesStadia(std::int32_t aangifteID);
    void KopieerStadia();
    bool StadiumGewijzigd(int i) const;
    bool IsGewijzigd() const;
    void BergGewijzigdeStadia();

    // Links the assessment as the one the stage disputes (or, KiesUitspraak, as its decision) and fills the
    // stage's label text; an assessment that cannot be read unlinks it and the label reads
    // "(geen aanslag gekozen)".
    void KiesAanslag(std::int32_t aanslagID, int i);
    void KiesUitspraak(std::int32_t aanslagID, int i);

    // The dates that follow (only once Klaar): employee, filing deadline, expected decision.
    void PasDatumsAan();
    // Carries a skipped or decided stage into the next one.
    void VolgendStadium(int i);
    // Aligns the statuses of the stage's assessments.
    void WerkAanslagStatusBij(int i);
    // Stores what changed, with the workflow lines, task 900 and the assessment statuses; see above.
    void Opslaan(const std::string& vandaag);
    // Copies the filing dates and the status into the client's year row; a failure is reported, not raised.
    void BijwerkenUitSchatVelden(std::int32_t status);

    THlvAangifteInfoRec AangifteInfoRec;
    std::int32_t StandaardGebruiker = 0;
    std::int32_t DagenTermijn = 10;
    std::array<THlvBezwaarRec, 4> Geladen;
    std::array<THlvBezwaarRec, 4> Bewerkt;
    // The formatted assessment numbers (or "(geen aanslag gekozen)") of each stage's assessment and decision.
    std::array<std::string, 4> AanslagLabel;
    std::array<std::string, 4> UitspraakLabel;
    bool Klaar = false;

private:
    bool Koppel(std::int32_t aanslagID, std::int32_t& veld, std::string& label, double& datum);
};

} // namespace halvorin
