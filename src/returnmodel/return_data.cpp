#include "returnmodel/return_data.h"
#include "foundation/bound_writes.h"
#include "foundation/service_slots.h"

#include "foundation/str_types.h"
#include "foundation/tax_offices.h"

#include <stdexcept>

namespace halvorin {

namespace {

std::unique_ptr<TAangifteData>& OpenAangifte()
{
    static std::unique_ptr<TAangifteData> aangifte;
    return aangifte;
}

// The whole trimmed text as a 32-bit integer, or false (as the platform's integer conversion).
bool LeesGeheelGetal(const std::string& tekst, std::int32_t& waarde)
{
    const std::string t = TrimSpaties(tekst);
    if (t.empty()) return false;
    std::size_t i = 0;
    bool negatief = false;
    if (t[0] == '-' || t[0] == '+') {
        negatief = t[0] == '-';
        i = 1;
    }
    if (i >= t.size()) return false;
    long long getal = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        getal = getal * 10 + (t[i] - '0');
        if (getal > 2147483648LL) return false;
    }
    if (negatief) getal = -getal;
    if (getal > 2147483647LL || getal < -2147483648LL) return false;
    waarde = static_cast<std::int32_t>(getal);
    return true;
}

void WisBestuurders(TAangifteWaarden& a)
{
    for (int i = 1; i <= kAantalBestuurders; ++i) {
        a.Bestuurders[i].fill(0);
        a.Bestuurders[i][bestuurder::Nummer] = static_cast<std::uint8_t>(i);
    }
}

void WisMemoGrid(TAangifteWaarden& a)
{
    for (int pagina = 0; pagina < kMemoPaginas; ++pagina) {
        for (int rij = 1; rij <= kMemoRijen; ++rij) {
            for (int regel = 1; regel <= kMemoRegels; ++regel) a.Memo(pagina, rij, regel).clear();
            a.MemoRegelAantal(pagina, rij) = 0;
        }
    }
    for (auto& tekst : a.VrijeBijlage) tekst.clear();
}

void WisEngelseTeksten(TAangifteWaarden& a)
{
    for (auto& tekst : a.EngelsTeksten1) tekst.clear();
    for (auto& tekst : a.EngelsTeksten2) tekst.clear();
    TPrintTeksten& print = PrintTeksten();
    print.Ja = "Yes";
    print.Nee = "No";
    print.Komma = ".";
    print.Punt = ",";
}

long double Som(const EenBasisArray<long double, 500>& reeks, int eerste, int aantal)
{
    long double som = 0;
    for (int i = eerste; i < eerste + aantal; ++i) som += reeks[i];
    return som;
}

long double SomLijst(const EenBasisArray<long double, 500>& reeks, const std::vector<int>& indices)
{
    long double som = 0;
    for (int i : indices) som += reeks[i];
    return som;
}

std::string AdresRegel(const std::string& straat, const std::string& nummer, const std::string& toevoeging)
{
    std::string regel = TrimSpaties(straat);
    for (const std::string* deel : {&nummer, &toevoeging}) {
        const std::string t = TrimSpaties(*deel);
        if (!t.empty()) regel += " " + t;
    }
    return regel;
}

// The office name with only letters, spaces, apostrophes, parentheses and hyphens kept.
std::string GefilterdeKantoorNaam(const std::string& naam)
{
    std::string uit;
    for (char c : naam) {
        const auto b = static_cast<unsigned char>(c);
        const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (letter || c == ' ' || c == '\'' || c == '(' || c == ')' || c == '-') uit += c;
    }
    return uit;
}

const TInspectieRec* ZoekKantoor(const TAangifteWaarden& a, bool& isGetal)
{
    std::int32_t code = 0;
    isGetal = !a.Strings[29].empty() && LeesGeheelGetal(a.Strings[29], code);
    if (!isGetal) return nullptr;
    for (const TInspectieRec& kantoor : Inspecties()) {
        if (kantoor.BeCode == code) return &kantoor;
    }
    return nullptr;
}

} // namespace

std::size_t TAangifteWaarden::MemoIndex(int pagina, int rij, int regel)
{
    if (pagina < 0 || pagina >= kMemoPaginas || rij < 1 || rij > kMemoRijen || regel < 1 || regel > kMemoRegels) {
        throw std::out_of_range("Range check error: memo " + std::to_string(pagina) + "/" + std::to_string(rij) +
                                "/" + std::to_string(regel));
    }
    return (static_cast<std::size_t>(pagina) * kMemoRijen + static_cast<std::size_t>(rij - 1)) * kMemoRegels +
           static_cast<std::size_t>(regel - 1);
}

std::size_t TAangifteWaarden::AantalIndex(int pagina, int rij)
{
    return MemoIndex(pagina, rij, 1) / kMemoRegels;
}

std::string& TAangifteWaarden::Memo(int pagina, int rij, int regel)
{
    return memo_[MemoIndex(pagina, rij, regel)];
}

const std::string& TAangifteWaarden::Memo(int pagina, int rij, int regel) const
{
    return memo_[MemoIndex(pagina, rij, regel)];
}

