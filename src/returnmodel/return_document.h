#pragma once

// The return document: one memory buffer holding the signature "VaZad", a version number, a header block and
// the body of the return, written to a return file (`*.V22A`; last year's are `*.V21A`), copied into the
// database blob of the return's document row, or read back from either.
//
// The same object reads and writes: a mode decides, at each call of a typed operation (`RWString`,
// `RWInteger`, ...), whether the value is read from the buffer into the variable or written from the variable
// into the buffer, so that one routine per group describes both directions and the order cannot differ
// between them. With the XML flag set for one write, the body goes to the XML mirror as named elements and
// only signature, version and header go into the buffer.
//
// Every length, count and tag read is checked against what remains of the buffer: a damaged document is
// refused with the reader's error and never read past its end. A failed write stores nothing: neither the
// target stream nor the return file is touched.

#include "foundation/typed_stream.h"
#include "returnmodel/list_stream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace halvorin {

inline constexpr char kDocumentHandtekening[] = "VaZad";
// The first version whose documents carry a header, and the first whose header carries T1 to T3.
inline constexpr std::int32_t kLaatsteVersieZonderHeader = 2003001;
inline constexpr std::int32_t kLaatsteVersieZonderT = 2004000;
inline constexpr std::int32_t kOnleesbareVersie = 2005007;

// The header block of a document.
struct TDocumentHeader {
    std::uint8_t HeaderAanwezig = 0;  // 0 when a read found no header; not stored
    std::string S1;  // fiscal number of the company
    std::string S2;  // company name
    std::string S3;  // team and file number
    std::string S4;  // no use; kept as read
    std::string S5;  // document identity: "EG" and 32 hexadecimal digits
    std::string S6;  // program version text
    std::string S7;  // identity of the office database in which the return was last saved
    std::int32_t I1 = 0;  // sequence number of the last sending, 0 to 99
    std::int32_t I2 = 0;  // no use; kept as read
    long double E1 = 0;   // date and time of writing: days since 30 December 1899
    long double E2 = 0, E3 = 0, E4 = 0, E5 = 0, E6 = 0, E7 = 0;  // no use; kept as read
    long double E8 = 0;   // client id
    long double E9 = 0;   // working time in milliseconds
    std::string T1;       // program version text at the last save
    std::int32_t T2 = 0;  // client id of a new database document
    std::int32_t T3 = 0;  // document id of the return's database document

    bool operator==(const TDocumentHeader&) const = default;
};

// Called with the writer or the reader when the body writes or reads the attached sections.
using TSectieSchrijver = std::function<bool(TLijstSchrijver&)>;
using TSectieLezer = std::function<bool(TLijstLezer&)>;

// The reason a read gives when the file's data could not be taken over (a read that failed for no reason the
// reader knows, a carry-over that failed).
inline constexpr const char* kNietOvergenomen = "De gegevens van het bestand konden niet worden overgenomen.";

class TXQ_IOBase : public THlvIOStream {
public:
    TXQ_IOBase(std::string extensie, std::string achtervoegsel, TSectieLezer notitieLezer,
               TSectieSchrijver notitieSchrijver);
    ~TXQ_IOBase() override;

    // Writes the whole document into the buffer. False when the header or the body failed; the buffer is
    // then empty, so that no truncated document can be stored from it.
    bool WriteDocument();
    // Reads the buffer from its start. False, without a message, for another signature; a failed body also
    // gives false. Raises EReadError (the reader's message) for a document that ends early or holds a value
    // of an unexpected kind in the signature, version or header, and EAangifteGeweigerd with "Dit bestand is
    // niet goed leesbaar. Maak de aangifte opnieuw." for version 2005007 (and for a document of another year or
    // a later version). A successful read empties the buffer. Whatever way a read fails, LeesReden says why.
    bool ReadDocument();

    bool Opslaan() override { return WriteDocument(); }
    bool Laden() override { return ReadDocument(); }

    // Loads a file into the buffer; a failure leaves the buffer empty, and the read that follows refuses it
    // (LeesReden: the file cannot be opened).
    bool LoadFile(const std::string& naam);
    // Copies the whole source stream into the buffer and reads it (the database blob of a return).
    bool ReadStream(TStream& bron);
    // Writes the document and replaces the target's content by it; on a failed write the target keeps its
    // content and the result is false.
    bool SaveToStream(TMemoryStream& doel);
    // Writes the document to the file "<naam>.<extension>" through a temporary file in the same folder that
    // is flushed and renamed over the old file; a failed write leaves the old file as it was and gives false
    // (the reason in `LaatsteFout`).
    bool WriteToFile(const std::string& naam);
    // Starts a new document: empties the buffer, writes the marker file "<naam>.<extension>$" holding the
    // name's bytes, clears the header and gives it a new document identity.
    bool NewDocument(const std::string& naam);
    static std::string NewDocumentGuid();

