/*
 * Converts a status list record between its 753 bytes and a TStatusRec, and tests whether bytes
 * can be one. Reading, writing and checking all pass a small codec object to the same field list,
 * so an offset changed there changes for all three. Callers must supply a full record's bytes,
 * since no length is passed along.
 */
#include "filing/status_record.h"

#include <algorithm>

namespace halvorin {

namespace {

// The fields at their offsets, in one list for both directions.
template <class Codec, class Rec>
void Velden(Codec& c, Rec& r)
{
    // A text takes its capacity plus one length byte: Naam fills bytes 0 to 40, so Achternaam
    // starts at 41.
    c.Tekst(0, 40, r.Naam);
    c.Tekst(41, 40, r.Achternaam);
    c.Tekst(82, 9, r.FiNummer);
    c.Tekst(92, 40, r.Bestandsnaam);
    c.Tekst(133, 128, r.MailFile);
    c.Tekst(262, 8, r.StatusDatum);
    c.Tekst(271, 4, r.StatusTijd);
    c.Byte(276, r.StatusIndex);
    c.Int(277, r.Runnummer);
    c.Int(281, r.FoutCode);
    c.Tekst(285, 255, r.Toelichting);
    c.Int(541, r.ProgramID);
    c.Tekst(545, 22, r.BelastingNummer);
    c.Tekst(568, 4, r.AanmaakTijd);
    // Bytes 573 and 574 belong to no field; such gaps survive a rewrite only through Ruw.
    c.Int(575, r.Jaar);
    c.Int(579, r.Periode);
    c.Int(583, r.BelastingMiddel);
    c.Int(587, r.SubNummer);
    c.Int(591, r.VerzendStatus);
    c.Int(595, r.KlantAkkoordVia);
    c.Int(599, r.BankUploadedOp);
    c.Tekst(603, 8, r.AanmaakDatum);
    c.Tekst(612, 22, r.PinCode);
    c.Tekst(635, 4, r.AkkoordTijd);
    c.Tekst(640, 1, r.GebruikPin);
    c.Tekst(650, 8, r.AkkoordDatum);
    c.Tekst(659, 22, r.BerichtID);
    c.Tekst(682, 4, r.VerzendTijd);
    c.Tekst(687, 1, r.VerzendMedium);
    c.Tekst(697, 8, r.VerzendDatum);
    c.Tekst(706, 22, r.MHIresponse);
    c.Tekst(729, 4, r.BevestigdTijd);
    c.Tekst(744, 8, r.BevestigdDatum);
}

struct Lezer {
    const unsigned char* b;
    void Tekst(std::size_t o, std::size_t cap, std::string& s)
    {
        const std::size_t n = std::min<std::size_t>(b[o], cap);
        s.assign(reinterpret_cast<const char*>(b + o + 1), n);
    }
    void Byte(std::size_t o, std::uint8_t& v) { v = b[o]; }
    void Int(std::size_t o, std::int32_t& v)
    {
        // Widened before shifting, because a byte of 128 or more shifted by 24 does not fit a
        // signed int. Bytes 1, 2, 0, 0 give 513.
        const std::uint32_t u = std::uint32_t(b[o]) | std::uint32_t(b[o + 1]) << 8 |
                                std::uint32_t(b[o + 2]) << 16 | std::uint32_t(b[o + 3]) << 24;
        v = static_cast<std::int32_t>(u);
    }
};

struct Schrijver {
    unsigned char* b;
    void Tekst(std::size_t o, std::size_t cap, const std::string& s)
    {
        const std::size_t n = std::min(s.size(), cap);
        // The buffer starts as the old record, so without this a shorter text would leave the tail
        // of the previous one behind it.
        std::fill(b + o, b + o + cap + 1, 0);
        b[o] = static_cast<unsigned char>(n);
        std::copy_n(s.data(), n, b + o + 1);
    }
    void Byte(std::size_t o, const std::uint8_t& v) { b[o] = v; }
    void Int(std::size_t o, const std::int32_t& v)
    {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            b[o + i] = static_cast<unsigned char>(u >> (8 * i));
    }
};

// Checks the length bytes without reading anything.
struct Controleur {
    const unsigned char* b;
    // Starts true and is only ever cleared, so one bad text rejects the record whatever follows.
    bool goed = true;
    void Tekst(std::size_t o, std::size_t cap, const std::string&)
    {
        if (b[o] > cap)
            goed = false;
    }
    void Byte(std::size_t, const std::uint8_t&) {}
    void Int(std::size_t, const std::int32_t&) {}
};

constexpr int kStatusIndexTabel[16] = {0,   100, 110, 120, 130, 140, 150, 160,
                                       170, 180, 190, 200, 210, 220, 155, 144};

} // namespace

TStatusRec LeesStatusRec(const unsigned char* bytes)
{
    TStatusRec rec;
    std::copy_n(bytes, kStatusRecGrootte, rec.Ruw.begin());
    Lezer lezer{bytes};
    Velden(lezer, rec);
    return rec;
}

bool IsStatusRec(const unsigned char* bytes)
{
    Controleur controleur{bytes};
    // Only gives the field list something to walk; its values are ignored.
    const TStatusRec leeg;
    Velden(controleur, leeg);
    return controleur.goed;
}

std::string StatusRecBytes(const TStatusRec& rec)
{
    std::array<unsigned char, kStatusRecGrootte> uit = rec.Ruw;
    Schrijver schrijver{uit.data()};
    Velden(schrijver, rec);
    return std::string(reinterpret_cast<const char*>(uit.data()), uit.size());
}

int StatusIndexTabel(int index)
{
    // Index 3 gives 120; 16 or -1 gives 0, the same as index 0.
    return index >= 0 && index < 16 ? kStatusIndexTabel[index] : 0;
}

} // namespace halvorin
