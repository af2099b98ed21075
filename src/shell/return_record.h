#pragma once

// The return record of the open return in the office database: the HlvAangifte row of the client, year 2021,
// corporate income tax, sub-number 0 and the return period, which links the return to its document and
// carries its workflow. The main form keeps one TAangifteRecord for the open return: it finds or creates the
// record, writes workflow status lines, marks the return as being entered after the first change, guards
// against a return that lives in two documents and puts the client-approval task in or out of the workflow.
//
// What the record needs of the main form (whether the return changed, its file name, the company name,
// whether a batch conversion runs) comes in through the function members below; an empty one answers
// false or an empty text.

#include "database/return_info.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace halvorin {

inline constexpr std::int32_t kAangifteJaar = 2021;
inline constexpr std::int32_t kBelastingMiddelVpb = 4;
inline constexpr std::int32_t kTaakVoorbereiden = 200;
inline constexpr std::int32_t kTaakInvoeren = 300;
inline constexpr std::int32_t kTaakAkkoordKlant = 500;
inline constexpr std::int32_t kStatusBezig = 3000;

// The live return document of a client for a year, tax kind, period and sub-number: its ID and name; false
// when there is none. The database layer installs its lookup; without one no other document is found.
using TZoekAangifteDocument = std::function<bool(std::int32_t klantID, std::int32_t jaar, std::int32_t periode,
                                                 std::int32_t belastingMiddel, std::int32_t subNummer,
                                                 std::int32_t& documentID, std::string& bestandsnaam)>;
TZoekAangifteDocument& ZoekAangifteDocumentSlot();

// Fills a workflow status object for a return record, which creates the record's task rows. By default the
// workflow's own status object; tests may put another in (an empty function puts the default back).
using TVulWerkstroom = std::function<void(std::int32_t aangifteID)>;
TVulWerkstroom& VulWerkstroomSlot();
void VulWerkstroom(std::int32_t aangifteID);

// What the user chose when the client's return lives in another document too.
struct TDubbelDocumentKeuze {
    std::int32_t AnderDocumentID = 0;
    bool NaarPrullenbak = false;
};

class TAangifteRecord {
public:
    // The open return.
    std::int32_t KlantID = 0;
    std::int32_t DocumentID = 0;
    std::int32_t Periode = 40;
    std::string Extensie = "V22A";

    // Facts of the main form.
    std::function<bool()> Gewijzigd;
    std::function<std::string()> Bestandsnaam;  // the open return's file name without folder or extension
    std::function<std::string()> Bedrijfsnaam;
    std::function<bool()> BatchConversie;

    // The record of the open return, looked up and created when missing; nullptr without a client. Raises
    // "AangiftePeriode = 0" for period 0.
    const THlvAangifteInfoRec* AangifteRec();
    // Forgets the cached record (another return was opened or the return was closed).
    void VergeetAangifteRec() { rec_.reset(); }
    // Stores a new record for the client with its task rows, in one transaction.
    THlvAangifteInfoRec CreateAangifteRec(std::int32_t periode);

    // Adds a status line for the current user, dated today.
    void ZetStatus(std::int32_t statusCode);
    // Adds the in-progress status once; failures are reported, never passed on.
    void ZetStatusBezig(std::int32_t taakCode, std::int32_t statusCode);
    void MarkeerStatusBezig() { markeerBezig_ = true; }
    bool StatusBezigGemarkeerd() const { return markeerBezig_; }
    void WisStatusBezig() { markeerBezig_ = false; }
    // At a recalculation: the marked, changed return records that it is being entered.
    void ControleerStatusBezig();
    // The two-documents guard after a return was created, opened or converted.
    void ControleerDubbelDocument();
    // Its two halves: the questions (raises when the user keeps the other document), asked outside any
    // transaction, and the link of the record to the open document with the chosen move to the recycle bin.
    TDubbelDocumentKeuze VraagDubbelDocument();
    void KoppelDocument(const TDubbelDocumentKeuze& keuze);
    // Puts the client-approval task in (wacht) or out of the workflow; failures are reported.
    void ZetAkkoordKlantTaak(bool wacht);

    std::int32_t LaatsteStatus() const { return laatsteStatus_; }

private:
    static bool Vraag(const std::function<bool()>& f) { return f && f(); }
    static std::string Tekst(const std::function<std::string()>& f) { return f ? f() : std::string(); }

    std::optional<THlvAangifteInfoRec> rec_;
    bool markeerBezig_ = false;
    std::int32_t laatsteStatus_ = 0;
};

} // namespace halvorin
