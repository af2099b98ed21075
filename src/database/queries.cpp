#include "database/queries.h"

#include "database/data_module.h"
#include "database/key_condition.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"

#include <string_view>
#include <vector>

namespace halvorin {

namespace {

const std::string kStreep = "-------------------------------";

ado::Connection& ModuleVerbinding()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m || !m->Verbinding())
        throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
    return *m->Verbinding();
}

// The text up to its first line end.
std::string EersteRegel(const std::string& tekst)
{
    return tekst.substr(0, tekst.find_first_of("\r\n"));
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool GelijkWoord(std::string_view woord, std::string_view hoofdletters)
{
    if (woord.size() != hoofdletters.size())
        return false;
    for (std::size_t i = 0; i < woord.size(); ++i)
        if ((woord[i] & ~0x20) != hoofdletters[i])
            return false;
    return true;
}

// The parts of a statement text that decide which rows it reaches: words, brackets and statement ends.
// Comments ("--" to the line end, "/* */", nested as PostgreSQL reads them) and quoted texts and names are
// left out, so that a WHERE inside them counts for nothing.
struct SqlTeken {
    enum Soort { Woord, Open, Sluit, Einde } soort;
    std::string_view woord;
};

// Skips a quoted text or name that starts at i (at its opening quote); returns the index after it. A doubled
// quote stays inside; in an E'...' text a backslash escapes the next character. An unclosed one runs to the end.
std::size_t NaQuote(std::string_view sql, std::size_t i, char sluit, bool backslash)
{
    for (std::size_t j = i + 1; j < sql.size(); ++j) {
        if (backslash && sql[j] == '\\') {
            ++j;
        } else if (sql[j] == sluit) {
            if (j + 1 < sql.size() && sql[j + 1] == sluit && sluit != ']') {
                ++j;
                continue;
            }
            return j + 1;
        }
    }
    return sql.size();
}

std::vector<SqlTeken> SqlTekens(std::string_view sql)
{
    std::vector<SqlTeken> tekens;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const char volgende = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (c == '-' && volgende == '-') {
            const std::size_t eind = sql.find_first_of("\r\n", i);
            i = eind == std::string_view::npos ? sql.size() : eind;
        } else if (c == '/' && volgende == '*') {
            int diepte = 1;
            i += 2;
            while (i < sql.size() && diepte > 0) {
                if (sql.compare(i, 2, "/*") == 0) {
                    ++diepte;
                    i += 2;
                } else if (sql.compare(i, 2, "*/") == 0) {
                    --diepte;
                    i += 2;
                } else {
                    ++i;
                }
            }
        } else if (c == '\'' || c == '"' || c == '`') {
            i = NaQuote(sql, i, c, false);
        } else if (c == '[') {
            i = NaQuote(sql, i, ']', false);
        } else if (c == '$' && (i == 0 || !IsLetter(sql[i - 1]))) {
            // A dollar-quoted text: $$...$$ or $tag$...$tag$.
            std::size_t eindTag = i + 1;
            while (eindTag < sql.size() && IsLetter(sql[eindTag]))
                ++eindTag;
            if (eindTag < sql.size() && sql[eindTag] == '$') {
                const std::string_view tag = sql.substr(i, eindTag - i + 1);
                const std::size_t sluit = sql.find(tag, eindTag + 1);
                i = sluit == std::string_view::npos ? sql.size() : sluit + tag.size();
            } else {
                ++i;
            }
        } else if (c == '(') {
            tekens.push_back({SqlTeken::Open, {}});
            ++i;
        } else if (c == ')') {
            tekens.push_back({SqlTeken::Sluit, {}});
            ++i;
        } else if (c == ';') {
            tekens.push_back({SqlTeken::Einde, {}});
            ++i;
        } else if (IsLetter(c)) {
            std::size_t eind = i;
            while (eind < sql.size() && IsLetter(sql[eind]))
                ++eind;
            if ((c == 'E' || c == 'e') && eind == i + 1 && eind < sql.size() && sql[eind] == '\'') {
                i = NaQuote(sql, eind, '\'', true);
                continue;
            }
            tekens.push_back({SqlTeken::Woord, sql.substr(i, eind - i)});
            i = eind;
        } else {
            ++i;
        }
    }
    return tekens;
}

bool IsHoofdOpdracht(std::string_view woord)
{
    for (const char* opdracht : {"UPDATE", "DELETE", "SELECT", "INSERT", "REPLACE", "VALUES", "MERGE"})
        if (GelijkWoord(woord, opdracht))
            return true;
    return false;
}

