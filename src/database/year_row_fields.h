#pragma once

// Single fields of a client's year row (HlvUitSchatVelden, HlvUitExtraJaar, and the VAT year row HlvBtwJaar) that everyone planning the client's
// returns shares: the planning month, the filing medium and the three roles. Each is written against the value
// the program read, never the whole row from the program's copy, so that a colleague's newer value of another
// field (or of the same one) is not overwritten with a value nobody chose.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

// One field as this program read it and as it would write it. Numbers are kept as their decimal text (NULL
// reads as "0"), texts as they are.
struct TJaarVeld {
    std::string Kolom;
    bool Getal = true;
    std::string Gelezen;
    std::string Nieuw;
    // Filled by BergJaarVelden: the value stored afterwards, and whether it is this program's.
    std::string Opgeslagen;
    bool Bewaard = false;
};
TJaarVeld JaarGetal(const std::string& kolom, std::int64_t gelezen, std::int64_t nieuw);
TJaarVeld JaarTekst(const std::string& kolom, const std::string& gelezen, const std::string& nieuw);

// Writes each field whose stored value is still the one read (or already the new one); a field a colleague
// changed since keeps his value (Bewaard false). DatumMutatie is set when a field is written. The row is held
// while it is compared and written (a row lock on the server, the file's write lock on SQLite), in one short
// transaction, nested in the caller's when one is open; it decides and shows nothing. A row held by a user
// (LockGebruikerID) raises what `slotMelding` makes of his ID, unless slotMelding is empty. False (nothing
// written) when the row does not exist.
bool BergJaarVelden(std::int32_t klantID, std::int32_t jaar, const std::string& tabel, std::vector<TJaarVeld>& velden,
                    const std::function<void(std::int32_t gebruiker)>& slotMelding = {});
// The same for the client's VAT year row (HlvBtwJaar) of the sub-number (0 counts as 1), which holds no user's
// lock: the row is shared by the VAT returns of that year, and TAangifteGeweigerd (return_write_guard.h) refuses
// it while only other running programs hold them.
bool BergBtwJaarVelden(std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer, std::vector<TJaarVeld>& velden);

} // namespace halvorin
