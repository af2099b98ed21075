#pragma once

// The participations of the company (its shareholdings in other companies), one row each, with the persons
// involved in a hidden profit distribution. The participation step of the recalculation tidies the rows,
// rejects rows whose fiscal number or country fails its check and totals the rows that count (`Bereken`).
// The XBRL instance and the printout report at most 99 entries (`BouwVerzendlijst`): when 99 or more rows
// count, the 98 with the largest nominal values go as they are and the rest are summed into one collective
// row named "Verzamelrecord".

#include "returnmodel/specification_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// One person or company involved in a participation or a shareholding; all texts of 255.
class TPersoonGegevens {
public:
    std::string Naam;
    std::string Adres;
    std::string Plaats;
    std::string Land;  // country code
    std::string Postcode;
    std::string Huisnummer;
    std::string Huisnummertoevoeging;
    // 0 not checked, 1 complete, 2 address incomplete, 3 country code not accepted; not stored.
    std::int32_t Status = 0;

    // True when all seven texts are empty after trimming blanks.
    bool IsLeeg() const;
    void Kopieer(const TPersoonGegevens& bron);
    // Sets `Status` from the address; a person without a name keeps the status it has.
    void Controleer();
    // The seven texts under the prefix ("MoederMij", "Persoon1" ...); "_Postcode" is read only from files
    // above version 2018000.
    void Schrijf(TLijstSchrijver& schrijver, const std::string& prefix) const;
    bool Lees(TLijstLezer& lezer);
};

inline constexpr std::int32_t kStatusNietGecontroleerd = 0;
inline constexpr std::int32_t kStatusCompleet = 1;
inline constexpr std::int32_t kStatusAdresOnvolledig = 2;
inline constexpr std::int32_t kStatusLandOngeldig = 3;

class TDeelneming;

// One participation. Texts hold 255 characters unless noted; yes/no answers are one-character texts.
class TDeelnemingData final : public TSpecRegel {
public:
    TDeelneming* Lijst = nullptr;  // the list that holds the row, not owned and not stored
    std::int32_t Volgnummer = 0;
    std::string Guid;
    std::string Naam;
    std::string Finum;  // fiscal number (RSIN)
    std::string Plaats;
    std::string Land;   // 40, ISO alpha-3
    std::string HuisnummerToevoeging;
    std::string Postcode;
    long double Aandeel = 0;
    long double Nominal = 0;
    long double Opgeoffer = 0;
    long double Waardering = 0;
    long double xVoordelenBelast = 0;
    long double VoordelenOnbelast = 0;
    long double Voordelen = 0;  // set to VoordelenOnbelast by `Bereken`
    long double Vordering = 0;
    long double RenteVorderingOntvangen = 0;
    long double Schuld = 0;
    long double RenteSchuldBetaald = 0;
    std::string IsGevoegd;
    std::string IsVerworven;
    std::string IsVervreemd;
    std::string IsLiquideerd;
    std::string IsToepasing13a;
    std::string IsLaagbelaste;
    std::string DatumVoeging;
    std::string DatumOntvoeging;
    long double Worv_PcAndeel = 0;
    long double Worv_Nominal = 0;
    long double Worv_Opgeofferd = 0;
    std::string Worv_IsVanPersoon;
    long double Vremd_PcAndeel = 0;
    long double Vremd_Nominal = 0;
    long double Vremd_Oprengst = 0;
    std::string Vremd_IsVanPersoon;
    std::string Liq_Datum;
    long double Liq_Verlies = 0;
    long double T13a_Waarde = 0;
    std::string T13a_IsGedald;
    long double T13a_WaardeMutatie = 0;
    long double Laag_Brutering = 0;
    std::string Laag_IsEU;
    std::string Laag_IsBrutering;
    std::string Laag_IsAfwijk;
    long double Laag_Kosten = 0;
    long double Laag_winstbelasting = 0;
    long double Laag_WinstbelastingVorigJaar = 0;
    std::string Adres;
    std::string Huisnummer;
    long double Worv_Kosten = 0;
    long double Vremd_Kosten = 0;
    long double Worv_bruto = 0;   // computed by `Bereken`
    long double Vremd_bruto = 0;  // computed by `Bereken`
    std::string IsVerkapt_dividend;
    TPersoonGegevens MoederMij;
    TPersoonGegevens Persoon1;
    TPersoonGegevens Persoon2;
    TPersoonGegevens Persoon3;
    std::string HeeftVoordeelLatenOntgaan;  // 255, written as a yes/no answer
    long double OmVangVerkapt = 0;
    std::string RedenVerkapteUitkering1;
    std::string RedenVerkapteUitkering2;
    std::string RedenVerkapteUitkering3;
    std::string EngRedenVerkapteUitkering1;
    std::string EngRedenVerkapteUitkering2;
    std::string EngRedenVerkapteUitkering3;
    std::uint8_t Afgekeurd = 0;  // set by `Bereken` when the row is rejected; not stored

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    // Copies every stored field and the four persons.
    void Kopieer(const TDeelnemingData& bron);
    // Whether the row goes over into next year's return; an acquisition of this year is cleared first.
    bool IsOverTeNemen();
};

