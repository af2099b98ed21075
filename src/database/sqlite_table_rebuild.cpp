#include "database/sqlite_table_rebuild.h"

#include "foundation/ini_file.h"
#include "foundation/str_types.h"

#include <cctype>
#include <optional>

namespace halvorin {

namespace {

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}


// The words of an item up to its first parenthesis: names with their quotes taken off, upper case kept as is.
std::vector<std::string> Woorden(const std::string& item, std::size_t maximum)
{
    std::vector<std::string> woorden;
    std::size_t i = 0;
    while (i < item.size() && woorden.size() < maximum) {
        const char c = item[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '(' || c == ',')
            break;
        if (c == '"' || c == '[' || c == '`') {
            const char sluit = c == '[' ? ']' : c;
            const std::size_t eind = item.find(sluit, i + 1);
            woorden.push_back(item.substr(i + 1, eind == std::string::npos ? std::string::npos : eind - i - 1));
            i = eind == std::string::npos ? item.size() : eind + 1;
            continue;
        }
        std::size_t j = i;
        while (j < item.size() && !std::isspace(static_cast<unsigned char>(item[j])) && item[j] != '(' &&
               item[j] != ',')
            ++j;
        woorden.push_back(item.substr(i, j - i));
        i = j;
    }
    return woorden;
}

// The word that says what kind of constraint the item is (after CONSTRAINT and its name when named).
std::string BeperkingSoort(const std::string& item)
{
    const std::vector<std::string> w = Woorden(item, 3);
    if (w.empty())
        return {};
    if (Upper(w[0]) == "CONSTRAINT")
        return w.size() > 2 ? Upper(w[2]) : std::string();
    return Upper(w[0]);
}

std::string Quote(const std::string& naam)
{
    return ado::QuoteIdentifier(naam);
}

} // namespace

std::vector<std::string> SplitsDefinitieItems(const std::string& binnenkant)
{
    std::vector<std::string> items;
    int diepte = 0;
    char inQuote = 0;
    std::string huidig;
    for (char c : binnenkant) {
        if (inQuote) {
            huidig += c;
            if (c == inQuote)
                inQuote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            inQuote = c;
        } else if (c == '[') {
            inQuote = ']';
        } else if (c == '(') {
            ++diepte;
        } else if (c == ')') {
            --diepte;
        } else if (c == ',' && diepte == 0) {
            items.push_back(Trim(huidig));
            huidig.clear();
            continue;
        }
        huidig += c;
    }
    if (!Trim(huidig).empty())
        items.push_back(Trim(huidig));
    return items;
}

bool IsBeperkingItem(const std::string& item)
{
    const std::vector<std::string> w = Woorden(item, 1);
    if (w.empty())
        return false;
    const std::string eerste = Upper(w[0]);
    // A quoted first word is always a column name.
    const bool gequote = !item.empty() && (item[0] == '"' || item[0] == '[' || item[0] == '`');
    return !gequote && (eerste == "CONSTRAINT" || eerste == "PRIMARY" || eerste == "UNIQUE" ||
                        eerste == "FOREIGN" || eerste == "CHECK");
}

std::string ItemNaam(const std::string& item)
{
    const std::vector<std::string> w = Woorden(item, 2);
    if (w.empty())
        return {};
    if (IsBeperkingItem(item))
        return Upper(w[0]) == "CONSTRAINT" && w.size() > 1 ? w[1] : std::string();
    return w[0];
}

std::vector<std::string> ItemKolommen(const std::string& item)
{
    const std::size_t open = item.find('(');
    const std::size_t sluit = item.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || sluit == std::string::npos)
        return {};
    std::vector<std::string> kolommen;
    for (const std::string& k : SplitsDefinitieItems(item.substr(open + 1, sluit - open - 1))) {
        const std::vector<std::string> w = Woorden(k, 1);
        if (!w.empty())
            kolommen.push_back(w[0]);
    }
    return kolommen;
}

bool IsForeignKeyItem(const std::string& item)
{
    return IsBeperkingItem(item) && BeperkingSoort(item) == "FOREIGN";
}

bool IsPrimaryKeyItem(const std::string& item)
{
    return IsBeperkingItem(item) && BeperkingSoort(item) == "PRIMARY";
}

