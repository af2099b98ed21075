// links: foundation
// Feeds arbitrary bytes to the typed reader of return data and to the typed item stream. The first byte
// gives the length of a short script of read operations; the rest is the data they read. Every operation may
// fail with the reader's own error, but none may crash, read outside the data or leave the position beyond
// it; a wrong-kind error of a typed read leaves the position unchanged; a text or amount that was read writes
// and reads back to the same value.

#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/typed_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

class TFuzzDocument : public THlvIOStream {
public:
    bool Opslaan() override { return true; }
    bool Laden() override { return true; }
};

void Controleer(bool voorwaarde)
{
    if (!voorwaarde)
        std::abort();
}

void TekstTerug(const std::string& tekst)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.WriteString(tekst);
    stream.SetPosition(0);
    THlvReader lezer(stream);
    Controleer(lezer.ReadString() == tekst);
    Controleer(stream.Rest() == 0);
}

void BedragTerug(long double waarde)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.WriteFloat(waarde);
    stream.SetPosition(0);
    THlvReader lezer(stream);
    const long double terug = lezer.ReadFloat();
    Controleer(std::isnan(waarde) ? std::isnan(terug) : terug == waarde);
    (void)FloatXmlTekst(waarde);
}

void LeesItems(const std::uint8_t* data, std::size_t grootte)
{
    TFuzzDocument document;
    document.Write(data, grootte);
    document.SetPosition(0);
    document.ReadHeader();
    for (int i = 0; i < 100000 && !document.EindeBereikt; ++i) {
        if (document.ItemSoort == THlvIOStream::TekstSoort) {
            std::string tekst;
            document.ReadString(tekst);
        } else {
            std::vector<std::uint8_t> inhoud;
            document.ReadData(inhoud);
            Controleer(inhoud.size() <= grootte);
        }
        Controleer(document.Position() <= document.Size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t grootte)
{
    if (grootte == 0)
        return 0;
    const std::size_t scriptLengte = std::min<std::size_t>(data[0] % 32 + 1, grootte - 1);
    const std::uint8_t* script = data + 1;
    const std::uint8_t* inhoud = data + 1 + scriptLengte;
    const std::size_t inhoudGrootte = grootte - 1 - scriptLengte;

    LeesItems(inhoud, inhoudGrootte);

    TMemoryStream stream;
    stream.Write(inhoud, inhoudGrootte);
    stream.SetPosition(0);
    THlvReader lezer(stream);
    for (int stap = 0; stap < 256 && stream.Rest() > 0 && scriptLengte > 0; ++stap) {
        const std::uint8_t operatie = script[static_cast<std::size_t>(stap) % scriptLengte];
        const std::int64_t voor = lezer.Position();
        bool typedRead = false;
        try {
            switch (operatie % 16) {
            case 0: typedRead = true; lezer.ReadInteger(); break;
            case 1: typedRead = true; lezer.ReadInt64(); break;
            case 2: typedRead = true; BedragTerug(lezer.ReadFloat()); break;
            case 3: typedRead = true; lezer.ReadBoolean(); break;
            case 4: typedRead = true; TekstTerug(lezer.ReadString()); break;
            case 5: typedRead = true; lezer.ReadChar(); break;
            case 6: lezer.ReadListBegin(); break;
            case 7: lezer.ReadListEnd(); break;
            case 8: lezer.EndOfList(); break;
            case 9: lezer.NextValue(); break;
            case 10: lezer.ReadValue(); break;
            case 11: lezer.SkipValue(); break;
            case 12: lezer.SkipBytes(operatie / 16); break;
            case 13: { char buffer[16]; lezer.Read(buffer, operatie / 16); break; }
            case 14: lezer.SetPosition(voor / 2); break;
            default: typedRead = true; TekstTerug(lezer.ReadString()); break;
            }
        } catch (const EReadError& fout) {
            if (typedRead && std::strcmp(fout.what(), "Invalid property value") == 0)
                Controleer(lezer.Position() == voor);
        }
        Controleer(lezer.Position() >= 0 && lezer.Position() <= stream.Size());
    }
    return 0;
}
