#include "platform/ado/sqlite_driver.h"

#include "platform/ado/lock_waits.h"
#include "platform/ado/replaced_database.h"

#include "foundation/open_transactions.h"
#include "foundation/shared_files.h"
#include "foundation/text_encoding.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace halvorin::ado {

namespace {

const std::string kSource = "SQLite";

// Whether a declared type holds the word (given in capitals), compared without regard to case.
bool DeclHas(const char* decl, std::string_view word)
{
    if (!decl)
        return false;
    for (const char* p = decl; *p; ++p) {
        std::size_t i = 0;
        while (i < word.size() && p[i] && std::toupper(static_cast<unsigned char>(p[i])) == word[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The UTF-8 characters of a text, each as the bytes that make it.
std::vector<std::string_view> Tekens(std::string_view tekst)
{
    std::vector<std::string_view> tekens;
    for (std::size_t i = 0; i < tekst.size();) {
        const auto b = static_cast<unsigned char>(tekst[i]);
        std::size_t lengte = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        lengte = std::min(lengte, tekst.size() - i);
        tekens.push_back(tekst.substr(i, lengte));
        i += lengte;
    }
    return tekens;
}

// TRANSLATE(text, from, to) as the server has it: every character of text that stands in from becomes the
// character at the same place in to, or goes when to is shorter; NULL in gives NULL. The search expression of
// the SQL builder folds a column with it on both engines alike.
void Vertaal(sqlite3_context* context, int aantal, sqlite3_value** waarden)
{
    const auto leeg = [&](int i) { return sqlite3_value_type(waarden[i]) == SQLITE_NULL; };
    if (aantal != 3 || leeg(0) || leeg(1) || leeg(2)) {
        sqlite3_result_null(context);
        return;
    }
    const auto tekst = [&](int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(waarden[i]));
        return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(waarden[i])));
    };
    const std::string invoer = tekst(0);
    const std::string van = tekst(1);
    const std::string naar = tekst(2);
    // The two lists are the same for every row of a statement: the table is made once for them.
    thread_local std::string vorigeVan, vorigeNaar;
    thread_local std::unordered_map<std::string, std::optional<std::string>> tabel;
    if (van != vorigeVan || naar != vorigeNaar) {
        tabel.clear();
        const std::vector<std::string_view> vanTekens = Tekens(van);
        const std::vector<std::string_view> naarTekens = Tekens(naar);
        for (std::size_t i = 0; i < vanTekens.size(); ++i) {
            std::optional<std::string> doel;
            if (i < naarTekens.size())
                doel = std::string(naarTekens[i]);
            // The first place of a character counts.
            tabel.emplace(std::string(vanTekens[i]), std::move(doel));
        }
        vorigeVan = van;
        vorigeNaar = naar;
    }
    std::string uit;
    uit.reserve(invoer.size());
    for (const std::string_view teken : Tekens(invoer)) {
        const auto it = tabel.find(std::string(teken));
        if (it == tabel.end())
            uit.append(teken);
        else if (it->second)
            uit += *it->second;
    }
    sqlite3_result_text(context, uit.data(), static_cast<int>(uit.size()), SQLITE_TRANSIENT);
}

bool DeclaredAsDateTime(const char* decl)
{
    return DeclHas(decl, "DATE") || DeclHas(decl, "TIME");
}

bool DeclaredAsBoolean(const char* decl)
{
    return DeclHas(decl, "BOOL");
}

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const ConnectParams& params) : databaseFile_(params.databaseFile)
    {
        const std::string path = params.databaseFile.empty() ? std::string()
                                                             : TekstNaarPad(params.databaseFile).string();
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
        if (params.createIfMissing)
            flags |= SQLITE_OPEN_CREATE;
        if (path.empty())
            Fail(kSource, "Geen databasebestand opgegeven");
        // A database that is made now (no file, or the empty file the program makes first) has had no
        // sessions yet: its marks file made with it is known to hold every mark there is.
        struct stat db {};
        const bool nieuw = ::stat(path.c_str(), &db) != 0 || db.st_size == 0;
        if (!nieuw)
            HerstelBijbestanden(path, db);
        alleen_ = !nieuw && MarkenOnzeker(MarksPath()) && MaakZekerAlsAlleen(path, MarksPath());
        wachtMs_ = std::max(1, params.commandTimeoutSeconds) * 1000;
        bezetGrensMs_ = wachtMs_;
        OpenHandvat(path, flags);
        try {
            // A file that is not a database fails here rather than at the first query.
            StelHandvatIn();
            if (nieuw)
                marksFd_ = OpenMarksFile(MarksPath(), true);
            NeemBestandenOp();
        } catch (...) {
            sqlite3_close(db_);
            db_ = nullptr;
            throw;
        }
    }

    ~SqliteConnection() override { Close(); }

    Engine engine() const override { return Engine::Sqlite; }
    bool IsOpen() const override { return db_ != nullptr; }

