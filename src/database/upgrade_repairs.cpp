/*
 * Corrects existing rows in place during an upgrade, with SQL text put together here. The larger
 * repairs first read the rows they need through Lees, work out the new value in memory and then
 * write by key. Filling in assessment dates and marking document links are done inside a
 * THlvTransactie; the other repairs issue their statements one by one. A failure inside a repair
 * travels as an exception to that repair's own catch block, while WisselID has none and leaves its
 * exceptions to the caller.
 */
#include "database/upgrade_repairs.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/key_condition.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

std::string Nr(std::int64_t n) { return std::to_string(n); }

// The statement goes to LogSql before it runs, so that call has been made even when Query throws.
// The values in p are bound to the question marks in their order.
ado::QueryResult Lees(THlvDataModule& m, const std::string& sql, const std::vector<ado::Value>& p = {})
{
    m.LogSql(sql);
    return m.OpenVerbinding().Query(sql, p);
}

// NULL becomes 0, so a missing date and the stored zero date fail the same comparison with
// kEersteDatum and callers need no test of their own for NULL.
double Datum(const ado::Value& v) { return v.IsNull() ? 0 : v.AsDateTime(); }
// NULL becomes 0, which the repairs read as no reference: an assessment whose EkaID is NULL skips
// the lookup in HlvEKA just as one with EkaID 0 does.
std::int64_t Getal(const ado::Value& v) { return v.IsNull() ? 0 : v.AsInteger(); }

// 31-12-1899: a date from this day on is a real date; the day before (0) stands for none.
const double kEersteDatum = 1;

// Ends the progress reporting however the scope is left.
struct TVoortgang {
    TVoortgang(const std::string& tekst, int maximum) { InitVoortgang(tekst, maximum, false); }
    ~TVoortgang() { EindeVoortgang(); }
};

} // namespace

// Runs one UPDATE for each combination of table and column, so the total counts dates and not
// rows: a client whose DatumKlantTot and DatumKlantSinds both hold the zero date adds 2. Dates
// once set to NULL no longer match, so the repair can be repeated.
void RepareerDatumTijd(THlvDataModule& m)
{
    static const std::pair<const char*, std::vector<const char*>> kolommen[] = {
        {"HlvKlanten", {"DatumKlantTot", "DatumKlantSinds", "VolMachtOntvangen"}},
        {"HlvPersonen", {"GeboorteDatum", "DatumOverlijden"}},
        {"HlvUitSchatVelden",
         {"BeginBoekJaar", "EindeBoekJaar", "UitstelTot", "UitstelVerzonden", "SchattingVerzonden",
          "AangifteVerzonden", "DatumOntvangst", "AangiBijKlant", "TerugkopUit", "GegsOntvKlant", "TerugKopSchat",
          "BezwaarIn", "BeroepIn", "InCassatie", "VaVtVerzondenOpVol", "VaVtVerzondenOpNu"}},
        {"HlvEkaStatus", {"DatumBESANN"}},
        {"HlvEKA", {"Dagtekening", "DatumInvoer"}},
        {"HlvKantorenJaren", {"UitstelXMLDatum", "AanPostenXMLDatum", "IbSO_XMLDatum", "VpbSchat_XMLDatum"}},
        {"HlvCertificaten", {"ValidFrom", "ValidTo"}},
        {"HlvZvmDispMode", {"DatumMutatie"}},
        {"HlvVerzendInfo", {"DatumGemaakt", "DatumAkkoord", "DatumVerzonden", "DatumBevestigd"}},
        {"HlvOntvangstInfo", {"Datum"}},
        {"HlvBtwJaar", {"LaatsteBTWdatum", "LaatsteICPdatum"}},
        {"HlvTaken", {"PlanningsDatum"}},
        {"HlvOpvraag", {"GegKlantGevr", "GegKlantOntv", "DatumDeadline"}},
        {"HlvNotitie", {"DatumDeadline"}},
        {"HlvAantekening", {"DatumDeadline"}},
    };
    try {
        std::int64_t totaal = 0;
        // The zero date as the engine stores it, as a bound date value: a number 0.0 would match nothing in a
        // stored date on the file and is no date at all to the server.
        const ado::Value nul = ado::Value::DatumTijd(0.0);
        // Names of tables and columns cannot be bound as parameters, so they are joined into the
        // text from the fixed list above. A name added to that list must exist in the schema by
        // the time this repair runs.
        for (const auto& [tabel, velden] : kolommen)
            for (const char* kolom : velden)
                totaal += ExecSqlParams(std::string(" UPDATE ") + tabel + " SET " + kolom + " = NULL " + " WHERE " +
                                            kolom + " = ?",
                                        {nul});
        if (totaal > 0)
            m.UpdateLog.push_back(Nr(totaal) + " datums 30-12-1899 gerepareerd");
    } catch (const std::exception& e) {
        MeldDatabaseFout("RepareerDatumTijd", kBijwerkenNaarVersie, e.what());
    }
}

