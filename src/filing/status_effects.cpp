/*
 * Carries the outcome of a sending into the records it concerns: the client-year row, the
 * office-year rows, the orders of assessment copies and the authorisation state. A handler takes
 * the sending record, picks columns or a new state by its status and writes them, and may change
 * the sending record too. Several use its field BijwerkenNodig to tell the caller that an update
 * still has to be done. Missing keys raise an exception, while some failed writes only add a line
 * to the shared list of StatusFoutLijst, so a caller must watch both.
 */
#include "filing/status_effects.h"
#include "foundation/service_slots.h"

#include "database/client_year_record.h"
#include "database/last_error.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "filing/program_codes.h"
#include "filing/send_file_store.h"
#include "filing/status_processing.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/ini_file.h"
#include "returnmodel/code_tables.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

void FoutRegel(const std::string& regel)
{
    StatusFoutLijst().push_back(regel);
}

double Vandaag()
{
    return std::floor(VerzendNu());
}

HLV_INGANG(TBeheerderVraag, BeheerderVraag);

bool IsBeheerder()
{
    // An installed question replaces the database's own check, it does not add to it. The first
    // call fetches the stored function, the second pair of brackets runs it.
    return BeheerderVraag() ? BeheerderVraag()() : IsDbBeheerder(HuidigeModule());
}

// The reply codes of the SBA messages that the processing tells apart.
const std::int32_t kMMS210 = SbaBerichtCode("MMS210");
const std::int32_t kMMS220 = SbaBerichtCode("MMS220");
const std::int32_t kMMS230 = SbaBerichtCode("MMS230");
const std::int32_t kMMS240 = SbaBerichtCode("MMS240");
const std::int32_t kBLS260 = SbaBerichtCode("BLS260");
const std::int32_t kAMS210 = SbaBerichtCode("AMS210");
const std::int32_t kAMS220 = SbaBerichtCode("AMS220");

} // namespace

// ---- Client-year record ----

void UpdateUitschatveldenRec(TVerzendInfo& v, const std::string& msgIdKolom, const std::string& statusKolom,
                             const std::string& verzondenKolom)
{
    if (v.BerichtGUID.empty())
        return;
    // Cleared first, so that the early returns for a missing row or a newer stored date mean that
    // nothing is left to do.
    v.BijwerkenNodig = false;
    std::int32_t klant = v.KlantID;
    if (klant == 0)
        klant = ZoekKlantIDOpFiNummer(v.FiNummer, v.BelastingMiddel, false);
    // Without client or year the row cannot be told apart from those of other clients and years.
    if (klant == 0)
        throw std::runtime_error("UpdateUitschatveldenRec: geen klant met fiscaal nummer " + v.FiNummer);
    v.KlantID = klant;
    const int programmaJaar = ProgrammaJaar(v.WelkProgramma);
    // The row's year is one less than the programme year: 2021 gives 2020. Below 2 it would come
    // out as 0 or lower.
    if (programmaJaar < 2)
        throw std::runtime_error("UpdateUitschatveldenRec: geen jaar bij programma " +
                                 ProgrammaNaam(v.WelkProgramma));
    const std::int32_t jaar = programmaJaar - 1;

    THlvAdoQuery q(0);
    if (!SelectUitSchatVelden(q, klant, kUitSchatVelden, jaar))
        return;
    const double opgeslagen = GetDatumTijd(q, verzondenKolom);
    // A stored date at or after that of this sending wins, so an older message cannot overwrite a
    // newer one. An empty stored date (0) never blocks.
    if (opgeslagen != 0 && opgeslagen >= v.DatumVerzonden)
        return;
    // From here the flag stays true unless the save succeeds: a locked row and a failed save both
    // leave it set.
    v.BijwerkenNodig = true;
    // Another user has the client's year open: the next run tries again.
    if (GetIntVeld(q, "LockGebruikerID") != 0)
        return;
    try {
        OpenVoorBerg(false, q, kUitSchatVelden);
        WijzigVeldTekst(q, msgIdKolom, v.BerichtGUID);
        // 170 stores status 1 with the date, 180, 190 and 220 store 3 and leave the date as it
        // was; with another status only the message id is written.
        if (v.VerzendStatus == 170) {
            if (v.DatumVerzonden == 0)
                v.DatumVerzonden = v.DatumBevestigd;
            WijzigVeldInt(q, statusKolom, 1);
            WijzigVeldDatumTijd(q, verzondenKolom, v.DatumVerzonden);
        } else if (v.VerzendStatus == 180 || v.VerzendStatus == 190 || v.VerzendStatus == 220) {
            WijzigVeldInt(q, statusKolom, 3);
        }
        double mutatie = 0;
        PostAlsGewijzigd(q, mutatie);
        v.BijwerkenNodig = false;
    } catch (const std::exception& e) {
        try {
            // Drops the half-made edit. A failure of Cancel itself is swallowed, so that the line
            // below still reports the first error.
            q.Cancel();
        } catch (const std::exception&) {
        }
        FoutRegel("UpdateUitschatveldenRec(" + v.BerichtGUID + "): " + e.what());
    }
}