    void Close() override
    {
        if (!db_)
            return;
        ClearCache();
        VergeetCatalogus();
        if (inTrans_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // The last connection to close writes the log into the database file: not into a file that is no
        // longer the one this connection opened.
        BestandVervangen();
        inTrans_ = false;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        // Closing the file's description ends every mark of this connection.
        if (marksFd_ >= 0)
            ::close(marksFd_);
        marksFd_ = -1;
        marks_.clear();
    }

    // Marks are open-file-description locks on one byte each of the file beside the database
    // ("<database>-sessies"). Such a lock belongs to this connection's own opening of the file: another
    // connection, also in the same process, sees it, and the kernel drops it when the process ends. Before
    // every use the opened file is compared with the file at its path (see MarksFile).
    bool TakeSessionMark(std::int32_t a, std::int32_t b) override
    {
        const int fd = MarksFile();
        if (marks_.count({a, b}))
            return true;
        struct flock l = MarkByte(a, b, F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
            if (errno == EAGAIN || errno == EACCES)
                return false;
            Fail(kSource, std::string("Sessiemarkering niet gezet: ") + std::strerror(errno));
        }
        marks_.insert({a, b});
        return true;
    }

    void ReleaseSessionMark(std::int32_t a, std::int32_t b) override
    {
        if (!marks_.erase({a, b}) || marksFd_ < 0)
            return;
        struct flock l = MarkByte(a, b, F_UNLCK);
        ::fcntl(marksFd_, F_OFD_SETLK, &l);
    }

    bool SessionMarkHeld(std::int32_t a, std::int32_t b) override
    {
        const int fd = MarksFile();
        if (marks_.count({a, b}))
            return true;
        struct flock l = MarkByte(a, b, F_WRLCK);
        if (::fcntl(fd, F_OFD_GETLK, &l) != 0)
            Fail(kSource, std::string("Sessiemarkering niet gelezen: ") + std::strerror(errno));
        return l.l_type != F_UNLCK;
    }

    MarkHolder HighestSessionMark(std::int32_t a) override
    {
        const int fd = MarksFile();
        MarkHolder h;
        for (const auto& [x, y] : marks_)
            if (x == a && (!h.held || y > h.b)) {
                h.held = true;
                h.b = y;
                h.own = true;
            }
        h.uncertain = uncertain_;
        // Other sessions' locks in the bytes of first number a, above this connection's own highest: each
        // answer names one lock that is in the way, so the search goes on above it until none is left.
        const off_t basis = MarkByte(a, 0, F_WRLCK).l_start;
        const off_t eind = basis + (static_cast<off_t>(1) << 31);
        off_t van = basis + (h.own ? static_cast<off_t>(h.b) + 1 : 0);
        while (van < eind) {
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            l.l_start = van;
            l.l_len = eind - van;
            if (::fcntl(fd, F_OFD_GETLK, &l) != 0)
                Fail(kSource, std::string("Sessiemarkering niet gelezen: ") + std::strerror(errno));
            if (l.l_type == F_UNLCK)
                break;
            const off_t laatste =
                l.l_len == 0 || l.l_start + l.l_len > eind ? eind - 1 : l.l_start + l.l_len - 1;
            h.held = true;
            h.b = static_cast<std::int32_t>(laatste - basis);
            h.own = false;
            van = laatste + 1;
        }
        return h;
    }

    std::int64_t Execute(std::string_view sql, const std::vector<Value>& params) override
    {
        if (!inTrans_)
            WeigerVervangenBestand();
        const std::int64_t n = Uitvoeren(sql, params);
        NaJournaalModus(sql);
        NeemNieuweBestandenOp();
        return n;
    }

    std::int64_t Uitvoeren(std::string_view sql, const std::vector<Value>& params)
    {
        Statement st = Prepare(sql, params);
        // The engine's count of changed rows is that of the last INSERT, UPDATE or DELETE, which may be an
        // earlier statement: a statement that changed nothing reports 0.
        const sqlite3_int64 voor = sqlite3_total_changes64(db_);
        int rc = EersteStap(st.stmt);
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(st.stmt);
        if (rc != SQLITE_DONE)
            FailDb();
        return sqlite3_total_changes64(db_) == voor ? 0 : sqlite3_changes64(db_);
    }

    QueryResult Query(std::string_view sql, const std::vector<Value>& params) override
    {
        if (!inTrans_)
            WeigerVervangenBestand(true);
        Statement st = Prepare(sql, params);
        QueryResult result;
        // The columns are read after the first step: a kept statement whose tables changed since is prepared
        // again by that step, and may have other columns now.
        int rc = EersteStap(st.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            FailDb();
        const int n = sqlite3_column_count(st.stmt);
        std::vector<bool> dateCol;
        result.columns = Kolommen(st.stmt, dateCol);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st.stmt)) {
            std::vector<Value>& row = result.rows.emplace_back();
            row.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                row.push_back(ReadColumn(st.stmt, i, dateCol[static_cast<std::size_t>(i)]));
        }
        if (rc != SQLITE_DONE)
            FailDb();
        NaJournaalModus(sql);
        // Columns without a declared type take the kind of their first non-NULL value.
        for (int i = 0; i < n; ++i) {
            ResultColumn& c = result.columns[static_cast<std::size_t>(i)];
            if (c.type != ColumnType::Unknown)
                continue;
            const char* decl = sqlite3_column_decltype(st.stmt, i);
            c.type = TypeFromDeclaration(decl);
            if (c.type == ColumnType::Unknown) {
                for (const auto& row : result.rows) {
                    const Value& v = row[static_cast<std::size_t>(i)];
                    if (v.IsNull())
                        continue;
                    c.type = v.kind() == Value::Kind::Integer ? ColumnType::Integer
                             : v.kind() == Value::Kind::Float ? ColumnType::Float
                             : v.kind() == Value::Kind::Blob  ? ColumnType::Blob
                                                              : ColumnType::Text;
                    break;
                }
            }
        }
        return result;
    }

