#include "database/sql_builder.h"

#include "database/data_module.h"
#include "foundation/accents.h"
#include "foundation/date_routines.h"

#include <stdexcept>

namespace halvorin {

namespace {

const std::string kCrLf = "\r\n";

} // namespace

int HuidigProviderType()
{
    if (THlvDataModule* m = GetHlvDataModule())
        return m->ConStrInfo().ProviderType;
    return 0;
}

SqlDialect HuidigDialect()
{
    return DialectVanProvider(HuidigProviderType());
}

std::string SqlTypeAutoNummer = TypeWoordenVan(SqlDialect::Jet).autoNummer;
std::string SqlTypeInteger = TypeWoordenVan(SqlDialect::Jet).integer;
std::string SqlTypeChar = TypeWoordenVan(SqlDialect::Jet).character;
std::string SqlTypeVarChar = TypeWoordenVan(SqlDialect::Jet).varChar;
std::string SqlTypeBoolean = TypeWoordenVan(SqlDialect::Jet).boolean;
std::string SqlTypeBlob = TypeWoordenVan(SqlDialect::Jet).blob;
std::string SqlTypeValuta = TypeWoordenVan(SqlDialect::Jet).valuta;
std::string SqlTypeDatumTijd = TypeWoordenVan(SqlDialect::Jet).datumTijd;

void ZetSqlTypen(int providerType)
{
    if (providerType != 0 && providerType != 1)
        return;
    const SqlTypeWoorden w = TypeWoordenVan(DialectVanProvider(providerType));
    SqlTypeAutoNummer = w.autoNummer;
    SqlTypeInteger = w.integer;
    SqlTypeChar = w.character;
    SqlTypeVarChar = w.varChar;
    SqlTypeBoolean = w.boolean;
    SqlTypeBlob = w.blob;
    SqlTypeValuta = w.valuta;
    SqlTypeDatumTijd = w.datumTijd;
}

const char* const SqlJoinWoorden[4] = {" INNER JOIN ", " LEFT OUTER JOIN ", " RIGHT OUTER JOIN ",
                                       " FULL OUTER JOIN "};

std::string SqlWhere(std::string_view conditie)
{
    return conditie.empty() ? std::string() : kCrLf + " WHERE " + std::string(conditie);
}

std::string SqlOrderBy(std::string_view kolommen)
{
    return kolommen.empty() ? std::string() : kCrLf + " ORDER BY " + std::string(kolommen);
}

std::string SqlFieldList(std::string_view tabel, const std::vector<std::string>& kolommen)
{
    std::string out;
    for (std::size_t i = 0; i < kolommen.size(); ++i)
        out += (i ? ", " : "") + std::string(tabel) + "." + kolommen[i];
    return out;
}

std::string SqlFieldList2(std::string_view tabel1, const std::vector<std::string>& kolommen1,
                          std::string_view tabel2, const std::vector<std::string>& kolommen2)
{
    std::string out = SqlFieldList(tabel1, kolommen1);
    if (!out.empty())
        out += ", ";
    return out + SqlFieldList(tabel2, kolommen2);
}

std::string SqlFieldList3(std::string_view tabel1, const std::vector<std::string>& kolommen1,
                          std::string_view tabel2, const std::vector<std::string>& kolommen2,
                          std::string_view tabel3, const std::vector<std::string>& kolommen3)
{
    std::string out = SqlFieldList(tabel1, kolommen1);
    if (!out.empty())
        out += ", ";
    return out + SqlFieldList2(tabel2, kolommen2, tabel3, kolommen3);
}

std::string SqlJoin(std::string_view links, int soort, std::string_view rechts, std::string_view conditie)
{
    if (soort < 0 || soort > 3)
        throw std::out_of_range("SqlJoin: onbekende soort join " + std::to_string(soort));
    return " (" + std::string(links) + SqlJoinWoorden[soort] + std::string(rechts) + " ON " +
           std::string(conditie) + ") " + kCrLf;
}

std::string SqlCompareInt(std::string_view f, std::string_view teken, std::int64_t n)
{
    if (n == 0)
        return {};
    return "(" + std::string(f) + " " + std::string(teken) + " " + std::to_string(n) + ")";
}

std::string SqlEqInt(std::string_view f, std::int64_t n)
{
    return SqlCompareInt(f, "=", n);
}

std::string SqlNeInt(std::string_view f, std::int64_t n)
{
    return SqlCompareInt(f, "<>", n);
}

std::string SqlQuotes(std::string_view tekst)
{
    return LiteralBinnenkant(HuidigDialect(), tekst);
}

std::string SqlCompareStr(std::string_view f, std::string_view teken, std::string_view waarde, bool quote)
{
    if (waarde.empty())
        return {};
    if (quote)
        return "(" + std::string(f) + " " + std::string(teken) + " '" + SqlQuotes(waarde) + "')";
    return "(" + std::string(f) + " " + std::string(teken) + " " + std::string(waarde) + ")";
}

std::string SqlEqStr(std::string_view f, std::string_view waarde, bool quote)
{
    return SqlCompareStr(f, "=", waarde, quote);
}

std::string SqlNeStr(std::string_view f, std::string_view waarde, bool quote)
{
    return SqlCompareStr(f, "<>", waarde, quote);
}

std::string SqlEqBool(std::string_view f, bool waarde)
{
    if (HuidigDialect() == SqlDialect::Jet)
        return SqlEqStr(f, waarde ? "TRUE" : "FALSE", false);
    if (waarde)
        return SqlEqInt(f, 1);
    return "(" + std::string(f) + " = 0)";
}

namespace {

// The LIKE pattern of a value: a percent sign, underscore or backslash of the value is escaped, so that it
// matches only itself; up to two characters match at the start, three or more anywhere.
std::string LikePatroon(std::string_view waarde, bool& escape)
{
    std::string patroon = waarde.size() <= 2 ? "" : "%";
    escape = false;
    for (char c : waarde) {
        if (c == '%' || c == '_' || c == '\\') {
            patroon += '\\';
            escape = true;
        }
        patroon += c;
    }
    return patroon + "%";
}

} // namespace

std::string SqlLike(std::string_view f, std::string_view waarde)
{
    if (waarde.empty())
        return {};
    const SqlDialect d = HuidigDialect();
    bool escape = false;
    const std::string patroon = LikePatroon(waarde, escape);
    return "(" + std::string(f) + LikeWoord(d) + "'" + LiteralBinnenkant(d, patroon) + "'" +
           (escape ? " ESCAPE '\\'" : "") + ")";
}

std::string SqlLikeParam(std::string_view f, std::string_view waarde, std::vector<ado::Value>& parameters)
{
    if (waarde.empty())
        return {};
    bool escape = false;
    parameters.emplace_back(LikePatroon(waarde, escape));
    const std::string esc = escape ? " ESCAPE '\\'" : "";
    const SqlDialect d = HuidigDialect();
    if (d == SqlDialect::Jet)
        return "(" + std::string(f) + LikeWoord(d) + "?" + esc + ")";
    // What ILIKE does on a UTF-8 server (both sides lowered, then LIKE), but the bound pattern is lowered
    // once instead of at every row.
    return "(" + TekstZonderHoofdletters(d, f) + " LIKE LOWER(?)" + esc + ")";
}

std::string SqlZoekParam(std::string_view f, std::string_view waarde, std::vector<ado::Value>& parameters)
{
    if (waarde.empty())
        return {};
    bool escape = false;
    parameters.emplace_back(LikePatroon(ZoekVorm(waarde), escape));
    return "(" + TekstGevouwen(HuidigDialect(), f) + " LIKE ?" + (escape ? " ESCAPE '\\'" : "") + ")";
}

std::string SqlEqStrParam(std::string_view f, std::string_view waarde, std::vector<ado::Value>& parameters)
{
    if (waarde.empty())
        return {};
    parameters.emplace_back(std::string(waarde));
    return "(" + std::string(f) + " = ?)";
}

std::string SqlLtDate(std::string_view f, double datum)
{
    return SqlCompareStr(f, "<", SqlDatumWaarde(datum), false);
}

std::string SqlGtDate(std::string_view f, double datum)
{
    return SqlCompareStr(f, ">", SqlDatumWaarde(datum), false);
}

std::string SqlEqDatum(std::string_view f, std::string_view datumTekst)
{
    if (datumTekst.empty())
        return {};
    return SqlEqStr(f, SqlDatum(datumTekst), false);
}

std::string SqlLeDatum(std::string_view f, std::string_view datumTekst)
{
    if (datumTekst.empty())
        return {};
    return "(" + std::string(f) + " <= " + SqlDatum(datumTekst) + ")";
}

std::string SqlGeDatum(std::string_view f, std::string_view datumTekst)
{
    if (datumTekst.empty())
        return {};
    return "(" + std::string(f) + " >= " + SqlDatum(datumTekst) + ")";
}

std::string SqlTussenDatums(std::string_view f, std::string_view van, std::string_view tot)
{
    return SqlAnd({SqlGeDatum(f, van), SqlLeDatum(f, tot)});
}

std::string SqlJoinConditions(const std::vector<std::string>& condities, std::string_view woord)
{
    std::string result;
    bool samengevoegd = false;
    for (const std::string& c : condities) {
        if (c.empty())
            continue;
        if (result.empty()) {
            result = c;
        } else {
            result += " " + std::string(woord) + " " + c;
            samengevoegd = true;
        }
    }
    if (samengevoegd)
        result = "(" + result + ")" + kCrLf;
    return result;
}

std::string SqlAnd(const std::vector<std::string>& condities)
{
    return SqlJoinConditions(condities, "AND");
}

std::string SqlOr(const std::vector<std::string>& condities)
{
    return SqlJoinConditions(condities, "OR");
}

std::string SqlIn(std::string_view f, std::string_view lijst)
{
    if (lijst.empty())
        return " FALSE ";
    return std::string(f) + " IN (" + std::string(lijst) + ") " + kCrLf;
}

std::string SqlIntList(const std::vector<std::int64_t>& lijst)
{
    std::string out;
    for (std::size_t i = 0; i < lijst.size(); ++i)
        out += (i ? "," : "") + std::to_string(lijst[i]);
    return out;
}

std::string SqlSetList(const std::bitset<256>& set)
{
    std::string out;
    for (int i = 0; i < 256; ++i)
        if (set[static_cast<std::size_t>(i)])
            out += (out.empty() ? "" : ",") + std::to_string(i);
    return out;
}

std::string SqlInInts(std::string_view f, const std::vector<std::int64_t>& lijst)
{
    return SqlIn(f, SqlIntList(lijst));
}

std::string SqlFlagFilter(bool ookVerwijderd)
{
    return ookVerwijderd ? std::string() : "(Flag <> 0)";
}

std::string SqlBoolean(bool waarde)
{
    return BooleanLiteral(HuidigDialect(), waarde);
}

std::string SqlInt64(bool forceer, std::int64_t waarde)
{
    if (waarde == 0 && !forceer)
        return {};
    return std::to_string(waarde);
}

std::string SqlTekst(std::string_view tekst, std::size_t n)
{
    // Leading and trailing quotes belong to the value ("'s-Hertogenbosch") and are kept.
    tekst = tekst.substr(0, std::min(n, tekst.size()));
    if (tekst.empty())
        return {};
    return "'" + SqlQuotes(tekst) + "'";
}

std::string SqlDatum(std::string_view datumTekst)
{
    return DatumLiteral(HuidigDialect(), DatumSorteerTekst(datumTekst));
}

std::string SqlDatumWaarde(double datum)
{
    const std::string tekst = DatumTijdOpmaak("yyyymmdd", datum);
    if (tekst.empty())
        return " NULL ";
    return DatumLiteral(HuidigDialect(), tekst);
}

std::string SqlDatumTijd(double datumTijd)
{
    const std::string iso = DatumTijdOpmaak("yyyy-mm-dd hh:nn:ss", datumTijd);
    // No date (0) is NULL, not an empty text that the engine would read as some fixed day.
    if (iso.empty())
        return " NULL ";
    return DatumTijdLiteral(HuidigDialect(), iso);
}

std::string SqlDatumTijdWaarde(double datumTijd)
{
    return datumTijd == 0 ? std::string() : SqlDatumTijd(datumTijd);
}

std::string SqlDatumTijdTekst(std::string_view datumTekst)
{
    if (datumTekst.empty())
        return {};
    return SqlDatumTijdWaarde(TekstNaarDatumTijd(datumTekst, ""));
}

std::string ConcatFields(std::string_view conditie, std::string_view dan, std::string_view anders,
                         std::string_view alias)
{
    switch (HuidigProviderType()) {
    case 0:
        return " IIF(" + std::string(conditie) + ", " + std::string(dan) + ", " + std::string(anders) + ") as " +
               std::string(alias);
    case 1:
        return " CASE WHEN (" + std::string(conditie) + ") THEN " + std::string(dan) + kCrLf + " ELSE " +
               std::string(anders) + " END as " + std::string(alias);
    default: throw std::runtime_error("Providertype niet geimplementeerd in ConcatFields");
    }
}

std::string SqlVarChar(int n)
{
    const SqlDialect d = HuidigDialect();
    if (d == SqlDialect::Overig)
        return SqlTypeVarChar + "(" + std::to_string(n) + ")";
    return VarCharType(d, n);
}

int MaxTekstLengte()
{
    return HuidigProviderType() == 0 ? 255 : 4000;
}

std::string SqlEersteRijen(int n)
{
    // Both engines take LIMIT (the file database and the server alike).
    return " LIMIT " + std::to_string(n);
}

} // namespace halvorin
