#include "admin/office_admin.h"

#include "admin/record_merge.h"
#include "database/data_module.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "foundation/str_types.h"
#include "foundation/tax_offices.h"

#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

bool AnderKantoorMet(const std::string& kolom, const std::string& waarde, std::int32_t eigenID)
{
    if (waarde.empty())
        return false;
    std::vector<ado::Value> parameters;
    std::vector<std::string> condities{SqlEqStrParam(kolom, waarde, parameters)};
    if (eigenID != 0)
        condities.push_back(SqlNeInt("ID", eigenID));
    THlvAdoQuery q(" SELECT COUNT(*) as AANTAL\r\n FROM HlvKantoren" + SqlWhere(SqlAnd(condities)), 2, parameters);
    return q.AsInteger("AANTAL") > 0;
}

std::string Cijfers(const std::string& tekst)
{
    std::string uit;
    for (char c : tekst)
        if (c >= '0' && c <= '9')
            uit += c;
    return uit;
}

std::string AdresRegel(const std::string& deel, const std::string& postcode)
{
    return (deel.substr(0, 25) + "  " + postcode).substr(0, 34);
}


using KantoorVeld = TSamenvoegVeld<HlvKantorenRec>;

// A tax office of the office: its name follows its number.
KantoorVeld Belastingkantoor(const char* naam, std::int32_t HlvKantorenRec::*nummer,
                             std::string HlvKantorenRec::*tekst)
{
    return {naam, TVeldSoort::Getal, [nummer](const HlvKantorenRec& k) { return std::to_string(k.*nummer); },
            [nummer, tekst](HlvKantorenRec& doel, const HlvKantorenRec& bron) {
                doel.*nummer = bron.*nummer;
                doel.*tekst = bron.*tekst;
            }};
}

// Every field of the office row, under the caption "Kantoorgegevens" gives it; the fields the dialog does not
// show are silent: they keep what is stored.
const std::vector<KantoorVeld>& KantoorVelden()
{
    using R = HlvKantorenRec;
    using S = TVeldSoort;
    static const std::vector<KantoorVeld> velden = [] {
        std::vector<KantoorVeld> v = {
            StandVeld("Naam kantoor", S::Tekst, &R::Kantoornaam),
            StandVeld("Beconnummer", S::Tekst, &R::BECONnr),
            StandVeld("Telefoonnummer", S::Tekst, &R::Telefoon),
            StandVeld("Faxnummer", S::Tekst, &R::Fax),
            StandVeld("E-mailadres", S::Tekst, &R::Email),
            StandVeld("Koepelorganisatie", S::Tekst, &R::KoepelOrganisatie),
            Belastingkantoor("Belastingkantoor particulieren", &R::KiParticulierenNr, &R::KiParticulierenNaam),
            Belastingkantoor("Belastingkantoor ondernemers", &R::KiOndernemersNr, &R::KiOndernemersNaam),
            StandVeld("Motivering bijzonder uitstel", S::Tekst, &R::MtvBijzUitstel),
            StandVeld("Documentgroep voor EKA's", S::Tekst, &R::EKAblobTabel),
            StandVeld("Instantie ZVM", S::Getal, &R::ZvmID),
            StandVeld("BSN of fiscaal nummer consulent", S::Stil, &R::BSNofFiConsulent),
            StandVeld("BSN voor toeslagen", S::Stil, &R::BSNvoorToeslagen),
            StandVeld("Handelsregisternummer", S::Stil, &R::HandelsRegisterNummer),
            StandVeld("Corvane-tenant", S::Stil, &R::CorvaneTenant),
        };
        VoegAdresVeldenToe(v, "Bezoekadres", &R::BezoekAdres);
        VoegAdresVeldenToe(v, "Postadres", &R::PostAdres);
        return v;
    }();
    return velden;
}

} // namespace

bool BestaatBecon(const std::string& becon, std::int32_t eigenID)
{
    return AnderKantoorMet("BECONnr", becon, eigenID);
}

bool BestaatKantoornaam(const std::string& naam, std::int32_t eigenID)
{
    return AnderKantoorMet("Kantoornaam", naam, eigenID);
}