    void QueryRows(std::string_view sql, const std::vector<Value>& params,
                   const std::function<void(const std::vector<ResultColumn>&)>& columns,
                   const std::function<void(const std::vector<Value>&)>& perRow) override
    {
        if (!inTrans_)
            WeigerVervangenBestand(true);
        Statement st = Prepare(sql, params);
        // After the first step, as in Query.
        int rc = EersteStap(st.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            FailDb();
        const int n = sqlite3_column_count(st.stmt);
        std::vector<bool> dateCol;
        std::vector<ResultColumn> kolommen = Kolommen(st.stmt, dateCol);
        for (int i = 0; i < n; ++i) {
            ResultColumn& c = kolommen[static_cast<std::size_t>(i)];
            if (c.type == ColumnType::Unknown)
                c.type = TypeFromDeclaration(sqlite3_column_decltype(st.stmt, i));
        }
        if (columns)
            columns(kolommen);
        // One row buffer for all rows: its texts keep their memory from row to row.
        std::vector<Value> row(static_cast<std::size_t>(n));
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st.stmt)) {
            for (int i = 0; i < n; ++i)
                ReadColumnInto(st.stmt, i, dateCol[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(i)]);
            perRow(row);
        }
        if (rc != SQLITE_DONE)
            FailDb();
    }

    void BeginTrans() override
    {
        OpenWeerSchrijfbaar();
        Execute("BEGIN IMMEDIATE", {});
        inTrans_ = true;
    }
    void CommitTrans() override
    {
        // A transaction that began before the file was replaced is not committed into the old file's log.
        if (BestandVervangen()) {
            RollbackTrans();
            WeigerVervangenBestand();
        }
        try {
            Uitvoeren("COMMIT", {});
        } catch (const AdoError& fout) {
            // A COMMIT the engine refused (a deferred key that does not hold, a full disk, a lock it could not
            // get) leaves the transaction open, and with it the file's write lock for every colleague: it is
            // rolled back, and the user told that nothing of it was stored.
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            inTrans_ = false;
            Fail(kSource, std::string(fout.what()) +
                              "\r\nDe wijzigingen zijn teruggedraaid; wat u net deed is niet opgeslagen in de "
                              "database.");
        }
        inTrans_ = false;
        NeemNieuweBestandenOp();
    }
    void RollbackTrans() override
    {
        inTrans_ = false;
        Uitvoeren("ROLLBACK", {});
    }
    bool InTrans() const override { return inTrans_; }
    bool Busy() const override { return wachtend_ > 0; }

    std::int64_t LastInsertId() override
    {
        RequireOpen();
        return sqlite3_last_insert_rowid(db_);
    }

    std::vector<std::string> Tables() override
    {
        // Kept like the columns below, while the schema version stays.
        VolgSchema();
        if (tabellenBekend_)
            return tabellen_;
        std::vector<std::string> out;
        for (const auto& row : Query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                                     "'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                                     {})
                                   .rows)
            out.push_back(row[0].AsText());
        tabellen_ = out;
        tabellenBekend_ = true;
        return out;
    }

    std::vector<CatalogColumn> Columns(const std::string& table) override
    {
        // Every edit of a row asks for its table's key here. The answer is kept per table name while the
        // schema stays as it was: any change of it (also by another connection) moves the schema version on.
        VolgSchema();
        if (const auto found = columns_.find(table); found != columns_.end())
            return found->second;
        std::vector<CatalogColumn> out;
        Pragma("table_info", table, [&](sqlite3_stmt* stmt) {
            out.push_back({Text(stmt, 1), Text(stmt, 2), sqlite3_column_int64(stmt, 3) == 0,
                           sqlite3_column_int64(stmt, 5) > 0, Text(stmt, 4)});
        });
        if (columns_.size() < kCacheSize)
            columns_.emplace(table, out);
        return out;
    }

    // Each name looked up in the schema the connection holds, without a catalogue statement. A name that is not
    // plain ASCII, or that the engine would take for the row id, is looked up in the column list instead.
    std::vector<bool> HasColumns(const std::string& table, const std::vector<std::string>& columns) override
    {
        RequireOpen();
        const auto gewoon = [](const std::string& naam) {
            if (naam.empty() || naam.find('\0') != std::string::npos)
                return false;
            for (char c : naam)
                if (static_cast<unsigned char>(c) >= 0x80)
                    return false;
            return sqlite3_stricmp(naam.c_str(), "rowid") != 0 && sqlite3_stricmp(naam.c_str(), "oid") != 0 &&
                   sqlite3_stricmp(naam.c_str(), "_rowid_") != 0;
        };
        if (!gewoon(table) || !std::all_of(columns.begin(), columns.end(), gewoon))
            return Connection::HasColumns(table, columns);
        // A statement on the schema table first: when another connection has changed the schema meanwhile, it
        // makes the engine read the schema again, so that the look-ups below see the file as it is.
        Query("SELECT 1 FROM sqlite_schema LIMIT 0", {});
        std::vector<bool> out;
        out.reserve(columns.size());
        for (const std::string& naam : columns)
            out.push_back(sqlite3_table_column_metadata(db_, nullptr, table.c_str(), naam.c_str(), nullptr, nullptr,
                                                        nullptr, nullptr, nullptr) == SQLITE_OK);
        return out;
    }

    std::vector<CatalogIndex> Indexes(const std::string& table) override
    {
        std::vector<CatalogIndex> out;
        Pragma("index_list", table, [&](sqlite3_stmt* stmt) {
            CatalogIndex ix;
            ix.name = Text(stmt, 1);
            ix.unique = sqlite3_column_int64(stmt, 2) != 0;
            ix.primaryKey = Text(stmt, 3) == "pk";
            out.push_back(std::move(ix));
        });
        // The pragma gives an index's columns in the order of its key.
        for (CatalogIndex& ix : out)
            Pragma("index_info", ix.name, [&](sqlite3_stmt* stmt) { ix.columns.push_back(Text(stmt, 2)); });
        // An INTEGER PRIMARY KEY column is the row id itself and has no index entry of its own.
        std::vector<std::string> pk;
        for (const CatalogColumn& c : Columns(table))
            if (c.primaryKey)
                pk.push_back(c.name);
        bool listed = false;
        for (const auto& ix : out)
            listed = listed || ix.primaryKey;
        if (!pk.empty() && !listed)
            out.push_back({"", pk, true, true});
        return out;
    }

    std::vector<CatalogForeignKey> ForeignKeys(const std::string& table) override
    {
        std::vector<CatalogForeignKey> out;
        const QueryResult r =
            Query("SELECT id, \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?) ORDER BY id, seq", {table});
        std::int64_t current = -1;
        for (const auto& row : r.rows) {
            if (row[0].AsInteger() != current) {
                current = row[0].AsInteger();
                out.push_back({});
                out.back().referencedTable = row[1].AsText();
            }
            out.back().columns.push_back(row[2].AsText());
            out.back().referencedColumns.push_back(row[3].AsText());
        }
        return out;
    }

    std::string ServerVersion() override { return sqlite3_libversion(); }
    bool IsServerAdministrator() override { return false; }
    void ChangePassword(const std::string&, const std::string&, const std::string&) override
    {
        Fail(kSource, "Een databasebestand heeft geen aanmeldingen met een wachtwoord");
    }

