#pragma once

// The company record behind the dialog "Bedrijfsgegevens": loading and locking a company client, the checks
// of its fiscal number per tax kind, the rights of the user, and storing the client, company and addresses
// with the rows that belong to a new or changed company (the per-year row of 2021, the 2022 VAT-year row).
// Questions and warnings go through the installed user interaction, so a test drives all of it without a
// window.

#include "admin/company_merge.h"
#include "database/addresses_notes.h"
#include "database/clients.h"

#include <cstdint>
#include <string>

namespace halvorin {

inline constexpr std::int32_t kPeriodeExtraJaar = 41;

// The exchange record of the dialog: the client to edit (0 for a new company; afterwards the stored client's
// ID), the return's period code (41 for the extra return of a long book year) and a value that is not read.
struct TNAWBedrijfParameter {
    std::int32_t KlantID = 0;
    std::int32_t Periode = 0;
    std::int32_t Vrij = 0;
};

// The field of the dialog that a refused store points at, so that the cursor goes there.
enum class TBedrijfVeld {
    Geen, Bedrijfsnaam, Belastingsoort, FiscaalNummer, BelastingplichtVpB,
    BezoekStraat, BezoekHuisnr, BezoekPostcode, PostStraat, PostHuisnr, PostPostcode
};

// The dialog's working state.
struct TBedrijfGegevens {
    HlvKlantenRec Klant;
    HlvBedrijvenRec Bedrijf;
    HlvAdressenRec BezoekAdres;
    HlvAdressenRec PostAdres;
    std::string GeladenFiNummer;       // nine digits as loaded, for change detection
    std::string GeaccepteerdFiNummer;  // the number last accepted by the exit check
    bool Gelockt = false;              // this dialog holds the client's lock
    bool InitFout = false;
    bool VpBBijLaden = false;
    std::string JaarTabel;             // HlvUitSchatVelden, or HlvUitExtraJaar for the extra return
    bool WijzigingenOpgeslagen = false;
    bool BezoekAdresGedeeld = false;   // the rows are used by more than one client or office
    bool PostAdresGedeeld = false;
    // The rows as this dialog loaded them (or last stored them), and as it showed them then (with what it
    // derives at loading, such as the start of the service from the entry date): a store writes only what
    // the user changed since, so that a colleague's change made meanwhile stays.
    TBedrijfStand Geladen;
    TBedrijfStand Getoond;
    // The field the last refused store named (Geen when it named none or the store went through).
    TBedrijfVeld Geweigerd = TBedrijfVeld::Geen;
};

// True when the fiscal number passes the eleven-test of every ticked tax kind (VpB: RSIN, BTW: OB, LB: LB).
bool FiscaalNummerGeldig(const HlvBedrijvenRec& bedrijf);
// The number passes at least one of the three checks.
bool FiscaalNummerVanEnigeSoort(const std::string& nummer);
// Why a fiscal number fails the eleven test, in a sentence for the user: too few or too many digits, the
// check digit, or (a company's RSIN) a number from the range of citizen service numbers. Empty when it
// passes for every tax the company pays.
std::string FiscaalNummerReden(const HlvBedrijvenRec& bedrijf);

// The user may look at client data but not store it: a secured database and a NAW operator, or a user
// restricted to his personal client list (auto-filter database and not a list operator).
bool AlleenNAWRaadplegen();

// Loads the client (0: a new company) and locks it; fills the working state from ConversieNAW when that is
// filled. False (with the message shown) when the client is missing or the user declined the lock question.
bool LaadBedrijfGegevens(TBedrijfGegevens& g, const TNAWBedrijfParameter& parameter);

// The fiscal-number exit check of an entered number. Answers the ID of another live company that has the
// number when it should be offered for opening (0 otherwise); the number is then not taken over. A changed
// number of a client in the 2021 deferral scheme gets the deferral warning.
std::int32_t ControleerIngevoerdFiscaalNummer(TBedrijfGegevens& g, const std::string& tekst, bool& gewijzigd);

// Opens the other company instead of the current one: locks it first (asking as LockKlant does); when that
// is refused nothing changes and the result is false. Then the lock on the current company is released.
bool OpenAnderBedrijf(TBedrijfGegevens& g, std::int32_t klantID);

// Validates and stores (the steps after leaving the active control). gewijzigd is the form's data-changed
// flag. True when stored.
bool BewaarBedrijf(TBedrijfGegevens& g, bool vanOk, bool gewijzigd, std::int32_t gekozenKantoorID,
                   TNAWBedrijfParameter* parameter);

// At close: the company and address records back into ConversieNAW, and the lock released when this dialog
// holds it.
void SluitBedrijfGegevens(TBedrijfGegevens& g);

// An address row used by more than one person, company or office row.
bool AdresGedeeld(std::int32_t adresID);

} // namespace halvorin
