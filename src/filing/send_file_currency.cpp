/*
 * Remembers which send file was last made of a return and whether the return as stored since still
 * carries the same figures. LegVerzendbestandVast records a message ID with a fingerprint; each
 * later save calls VergelijkMetVerzendbestand, which compares a fresh fingerprint with the
 * recorded one and flips the out-of-date mark. The state has two homes: a document ID other than 0
 * leads to one text column of the document row, otherwise the file name leads to registry keys
 * named after the message ID. VerouderdeVerzendbestanden gathers the out-of-date names from both
 * homes for the lookups.
 */
#include "filing/send_file_currency.h"

#include "database/data_module.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/error_routine.h"
#include "platform/ado/ado_connection.h"
#include "platform/registry/registry.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <exception>
#include <optional>
#include <vector>

namespace halvorin {

namespace {

// ---- The state of a return's send file: "<message ID> <fingerprint> <0|1>", 1 when out of date.

struct TVerzendStand {
    // Kept at full length here; it is cut to 22 characters only when names are compared. It must
    // be non-empty and hold no space, or LeesStand cannot read the text back.
    std::string BerichtID;
    std::string Vingerafdruk;
    bool Verouderd = false;
};

std::string StandTekst(const TVerzendStand& s)
{
    return s.BerichtID + " " + s.Vingerafdruk + " " + (s.Verouderd ? "1" : "0");
}

// Accepts only the exact shape StandTekst writes; other text, the empty one included, counts as no
// state. With "AB12 9f3c 1" the spaces are at 4 and 9 and the size is 11, so exactly one character
// follows the second space.
std::optional<TVerzendStand> LeesStand(const std::string& tekst)
{
    const std::size_t eerste = tekst.find(' ');
    const std::size_t tweede = eerste == std::string::npos ? std::string::npos : tekst.find(' ', eerste + 1);
    if (eerste == 0 || tweede == std::string::npos || tekst.size() != tweede + 2)
        return std::nullopt;
    const char vlag = tekst.back();
    if (vlag != '0' && vlag != '1')
        return std::nullopt;
    return TVerzendStand{tekst.substr(0, eerste), tekst.substr(eerste + 1, tweede - eerste - 1), vlag == '1'};
}

// ---- A return in the database: the state in its document row.

constexpr const char* kKolom = "Verzendbestand";

// The column comes at the connect of a login that may add it (see the schema upgrade's late columns).
bool DatabaseHoudtStand()
{
    THlvDataModule* m = GetHlvDataModule();
    ado::Connection* c = m ? m->Verbinding() : nullptr;
    // One column name is asked, so the first answer is the whole answer. Callers test this before
    // a query, since SQL naming a missing column would fail.
    return c && c->HasColumns("HlvDocumenten", {kKolom}).front();
}

std::optional<TVerzendStand> StandVanDocument(std::int64_t documentID)
{
    THlvAdoQuery q(std::string(" SELECT ") + kKolom + "\r\n FROM HlvDocumenten" + SqlWhere("ID = ?"), 4,
                   {ado::Value(documentID)});
    return q.Eof() ? std::nullopt : LeesStand(q.AsString(kKolom));
}

void ZetStandVanDocument(std::int64_t documentID, const TVerzendStand& stand)
{
    // A negative result is the failure sign and is turned into an error here; both callers run
    // this inside a try block.
    if (ExecSqlParams(std::string(" UPDATE HlvDocumenten SET ") + kKolom + " = ?" + SqlWhere("ID = ?"),
                      {ado::Value(StandTekst(stand)), ado::Value(documentID)}) < 0)
        GooiLaatsteFout();
}

// ---- A return kept in a file: the state in the user's own settings, per send file.

const std::string kSleutel = "\\Software\\Halvorin\\Verzendbestanden";

// The key of a return kept in a file. Earlier versions also kept "Document <ID>" keys for database returns here;
// those are passed over (the document row holds that state now, and an ID says nothing of the database).
std::string BestandSleutel(const std::string& bestand)
{
    return "Bestand " + bestand;
}

// Verouderd: 0 current, 1 its return was stored with other figures, 2 a later send file of the return was made.
constexpr int kActueel = 0;
constexpr int kAndereCijfers = 1;
// Final for a key: the comparison at a save passes it over, whereas kAndereCijfers can go back to
// kActueel.
constexpr int kOpgevolgd = 2;

// The waiting list keeps the first 22 characters of a message ID: a send file is known by those.
std::string Naam(const std::string& berichtID)
{
    return berichtID.substr(0, 22);
}

// Registry keys are found without regard to case: so are the names in the set of out-of-date files.
std::string ZonderHoofdletters(std::string naam)
{
    for (char& c : naam) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return naam;
}

// Opens without creating, so a key that is gone is not brought back with nothing but this one
// value.
void ZetBestandStand(const std::string& naam, int verouderd)
{
    TRegistry r;
    if (r.OpenKey(kSleutel + "\\" + naam, false))
        r.WriteInteger("Verouderd", verouderd);
}

// A counter rather than a flag, so that nested makers work: with two alive, the end of the inner
// one leaves 1 and the making still counts as busy.
int& MakenBezig()
{
    static int teller = 0;
    return teller;
}

} // namespace

std::string VerzendVingerafdruk(const std::string& inhoud)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArray(inhoud.data(), static_cast<qsizetype>(inhoud.size())),
                                                     QCryptographicHash::Sha256);
    // Gives 64 lower-case hex digits without a space, which the space-separated state text relies
    // on.
    return hash.toHex().toStdString();
}

