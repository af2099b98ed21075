#pragma once

// The orders over the selected rows of an EKA list (print, mark read or unread, change status, delete), the
// step that carries an EKA status into the workflow of the matching return, and the routines that give an
// assessment its return row. Orders run on the GUI thread.
//
// ZetEkaStatus changes the EKA row, the workflow lines and the assessment's WijktAf in one transaction: a
// failure anywhere (also one that BijwerkenEkaStatusInAangifte reports itself) leaves all three as they were.

#include "database/assessments.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class TMemoryStream;

// The EKA list an order runs over (the alert list or a client's EKA list).
class TEkaLijst {
public:
    virtual ~TEkaLijst() = default;
    // The IDs of the selected rows (the current row joins the selection), in selection order.
    virtual std::vector<std::int32_t> GeselecteerdeIDs() = 0;
    // The name shown for a row (field "Naam") and its assessment number.
    virtual std::string Naam(std::int32_t id) = 0;
    virtual void BewaarPositie() {}
    // Reruns the list's query.
    virtual void UitvoerenQuery() = 0;
    // Hides (false) or shows again (true) the controls that could start a second order.
    virtual void ToonControls(bool zichtbaar) = 0;
};

// One step of an order: the EKA ID and the order's argument.
using TEkaStap = std::function<void(std::int32_t id, int argument)>;

// The common driver: each selected ID in turn; a failing step asks "Fout bij verwerken opdracht:" with OK
// (go on) and Abort (stop). The list is requeried and the controls return in every case.
void Verwerk(TEkaLijst& lijst, const TEkaStap& stap, int argument);

bool MarkeerGeselecteerdeEkas(TEkaLijst& lijst, bool gelezen);
bool WijzigStatusGeselecteerdeEkas(TEkaLijst& lijst, std::int32_t status);
bool VerwijderGeselecteerdeEkas(TEkaLijst& lijst);
// Prints after the print-options question (the lines shown and the answer "Toelichting niet afdrukken").
bool DrukGeselecteerdeEkasAf(TEkaLijst& lijst);

// The print-options dialog "Afdrukken EKA's": shows the lines, answers whether to print and whether without
// the explanation. Installed by the screen layer; without it nothing is printed.
using TEkaAfdrukVraag = std::function<bool(const std::vector<std::string>& regels, bool& zonderToelichting)>;
TEkaAfdrukVraag& EkaAfdrukVraag();
// Prints an RTF text under a title (the report engine's RTF printing). Installed by the report engine.
using TRtfAfdrukken = std::function<void(const std::string& rtf, const std::string& titel)>;
TRtfAfdrukken& EkaRtfAfdrukken();

// The steps.
void DrukEkaAf(std::int32_t id, int zonderToelichting);
void MarkeerEkaGelezen(std::int32_t id, int gelezen);
void VerwijderEka(std::int32_t id);
void ZetEkaStatus(std::int32_t id, std::int32_t status);
// Edits one integer column of a live EKA row; raises "Kopieaanslag <id> niet gevonden".
void ZetEkaVeld(std::int32_t id, const std::string& kolom, std::int32_t waarde);

// Cuts the RTF text at the first line holding "Toelichting\par" or "Uiterste betaling\par"; unchanged without.
void VerwijderToelichting(TMemoryStream& stream);
void VerwijderToelichting(std::string& rtf);

bool EkaStatusBeheerdDoorBezwaar(std::int32_t status, std::int32_t aangifteID);
// The workflow status of an EKA status for the assessment kind and the current task; 999 for none.
std::int32_t StatusCodeBijEka(std::int32_t status, const std::string& aanslagCode, std::int32_t taakCode);
// Carries an EKA status into the return's workflow; reports its own failure (and then asks the enclosing
// transaction to roll back).
void BijwerkenEkaStatusInAangifte(THlvAanslagRec& aanslag, std::int32_t status);

std::int32_t MaakAangifteInfoBijAanslag(const THlvAanslagRec& aanslag, std::int32_t periode,
                                        std::int32_t subNummer);
bool ZorgVoorAangifteBijAanslag(THlvAanslagRec& aanslag);

} // namespace halvorin
