#pragma once

// TStatuslijst: a status list file of the file-based filing module with its lock file. The list is a plain
// sequence of 753-byte records; its lock file (the list's name with ".inf") holds a lock flag and a rewrite
// counter (5 bytes), which is all the module sees of a lock.
//
// What must hold between the program and the module:
// - A list is updated only while this object holds the lock: taken by a mode-1 read, released by SchrijfLijst
//   or BestandVrijgeven. A lock flag older than 2 hours counts as free.
// - Between processes of this program, taking the lock is atomic: the lock file is read and its flag set
//   while holding an OS lock (flock) on that file. The module cannot see the OS lock, only the flag.
// - A list is replaced whole: written to a temporary file in the same folder, flushed and renamed over the
//   old one, never rewritten in place; a failed write leaves the old list as it was.
// - Base names read from a list are used for file look-ups and deletes only when they consist of letters,
//   digits, "-" and "_", and the resolved file lies inside its storage folder.

#include "filing/status_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class TStatuslijst {
public:
    TStatuslijst() = default;
    TStatuslijst(const TStatuslijst&) = delete;
    TStatuslijst& operator=(const TStatuslijst&) = delete;

    // Raises std::runtime_error "SetFileNaam: Lege AnsiString" for an empty name. Makes the folder when
    // missing and tests that files can be made in it; the result is the rights flag.
    void SetFileNaam(const std::string& bestandsNaam);
    const std::string& FileNaam() const { return bestandsNaam_; }
    std::string LockBestandsNaam() const;
    // Raises "GetHeeftRechten: setfilenaam niet uitgevoerd" when no file name was set.
    bool GetHeeftRechten() const;

    // Mode 1 reads for update and takes the lock; mode 2 reads without lock. False after a failure, which is
    // shown unless it is the silent refusal of a lock held elsewhere.
    bool ReadLijst(int modus, bool stil);
    // Writes all records back and releases the lock. Raises "Lijstgelezen = FALSE" or "InGebruik = FALSE".
    void SchrijfLijst();
    bool BestandsToegang();
    void BestandVrijgeven();
    // A file of the list that this account may not write (a colleague's, without the group's write bit) ends a
    // mode-1 read at once with a text that names it and its owner: shown by the read, or with false only kept
    // in Weigering() for the caller's own message.
    void MeldWeigering(bool melden) { weigeringMelden_ = melden; }
    const std::string& Weigering() const { return weigering_; }

    bool InGebruik() const { return lockVlag_ != 0 && !bezigMetToegang_; }
    bool Lijstgelezen() const { return lijstGelezen_; }
    std::int32_t Teller() const { return teller_; }

    // Adds a copy; an empty VerzendMedium becomes "n" with a PIN code, else "e".
    void VoegToe(const TStatusRec& rec);
    int Count() const { return static_cast<int>(records_.size()); }
    TStatusRec& GetRec(int index) { return records_.at(static_cast<std::size_t>(index)); }
    const TStatusRec& GetRec(int index) const { return records_.at(static_cast<std::size_t>(index)); }
    void Verwijder(int index);
    // Removes every listed record of the same return; one with another run number also loses its send file
    // and sending report. True when a record was removed.
    bool VerwijderOudere(const TStatusRec& nieuw);
    void MaakLeeg() { records_.clear(); }

private:
    bool ControleerRechten();
    void LeesRecords();
    // Takes the lock with the retries, waits and question of a mode-1 read.
    bool NeemLock(bool stil);
    void SchrijfLockBestand(std::uint8_t vlag, std::int32_t teller);

    std::vector<TStatusRec> records_;
    std::uint8_t lockVlag_ = 0;
    std::int32_t teller_ = 0;
    std::string bestandsNaam_;
    bool rechten_ = false;
    bool naamGezet_ = false;
    bool bezigMetToegang_ = false;
    bool lijstGelezen_ = false;
    bool weigeringMelden_ = true;
    std::string weigering_;
};

// True when both records are of the same return.
bool ZelfdeAangifte(const TStatusRec& nieuw, const TStatusRec& bestaand);

// The base name of a record's send file and report.
std::string VerzendBestandsBasis(const TStatusRec& rec);
// True when the name is fit for a file look-up: not empty, only letters, digits, "-" and "_".
bool IsVeiligeBasisnaam(const std::string& basis);
// The first existing send file of the base name in the send folders; false when none (or an unfit name).
bool ZoekVerzendBestand(const std::string& basis, std::string& bestandsNaam);
bool ZoekVerzendverslag(const std::string& basis, std::string& bestandsNaam);

// Places a new record in the waiting list (replacing earlier records of the same return) and sets workflow
// status 6000 for returns of tax kinds 1, 3, 4 and 5. Errors are shown; the result is then false. With
// `weigering` a file of the list that this account may not write is not shown but said there.
bool StatusRecInStatusLijstZetten(const TStatusRec& rec, std::string* weigering = nullptr);

} // namespace halvorin