std::string ZetDefaultInItem(const std::string& item, const std::string& waarde)
{
    // Find the word DEFAULT outside quotes and parentheses and take it out together with its value: a
    // parenthesised expression, a quoted literal, or a (signed) word.
    std::string zonder = item;
    char inQuote = 0;
    int diepte = 0;
    for (std::size_t i = 0; i < zonder.size(); ++i) {
        const char c = zonder[i];
        if (inQuote) {
            if (c == inQuote)
                inQuote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            inQuote = c;
            continue;
        }
        if (c == '(' || c == ')') {
            diepte += c == '(' ? 1 : -1;
            continue;
        }
        if (diepte != 0 || Upper(zonder.substr(i, 7)) != "DEFAULT")
            continue;
        const bool losVoor = i == 0 || std::isspace(static_cast<unsigned char>(zonder[i - 1]));
        const bool losNa = i + 7 >= zonder.size() || std::isspace(static_cast<unsigned char>(zonder[i + 7])) ||
                           zonder[i + 7] == '(' || zonder[i + 7] == '\'';
        if (!losVoor || !losNa)
            continue;
        std::size_t j = i + 7;
        while (j < zonder.size() && std::isspace(static_cast<unsigned char>(zonder[j])))
            ++j;
        if (j < zonder.size() && zonder[j] == '(') {
            int d = 0;
            for (; j < zonder.size(); ++j) {
                d += zonder[j] == '(' ? 1 : zonder[j] == ')' ? -1 : 0;
                if (d == 0) {
                    ++j;
                    break;
                }
            }
        } else if (j < zonder.size() && (zonder[j] == '\'' || zonder[j] == '"')) {
            const std::size_t eind = zonder.find(zonder[j], j + 1);
            j = eind == std::string::npos ? zonder.size() : eind + 1;
        } else {
            if (j < zonder.size() && (zonder[j] == '-' || zonder[j] == '+'))
                ++j;
            while (j < zonder.size() && !std::isspace(static_cast<unsigned char>(zonder[j])))
                ++j;
        }
        zonder.erase(i, j - i);
        break;
    }
    return Trim(zonder) + " DEFAULT " + waarde;
}

std::vector<std::string> MetKolomDefinitie(const TSqliteTabelDefinitie& tabel, const std::string& kolom,
                                           const std::string& definitie)
{
    std::vector<std::string> items = tabel.items;
    std::size_t naLaatsteKolom = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (IsBeperkingItem(items[i]))
            continue;
        if (GelijkZonderHoofdletters(ItemNaam(items[i]), kolom)) {
            items[i] = kolom + definitie;
            return items;
        }
        naLaatsteKolom = i + 1;
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(naLaatsteKolom), kolom + definitie);
    return items;
}

TSqliteTabelDefinitie LeesSqliteTabelDefinitie(ado::Connection& verbinding, const std::string& tabel)
{
    const ado::QueryResult r = verbinding.Query(
        "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND lower(name) = lower(?)", {tabel});
    if (r.rows.empty())
        throw ado::AdoError("SQLite", "Tabel " + tabel + " niet gevonden in de database");
    TSqliteTabelDefinitie def;
    def.naam = r.rows[0][0].AsText();
    const std::string sql = r.rows[0][1].AsText();
    const std::size_t open = sql.find('(');
    const std::size_t sluit = sql.rfind(')');
    if (open == std::string::npos || sluit == std::string::npos || sluit < open)
        throw ado::AdoError("SQLite", "De definitie van tabel " + tabel + " is niet te lezen");
    def.items = SplitsDefinitieItems(sql.substr(open + 1, sluit - open - 1));
    return def;
}

namespace {

// The rebuild of a table with rows: a new table under a passing name takes the rows and then the table's name.
void NieuweTabelMetRijen(ado::Connection& verbinding, const std::string& naam, const std::string& tijdelijk,
                         const std::string& items)
{
    verbinding.Execute("CREATE TABLE " + Quote(tijdelijk) + " (" + items + ")", {});
    std::string kolommen;
    const std::vector<ado::CatalogColumn> oudeKolommen = verbinding.Columns(naam);
    const std::vector<ado::CatalogColumn> nieuweKolommen = verbinding.Columns(tijdelijk);
    for (const ado::CatalogColumn& nieuw : nieuweKolommen)
        for (const ado::CatalogColumn& c : oudeKolommen)
            if (GelijkZonderHoofdletters(c.name, nieuw.name))
                kolommen += (kolommen.empty() ? "" : ", ") + Quote(c.name);
    // The same columns in the same order: a plain SELECT * lets SQLite copy the stored rows as they are.
    bool zelfdeKolommen = oudeKolommen.size() == nieuweKolommen.size();
    for (std::size_t i = 0; zelfdeKolommen && i < oudeKolommen.size(); ++i)
        zelfdeKolommen = GelijkZonderHoofdletters(oudeKolommen[i].name, nieuweKolommen[i].name);
    if (zelfdeKolommen)
        verbinding.Execute("INSERT INTO " + Quote(tijdelijk) + " SELECT * FROM " + Quote(naam), {});
    else if (!kolommen.empty())
        verbinding.Execute("INSERT INTO " + Quote(tijdelijk) + " (" + kolommen + ") SELECT " + kolommen +
                               " FROM " + Quote(naam),
                           {});
    verbinding.Execute("DROP TABLE " + Quote(naam), {});
    verbinding.Execute("ALTER TABLE " + Quote(tijdelijk) + " RENAME TO " + Quote(naam), {});
}

} // namespace

