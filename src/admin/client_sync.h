#pragma once

// How the client dialogs send a client to the web service of the software family. The online services provide
// the web client and the client models; they install this interface at start-up (administration code never
// uses them directly). Without one installed, sending refuses with the message of ErrorDetails.

#include <cstdint>
#include <string>

namespace halvorin {

struct HlvSubBedrijvenRec;

class TKlantSynchronisatie {
public:
    virtual ~TKlantSynchronisatie() = default;
    // Chooses the office whose web account is used (logging in when needed).
    virtual void SelectOffice(std::int64_t kantoorID) = 0;
    // Builds the model of the stored person or company client (a company optionally as one of its
    // sub-companies) and posts it; true when the service accepted it.
    virtual bool PostPersoon(std::int32_t klantID) = 0;
    virtual bool PostOnderneming(std::int32_t klantID, const HlvSubBedrijvenRec* subBedrijf) = 0;
    // The user cancelled the login of the last call.
    virtual bool LoginCancelled() = 0;
    virtual std::string ErrorDetails() = 0;
};

// The installed one, or nullptr.
TKlantSynchronisatie* KlantSynchronisatie();
// Installs one (the caller keeps it alive); nullptr removes it. Returns the one before.
TKlantSynchronisatie* InstalleerKlantSynchronisatie(TKlantSynchronisatie* dienst);

} // namespace halvorin
