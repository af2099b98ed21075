// links: profit foundation
// Feeds arbitrary bytes to the reader of the profit section of a return document and of the profit package
// file. The first two bytes choose the document version; the rest is the data. Every read may fail with the
// reader's own error or refuse the data, but none may crash or read outside the data.

#include "foundation/hlv_reader.h"
#include "foundation/memory_stream.h"
#include "profit/winst_data.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

class FuzzGrid : public TWinstGridLink {
public:
    FuzzGrid()
    {
        for (const char* key : {"1", "2", "31", "39", "56", "90", "96", "116"}) orderings.push_back(key);
    }
    const std::vector<std::string>& Orderings() const override { return orderings; }
    const std::vector<std::string>& Codes() const override { return orderings; }
    bool IsColumnReadOnly(int) const override { return false; }
    void SetColumnReadOnly(int, bool) override {}
    bool AlleenFiscaal() const override { return false; }
    std::vector<std::string> orderings;
};

const int Versies[] = {2005006, 2006004, 2008000, 2009000, 2010001, 2010002, 2011004, 2012001, 2012003,
                       2019000, 2019001, 2021001, 2022001};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const int versie = Versies[data[0] % (sizeof(Versies) / sizeof(Versies[0]))];
    const bool conversie = (data[1] & 1) != 0;
    FuzzGrid grid;
    THlvWinstData winst;
    winst.WinstReserveIndex = "39";
    for (int i = 0; i < static_cast<int>(grid.orderings.size()); ++i) {
        TLRowData* row = nullptr;
        winst.RegisterRow(&grid, row, i, "Rij", grid.orderings[static_cast<std::size_t>(i)]);
    }
    TMemoryStream stream;
    stream.Write(data + 2, size - 2);
    stream.SetPosition(0);
    THlvReader reader(stream);
    reader.LeesVersie = versie;
    if (conversie) winst.BeginConversion({TConvRec{}}, (data[1] & 2) != 0, nullptr, 2.20371L);
    try {
        winst.LoadFromReader(reader);
    } catch (const std::exception&) {
    }
    if (conversie) winst.EndConversion();

    stream.SetPosition(0);
    TLWinstPackage package;
    package.FileMode = true;
    try {
        package.ReadData(reader);
    } catch (const std::exception&) {
    }
    return 0;
}
