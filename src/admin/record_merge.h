#pragma once

// Storing a record that a colleague may have changed while this user's dialog was open (he chose to go on
// past the question that named the colleague): only the fields this user changed since the dialog loaded
// them are written over what is stored now; a field that both changed, each to another value, is asked
// about, showing both values. The records of one dialog are gathered in a "stand" (a struct of the rows it
// edits); each dialog lists its fields once, under the captions it gives them.

#include "database/addresses_notes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

// How a field's value is shown in the question; a silent field (a row's identity) is never asked about:
// this user's value holds when he changed it (a new address row), the stored one otherwise.
enum class TVeldSoort { Tekst, JaNee, Datum, Kantoor, Persoon, Getal, Stil };

// One field as the three versions hold it, its values as text.
struct TVeldWaarden {
    const std::string* naam;
    TVeldSoort soort;
    const std::function<std::string(const std::string&)>* toon;  // how a value is shown; else by soort
    std::string geladen, opgeslagen, eigen;
    bool eigenGewijzigd;
};

// Per field whether the stored value is taken instead of this user's: the stored one where only a colleague
// changed it, and where both did and the user answered Nee; nothing (no choice) when he chose Annuleren.
// `naam` names the record in the question.
std::optional<std::vector<bool>> KiesOpgeslagenWaarden(const std::vector<TVeldWaarden>& velden,
                                                       const std::string& naam);

template <class Stand>
struct TSamenvoegVeld {
    std::string naam;
    TVeldSoort soort;
    std::function<std::string(const Stand&)> lees;
    std::function<void(Stand&, const Stand&)> neem;
    std::function<std::string(const std::string&)> toon = {};
};

inline std::string AlsVeldTekst(const std::string& waarde)
{
    return waarde;
}

inline std::string AlsVeldTekst(std::int32_t waarde)
{
    return std::to_string(waarde);
}

// A field of one of the stand's rows.
template <class Stand, class Rec, class T>
TSamenvoegVeld<Stand> SamenvoegVeld(std::string naam, TVeldSoort soort, Rec Stand::*rec, T Rec::*veld,
                                    std::function<std::string(const std::string&)> toon = {})
{
    return {std::move(naam), soort, [rec, veld](const Stand& s) { return AlsVeldTekst(s.*rec.*veld); },
            [rec, veld](Stand& doel, const Stand& bron) { doel.*rec.*veld = bron.*rec.*veld; }, std::move(toon)};
}

// A field of the stand itself, where the stand is one row.
template <class Stand, class T>
TSamenvoegVeld<Stand> StandVeld(std::string naam, TVeldSoort soort, T Stand::*veld)
{
    return {std::move(naam), soort, [veld](const Stand& s) { return AlsVeldTekst(s.*veld); },
            [veld](Stand& doel, const Stand& bron) { doel.*veld = bron.*veld; }};
}

// The fields of an address row of the stand, under `kop` ("Bezoekadres: straat").
template <class Stand>
void VoegAdresVeldenToe(std::vector<TSamenvoegVeld<Stand>>& velden, const std::string& kop,
                        HlvAdressenRec Stand::*adres)
{
    const auto naam = [&kop](const char* deel) { return kop + ": " + deel; };
    velden.push_back(SamenvoegVeld(naam("rij"), TVeldSoort::Stil, adres, &HlvAdressenRec::ID));
    velden.push_back(SamenvoegVeld(naam("straat"), TVeldSoort::Tekst, adres, &HlvAdressenRec::StraatPostbus));
    velden.push_back(SamenvoegVeld(naam("huisnummer"), TVeldSoort::Tekst, adres, &HlvAdressenRec::Huisnr));
    velden.push_back(SamenvoegVeld(naam("toevoeging"), TVeldSoort::Tekst, adres, &HlvAdressenRec::Huisnr2));
    velden.push_back(SamenvoegVeld(naam("postcode"), TVeldSoort::Tekst, adres, &HlvAdressenRec::Postcode));
    velden.push_back(SamenvoegVeld(naam("plaats"), TVeldSoort::Tekst, adres, &HlvAdressenRec::Plaats));
    velden.push_back(SamenvoegVeld(naam("land"), TVeldSoort::Tekst, adres, &HlvAdressenRec::Land));
    velden.push_back(SamenvoegVeld(naam("locatie"), TVeldSoort::Tekst, adres, &HlvAdressenRec::Locatie));
}

// Brings the colleague's changes into `eigen`: a field this user left as `getoond` had it (the loaded stand
// as the dialog showed it; the loaded stand itself when omitted) takes the value `opgeslagen` has now, when
// that differs from `geladen`; a field he changed keeps his value, unless the stored value changed too, to
// another value: then the question shows both, Ja keeps his values, Nee the stored ones. False when he
// chose Annuleren (nothing is then changed in `eigen`).
template <class Stand>
bool VoegVeldenSamen(const std::vector<TSamenvoegVeld<Stand>>& velden, const Stand& geladen,
                     const Stand& opgeslagen, Stand& eigen, const std::string& naam,
                     const Stand* getoond = nullptr)
{
    std::vector<TVeldWaarden> waarden;
    waarden.reserve(velden.size());
    for (const TSamenvoegVeld<Stand>& veld : velden) {
        std::string mijn = veld.lees(eigen);
        const bool gewijzigd = mijn != veld.lees(getoond ? *getoond : geladen);
        waarden.push_back({&veld.naam, veld.soort, veld.toon ? &veld.toon : nullptr, veld.lees(geladen),
                           veld.lees(opgeslagen), std::move(mijn), gewijzigd});
    }
    const auto opgeslagenNemen = KiesOpgeslagenWaarden(waarden, naam);
    if (!opgeslagenNemen)
        return false;
    for (std::size_t i = 0; i < velden.size(); ++i)
        if ((*opgeslagenNemen)[i])
            velden[i].neem(eigen, opgeslagen);
    return true;
}

} // namespace halvorin
