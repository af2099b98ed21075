#include "database/statement_reach.h"

#include <initializer_list>
#include <vector>

namespace halvorin {

namespace {

constexpr auto npos = std::string_view::npos;

// The tokens of a statement text, each with its text as written: words (keywords, unquoted names, numbers),
// quoted names, values (quoted texts and parameters), brackets, statement ends and the other signs one by one.
// Comments and white space are left out; a WHERE inside a quoted text or name is no word.
struct SqlTeken {
    enum Soort { Woord, Naam, Waarde, Teken, Open, Sluit, Einde } soort;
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

// A number at i (digits, a fraction, an exponent); the index after it. On PostgreSQL letters right behind it
// stay with it (the engine refuses such a number, or older ones read a keyword there: either way it is no
// WHERE), as they do on SQLite (a number with letters is no token there).
std::size_t NaGetal(std::string_view sql, std::size_t i)
{
    std::size_t j = i;
    while (j < sql.size() && IsCijfer(sql[j]))
        ++j;
    if (j < sql.size() && sql[j] == '.') {
        ++j;
        while (j < sql.size() && IsCijfer(sql[j]))
            ++j;
    }
    if (j + 1 < sql.size() && (sql[j] == 'e' || sql[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < sql.size() && (sql[k] == '+' || sql[k] == '-'))
            ++k;
        if (k < sql.size() && IsCijfer(sql[k])) {
            j = k;
            while (j < sql.size() && IsCijfer(sql[j]))
                ++j;
        }
    }
    if (j < sql.size() && IsNaamBegin(sql[j]))
        while (j < sql.size() && IsNaamTeken(sql[j]))
            ++j;
    return j;
}

// The tokens of the text as the engine reads it.
//   SQLite: '...' texts; "...", `...` and [...] names; "--" comments to a line feed (a carriage return alone
//     does not end one); "/* */" comments that do not nest and may stay open to the end; $, @, : and #
//     parameters.
//   PostgreSQL: '...' texts (with standard_conforming_strings on, as the driver sets it and as the check keeps
//     it) and E'...' texts with backslash escapes, each going on in a next quote after a line end; "..." and
//     U&"..." names; $tag$...$tag$ texts; "--" comments to a line feed or a carriage return; "/* */" comments
//     that nest. "[" and "`" are plain characters there.
std::vector<SqlTeken> SqlTekens(std::string_view sql, ado::Engine engine)
{
    const bool pg = engine == ado::Engine::Postgres;
    std::vector<SqlTeken> tekens;
    std::size_t i = 0;
    auto voegToe = [&](SqlTeken::Soort soort, std::size_t eind) {
        tekens.push_back({soort, sql.substr(i, eind - i)});
        i = eind;
    };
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
        } else if (c == ' ' || (c >= '\t' && c <= '\r')) {
            ++i;
        } else if (c == '\'') {
            voegToe(SqlTeken::Waarde, pg ? NaPgTekst(sql, i, false) : NaQuote(sql, i, c, false));
        } else if (c == '"') {
            voegToe(SqlTeken::Naam, NaQuote(sql, i, c, false));
        } else if (!pg && c == '`') {
            voegToe(SqlTeken::Naam, NaQuote(sql, i, c, false));
        } else if (!pg && c == '[') {
            voegToe(SqlTeken::Naam, NaQuote(sql, i, ']', false));
        } else if (pg && c == '$') {
            voegToe(SqlTeken::Waarde, NaPgDollar(sql, i));
        } else if (!pg && (c == '$' || c == '@' || c == ':' || c == '#')) {
            voegToe(SqlTeken::Waarde, NaSqliteParameter(sql, i));
        } else if (c == '(') {
            voegToe(SqlTeken::Open, i + 1);
        } else if (c == ')') {
            voegToe(SqlTeken::Sluit, i + 1);
        } else if (c == ';') {
            voegToe(SqlTeken::Einde, i + 1);
        } else if (IsCijfer(c) || (c == '.' && IsCijfer(volgende))) {
            voegToe(SqlTeken::Woord, NaGetal(sql, i));
        } else if (IsNaamBegin(c)) {
            std::size_t eind = i + 1;
            while (eind < sql.size() && IsNaamTeken(sql[eind]))
                ++eind;
            if (pg && (c == 'E' || c == 'e') && eind == i + 1 && eind < sql.size() && sql[eind] == '\'') {
                voegToe(SqlTeken::Waarde, NaPgTekst(sql, eind, true));
            } else if (pg && (c == 'U' || c == 'u') && eind == i + 1 && sql.compare(eind, 2, "&\"") == 0) {
                // A name with Unicode escapes: its letters are not what the text shows.
                voegToe(SqlTeken::Naam, NaQuote(sql, eind + 1, '"', false));
            } else {
                voegToe(SqlTeken::Woord, eind);
            }
        } else {
            voegToe(SqlTeken::Teken, i + 1);
        }
    }
    return tekens;
}

bool IsHoofdOpdracht(std::string_view woord)
{
    return IsEenVan(woord, {"UPDATE", "DELETE", "SELECT", "INSERT", "REPLACE", "VALUES", "MERGE"});
}

// The end of the statement that starts at token `begin`: the ";" at its own depth, the bracket that closes
// around it, or the end of the text.
std::size_t EindeOpdracht(const std::vector<SqlTeken>& tekens, std::size_t begin)
{
    int diepte = 0;
    for (std::size_t k = begin; k < tekens.size(); ++k) {
        if (tekens[k].soort == SqlTeken::Open)
            ++diepte;
        else if (tekens[k].soort == SqlTeken::Sluit && --diepte < 0)
            return k;
        else if (tekens[k].soort == SqlTeken::Einde && diepte == 0)
            return k;
    }
    return tekens.size();
}

// The places of the tokens at the statement's own depth, from token `begin` up to `eind`; what stands in
// brackets is left out (the brackets' own statements are judged apart), and so are the brackets.
std::vector<std::size_t> TekensOpDiepte0(const std::vector<SqlTeken>& tekens, std::size_t begin, std::size_t eind)
{
    std::vector<std::size_t> plaatsen;
    int diepte = 0;
    for (std::size_t k = begin; k < eind; ++k) {
        if (tekens[k].soort == SqlTeken::Open)
            ++diepte;
        else if (tekens[k].soort == SqlTeken::Sluit)
            --diepte;
        else if (diepte == 0)
            plaatsen.push_back(k);
    }
    return plaatsen;
}

// The words at the statement's own depth.
std::vector<std::string_view> WoordenOpDiepte0(const std::vector<SqlTeken>& tekens, std::size_t begin,
                                               std::size_t eind)
{
    std::vector<std::string_view> woorden;
    for (std::size_t k : TekensOpDiepte0(tekens, begin, eind))
        if (tekens[k].soort == SqlTeken::Woord)
            woorden.push_back(tekens[k].woord);
    return woorden;
}

bool BevatReeks(const std::vector<std::string_view>& woorden, std::initializer_list<const char*> reeks)
{
    if (woorden.size() < reeks.size())
        return false;
    for (std::size_t i = 0; i + reeks.size() <= woorden.size(); ++i) {
        std::size_t j = 0;
        for (const char* w : reeks) {
            if (!GelijkWoord(woorden[i + j], w))
                break;
            ++j;
        }
        if (j == reeks.size())
            return true;
    }
    return false;
}

// The token of the statement's main word: after a WITH and its named queries the first statement word at the
// WITH's own depth (eind when there is none), else the first word.
std::size_t HoofdOpdracht(const std::vector<SqlTeken>& tekens, std::size_t begin, std::size_t eind)
{
    if (!GelijkWoord(tekens[begin].woord, "WITH"))
        return begin;
    int diepte = 0;
    for (std::size_t k = begin + 1; k < eind; ++k) {
        if (tekens[k].soort == SqlTeken::Open)
            ++diepte;
        else if (tekens[k].soort == SqlTeken::Sluit)
            --diepte;
        else if (diepte == 0 && tekens[k].soort == SqlTeken::Woord && IsHoofdOpdracht(tekens[k].woord))
            return k;
    }
    return eind;
}

std::string_view HoofdWoord(const std::vector<SqlTeken>& tekens, std::size_t begin, std::size_t eind)
{
    const std::size_t hoofd = HoofdOpdracht(tekens, begin, eind);
    return hoofd < eind ? tekens[hoofd].woord : std::string_view();
}

bool IsTeken(const SqlTeken& t, char c)
{
    return t.soort == SqlTeken::Teken && t.woord.size() == 1 && t.woord[0] == c;
}

// The word at token k as a keyword: not a label after AS, and not a name after a "." (w.where).
bool IsSleutelwoord(const std::vector<SqlTeken>& tekens, std::size_t begin, std::size_t k, const char* woord)
{
    if (tekens[k].soort != SqlTeken::Woord || !GelijkWoord(tekens[k].woord, woord))
        return false;
    return k == begin || !(IsTeken(tekens[k - 1], '.') ||
                           (tekens[k - 1].soort == SqlTeken::Woord && GelijkWoord(tekens[k - 1].woord, "AS")));
}

// Whether the UPDATE or DELETE from `begin` has a WHERE clause of its own: the keyword at the statement's own
// depth, before its RETURNING list.
bool HeeftEigenWhere(const std::vector<SqlTeken>& tekens, std::size_t begin, std::size_t eind)
{
    for (std::size_t k : TekensOpDiepte0(tekens, begin, eind)) {
        if (IsSleutelwoord(tekens, begin, k, "RETURNING"))
            return false;
        if (IsSleutelwoord(tekens, begin, k, "WHERE"))
            return true;
    }
    return false;
}

// The same token: words in any case of their letters, everything else as written.
bool ZelfdeTeken(const SqlTeken& a, const SqlTeken& b)
{
    if (a.soort != b.soort || a.woord.size() != b.woord.size())
        return false;
    if (a.soort != SqlTeken::Woord)
        return a.woord == b.woord;
    auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
    for (std::size_t i = 0; i < a.woord.size(); ++i)
        if (klein(a.woord[i]) != klein(b.woord[i]))
            return false;
    return true;
}

// A column type change whose USING gives each row its own value in the new type, as the engine converts it
// without one: "ALTER [COLUMN] c [SET DATA] TYPE t USING c::t", the column and the type the same token for
// token. The clause runs from token `begin` to `eind` (a "," at the statement's depth, or its end).
bool IsEigenOmzetting(const std::vector<SqlTeken>& tekens, std::size_t begin, std::size_t eind)
{
    std::size_t k = begin;
    while (k < eind && !IsSleutelwoord(tekens, begin, k, "TYPE"))
        ++k;
    if (k >= eind || k < begin + 2)
        return false;
    std::size_t kolom = k - 1;
    if (kolom >= begin + 3 && GelijkWoord(tekens[kolom].woord, "DATA") && GelijkWoord(tekens[kolom - 1].woord, "SET"))
        kolom -= 2;
    if (tekens[kolom].soort != SqlTeken::Woord && tekens[kolom].soort != SqlTeken::Naam)
        return false;
    const std::size_t alter = kolom - 1;
    const bool metColumn = alter > begin && GelijkWoord(tekens[alter].woord, "COLUMN");
    if (!GelijkWoord(tekens[metColumn ? alter - 1 : alter].woord, "ALTER"))
        return false;
    std::size_t using_ = k + 1;
    while (using_ < eind && !IsSleutelwoord(tekens, begin, using_, "USING"))
        ++using_;
    const std::size_t typeLengte = using_ - (k + 1);
    if (typeLengte == 0 || using_ + 4 + typeLengte != eind)
        return false;
    if (!ZelfdeTeken(tekens[using_ + 1], tekens[kolom]) || !IsTeken(tekens[using_ + 2], ':') ||
        !IsTeken(tekens[using_ + 3], ':'))
        return false;
    for (std::size_t i = 0; i < typeLengte; ++i)
        if (!ZelfdeTeken(tekens[k + 1 + i], tekens[using_ + 4 + i]))
            return false;
    return true;
}

// Whether every USING at the depth of the ALTER statement from `begin` belongs to a column type change that
// keeps each row's own value; any other (USING 'X', another column, an expression) rewrites rows the text
// does not bound.
bool AlleenEigenOmzettingen(const std::vector<SqlTeken>& tekens, std::size_t begin, std::size_t eind)
{
    std::size_t clausule = begin;
    bool metUsing = false;
    auto klopt = [&](std::size_t grens) { return !metUsing || IsEigenOmzetting(tekens, clausule, grens); };
    for (std::size_t k : TekensOpDiepte0(tekens, begin, eind)) {
        if (IsTeken(tekens[k], ',')) {
            if (!klopt(k))
                return false;
            clausule = k + 1;
            metUsing = false;
        } else if (IsSleutelwoord(tekens, begin, k, "USING")) {
            metUsing = true;
        }
    }
    return klopt(eind);
}

// The text of a name: a quoted one without its quotes.
std::string_view NaamTekst(const SqlTeken& t)
{
    if (t.soort == SqlTeken::Naam && t.woord.size() >= 2)
        return t.woord.substr(1, t.woord.size() - 2);
    return t.woord;
}

// Whether a token names something that changes how the session reads a statement text (the settings of
// quoting and backslashes, the client's character set) or that sets any setting (set_config, pg_settings).
// With these a text would run differently from how it was read here. A name with Unicode escapes counts too:
// what it names is not what the text shows.
bool NoemtLeesInstelling(const SqlTeken& t)
{
    if (t.soort == SqlTeken::Naam && !t.woord.empty() && (t.woord[0] == 'U' || t.woord[0] == 'u'))
        return true;
    if (t.soort != SqlTeken::Woord && t.soort != SqlTeken::Naam)
        return false;
    const std::string_view naam = NaamTekst(t);
    for (const char* w : {"STANDARD_CONFORMING_STRINGS", "BACKSLASH_QUOTE", "ESCAPE_STRING_WARNING",
                          "CLIENT_ENCODING", "SET_CONFIG", "PG_SETTINGS"})
        if (naam.size() == std::string_view(w).size() && GelijkWoord(naam, w))
            return true;
    return false;
}

// The kinds of statement the program sends and whose reach the text shows. Only these run; every other
// kind is refused, whatever it would do, so that a kind the check cannot read never gets through:
//   - SELECT and VALUES (a change inside their brackets is judged on its own);
//   - INSERT, except an INSERT that changes rows already stored (SQLite's OR REPLACE, ON CONFLICT ... DO
//     UPDATE on both engines);
//   - UPDATE and DELETE with a WHERE clause of their own (not SQLite's UPDATE OR ..., which may remove other
//     rows), not a label or a name that reads "where";
//   - WITH and its named queries, before one of the above;
//   - EXPLAIN of a read (an EXPLAIN ANALYZE runs what it explains, and of a change it reports no rows);
//   - the schema statements of the upgrades: CREATE of a table, index, view, role, schema or extension,
//     ALTER, DROP, GRANT and REVOKE; no function, procedure, trigger or rule, whose body would change rows
//     no text shows, and no ALTER with a USING other than a column's own value in its new type;
//   - transaction control, and the session settings the drivers use (PRAGMA on SQLite, SET on PostgreSQL),
//     but none that changes how a text is read (NoemtLeesInstelling, SET NAMES).
// Whatever else an engine runs (MERGE, TRUNCATE, COPY, CALL, DO, PREPARE and EXECUTE, REPLACE, ...) is
// refused as a statement whose rows the text does not show.
TOpdrachtBereik BeoordeelOpdracht(const std::vector<SqlTeken>& tekens, std::size_t begin, std::size_t eind,
                                  ado::Engine engine)
{
    while (begin < eind && tekens[begin].soort == SqlTeken::Open)
        ++begin;
    if (begin >= eind)
        return TOpdrachtBereik::Begrensd;
    if (tekens[begin].soort != SqlTeken::Woord)
        return TOpdrachtBereik::Onzichtbaar;
    const std::vector<std::string_view> woorden = WoordenOpDiepte0(tekens, begin, eind);
    const std::string_view soort = woorden.front();
    const std::string_view tweede = woorden.size() > 1 ? woorden[1] : std::string_view();

    if (GelijkWoord(soort, "EXPLAIN")) {
        // Its options: words, or one list in brackets (whose names may be quoted).
        std::size_t k = begin + 1;
        while (k < eind && tekens[k].soort == SqlTeken::Woord &&
               IsEenVan(tekens[k].woord, {"ANALYZE", "ANALYSE", "VERBOSE", "QUERY", "PLAN"}))
            ++k;
        if (k < eind && tekens[k].soort == SqlTeken::Open) {
            const std::size_t sluit = EindeOpdracht(tekens, k + 1);
            if (sluit >= eind)
                return TOpdrachtBereik::Onzichtbaar;
            k = sluit + 1;
        }
        if (k >= eind || tekens[k].soort != SqlTeken::Woord)
            return TOpdrachtBereik::Onzichtbaar;
        // An explained change reports no rows changed, also where it ran: only an explained read goes.
        if (!IsEenVan(HoofdWoord(tekens, k, eind), {"SELECT", "VALUES"}))
            return TOpdrachtBereik::Onzichtbaar;
        return BeoordeelOpdracht(tekens, k, eind, engine);
    }
    if (IsEenVan(soort, {"SELECT", "VALUES"}))
        return TOpdrachtBereik::Begrensd;
    if (GelijkWoord(soort, "INSERT")) {
        if (GelijkWoord(tweede, "OR") && woorden.size() > 2 && GelijkWoord(woorden[2], "REPLACE"))
            return TOpdrachtBereik::Onzichtbaar;
        return BevatReeks(woorden, {"DO", "UPDATE"}) ? TOpdrachtBereik::Onzichtbaar : TOpdrachtBereik::Begrensd;
    }
    if (IsEenVan(soort, {"UPDATE", "DELETE"})) {
        if (GelijkWoord(soort, "UPDATE") && GelijkWoord(tweede, "OR"))
            return TOpdrachtBereik::Onzichtbaar;
        return HeeftEigenWhere(tekens, begin, eind) ? TOpdrachtBereik::Begrensd : TOpdrachtBereik::ZonderVoorwaarde;
    }
    if (GelijkWoord(soort, "WITH")) {
        const std::size_t hoofd = HoofdOpdracht(tekens, begin, eind);
        return hoofd < eind ? BeoordeelOpdracht(tekens, hoofd, eind, engine) : TOpdrachtBereik::Onzichtbaar;
    }
    if (GelijkWoord(soort, "CREATE")) {
        std::size_t i = 1;
        while (i < woorden.size() && IsEenVan(woorden[i], {"UNIQUE", "TEMP", "TEMPORARY"}))
            ++i;
        const bool schema = i < woorden.size() &&
                            IsEenVan(woorden[i], {"TABLE", "INDEX", "VIEW", "ROLE", "SCHEMA", "EXTENSION"});
        return schema ? TOpdrachtBereik::Begrensd : TOpdrachtBereik::Onzichtbaar;
    }
    if (GelijkWoord(soort, "ALTER"))
        return AlleenEigenOmzettingen(tekens, begin, eind) ? TOpdrachtBereik::Begrensd : TOpdrachtBereik::Onzichtbaar;
    if (IsEenVan(soort, {"DROP", "GRANT", "REVOKE"}))
        return TOpdrachtBereik::Begrensd;
    if (IsEenVan(soort, {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE"}))
        return TOpdrachtBereik::Begrensd;
    if (engine == ado::Engine::Postgres && GelijkWoord(soort, "SET")) {
        // SET NAMES sets the client's character set.
        std::size_t i = 1;
        while (i < woorden.size() && IsEenVan(woorden[i], {"SESSION", "LOCAL"}))
            ++i;
        return i < woorden.size() && GelijkWoord(woorden[i], "NAMES") ? TOpdrachtBereik::Onzichtbaar
                                                                       : TOpdrachtBereik::Begrensd;
    }
    if (engine == ado::Engine::Sqlite && GelijkWoord(soort, "PRAGMA"))
        return TOpdrachtBereik::Begrensd;
    return TOpdrachtBereik::Onzichtbaar;
}

} // namespace

// Every statement counts: each one after a ";", and each statement in brackets that changes rows (a named
// query of a WITH that is itself an INSERT, UPDATE or DELETE). The first refusal found is the answer.
TOpdrachtBereik BereikVanOpdracht(std::string_view sql, ado::Engine engine)
{
    const std::vector<SqlTeken> tekens = SqlTekens(sql, engine);
    for (const SqlTeken& t : tekens)
        if (NoemtLeesInstelling(t))
            return TOpdrachtBereik::Onzichtbaar;
    for (std::size_t k = 0; k < tekens.size(); ++k) {
        const bool opdracht = k == 0 || tekens[k - 1].soort == SqlTeken::Einde;
        const bool binnen = k > 0 && tekens[k - 1].soort == SqlTeken::Open && tekens[k].soort == SqlTeken::Woord &&
                            IsEenVan(tekens[k].woord, {"INSERT", "UPDATE", "DELETE", "MERGE"});
        if (!opdracht && !binnen)
            continue;
        if (tekens[k].soort == SqlTeken::Einde)
            continue;
        const TOpdrachtBereik bereik = BeoordeelOpdracht(tekens, k, EindeOpdracht(tekens, k), engine);
        if (bereik != TOpdrachtBereik::Begrensd)
            return bereik;
    }
    return TOpdrachtBereik::Begrensd;
}

} // namespace halvorin
