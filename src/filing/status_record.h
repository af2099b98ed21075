#pragma once

// TStatusRec: one sending in a status list file of the file-based filing module, 753 bytes on disk. The
// record is decoded and encoded field by field at its fixed offsets (integers 32-bit little-endian, texts as
// a length byte followed by their capacity in Windows-1252 bytes), never by copying a packed structure. The
// bytes as read stay with the record, so that the reserved bytes, which belong to the module, are written
// back unchanged.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvorin {

inline constexpr std::size_t kStatusRecGrootte = 753;

struct TStatusRec {
    std::string Naam;            // 40
    std::string Achternaam;      // 40
    std::string FiNummer;        // 9
    std::string Bestandsnaam;    // 40
    std::string MailFile;        // 128
    std::string StatusDatum;     // 8, "ddmmyyyy"
    std::string StatusTijd;      // 4, "hhnn"
    std::uint8_t StatusIndex = 0;
    std::int32_t Runnummer = 0;
    std::int32_t FoutCode = 0;
    std::string Toelichting;     // 255
    std::int32_t ProgramID = 0;
    std::string BelastingNummer; // 22
    std::string AanmaakTijd;     // 4
    std::int32_t Jaar = 0;
    std::int32_t Periode = 0;
    std::int32_t BelastingMiddel = 0;
    std::int32_t SubNummer = 0;
    std::int32_t VerzendStatus = 0;
    std::int32_t KlantAkkoordVia = 0;
    std::int32_t BankUploadedOp = 0;
    std::string AanmaakDatum;    // 8
    std::string PinCode;         // 22; kept in memory only, never logged
    std::string AkkoordTijd;     // 4
    std::string GebruikPin;      // 1
    std::string AkkoordDatum;    // 8
    std::string BerichtID;       // 22
    std::string VerzendTijd;     // 4
    std::string VerzendMedium;   // 1
    std::string VerzendDatum;    // 8
    std::string MHIresponse;     // 22
    std::string BevestigdTijd;   // 4
    std::string BevestigdDatum;  // 8

    // The record's bytes as last read; a new record has zeros. Only the reserved bytes are taken from here
    // when the record is encoded.
    std::array<unsigned char, kStatusRecGrootte> Ruw{};
};

// Decodes 753 bytes. A length byte above its field's capacity is read as the capacity.
TStatusRec LeesStatusRec(const unsigned char* bytes);
// Whether 753 bytes can be a record: every text's length byte within its field's capacity, as the module
// writes them. Random bytes almost never are.
bool IsStatusRec(const unsigned char* bytes);
// Encodes the record: its reserved bytes from Ruw, every field from its member. A text longer than its
// capacity is cut; the bytes after a text's length are zero.
std::string StatusRecBytes(const TStatusRec& rec);

// The sending status code of a status index written by the file-based module; 0 for an index outside the table.
int StatusIndexTabel(int index);

} // namespace halvorin
