#pragma once

// What the status lists and .sts files need from elsewhere, each behind one narrow entry that its provider
// installs at start-up:
//   OpslaggebiedMappen     the storage-area folders and list names (the storage-areas code fills them)
//   VerzendingKoppeling    the workflow steps of a sending and the office's own database sendings
//   the wait function      the screen layer installs one that lets the window process events
// Tests install recording versions. Folders are handed out with a trailing "/", or empty.

#include <functional>
#include <string>

namespace halvorin {

struct TStatusRec;

class OpslaggebiedMappen {
public:
    virtual ~OpslaggebiedMappen() = default;
    virtual std::string GetBapiDir() const = 0;
    virtual std::string GetUitDir() const = 0;
    virtual bool ApartUitDir() const = 0;
    virtual bool ApartWebDir() const = 0;
    virtual std::string GetStandaardVerzendDir() const = 0;
    virtual std::string GetVerzendDir() const = 0;
    virtual std::string GetWebDir() const = 0;
    virtual std::string GetVerzendverslagDir() const = 0;
    virtual std::string WaitingLijstNaam() const = 0;
    virtual std::string ProcessingLijstNaam() const = 0;
    virtual std::string SendedLijstNaam() const = 0;
    virtual std::string AcceptedLijstNaam() const = 0;
};

// Storage areas from fixed folders, with the derived folders and list names of the filing module's layout:
// send files in data + "Verzenden/EDIfact/", lists in data + "Status/", a separate send folder holding
// "Waiting2.bpi" and "Processing.bpi".
struct OpslaggebiedFolders {
    std::string bapiDir;             // data storage area
    std::string uitDir;              // separate send-files area, empty when none
    std::string webDir;              // web-service area, empty when none
    std::string verzendverslagDir;   // sending reports, empty for data + "Verzendverslagen/"
};

class VasteOpslaggebieden final : public OpslaggebiedMappen {
public:
    explicit VasteOpslaggebieden(OpslaggebiedFolders mappen);
    std::string GetBapiDir() const override;
    std::string GetUitDir() const override;
    bool ApartUitDir() const override;
    bool ApartWebDir() const override;
    std::string GetStandaardVerzendDir() const override;
    std::string GetVerzendDir() const override;
    std::string GetWebDir() const override;
    std::string GetVerzendverslagDir() const override;
    std::string WaitingLijstNaam() const override;
    std::string ProcessingLijstNaam() const override;
    std::string SendedLijstNaam() const override;
    std::string AcceptedLijstNaam() const override;

private:
    OpslaggebiedFolders mappen_;
};

// The installed storage areas; never null (without an installed one: all folders empty).
const OpslaggebiedMappen& HuidigeOpslaggebieden();
// The caller keeps ownership; nullptr puts the empty default back. Returns the one installed before.
const OpslaggebiedMappen* InstalleerOpslaggebieden(const OpslaggebiedMappen* mappen);

class VerzendingKoppeling {
public:
    virtual ~VerzendingKoppeling() = default;
    // Adds a workflow status for the return that the record belongs to.
    virtual void ZetWorkflowStatusStatusRec(const TStatusRec& rec, int status) = 0;
    // The workflow status of a client's approval answer; 0 when the answer has none.
    virtual int WorkflowCodeBijKlantAkkoord(int klantAkkoord) = 0;
    // True when the message ID belongs to a database sending of this office.
    virtual bool IsVerzendingVanKantoor(const std::string& berichtID) = 0;
};

// The installed link; never null (without an installed one: no workflow step is taken, no answer has a
// status, and no database sending is known).
VerzendingKoppeling& HuidigeVerzendingKoppeling();
VerzendingKoppeling* InstalleerVerzendingKoppeling(VerzendingKoppeling* koppeling);

// Waits a number of milliseconds; with verwerkBerichten the screen may handle pending events first. Without
// an installed function the thread sleeps.
using WachtFunctie = std::function<void(int milliseconden, bool verwerkBerichten)>;
WachtFunctie InstalleerWachtFunctie(WachtFunctie functie);
void Wacht(int milliseconden, bool verwerkBerichten);

} // namespace halvorin
