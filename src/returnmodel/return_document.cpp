/*
 * Writes and reads the return document in a memory buffer and moves that buffer to and from files
 * and streams. A write puts signature, version, header and body in that order; a read takes them
 * in the same order, and the header runs through the same RW operations both ways, with modus_
 * choosing the direction at each call. The version found in the document decides which header
 * fields are expected. A read works only on what the buffer already holds, so loading comes first.
 * When it fails, leesFout_ and nietGeladen_ hold the state from which the user's message is made.
 */
#include "returnmodel/return_document.h"

#include "foundation/text_encoding.h"
#include "returnmodel/document_refusal.h"

#include <QUuid>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace halvorin {

namespace {

// The reader and writer of the original work through an 8,000,000-byte buffer; ours write straight into the
// memory buffer, so the size only documents the original's limit of a flush.
constexpr std::size_t kBufferGrootte = 8000000;

// The 255-byte limit applies whatever the capacity: a text of 300 bytes becomes 40 bytes at
// capacity 40, but 255 at capacity 500.
std::string Afgekapt(std::string tekst, std::size_t capaciteit)
{
    if (tekst.size() > 255) tekst.resize(255);
    if (tekst.size() > capaciteit) tekst.resize(capaciteit);
    return tekst;
}

} // namespace

TXQ_IOBase::TXQ_IOBase(std::string extensie, std::string achtervoegsel, TSectieLezer notitieLezer,
                       TSectieSchrijver notitieSchrijver)
    : notitieLezer_(std::move(notitieLezer)),
      notitieSchrijver_(std::move(notitieSchrijver)),
      extensie_(std::move(extensie) + std::move(achtervoegsel))
{
}

TXQ_IOBase::~TXQ_IOBase() = default;

bool TXQ_IOBase::WriteDocument()
{
    bool gelukt = false;
    try {
        writer_ = std::make_unique<TLijstSchrijver>(*this, kBufferGrootte);
        modus_ = 1;
        // The buffer still holds whatever was loaded or written before, so it is emptied before
        // the signature goes in.
        Clear();
        writer_->WriteString(handtekening_);
        writer_->WriteInteger(programVersie_);
        writer_->SchrijfVersie = programVersie_;
        PrepareHeader();
        gelukt = ReadWriteHeader();
        // Element mode starts only after the header. In that mode RWInteger writes nothing, so an
        // earlier switch would drop the header's integers from the buffer.
        if (gelukt && xmlVlag_) {
            writer_->XmlModus = true;
            writer_->OnXml = [this](const std::string& waarde, const std::string& naam, TXmlWriteMode soort) {
                WriterCallBack(waarde, naam, soort);
            };
            WisXmlBoom();
        }
        if (gelukt) gelukt = ReadWriteBody();
        writer_->FlushBuffer();
    } catch (...) {
        // The flag counts for one write, also when that write throws; left on, the next ordinary
        // save would send its body to the mirror instead of the buffer.
        xmlVlag_ = false;
        writer_.reset();
        Clear();
        throw;
    }
    xmlVlag_ = false;
    writer_.reset();
    if (!gelukt) Clear();
    return gelukt;
}

bool TXQ_IOBase::ReadDocument()
{
    leesReden_.clear();
    bool gelezen = false;
    try {
        // Both handlers pass the exception on after setting the reason. A refusal already carries
        // a text for the user; for other exceptions the reason is derived from how far the read
        // came.
        gelezen = LeesDocument();
    } catch (const EAangifteGeweigerd& e) {
        leesReden_ = e.what();
        nietGeladen_ = false;
        throw;
    } catch (...) {
        leesReden_ = LeesRedenUitStand();
        nietGeladen_ = false;
        throw;
    }
    // A reason set during the read through ZetLeesReden is more precise and is kept. nietGeladen_
    // is cleared only after this, because LeesRedenUitStand still looks at it.
    if (!gelezen && leesReden_.empty())
        leesReden_ = LeesRedenUitStand();
    nietGeladen_ = false;
    return gelezen;
}

std::string TXQ_IOBase::LeesRedenUitStand() const
{
    switch (leesFout_) {
    case TLeesFout::GeenAangifte: {
        // Tested before the size, because a failed load also leaves an empty buffer and would
        // otherwise be reported as an empty file.
        if (nietGeladen_)
            return "Het bestand kan niet worden geopend.";
        if (Size() == 0)
            return "Het bestand is leeg.";
        // The edition's year is that of the program's version; last year's documents are read in the
        // previous-year mode.
        const std::int32_t jaar = programVersie_ / 1000 - (vorigJaarModus_ ? 1 : 0);
        // The year is the version without its last three digits: 2021004 gives 2021, or 2020 in
        // previous-year mode.
        return "Het bestand is geen aangiftebestand vennootschapsbelasting " + std::to_string(jaar) +
               " van dit programma.";
    }
    case TLeesFout::Beschadigd:
        return "Het bestand is beschadigd of onvolledig en kan niet worden gelezen.";
    case TLeesFout::Geen:
        break;
    }
    return kNietOvergenomen;
}

