/*
 * Keeps a growable byte buffer with one position that reading and writing share, and copies whole
 * contents to and from other streams and files. Read and Write both move the position on, so bytes
 * just written are read back only after SetPosition goes back to them. The position may lie beyond
 * the data: reading there gives nothing, writing there grows the buffer first. Both loads fill a
 * separate vector and move it in at the end.
 */
#include "foundation/memory_stream.h"

#include "foundation/atomic_file_write.h"
#include "foundation/text_encoding.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace halvorin {

std::int64_t TStream::Rest() const
{
    return std::max<std::int64_t>(0, Size() - Position());
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    const std::int64_t rest = Rest();
    // Rest is never negative, so the cast cannot wrap. With 10 bytes and position 8, a request for
    // 5 gives 2; at position 12 it gives 0.
    const std::size_t aantal = std::min<std::size_t>(count, static_cast<std::size_t>(rest));
    if (aantal > 0) {
        std::memcpy(buffer, data_.data() + positie_, aantal);
        positie_ += static_cast<std::int64_t>(aantal);
    }
    return aantal;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return 0;
    const std::size_t eind = static_cast<std::size_t>(positie_) + count;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (static_cast<std::size_t>(positie_) == data_.size()) {
        // Appending (the common case): the bytes are copied in once, without zero-filling the room first.
        data_.insert(data_.end(), bytes, bytes + count);
    } else {
        // With 10 bytes and position 8, writing 5 grows the data to 13; writing 1 there leaves the
        // length at 10.
        if (eind > data_.size())
            data_.resize(eind);
        std::memcpy(data_.data() + positie_, buffer, count);
    }
    positie_ = static_cast<std::int64_t>(eind);
    return count;
}

void TMemoryStream::SetPosition(std::int64_t positie)
{
    if (positie < 0)
        throw EStreamError("Invalid stream position");
    positie_ = positie;
}

void TMemoryStream::SetSize(std::int64_t grootte)
{
    if (grootte < 0)
        throw EStreamError("Invalid stream size");
    data_.resize(static_cast<std::size_t>(grootte));
    positie_ = std::min(positie_, grootte);
}

void TMemoryStream::Clear()
{
    data_.clear();
    data_.shrink_to_fit();
    positie_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& bron)
{
    bron.SetPosition(0);
    const std::int64_t grootte = bron.Size();
    std::vector<std::uint8_t> data(static_cast<std::size_t>(std::max<std::int64_t>(0, grootte)));
    const std::size_t gelezen = bron.Read(data.data(), data.size());
    // A source that delivers less than its Size gives a shorter content, not a tail of zero bytes.
    data.resize(gelezen);
    data_ = std::move(data);
    positie_ = 0;
}

void TMemoryStream::SaveToStream(TStream& doel) const
{
    if (!data_.empty() && doel.Write(data_.data(), data_.size()) != data_.size())
        throw EStreamError("Stream write error");
}

bool TMemoryStream::LoadFromFile(const std::string& bestandsNaam)
{
    // Emptied before the first check, so each return of false below leaves an empty stream.
    Clear();
    const std::filesystem::path pad = TekstNaarPad(bestandsNaam);
    std::error_code fout;
    if (!std::filesystem::is_regular_file(pad, fout))
        return false;
    const auto grootte = std::filesystem::file_size(pad, fout);
    if (fout || grootte > static_cast<std::uintmax_t>(kMaxBestandsGrootte))
        return false;
    std::ifstream bestand(pad, std::ios::binary);
    if (!bestand)
        return false;
    // Read in one go, and never more than the limit, also when the file grows meanwhile.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(grootte));
    bestand.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Reaching the end early sets eof and fail but not bad, so a file that shrank meanwhile is
    // kept at the length that gcount reports.
    if (bestand.bad())
        return false;
    data.resize(static_cast<std::size_t>(bestand.gcount()));
    data_ = std::move(data);
    return true;
}

bool TMemoryStream::SaveToFile(const std::string& bestandsNaam, std::string* fout) const
{
    const std::string_view inhoud(reinterpret_cast<const char*>(data_.data()), data_.size());
    return SchrijfBestandAtomisch(TekstNaarPad(bestandsNaam), inhoud, fout);
}

} // namespace halvorin