// Works in one table and one direction; an exchange between two clients takes two calls whose
// conditions exclude each other. Equality is tested before the zeros, so two IDs of 0 return
// quietly and do not raise.
void WisselID(THlvDataModule& m, std::int64_t oud, std::int64_t nieuw, const std::string& tabel,
              const std::string& conditie, std::int64_t& teller)
{
    if (oud == nieuw)
        return;
    if (oud == 0)
        throw std::runtime_error("WisselID: OldKlantID = 0");
    if (nieuw == 0)
        throw std::runtime_error("WisselID: NewKlantID = 0");
    // The condition is placed in the statement as SQL text and narrows the rows of the old client.
    // With oud 12, nieuw 34 and the condition BelastingSoort = 1, only rows of client 12 with that
    // code get KlantID 34.
    const std::string sql =
        " UPDATE " + tabel + " SET KlantID = " + Nr(nieuw) + SqlWhere(SqlAnd({SqlEqInt("KlantID", oud), conditie}));
    const std::int64_t rijen = ExecSqlAantal(sql);
    // A negative number means the statement failed. It must stay out of teller, which it would
    // lower, so it is only shown, together with the statement.
    if (rijen < 0)
        ErrorMessage("Fout in WisselID bij aanpassen " + tabel + "\r\n" + m.LaatsteFout + "\r\n" + sql, mtError,
                     mbOKAlleen, 0, false);
    else
        teller += rijen;
    ZetVoortgang(0);
}

// Pairs each company with each person that has the same fiscal number, both belonging to a client
// whose Flag is 1, and then moves rows between the two clients by their tax code. One company and
// two persons with the same number give two pairs.
void RepareerEKAenAanslagenklantID(THlvDataModule& m)
{
    try {
        // Empty numbers are left out on both sides before the sets are joined. Otherwise every
        // company with an empty number would match every person with one, and rows would move
        // between unrelated clients. Each side is itself a join, hence the parentheses.
        const std::string bedrijven =
            "(" + SqlJoin("HlvBedrijven", 0, "HlvKlanten BKLANT",
                          SqlAnd({"HlvBedrijven.KlantID = BKLANT.ID", " not (HlvBedrijven.FiNummer IS NULL)",
                                  " not (HlvBedrijven.FiNummer='')", "BKLANT.Flag = 1"})) +
            ")";
        const std::string personen =
            "(" + SqlJoin("HlvPersonen", 0, "HlvKlanten PKLANT",
                          SqlAnd({"HlvPersonen.KlantID = PKLANT.ID", " not (HlvPersonen.SoFiNummer IS NULL)",
                                  " not (HlvPersonen.SoFiNummer='')", "PKLANT.Flag = 1"})) +
            ")";
        const ado::QueryResult paren =
            Lees(m, " SELECT HlvPersonen.KlantID AS PersID, HlvBedrijven.KlantID AS BedrID  \r\n FROM " +
                        SqlJoin(bedrijven, 0, personen, "HlvPersonen.SoFiNummer = HlvBedrijven.FiNummer"));
        if (paren.rows.empty())
            return;
        std::vector<std::int64_t> bedrijf, persoon;
        for (const auto& rij : paren.rows) {
            persoon.push_back(Getal(rij[0]));
            bedrijf.push_back(Getal(rij[1]));
        }
        // Six calls of WisselID follow for each pair, so 3 pairs give a maximum of 18.
        InitVoortgang("Omzetten EKA's en aanslagen naar bedrijf of persoon", static_cast<int>(paren.rows.size()) * 6,
                      false);
        std::int64_t teller = 0;
        // The two lists share no code, and neither do 1 and the codes 2 to 5 used below. This must
        // stay so: a code in both lists would move from company to person in the first call and
        // straight back in the second.
        const std::string persoonsAanslag = "BelastingSoort IN (110,125,140,150,170,180,190)";
        const std::string bedrijfsAanslag = "BelastingSoort IN (200,210,300,310,400)";
        for (std::size_t i = 0; i < bedrijf.size(); ++i) {
            const std::int64_t b = bedrijf[i], p = persoon[i];
            WisselID(m, b, p, "HlvAanslagen", persoonsAanslag, teller);
            WisselID(m, p, b, "HlvAanslagen", bedrijfsAanslag, teller);
            WisselID(m, b, p, "HlvEKA", "BelastingSoort = 1", teller);
            WisselID(m, p, b, "HlvEKA", "BelastingSoort IN (2,3,4,5)", teller);
            WisselID(m, b, p, "HlvEkaStatus", "BelastingSoort = 1", teller);
            WisselID(m, p, b, "HlvEkaStatus", "BelastingSoort IN (2,3,4,5)", teller);
        }
        EindeVoortgang();
        if (teller > 0)
            m.UpdateLog.push_back(Nr(teller) + " EKA en/of Aanslagrecords aangepast.");
    } catch (const std::exception& e) {
        MeldDatabaseFout("RepareerEKAenAanslagenklantID", kBijwerkenNaarVersie, e.what());
    }
}

