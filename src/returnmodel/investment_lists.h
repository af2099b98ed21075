#pragma once

// The three lists behind the investment deductions: this year's investments (`TInvList`), disinvestments
// (`TDesList`) and investments of earlier years whose deduction runs on (`TIVJList`). They share one row
// layout; the row classes differ only in when a row is empty and when it counts. The investment steps of the
// recalculation fill the computed fields of the rows (investment_deductions.h); `ControleerInvesteringen`
// marks the environment and energy investments that count, for the XBRL instance and the printouts.

#include "returnmodel/specification_list.h"

#include <cstdint>
#include <string>

namespace halvorin {

struct TAangifteData;

// The day number written for a missing date of investment; the stream holds 0 in its place.
inline constexpr std::int32_t kGeenInvestDatum = 536870969;

class TInvBaseRec : public TSpecRegel {
public:
    std::uint16_t Nummer = 0;
    std::string Omschr;          // 255
    std::string DatumInvest;     // 255, "ddmmyyyy" (disinvestments: the year of investment)
    std::string DatumIngebruik;  // 255, the date taken into use
    long double InvestBedrag = 0;  // amount invested, or disposed of
    long double Betaald = 0;
    long double PercentInvestAftrek = 0;
    long double PercentMilieuAftrek = 0;
    long double EigenMiEAinvestering = 0;
    long double InvestAftrek = 0;
    long double VoorAftrek = 0;  // deduction taken before (disinvestments: the proceeds)
    long double DitInvestAftrek = 0;
    long double MiaEaMaximaleInvestering = 0;
    long double EnergieAftrek = 0;
    long double MilieuAftrek = 0;
    long double Werkbedrag1 = 0;  // working amount of the investment step; not stored
    long double DitMilieuAftrek = 0;
    long double TotAftrek = 0;
    long double DitEnergieAftrek = 0;
    long double DitTotaalAftrek = 0;
    long double VolgAftrek = 0;
    long double NormaalInvestering = 0;
    long double EnergyInvestering = 0;
    long double MilieuInvestering = 0;
    long double MiaEaInvesteringGemaximeerd = 0;
    long double EigenInvestbedrag = 0;
    long double GebruikInvestbedrag = 0;
    long double Werkbedrag2 = 0;  // working amount of the investment step; not stored
    std::int32_t WelkBedrijf = 0;
    std::int32_t Volgnummer = 0;
    std::int32_t JuldatInvest = 0;
    std::int32_t JuldatIngebruik = 0;
    long double TotPerc = 0;
    long double AandeelOnderneming = 0;
    long double PercEnergieAftrek = 0;
    std::string InvAftrekkeus;    // 1
    std::string xFilmdeswirkeus;  // 1
    std::string Antillen;         // 1
    std::string Milieucategorie;  // 1: "1" to "3" environment categories, "4" energy
    std::string MiaMeldingsNummer;  // 79
    std::uint8_t Afgekeurd = 0;   // set by `ControleerInvesteringen`; not stored
    long double MiaEiaPercentage = 0;  // picked by `ControleerInvesteringen`; not stored
    long double MiaEiaAftrek = 0;      // picked by `ControleerInvesteringen`; not stored

    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
};

class TInvRec final : public TInvBaseRec {
public:
    void MaakLeeg() override { *this = TInvRec(); }
    bool IsLeeg() const override;
    bool IsGeldig() const override;
    long double EnergieMilieuAftrek() const { return EnergieAftrek + MilieuAftrek; }
    long double DitEnergieMilieuAftrek() const { return DitEnergieAftrek + DitMilieuAftrek; }
};

class TDesRec final : public TInvBaseRec {
public:
    void MaakLeeg() override { *this = TDesRec(); }
    bool IsLeeg() const override;
    bool IsGeldig() const override;
};

class TIVJRec final : public TInvBaseRec {
public:
    void MaakLeeg() override { *this = TIVJRec(); }
    bool IsLeeg() const override;
    bool IsGeldig() const override;
};

// A row kind with its own empty test that never counts; no list of the return holds it.
class TBijRec final : public TInvBaseRec {
public:
    void MaakLeeg() override { *this = TBijRec(); }
    bool IsLeeg() const override;
    bool IsGeldig() const override { return false; }
};

template <typename Rec>
class TInvBaseList : public TSpecLijst<Rec> {
public:
    // 1 in the disinvestment list; it only chooses the dates of the generated test rows. Not stored.
    std::uint8_t IsDesinvestering = 0;

    // Clears the list and appends five generated rows.
    void VulTestgegevens();

protected:
    // A new list holds one empty row.
    TInvBaseList() : TSpecLijst<Rec>(TLijstSoort::ObjectLijst) { this->NieuweRegel(); }
};

class TInvList final : public TInvBaseList<TInvRec> {
public:
    TInvList();
    ~TInvList() override;

protected:
    std::string DubbelSleutel(const TInvRec& r) const override;
};

class TDesList final : public TInvBaseList<TDesRec> {
public:
    TDesList();
    ~TDesList() override;
};

class TIVJList final : public TInvBaseList<TIVJRec> {
public:
    TIVJList();
    ~TIVJList() override;
};

// Marks the rows of the investment list that count for the environment and energy deductions and picks
// their percentage and deduction.
void ControleerInvesteringen(TAangifteData& a);

// The message with which the plausibility checks report a duplicate key of the investment list.
inline constexpr const char* kDubbelInvesteringen = "Meerdere specificatie investeringen met hetzelfde inhoud: ";

} // namespace halvorin