TVerzendbestandMaken::TVerzendbestandMaken() { ++MakenBezig(); }
TVerzendbestandMaken::~TVerzendbestandMaken() { --MakenBezig(); }
bool VerzendbestandWordtGemaakt() { return MakenBezig() > 0; }

void LegVerzendbestandVast(const std::string& berichtID, const TVerzendAangifte& aangifte,
                           const std::string& vingerafdruk)
{
    if (berichtID.empty())
        return;
    if (aangifte.DocumentID != 0) {
        try {
            if (DatabaseHoudtStand())
                ZetStandVanDocument(aangifte.DocumentID, {berichtID, vingerafdruk, false});
        } catch (const std::exception& e) {
            FoutMelding(std::string("Fout bij vastleggen verzendbestand ") + berichtID + ":\r\n" + e.what(), true);
        }
        // Returns after a failure too: a database return never falls back to the registry.
        return;
    }
    if (aangifte.Bestand.empty())
        return;
    const std::string sleutel = BestandSleutel(aangifte.Bestand);
    // Must come before the new key is written: run afterwards, this loop would match the new key
    // as well and mark it superseded.
    for (const TRegistryValues& bestand : TRegistry().ReadSubKeys(kSleutel)) {
        if (bestand.ReadString("Aangifte") == sleutel && bestand.ReadInteger("Verouderd") != kOpgevolgd)
            ZetBestandStand(bestand.name, kOpgevolgd);
    }
    TRegistry nieuw;
    if (nieuw.OpenKey(kSleutel + "\\" + Naam(berichtID), true)) {
        nieuw.WriteString("Aangifte", sleutel);
        nieuw.WriteString("Vingerafdruk", vingerafdruk);
        nieuw.WriteInteger("Verouderd", kActueel);
    }
}