// Works in two passes: the first reads and collects pairs of ID and date, the second writes them.
// The date comes from the first source that has one, in this order: the linked HlvEKA record, the
// assessment itself, the latest matching row of HlvVerzendInfo, for some codes AangifteVerzonden,
// and at last 1 January of the year.
void RepareerDatumInAanslagen(THlvDataModule& m)
{
    try {
        // Counted from the zero date, 1-1-1900 is day 2, so the selection takes in NULL, the zero
        // date and the two days after it.
        const ado::QueryResult aanslagen =
            Lees(m, " SELECT ID, KlantID, Jaar, BelastingSoort, Datum, EkaID\r\n FROM HlvAanslagen" +
                        SqlWhere("(Datum <= ?) or (Datum IS NULL)"),
                 {ado::Value::DatumTijd(CodeerDatum(1900, 1, 1))});
        if (aanslagen.rows.empty())
            return;
        // Lives until the end of the try block, so its destructor also ends the second progress
        // report, which is started below with a bare InitVoortgang, and does so when an exception
        // cuts either loop short.
        TVoortgang voortgang("Ophalen aanslagrecords", static_cast<int>(aanslagen.rows.size()));
        std::vector<std::pair<std::int64_t, double>> lijst;
        for (const auto& rij : aanslagen.rows) {
            const std::int64_t id = Getal(rij[0]), klant = Getal(rij[1]), ekaID = Getal(rij[5]);
            const std::int32_t jaar = static_cast<std::int32_t>(Getal(rij[2]));
            const std::int32_t soort = static_cast<std::int32_t>(Getal(rij[3]));
            double datum = 0;
            if (ekaID != 0) {
                const ado::QueryResult eka =
                    Lees(m, " SELECT Dagtekening, DatumInvoer\r\n FROM HlvEKA" + SqlWhere(SqlSleutel("ID", ekaID)));
                // Dagtekening goes before DatumInvoer. With Dagtekening NULL and DatumInvoer on
                // day 41000 the result is 41000; with both NULL it stays 0 and the next source is
                // tried.
                if (!eka.rows.empty())
                    datum = Datum(eka.rows[0][0]) > kEersteDatum   ? Datum(eka.rows[0][0])
                            : Datum(eka.rows[0][1]) > kEersteDatum ? Datum(eka.rows[0][1])
                                                                   : 0;
            }
            if (datum == 0 && Datum(rij[4]) >= kEersteDatum)
                datum = Datum(rij[4]);
            if (datum == 0) {
                // Codes 110, 180 and 200 are searched under Periode 40 and codes 125, 190 and 210
                // under 99. Other codes get no condition on Periode, so rows of whatever period
                // count for them.
                const bool periode40 = soort == 110 || soort == 180 || soort == 200;
                const bool periode99 = soort == 125 || soort == 190 || soort == 210;
                std::int32_t middel = AangifteSoortNaarBelastingMiddel(soort);
                if (middel == 6)
                    middel = 1;
                std::vector<std::string> condities{SqlEqInt("KlantID", klant), SqlEqInt("Jaar", jaar),
                                                   "VerzendStatus = 170"};
                if (periode40 || periode99)
                    condities.push_back(SqlEqInt("Periode", periode40 ? 40 : 99));
                // When the code yields no BelastingMiddel the condition is left out, because a
                // search for 0 would look for rows filed under 0; the search then covers the
                // client's rows of that year whatever their BelastingMiddel.
                if (middel != 0)
                    condities.push_back(SqlEqInt("BelastingMiddel", middel));
                const double verzonden = MaxDatumTijd("HlvVerzendInfo", "DatumGemaakt", SqlAnd(condities));
                if (verzonden >= kEersteDatum)
                    datum = verzonden;
                if (datum == 0 && periode40) {
                    const double aangifte = MaxDatumTijd("HlvUitSchatVelden", "AangifteVerzonden",
                                                         SqlAnd({SqlEqInt("KlantID", klant), SqlEqInt("Jaar", jaar)}));
                    if (aangifte >= kEersteDatum)
                        datum = aangifte;
                }
                // The last resort, which keeps the date from staying 0: the year 2009 gives
                // 1-1-2009, while 1948, or the 0 that a NULL year becomes, gives 1-1-1950.
                if (datum == 0)
                    datum = CodeerDatum(jaar < 1950 ? 1950 : jaar, 1, 1);
            }
            // As the day: the date text of the list holds no time.
            lijst.emplace_back(id, static_cast<double>(static_cast<std::int64_t>(datum)));
            ZetVoortgang(0);
        }
        InitVoortgang("Bijwerken datum in aanslagrecords", static_cast<int>(lijst.size()), false);
        // Opened only after all reading is done, so that it spans the updates alone. A negative
        // result leads to GooiLaatsteFout, which leaves the loop and this scope by an exception.
        THlvTransactie transactie;
        for (const auto& [id, datum] : lijst) {
            if (id != 0 && ExecSqlParams(" UPDATE HlvAanslagen SET Datum = ?" + SqlWhere(SqlSleutel("ID", id)),
                                         {ado::Value::DatumTijd(datum)}) < 0)
                GooiLaatsteFout();
            ZetVoortgang(0);
        }
    } catch (const std::exception& e) {
        MeldDatabaseFout("THlvDataModule.RepareerDatumInAanslagen", kBijwerkenNaarVersie, e.what());
    }
}