// Whether the text holds an UPDATE or a DELETE without a WHERE of its own: such a statement reaches every row
// of its table, as one whose condition came out empty does. Every statement counts: each one after a ";",
// the one after a WITH and its list of named queries, and a named query in brackets that is itself an UPDATE
// or a DELETE. Only a WHERE at the statement's own bracket depth is its condition.
bool ZonderVoorwaarde(std::string_view sql)
{
    const std::vector<SqlTeken> tekens = SqlTekens(sql);
    // The statement that starts at token `begin`, at bracket depth 0 of its own, runs to a ";" at that depth
    // or to the bracket that closes around it.
    const auto zonderWhere = [&](std::size_t begin) {
        int diepte = 0;
        bool met = false;   // WITH: the main statement is the first UPDATE/DELETE/... word at depth 0
        bool verandert = false;
        bool eerste = true;
        for (std::size_t k = begin; k < tekens.size(); ++k) {
            const SqlTeken& t = tekens[k];
            if (t.soort == SqlTeken::Open) {
                ++diepte;
            } else if (t.soort == SqlTeken::Sluit) {
                if (--diepte < 0)
                    break;
            } else if (t.soort == SqlTeken::Einde) {
                if (diepte == 0)
                    break;
            } else if (diepte == 0) {
                if (eerste) {
                    eerste = false;
                    met = GelijkWoord(t.woord, "WITH");
                    verandert = GelijkWoord(t.woord, "UPDATE") || GelijkWoord(t.woord, "DELETE");
                    if (!met && !verandert)
                        return false;
                } else if (met && IsHoofdOpdracht(t.woord)) {
                    met = false;
                    verandert = GelijkWoord(t.woord, "UPDATE") || GelijkWoord(t.woord, "DELETE");
                    if (!verandert)
                        return false;
                } else if (verandert && GelijkWoord(t.woord, "WHERE")) {
                    return false;
                }
            }
        }
        return verandert;
    };
    for (std::size_t k = 0; k < tekens.size(); ++k) {
        const bool begin = k == 0 || tekens[k - 1].soort == SqlTeken::Einde || tekens[k - 1].soort == SqlTeken::Open;
        if (begin && tekens[k].soort == SqlTeken::Woord && zonderWhere(k))
            return true;
    }
    return false;
}

void WeigerZonderVoorwaarde(const std::string& sql)
{
    if (!ZonderVoorwaarde(sql))
        return;
    const std::size_t begin = sql.find_first_not_of(" \r\n");
    throw ado::AdoError("Halvorin", "Opdracht geweigerd: een wijziging zonder voorwaarde zou elke rij van de tabel "
                                    "raken.\r\n" + EersteRegel(sql.substr(begin == std::string::npos ? 0 : begin)));
}

} // namespace

void ZetCursorModus(THlvRijenSet& set, int modus)
{
    // The mode decides whether changes are allowed and whether the size is known; where the rows live is the
    // layer's own business.
    set.Koppel(modus);
}

void ConnectQuery(THlvRijenSet& set, int modus)
{
    try {
        set.Close();
        ZetCursorModus(set, modus);
    } catch (const std::exception& e) {
        MessageDialog(set.Name + " - Fout bij verbinden met database: \r\n" + e.what(), mtError, mbOKAlleen, 0);
    }
}

void THlvRijenSet::Koppel(int modus)
{
    modus_ = modus;
}

void THlvRijenSet::Close()
{
    if (rijen_)
        rijen_->Close();
}

void THlvRijenSet::Open(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    Close();
    sql_ = sql;
    parameters_ = parameters;
    rijen_ = std::make_unique<ado::Recordset>(ModuleVerbinding());
    rijen_->Open(sql_, parameters_);
}

void THlvRijenSet::First()
{
    if (rijen_)
        rijen_->First();
}

void THlvRijenSet::Next()
{
    if (rijen_)
        rijen_->Next();
}

int THlvRijenSet::GetRecordCount() const
{
    if (VoorwaartsAlleen())
        return Eof() ? 0 : 100;
    return rijen_ ? static_cast<int>(rijen_->RecordCount()) : 0;
}

const ado::Value& THlvRijenSet::FieldByName(const std::string& naam) const
{
    if (!rijen_)
        throw ado::AdoError("Halvorin", Name + ": gegevensverzameling is gesloten");
    return rijen_->Field(naam);
}

void THlvRijenSet::VereisSchrijfbaar() const
{
    if (AlleenLezen())
        throw ado::AdoError("Halvorin", Name + ": gegevensverzameling is alleen-lezen");
    if (!rijen_)
        throw ado::AdoError("Halvorin", Name + ": gegevensverzameling is gesloten");
}

void THlvRijenSet::SetField(const std::string& naam, ado::Value waarde)
{
    VereisSchrijfbaar();
    rijen_->SetField(naam, std::move(waarde));
}

void THlvRijenSet::Append()
{
    VereisSchrijfbaar();
    rijen_->Append();
}

void THlvRijenSet::Edit()
{
    VereisSchrijfbaar();
    rijen_->Edit();
}

