#pragma once

// Storing a record that a colleague may have changed while this user's dialog was open (he chose to go on
// past the question that named the colleague): only the fields this user changed since the dialog loaded
// them are written over what is stored now; a field that both changed, each to another value, is asked
// about, showing both values. The records of one dialog are gathered in a "stand" (a struct of the rows it
// edits); each dialog lists its fields once, under the captions it gives them.
//
// A store never asks while a transaction is open: the stored rows are read in one short transaction, the
// question and the dialog's checks come with none open, and the write is one more short transaction that
// first holds the rows and reads them again; when a colleague stored meanwhile nothing is written, and the
// merge, the question and the checks run again on what he stored (BewaarVeldsgewijs).

#include "database/addresses_notes.h"
#include "database/transactions.h"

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

// Brings the colleague's changes into `eigen`. Both changes are measured against one baseline, the record as
// the dialog showed it (`getoond`; the loaded stand itself when omitted): a field this user left as shown takes
// the value `opgeslagen` has now, when a colleague changed it; a field he changed keeps his value, unless the
// colleague changed it too, to another value: then the question shows both, Ja keeps his values, Nee the stored
// ones. A stored value that is still the one loaded (`geladen`) is the shown value as the store reads it (the
// dialog shows a fiscal number in nine digits, an empty start date filled in): nobody changed it. False when
// he chose Annuleren (nothing is then changed in `eigen`).
template <class Stand>
bool VoegVeldenSamen(const std::vector<TSamenvoegVeld<Stand>>& velden, const Stand& geladen,
                     const Stand& opgeslagen, Stand& eigen, const std::string& naam,
                     const Stand* getoond = nullptr)
{
    std::vector<TVeldWaarden> waarden;
    waarden.reserve(velden.size());
    for (const TSamenvoegVeld<Stand>& veld : velden) {
        std::string basis = veld.lees(getoond ? *getoond : geladen);
        std::string nu = veld.lees(opgeslagen);
        if (nu == veld.lees(geladen))
            nu = basis;
        std::string mijn = veld.lees(eigen);
        const bool gewijzigd = mijn != basis;
        waarden.push_back({&veld.naam, veld.soort, veld.toon ? &veld.toon : nullptr, std::move(basis),
                           std::move(nu), std::move(mijn), gewijzigd});
    }
    const auto opgeslagenNemen = KiesOpgeslagenWaarden(waarden, naam);
    if (!opgeslagenNemen)
        return false;
    for (std::size_t i = 0; i < velden.size(); ++i)
        if ((*opgeslagenNemen)[i])
            velden[i].neem(eigen, opgeslagen);
    return true;
}

// True when every field of the list holds the same value in both stands.
template <class Stand>
bool ZelfdeVelden(const std::vector<TSamenvoegVeld<Stand>>& velden, const Stand& a, const Stand& b)
{
    for (const TSamenvoegVeld<Stand>& veld : velden)
        if (veld.lees(a) != veld.lees(b))
            return false;
    return true;
}

// Holds the row `ID` of `tabel` for the open transaction: a colleague's store of the same row waits until it
// ends (an update that changes nothing; on the embedded database the transaction holds the file already).
// Raises the database's error when the row could not be held (a colleague's lock not given up, the connection
// lost) and an error of its own when the row is gone: the caller's transaction then writes nothing.
void HoudRijVast(const std::string& tabel, std::int64_t id);

// The steps of one dialog's field-wise store.
template <class Stand>
struct TVeldsgewijsBewaren {
    const std::vector<TSamenvoegVeld<Stand>>* velden = nullptr;
    std::string naam;                                    // the record in the question
    std::function<void(Stand&)> lees;                    // the rows as they are stored now
    // The rows are the same as when they were read (besides the fields: their stamps); optional.
    std::function<bool(const Stand&, const Stand&)> zelfdeStempels;
    // The dialog's checks on the stand about to be written, with the rows as stored; may ask and correct
    // the stand. False stops the store.
    std::function<bool(Stand&, const Stand&)> controleer;
    std::function<void()> houdVast;                      // holds the rows (HoudRijVast) in the transaction
    std::function<void(Stand&)> schrijf;                 // writes the stand, in the transaction
};

// Stores `eigen` (the user's input) over the rows as they are stored now: the colleague's changes since
// `geladen` (the rows as loaded; `getoond` as the dialog showed them) come in and a field both changed is
// asked about (VoegVeldenSamen), then the checks run on the merged stand, then it is written, but only
// while the rows are still as they were read. When they moved meanwhile, all of it again. `eigen` gets the
// stand written; false (with nothing written and `eigen` unchanged) when the user chose Annuleren or a check
// refused.
template <class Stand>
bool BewaarVeldsgewijs(const TVeldsgewijsBewaren<Stand>& b, const Stand& geladen, const Stand* getoond,
                       Stand& eigen)
{
    for (;;) {
        Stand opgeslagen;
        {
            THlvTransactie transactie;
            b.lees(opgeslagen);
        }
        Stand samen = eigen;
        if (!VoegVeldenSamen(*b.velden, geladen, opgeslagen, samen, b.naam, getoond))
            return false;
        if (!b.controleer(samen, opgeslagen))
            return false;
        bool geschreven = false;
        {
            THlvTransactie transactie;
            b.houdVast();
            Stand nu;
            b.lees(nu);
            if (ZelfdeVelden(*b.velden, nu, opgeslagen) && (!b.zelfdeStempels || b.zelfdeStempels(nu, opgeslagen))) {
                b.schrijf(samen);
                geschreven = true;
            }
        }
        if (geschreven) {
            eigen = std::move(samen);
            return true;
        }
    }
}

} // namespace halvorin