std::string ControleerKantoor(HlvKantorenRec& rec, TKantoorVeld* geweigerd)
{
    rec.BECONnr = Cijfers(rec.BECONnr);
    if (!rec.BECONnr.empty() && !CheckBECONnr(rec.BECONnr)) {
        if (geweigerd)
            *geweigerd = TKantoorVeld::Beconnummer;
        return "Het ingevulde beconnummer is niet correct";
    }
    if (geweigerd)
        *geweigerd = TKantoorVeld::Kantoornaam;
    rec.Kantoornaam = Trim(rec.Kantoornaam);
    if (rec.Kantoornaam.empty())
        return "U dient \"naam kantoor\" in te vullen";
    if (BestaatBecon(rec.BECONnr, rec.ID) && BestaatKantoornaam(rec.Kantoornaam, rec.ID))
        return "Er is al een kantoor aanwezig waarvan zowel de  \r\nkantoornaam (" + rec.Kantoornaam + ") \r\n"
               "als het beconnummer  (" + rec.BECONnr + ") overeenkomen";
    return {};
}

std::string InspectieItem(std::int32_t code, const std::string& tekst)
{
    std::string c = std::to_string(code);
    if (c.size() < 3)
        c.insert(0, 3 - c.size(), ' ');
    return c + " " + tekst;
}

std::int32_t InspectieCodeUitItem(const std::string& item)
{
    const std::string cijfers = Cijfers(item.substr(0, 4));
    return cijfers.empty() ? 0 : std::stoi(cijfers);
}

std::array<std::string, 3> InspectieAdresRegels(const TInspectieRec& i)
{
    return {AdresRegel(i.Straat, i.PcStraat), AdresRegel(i.Postbus, i.PcPostbus), AdresRegel(i.AntwoordNr, i.PcAntwNr)};
}

std::int64_t LockKantoor(std::int32_t id)
{
    THlvAdoQuery q(1);
    if (!SelectKantoor(q, id))
        throw std::runtime_error("Kantoor met ID = " + std::to_string(id) + " niet gevonden in database");
    const std::int64_t gebruiker = GetHlvDataModule() ? GetHlvDataModule()->HuidigeGebruiker.ID : 0;
    std::int64_t houder = 0;
    if (LockRecord(q, gebruiker, houder) || houder == gebruiker)
        return 0;
    return houder;
}

void UnLockKantoor(std::int32_t id)
{
    THlvAdoQuery q(1);
    if (!SelectKantoor(q, id))
        throw std::runtime_error("Kantoorrec met id = " + std::to_string(id) + " niet gevonden.");
    UnLockRecord(q);
}

bool BewaarKantoorVeldsgewijs(const HlvKantorenRec& geladen, const HlvKantorenRec& getoond, HlvKantorenRec& eigen,
                              const std::function<bool(HlvKantorenRec&)>& controleer, bool vreemdSlot)
{
    const std::int32_t id = geladen.ID;
    TVeldsgewijsBewaren<HlvKantorenRec> stappen;
    stappen.velden = &KantoorVelden();
    stappen.naam = "kantoor " + geladen.Kantoornaam;
    stappen.lees = [id](HlvKantorenRec& k) {
        if (!GetKantoor(id, k))
            throw std::runtime_error("Kantoorrec met id = " + std::to_string(id) + " niet gevonden.");
    };
    stappen.zelfdeStempels = [](const HlvKantorenRec& a, const HlvKantorenRec& b) {
        return a.DatumMutatie == b.DatumMutatie && a.BezoekAdres.DatumMutatie == b.BezoekAdres.DatumMutatie &&
               a.PostAdres.DatumMutatie == b.PostAdres.DatumMutatie;
    };
    stappen.controleer = [&controleer](HlvKantorenRec& k, const HlvKantorenRec&) { return controleer(k); };
    stappen.houdVast = [id] { HoudRijVast("HlvKantoren", id); };
    stappen.schrijf = [vreemdSlot](HlvKantorenRec& k) {
        BergKantoor(k);
        // Storing an office edited over another user's lock clears that lock too.
        if (vreemdSlot)
            UnLockKantoor(k.ID);
    };
    return BewaarVeldsgewijs(stappen, geladen, &getoond, eigen);
}

} // namespace halvorin
