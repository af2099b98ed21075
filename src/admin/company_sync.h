#pragma once

// Sending a company client and its sub-number companies to the web service of the software family
// ("NAW naar Corvane"). The web client and the client models live in the online services; this part reaches
// them only through TBedrijfSyncDienst, which the online services install at start-up (tests install their
// own).

#include "database/addresses_notes.h"
#include "database/clients.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

struct TBedrijfGegevens;

class TBedrijfSyncDienst {
public:
    virtual ~TBedrijfSyncDienst() = default;
    // Chooses the office's web account (logs in when needed).
    virtual void SelectOffice(std::int64_t kantoorID) = 0;
    // The company model of the client as XML text; for a sub-number company also filled from its row.
    virtual std::string OndernemingXml(std::int32_t klantID, const HlvSubBedrijvenRec* sub) = 0;
    virtual bool PostOnderneming(const std::string& xml) = 0;
    virtual bool LoginCancelled() const = 0;
    virtual std::string ErrorDetails() const = 0;
};

// Installs the service (the caller keeps it alive while installed); nullptr removes it. Answers the one before.
TBedrijfSyncDienst* InstalleerBedrijfSyncDienst(TBedrijfSyncDienst* dienst);

// The ISO 3166 alpha-3 code of the country whose Dutch name equals the text (case ignored); empty when none.
std::string LandCodeVanNaam(const std::string& naam);
// Trims and upper-cases the address's country and writes it back; a text longer than three characters is
// taken as a country name and replaced by its code. Valid: empty, "NLD" or a known code.
bool LandcodeGeldig(HlvAdressenRec& adres);

// "VPB en BTW", "VPB" or "BTW" by the ticks; empty when neither VpB nor BTW is ticked.
std::string SyncBelastingsoortTekst(const HlvBedrijvenRec& bedrijf);

// The pre-send check; shows the problem lines and answers false when there are any.
bool GeschiktVoorSynchronisatie(TBedrijfGegevens& g);
// Sends the sub-number companies (when BTW is ticked) and then the company; true when the company was sent.
bool SynchroniseerBedrijf(TBedrijfGegevens& g);
bool SynchronizeSubNummers(std::int32_t klantID);
bool SynchroniseerSubBedrijf(const HlvSubBedrijvenRec& sub);

// The question of the button; empty when neither VpB nor BTW is ticked (the warning was shown then).
std::string SyncVraag(const HlvBedrijvenRec& bedrijf, bool gewijzigd);

// The button "NAW naar Corvane" after the active control was left: asks, stores the dialog's data and sends.
// A store that fails (it says why itself) does not stop the sending: the company goes out as the database
// holds it. gewijzigd is the form's data-changed flag; bewaar stores as OK does. True when sent.
bool NAWNaarCorvane(TBedrijfGegevens& g, bool gewijzigd, const std::function<bool()>& bewaar);

} // namespace halvorin