void VerwerkSchatting(TVerzendInfo& v)
{
    UpdateUitschatveldenRec(v, "SchattingMsgId", "SchattingStatus", "SchattingVerzonden");
}

void VerwerkVaVtNu(TVerzendInfo& v)
{
    // Set before both calls, which take the same record. A failed save is only listed and the
    // workflow step follows, but a missing client or year raises and skips it.
    v.Periode = 99;
    UpdateUitschatveldenRec(v, "VaVtMsgIdNu", "VaVtStatusNu", "VaVtVerzondenOpNu");
    ZetWorkflowStatusVA(v);
}

void VerwerkVaVtVol(TVerzendInfo& v)
{
    v.Periode = 99;
    UpdateUitschatveldenRec(v, "VaVtMsgIdVol", "VaVtStatusVol", "VaVtVerzondenOpVol");
    ZetWorkflowStatusVA(v);
}

// Sub-numbers four apart share a column: 2 and 6 both give HuurToeslagSitu, and ToeslagLetter
// keeps them apart by the letter. Empty means no column.
std::string ToeslagKolom(std::int32_t subNummer)
{
    switch (subNummer) {
    case 1:
    case 5:
        return "ZorgToeslagSitu";
    case 2:
    case 6:
        return "HuurToeslagSitu";
    case 3:
    case 7:
        return "KindOpvangSitu";
    case 4:
    case 8:
        return "KindBudgetSitu";
    default:
        return {};
    }
}

// True with an empty letter empties the column, false leaves it alone. For status 160 sub-number 3
// gives a and 7 gives s; for 170 they give l and n.
bool ToeslagLetter(std::int32_t subNummer, std::int32_t status, std::string& letter)
{
    const bool tweede = subNummer >= 5;
    switch (status) {
    case 160:
        letter = tweede ? "s" : "a";
        return true;
    case 170:
        letter = tweede ? "n" : "l";
        return true;
    case 180:
    case 190:
    case 220:
        letter.clear();
        return true;
    default:
        return false;
    }
}

void ZetToeslagSituatie(TVerzendInfo& v)
{
    const std::string kolom = ToeslagKolom(v.SubNummer);
    std::string letter;
    if (kolom.empty() || !ToeslagLetter(v.SubNummer, v.VerzendStatus, letter))
        return;
    ZetUitschatVeld(v.KlantID, v.Jaar, kolom, letter);
}