std::int16_t& TAangifteWaarden::MemoRegelAantal(int pagina, int rij)
{
    return memoAantal_[AantalIndex(pagina, rij)];
}

std::int16_t TAangifteWaarden::MemoRegelAantal(int pagina, int rij) const
{
    return memoAantal_[AantalIndex(pagina, rij)];
}

bool AangifteAangemaakt()
{
    return OpenAangifte() != nullptr;
}

TAangifteData& Aangifte()
{
    if (!OpenAangifte()) throw std::logic_error("Aangifte: de aangifte is niet aangemaakt");
    return *OpenAangifte();
}

void MaakAangifte()
{
    if (!OpenAangifte()) OpenAangifte() = std::make_unique<TAangifteData>();
    InitAangifte(*OpenAangifte());
    const TAangifteWaarden& waarden = *OpenAangifte();
    ZetAangifteWaardenGebied(&waarden, sizeof(TAangifteWaarden));
}

void VrijAangifte()
{
    if (!OpenAangifte()) return;
    ZetAangifteWaardenGebied(nullptr, 0);
    OpenAangifte()->Lijsten.VrijAlles();
    OpenAangifte().reset();
}

void WisAangifteWaarden(TAangifteWaarden& a)
{
    a.VpArray.Vul(0);
    a.VpVjArray.Vul(0);
    a.GwwArray.Vul(0);
    a.GwwVjArray.Vul(0);
    a.BiljetArray.Vul(0);
    for (auto& rij : a.InvestTotal) rij.Vul(0);
    for (auto& antwoord : a.JaNee) antwoord.clear();

    for (auto& tekst : a.ExtraTeksten) tekst.clear();
    for (auto& tekst : a.Strings) tekst.clear();
    a.Strings[7] = "01012021";
    a.Strings[8] = "31122021";
    a.JaNee[27].clear();

    WisEngelseTeksten(a);

    for (auto& record : a.ABRecords) record.fill(0);
    for (auto& record : a.OndRecords) record.fill(0);
    a.ABHuidigeRij = 1;
    a.OndHuidigeRij = 1;
}

void InitAangifte()
{
    InitAangifte(Aangifte());
}

void InitAangifte(TAangifteData& a)
{
    a.ValutaIndex = -1;
    WisAangifteWaarden(a);
    WisMemoGrid(a);
    WisBestuurders(a);

    TAangifteLijsten& l = a.Lijsten;
    l.ModelC = std::make_unique<TModelC>();
    l.Apv = std::make_unique<TApv>();
    l.ModelB = std::make_unique<TModelB>();
    l.Deelneming = std::make_unique<TDeelneming>();
    l.Innovatiebox = std::make_unique<TInnovatiebox>();
    l.InvList = std::make_unique<TInvList>();
    l.DesList = std::make_unique<TDesList>();
    l.DivTaxList = std::make_unique<TDivTaxList>();
    l.CarryBackList = std::make_unique<TCarryBackList>();
    l.CFDochterList = std::make_unique<TCFDochterList>();
    l.CFMoederList = std::make_unique<TCFMoederList>();
    l.CarryForwardFeRabList = std::make_unique<TCarryForwardFeRabList>();
    l.IVJList = std::make_unique<TIVJList>();
    l.AandeelList = std::make_unique<TAandeelList>();
    l.BuitOvergang = std::make_unique<TBuitOvergang>();
    l.BuitenBelast = std::make_unique<TBuitenBelast>();
    l.BuitLaag = std::make_unique<TBuitLaag>();
    l.BuitControlled = std::make_unique<TBuitControlled>();
    l.ObjVrij = std::make_unique<TObjVrij>();
    l.WillekList = std::make_unique<TWillekList>();
    l.BoeteLijst = std::make_unique<TBoeteLijst>();
    l.NietAfLijst = std::make_unique<TNietAfLijst>();

    a.InvestVanafJaar = "2017";

    l.BuitOvergang->Clear();
    l.BuitenBelast->BuitExInnov.Clear();
    l.BuitenBelast->BuitInnov.Clear();
    l.BuitLaag->Clear();
    l.BuitControlled->Clear();
    l.ObjVrij->Clear();
    l.WillekList->Clear();
    l.BoeteLijst->Clear();
    l.NietAfLijst->Clear();
    l.InvList->Clear();
    l.DesList->Clear();
    l.DivTaxList->Clear();
    l.CarryBackList->Clear();
    l.CarryBackList->VulAan();
    l.CFDochterList->Clear();
    l.CFDochterList->VulAan();
    l.CFMoederList->Clear();
    l.CFMoederList->VulAan();
    l.CarryForwardFeRabList->Clear();
    l.CarryForwardFeRabList->VulAan();
    l.IVJList->Clear();

    a.Werktijd = -1;
    a.KlantID = -1;
}