// The result starts at -1 and becomes 0 only once the pairs have been read, so a caller can tell a
// failed query from a run without matches. The numbers found and marked may differ, since a pair
// of client and document can match no link or several.
std::int32_t UpdateVpBKlantendDocumentenKenmerk(THlvDataModule& m)
{
    std::int32_t resultaat = -1;
    try {
        const ado::QueryResult paren =
            Lees(m, " SELECT DocumentID, KlantID\r\n FROM HlvAangifte" +
                        SqlWhere(SqlAnd({"BelastingMiddel = 4", "Periode = 41"})));
        m.UpdateLog.push_back(Nr(static_cast<std::int64_t>(paren.rows.size())) +
                              " bij te werken VpB KlantenDocumentenrecords gevonden");
        resultaat = 0;
        THlvTransactie transactie;
        for (const auto& rij : paren.rows) {
            const std::int64_t rijen =
                ExecSqlParams(" UPDATE HlvKlantenDocumenten SET Kenmerk = 'X'" +
                                  SqlWhere(SqlAnd({SqlEqInt("KlantID", Getal(rij[1])), SqlEqInt("DocumentID", Getal(rij[0]))})),
                              {});
            if (rijen < 0)
                GooiLaatsteFout();
            resultaat += static_cast<std::int32_t>(rijen);
        }
    } catch (const std::exception& e) {
        MeldDatabaseFout("UpdateVpBKlantendDocumentenKenmerk", kBijwerkenNaarVersie, e.what());
    }
    m.UpdateLog.push_back(Nr(resultaat) + " VpB KlantenDocumentenrecords bijgewerkt.");
    return resultaat;
}