void ZetUitschatVeld(std::int32_t klantID, std::int32_t jaar, const std::string& kolom,
                     const std::string& waarde)
{
    // A column name cannot be a bound value and goes into the SQL text, so only these four are
    // accepted, and the text used is the literal from this list.
    static const char* const kToegestaan[] = {"ZorgToeslagSitu", "HuurToeslagSitu", "KindOpvangSitu",
                                              "KindBudgetSitu"};
    const char* gekozen = nullptr;
    for (const char* k : kToegestaan)
        if (kolom == k)
            gekozen = k;
    if (!gekozen)
        throw std::invalid_argument("ZetUitschatVeld: kolom " + kolom + " niet toegestaan");
    if (klantID == 0)
        throw std::runtime_error("ZetUitschatVeld: KlantID = 0");
    if (jaar == 0)
        throw std::runtime_error("ZetUitschatVeld: Jaar = 0");
    if (ExecSqlParams(" UPDATE HlvUitSchatVelden SET " + std::string(gekozen) + " = ?" +
                          SqlWhere(SqlAnd({"KlantID = ?", "Jaar = ?"})),
                      {ado::Value(waarde.substr(0, 1)), ado::Value(klantID), ado::Value(jaar)}) < 0)
        GooiLaatsteFout();
}

// ---- Office-year record ----

std::int32_t KantoorBijNummer(const std::string& nummer)
{
    std::size_t begin = 0;
    while (begin < nummer.size() && nummer[begin] == '0')
        ++begin;
    std::size_t eind = begin;
    while (eind < nummer.size() && nummer[eind] >= '0' && nummer[eind] <= '9')
        ++eind;
    // Leading zeros are gone and the digits stop at the first other character: 00123456Awp gives
    // 123456, six digits, so a search by BECON number; 012345678 gives eight digits and the other
    // search. Other lengths give 0.
    const std::string cijfers = nummer.substr(begin, eind - begin);
    std::string naam;
    if (cijfers.size() == 6)
        return ZoekKantoorOpBECONnr(cijfers, naam);
    if (cijfers.size() >= 7 && cijfers.size() <= 9)
        return ZoekKantoorOpBSNofFiConsulent(cijfers, naam);
    return 0;
}

void BijwerkenKantoorJaar(const std::string& nummerKolom, const std::string& datumKolom, TVerzendInfo& v)
{
    if (v.VerzendStatus != 170 && v.VerzendStatus != 180 && v.VerzendStatus != 220)
        return;
    v.BijwerkenNodig = false;
    const std::int32_t kantoor = KantoorBijNummer(v.FiNummer);
    // Without office or year the update would reach other offices' or years' rows.
    if (kantoor == 0)
        throw std::runtime_error("BijwerkenKantoorJaar: geen kantoor met nummer " + v.FiNummer);
    if (v.Jaar == 0)
        throw std::runtime_error("BijwerkenKantoorJaar: Jaar = 0");
    const std::string nk = GecontroleerdeKolom("HlvKantorenJaren", nummerKolom);
    const std::string dk = GecontroleerdeKolom("HlvKantorenJaren", datumKolom);
    std::vector<std::int64_t> rijen;
    {
        THlvAdoQuery q(" SELECT ID, " + nk + "\r\n FROM HlvKantorenJaren" +
                           SqlWhere(SqlAnd({"Jaar = ?", "KantoorID = ?"})),
                       4, {ado::Value(v.Jaar), ado::Value(kantoor)});
        // Rows with a higher run number are skipped, so a late answer for run 5 cannot undo run 7;
        // a row that already has 5 is written again.
        for (; !q.Eof(); q.Next())
            if (GetIntVeld(q, nummerKolom) <= v.Runnummer)
                rijen.push_back(q.AsInteger("ID"));
    }
    // A rejection empties the date, but the run number is still written.
    const ado::Value datum =
        v.VerzendStatus == 170 ? ado::Value::DatumTijd(v.DatumVerzonden) : ado::Value::Null();
    for (const std::int64_t id : rijen) {
        if (ExecSqlParams(" UPDATE HlvKantorenJaren SET " + nk + " = ?, " + dk + " = ?" + SqlWhere("ID = ?"),
                          {ado::Value(v.Runnummer), datum, ado::Value(id)}) < 0) {
            v.BijwerkenNodig = true;
            GooiLaatsteFout();
        }
    }
}