void TAangifteLijsten::VrijAlles()
{
    ModelC.reset();
    Apv.reset();
    ModelB.reset();
    Deelneming.reset();
    Innovatiebox.reset();
    InvList.reset();
    DesList.reset();
    DivTaxList.reset();
    CarryBackList.reset();
    CFDochterList.reset();
    CFMoederList.reset();
    CarryForwardFeRabList.reset();
    IVJList.reset();
    AandeelList.reset();
    BuitOvergang.reset();
    BuitenBelast.reset();
    BuitLaag.reset();
    BuitControlled.reset();
    ObjVrij.reset();
    WillekList.reset();
    BoeteLijst.reset();
    NietAfLijst.reset();
}

TPrintTeksten& PrintTeksten()
{
    static TPrintTeksten teksten;
    return teksten;
}

HLV_INGANG(THoofdvensterHandle, HoofdvensterHandle);

long double SomVpArray(const TAangifteWaarden& a, int eerste, int aantal)
{
    return Som(a.VpArray, eerste, aantal);
}

long double SomVpVjArray(const TAangifteWaarden& a, int eerste, int aantal)
{
    return Som(a.VpVjArray, eerste, aantal);
}

long double SomVpArrayLijst(const TAangifteWaarden& a, const std::vector<int>& indices)
{
    return SomLijst(a.VpArray, indices);
}

long double SomVpVjArrayLijst(const TAangifteWaarden& a, const std::vector<int>& indices)
{
    return SomLijst(a.VpVjArray, indices);
}

void TelMemoRegels(TAangifteWaarden& a)
{
    for (int pagina = 0; pagina < kMemoPaginas; ++pagina) {
        for (int rij = 1; rij <= kMemoRijen; ++rij) {
            std::int16_t aantal = 0;
            for (int regel = kMemoRegels; regel >= 1; --regel) {
                if (!a.Memo(pagina, rij, regel).empty()) {
                    aantal = static_cast<std::int16_t>(regel);
                    break;
                }
            }
            a.MemoRegelAantal(pagina, rij) = aantal;
        }
    }
}

void WisMemoRegel(TAangifteWaarden& a, int rij)
{
    for (int pagina = 0; pagina < kMemoPaginas; ++pagina) {
        for (int regel = 1; regel <= kMemoRegels; ++regel) a.Memo(pagina, rij, regel).clear();
    }
}

bool GridRegelGevuld(const TAangifteWaarden& a, int pagina, int rij)
{
    for (int regel = 1; regel <= kMemoRegels; ++regel) {
        if (!TrimSpaties(a.Memo(pagina, rij, regel)).empty()) return true;
    }
    return false;
}

std::string GetOndernemingsnaam(const TAangifteWaarden& a, int k)
{
    if (k < 1 || k > 9) return {};
    return a.ExtraTeksten[62 + k];
}

long double OndernemingsAandeel(const TAangifteWaarden& a, int k)
{
    if (k < 1 || k > 9) return -9999999;
    return a.VpArray[229 + k];
}

std::string BezoekAdresRegel(const TAangifteWaarden& a)
{
    return AdresRegel(a.Strings[21], a.Strings[22], a.Strings[23]);
}

std::string PostAdresRegel(const TAangifteWaarden& a)
{
    return AdresRegel(a.Strings[31], a.Strings[32], a.Strings[33]);
}

std::string NormaliseerFiscaalNummer(const std::string& tekst)
{
    std::string cijfers;
    if (TrimSpaties(tekst).empty()) return cijfers;
    for (char c : tekst) {
        if (c >= '0' && c <= '9') cijfers += c;
    }
    return cijfers;
}

std::string DatumMetStreepjes(const std::string& tekst)
{
    if (tekst.empty()) return {};
    if (tekst.size() == 6) return tekst.substr(0, 2) + "-" + tekst.substr(2, 2) + "-" + tekst.substr(4, 2);
    auto deel = [&tekst](std::size_t begin, std::size_t lengte) {
        return begin < tekst.size() ? tekst.substr(begin, lengte) : std::string();
    };
    return deel(0, 2) + "-" + deel(2, 2) + "-" + deel(4, 4);
}

std::string KantoorBelastingdienst(const TAangifteWaarden& a)
{
    bool isGetal = false;
    const TInspectieRec* kantoor = ZoekKantoor(a, isGetal);
    if (!kantoor) return {};
    return std::to_string(kantoor->BeCode) + " " + kantoor->Plaats;
}

bool AntwoordAdresBelastingdienst(const TAangifteWaarden& a, std::string& regel1, std::string& regel2,
                                  std::string& regel3)
{
    regel1.clear();
    regel2.clear();
    regel3.clear();
    bool isGetal = false;
    const TInspectieRec* kantoor = ZoekKantoor(a, isGetal);
    if (kantoor) {
        const std::string naam = GefilterdeKantoorNaam(kantoor->Plaats);
        regel1 = std::to_string(kantoor->BeCode) + "  Belastingdienst " + naam;
        regel2 = "Antwoordnummer " + kantoor->AntwoordNr;
        regel3 = kantoor->PcAntwNr + "  " + naam;
    }
    return isGetal;
}

} // namespace halvorin
