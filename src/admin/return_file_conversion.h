#pragma once

// Converting one return file of last year's edition (".V21A") into this year's return in the office database:
// the start folder of the file choice, the proposed return name, the factor rule and the conversion run
// itself. The run works on the main form's open return; what it needs of the main form goes through
// TConversieHoofdForm, which the main form installs (tests give a recording one).

#include <cstdint>
#include <string>

namespace halvorin {

class THalvorinINI;
class THlvWinstData;
class TXQ_IOStream;

inline constexpr const char* kVorigJaarExtensie = "V21A";
inline constexpr const char* kVorigJaarPatroon = "*.V21A";

// The first existing folder of: "Dir_VorigJaar" of section "Kelvra2022", "Dir_VorigJaar" of "Kelvra2022Solo",
// "Dir_DitJaar" of "Kelvra2021Solo", the main form's folder for new returns; the user's home folder when none
// of them exists. With a trailing "/".
std::string ConversieStartMap(THalvorinINI& instellingen, const std::string& nieuweBestandenMap);

// The name of the converted return: the file-name part of the source, without its extension when its fifth
// character from the end is "."; "_Ext" appended after a long book year.
std::string ConversieAangifteNaam(const std::string& bronbestand, bool langBoekjaar);

// "Begin conversie" is enabled exactly for a non-empty source without "*".
bool KanConversieStarten(const std::string& bronbestand);

// The factor typed in the field: empty is 0 (no conversion); otherwise a number with a decimal comma, at most
// 3 digits before it and 6 after, 0 or from 0,02 to 20. False with the field's message otherwise.
bool LeesOmrekenfactor(const std::string& tekst, long double& koers, std::string& melding);

// Ends an armed profit conversion when a conversion leaves early; the good road ends it itself (Beeindig).
class TWinstConversieEinde {
public:
    explicit TWinstConversieEinde(THlvWinstData& winst) : winst_(winst) {}
    ~TWinstConversieEinde();
    TWinstConversieEinde(const TWinstConversieEinde&) = delete;
    TWinstConversieEinde& operator=(const TWinstConversieEinde&) = delete;
    void Beeindig();

private:
    THlvWinstData& winst_;
    bool actief_ = true;
};

// Why a read of a return document into the stream failed, in words for the user: the stream's own reason (see
// TXQ_IOBase::LeesReden), else that the file's data could not be taken over (kNietOvergenomen).
std::string LeesFoutReden(const TXQ_IOStream& stroom);

// "Kan bestand <bron> niet converteren." under an error icon, followed by the reason on a line of its own.
void NietConverteren(const std::string& bron, const std::string& reden);

// The name-and-address hand-over of a return under conversion: filled while a conversion runs, so that the
// wizard and the company dialog take the company from the converted return.
bool& ConversieNAWGevuld();

// The main form's side of the conversion.
class TConversieHoofdForm {
public:
    virtual ~TConversieHoofdForm() = default;
    virtual TXQ_IOStream& AangifteStroom() = 0;
    virtual THlvWinstData& WinstData() = 0;
    virtual THalvorinINI& LokaleInstellingen() = 0;
    // The main form's folder for new return files.
    virtual std::string NieuweBestandenMap() = 0;
    virtual void ResetAlles() = 0;
    // The program-wide data-changed flag.
    virtual void ZetGewijzigd(bool gewijzigd) = 0;
    // This year's live return of the open return's fiscal number in the period: its document ID, 0 when none.
    virtual std::int32_t ZoekAangifteVanKlant(std::int32_t periode) = 0;
    // Reads the document into the return, keeps its name-and-address data as the database's side of the
    // comparison, closes it and marks the form's return as a database document. False when the read failed.
    virtual bool LeesBestaandeNAW(std::int32_t documentID) = 0;
    // The open return's name-and-address data into ConversieNAW, and clearing it.
    virtual void VulConversieNAW() = 0;
    virtual void WisConversieNAW() = 0;
    // Compares the kept database data with ConversieNAW: true when equal, else both as text.
    virtual bool VergelijkNAW(std::string& databaseTekst, std::string& aangifteTekst) = 0;
    virtual void SchrijfNAWNaarDatabase(std::int32_t klantID) = 0;
    // Sets the active modeless dialog aside while a question is open, and back.
    virtual void ZetActieveDialoogOpzij() = 0;
    virtual void HerstelActieveDialoog() = 0;
    // The new-return operation (closes the open return, runs the wizard, creates the document).
    virtual bool NieuweAangifte(const std::string& naam, std::int32_t& klantID, std::int32_t periode) = 0;
    virtual std::int32_t HuidigDocumentID() = 0;
    virtual bool LaadKlantGegevens() = 0;
    virtual void WerkStatusBij() = 0;
    virtual void Herbereken() = 0;
    // Current file name, document and client; also marks the return changed.
    virtual void ZetDocumentGegevens(const std::string& naam, std::int32_t documentID, std::int32_t klantID) = 0;
};

// The open return's fiscal number as nine digits.
std::string AangifteFiNummer();

// One conversion run ("Begin conversie"). The main form's stream reads last year's file into the previous-year
// set of a conversion holder (TXQConv) that the caller keeps over that stream while the run lasts. Every
// message goes through the user interaction; the return is reset after every stop. True when the converted
// return is open in the main form.
struct TConversieKeuzes {
    std::string Bronbestand;
    std::string Map;            // the file dialog's folder, stored as "Dir_VorigJaar" after a good read
    long double Koers = 0;
    bool LangBoekjaar = false;
};
bool ConverteerVorigJaarBestand(TConversieHoofdForm& hoofd, const TConversieKeuzes& keuzes);

} // namespace halvorin
