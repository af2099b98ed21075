#include "admin/company_sync.h"
#include "foundation/service_slots.h"

#include "admin/company_record.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/error_routine.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "returnmodel/fiscal_tables.h"
#include "database/key_condition.h"

#include <stdexcept>

namespace halvorin {

namespace {

HLV_INGANG(TBedrijfSyncDienst*, BedrijfSyncDienst, nullptr);

TBedrijfSyncDienst& GetDienst()
{
    TBedrijfSyncDienst* dienst = BedrijfSyncDienst();
    if (!dienst)
        throw std::runtime_error("de koppeling met Corvane is niet beschikbaar.");
    return *dienst;
}

std::string Boven(std::string tekst)
{
    for (char& c : tekst)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return tekst;
}

std::string Trim(const std::string& tekst)
{
    const auto begin = tekst.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return tekst.substr(begin, tekst.find_last_not_of(' ') - begin + 1);
}

// Posts one model and reports a failure as the web client gives it.
bool Post(TBedrijfSyncDienst& dienst, const std::string& xml)
{
    if (dienst.PostOnderneming(xml))
        return true;
    if (dienst.LoginCancelled())
        MessageDialog("Synchronisatie geannuleerd", mtInformation, Knop(mbOK), 0);
    else
        FoutMelding("Fout: " + dienst.ErrorDetails());
    return false;
}

} // namespace

TBedrijfSyncDienst* InstalleerBedrijfSyncDienst(TBedrijfSyncDienst* dienst)
{
    TBedrijfSyncDienst* vorige = BedrijfSyncDienst();
    BedrijfSyncDienst() = dienst;
    return vorige;
}

std::string LandCodeVanNaam(const std::string& naam)
{
    const std::string gezocht = Boven(naam);
    for (const TLandRec& land : LandenTabel())
        if (!land.code3.empty() && Boven(land.naam) == gezocht)
            return land.code3;
    return {};
}

bool LandcodeGeldig(HlvAdressenRec& adres)
{
    std::string code = Boven(Trim(adres.Land));
    if (code.size() > 3)
        code = LandCodeVanNaam(code);
    else if (code.empty()) {
        adres.Land.clear();
        return true;
    }
    adres.Land = code;
    if (code.empty())
        return false;
    return code == "NLD" || !LandNaamBijCode(code).empty();
}

std::string SyncBelastingsoortTekst(const HlvBedrijvenRec& b)
{
    if (b.BetaaltVPB == 1 && b.BetaaltBTW == 1)
        return "VPB en BTW";
    if (b.BetaaltVPB == 1)
        return "VPB";
    if (b.BetaaltBTW == 1)
        return "BTW";
    return {};
}

bool GeschiktVoorSynchronisatie(TBedrijfGegevens& g)
{
    std::string regels;
    const std::string bezoek = g.BezoekAdres.Land;
    if (!LandcodeGeldig(g.BezoekAdres))
        regels += "- Bezoekadres landcode " + Trim(bezoek) + " is geen geldige landcode.\r\n";
    const std::string post = g.PostAdres.Land;
    if (!LandcodeGeldig(g.PostAdres))
        regels += "- Postadres landcode " + Trim(post) + " is geen geldige landcode.\r\n";
    if (Trim(g.Bedrijf.FiNummer).empty())
        regels += "- Het Fi-nummer is niet ingevuld.\r\n";
    if (regels.empty())
        return true;
    MessageDialog("De gegevens zijn (nog) niet geschikt voor synchronisatie naar Corvane:\n\r\n\r" + regels,
                  mtInformation, Knop(mbOK), 0);
    return false;
}

bool SynchroniseerSubBedrijf(const HlvSubBedrijvenRec& sub)
{
    if (sub.KlantID == 0)
        return false;
    TBedrijfSyncDienst& dienst = GetDienst();
    return Post(dienst, dienst.OndernemingXml(sub.KlantID, &sub));
}

bool SynchronizeSubNummers(std::int32_t klantID)
{
    try {
        THlvAdoQuery q(1);
        q.OpenSQL(" SELECT *\r\n FROM HlvSubBedrijven" + SqlWhere(SqlSleutel("KlantID", klantID)));
        for (; !q.Eof(); q.Next()) {
            HlvSubBedrijvenRec sub;
            LeesSubBedrijf(q, sub);
            if (sub.SubNummer <= 1)
                continue;
            if (!SynchroniseerSubBedrijf(sub))
                return false;
        }
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in SynchronizeSubNummers: ") + e.what());
        return false;
    }
}

bool SynchroniseerBedrijf(TBedrijfGegevens& g)
{
    try {
        if (!GeschiktVoorSynchronisatie(g))
            return false;
        if (g.Klant.KlantGUID.empty())
            throw std::runtime_error("klantGUID is leeg.");
        TBedrijfSyncDienst& dienst = GetDienst();
        dienst.SelectOffice(g.Klant.KantoorID);
        if (g.Bedrijf.BetaaltBTW == 1 && !SynchronizeSubNummers(g.Klant.ID))
            return false;
        return Post(dienst, dienst.OndernemingXml(g.Klant.ID, nullptr));
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in CorvaneSync: ") + e.what());
        return false;
    }
}

std::string SyncVraag(const HlvBedrijvenRec& bedrijf, bool gewijzigd)
{
    const std::string soort = SyncBelastingsoortTekst(bedrijf);
    if (soort.empty()) {
        MessageDialog("Belastingplichtig niet gekozen (vinkjes)", mtWarning, Knop(mbOK), 0);
        return {};
    }
    std::string vraag = "NAW van deze klant opslaan in Corvane " + soort + " (synchroniseren).";
    if (gewijzigd)
        vraag += "\r\nZojuist gemaakte wijzigingen worden\r\nook opgeslagen in de Hlve4Zok database.";
    return vraag;
}

bool NAWNaarCorvane(TBedrijfGegevens& g, bool gewijzigd, const std::function<bool()>& bewaar)
{
    const std::string vraag = SyncVraag(g.Bedrijf, gewijzigd);
    if (vraag.empty())
        return false;
    if (MessageDialog(vraag, mtConfirmation, mbOKAnnuleren, 0) != mrOk)
        return false;
    // A failed store has been reported by the store itself; the company is sent as the database holds it.
    bewaar();
    if (!SynchroniseerBedrijf(g))
        return false;
    MessageDialog("Synchronistatie voltooid.", mtInformation, Knop(mbOK), 0);
    return true;
}

} // namespace halvorin