private:
    // A text column of the current row as a system text; empty for NULL.
    static std::string Text(sqlite3_stmt* stmt, int i)
    {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return p ? Utf8ToCp1252(std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))))
                 : std::string();
    }

    // Runs a catalogue pragma on one name and hands each row to the caller. The pragma itself rather than its
    // table form, which prepares the same pragma again on every read and copies each value once more. Its rows
    // are worked out when it is prepared, so it is not kept prepared. A name with a NUL character names nothing.
    template <typename F>
    void Pragma(const char* pragma, const std::string& name, F&& perRow)
    {
        RequireOpen();
        if (name.find('\0') != std::string::npos)
            return;
        std::string sql = std::string("PRAGMA ") + pragma + "('";
        for (char c : name) {
            sql += c;
            if (c == '\'')
                sql += c;
        }
        sql += "')";
        const std::string utf8 = Cp1252ToUtf8(sql);
        Statement st;
        if (sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &st.stmt, nullptr) != SQLITE_OK)
            FailDb();
        int rc = SQLITE_DONE;
        while (st.stmt && (rc = sqlite3_step(st.stmt)) == SQLITE_ROW)
            perRow(st.stmt);
        if (st.stmt && rc != SQLITE_DONE)
            FailDb();
    }

    // A statement kept prepared, under its SQL text.
    struct Kept {
        std::string sql;
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;   // lent out to a call that runs now
        bool orphan = false; // its cache was cleared while it was lent out: the call finalizes it
    };

    // A prepared statement for one call: lent out of the cache (kept), or prepared for this call alone. A kept
    // statement goes back reset and without its bindings when the call is done; another is finalized.
    struct Statement {
        sqlite3_stmt* stmt = nullptr;
        SqliteConnection* owner = nullptr;
        Kept* kept = nullptr;
        Statement() = default;
        Statement(const Statement&) = delete;
        Statement(Statement&& o) noexcept : stmt(o.stmt), owner(o.owner), kept(o.kept)
        {
            o.stmt = nullptr;
            o.kept = nullptr;
        }
        ~Statement()
        {
            if (kept && owner)
                owner->GiveBack(*kept);
            else
                sqlite3_finalize(stmt);
        }
    };

    // Statements are prepared once per SQL text and kept, so that a statement run many times (with other
    // parameters) is not compiled again each time; taking one out and giving it back allocates nothing. A
    // statement whose text is lent out already (a call inside a call) is prepared anew for that call. A full
    // cache gives up the statement used longest ago, so that the statements of a long start-up (the schema
    // upgrade) do not keep out those of the work after it.
    void GiveBack(Kept& kept)
    {
        sqlite3_reset(kept.stmt);
        sqlite3_clear_bindings(kept.stmt);
        kept.busy = false;
        if (!kept.orphan)
            return;
        sqlite3_finalize(kept.stmt);
        for (auto it = losgelaten_.begin(); it != losgelaten_.end(); ++it)
            if (&*it == &kept) {
                losgelaten_.erase(it);
                break;
            }
    }

    // The kept statement of the text, lent out; nullptr when there is none or it is lent out already.
    Kept* TakeCached(std::string_view sql)
    {
        const auto found = cache_.find(sql);
        if (found == cache_.end() || found->second->busy)
            return nullptr;
        recent_.splice(recent_.begin(), recent_, found->second);
        found->second->busy = true;
        return &*found->second;
    }

    // Keeps a statement just prepared for the text, lent out to the current call; nullptr when it is not kept
    // (the text is kept already, or every kept statement is lent out).
    Kept* Keep(std::string_view sql, sqlite3_stmt* stmt)
    {
        if (cache_.count(sql) != 0)
            return nullptr;
        if (cache_.size() >= kCacheSize) {
            auto oldest = std::find_if(recent_.rbegin(), recent_.rend(), [](const Kept& k) { return !k.busy; });
            if (oldest == recent_.rend())
                return nullptr;
            cache_.erase(std::string_view(oldest->sql));
            sqlite3_finalize(oldest->stmt);
            recent_.erase(std::next(oldest).base());
        }
        recent_.push_front({std::string(sql), stmt, true, false});
        cache_.emplace(std::string_view(recent_.front().sql), recent_.begin());
        return &recent_.front();
    }

    void ClearCache()
    {
        for (auto it = recent_.begin(); it != recent_.end();) {
            const auto next = std::next(it);
            if (it->busy) {
                it->orphan = true;
                losgelaten_.splice(losgelaten_.end(), recent_, it);
            } else {
                sqlite3_finalize(it->stmt);
                recent_.erase(it);
            }
            it = next;
        }
        cache_.clear();
    }

    // The schema versions of the main and the temporary database.
    std::pair<std::int64_t, std::int64_t> SchemaVersie()
    {
        std::pair<std::int64_t, std::int64_t> versie{-1, -1};
        for (const char* sql : {"PRAGMA main.schema_version", "PRAGMA temp.schema_version"}) {
            Statement st = Prepare(sql, {});
            if (sqlite3_step(st.stmt) != SQLITE_ROW)
                FailDb();
            (sql[7] == 'm' ? versie.first : versie.second) = sqlite3_column_int64(st.stmt, 0);
        }
        return versie;
    }

    // Forgets the kept catalogue answers when the schema changed since they were kept.
    void VolgSchema()
    {
        const std::pair<std::int64_t, std::int64_t> versie = SchemaVersie();
        if (versie == catalogusVersie_)
            return;
        VergeetCatalogus();
        catalogusVersie_ = versie;
    }

    void VergeetCatalogus()
    {
        columns_.clear();
        tabellen_.clear();
        tabellenBekend_ = false;
        catalogusVersie_ = {-1, -1};
    }

    std::pair<std::int64_t, std::int64_t> catalogusVersie_{-1, -1};
    std::unordered_map<std::string, std::vector<CatalogColumn>> columns_;
    std::vector<std::string> tabellen_;
    bool tabellenBekend_ = false;

    static constexpr std::size_t kCacheSize = 64;
    std::list<Kept> recent_; // most recently taken first
    // By SQL text; the keys are views of the texts in recent_, whose entries stay where they are.
    std::unordered_map<std::string_view, std::list<Kept>::iterator> cache_;
    std::list<Kept> losgelaten_; // lent out when their cache was cleared

    void RequireOpen()
    {
        if (!db_)
            Fail(kSource, "De verbinding met de database is gesloten");
    }

    [[noreturn]] void FailDb() { Fail(kSource, Utf8ToCp1252(sqlite3_errmsg(db_))); }

    // Waiting for a write lock that another connection holds (another program's transaction). The engine asks
    // the handler below at each try; it sleeps a little and lets the engine try again until bezetGrensMs_ has
    // passed. A statement's first step waits so for a second only while a waiter is installed; then it waits on
    // under the waiter's note with "Annuleren", trying again at each look (EersteStap). Other steps, and every
    // step without a waiter, wait the statement time. A look from a timer waits a moment only (KortWachten):
    // it tries again at its next turn rather than hold the window. Work that may not wait (NietWachten) fails
    // at once.
    static constexpr int kNotitieNaMs = 1000;
    static constexpr int kKortWachtenMs = 200;
    int wachtMs_ = 120000;
    int bezetGrensMs_ = 120000;
    int wachtend_ = 0;
    std::chrono::steady_clock::time_point bezetSinds_;
    // Until then a lock that is still held fails at once: the user gave the wait up, and the statements of the
    // same action that follow do not each put up the note again.
    static constexpr int kOpgegevenMs = 5000;
    std::chrono::steady_clock::time_point opgegevenTot_;

    static int BijBezet(void* verbinding, int keer)
    {
        auto* zelf = static_cast<SqliteConnection*>(verbinding);
        const auto nu = std::chrono::steady_clock::now();
        if (keer == 0)
            zelf->bezetSinds_ = nu;
        const int grens = NietWachten()   ? 0
                          : KortWachten() ? std::min(kKortWachtenMs, zelf->bezetGrensMs_)
                                          : zelf->bezetGrensMs_;
        const auto gewacht = std::chrono::duration_cast<std::chrono::milliseconds>(nu - zelf->bezetSinds_).count();
        if (gewacht >= grens)
            return 0;
        const auto slaap = std::min<std::int64_t>({std::int64_t{1} + keer, 20, grens - gewacht});
        std::this_thread::sleep_for(std::chrono::milliseconds(slaap));
        return 1;
    }

    // Sets the handler's limit for a while.
    struct BezetGrens {
        SqliteConnection& c;
        int vorige;
        BezetGrens(SqliteConnection& verbinding, int ms) : c(verbinding), vorige(verbinding.bezetGrensMs_)
        {
            c.bezetGrensMs_ = ms;
        }
        ~BezetGrens() { c.bezetGrensMs_ = vorige; }
        BezetGrens(const BezetGrens&) = delete;
        BezetGrens& operator=(const BezetGrens&) = delete;
    };

    // The first step of a statement, waiting for another connection's write lock as described above. Given up
    // (Annuleren, or the statement time passed), it fails with a message that says so: nothing of the statement
    // was done. Only the first step waits under the note: a step that failed there left nothing half done, so
    // it may be tried again.
    int EersteStap(sqlite3_stmt* stmt)
    {
        if (KortWachten() || NietWachten() || !DatabaseWachter())
            return sqlite3_step(stmt);
        const bool netOpgegeven = std::chrono::steady_clock::now() < opgegevenTot_;
        int rc = SQLITE_BUSY;
        {
            BezetGrens eerst(*this, netOpgegeven ? 0 : kNotitieNaMs);
            rc = sqlite3_step(stmt);
        }
        if (rc != SQLITE_BUSY)
            return rc;
        if (netOpgegeven)
            Fail(kSource, BezetMelding());
        const TDatabaseWachter wachter = DatabaseWachter();
        const auto eind = bezetSinds_ + std::chrono::milliseconds(wachtMs_);
        bool opgegeven = false, geannuleerd = false;
        const auto klaar = [&] {
            if (opgegeven)
                return true;
            {
                BezetGrens kijk(*this, 0);
                rc = sqlite3_step(stmt);
            }
            opgegeven = rc == SQLITE_BUSY && std::chrono::steady_clock::now() >= eind;
            return rc != SQLITE_BUSY || opgegeven;
        };
        ++wachtend_;
        try {
            wachter(klaar, [&] { opgegeven = geannuleerd = true; });
        } catch (...) {
            opgegeven = true;
        }
        --wachtend_;
        if (rc == SQLITE_BUSY) {
            if (geannuleerd)
                opgegevenTot_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpgegevenMs);
            Fail(kSource, BezetMelding());
        }
        return rc;
    }

    std::string BezetMelding() const
    {
        // A file this program may not write (or a handle the engine opened for reading alone) is nobody else's
        // doing: it is said as it is.
        if (AlleenLeesbaar())
            return "Het databasebestand " + databaseFile_ +
                   " kan alleen worden gelezen: dit programma mag het niet schrijven. Wat u net deed is niet "
                   "opgeslagen in de database.\r\nUw gegevens staan nog op het scherm. Vraag de beheerder u het "
                   "bestand te laten schrijven.";
        return "Het databasebestand " + databaseFile_ +
               " is bezet door een ander programma; wat u net deed is niet opgeslagen in de database.\r\n"
               "Uw gegevens staan nog op het scherm. Probeer het straks opnieuw.";
    }

    bool AlleenLeesbaar() const
    {
        if (db_ && sqlite3_db_readonly(db_, "main") == 1)
            return true;
        const std::string pad = TekstNaarPad(databaseFile_).string();
        return ::faccessat(AT_FDCWD, pad.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS);
    }

    static ColumnType TypeFromDeclaration(const char* decl)
    {
        if (!decl)
            return ColumnType::Unknown;
        if (DeclHas(decl, "INT"))
            return ColumnType::Integer;
        if (DeclHas(decl, "CHAR") || DeclHas(decl, "TEXT") || DeclHas(decl, "CLOB"))
            return ColumnType::Text;
        if (DeclHas(decl, "BLOB"))
            return ColumnType::Blob;
        if (DeclHas(decl, "REAL") || DeclHas(decl, "FLOA") || DeclHas(decl, "DOUB") || DeclHas(decl, "NUM") ||
            DeclHas(decl, "DEC"))
            return ColumnType::Float;
        return ColumnType::Unknown;
    }

    Statement Prepare(std::string_view sql, const std::vector<Value>& params)
    {
        RequireOpen();
        Statement st;
        st.owner = this;
        st.kept = TakeCached(sql);
        if (st.kept) {
            st.stmt = st.kept->stmt;
        } else {
            if (sql.find('\0') != std::string_view::npos)
                Fail(kSource, "De SQL-tekst bevat een NUL-teken");
            const std::string utf8 = Cp1252ToUtf8(sql);
            const char* tail = nullptr;
            if (sqlite3_prepare_v2(db_, utf8.c_str(), static_cast<int>(utf8.size()), &st.stmt, &tail) != SQLITE_OK)
                FailDb();
            if (!st.stmt)
                Fail(kSource, "Lege SQL-opdracht");
            for (const char* p = tail; p && *p; ++p)
                if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';')
                    Fail(kSource, "Meer dan een SQL-opdracht in een tekst");
            st.kept = Keep(sql, st.stmt);
        }
        if (sqlite3_bind_parameter_count(st.stmt) != static_cast<int>(params.size()))
            Fail(kSource, "Aantal parameters klopt niet met de SQL-tekst");
        for (std::size_t i = 0; i < params.size(); ++i)
            Bind(st.stmt, static_cast<int>(i) + 1, params[i]);
        return st;
    }

    void Bind(sqlite3_stmt* stmt, int index, const Value& v)
    {
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case Value::Kind::Null: rc = sqlite3_bind_null(stmt, index); break;
        case Value::Kind::Integer: rc = sqlite3_bind_int64(stmt, index, v.AsInteger()); break;
        case Value::Kind::Float: rc = sqlite3_bind_double(stmt, index, static_cast<double>(v.AsFloat())); break;
        case Value::Kind::DateTime: {
            const std::string iso = DatumTijdNaarIso(v.AsDateTime());
            rc = sqlite3_bind_text(stmt, index, iso.c_str(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value::Kind::Text: {
            // Plain ASCII is the same text in both encodings: the engine reads it from the parameter itself,
            // which outlives the statement's run (the statement is reset and loses its bindings at the end of
            // the call that bound it).
            const std::string& tekst = v.AsBytes();
            if (IsAscii(tekst)) {
                rc = sqlite3_bind_text64(stmt, index, tekst.data(), tekst.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
            }
            const std::string utf8 = Cp1252ToUtf8(tekst);
            rc = sqlite3_bind_text64(stmt, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case Value::Kind::Blob:
            rc = sqlite3_bind_blob64(stmt, index, v.AsBytes().data(), v.AsBytes().size(), SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            FailDb();
    }

    // The result's columns as the statement declares them; dateCol tells which are read as date-times. Columns
    // without a declared date-time or boolean type are left Unknown.
    static std::vector<ResultColumn> Kolommen(sqlite3_stmt* stmt, std::vector<bool>& dateCol)
    {
        const int n = sqlite3_column_count(stmt);
        std::vector<ResultColumn> kolommen(static_cast<std::size_t>(n));
        dateCol.assign(static_cast<std::size_t>(n), false);
        for (int i = 0; i < n; ++i) {
            ResultColumn& c = kolommen[static_cast<std::size_t>(i)];
            c.name = Utf8ToCp1252(sqlite3_column_name(stmt, i));
            const char* decl = sqlite3_column_decltype(stmt, i);
            dateCol[static_cast<std::size_t>(i)] = DeclaredAsDateTime(decl);
            if (const char* t = sqlite3_column_table_name(stmt, i))
                c.baseTable = Utf8ToCp1252(t);
            if (const char* o = sqlite3_column_origin_name(stmt, i))
                c.baseColumn = Utf8ToCp1252(o);
            c.type = dateCol[static_cast<std::size_t>(i)] ? ColumnType::DateTime
                     : DeclaredAsBoolean(decl)            ? ColumnType::Boolean
                                                          : ColumnType::Unknown;
        }
        return kolommen;
    }

    // As ReadColumn, into a value of a row buffer: a text goes into the value's own memory.
    static void ReadColumnInto(sqlite3_stmt* stmt, int i, bool dateCol, Value& v)
    {
        if (sqlite3_column_type(stmt, i) != SQLITE_TEXT) {
            v = ReadColumn(stmt, i, dateCol);
            return;
        }
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        const std::string_view text(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
        double days = 0;
        if (dateCol && IsoNaarDatumTijd(text, days)) {
            v = Value::DatumTijd(days);
            return;
        }
        // Plain ASCII is the same text in both encodings.
        if (IsAscii(text))
            v.SetText(text);
        else
            v.SetText(Utf8ToCp1252(text));
    }

    static Value ReadColumn(sqlite3_stmt* stmt, int i, bool dateCol)
    {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            if (dateCol)
                return Value::DatumTijd(static_cast<double>(sqlite3_column_int64(stmt, i)));
            return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            if (dateCol)
                return Value::DatumTijd(sqlite3_column_double(stmt, i));
            return Value(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT: {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            const std::string_view text(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
            double days = 0;
            if (dateCol && IsoNaarDatumTijd(text, days))
                return Value::DatumTijd(days);
            return Value(IsAscii(text) ? std::string(text) : Utf8ToCp1252(text));
        }
        case SQLITE_BLOB: {
            const void* p = sqlite3_column_blob(stmt, i);
            const int n = sqlite3_column_bytes(stmt, i);
            return Value::Blob(std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)));
        }
        default: return Value::Null();
        }
    }

    static struct flock MarkByte(std::int32_t a, std::int32_t b, short type)
    {
        struct flock l {};
        l.l_type = type;
        l.l_whence = SEEK_SET;
        l.l_start = static_cast<off_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 31) |
                                       static_cast<std::uint32_t>(b));
        l.l_len = 1;
        return l;
    }

    std::string MarksPath() const { return TekstNaarPad(databaseFile_ + "-sessies").string(); }

    // Opens the marks file at its path, making it when there is none. A link, or a file this account may not
    // write, is refused. A file made here for a database that already had sessions cannot show the marks
    // that running programs hold in the file that was there before: this connection, and through the byte
    // written into the file every connection that opens it later, then counts the marks of others as not
    // known (see MarkHolder::uncertain), so that no lock is taken over on the strength of a missing mark.
    // `nieuweDatabase`: no session but this connection's can have held a mark before (a database made now, or
    // one that no other session used when this connection was made).
    int OpenMarksFile(const std::string& pad, bool nieuweDatabase)
    {
        for (int poging = 0; poging < 3; ++poging) {
            int fd = MaakMarksFile(pad, !nieuweDatabase);
            if (fd >= 0) {
                uncertain_ = uncertain_ || !nieuweDatabase;
                return fd;
            }
            if (errno != EEXIST)
                break;
            fd = ::open(pad.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (fd >= 0) {
                struct stat st {};
                if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
                    ::close(fd);
                    Fail(kSource, "Sessiebestand is geen gewoon bestand: " + pad);
                }
                if (st.st_size > 0)
                    uncertain_ = true;
                return fd;
            }
            if (errno == ELOOP)
                Fail(kSource, "Sessiebestand is een symbolische koppeling en wordt daarom niet gebruikt: " + pad);
            if (errno != ENOENT)
                break;
        }
        Fail(kSource, std::string("Sessiebestand niet geopend: ") + std::strerror(errno) + ": " + pad);
    }

    // Makes the marks file, with its one byte already in it when `merkteken` (see OpenMarksFile), under another
    // name and then linked in place, so that no connection opens it before its byte, mode and group are set.
    // -1 with errno EEXIST when there is a file by that name.
    int MaakMarksFile(const std::string& pad, bool merkteken)
    {
        std::string tijdelijk = pad + ".XXXXXX";
        const int fd = ::mkostemp(tijdelijk.data(), O_CLOEXEC);
        if (fd < 0)
            Fail(kSource, std::string("Sessiebestand niet gemaakt: ") + std::strerror(errno) + ": " + pad);
        const char vervangen = '?';
        const bool geschreven = !merkteken || ::write(fd, &vervangen, 1) == 1;
        const int fout = !geschreven                                  ? errno
                         : !GeefRechtenVanDatabase(fd)                ? errno
                         : ::link(tijdelijk.c_str(), pad.c_str()) == 0 ? 0
                                                                       : errno;
        ::unlink(tijdelijk.c_str());
        if (fout == 0)
            return fd;
        ::close(fd);
        if (fout != EEXIST)
            Fail(kSource, std::string("Sessiebestand niet gemaakt: ") + std::strerror(fout) + ": " + pad);
        errno = EEXIST;
        return -1;
    }

    // Gives the marks file the database file's group and read and write bits: every account that may use the
    // database (an office sharing it through a group) may then use its marks too, and no other.
    bool GeefRechtenVanDatabase(int fd) const
    {
        struct stat database {};
        if (::stat(TekstNaarPad(databaseFile_).string().c_str(), &database) != 0)
            return false;
        return GeefGedeeldeRechten(fd, database);
    }

    // The files beside the database (the engine's log and its index, the marks file) carry the database's
    // read and write bits. A database that could not be written when a program made them (chmod 0444) leaves
    // them read-only, and once the database may be written again the engine would still refuse every write
    // through them: a file of this account that misses a write bit the database has gets the database's bits
    // again (by its path, never through a descriptor: closing one would drop the engine's locks of this
    // process on it). Another account's file is left as it is; the README says how its owner mends it.
    static void HerstelBijbestanden(const std::string& pad, const struct stat& database)
    {
        const mode_t schrijven = database.st_mode & 0222;
        for (const char* achtervoegsel : {"-wal", "-shm", "-sessies"}) {
            const std::string bijbestand = pad + achtervoegsel;
            struct stat st {};
            if (::lstat(bijbestand.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
                (st.st_mode & schrijven) == schrijven)
                continue;
            const bool groep = st.st_gid == database.st_gid ||
                               ::fchownat(AT_FDCWD, bijbestand.c_str(), static_cast<uid_t>(-1), database.st_gid,
                                          AT_SYMLINK_NOFOLLOW) == 0;
            ::fchmodat(AT_FDCWD, bijbestand.c_str(), GedeeldeRechten(database, groep), AT_SYMLINK_NOFOLLOW);
        }
    }

    // The marks file, after a check that the opened file is still the one at its path. When it was deleted
    // or replaced, a program that starts now uses another file than the one this connection's marks are
    // in: the marks are taken again in the file at the path (one that another session took there meanwhile
    // is lost to this connection), and from then on the marks of others count as not known.
    int MarksFile()
    {
        if (!db_)
            Fail(kSource, "De verbinding met de database is gesloten");
        const std::string pad = MarksPath();
        if (marksFd_ < 0) {
            marksFd_ = OpenMarksFile(pad, alleen_);
            return marksFd_;
        }
        struct stat geopend {
        }, opPad{};
        if (::fstat(marksFd_, &geopend) == 0 && ::lstat(pad.c_str(), &opPad) == 0 &&
            geopend.st_ino == opPad.st_ino && geopend.st_dev == opPad.st_dev)
            return marksFd_;
        const int nieuw = OpenMarksFile(pad, false);
        uncertain_ = true;
        for (auto it = marks_.begin(); it != marks_.end();) {
            struct flock l = MarkByte(it->first, it->second, F_WRLCK);
            if (::fcntl(nieuw, F_OFD_SETLK, &l) == 0)
                ++it;
            else
                it = marks_.erase(it);
        }
        ::close(marksFd_);
        marksFd_ = nieuw;
        return marksFd_;
    }

    // The files of the database as this connection opened them: the database, its log and the log's index.
    // While any connection is open the engine keeps the log and the index where they are, so another file at
    // one of these paths means that the database was replaced under the connection (a back-up put back while
    // the program runs). Writing on would go into the old file's log and, at the close, into the file put
    // back: from then on nothing is written.
    // The file's birth time, where the file system keeps one, tells a file moved away and back (the same one)
    // from a new file that got the number of a removed one.
    struct TIdentiteit {
        bool bestaat = false;
        dev_t dev = 0;
        ino_t ino = 0;
        std::int64_t geboren = 0; // nanoseconds; 0: not kept
        bool operator==(const TIdentiteit&) const = default;
    };
    static TIdentiteit Identiteit(const std::string& pad)
    {
        struct statx st {};
        if (::statx(AT_FDCWD, pad.c_str(), 0, STATX_INO | STATX_BTIME, &st) != 0)
            return {};
        const std::int64_t geboren = (st.stx_mask & STATX_BTIME) != 0
                                         ? static_cast<std::int64_t>(st.stx_btime.tv_sec) * 1000000000 +
                                               st.stx_btime.tv_nsec
                                         : 0;
        return {true, makedev(st.stx_dev_major, st.stx_dev_minor), static_cast<ino_t>(st.stx_ino), geboren};
    }

    // After the database was moved away and back: every file this connection opened is at its place again, each
    // known by its birth time as the same file, so the database was never replaced and work goes on. Without
    // birth times this cannot be known, and the database stays refused.
    bool WeerOpZijnPlaats() const
    {
        const std::string pad = TekstNaarPad(databaseFile_).string();
        const std::string paden[] = {pad, pad + "-wal", pad + "-shm"};
        if (!geopend_[0].bestaat)
            return false;
        for (std::size_t i = 0; i < std::size(paden); ++i)
            if (geopend_[i].bestaat && (geopend_[i].geboren == 0 || !(Identiteit(paden[i]) == geopend_[i])))
                return false;
        return true;
    }

    void NeemBestandenOp()
    {
        const std::string pad = TekstNaarPad(databaseFile_).string();
        geopend_ = {Identiteit(pad), Identiteit(pad + "-wal"), Identiteit(pad + "-shm")};
    }

    // A database made empty gets its log and index only at its first write: they are this connection's own.
    void NeemNieuweBestandenOp()
    {
        if (vervangen_ || (geopend_[1].bestaat && geopend_[2].bestaat))
            return;
        const std::string pad = TekstNaarPad(databaseFile_).string();
        if (!geopend_[1].bestaat)
            geopend_[1] = Identiteit(pad + "-wal");
        if (!geopend_[2].bestaat)
            geopend_[2] = Identiteit(pad + "-shm");
    }

    // A statement of this connection that changes the journal mode makes or removes the log and its index
    // itself: the files as they are then are this connection's own.
    void NaJournaalModus(std::string_view sql)
    {
        static constexpr std::string_view kWoord = "JOURNAL_MODE";
        const auto gelijk = [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
        };
        if (!vervangen_ && std::search(sql.begin(), sql.end(), kWoord.begin(), kWoord.end(), gelijk) != sql.end())
            NeemBestandenOp();
    }

    // Whether a file of the database is no longer the one this connection opened; once it is, the engine is
    // told not to write the log into the database file when the connection closes, until the very files it
    // opened are back at their places (WeerOpZijnPlaats). A read looks at the log
    // alone (one look at the disk), which the README's restore removes; a write at all three files.
    bool BestandVervangen(bool alleenLog = false)
    {
        if (!db_)
            return vervangen_;
        if (vervangen_) {
            if (WeerOpZijnPlaats()) {
                vervangen_ = false;
                sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            }
            return vervangen_;
        }
        const std::string pad = TekstNaarPad(databaseFile_).string();
        const std::string paden[] = {pad, pad + "-wal", pad + "-shm"};
        const std::size_t van = alleenLog ? 1 : 0, tot = alleenLog ? 2 : std::size(paden);
        for (std::size_t i = van; i < tot && !vervangen_; ++i)
            vervangen_ = geopend_[i].bestaat && !(Identiteit(paden[i]) == geopend_[i]);
        if (vervangen_)
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return vervangen_;
    }

    void WeigerVervangenBestand(bool alleenLog = false)
    {
        if (!BestandVervangen(alleenLog))
            return;
        const std::string melding = "De database " + databaseFile_ +
                                    " is vervangen terwijl het programma haar open had (bijvoorbeeld doordat een "
                                    "reservekopie is teruggezet).\r\nEr is niets opgeslagen, ook niet in de "
                                    "database die er nu staat. Sluit het programma en start het opnieuw.";
        errors_.clear();
        errors_.push_back({kSource, melding});
        throw AdoDatabaseVervangen(kSource, melding);
    }

    // Whether the marks file of a database that had sessions before cannot be known to hold every mark: there
    // is none (the database was put back without it), or one made in place of a lost one (its byte).
    static bool MarkenOnzeker(const std::string& marks)
    {
        struct stat st {};
        if (::lstat(marks.c_str(), &st) != 0)
            return errno == ENOENT;
        return S_ISREG(st.st_mode) && st.st_size > 0;
    }

    // Whether no other session uses the database now, so that the marks file is known to hold every mark
    // again: a connection of its own then gets the engine's exclusive lock over the whole database file, which
    // no session of any program, this one's included, leaves to it while it has the database open. Under that
    // lock no session holds a mark anywhere and none can start: a marks file made in place of a lost one is
    // emptied, so that every later connection counts the marks it sees as all, and one that is missing is made
    // empty when this connection first needs it (alleen_). When another session is there, the lock is refused
    // at once and nothing changes.
    static bool MaakZekerAlsAlleen(const std::string& database, const std::string& marks)
    {
        sqlite3* proef = nullptr;
        bool alleen = false;
        if (sqlite3_open_v2(database.c_str(), &proef, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK) {
            sqlite3_db_config(proef, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
            sqlite3_busy_timeout(proef, 0);
            if (sqlite3_exec(proef, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(proef, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK) {
                alleen = true;
                const int fd = ::open(marks.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
                struct stat st {};
                if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
                    alleen = ::ftruncate(fd, 0) == 0;
                if (fd >= 0)
                    ::close(fd);
                sqlite3_exec(proef, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        sqlite3_close(proef);
        return alleen;
    }

    // Opens the engine's handle on the file; throws with the engine's message when it cannot.
    void OpenHandvat(const std::string& pad, int flags)
    {
        const int rc = sqlite3_open_v2(pad.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const std::string msg = db_ ? Utf8ToCp1252(sqlite3_errmsg(db_)) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            Fail(kSource, msg + ": " + databaseFile_);
        }
        sqlite3_extended_result_codes(db_, 1);
        // The engine's defensive mode: no statement can write the schema table directly or otherwise corrupt
        // the file (the program changes its schema only with CREATE, ALTER and DROP).
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_busy_handler(db_, &BijBezet, this);
        sqlite3_create_function_v2(db_, "TRANSLATE", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, &Vertaal, nullptr, nullptr, nullptr);
    }

    // The settings every handle works with: the foreign keys checked, the log mode.
    void StelHandvatIn()
    {
        Execute("PRAGMA foreign_keys = ON", {});
        Query("PRAGMA journal_mode = WAL", {});
    }

    // The engine opens a database file that cannot be written (the file or its folder read-only) for reading
    // alone, and keeps the handle so for as long as it is open: made writable again, the file would refuse
    // every save of this program until it was started again. So before a transaction a handle that reads only
    // is made anew once the file may be written. Only the engine's handle: the marks file stays open, and
    // with it the marks of this connection (the locks of the returns open here). The read-only handle is
    // closed first (the engine shares its index of the log between the handles of a process, and would give
    // the new one the old one's read-only index); the files it left read-only beside the database get the
    // database's bits again. Not while a statement of the handle runs, and not when the file at the path is
    // no longer the one this connection opened. A new handle that still cannot write reads as the old one did.
    void OpenWeerSchrijfbaar()
    {
        if (!db_ || inTrans_ || sqlite3_db_readonly(db_, "main") != 1)
            return;
        for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st))
            if (sqlite3_stmt_busy(st))
                return;
        const std::string pad = TekstNaarPad(databaseFile_).string();
        struct stat database {};
        if (::faccessat(AT_FDCWD, pad.c_str(), W_OK, AT_EACCESS) != 0 || ::stat(pad.c_str(), &database) != 0 ||
            BestandVervangen())
            return;
        HerstelBijbestanden(pad, database);
        ClearCache();
        VergeetCatalogus();
        // The log stays where it is: the handle that goes cannot write it into the file anyway.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        const auto open = [&] {
            try {
                OpenHandvat(pad, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
                StelHandvatIn();
                return true;
            } catch (const AdoError&) {
                sqlite3_close_v2(db_);
                db_ = nullptr;
                errors_.clear();
                return false;
            }
        };
        // A handle that cannot be made is tried once more; failing again, the connection is closed and the
        // caller's statement says so.
        if (open() || open())
            NeemBestandenOp();
    }

    std::string databaseFile_;
    std::array<TIdentiteit, 3> geopend_{};
    bool alleen_ = false; // no other session used the database when this connection was made
    bool vervangen_ = false;
    int marksFd_ = -1;
    bool uncertain_ = false;
    sqlite3* db_ = nullptr;
    TTransactieVlag inTrans_;
};

} // namespace

std::unique_ptr<Connection> OpenSqliteConnection(const ConnectParams& params)
{
    return std::make_unique<SqliteConnection>(params);
}

} // namespace halvorin::ado
