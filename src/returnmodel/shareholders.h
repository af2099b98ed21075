#pragma once

// The shareholders of the company, one row each: who they are, the shares they hold at nominal value (at the
// start of the year and now), interest and loans between them and the company, informal capital with the
// persons involved, remarks and the dividend paid to them. The shareholder step of the recalculation tidies
// the rows (`Bereken`); the list always keeps one free row for the entry screen.

#include "returnmodel/participations.h"
#include "returnmodel/specification_list.h"

#include <cstdint>
#include <string>

namespace halvorin {

// A person involved in informal capital: the same data, checks and stream form as a participation's person.
using TAPersoonGegevens = TPersoonGegevens;

// One shareholder. Texts hold 255 characters unless noted.
class TAandeelData final : public TSpecRegel {
public:
    std::string adres2008;         // the single address line of files older than 2009001; empty otherwise
    std::uint8_t Volgnummer = 0;
    std::string xIdentZoved;       // 1
    std::string Naam;
    std::string FiscNumAandeelhouder;  // citizen service number of a person
    std::string Woonplaats;
    std::string Postcode;
    std::string Landcode;          // 40
    std::string StraatNaam;
    std::string HuisNum;
    std::string ToevNum;
    long double TotaalBezit = 0;
    long double NominaleWaarde = 0;  // ordinary shares
    long double Pref = 0;            // preferred shares
    long double Prior = 0;           // priority shares
    long double Perc = 0;
    long double BetaaldeRente = 0;
    long double OntvangenRente = 0;
    long double Schuld = 0;
    long double Vordering = 0;
    long double xVergoed = 0;
    long double xInformeel = 0;
    long double NomW_bj = 0;         // nominal value at the start of the year
    std::string xDatum;              // 8
    std::string Opmerking1;
    std::string Opmerking2;
    std::string opmerking3;
    std::string Remark1;
    std::string Remark2;
    std::string Remark3;
    std::string IsInformeel;   // 'j' or 'n', stored as plain text
    std::string IsCooperatie;  // 'j' or 'n'
    TAPersoonGegevens MoederMij;
    TAPersoonGegevens Persoon1;
    TAPersoonGegevens Persoon2;
    TAPersoonGegevens Persoon3;
    std::string HeeftVoordeelvanAandeelhouder;  // 'j' or 'n'
    long double OmVangInformeelKapitaal = 0;
    std::string RedenInformeelKapitaal1;
    std::string RedenInformeelKapitaal2;
    std::string RedenInformeelKapitaal3;
    std::string EngRedenInformeelKapitaal1;
    std::string EngRedenInformeelKapitaal2;
    std::string EngRedenInformeelKapitaal3;
    long double Dividendaandeelhouder = 0;

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override;
    bool IsIngevuld() const { return !IsLeeg(); }
    // "StraatNaam", "HuisNum" and "ToevNum" joined by single blanks.
    std::string AdresRegel() const;
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    // Copies every stored field and the persons, except "HeeftVoordeelvanAandeelhouder" and
    // "Dividendaandeelhouder", which keep their values.
    void Kopieer(const TAandeelData& bron);
};

class TAandeelList final : public TSpecLijst<TAandeelData> {
public:
    // A new list holds one empty row.
    TAandeelList();

    std::int32_t HuidigeRegel = 0;  // current row of the entry screen; not stored

    // Rows that are not empty and hold no shares at all.
    std::int32_t AantalZonderAandelen() const;
    void Bereken();
    // Clears the list and appends ten generated rows.
    void VulTestgegevens();

protected:
    // Shareholders have no duplicate check.
    bool TeltVoorDubbel(const TAandeelData&) const override { return false; }
};

struct TLijstRekenstappen;
// Installs the shareholder entries of the recalculation (`TAandeelList.Bereken` and the rows). The program's own
// entries are installed when this unit is linked in.
void KoppelAandeelStappen(TLijstRekenstappen& stappen);

} // namespace halvorin
