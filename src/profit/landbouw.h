/*
 * Declares the data of an agricultural enterprise: its answers, four lists of described amounts
 * and one list of parcels. Both list classes create rows through NieuweRij and walk them as typed
 * items through Rows. Totals, flags and Verzend are plain stored fields that do not follow a
 * change to a row by themselves, so change the rows first and call TLandbouw::Bereken before
 * reading them.
 */
#pragma once

#include "foundation/house_lists.h"
#include "profit/profit_lists.h"

#include <string>

namespace halvorin {

class THlvWriter;
class THlvReader;
class TLandbouw;

// A description with an amount.
class TOmschBedrag : public TObject {
public:
    long double Bedrag = 0;
    std::string Omsch;    // capacity 70
    std::string OmschEng; // capacity 70

    bool IsEmpty() const;
};

class TOmschBedragList : public THlvObjectList {
public:
    static constexpr int MaxRijen = 99;

    // A stored sum, refreshed by BerekenTotaal and not by a change to a row's Bedrag.
    long double Totaal = 0;

    TOmschBedrag* GetRij(int index) const;
    TOmschBedrag* NieuweRij();

    void Opschonen();
    void BerekenTotaal();
    int AantalGevuld() const;
    bool HasFilledRows() const;
    void Clear() override;
    void Assign(const TOmschBedragList& source);
    bool ZoekDubbele(std::string& sleutel) const;
    bool WriteData(THlvWriter& writer);
    bool ReadData(THlvReader& reader);

private:
    profit_lists::TypedView<TOmschBedrag> Rows() const { return profit_lists::TypedView<TOmschBedrag>(*this); }
};

class TAVGList;

// One cadastral parcel that was disposed of.
class TKadasRec : public TObject {
public:
    // The list that holds this row, not owned; TAVGList::NieuweRij sets it and Assign sets it
    // again after copying a row.
    TAVGList* Owner = nullptr;
    long double xAankoopPrijs = 0;
    long double VervremPrijs = 0;
    long double BoekVremd = 0;
    std::string Perceel, EngPerceel, Sectie, EngSectie, Maat, EngMaat; // capacity 70 each
    std::string DatumKoop;                                             // "ddmmyyyy", capacity 8
    std::string Verzend;                                               // "j", "n" or empty

    bool IsEmpty() const;
    long double Prijs() const;
    long double BoekwaardeVervreemding() const;
};

class TAVGList : public THlvObjectList {
public:
    static constexpr int MaxRijen = 99;

    explicit TAVGList(TLandbouw* owner = nullptr) : Owner(owner) {}

    TLandbouw* Owner;
    // Opschonen keeps this from 1 to MaxRijen; it is separate from Count, which padding raises to
    // MaxRijen.
    int AantalRijen = 1;

    TKadasRec* GetPerceel(int index) const;
    TKadasRec* NieuweRij();

    void Opschonen();
    void BijwerkenVerzend();
    // Refreshes Verzend on the rows before counting, hence not const.
    int AantalTeVerzenden();
    bool HasFilledRows() const;
    void Clear() override;
    void Assign(const TAVGList& source);
    bool ZoekDubbele(std::string& sleutel) const;
    bool WriteData(THlvWriter& writer);
    bool ReadData(THlvReader& reader);

private:
    profit_lists::TypedView<TKadasRec> Rows() const { return profit_lists::TypedView<TKadasRec>(*this); }
};

// The answers and lists of a company with an agricultural enterprise.
class TLandbouw {
public:
    TLandbouw();
    // A copied AVGList would carry an Owner pointing at the other object; Assign copies the
    // contents instead.
    TLandbouw(const TLandbouw&) = delete;
    TLandbouw& operator=(const TLandbouw&) = delete;

    // These five flags are results of Bereken, which resets them to false before working them out.
    bool jnALT = false;
    bool jnAVG = false;
    bool HeeftExtraLijst2 = false;
    bool HeeftExtraLijst3 = false;
    bool HeeftExtraLijst1 = false;
    std::string IsInBelgie, IsInDuitsland, IsInBelgieDuits, IsVervreemdAanBoer, jnVervreemdOnrZaken,
        jnVervreemdOnrZakenAfbFiscRes;
    // A yes here is what lets Bereken raise the flags above and fill ArdTekst.
    std::string jnAGR;
    std::string ArdOnder1, ArdOnder2;
    std::string IsStallGesloop, IsVervreemdAgr;
    TOmschBedragList ALTList;
    TAVGList AVGList;
    TOmschBedragList ExtraLijst1, ExtraLijst2, ExtraLijst3;
    std::string ArdTekst;        // capacity 79
    std::string NaamOnderneming; // capacity 79

    void Clear();
    void Assign(const TLandbouw& source);
    void Bereken();
    bool IsFilled();
    bool HasAardOnderneming() const;
    std::string Controle() const;
    void WisSpecificaties();
    bool WriteData(THlvWriter& writer);
    bool ReadData(THlvReader& reader);
    void VulTestWaarden();
};

// The name of an enterprise kind "1" to "7"; empty for any other text.
std::string AardNaam(const std::string& code);

} // namespace halvorin