// Takes back the current task of one return if its code is 700 and leaves other returns alone. The
// order matters: the old status line is switched off and its tasks are released by the ID kept in
// huidig, and only then is the latest line looked up and stored in the record.
void DoeRepareerTaakIsVoorlopigeAanslag(THlvDataModule& m, std::int32_t aangifteID)
{
    try {
        THlvAangifteInfoRec rec;
        if (!GetAangifteInfo(aangifteID, rec) || rec.HuidigeTaakCode != 700)
            return;
        const std::int32_t huidig = rec.HuidigeStatusID;
        ExecSqlParams(" UPDATE HlvStatusRegel SET Flag = 0" +
                          SqlWhere(SqlAnd({SqlSleutel("ID", huidig), "TaakCode = 700"})),
                      {});
        ExecSqlParams(" UPDATE HlvTaken SET StatusID = NULL" +
                          SqlWhere(SqlAnd({SqlEqInt("AangifteID", aangifteID), "TaakCode = 700",
                                           SqlSleutel("StatusID", huidig)})),
                      {});
        rec.HuidigeStatusID = GetLaatsteStatusregelID(aangifteID);
        const ado::QueryResult regel = Lees(m, " SELECT TaakCode, Flag\r\n FROM HlvStatusRegel" +
                                                   SqlWhere(SqlSleutel("ID", rec.HuidigeStatusID)));
        // The task code comes from the line found, provided it exists and its Flag is not 0. A
        // line with TaakCode 300 and Flag 1 gives 300; no line, or one that is switched off, gives
        // 100.
        rec.HuidigeTaakCode = !regel.rows.empty() && Getal(regel.rows[0][1]) != 0
                                  ? static_cast<std::int32_t>(Getal(regel.rows[0][0]))
                                  : 100;
        BergAangifteInfo(rec);
    } catch (const std::exception& e) {
        MeldDatabaseFout("DoeRepareerTaakIsVoorlopigeAanslag", kBijwerkenNaarVersie, e.what());
    }
}

// The dates are cleared before the returns are selected, because the selection asks for
// AangifteVerzonden IS NULL: a return whose date has just been cleared is thereby corrected in the
// same run.
void RepareerTaakIsVoorlopigeAanslag(THlvDataModule& m)
{
    if (!IsDbBeheerder(m))
        return;
    try {
        std::string verslag;
        const std::int64_t datums = ExecSqlParams(
            " UPDATE HlvUitSchatVelden SET AangifteVerzonden = NULL " +
                SqlWhere(SqlAnd({"Jaar >= 2011 ", "AangifteVerzonden < ?", "AangifteMedium <> 'p'",
                                 "AangifteMedium <> 'q'", "AangifteMedium <> 'z'"})),
            {ado::Value::DatumTijd(CodeerDatum(2012, 1, 1))});
        if (datums > 0)
            verslag = Nr(datums) + " datums aangepast";
        const ado::QueryResult aangiften =
            Lees(m, " SELECT HlvAangifte.ID\r\n FROM " +
                        SqlJoin("HlvAangifte", 0, "HlvUitSchatVelden",
                                "HlvAangifte.KlantID = HlvUitSchatVelden.KlantID AND HlvAangifte.Jaar = "
                                "HlvUitSchatVelden.Jaar") +
                        SqlWhere(SqlAnd({"HlvAangifte.Jaar = 2011", "HlvAangifte.BelastingMiddel IN (1,4)",
                                         "HlvAangifte.Periode IN (40,41)", "HlvAangifte.HuidigeTaakCode = 700",
                                         "HlvUitSchatVelden.AangifteVerzonden IS NULL "})));
        if (!aangiften.rows.empty()) {
            TVoortgang voortgang("Reparatie ivm voorlopige aanslag..", static_cast<int>(aangiften.rows.size()));
            verslag += "\r\n" + Nr(static_cast<std::int64_t>(aangiften.rows.size())) + " aangifterecords aangepast";
            // The called routine catches its own exceptions, so a return that fails is reported
            // and the loop goes on with the next one.
            for (const auto& rij : aangiften.rows) {
                DoeRepareerTaakIsVoorlopigeAanslag(m, static_cast<std::int32_t>(Getal(rij[0])));
                ZetVoortgang(0);
            }
        }
        if (!verslag.empty())
            MessageDialog("Uitgevoerde reparaties: \r\n" + verslag, mtInformation, mbOKAlleen, 0);
    } catch (const std::exception& e) {
        MeldDatabaseFout("RepareerTaakIsVoorlopigeAanslag", kBijwerkenNaarVersie, e.what());
    }
}

} // namespace halvorin