// An entry of the send list or the rest list: its text and the row (not owned).
struct TDeelnemingVermelding {
    std::string Tekst;
    TDeelnemingData* Regel = nullptr;
};

class TDeelneming final : public TSpecLijst<TDeelnemingData> {
public:
    TDeelneming();

    // The most entries the send list may have.
    std::int32_t MaxVerzend = 99;
    std::int32_t HuidigeRegel = 0;  // current row of the entry dialog; not stored

    // Totals of `Bereken`; not stored.
    long double TotaalVoordelen = 0;
    long double TotaalLiquidatieverlies = 0;
    long double TotaalVoordelenLaagbelast = 0;
    long double TotaalBrutering = 0;
    // Totals of `Bereken` that are stored after the rows ("xVoordel" stays 0).
    long double NominOntvangenRente = 0;
    long double OpgeofBetaaldeRente = 0;
    long double Balans = 0;
    long double xVoordel = 0;
    long double Schuld = 0;
    long double Vordering = 0;

    // The collective row of the send list; never an element of the list.
    TDeelnemingData Verzamelrecord;
    // Built by `BouwVerzendlijst`; they point into the rows, and are emptied when rows are released.
    std::vector<TDeelnemingVermelding> Verzendlijst;
    std::vector<TDeelnemingVermelding> Restlijst;

    // Clears the send list and the rest list, removes the empty rows and appends one new row.
    void VerwijderLegeRegels();
    // Releasing rows (also when the list is read) drops the send list and the rest list with them, so that
    // no entry is left pointing at a released row.
    void Clear() override;
    void Delete(int index) override;
    void Bereken();
    void BouwVerzendlijst();
    // Whether the send list needs a collective row: the same threshold as `BouwVerzendlijst`, so that the
    // printout of the collected participations matches what is sent.
    bool HeeftVerzamelrecord() const;
    // Clears the list and appends `aantal` generated rows and one empty row.
    void VulTestgegevens(int aantal);

protected:
    std::unique_ptr<TDeelnemingData> MaakRegel() const override;
    // Participations have no duplicate check.
    bool TeltVoorDubbel(const TDeelnemingData&) const override { return false; }
    bool SchrijfEigenWaarden(TLijstSchrijver& schrijver) override;
    bool LeesEigenWaarden(TLijstLezer& lezer) override;

private:
    int AantalTellend() const;
};

inline constexpr const char* kVerzamelrecord = "Verzamelrecord";

struct TLijstRekenstappen;
// Installs the participation entries of the recalculation (`TDeelneming.Bereken` and its totals). The program's
// own entries are installed when this unit is linked in.
void KoppelDeelnemingStappen(TLijstRekenstappen& stappen);

} // namespace halvorin
