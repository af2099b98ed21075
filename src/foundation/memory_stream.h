#pragma once

// Byte streams: the small stream interface that the typed writer and reader work on, and the memory stream
// that holds a return document in memory (in files and database blobs it is stored as these bytes).

#include "foundation/house_base.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// A failure of a stream operation, and a failure while reading typed values.
class EStreamError : public EHlvFouten {
public:
    using EHlvFouten::EHlvFouten;
};
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class TStream : public TObject {
public:
    // Reads up to count bytes at the position; returns how many arrived (fewer at the end of the data).
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes count bytes at the position; returns how many were written.
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    virtual std::int64_t Position() const = 0;
    virtual void SetPosition(std::int64_t positie) = 0;
    virtual std::int64_t Size() const = 0;
    // The bytes from the position to the end (0 when the position lies beyond it).
    std::int64_t Rest() const;
};

// The largest file that LoadFromFile reads: far above any real return document or package (a few MB at
// most), so that a damaged or hostile file cannot make the program take gigabytes before its reader refuses.
constexpr std::int64_t kMaxBestandsGrootte = 64LL * 1024 * 1024;

class TMemoryStream : public TStream {
public:
    std::size_t Read(void* buffer, std::size_t count) override;
    // Grows the data as needed; a gap left by a position beyond the end is filled with zero bytes.
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Position() const override { return positie_; }
    // A negative position raises "Invalid stream position"; a position beyond the end is allowed.
    void SetPosition(std::int64_t positie) override;
    std::int64_t Size() const override { return static_cast<std::int64_t>(data_.size()); }
    // Cuts or extends (with zero bytes) the data; the position is kept within it.
    void SetSize(std::int64_t grootte);
    // Empties the stream.
    void Clear();

    const std::vector<std::uint8_t>& Memory() const { return data_; }

    // Replaces the content by the whole source stream (from its position 0); the position becomes 0.
    void LoadFromStream(TStream& bron);
    // Writes the whole content at the target's position.
    void SaveToStream(TStream& doel) const;
    // The file name is a system text. Loading replaces the content; false when the file cannot be read or
    // is larger than kMaxBestandsGrootte (the content is then empty; nothing of a larger file is read). Saving writes a temporary file beside the target and renames it over
    // it, so a failed save leaves an existing file as it was; false on failure, with the system's reason in
    // fout when given.
    bool LoadFromFile(const std::string& bestandsNaam);
    bool SaveToFile(const std::string& bestandsNaam, std::string* fout = nullptr) const;

private:
    std::vector<std::uint8_t> data_;
    std::int64_t positie_ = 0;
};

} // namespace halvorin