    const std::string& FileExtension() const { return extensie_; }
    const std::string& LaatsteFout() const { return laatsteFout_; }
    // Why the last ReadDocument gave false: the file does not start as a return document of this program, or it
    // does but its header or body could not be read.
    enum class TLeesFout { Geen, GeenAangifte, Beschadigd };
    TLeesFout LaatsteLeesFout() const { return leesFout_; }
    // Why the last read failed, in Dutch for the user (empty after a good read): the refusal's own message for a
    // document of another year or version, else that the file is empty, is no return document of this
    // program, or is damaged or incomplete. The reader's own (English) errors never reach the user.
    const std::string& LeesReden() const { return leesReden_; }

    std::int32_t ProgramVersion() const { return programVersie_; }
    std::int32_t FileVersion() const { return fileVersie_; }
    bool IsReading() const { return modus_ == 0; }
    bool IsWriting() const { return modus_ == 1; }
    void SetXmlFlag(bool aan) { xmlVlag_ = aan; }
    bool XmlFlag() const { return xmlVlag_; }
    bool PreviousYearMode() const { return vorigJaarModus_; }
    void SetPreviousYearMode(bool aan) { vorigJaarModus_ = aan; }

    TDocumentHeader& Header() { return header_; }
    const TDocumentHeader& Header() const { return header_; }
    // The sending sequence number (header I1): read as 0 when negative; set to 0 when outside 0 to 99.
    std::int32_t VerzendVolgnummer() const { return header_.I1 < 0 ? 0 : header_.I1; }
    void SetVerzendVolgnummer(std::int32_t nummer) { header_.I1 = (nummer < 0 || nummer > 99) ? 0 : nummer; }

    // The typed read-or-write operations. In mode 0 each reads the value into the variable, in mode 1 it
    // writes the variable. In an XML write a value goes to the mirror only where it has a name (`RWString`
    // gives every non-empty text a generated name); counts, booleans, integers, blocks and markers stay out.
    bool RWString(std::string& tekst, std::size_t capaciteit);
    bool RWNamedString(std::string& tekst, std::size_t capaciteit, const std::string& naam);
    bool RWInteger(std::int32_t& waarde);
    bool RWJaNee(std::string& antwoord, const std::string& naam);
    bool RWExtended(long double& waarde, const std::string& naam);
    bool RWBoolean(std::uint8_t& vlag);
    // A count: reading replaces the caller's default. A count larger than what remains of the buffer could
    // hold (every element takes at least one byte) is refused with the reader's error; a negative value is
    // passed on as read.
    bool RWCount(std::int32_t& aantal);
    // n raw bytes without a tag; n below 9 raises "Verkeerde Blob pointer".
    bool RWBlock(void* geheugen, std::size_t lengte);
    // The marker, a text of one "~"; reading gives true only when it is that text.
    bool RWMarker();

protected:
    // Fills the header before a write.
    virtual void PrepareHeader() = 0;
    // The body; the base has none.
    virtual bool ReadWriteBody() { return true; }
    virtual bool ReadPreviousYearFile() { return true; }
    virtual bool ApplyPreviousYear() { return true; }
    // Element-mode callback of the XML write, and the clearing of the mirror before one; the XML mirror fills
    // them in.
    virtual void WriterCallBack(const std::string& waarde, const std::string& naam, TXmlWriteMode soort);
    virtual void WisXmlBoom() {}

    bool ReadWriteHeader();
    // A read failed for a reason the caller knows better than the reader's state (a carry-over that failed
    // after a good read, a file that is not there).
    void ZetLeesReden(std::string reden) { leesReden_ = std::move(reden); }
    // Whether the file is there to be read; a missing one (or an empty name) is refused before anything is read,
    // with LeesReden "Het bestand bestaat niet.".
    bool BestandAanwezig(const std::string& naam);

    // The writer exists only during a write, the reader only during a read.
    TLijstSchrijver* Writer() { return writer_.get(); }
    TLijstLezer* Reader() { return reader_.get(); }

    void SetProgramVersion(std::int32_t versie) { programVersie_ = versie; }
    void SetFileVersion(std::int32_t versie) { fileVersie_ = versie; }
    TSectieLezer& NotitieLezer() { return notitieLezer_; }
    TSectieSchrijver& NotitieSchrijver() { return notitieSchrijver_; }

private:
    bool LeesDocument();
    std::string LeesRedenUitStand() const;
    bool ElementModus() const { return writer_ && writer_->XmlModus; }

    std::uint8_t modus_ = 0;
    bool xmlVlag_ = false;
    bool vorigJaarModus_ = false;
    std::unique_ptr<TLijstLezer> reader_;
    std::unique_ptr<TLijstSchrijver> writer_;
    TSectieLezer notitieLezer_;
    TSectieSchrijver notitieSchrijver_;
    std::string extensie_;
    std::string handtekening_ = kDocumentHandtekening;
    std::int32_t programVersie_ = 0;
    std::int32_t fileVersie_ = 0;
    TDocumentHeader header_;
    std::string laatsteFout_;
    TLeesFout leesFout_ = TLeesFout::Geen;
    std::string leesReden_;
    bool nietGeladen_ = false;   // the last LoadFile could not load its file
};

} // namespace halvorin