void HerbouwSqliteTabel(ado::Connection& verbinding, const std::string& tabel,
                        const std::vector<std::string>& nieuweItems)
{
    if (verbinding.InTrans())
        throw ado::AdoError("SQLite", "Tabel " + tabel + " kan niet worden herbouwd binnen een lopende transactie");
    const TSqliteTabelDefinitie oud = LeesSqliteTabelDefinitie(verbinding, tabel);
    const std::string naam = oud.naam;
    const std::string tijdelijk = "halvorin_herbouw_" + naam;

    std::vector<std::string> indexen;
    for (const auto& rij : verbinding
                               .Query("SELECT sql FROM sqlite_schema WHERE type IN ('index', 'trigger') AND "
                                      "tbl_name = ? AND sql IS NOT NULL ORDER BY type, name",
                                      {naam})
                               .rows)
        indexen.push_back(rij[0].AsText());

    // Debian's SQLite overwrites every freed page with zeros. The old table's pages hold only rows that live
    // on in the new table, so its drop need not wipe them: that would write the whole table a second time.
    const std::int64_t wissen = verbinding.Query("PRAGMA secure_delete", {}).rows[0][0].AsInteger();
    const auto herstel = [&] {
        verbinding.Execute("PRAGMA foreign_keys = ON", {});
        verbinding.Query("PRAGMA secure_delete = " + std::to_string(wissen), {});
    };
    verbinding.Query("PRAGMA secure_delete = FAST", {});
    verbinding.Execute("PRAGMA foreign_keys = OFF", {});
    try {
        verbinding.BeginTrans();
        try {
            std::optional<std::int64_t> teller;
            if (!verbinding.Query("SELECT 1 FROM sqlite_schema WHERE name = 'sqlite_sequence'", {}).rows.empty()) {
                const auto r = verbinding.Query("SELECT seq FROM sqlite_sequence WHERE name = ?", {naam});
                if (!r.rows.empty())
                    teller = r.rows[0][0].AsInteger();
            }
            std::string items;
            for (const std::string& item : nieuweItems)
                items += (items.empty() ? "" : ", ") + item;
            // An empty table is made again under its own name: there is nothing to copy, and renaming a new
            // table would make SQLite rewrite and read again the definition of every table. The stored
            // definition is the same as the rename gives.
            const bool leeg = verbinding.Query("SELECT 1 FROM " + Quote(naam) + " LIMIT 1", {}).rows.empty();
            if (leeg) {
                verbinding.Execute("DROP TABLE " + Quote(naam), {});
                verbinding.Execute("CREATE TABLE " + Quote(naam) + " (" + items + ")", {});
                // The copy of no rows, as a table with rows gets: it leaves the autonumber's row (at 0) as that
                // copy does.
                verbinding.Execute("INSERT INTO " + Quote(naam) + " SELECT * FROM " + Quote(naam), {});
            } else {
                NieuweTabelMetRijen(verbinding, naam, tijdelijk, items);
            }

            for (const std::string& sql : indexen)
                verbinding.Execute(sql, {});
            if (teller) {
                verbinding.Execute("DELETE FROM sqlite_sequence WHERE name = ?", {naam});
                verbinding.Execute("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {naam, *teller});
            }
            // Only the rebuilt table and the tables that refer to it can have a broken reference now. A table
            // that refers to it names it in its stored definition, so only such tables are asked for their keys
            // (a name with a quote in it may be written otherwise there: then every table is asked).
            std::vector<std::string> tecontroleren{naam};
            const bool opNaam = naam.find_first_of("\"'`[]") == std::string::npos;
            for (const auto& rij :
                 verbinding
                     .Query(opNaam ? "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> ? AND "
                                     "instr(lower(sql), lower(?)) > 0"
                                   : "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> ? AND "
                                     "? IS NOT NULL",
                            {naam, naam})
                     .rows) {
                const std::string t = rij[0].AsText();
                if (!verbinding
                         .Query("SELECT 1 FROM pragma_foreign_key_list(?) WHERE lower(\"table\") = lower(?)",
                                {t, naam})
                         .rows.empty())
                    tecontroleren.push_back(t);
            }
            for (const std::string& t : tecontroleren) {
                const ado::QueryResult fouten = verbinding.Query("SELECT * FROM pragma_foreign_key_check(?)", {t});
                if (!fouten.rows.empty()) {
                    const auto& f = fouten.rows[0];
                    throw ado::AdoError("SQLite", "Referentie niet gevonden: rij " + f[1].AsText() + " van tabel " +
                                                      f[0].AsText() + " verwijst naar een rij die tabel " +
                                                      f[2].AsText() + " niet heeft");
                }
            }
            verbinding.CommitTrans();
        } catch (...) {
            if (verbinding.InTrans())
                verbinding.RollbackTrans();
            throw;
        }
    } catch (...) {
        herstel();
        throw;
    }
    herstel();
}

} // namespace halvorin
