#include "screens/package_files.h"

#include "foundation/text_encoding.h"
#include "profit/winst_data.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace halvorin {

namespace {

constexpr int kCompartimenteringsreserve = 97;
constexpr const char* kOnleesbaar = "Dit bestand is niet goed leesbaar. Maak de aangifte opnieuw.";

} // namespace

bool MagPakketImporteren(const THlvWinstData& data)
{
    return !data.IsFiscaleEenheid() || data.ActivePackageIndex() >= 0;
}

std::string ExporteerPakket(THlvWinstData& data, const std::string& bestand)
{
    if (!MagPakketImporteren(data))
        return {};
    if (!data.GetActivePackage()->SaveToFile(bestand))
        return "Kan bestand " + bestand + " niet overschrijven";
    return {};
}

std::string ImporteerPakket(THlvWinstData& data, const std::string& bestand)
{
    if (!MagPakketImporteren(data))
        return {};
    std::error_code fout;
    if (!std::filesystem::is_regular_file(TekstNaarPad(bestand), fout))
        return "Kan bestand " + bestand + " niet vinden";
    TLWinstPackage& pakket = *data.GetActivePackage();
    bool gelezen = false;
    try {
        gelezen = pakket.ImportFromFile(bestand);
    } catch (const std::exception&) {
        gelezen = false;
    }
    if (!gelezen)
        return kOnleesbaar;
    if (pakket.IsMaster()) {
        pakket.StuurAlleenComm.clear();
        pakket.WasGevoegd.clear();
        pakket.WasOntvoegd.clear();
        pakket.WasOntbonden.clear();
        pakket.WasVoegOntvoeg.clear();
    }
    for (int i = 0; i < data.SlaveCount(); ++i)
        if (TLRowData* rij = data.GetSlave(i)->GetRowDataByNr(kCompartimenteringsreserve))
            rij->Reset();
    return {};
}

} // namespace halvorin
