/*
 * Builds the XBRL text of a VPB return party by party. Build hands its profit data to a VPB
 * builder, adds the declarant and, for a fiscal unity, the parent and the subsidiaries, and joins
 * the finished lines into InstanceText. The Fill methods activate their own package in that one
 * shared profit component before they write, so what a writer reads depends on the package active
 * at that moment. The return itself is read through Aangifte().
 */
#include "filing/vpb_instance.h"

#include "filing/vpb_declarant.h"

#include "foundation/str_types.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <algorithm>

namespace halvorin {

namespace {

constexpr int kSBeginBoekjaar = 7;       // _be_boekjaar
constexpr int kSEindBoekjaar = 8;        // _ei_boekjaar
constexpr int kSFiscaalNummer = 4;       // _fiscnr
constexpr int kSOmschrFunctioneel = 16;  // _omschrFunctioneel
constexpr int kJnFunctioneel = 70;       // jn_functioneel
constexpr int kJnCBiljetKeus = 149;      // jn_cbiljetkeus
constexpr int kJnCBiljetMeesturenJaarstuk = 150;

// Fill of the parent and of a subsidiary: the names of its package and its commercial annual accounts.
bool FillMember(TXBRL_VCust& party, bool subsidiary)
{
    // GetActiveSlave and the balance writers read whichever package is active, so this has to come
    // first.
    if (!party.ActivatePackage(party.TaxData().Serial))
        return false;
    const TLWinstSlave* package = party.WinstData().GetActiveSlave();
    const std::string activiteit = package ? package->Activiteit : std::string();
    const std::string naam = package ? package->Bedrijfsnaam : std::string();
    // The chain stops at the first writer that fails, so its order is the writing order and
    // Pull(0) is reached only when the rest succeeded. Without an active package both texts are
    // empty.
    return party.Push(0) && party.WriteText(activiteit, true, false, VpbElementByName("bd-i:BusinessActivitiesDescription"))
           && party.WriteText(naam, true, false, VpbElementByName("bd-i:BusinessName"))
           && (!subsidiary || party.WriteJN("j", true, false, VpbElementByName("bd-i:SubsidiaryTaxEntityExists")))
           && party.WriteFiscalBalanceAndResult(false) && party.WriteOpeningBalance(false) && party.Pull(0);
}

void SetReportPeriod(TXParams& params)
{
    params.StartDate = params.StartDate2 = MakeXBRLDate(Aangifte().Strings[kSBeginBoekjaar]);
    params.EndDate = params.EndDate2 = MakeXBRLDate(Aangifte().Strings[kSEindBoekjaar]);
}

// The contexts of a subsidiary that joined or left during the year keep the dates it was a member.
void SetMemberDates(TTaxData& party, const TLWinstPackage& package, const TXParams& params)
{
    TXContext& dj = party.Context(2);
    TXContext& dji = party.Context(3);
    TXContext& vji = party.Context(5);
    auto fix = [](TXContext& c, const std::string& start, const std::string& end) {
        c.StartDate = start;
        c.EndDate = end;
        c.DatesFixed = 1;
    };
    // The first flag equal to "j" decides, and the side of the period a member did not change
    // keeps the return's date. In a calendar year, a subsidiary that joined on 1 April gets 1
    // April to 31 December in contexts 2 and 5, while context 3 is left alone. One that left, or
    // did both, gets contexts 2 and 3 instead.
    if (package.WasGevoegd == "j") {
        const std::string start = MakeXBRLDate(package.StartBoekjaarGeVoegdedochter);
        fix(dj, start, params.EndDate);
        fix(vji, start, params.EndDate2);
    } else if (package.WasOntvoegd == "j") {
        const std::string end = MakeXBRLDate(package.EindeBoekjaarOntvoegdedochter);
        fix(dj, params.StartDate, end);
        fix(dji, params.StartDate, end);
    } else if (package.WasVoegOntvoeg == "j") {
        const std::string start = MakeXBRLDate(package.StartBoekjaarGeVoegdedochter);
        const std::string end = MakeXBRLDate(package.EindeBoekjaarOntvoegdedochter);
        fix(dj, start, end);
        fix(dji, start, end);
    }
}

// Makes the master package active again when the parties have been added, also when an exception passes.
class TMasterTerug {
public:
    explicit TMasterTerug(THlvWinstData& data) : data_(data) {}
    ~TMasterTerug()
    {
        // The totals are recalculated after the switch so that they belong to the master and not
        // to the last subsidiary.
        data_.ActivateMaster();
        data_.CalcActivePackSaldos();
    }
    TMasterTerug(const TMasterTerug&) = delete;
    TMasterTerug& operator=(const TMasterTerug&) = delete;

private:
    THlvWinstData& data_;
};

} // namespace

TVDeclDJ::TVDeclDJ() : TXBRL_VCust('G') { TaxData().PartyName = "Decl"; }

bool TVDeclDJ::Fill()
{
    // The annual accounts stand between the shareholders-and-subsidiaries rows and the software rows.
    const auto tweede = DeclarantSequenceSecondHalf();
    // Splits at the first row with a Sectie above 24. With sections 20, 24 and 25 the first two
    // rows go before the annual accounts and the third after them. Without such a row everything
    // goes before, and the last WriteDeclFacts gets an empty span.
    auto na = std::find_if(tweede.begin(), tweede.end(), [](const TDeclFeit& r) { return r.Sectie > 24; });
    const auto voor = tweede.subspan(0, static_cast<std::size_t>(na - tweede.begin()));
    if (!ActivatePackage(-1) || !Push(0) || !WriteDeclFacts(*this, DeclarantSequenceFirstHalf())
        || !WriteDeclFacts(*this, voor))
        return false;
    // The annual accounts are left out only when both answers match exactly. An empty answer to
    // either question still writes them.
    const bool zonderJaarstuk =
        Aangifte().JaNee[kJnCBiljetKeus] == "j" && Aangifte().JaNee[kJnCBiljetMeesturenJaarstuk] == "n";
    if (!zonderJaarstuk && (!WriteFiscalBalanceAndResult(true) || !WriteOpeningBalance(true)))
        return false;
    return WriteDeclFacts(*this, tweede.subspan(voor.size())) && Pull(0);
}

TVHoldDJ::TVHoldDJ() : TXBRL_VCust('I') { TaxData().PartyName = "Moedermij"; }

bool TVHoldDJ::Fill() { return FillMember(*this, false); }

TVSubsDJ::TVSubsDJ() : TXBRL_VCust('K') { TaxData().PartyName = "Dochter"; }

bool TVSubsDJ::Fill() { return FillMember(*this, true); }

bool TXbrl_Vpb::Build(const TXbrlBerichtInfo& info, std::vector<TXbrlMessage>* messages)
{
    TXbrlBerichtInfo bericht = info;
    // Set before the builder is constructed, because the builder keeps its own copy of the record.
    // The caller's info stays unchanged.
    bericht.WinstData = &winstData_;
    TVpbXBuilder builder(bericht);
    std::vector<std::string> lines;
    TXParams params;
    params.ReportKind = 1;
    params.DeclarantFinum = info.Finummer;
    SetReportPeriod(params);
    params.DitJaar = "2021";
    params.VolgJaar = "2022";
    const std::string& functioneel = Aangifte().JaNee[kJnFunctioneel];
    if (!functioneel.empty() && (functioneel[0] == 'j' || functioneel[0] == 'J'))
        params.FunctionalCurrency = Aangifte().Strings[kSOmschrFunctioneel];

    // Appends to the caller's list and leaves earlier entries in place; a null list drops the
    // messages.
    auto passMessages = [&] {
        if (messages && !builder.Messages().empty())
            messages->insert(messages->end(), builder.Messages().begin(), builder.Messages().end());
    };
    bool ok = false;
    try {
        if (builder.Start(lines, params)) {
            winstData_.ActivateMaster();
            winstData_.CalcActivePackSaldos();
            builder.AddHolder(std::make_unique<TVDeclDJ>(), "", -1);
            if (winstData_.IsFiscaleEenheid()) {
                // Lives until the end of this block, so the master is active again before
                // FinishInstance runs.
                TMasterTerug terug(winstData_);
                winstData_.ActivateMaster();
                winstData_.CalcActivePackSaldos();
                builder.AddHolder(std::make_unique<TVHoldDJ>(), info.Finummer, 0);
                // Package 0 is the parent, added above, so the subsidiaries start at 1. A count of
                // 3 gives packages 1 and 2.
                for (int a = 1; a < winstData_.SlaveCount(); ++a) {
                    winstData_.ActivateSlave(a);
                    winstData_.CalcActivePackSaldos();
                    const TLWinstSlave* member = winstData_.GetActiveSlave();
                    // The return's own number is used only when there is no active member package;
                    // a package with a blank number does not fall back to it.
                    const std::string stored = member ? Trim(member->FiscNum) : Aangifte().Strings[kSFiscaalNummer];
                    const std::string finum = LeadingZeros(NormaliseerFiscaalNummer(stored), 9);
                    SetReportPeriod(params);
                    auto party = std::make_unique<TVSubsDJ>();
                    // The reference is taken before the move, since party is empty afterwards. It
                    // stays usable only while the builder keeps the object alive.
                    TTaxData& data = party->TaxData();
                    builder.AddHolder(std::move(party), finum, a);
                    if (member)
                        SetMemberDates(data, *member, params);
                }
            }
            ok = builder.FinishInstance();
            // InstanceText is replaced only on success; after a failed build it still holds its
            // earlier content.
            if (ok)
                InstanceText = JoinInstanceLines(lines);
        }
    } catch (...) {
        // The builder is destroyed when the exception leaves this method, so its messages must be
        // copied out before the rethrow.
        passMessages();
        throw;
    }
    passMessages();
    return ok;
}

} // namespace halvorin
