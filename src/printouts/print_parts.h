#pragma once

// The printable parts of the return (numbers 0 to 36) and the runs that build them: one part on request of
// a screen (DrukOnderdeel), or every ticked part of the print dialog in its fixed order (PrintChecked).
//
// The table of parts is data: number, check box caption, document name, the report maker, whether the
// language is set and whether the parent's package must be active. Each printout registers its maker with
// RegistreerAfdrukRapport from its own installation routine; a part without a maker has its box disabled and
// builds nothing. The runs reach the editor window, the questions and the main window through TAfdrukOmgeving,
// which the dialog fills and tests record.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace halvorin {

class TCustomRtfReport;

// What a maker gets besides the lines: the part's mode and, for letters, the template file.
struct TOnderdeelOpdracht {
    int Nummer = 0;
    int Modus = 0;
    std::string Sjabloon;  // letters 17 to 19: the template's path
};

using TAfdrukRapportMaker = std::function<std::unique_ptr<TCustomRtfReport>(
    std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht& opdracht)>;

struct TAfdrukOnderdeel {
    int Nummer = 0;
    std::string Vinkje;        // the check box caption; empty: only from other screens
    std::string DocumentNaam;
    std::string ExecuteNaam;   // the name Execute gets; empty: the document name
    int Modus = 0;
    bool TaalZetten = true;    // SetEnglish from the dialog's language option
    bool OuderPakket = false;  // built with the parent's package active
    TAfdrukRapportMaker Maker; // empty while the part's printout is not there
};

// The table, indexed by number (0 to 36).
std::vector<TAfdrukOnderdeel>& AfdrukOnderdelen();
inline constexpr int kAantalOnderdelen = 37;
// Installs the maker of a part; false for a number outside the table.
bool RegistreerAfdrukRapport(int nummer, TAfdrukRapportMaker maker);

// The order in which PrintChecked builds the ticked parts (5 and 6 with their subsidiaries' rounds).
const std::vector<int>& AfdrukVolgorde();

// The setting "drukken": one "Y"/"N" per box; position 0 is "Via externe editor" (number -1 below).
const std::vector<int>& DrukkenVolgorde();
struct TDrukKeuze {
    bool ExterneEditor = false;
    std::set<int> Aangevinkt;
};
TDrukKeuze LeesDrukken(const std::string& waarde);
std::string SchrijfDrukken(const TDrukKeuze& keuze);

// One document of the editor window that a report writes into.
struct TAfdrukDocument {
    std::vector<std::string>* Lines = nullptr;
    std::string* Prefix = nullptr;
    std::string* Name = nullptr;
    bool* HeaderOnFirst = nullptr;
};

// The surroundings of a run: editor window, questions and the main window's services.
class TAfdrukOmgeving {
public:
    virtual ~TAfdrukOmgeving() = default;
    virtual void LaadKlantGegevens() {}
    virtual TAfdrukDocument AddDocument() = 0;
    virtual void ClearDocuments() = 0;
    // Loads the documents into the editor; the number of documents.
    virtual int LoadDocuments() = 0;
    virtual void ShowDocuments() = 0;
    virtual void PrintAll() = 0;
    virtual void ZetStartMap(const std::string& map) { (void)map; }
    // Yes/No/Cancel: 1 yes, 0 no, -1 cancel.
    virtual int VraagJaNeeAnnuleer(const std::string& tekst) = 0;
    virtual void Melding(const std::string& tekst) = 0;
    // Whether a letter template can be opened (not locked by an editor).
    virtual bool KanOpenen(const std::string& pad);
    virtual std::string TekstenMap() { return {}; }
    // The sending report's preparation: the parent's package active and recalculated.
    virtual void VoorVerzendverslag() {}
};

// The runs. Options and ticked boxes come from the dialog; the profit component from AfdrukWinstData().
class TAfdrukRun {
public:
    explicit TAfdrukRun(TAfdrukOmgeving& omgeving) : omgeving_(omgeving) {}

    bool Engels = false;
    bool ExterneEditor = false;
    std::set<int> Aangevinkt;
    bool Onderdeel11Zichtbaar = true;
    std::string Sjablonen[3];  // the letter templates of parts 17 to 19
    int PartCount = 0;
    bool PrintBusy() const { return busy_; }

    // Builds one part; clear empties the editor first and then shows (open) or prints its documents.
    void DrukOnderdeel(int onderdeel, bool clear, bool open, bool toFile);
    // Builds all ticked parts; false when refused or cancelled.
    bool PrintChecked(bool open);

private:
    void Bouw(int onderdeel, bool open, bool toFile, int dochter);
    void MetOuderPakket(int onderdeel, bool open, bool toFile);
    TAfdrukOmgeving& omgeving_;
    bool busy_ = false;
};

// The PDF batch's names. The batch folder under "<teksten>/Pdf bestanden/": the company name and the fiscal
// number, trimmed, as one safe name, and "_01", "_02" ... when taken. It is made new (never an existing one);
// empty with a reason in fout when it cannot be made.
std::string MaakPdfMap(const std::string& tekstenMap, const std::string& naam, const std::string& finummer,
                       std::string& fout);
// The document name without a real extension (".rtf", ".pdf"), as a safe file name.
std::string PdfBasisNaam(const std::string& documentNaam);
std::string PdfOnderwerp(const std::string& basisNaam, const std::string& naam, const std::string& finummer);
std::string TwoDigits(int getal);
// The open return's company name and fiscal number, for the batch's names.
std::string AfdrukBedrijfsnaam();
std::string AfdrukFinummer();

} // namespace halvorin

namespace halvorin {

// The parts whose specification holds data (the dialog's filled markers), from the open return and the
// profit component.
std::set<int> GevuldeOnderdelen();
// Whether the participation list needs its collective record, as what is filed.
bool HeeftDeelnemingenVerzamelrecord();
// Whether the profit-distribution list has more than three filled rows.
bool WinstuitdelingGevuld();

} // namespace halvorin

namespace halvorin {

// Registers the return form as part 0 (called at start-up).
void InstalleerAangifteOnderdeel();

} // namespace halvorin

namespace halvorin {

// Registers the specification printouts of the return's detail lists (called by InstalleerAangifteOnderdeel).
void InstalleerSpecificatieOnderdelen();

} // namespace halvorin
