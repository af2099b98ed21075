#pragma once

// The four lists of losses and interest that the tax computation sets off: earlier losses of fiscal-unity
// subsidiaries, the company's own earlier losses, this year's loss carried back (per subsidiary, plus one
// spare row for the company itself), and carried-forward interest of fiscal-unity members.
//
// The rows are plain data; the set-off steps of the recalculation check fiscal numbers and book years, write
// the fault markers back into the rows and total the amounts. A new return and every read leave each list
// with at least ten rows: the return's list set and the document reader call `VerwijderLegeRegels` and
// `VulAan`; reading a list itself does not tidy.

#include "returnmodel/specification_list.h"

#include <cstdint>
#include <string>

namespace halvorin {

// Losses of earlier years of a fiscal-unity subsidiary, set off this year.
class TCFDochterRec final : public TSpecRegel {
public:
    std::string NaamDochter;    // 40
    std::string FinrDochter;    // 40
    std::string Vraagteken;     // 4: " ? " when the fiscal number fails its check
    std::string Boekjaarbegin;  // 8, "ddmmyyyy"
    std::string boekjaareind;   // 8
    long double Verrekening = 0;
    std::int32_t FoutFinummer = 0;  // not stored
    std::int32_t FoutBoekjaar = 0;  // 0 in order, 1 a date missing, -1 the book year fails its check
    long double Resteert = 0;       // stored from version 2019001 on

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override { return Verrekening > 0; }
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    void Kopieer(const TCFDochterRec& bron);
};

class TCFMoederList;

// One earlier book year of the company's own losses.
class TCFMoederRec final : public TSpecRegel {
public:
    TCFMoederList* Lijst = nullptr;  // the list that holds the row, not owned
    std::string Boekjaarbegin;       // 8
    std::string boekjaareind;        // 8
    long double VerliesDochter = 0;  // the loss of that year still open
    long double Verrekening = 0;     // part of it set off this year
    long double Resteert = 0;
    std::int32_t FoutBoekjaar = 0;

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override { return VerliesDochter > 0; }
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    void Kopieer(const TCFMoederRec& bron);
    // The company's name and fiscal number, from the list.
    std::string GetBedrijfsnaam() const;
    std::string GetFinummer() const;
};

// This year's loss carried back to a subsidiary.
class TCarryBackRec final : public TSpecRegel {
public:
    std::string NaamDochter;  // 40
    std::string FinrDochter;  // 40
    std::string Vraagteken;   // 4
    long double BelastbaarDochter = 0;
    long double VerliesDochter = 0;
    std::int32_t FoutFinummer = 0;  // not stored

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override { return VerliesDochter > 0; }
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    void Kopieer(const TCarryBackRec& bron);
};

// Carried-forward non-deductible interest of a fiscal-unity member, set off this year.
class TCarryForwardFeRabRec final : public TSpecRegel {
public:
    std::string NaamDochter;    // 40
    std::string BeginBoekjaar;  // 9
    std::string EindeBoekjaar;  // 9
    std::string FinrDochter;    // 9
    std::string Vraagteken;     // 4
    long double VerrekeningRente = 0;
    std::int32_t FoutFinummer = 0;  // not stored
    std::int32_t FoutBoekjaar = 0;  // not stored

    void MaakLeeg() override;
    bool IsLeeg() const override;
    bool IsGeldig() const override { return VerrekeningRente > 0; }
    bool SchrijfRegel(TLijstSchrijver& schrijver) const override;
    bool LeesRegel(TLijstLezer& lezer) override;
    void Kopieer(const TCarryForwardFeRabRec& bron);
};

class TCFDochterList final : public TSpecLijst<TCFDochterRec> {
public:
    TCFDochterList() : TSpecLijst(TLijstSoort::ObjectLijst) {}
    void VulTestgegevens();

protected:
    bool LegeRegelNaOpruimen() const override { return false; }
    std::string DubbelSleutel(const TCFDochterRec& r) const override;
};

class TCFMoederList final : public TSpecLijst<TCFMoederRec> {
public:
    TCFMoederList() : TSpecLijst(TLijstSoort::ObjectLijst) {}
    void VulTestgegevens();

    // The return company's name and fiscal number and whether that number passes the company check; set by
    // the set-off step on every run, not stored.
    std::string Bedrijfsnaam;
    std::string Finummer;
    std::int32_t FinummerGeldig = 0;

protected:
    std::unique_ptr<TCFMoederRec> MaakRegel() const override;
    bool LegeRegelNaOpruimen() const override { return false; }
    std::string DubbelSleutel(const TCFMoederRec& r) const override;
};

class TCarryBackList final : public TSpecLijst<TCarryBackRec> {
public:
    TCarryBackList() : TSpecLijst(TLijstSoort::ObjectLijst) {}
    void VulTestgegevens();

    // The company's own row beside the list: filled by the carry-back step on every run, not stored.
    TCarryBackRec EigenRegel;

protected:
    bool LegeRegelNaOpruimen() const override { return false; }
    std::string DubbelSleutel(const TCarryBackRec& r) const override;
};

class TCarryForwardFeRabList final : public TSpecLijst<TCarryForwardFeRabRec> {
public:
    TCarryForwardFeRabList() : TSpecLijst(TLijstSoort::ObjectLijst) {}

protected:
    bool LegeRegelNaOpruimen() const override { return false; }
};

// The messages with which the plausibility checks report a duplicate key found by `ZoekDubbel`.
inline constexpr const char* kDubbelCFDochter = "Meerdere specificatie verliezen dochter met hetzelfde inhoud: ";
inline constexpr const char* kDubbelCFMoeder = "Meerdere specificatie verliezen met hetzelfde inhoud: ";
inline constexpr const char* kDubbelCarryBack =
    "Meerdere specificatie verliezen carry back met hetzelfde inhoud: ";

} // namespace halvorin