bool TXQ_IOBase::LeesDocument()
{
    // Releases the reader on every way out, including the early returns and exceptions below.
    struct LezerOpruimen {
        std::unique_ptr<TLijstLezer>& lezer;
        ~LezerOpruimen() { lezer.reset(); }
    } opruimen{reader_};

    SetPosition(0);
    reader_ = std::make_unique<TLijstLezer>(*this, kBufferGrootte);
    modus_ = 0;
    // The cause is set before the step it describes, so an exception from the reader leaves the
    // right one behind. A document that ends inside its signature or version counts as no return;
    // from the header on it counts as damaged.
    leesFout_ = TLeesFout::GeenAangifte;
    if (reader_->ReadString() != handtekening_) return false;
    const std::int32_t versie = reader_->ReadInteger();
    if (versie == kOnleesbareVersie) {
        throw EAangifteGeweigerd("Dit bestand is niet goed leesbaar. Maak de aangifte opnieuw.");
    }
    // Must be set before the header is read, since ReadWriteHeader chooses its layout by this
    // version.
    fileVersie_ = versie;
    reader_->LeesVersie = versie;
    reader_->ProgrammaVersie = programVersie_;
    leesFout_ = TLeesFout::Beschadigd;
    if (!ReadWriteHeader()) return false;
    if (!ReadWriteBody()) return false;
    leesFout_ = TLeesFout::Geen;
    // Only a successful read empties the buffer; after a failure Size() still tells an empty file
    // from a foreign one.
    Clear();
    return true;
}

bool TXQ_IOBase::ReadWriteHeader()
{
    if (IsReading()) {
        // Up to and including version 2003001 the body follows the version directly. Nothing may
        // be read here, or the body would start at the wrong place.
        if (fileVersie_ <= kLaatsteVersieZonderHeader) {
            header_ = TDocumentHeader{};
            header_.HeaderAanwezig = 0;
            return true;
        }
        header_ = TDocumentHeader{};
    }
    TDocumentHeader& h = header_;
    // The order of these fields is the layout of the document; changing it makes existing
    // documents unreadable.
    for (std::string* s : {&h.S1, &h.S2, &h.S3, &h.S4, &h.S5, &h.S6, &h.S7}) {
        if (!RWString(*s, 255)) return false;
    }
    if (!RWInteger(h.I1) || !RWInteger(h.I2)) return false;
    for (long double* e : {&h.E1, &h.E2, &h.E3, &h.E4, &h.E5, &h.E6, &h.E7, &h.E8, &h.E9}) {
        if (!RWExtended(*e, {})) return false;
    }
    h.HeaderAanwezig = 1;
    // A write always includes T1 to T3. On reading, version 2004000 has none and 2004001 has them.
    if (IsWriting() || fileVersie_ > kLaatsteVersieZonderT) {
        if (!RWString(h.T1, 255) || !RWInteger(h.T2) || !RWInteger(h.T3)) return false;
    } else {
        h.T1.clear();
        h.T2 = 0;
        h.T3 = 0;
    }
    return true;
}

bool TXQ_IOBase::LoadFile(const std::string& naam)
{
    // The result is true even when loading fails; the failure is remembered here and reported by
    // the next ReadDocument.
    nietGeladen_ = !LoadFromFile(naam);
    return true;
}

bool TXQ_IOBase::BestandAanwezig(const std::string& naam)
{
    // With the error code, a path that cannot be examined counts as missing instead of throwing. A
    // folder is refused too, not being a regular file.
    std::error_code fout;
    if (!naam.empty() && std::filesystem::is_regular_file(TekstNaarPad(naam), fout))
        return true;
    ZetLeesReden("Het bestand bestaat niet.");
    return false;
}

bool TXQ_IOBase::ReadStream(TStream& bron)
{
    leesReden_.clear();
    Clear();
    LoadFromStream(bron);
    return ReadDocument();
}

bool TXQ_IOBase::SaveToStream(TMemoryStream& doel)
{
    if (!WriteDocument()) return false;
    // The target is cleared only after the document has been written completely, so a failed write
    // leaves its content alone.
    doel.Clear();
    TMemoryStream::SaveToStream(doel);
    return true;
}

bool TXQ_IOBase::WriteToFile(const std::string& naam)
{
    laatsteFout_.clear();
    // An empty name gives false with LaatsteFout left empty.
    if (naam.empty()) return false;
    if (!WriteDocument()) {
        laatsteFout_ = "De aangifte kon niet worden geschreven";
        return false;
    }
    // The memory stream saves through a temporary file beside the target, renamed over it.
    std::string reden;
    if (!SaveToFile(naam + "." + extensie_, &reden)) {
        laatsteFout_ = "Het bestand " + naam + "." + extensie_ + " kon niet worden geschreven: " + reden;
        return false;
    }
    return true;
}

