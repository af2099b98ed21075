#include "database/statement_reach.h"

#include <initializer_list>
#include <vector>

namespace halvorin {

namespace {

constexpr auto npos = std::string_view::npos;

// The parts of a statement text that decide which rows it reaches: words, brackets and statement ends.
// Comments, quoted texts and quoted names are left out, so that a WHERE inside them counts for nothing.
struct SqlTeken {
    enum Soort { Woord, Open, Sluit, Einde } soort;
    std::string_view woord;
};

bool IsCijfer(char c)
{
    return c >= '0' && c <= '9';
}

// The first character of a name on both engines: a letter, "_" or any byte of a non-ASCII character (the
// engines get the text in UTF-8, where every byte of such a character is above 127, as it is here).
bool IsNaamBegin(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) > 127;
}

// A further character of a name: "$" too, on both engines ("where$" is a name, not WHERE).
bool IsNaamTeken(char c)
{
    return IsNaamBegin(c) || IsCijfer(c) || c == '$';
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

bool IsEenVan(std::string_view woord, std::initializer_list<const char*> woorden)
{
    for (const char* w : woorden)
        if (GelijkWoord(woord, w))
            return true;
    return false;
}

// Skips a quoted text or name that starts at i (at its opening quote); returns the index after it. A doubled
// closing quote stays inside (not in SQLite's [name]); with `backslash` a backslash takes the next character
// along. An unclosed one runs to the end.
std::size_t NaQuote(std::string_view sql, std::size_t i, char sluit, bool backslash)
{
    for (std::size_t j = i + 1; j < sql.size(); ++j) {
        if (backslash && sql[j] == '\\') {
            ++j;
        } else if (sql[j] == sluit) {
            if (sluit != ']' && j + 1 < sql.size() && sql[j + 1] == sluit) {
                ++j;
                continue;
            }
            return j + 1;
        }
    }
    return sql.size();
}

// PostgreSQL: a quoted text goes on in the next quote when nothing but white space with at least one line end
// and "--" comments stands between them ('a' <line end> 'b' is the text "ab"), and it goes on as it began: the
// backslashes of an E'...' text escape in its continuation too. The index of the continuing quote, or npos.
std::size_t PgVervolg(std::string_view sql, std::size_t j)
{
    bool regeleinde = false;
    while (j < sql.size()) {
        const char c = sql[j];
        if (c == ' ' || c == '\t' || c == '\f') {
            ++j;
        } else if (c == '\n' || c == '\r') {
            regeleinde = true;
            ++j;
        } else if (c == '-' && j + 1 < sql.size() && sql[j + 1] == '-') {
            j = sql.find_first_of("\r\n", j);
            if (j == npos)
                return npos;
        } else {
            break;
        }
    }
    return regeleinde && j < sql.size() && sql[j] == '\'' ? j : npos;
}

std::size_t NaPgTekst(std::string_view sql, std::size_t i, bool backslash)
{
    for (;;) {
        const std::size_t na = NaQuote(sql, i, '\'', backslash);
        const std::size_t vervolg = na < sql.size() ? PgVervolg(sql, na) : npos;
        if (vervolg == npos)
            return na;
        i = vervolg;
    }
}

// PostgreSQL's "/* */" comments nest; an unclosed one runs to the end.
std::size_t NaPgCommentaar(std::string_view sql, std::size_t i)
{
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
    return i;
}

// PostgreSQL, at a "$": a dollar-quoted text ($$...$$ or $tag$...$tag$, the tag a name without "$", case and
// all; the text runs to the same tag), a parameter ($1) or a lone "$". The index after it.
std::size_t NaPgDollar(std::string_view sql, std::size_t i)
{
    std::size_t j = i + 1;
    if (j < sql.size() && IsCijfer(sql[j])) {
        while (j < sql.size() && IsCijfer(sql[j]))
            ++j;
        return j;
    }
    if (j < sql.size() && IsNaamBegin(sql[j]))
        while (j < sql.size() && (IsNaamBegin(sql[j]) || IsCijfer(sql[j])))
            ++j;
    if (j >= sql.size() || sql[j] != '$')
        return i + 1;
    const std::string_view tag = sql.substr(i, j - i + 1);
    const std::size_t sluit = sql.find(tag, j + 1);
    return sluit == npos ? sql.size() : sluit + tag.size();
}

// SQLite, at "$", "@", ":" or "#": a named parameter. Its name may hold "::" and end in a "(...)" without
// white space (a Tcl array element); the index after it.
std::size_t NaSqliteParameter(std::string_view sql, std::size_t i)
{
    std::size_t j = i + 1;
    bool naam = false;
    while (j < sql.size()) {
        if (IsNaamTeken(sql[j])) {
            naam = true;
            ++j;
        } else if (sql[j] == '(' && naam) {
            while (++j < sql.size() && sql[j] != ')' && sql[j] != ' ' && (sql[j] < '\t' || sql[j] > '\r'))
                ;
            return j < sql.size() && sql[j] == ')' ? j + 1 : j;
        } else if (sql[j] == ':' && j + 1 < sql.size() && sql[j + 1] == ':') {
            j += 2;
        } else {
            break;
        }
    }
    return j;
}

// The tokens of the text as the engine reads it.
//   SQLite: '...' texts; "...", `...` and [...] names; "--" comments to a line feed (a carriage return alone
//     does not end one); "/* */" comments that do not nest and may stay open to the end; $, @, : and #
//     parameters.
//   PostgreSQL: '...' texts (with standard_conforming_strings on, as the driver sets it) and E'...' texts
//     with backslash escapes, each going on in a next quote after a line end; "..." names; $tag$...$tag$
//     texts; "--" comments to a line feed or a carriage return; "/* */" comments that nest. "[" and "`" are
//     plain characters there.
std::vector<SqlTeken> SqlTekens(std::string_view sql, ado::Engine engine)
{
    const bool pg = engine == ado::Engine::Postgres;
    std::vector<SqlTeken> tekens;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const char volgende = i + 1 < sql.size() ? sql[i + 1] : '\0';
        if (c == '-' && volgende == '-') {
            i = sql.find_first_of(pg ? "\r\n" : "\n", i);
            if (i == npos)
                i = sql.size();
        } else if (c == '/' && volgende == '*') {
            if (pg) {
                i = NaPgCommentaar(sql, i);
            } else {
                const std::size_t sluit = sql.find("*/", i + 2);
                i = sluit == npos ? sql.size() : sluit + 2;
            }
        } else if (c == '\'') {
            i = pg ? NaPgTekst(sql, i, false) : NaQuote(sql, i, c, false);
        } else if (c == '"') {
            i = NaQuote(sql, i, c, false);
        } else if (!pg && c == '`') {
            i = NaQuote(sql, i, c, false);
        } else if (!pg && c == '[') {
            i = NaQuote(sql, i, ']', false);
        } else if (pg && c == '$') {
            i = NaPgDollar(sql, i);
        } else if (!pg && (c == '$' || c == '@' || c == ':' || c == '#')) {
            i = NaSqliteParameter(sql, i);
        } else if (c == '(') {
            tekens.push_back({SqlTeken::Open, {}});
            ++i;
        } else if (c == ')') {
            tekens.push_back({SqlTeken::Sluit, {}});
            ++i;
        } else if (c == ';') {
            tekens.push_back({SqlTeken::Einde, {}});
            ++i;
        } else if (IsNaamBegin(c) || IsCijfer(c)) {
            std::size_t eind = i + 1;
            if (pg && IsCijfer(c)) {
                // A number: a "$" right behind its digits starts a dollar quote or a parameter.
                while (eind < sql.size() && IsCijfer(sql[eind]))
                    ++eind;
                if (eind < sql.size() && IsNaamBegin(sql[eind]))
                    while (eind < sql.size() && IsNaamTeken(sql[eind]))
                        ++eind;
            } else {
                while (eind < sql.size() && IsNaamTeken(sql[eind]))
                    ++eind;
            }
            if (pg && (c == 'E' || c == 'e') && eind == i + 1 && eind < sql.size() && sql[eind] == '\'') {
                i = NaPgTekst(sql, eind, true);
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
    return IsEenVan(woord, {"UPDATE", "DELETE", "SELECT", "INSERT", "REPLACE", "VALUES", "MERGE"});
}

// Whether the statement that starts at token `begin`, at bracket depth 0 of its own, is an UPDATE or a
// DELETE without a WHERE of its own. The statement runs to a ";" at that depth or to the bracket that closes
// around it. After a WITH and its list of named queries, the main statement is the first UPDATE, DELETE,
// SELECT ... at depth 0. Only a WHERE at the statement's own depth is its condition.
bool ZonderWhere(const std::vector<SqlTeken>& tekens, std::size_t begin)
{
    int diepte = 0;
    bool met = false;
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
                verandert = IsEenVan(t.woord, {"UPDATE", "DELETE"});
                if (!met && !verandert)
                    return false;
            } else if (met && IsHoofdOpdracht(t.woord)) {
                met = false;
                verandert = IsEenVan(t.woord, {"UPDATE", "DELETE"});
                if (!verandert)
                    return false;
            } else if (verandert && GelijkWoord(t.woord, "WHERE")) {
                return false;
            }
        }
    }
    return verandert;
}

// PostgreSQL: whether the statement that starts at token `begin` changes rows that its text does not show,
// while the server reports no rows changed: a DO block, the EXECUTE of a prepared statement, or an EXPLAIN
// ANALYZE (which runs what it explains) of a change. An EXPLAIN is taken to analyse when the word ANALYZE
// stands anywhere in it (the word is reserved, so it is no name) and to explain a change when a word of a
// change does; both may refuse a harmless one, never let a change through.
bool PgOnzichtbaar(const std::vector<SqlTeken>& tekens, std::size_t begin)
{
    const std::string_view eerste = tekens[begin].woord;
    if (IsEenVan(eerste, {"DO", "EXECUTE"}))
        return true;
    if (!GelijkWoord(eerste, "EXPLAIN"))
        return false;
    bool analyse = false;
    bool verandert = false;
    int diepte = 0;
    for (std::size_t k = begin + 1; k < tekens.size(); ++k) {
        const SqlTeken& t = tekens[k];
        if (t.soort == SqlTeken::Open)
            ++diepte;
        else if (t.soort == SqlTeken::Sluit)
            --diepte;
        else if (t.soort == SqlTeken::Einde && diepte <= 0)
            break;
        else if (t.soort == SqlTeken::Woord) {
            analyse = analyse || IsEenVan(t.woord, {"ANALYZE", "ANALYSE"});
            verandert = verandert || IsEenVan(t.woord, {"UPDATE", "DELETE", "INSERT", "MERGE", "EXECUTE"});
        }
    }
    return analyse && verandert;
}

} // namespace

// Every statement counts: each one after a ";", the one after a WITH and its list of named queries, and a
// named query in brackets that is itself an UPDATE or a DELETE.
TOpdrachtBereik BereikVanOpdracht(std::string_view sql, ado::Engine engine)
{
    const std::vector<SqlTeken> tekens = SqlTekens(sql, engine);
    for (std::size_t k = 0; k < tekens.size(); ++k) {
        if (tekens[k].soort != SqlTeken::Woord)
            continue;
        const bool opdracht = k == 0 || tekens[k - 1].soort == SqlTeken::Einde;
        if (!opdracht && tekens[k - 1].soort != SqlTeken::Open)
            continue;
        if (opdracht && engine == ado::Engine::Postgres && PgOnzichtbaar(tekens, k))
            return TOpdrachtBereik::Onzichtbaar;
        if (ZonderWhere(tekens, k))
            return TOpdrachtBereik::ZonderVoorwaarde;
    }
    return TOpdrachtBereik::Begrensd;
}

} // namespace halvorin