void VerwerkUitstel(TVerzendInfo& v)
{
    // The text is sought anywhere in the number and with these capitals. KantoorBijNummer stops at
    // letters behind the digits, so the office is still found.
    if (v.FiNummer.find("Awp") != std::string::npos)
        BijwerkenKantoorJaar("AanPostenXMLVolgNr", "AanPostenXMLDatum", v);
    else
        BijwerkenKantoorJaar("UitstelXMLVolgNr", "UitstelXMLDatum", v);
}

void VerwerkAanwPs(TVerzendInfo& v)
{
    BijwerkenKantoorJaar("AanPostenXMLVolgNr", "AanPostenXMLDatum", v);
}

// ---- Orders of assessment copies ----

void VerwerkEKAstatus(TVerzendInfo& v)
{
    THlvDataModule& m = HuidigeModule();
    // The table belongs to the sibling programs; its change date is written where the table has one.
    bool metDatum = true;
    try {
        GecontroleerdeKolom("HlvEkaStatus", "DatumMutatie");
    } catch (const std::exception&) {
        metDatum = false;
    }
    // The values must stay in the order of the question marks: status, the date if there is one,
    // the message id last.
    std::vector<ado::Value> p = {ado::Value(3)};
    std::string set = "ProcesStatus = ?";
    if (metDatum) {
        set += ", DatumMutatie = ?";
        p.push_back(v.DatumBevestigd != 0 ? ado::Value::DatumTijd(v.DatumBevestigd) : ado::Value::Null());
    }
    p.push_back(ado::Value(v.BerichtGUID));
    if (ExecSqlParams(" UPDATE HlvEkaStatus SET " + set + SqlWhere("BerichtGUID = ?"), p) < 0) {
        v.BijwerkenNodig = true;
        FoutRegel("VerwerkEKAstatus (" + v.BerichtGUID + "):" + m.LaatsteFout);
        return;
    }
    v.BijwerkenNodig = false;
}

// ---- Authorisation state ----

std::int32_t SbaBerichtCode(const std::string& code)
{
    struct Basis {
        const char* letters;
        std::int32_t basis;
    };
    // The whole group of letters has to match, so VALBLD3 gives 500003 and VAL3 gives 150003.
    static const Basis kBases[] = {
        {"ALS", 100000},    {"MAS", 110000}, {"BLS", 120000}, {"MMS", 130000}, {"AMS", 140000},
        {"VAL", 150000},    {"MVS", 160000}, {"MRS", 170000}, {"OHS", 180000}, {"WLS", 190000},
        {"ARS", 200000},    {"BMS", 210000}, {"VAS", 220000}, {"CNV", 230000}, {"AFS", 240000},
        {"STS", 250000},    {"AUS", 260000}, {"STU", 270000}, {"VOS", 290000}, {"MCS", 300000},
        {"VALBLD", 500000},
    };
    std::string letters;
    std::int64_t getal = 0;
    int cijfers = 0;
    for (const char c : code) {
        // Letters and digits are gathered apart, without regard to case, and other characters are
        // skipped: mms-210 becomes MMS and 210, so 130210.
        const char h = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (h >= 'A' && h <= 'Z')
            letters += h;
        else if (h >= '0' && h <= '9' && cijfers < 9) {
            // At most nine digits count, which keeps base plus number within 32 bits.
            getal = getal * 10 + (h - '0');
            ++cijfers;
        }
    }
    std::int32_t basis = 0;
    for (const Basis& b : kBases)
        if (letters == b.letters)
            basis = b.basis;
    return basis + static_cast<std::int32_t>(getal);
}