bool VergelijkMetVerzendbestand(const TVerzendAangifte& aangifte, const std::function<std::string()>& vingerafdruk)
{
    if (aangifte.DocumentID != 0) {
        try {
            if (!DatabaseHoudtStand())
                return false;
            std::optional<TVerzendStand> stand = StandVanDocument(aangifte.DocumentID);
            if (!stand)
                return false;
            // The recorded fingerprint stays that of the send file and is never replaced by the
            // new one, so restored figures match it again.
            const bool verouderd = vingerafdruk() != stand->Vingerafdruk;
            // Only a change of state goes further. Stored 0 with other figures writes 1 and
            // answers true; another differing save finds 1 and answers false; restored figures
            // write 0 and answer false.
            if (verouderd == stand->Verouderd)
                return false;
            stand->Verouderd = verouderd;
            ZetStandVanDocument(aangifte.DocumentID, *stand);
            return verouderd;
        } catch (const std::exception& e) {
            FoutMelding(std::string("Fout bij bijwerken stand verzendbestand:\r\n") + e.what(), true);
            return false;
        }
    }
    if (aangifte.Bestand.empty())
        return false;
    const std::string sleutel = BestandSleutel(aangifte.Bestand);
    // Computed at the first matching key and reused for the rest, so a return without one never
    // pays for it.
    std::optional<std::string> nu;
    bool gemeld = false;
    for (const TRegistryValues& bestand : TRegistry().ReadSubKeys(kSleutel)) {
        const int stand = bestand.ReadInteger("Verouderd");
        if (bestand.ReadString("Aangifte") != sleutel || stand == kOpgevolgd)
            continue;
        if (!nu)
            nu = vingerafdruk();
        const bool verouderd = *nu != bestand.ReadString("Vingerafdruk");
        // The stand is 0 or 1 here, superseded keys having been skipped, so this compares the old
        // mark with the new one.
        if (verouderd == (stand == kAndereCijfers))
            continue;
        ZetBestandStand(bestand.name, verouderd ? kAndereCijfers : kActueel);
        gemeld = gemeld || verouderd;
    }
    return gemeld;
}

bool HeeftVerzendbestand(const TVerzendAangifte& aangifte)
{
    if (aangifte.DocumentID != 0) {
        try {
            return DatabaseHoudtStand() && StandVanDocument(aangifte.DocumentID).has_value();
        } catch (const std::exception&) {
            // A needless fingerprint costs only work, while false would leave the save without one
            // to compare.
            return true;
        }
    }
    if (aangifte.Bestand.empty())
        return false;
    const std::string sleutel = BestandSleutel(aangifte.Bestand);
    for (const TRegistryValues& bestand : TRegistry().ReadSubKeys(kSleutel))
        if (bestand.ReadString("Aangifte") == sleutel && bestand.ReadInteger("Verouderd") != kOpgevolgd)
            return true;
    return false;
}

std::set<std::string> VerouderdeVerzendbestanden()
{
    std::set<std::string> namen;
    for (const TRegistryValues& bestand : TRegistry().ReadSubKeys(kSleutel)) {
        // Takes both out-of-date values, 1 and 2; the prefix test leaves out the older "Document"
        // keys.
        if (bestand.ReadInteger("Verouderd") != kActueel && bestand.ReadString("Aangifte").rfind("Bestand ", 0) == 0)
            namen.insert(ZonderHoofdletters(bestand.name));
    }
    try {
        if (DatabaseHoudtStand()) {
            THlvAdoQuery q(std::string(" SELECT ") + kKolom + "\r\n FROM HlvDocumenten" +
                               SqlWhere(std::string(kKolom) + " IS NOT NULL"),
                           4);
            for (; !q.Eof(); q.Next()) {
                const std::optional<TVerzendStand> stand = LeesStand(q.AsString(kKolom));
                if (stand && stand->Verouderd)
                    namen.insert(ZonderHoofdletters(Naam(stand->BerichtID)));
            }
        }
    } catch (const std::exception& e) {
        // The names already gathered from the registry are still returned when the database cannot
        // be read.
        FoutMelding(std::string("Fout bij lezen stand verzendbestanden:\r\n") + e.what(), true);
    }
    return namen;
}

bool IsVerzendbestandVerouderd(const std::set<std::string>& verouderd, const std::string& berichtID)
{
    // Cuts and lowers the ID just as the set was filled; a name put in any other way would not be
    // found.
    return !berichtID.empty() && verouderd.count(ZonderHoofdletters(Naam(berichtID))) > 0;
}

bool IsVerzendbestandVerouderd(const std::string& berichtID)
{
    // The empty test comes first to spare the reading of registry and database, which happens anew
    // at each call.
    return !berichtID.empty() && IsVerzendbestandVerouderd(VerouderdeVerzendbestanden(), berichtID);
}

std::string VerzendbestandVerouderdMelding()
{
    return "Het verzendbestand van deze aangifte is gemaakt voordat deze wijzigingen werden opgeslagen: het bevat "
           "nog de eerdere cijfers.\r\nMaak het verzendbestand opnieuw (Verzendbestand maken) voordat het wordt "
           "verzonden.";
}

} // namespace halvorin
