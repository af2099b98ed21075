#include "platform/xls/xls_workbook.h"

#include "foundation/text_encoding.h"

#include <freexl.h>

#include <filesystem>
#include <system_error>

namespace halvorin::xls {

namespace {

// Closes the handle on every road out; freexl wants a close even after a failed open.
struct TFreexl {
    const void* handle = nullptr;
    ~TFreexl()
    {
        if (handle)
            freexl_close(handle);
    }
};

TXlsCel LeesCel(const FreeXL_CellValue& waarde)
{
    switch (waarde.type) {
    case FREEXL_CELL_INT:
        return TXlsCel::Getal(waarde.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return TXlsCel::Getal(waarde.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return TXlsCel::Tekst(waarde.value.text_value ? Utf8ToCp1252(waarde.value.text_value) : std::string());
    default:
        return {};
    }
}

} // namespace

const TXlsCel& Cel(const TXlsBlad& blad, std::size_t rij, std::size_t kolom)
{
    static const TXlsCel leeg;
    if (rij >= blad.Rijen.size() || kolom >= blad.Rijen[rij].size())
        return leeg;
    return blad.Rijen[rij][kolom];
}

bool LeesWerkmap(const std::string& bestand, TXlsWerkmap& werkmap, std::string& fout)
{
    werkmap.Bladen.clear();
    std::error_code ec;
    const std::filesystem::path pad = TekstNaarPad(bestand);
    if (!std::filesystem::is_regular_file(pad, ec)) {
        fout = "Kan bestand " + bestand + " niet vinden.";
        return false;
    }
    const std::string onleesbaar =
        "Bestand " + bestand + " is geen leesbare Excel 97-2003 werkmap (.xls).";
    TFreexl xl;
    if (freexl_open(pad.c_str(), &xl.handle) != FREEXL_OK) {
        fout = onleesbaar;
        return false;
    }
    unsigned int info = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        fout = "Bestand " + bestand + " is met een wachtwoord beveiligd.";
        return false;
    }
    unsigned int aantal = 0;
    if (freexl_get_info(xl.handle, FREEXL_BIFF_SHEET_COUNT, &aantal) != FREEXL_OK) {
        fout = onleesbaar;
        return false;
    }
    TXlsWerkmap gelezen;
    for (unsigned int b = 0; b < aantal && b < 65536u; ++b) {
        const auto index = static_cast<unsigned short>(b);
        const char* naam = nullptr;
        unsigned int rijen = 0;
        unsigned short kolommen = 0;
        if (freexl_get_worksheet_name(xl.handle, index, &naam) != FREEXL_OK ||
            freexl_select_active_worksheet(xl.handle, index) != FREEXL_OK ||
            freexl_worksheet_dimensions(xl.handle, &rijen, &kolommen) != FREEXL_OK) {
            fout = onleesbaar;
            return false;
        }
        TXlsBlad blad;
        blad.Naam = naam ? Utf8ToCp1252(naam) : std::string();
        blad.Rijen.resize(rijen);
        for (unsigned int r = 0; r < rijen; ++r) {
            // A row keeps its cells up to the last one that holds something, so that a sheet whose used
            // range claims many empty columns costs no memory for them.
            auto& rij = blad.Rijen[r];
            for (unsigned short k = 0; k < kolommen; ++k) {
                FreeXL_CellValue waarde{};
                if (freexl_get_cell_value(xl.handle, r, k, &waarde) != FREEXL_OK) {
                    fout = onleesbaar;
                    return false;
                }
                TXlsCel cel = LeesCel(waarde);
                if (cel.IsLeeg())
                    continue;
                rij.resize(k);
                rij.push_back(std::move(cel));
            }
        }
        gelezen.Bladen.push_back(std::move(blad));
    }
    werkmap = std::move(gelezen);
    return true;
}

} // namespace halvorin::xls