std::string GetSBAdienst(std::int32_t jaar, std::int32_t middel)
{
    const std::string j = std::to_string(jaar);
    switch (middel) {
    case 1:
    case 6:
        return "SBA_IH_" + j;
    case 3:
    case 5:
        return "SBA_OB_" + j;
    case 4:
        return "SBA_VpB_" + j;
    case 7:
        return "SBA_TSG_" + j;
    case 8:
        return "VIA_" + j;
    case 13:
        // The year is part of the name up to 2020: Beconuitstel_2020, but plain Beconuitstel for
        // 2021.
        return jaar <= 2020 ? "Beconuitstel_" + j : "Beconuitstel";
    default:
        throw std::runtime_error("GetSBAdienst: Belastingmiddel " + BelastingMiddelNaam(middel) +
                                 " niet ondersteund");
    }
}

std::string SbaBelastingNummer(const std::string& fiNummer)
{
    return FiscaalNummerNegenCijfers(fiNummer.substr(0, 9));
}

TBeheerderVraag InstalleerSbaBeheerderVraag(TBeheerderVraag vraag)
{
    TBeheerderVraag vorige = std::move(BeheerderVraag());
    BeheerderVraag() = std::move(vraag);
    return vorige;
}

// Looks for the record by client, year, kind and sub-number, then by tax number and service, and
// makes and stores a new one if neither settles it.
void OpenSBAstatus(std::int32_t klantID, std::int32_t jaar, std::int32_t middel, THlvSBAstatusRec& rec,
                   std::int32_t subNummer)
{
    if (klantID == 0)
        throw std::runtime_error("OpenSBAstatus: KlantID = 0");
    if (jaar <= 2010)
        throw std::runtime_error("OpenSBAstatus: Jaar < 2011");
    const bool metSub = middel == 2 || middel == 3 || middel == 5;
    // Kinds 2, 3 and 5 need a sub-number and the others must have none. The test comes before the
    // kinds are merged, so 9 is accepted only without one although it is handled as 3 from there
    // on.
    if (metSub != (subNummer != 0))
        throw std::runtime_error("OpenSBAstatus: Foutief subnummer");
    if (middel == 5 || middel == 9)
        middel = 3;
    else if (middel == 6)
        middel = 1;
    if (GetSBAstatus(klantID, jaar, middel, subNummer, rec))
        return;
    rec = THlvSBAstatusRec{};
    rec.BelastingNummer = SbaBelastingNummer(ZoekFiNummer(klantID, middel));
    rec.SBA_dienst = GetSBAdienst(jaar, middel);
    THlvSBAstatusRec ander;
    if (!rec.BelastingNummer.empty() && GetSBAstatus(rec.BelastingNummer, rec.SBA_dienst, ander)) {
        // The tax number's record belongs to another client: only an administrator may move it.
        if (!IsBeheerder()) {
            // The caller then gets the other client's record, with that client's id, and nothing
            // is written.
            rec = ander;
            return;
        }
        // The old row has to go before the new one with the same number and service is stored; if
        // that fails, nothing is stored.
        if (ExecSqlParams(" DELETE \r\n FROM HlvSBAstatus" +
                              SqlWhere(SqlAnd({"BelastingNummer = ?", "SBA_dienst = ?"})),
                          {ado::Value(rec.BelastingNummer), ado::Value(rec.SBA_dienst)}) < 0)
            return;
    }
    rec.KlantID = klantID;
    rec.Jaar = jaar;
    rec.BelastingMiddel = middel;
    rec.SubNummer = subNummer;
    rec.HandelsRegisterNummer = GetHandelsRegisterNummerVanKlant(klantID);
    bergSBAstatus(rec);
}

