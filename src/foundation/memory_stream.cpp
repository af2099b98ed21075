#include "foundation/memory_stream.h"

#include "foundation/text_encoding.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cstring>

namespace halvorin {

namespace {

QString QtPad(const std::string& bestandsNaam)
{
    return QString::fromStdString(TekstNaarPad(bestandsNaam).string());
}

} // namespace

std::int64_t TStream::Rest() const
{
    return std::max<std::int64_t>(0, Size() - Position());
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    const std::int64_t rest = Rest();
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
    if (eind > data_.size())
        data_.resize(eind);
    std::memcpy(data_.data() + positie_, buffer, count);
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
    Clear();
    QFile bestand(QtPad(bestandsNaam));
    if (!bestand.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhoud = bestand.readAll();
    if (bestand.error() != QFileDevice::NoError)
        return false;
    data_.assign(inhoud.begin(), inhoud.end());
    return true;
}

bool TMemoryStream::SaveToFile(const std::string& bestandsNaam) const
{
    QSaveFile bestand(QtPad(bestandsNaam));
    if (!bestand.open(QIODevice::WriteOnly))
        return false;
    const auto grootte = static_cast<qint64>(data_.size());
    if (grootte > 0 && bestand.write(reinterpret_cast<const char*>(data_.data()), grootte) != grootte) {
        bestand.cancelWriting();
        return false;
    }
    return bestand.commit();
}

} // namespace halvorin