void THlvRijenSet::Post()
{
    if (rijen_)
        rijen_->Post();
}

void THlvRijenSet::Cancel()
{
    if (rijen_)
        rijen_->Cancel();
}

void THlvRijenSet::Delete()
{
    VereisSchrijfbaar();
    rijen_->Delete();
}

std::int64_t THlvRijenSet::PostAls(const std::string& conditie, const std::vector<ado::Value>& parameters)
{
    VereisSchrijfbaar();
    return rijen_->PostIf(conditie, parameters);
}

THlvAdoQuery::THlvAdoQuery(int modus)
{
    ConnectQuery(*this, modus);
}

THlvAdoQuery::THlvAdoQuery(const std::string& sql, int modus, const std::vector<ado::Value>& parameters)
{
    ConnectQuery(*this, modus);
    sql_ = sql;
    parameters_ = parameters;
    if (!sql.empty())
        OpenSQL(sql, parameters);
}

std::unique_ptr<THlvAdoQuery> THlvAdoQuery::CreateSQL(const std::string& sql, int modus,
                                                      const std::vector<ado::Value>& parameters)
{
    return std::make_unique<THlvAdoQuery>(sql, modus, parameters);
}

void THlvAdoQuery::OpenSQL(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    THlvRijenSet::Open(sql, parameters);
}

void THlvAdoQuery::Open()
{
    THlvRijenSet::Open(sql_, parameters_);
}

THlvDataSet::THlvDataSet(int modus, const std::string& sql, const std::vector<ado::Value>& parameters)
{
    ZetCursorModus(*this, modus);
    if (!sql.empty())
        VoerUit(sql, parameters);
}

std::unique_ptr<THlvDataSet> THlvDataSet::CreateSQL(const std::string& sql, int modus,
                                                    const std::vector<ado::Value>& parameters)
{
    return std::make_unique<THlvDataSet>(modus, sql, parameters);
}

std::unique_ptr<THlvDataSet> THlvDataSet::CreateModus(int modus)
{
    return std::make_unique<THlvDataSet>(modus);
}

void THlvDataSet::VoerUit(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    LogSql(MaakLogKop());
    LogSql(sql);
    THlvRijenSet::Open(sql, parameters);
}

int THlvDataSet::GetRecordCount() const
{
    return rijen_ ? static_cast<int>(rijen_->RecordCount()) : 0;
}

bool THlvDataModule::ExecSqlCmd(const std::string& sql, bool toonFout)
{
    bool gelukt = false;
    LogSql(MaakLogKop());
    LogSql(sql);
    try {
        if (!verbinding_)
            throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
        WeigerZonderVoorwaarde(sql);
        verbinding_->Execute(sql, {});
        gelukt = true;
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, !toonFout);
        LaatsteFout = e.what();
        LogSql(e.what());
    }
    LogSql(kStreep);
    return gelukt;
}

std::int64_t THlvDataModule::ExecSqlRows(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    std::int64_t rijen = -1;
    LogSql(MaakLogKop());
    LogSql(sql);
    try {
        if (!verbinding_)
            throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
        WeigerZonderVoorwaarde(sql);
        rijen = verbinding_->Execute(sql, parameters);
    } catch (const std::exception& e) {
        LaatsteFout = e.what();
        // The values stay out of the log, as they stay out of the statement: the engine names them in the
        // lines after the first (the server's detail of a failed key, for instance).
        LogSql(parameters.empty() ? std::string(e.what()) : EersteRegel(e.what()));
    }
    LogSql(std::to_string(rijen) + kStreep);
    return rijen;
}

bool ExecSql(const std::string& sql, bool toonFout)
{
    THlvDataModule* m = GetHlvDataModule();
    return m && m->ExecSqlCmd(sql, toonFout);
}

std::int64_t ExecSqlParams(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    THlvDataModule* m = GetHlvDataModule();
    return m ? m->ExecSqlRows(sql, parameters) : -1;
}

std::int64_t ExecSqlAantal(const std::string& sql)
{
    return ExecSqlParams(sql, {});
}

std::int64_t ExecSqlHeleTabel(const std::string& sql, const std::vector<ado::Value>& parameters)
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        return -1;
    std::int64_t rijen = -1;
    m->LogSql(sql);
    try {
        rijen = m->OpenVerbinding().Execute(sql, parameters);
    } catch (const std::exception& e) {
        m->LaatsteFout = e.what();
        m->LogSql(parameters.empty() ? std::string(e.what()) : EersteRegel(e.what()));
    }
    m->LogSql(std::to_string(rijen) + kStreep);
    return rijen;
}

std::string SqlSleutel(std::string_view f, std::int64_t n)
{
    return "(" + std::string(f) + " = " + std::to_string(n) + ")";
}

} // namespace halvorin