void VerwerkSBAstatus(TVerzendInfo& v)
{
    THlvSBAstatusRec rec;
    OpenSBAstatus(v.KlantID, v.Jaar, v.BelastingMiddel, rec, v.SubNummer);
    // A record without message id, such as a new one, takes this sending's, so the comparison
    // below accepts it.
    if (rec.BerichtGUID.empty())
        rec.BerichtGUID = v.BerichtGUID;
    // A reply to another message is ignored, so a late one cannot change the state of the current
    // request.
    if (rec.MuMaActie == 4 || !GelijkZonderHoofdletters(rec.BerichtGUID, v.BerichtGUID))
        return;
    const double vandaag = Vandaag();
    switch (v.VerzendStatus) {
    case 160:
        rec.MuMaStatus = 40;
        rec.Foutmelding = v.Toelichting;
        // MuMaActie is left standing here, because status 170 later needs it to choose the new
        // state.
        rec.MachtigingOpvragenOp = 0;
        break;
    case 170:
        switch (rec.MuMaActie) {
        case 1:
            rec.MachtigingsToestand = 95;
            rec.Foutmelding = "Machtiging aangevraagd";
            // On day 45000 this gives 45020; the other two actions ask for retrieval the same day.
            rec.MachtigingOpvragenOp = vandaag + 20;
            break;
        case 2:
            rec.MachtigingsToestand = 130;
            rec.Foutmelding = "Machtiging afbesteld";
            rec.MachtigingOpvragenOp = vandaag;
            break;
        case 3:
            rec.MachtigingsToestand = 120;
            rec.Foutmelding = "Machtiging geactiveerd";
            rec.MachtigingOpvragenOp = vandaag;
            break;
        default:
            break;
        }
        rec.MuMaActie = 0;
        rec.MuMaStatus = 50;
        rec.MuMaDatum = v.DatumVerzonden;
        break;
    case 180:
    case 190:
    case 200: {
        rec.MuMaActie = 0;
        const std::int32_t c = v.FoutCode;
        // Turns the refusal into an acceptance in the sending itself, so the caller sees 170
        // without an error code.
        const auto Geaccepteerd = [&v](const char* tekst) {
            v.VerzendStatus = 170;
            v.FoutCode = 0;
            v.Toelichting = tekst;
        };
        if (c == kMMS210 || c == kAMS210) {
            rec.MuMaStatus = 50;
            rec.MachtigingOpvragenOp = vandaag;
            rec.Foutmelding = "Machtiging is (al) aangevraagd";
            // A state of 100 or 120 is kept; any other, such as 0 or 130, becomes 95.
            if (rec.MachtigingsToestand != 100 && rec.MachtigingsToestand != 120)
                rec.MachtigingsToestand = 95;
            Geaccepteerd("Machtiging is (al) aangevraagd");
        } else if (c == kMMS220) {
            rec.MuMaStatus = 50;
            rec.MachtigingsToestand = 130;
            rec.MachtigingOpvragenOp = vandaag;
            rec.Foutmelding = "Machtiging is (al) afbesteld";
            Geaccepteerd("Machtiging is (al) afbesteld");
        } else if (c == kMMS240 || c == kAMS220) {
            rec.MuMaDatum = v.DatumVerzonden;
            rec.MuMaStatus = 60;
            rec.MachtigingsToestand = 0;
            rec.MachtigingOpvragenOp = 0;
            rec.Foutmelding = v.Toelichting;
        } else if (c == kMMS230) {
            rec.MuMaDatum = v.DatumVerzonden;
            rec.MuMaStatus = 70;
            // The state is left as it was and retrieval is set for today, unlike for kMMS240 and
            // kBLS260, which clear both.
            rec.MachtigingOpvragenOp = vandaag;
            rec.Foutmelding = "Machtiging is aangevraagd door een andere intermediair";
        } else if (c == kBLS260) {
            rec.MuMaDatum = v.DatumVerzonden;
            rec.MuMaStatus = 80;
            rec.MachtigingsToestand = 0;
            rec.MachtigingOpvragenOp = 0;
            rec.Foutmelding = v.Toelichting;
        } else {
            rec.MuMaDatum = v.DatumVerzonden;
            rec.MuMaStatus = 90;
            // A state of 95 gives no retrieval date, 100 or 120 gives today.
            rec.MachtigingOpvragenOp = rec.MachtigingsToestand < 100 ? 0 : vandaag;
            rec.Foutmelding = v.Toelichting;
        }
        break;
    }
    default:
        // Leaves without saving, so a message id taken over above is dropped as well.
        return;
    }
    bergSBAstatus(rec);
}

} // namespace halvorin
