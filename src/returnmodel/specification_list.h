#pragma once

// What every detail list of a return shares: a list owns its rows; rows know whether they are empty
// (`IsLeeg`) and whether they count (`IsGeldig`); the list removes empty rows, pads to a number of rows, finds
// duplicate keys, copies, and writes and reads itself in the return document (a row count, then one "Grid"
// group per row, then its own values).
//
// A list class derives from `TSpecLijst<Regel>` and names its row class; the row class derives from
// `TSpecRegel`. Two kinds exist, which differ only in the message of an index error: the object-list kind
// (the platform's list message) and the house-list kind (the message of the house lists).

#include "foundation/house_lists.h"
#include "returnmodel/list_stream.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace halvorin {

class TSpecRegel : public TObject {
public:
    // Resets every field: texts empty, numbers 0.
    virtual void MaakLeeg() = 0;
    // The row carries no data.
    virtual bool IsLeeg() const = 0;
    // The row counts: only counting rows enter totals, duplicate checks, the XBRL instance and the printouts.
    virtual bool IsGeldig() const = 0;
    // Writes or reads the row's values in its fixed order.
    virtual bool SchrijfRegel(TLijstSchrijver& schrijver) const = 0;
    virtual bool LeesRegel(TLijstLezer& lezer) = 0;
};

// The object-list kind reports a bad index with the platform list's message "List index out of bounds (<n>)",
// the house-list kind with the house lists' message that names the list's class, the index and the count.
enum class TLijstSoort { ObjectLijst, HuisLijst };

// Key parts of the duplicate check: an amount rounded to a whole number (halves to the even neighbour) as
// integer text; a percentage or rate with the pattern "#####.####" (at most four decimals, no trailing zeros,
// decimal comma, nothing before the comma when the whole part is 0, an empty text for 0).
std::string SleutelBedrag(long double bedrag);
std::string SleutelPercentage(long double waarde);

// The text an entry screen shows for an amount in a list view: empty for 0, else the amount rounded to a whole
// number (halves to the even neighbour) right-aligned in 12 characters with "." between thousands.
std::string BedragTekst(long double bedrag);

template <typename Regel>
class TSpecLijst : public THlvObjectList {
public:
    explicit TSpecLijst(TLijstSoort soort) : soort_(soort) {}

    Regel& GetRegel(int index) const
    {
        if (soort_ == TLijstSoort::ObjectLijst && (index < 0 || index >= Count())) IndexFout(index);
        return *static_cast<Regel*>(Get(index));
    }

    // Appends a cleared row and returns it.
    Regel& NieuweRegel()
    {
        auto regel = MaakRegel();
        regel->MaakLeeg();
        Regel& nieuw = *regel;
        Add(regel.release());
        return nieuw;
    }

    bool IsLeeg() const
    {
        for (int i = 0; i < Count(); ++i) {
            if (!GetRegel(i).IsLeeg()) return false;
        }
        return true;
    }

    std::int32_t AantalOngeldig() const
    {
        std::int32_t aantal = 0;
        for (int i = 0; i < Count(); ++i) {
            if (!GetRegel(i).IsLeeg() && !GetRegel(i).IsGeldig()) ++aantal;
        }
        return aantal;
    }

    // Removes every empty row, walking from the last to the first; lists whose screens need a free row then
    // append one empty row.
    void VerwijderLegeRegels()
    {
        for (int i = Count() - 1; i >= 0; --i) {
            if (GetRegel(i).IsLeeg()) Delete(i);
        }
        if (LegeRegelNaOpruimen()) NieuweRegel();
    }

    // Appends empty rows until the list holds `aantal` rows; a longer list stays as it is.
    void VulAan(int aantal = 10)
    {
        while (Count() < aantal) NieuweRegel();
    }

    // The first repeated key among the qualifying rows, compared without regard to case; false when none.
    bool ZoekDubbel(std::string& sleutel) const
    {
        std::set<std::string> gezien;
        for (int i = 0; i < Count(); ++i) {
            const Regel& regel = GetRegel(i);
            if (!TeltVoorDubbel(regel)) continue;
            const std::string s = DubbelSleutel(regel);
            if (!gezien.insert(KleineLetters(s)).second) {
                sleutel = s;
                return true;
            }
        }
        return false;
    }

    // Writes the row count (left out of the XML mirror), one "Grid" group per row, then the list's own values.
    virtual bool Schrijf(TLijstSchrijver& schrijver)
    {
        SchrijfAantal(schrijver, Count());
        for (int i = 0; i < Count(); ++i) {
            schrijver.StartGroepXML("Grid");
            if (!GetRegel(i).SchrijfRegel(schrijver)) return false;
            schrijver.EindGroepXML("Grid");
        }
        return SchrijfEigenWaarden(schrijver);
    }

    // Clears the list, reads the row count and the rows, then the list's own values, then tidies up where the
    // list does so. A count larger than what remains of the document could hold is refused (LeesAantal).
    virtual bool Lees(TLijstLezer& lezer)
    {
        Clear();
        const std::int32_t aantal = LeesAantal(lezer);
        for (std::int32_t i = 0; i < aantal; ++i) {
            if (!NieuweRegel().LeesRegel(lezer)) return false;
        }
        if (!LeesEigenWaarden(lezer)) return false;
        NaLezen();
        return true;
    }

protected:
    virtual std::unique_ptr<Regel> MaakRegel() const { return std::make_unique<Regel>(); }
    // Whether `VerwijderLegeRegels` appends one empty row at the end.
    virtual bool LegeRegelNaOpruimen() const { return true; }
    // The rows that take part in the duplicate check, and their key (each part followed by "~").
    virtual bool TeltVoorDubbel(const Regel& regel) const { return regel.IsGeldig(); }
    virtual std::string DubbelSleutel(const Regel&) const { return {}; }
    virtual bool SchrijfEigenWaarden(TLijstSchrijver&) { return true; }
    virtual bool LeesEigenWaarden(TLijstLezer&) { return true; }
    // Tidying after a read (`VerwijderLegeRegels`, `VulAan` or a computation), where the list does so.
    virtual void NaLezen() {}

private:
    static std::string KleineLetters(std::string tekst)
    {
        for (char& c : tekst) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return tekst;
    }

    TLijstSoort soort_;
};

} // namespace halvorin
