#pragma once

// The VPB party base and the VPB builder: the readers of the profit statement and of the open return,
// the text routines of the VPB parties, and the balance-sheet and profit facts every VPB party writes
// (vpb_balance_facts.cpp).

#include "filing/xbrl_builder.h"
#include "filing/xbrl_party.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;
class TLWinstMaster;

// The contact adviser of the return: the second user record loaded with the client data.
struct TXbrlAdviseur {
    std::string Voorletters, Voorvoegsel, Achternaam, Telefoon, Nummer;
};

// What the XBRL writer reads of the return's message information: the profit component the parties read,
// the software package version (the record's first text) and the declarant's fiscal number (its seventh
// text), and from the client data loaded with the return the office's BECON number and professional
// association and the contact adviser. The application shell fills it from its own records.
struct TXbrlBerichtInfo {
    THlvWinstData* WinstData = nullptr;
    std::string SoftwarePackageVersion;
    std::string Finummer;
    std::string KantoorBecon;
    std::string Beroepsvereniging;
    TXbrlAdviseur Adviseur;
};

// The VPB builder: the message information and its profit component. With a functional currency every
// monetary fact is in that currency except the 38 tax-computation and executive elements kept in euros.
class TVpbXBuilder : public TXBuilder {
public:
    explicit TVpbXBuilder(const TXbrlBerichtInfo& info);
    bool ElementInFunctionalCurrency(int element) const override;
    const TXbrlBerichtInfo& BerichtInfo() const { return info_; }
    THlvWinstData& WinstData() const;

private:
    TXbrlBerichtInfo info_;
};

// The split address of the declarant's address tuples; one shared record, cleared by each SplitAddress.
struct TSplitAdres {
    std::uint8_t Soort = 0;  // 1 Dutch, 0 foreign
    std::string NlStraat;       // 24
    std::int32_t NlHuisnummer = 0;
    std::string NlHuisnummerTekst;  // 5
    std::string NlToevoeging;   // 4
    std::string NlPostcode;     // 6
    std::string NlPlaats;       // 24
    std::string BuStraat;       // 24
    std::string BuHuisnummer;   // 9: house number and addition joined
    std::string BuPostcode;     // 9
    std::string BuPlaats;       // 24
    std::string BuLandcode;     // 3
    std::uint8_t HeeftPostcode = 0;
    std::uint8_t PostcodeGeldig = 0;
};
TSplitAdres& SplitAdres();

// Text routines of the VPB parties.
std::string JText(bool flag);
// Cut to the width and padded with blanks to it: on the left when left is set, else on the right.
std::string FitText(std::string_view text, bool left, int width);
// Rounded half to even to a whole number, right-aligned in 13 characters with "." thousands separators.
std::string FormatAmount13(long double x);
// Upper-cased; a valid Dutch postcode keeps only its digits and letters, anything else gives empty.
std::string NormalisePostcode(const std::string& text);
void SplitAddress(const std::string& street, const std::string& houseNumber, const std::string& addition,
                  const std::string& countryCode, const std::string& place, const std::string& postcode);

// Return readers over the open return.
bool ReturnIsJa(int n);
const std::string& ReturnJaNee(int n);
const std::string& ReturnString(int n);
std::int64_t BiljetAmount(int n);
std::int64_t VpAmount(int n);
std::int64_t GwwAmount(int n);
// The 20 lines of memo n, each trimmed and cut to 70 characters, the non-empty ones joined with one blank.
std::string MemoText(int n);
bool HasLossThisYear();
std::string OvergangText();
std::string VerrekeningText();

class TXBRL_VCust : public TXBRL_Custom {
public:
    // The cube letter must be one of "EFGHIJKLMN", else "TXBRL_VCust.DefineTaxData: Cube is onbekend =[..].".
    explicit TXBRL_VCust(char cube);

    TVpbXBuilder& VpbBuilder() const;
    THlvWinstData& WinstData() const;
    TLWinstMaster& WinstMaster() const;

    // A negative index activates the master package, any other that member package (false when it cannot);
    // the active package's totals are recalculated.
    bool ActivatePackage(int index);
    // A row or total of the active package; kinds 0 to 11 (rows) as the reader's table gives them.
    long double GetWinst(int rowNumber, int kind) const;
    long double WinstSaldo(int key, int kind) const;
    std::string LandbouwText() const;

    // Balance-sheet and profit facts (vpb_balance_facts.cpp).
    bool WriteFiscalBalanceAndResult(bool fiscal);
    bool WriteOpeningBalance(bool fiscal);
    bool WriteOtherProvisions();
    bool WriteWarrantyProvisions();
    bool WriteReinvestmentRow(int rowIndex, int tupleElement);

    std::uint8_t PreviousYearMode = 0;
    std::uint8_t SecondFlag = 0;

protected:
    bool ReadsPreviousYear() const { return IsPreviousYearCube() || PreviousYearMode; }

private:
    bool WriteProvisionTuples(int rowNumbers[], int rowCount, const char* tupleName, const char* allocationName,
                              const char* amountName, const char* descriptionName, const char* withdrawalName,
                              bool numbered);
    long double RetainedProfits(bool begin) const;
};

// The elements of the balance-sheet and profit table and of the opening-balance table, in writing order.
std::vector<const char*> VpbBalanceFactNames(bool openingBalance);

// The element index of a name under a tuple (0: top level); a name the element table lacks raises.
int VpbElementByName(std::string_view name, int parent = 0);

} // namespace halvorin