bool TXQ_IOBase::NewDocument(const std::string& naam)
{
    if (naam.empty()) return false;
    Clear();
    const std::string bestand = naam + "." + extensie_ + "$";
    std::ofstream merk(TekstNaarPad(bestand), std::ios::binary | std::ios::trunc);
    merk.write(naam.data(), static_cast<std::streamsize>(naam.size()));
    header_ = TDocumentHeader{};
    // Set after the header has been reset, which would otherwise wipe the new identity.
    header_.S5 = NewDocumentGuid();
    return true;
}

std::string TXQ_IOBase::NewDocumentGuid()
{
    const QUuid guid = QUuid::createUuid();
    // The text takes 34 characters, "EG" and 32 hexadecimal digits, plus the closing zero, so it
    // fits in 40.
    char tekst[40];
    std::snprintf(tekst, sizeof tekst, "EG%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned>(guid.data1), static_cast<unsigned>(guid.data2),
                  static_cast<unsigned>(guid.data3), guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3],
                  guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
    return tekst;
}

void TXQ_IOBase::WriterCallBack(const std::string&, const std::string&, TXmlWriteMode) {}

// The capacity is applied only on reading; a write passes the text on uncut.
bool TXQ_IOBase::RWString(std::string& tekst, std::size_t capaciteit)
{
    if (IsReading()) {
        tekst = Afgekapt(reader_->ReadString(), capaciteit);
    } else {
        writer_->WriteStringXML(tekst, {});
    }
    return true;
}

bool TXQ_IOBase::RWNamedString(std::string& tekst, std::size_t capaciteit, const std::string& naam)
{
    if (IsReading()) {
        tekst = Afgekapt(reader_->ReadString(), capaciteit);
    } else if (!ElementModus() || !naam.empty()) {
        // In element mode a value without a name is skipped, yet the result stays true, so callers
        // carry on.
        writer_->WriteStringXML(tekst, naam);
    }
    return true;
}

bool TXQ_IOBase::RWInteger(std::int32_t& waarde)
{
    if (IsReading()) {
        waarde = reader_->ReadInteger();
    } else if (!ElementModus()) {
        writer_->WriteInteger(waarde);
    }
    return true;
}

bool TXQ_IOBase::RWJaNee(std::string& antwoord, const std::string& naam)
{
    if (IsReading()) {
        antwoord = reader_->ReadString();
        // Only the first character is kept: a stored "ja" becomes "j".
        if (antwoord.size() > 1) antwoord.resize(1);
    } else if (!ElementModus() || !naam.empty()) {
        writer_->WriteJaNeeXML(antwoord, naam);
    }
    return true;
}

bool TXQ_IOBase::RWExtended(long double& waarde, const std::string& naam)
{
    if (IsReading()) {
        waarde = reader_->ReadFloat();
    } else if (!ElementModus() || !naam.empty()) {
        writer_->WriteFloatXML(naam, waarde);
    }
    return true;
}

bool TXQ_IOBase::RWBoolean(std::uint8_t& vlag)
{
    if (IsReading()) {
        // Tag 9 is true and tag 8 false. Any other value is the reader's error: taking it as one byte of false
        // would leave every later value of the document out of step (raw records would then be read from the
        // middle of other values).
        vlag = reader_->ReadBoolean() ? 1 : 0;
    } else if (!ElementModus()) {
        writer_->WriteBoolean(vlag != 0);
    }
    return true;
}

bool TXQ_IOBase::RWCount(std::int32_t& aantal)
{
    if (IsReading()) {
        aantal = LeesAantal(*reader_);
    } else if (!ElementModus()) {
        writer_->WriteInteger(aantal);
    }
    return true;
}

bool TXQ_IOBase::RWBlock(void* geheugen, std::size_t lengte)
{
    // Checked before the direction is chosen, so a block that is too short fails on writing as
    // well as on reading. Blocks carry no length of their own: reader and writer must pass the
    // same one, or all later values shift.
    if (lengte < 9) throw EHlvFouten("Verkeerde Blob pointer");
    if (IsReading()) {
        reader_->Read(geheugen, lengte);
    } else if (!ElementModus()) {
        writer_->Write(geheugen, lengte);
    }
    return true;
}

bool TXQ_IOBase::RWMarker()
{
    // A different text gives false rather than an exception, which lets the body stop where it is
    // out of step.
    if (IsReading()) return reader_->ReadString() == "~";
    if (!ElementModus()) writer_->WriteString("~");
    return true;
}

} // namespace halvorin
