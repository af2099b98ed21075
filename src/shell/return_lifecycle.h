#pragma once

// The database side of a return's life: creating a new return document, storing it with its client link,
// finding a return by the quick search, loading the client's data into the return, and the message
// information of a sending. The main form supplies its framework steps through TNieuwDocumentStappen, so this
// runs (and is tested) without a screen.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;
class THlvWinstData;
class TAangifteRecord;
struct TAangifteWaarden;

inline constexpr const char* kAangifteSoortDocument = "Kelvra2022";
inline constexpr std::int32_t kStatusNieuw = 1000;
inline constexpr std::int32_t kStatusGeopend = 2000;
inline constexpr std::int32_t kStatusInBehandeling = 2100;

// The client's year table of a return period: the extra year of a long book year (41) apart.
std::string JaarTabelNaam(std::int32_t periode);

// The client of a document: the first linked client that exists and is live; when none is live, the last one
// that exists; 0 when there is none.
std::int32_t KlantVanDocument(std::int32_t documentID);

// Stores the document through bewaarDocument (unless the return is read-only and already stored) and its
// link to the client (Kenmerk "X" for period 41), in one transaction. Answers the document ID.
std::int32_t BewaarAangifteInDatabase(bool alleenLezen, std::int32_t documentID,
                                      const std::function<std::int32_t()>& bewaarDocument, std::int32_t klantID,
                                      std::int32_t periode);

// The name of a new return: the trimmed name, or "B" and a number from 10000 to 19999 when it is empty.
std::string NieuweAangifteNaam(const std::string& naam, int willekeurig);

// What creating a new return document asks of the main form.
struct TNieuwDocumentStappen {
    std::function<void()> Reset;                              // mark unchanged and reset the return
    std::function<void(const std::string&)> ZetBestandsnaam;  // the current file name
    std::function<void(std::int32_t)> ZetKlant;               // the current client
    std::function<void(std::int32_t)> ZetPeriode;            // the return period; marks a database document
    std::function<std::int32_t()> SlaOp;                      // the framework's save routine: the document ID
    std::function<bool()> LaadKlantGegevens;
    std::function<void(std::int32_t documentID)> ZetStroomKop;  // document, version, client, period
    std::function<int()> Willekeurig;                         // below 10000
};

// Creates the return document of a new return for the client: the first save, the year record, the link of
// the return record (asking the two-documents questions before anything is stored), the status line, the
// client data and the second save form one transaction, so a failure leaves no document behind. Raises with
// the reason; the caller shows it.
std::int32_t NieuwDocumentDB(TNieuwDocumentStappen& stappen, TAangifteRecord& record, const std::string& naam,
                             std::int32_t klantID, std::int32_t statusCode, std::int32_t periode);

// The quick search on one field ("Bedrijfsnaam", "Finummer", "Bestandsnaam", "Klantnummer"; another raises
// "Foutieve zoekvoorwaarde in dlgSnelzoeken"). The first pass compares for equality (a file name without a
// point gets "." and the extension); the second, only when the first found nothing, uses the LIKE rule on the
// text as typed. Every value is a bound parameter. Answers the distinct document IDs.
std::vector<std::int32_t> SnelZoekAangiften(THlvDataModule& module, const std::string& veld,
                                            const std::string& waarde, const std::string& extensie);
// One pass of it (like false: equality).
std::vector<std::int32_t> SnelZoekPas(THlvDataModule& module, const std::string& veld, const std::string& waarde,
                                      const std::string& extensie, bool like);

// What loading the client's data found besides the return's company block.
struct TKlantGegevens {
    std::int32_t KantoorID = 0;
    std::int32_t VerantwoordelijkeGebruikerID = 0;
};

// The process-wide office data (the administration's): the office with the return's responsible user and
// the current user; false, with nothing loaded, when there is no such office. Without one installed the
// office data stay as loaded at start-up.
using TKantoorGegevensLader = std::function<bool(std::int32_t kantoorID, std::int32_t verantwoordelijke,
                                                 std::int32_t huidigeGebruiker)>;
TKantoorGegevensLader& KantoorGegevensLader();

// Loads the client's company, client and address data into the return's company block and makes sure of the
// client's year record of the period's table (creating it when missing; an empty deferral flag becomes "a").
// False, with nothing changed, when the client's company record cannot be read.
bool LaadKlantGegevens(std::int32_t klantID, std::int32_t periode, TAangifteWaarden& aangifte, TKlantGegevens& uit);

// The message information of a sending, in the order the send step reads it.
struct TBerichtInfo {
    THlvWinstData* WinstData = nullptr;
    std::string Berichtsoort;      // "01"
    std::string Testbericht;       // "0"
    std::string Kenmerk;           // fiscal number, "_V" and the sequence number
    std::string Aangiftesoort;     // "81"
    std::string Programmacode;     // "XQPB"
    std::string Verzendbestand;
    std::string FiNummer;
    std::string GebruikerNaam;
    std::string GebruikerTelefoon;
    std::string OndertekenaarNaam;
    std::string OndertekenaarFunctie;
    std::string Kantoornaam;
    std::string Kantoornaam2;
    std::string KantoorStraat;
    std::string KantoorPostcode;
    std::string KantoorPlaats;
    std::string BECONnr;
    std::string KantoorTelefoon;
    std::string KantoorFax;
    bool Vlag = true;
};

// The message information of the open return for the send file and the sending's sequence number. The office
// values are those of the current office; the user values those of the current user.
TBerichtInfo VulBerichtInfo(THlvWinstData* winst, const TAangifteWaarden& aangifte, const std::string& pad,
                            int volgnummer, const std::string& gebruikerNaam, const std::string& gebruikerTelefoon);

} // namespace halvorin
